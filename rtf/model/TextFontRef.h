// A PDF font seen on the page, with its RTF classification worked out once.
#pragma once

#include "rtf/model/font_classify.h"

#include <memory>
#include <optional>

class GfxFont;

class TextFontRef {
public:
    explicit TextFontRef(std::shared_ptr<GfxFont> font) : gfxFont(std::move(font)) {}

    GfxFont* font() const { return gfxFont.get(); }
    bool is(const GfxFont* other) const { return gfxFont.get() == other; }

    // The font's row, bold and italic; the same for every word in this font.
    const font_class& classification()
    {
        if (!classified) classified = classify_font(gfxFont.get());
        return *classified;
    }

    // The space width at a size; words of one font mostly share their size, so the last
    // one measured is kept.
    double spaceWidthAt(double size)
    {
        if (size != spaceSize) {
            spaceSize = size;
            spaceWidth = space_width_of(classification(), size);
        }
        return spaceWidth;
    }

private:
    std::shared_ptr<GfxFont> gfxFont;
    std::optional<font_class> classified;
    double spaceSize = -1;
    double spaceWidth = 0;
};
