#include "rtf/model/font_classify.h"

#include "rtf/model/pdf_width_getter.h"

#include <GfxFont.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

const std::initializer_list<const char*> serif_fallback = {
    "Roman", "CMR", "CMCSC", "CMBX", "Garamond", "Palatino", "Bookman", "Georgia"};
const std::initializer_list<const char*> sans_fallback = {
    "Arial",     "Century Gothic", "Sans",           "Swiss",   "AvantGarde",
    "Helvetica", "FranklinGothic", "Tahoma", "Verdana", "Trebuchet"};
const std::initializer_list<const char*> italic_keywords = {"CMTI", "CMMI", "Italic", "Oblique", "CMSL"};
const std::initializer_list<const char*> bold_keywords = {"CMBX", "Bold", "Chicago"};

// Embedded fonts often carry no serif flag (TeX's fonts say only "symbolic"); where the
// flags leave the family open, these names tell serif faces: TeX's and URW's Times, the
// Computer Modern and cm-super romans, and the serif families of word processors.
const std::initializer_list<const char*> serif_names = {
    "NimbusRom", "SFRM", "SFBX", "SFSL", "SFTI", "SFCC", "CMSL", "Serif",
    "Pagella", "Schola", "Bonum", "Termes", "Charter", "Utopia", "Libertine", "Charis",
    "Gentium", "Cambria", "Constantia", "Baskerville", "Caslon", "Tinos", "CenturySch"};
// Weights from medium up written in the name ("Bold" above does not match "Semibold").
const std::initializer_list<const char*> weight_keywords = {"Semibold", "Demi", "Medium", "-Medi", "SFBX"};

constexpr int sans_row_number = 10;
constexpr int serif_row_number = 20;
constexpr int fixed_row_number = 30;

// A PDF font's base name and the name of its embedded font; a missing one is empty.
struct font_names {
    std::string base;
    std::string embedded;

    // Case-sensitive substring, so a subset prefix such as "ABCDEF+" does not matter.
    bool match(const char* keyword) const
    {
        return base.find(keyword) != std::string::npos || embedded.find(keyword) != std::string::npos;
    }
    bool match_any(std::initializer_list<const char*> keywords) const
    {
        for (const char* keyword : keywords)
            if (match(keyword)) return true;
        return false;
    }
};

font_names names_of(const GfxFont& font)
{
    font_names names;
    if (font.getName()) names.base = *font.getName();
    if (const GooString* embedded = font.getEmbeddedFontName()) names.embedded = embedded->toStr();
    return names;
}

const RtfFontEntry* row_numbered(int number)
{
    for (const RtfFontEntry& row : rtf_font_table)
        if (row.number == number) return &row;
    return nullptr;
}

const RtfFontEntry* row_by_keywords(const font_names& names)
{
    for (const RtfFontEntry& row : rtf_font_table)
        for (const char* keyword : row.keywords)
            if (keyword != nullptr && names.match(keyword)) return &row;
    return nullptr;
}

const RtfFontEntry* row_by_fallback(const font_names& names, const GfxFont& font)
{
    if (names.match_any(serif_fallback)) return row_numbered(serif_row_number);
    if (names.match_any(sans_fallback)) return row_numbered(sans_row_number);
    if (font.isFixedWidth()) return row_numbered(fixed_row_number);
    if (font.isSerif()) return row_numbered(serif_row_number);
    if (names.match_any(serif_names)) return row_numbered(serif_row_number);
    return row_numbered(sans_row_number);
}

} // namespace

font_class classify_font(const GfxFont* font)
{
    if (font == nullptr) return {row_numbered(sans_row_number), false, false};
    const font_names names = names_of(*font);
    font_class result{row_by_keywords(names), font->isBold(), font->isItalic()};
    if (result.row == nullptr) result.row = row_by_fallback(names, *font);
    if (names.match_any(italic_keywords)) result.isItalic = true;
    if (names.match_any(bold_keywords) || names.match_any(weight_keywords)) result.isBold = true;
    return result;
}

double space_width_of(const font_class& font, double fontSize)
{
    const std::string_view face = font.row->face();
    if (face.empty() || !(fontSize > 0)) return font.row->factor;
    pdf_width_getter& widths = pdf_width_getter::instance();
    widths.set_font(face, static_cast<float>(fontSize), font.isBold, font.isItalic);
    return widths.get_width(" ") * 72 / fontSize;
}
