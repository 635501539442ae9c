// A font seen on the page, with its RTF classification and the extent of its glyphs.
// Whatever drew the words (a PDF font, a text recognition) stays behind the source
// pointer, which only tells one font from another.
#pragma once

#include "rtf/model/font_classify.h"

#include <memory>

class TextFontRef {
public:
    // ascent and descent are shares of the font size above and below the baseline.
    TextFontRef(std::shared_ptr<const void> source, const font_class& classification, double ascent, double descent)
        : source(std::move(source)), fontClass(classification), ascentShare(ascent), descentShare(descent)
    {
    }

    bool is(const void* other) const { return source.get() == other; }

    // The font's row, bold and italic; the same for every word in this font.
    const font_class& classification() const { return fontClass; }
    double ascent() const { return ascentShare; }
    double descent() const { return descentShare; }

    // The space width at a size; words of one font mostly share their size, so the last
    // one measured is kept.
    double spaceWidthAt(double size)
    {
        if (size != spaceSize) {
            spaceSize = size;
            spaceWidth = space_width_of(fontClass, size);
        }
        return spaceWidth;
    }

private:
    std::shared_ptr<const void> source;
    font_class fontClass;
    double ascentShare;
    double descentShare;
    double spaceSize = -1;
    double spaceWidth = 0;
};
