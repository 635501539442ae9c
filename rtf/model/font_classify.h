// Gives a PDF font one row of the RTF font table by its names, falling back on its
// serif and fixed-width flags, and decides bold and italic.
#pragma once

#include "rtf/model/rtf_fonts.h"

class GfxFont;

struct font_class {
    const RtfFontEntry* row;
    bool isBold;
    bool isItalic;
};

// A null font (text drawn without one) is Arial, neither bold nor italic.
font_class classify_font(const GfxFont* font);

// The width of a space in the row's face, as a fraction of the font size.
double space_width_of(const font_class& font, double fontSize);
