// Type 3 fonts whose glyphs are named after their characters (uniXXXX), so the PDF library
// reads their Unicode, and text drawn glyph by glyph at given places, as producers of
// right-to-left text draw it.
#pragma once

#include "pdf_writer.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct named_glyph {
    unsigned char code;
    uint32_t character;
    double width; // glyph units of a 1000-unit em; marks have none
};

// The font of the glyphs given, with an "m" of 600 units so the size it is set in reads as
// that size.
pdf_type3_font named_glyph_font(const std::vector<named_glyph>& glyphs);

// Operators drawing each glyph of font /T3 at size 10 at its own place on the baseline y,
// in the order given.
std::string glyph_by_glyph(const std::vector<std::pair<char, double>>& placed, double y);
