// Gives a PDF font one row of the RTF font table by its names, falling back on its
// serif and fixed-width flags, and decides bold and italic.
#pragma once

#include "rtf/model/rtf_fonts.h"

#include <string>

// What the PDF says of a font: its names and the flags of its descriptor.
struct font_facts {
    std::string base;     // the font's name, as the page refers to it
    std::string embedded; // the name of the embedded font program; empty without one
    bool fixed_width = false;
    bool serif = false;
    bool bold = false;
    bool italic = false;
};

struct font_class {
    const RtfFontEntry* row;
    bool isBold;
    bool isItalic;
};

// A null font (text drawn without one) is Arial, neither bold nor italic.
font_class classify_font(const font_facts* font);

// The width of a space in the row's face, as a fraction of the font size.
double space_width_of(const font_class& font, double fontSize);
