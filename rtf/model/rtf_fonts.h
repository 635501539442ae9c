// The fixed RTF font table of every document, with the name keywords and default space
// widths by which each PDF font is given one of its rows. The last rows name the faces
// with Calibri's and Cambria's widths (Carlito and Caladea where those are missing), so
// office documents keep their line lengths.
#pragma once

#include <string_view>

struct RtfFontEntry {
    int number;                 // the RTF font number, \fN
    const char* entry;          // the font table entry as written into the header
    const char* keywords[6];    // substrings of PDF font names that choose this row
    double factor;              // default space width as a fraction of the font size

    // The font control word without its backslash, e.g. "f11".
    std::string_view tag() const { return std::string_view(entry).substr(2, 3); }
    // The text between the entry's first blank and its closing ";}", e.g. "Arial Narrow".
    std::string_view face() const;
    // Every character of the face is equally wide.
    bool fixedPitch() const { return std::string_view(entry).find("\\fmodern") != std::string_view::npos; }
};

inline constexpr RtfFontEntry rtf_font_table[] = {
    {11, "{\\f11\\fswiss\\fcharset0 Arial Narrow;}", {"Narrow", "MSTT", "Cond"}, 0.11},
    {10, "{\\f10\\fswiss\\fcharset0 Arial;}", {"Arial", "Tahoma", "Helvetica"}, 0.145},
    {12, "{\\f12\\fswiss\\fcharset0 Franklin Gothic;}", {"FranklinGothic"}, 0.14},
    {13, "{\\f13\\fswiss\\fcharset0 Verdana;}", {"Verdana"}, 0.3},
    {20, "{\\f20\\froman\\fcharset0 Times New Roman;}", {"Roman", "Times", "CMR", "CMBX", "CMCSC"}, 0.14},
    {21, "{\\f21\\froman\\fcharset0 Garamond;}", {"Garamond"}, 0.134},
    {22, "{\\f22\\froman\\fcharset0 Palatino Linotype;}", {"Palatino"}, 0.15},
    {30, "{\\f30\\fmodern\\fcharset0 Courier New;}", {"Courier", "CMTT", "Pica", "Elite"}, 0.323},
    {31, "{\\f31\\fmodern\\fcharset0 Lucida Console;}", {"Console"}, 0.31},
    {40, "{\\f40\\ftech\\fcharset2 Symbol;}", {"Symbol", "CMSY", "Technical"}, 0.14},
    {50, "{\\f50\\fscript\\fcharset0 Garamond;}", {"Minion", "Script", "CMMI", "CMTI", "Cursive"}, 0.1486},
    {60, "{\\f60 Haettenschweiler;}", {"Haettenschweiler", "Condensed", "Impact"}, 0.1},
    {70, "{\\f70\\fswiss\\fcharset0 Calibri;}", {"Calibri", "Carlito"}, 0.226},
    {71, "{\\f71\\froman\\fcharset0 Cambria;}", {"Cambria", "Caladea"}, 0.22},
};

inline std::string_view RtfFontEntry::face() const
{
    const std::string_view text(entry);
    const auto blank = text.find(' ');
    if (blank == std::string_view::npos) return {};
    return text.substr(blank + 1, text.size() - 2 - (blank + 1));
}
