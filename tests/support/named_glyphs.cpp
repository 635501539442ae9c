/*
 * Makes Type 3 fonts whose glyphs are solid rectangles named after their code points, and content
 * operators that place each glyph separately.
 */
#include "tests/support/named_glyphs.h"

#include <algorithm>
#include <cstdio>

pdf_type3_font named_glyph_font(const std::vector<named_glyph>& glyphs)
{
    pdf_type3_font font;
    font.glyphs.push_back({'m', "m", 600, "600 0 0 0 500 700 d1 0 0 500 700 re f"});
    for (const named_glyph& g : glyphs) {
        char name[12];
        // A code point below 0x10000 gives four hex digits; the buffer also fits up to eight
        // digits.
        std::snprintf(name, sizeof name, "uni%04X", static_cast<unsigned>(g.character));
        const std::string width = std::to_string(static_cast<int>(g.width));
        // The painted box is at least 50 units wide, so a zero-width mark still leaves ink.
        const std::string ink = std::to_string(std::max(50, static_cast<int>(g.width)));
        font.glyphs.push_back({g.code, name, g.width, width + " 0 0 0 " + ink + " 700 d1 0 0 " + ink + " 700 re f"});
    }
    return font;
}

std::string glyph_by_glyph(const std::vector<std::pair<char, double>>& placed, double y)
{
    std::string ops = "BT /T3 10 Tf ";
    // Each glyph gets its own text matrix, so glyphs are drawn in list order, whatever their x.
    for (const auto& [code, x] : placed)
        ops += "1 0 0 1 " + pdf_number(x) + " " + pdf_number(y) + " Tm (" + std::string(1, code) + ") Tj ";
    return ops + "ET";
}
