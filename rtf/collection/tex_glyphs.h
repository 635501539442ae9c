// Unicode for the glyphs of TeX's own fonts (math symbols, math italic, math extension, the
// AMS symbol fonts, the T1 and TS1 text encodings) where the PDF library reads none: their
// glyph names are TeX's, not Adobe's, and the library falls back on the character code, so
// a display sum comes out as "X" and the real numbers as "R".
#pragma once

#include <CharTypes.h>

#include <array>
#include <memory>
#include <vector>

class GfxFont;

class tex_glyphs {
public:
    // Works out the corrections of the font once; later selections find them again.
    void selectFont(const std::shared_ptr<GfxFont>& font);
    // Forgets the fonts of the previous page.
    void clear();

    // The corrected Unicode value of a glyph of the selected font, or null to keep the
    // library's.
    const Unicode* correct(CharCode code) const
    {
        if (current == nullptr || code >= current->unicode.size() || current->unicode[code] == 0) return nullptr;
        return &current->unicode[code];
    }

private:
    struct font_corrections {
        std::shared_ptr<GfxFont> font;
        std::array<Unicode, 256> unicode{}; // 0: keep the library's value
    };

    std::vector<std::unique_ptr<font_corrections>> fonts;
    const font_corrections* current = nullptr;
};
