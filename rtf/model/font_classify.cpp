#include "rtf/model/font_classify.h"

#include "rtf/model/font_name_style.h"
#include "rtf/model/pdf_width_getter.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

const std::initializer_list<const char*> serif_fallback = {
    "Roman", "CMR", "CMCSC", "CMBX", "Garamond", "Palatino", "Bookman", "Georgia"};
const std::initializer_list<const char*> sans_fallback = {
    "Arial",     "Century Gothic", "Sans",           "Swiss",   "AvantGarde",
    "Helvetica", "FranklinGothic", "Tahoma", "Verdana", "Trebuchet"};
const std::initializer_list<const char*> italic_keywords = {"CMTI", "CMMI", "Italic", "Oblique", "CMSL"};
const std::initializer_list<const char*> bold_keywords = {"CMBX", "Bold", "Chicago"};
// TeX's slanted and italic faces that the names above miss: Latin Modern's slanted
// families, and the Computer Modern and cm-super italics, slanted and bold faces.
const std::initializer_list<const char*> tex_italic_keywords = {
    "Slant", "CMBXTI", "CMBXSL", "CMSSI", "CMITT", "CMSLTT", "SFTI",
    "SFSL",  "SFBI",   "SFBL",   "SFSI",  "SFSO",  "SFIT",   "SFST"};
const std::initializer_list<const char*> tex_bold_keywords = {
    "CMSSBX", "SFBI", "SFBL", "SFSX", "SFSO", "SFRB", "SFXC"};

// Embedded fonts often carry no serif flag (TeX's fonts say only "symbolic"); where the
// flags leave the family open, these names tell serif faces: TeX's and URW's Times, the
// Computer Modern and cm-super romans, and the serif families of word processors.
const std::initializer_list<const char*> serif_names = {
    "NimbusRom", "SFRM", "SFBX", "SFSL", "SFTI", "SFBI", "SFBL", "SFRB", "SFCC", "SFXC", "CMSL", "Serif",
    "Pagella", "Schola", "Bonum", "Termes", "Charter", "Utopia", "Libertine", "Charis",
    "Gentium", "Constantia", "Baskerville", "Caslon", "Tinos", "CenturySch"};
// Weights from medium up written in the name ("Bold" above does not match "Semibold").
const std::initializer_list<const char*> weight_keywords = {"Semibold", "Demi", "Medium", "-Medi", "SFBX"};

// Families known by name, matched as words (not followed by a small letter, so
// "Monotype" is not "Mono"). Monospaced faces come first: "DejaVuSansMono" is code.
const std::initializer_list<const char*> fixed_names = {
    "Mono", "Monospace", "SourceCode", "FiraCode", "CascadiaCode", "Typewriter", "Consolas", "Menlo",
    "Monaco", "Inconsolata", "Cousine", "TeXGyreCursor", "NimbusMon", "LetterGothic", "SFTT", "SFIT",
    "SFST", "CMSLTT", "CMITT"};
// Sans families whose names do not say "Sans" (those go to the sans fallback).
const std::initializer_list<const char*> sans_names = {
    "NimbusSanL", "Biolinum", "Lato", "Roboto", "Segoe", "Ubuntu", "Cantarell", "Frutiger",
    "Myriad", "Futura", "Univers", "Avenir", "Arimo", "Candara", "Corbel", "Optima", "Geneva",
    "TeXGyreHeros", "TeXGyreAdventor", "CMSS", "SFSS", "SFSX", "SFSI", "SFSO"};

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
    bool match_any_word(std::initializer_list<const char*> words) const
    {
        for (const char* word : words)
            if (has_word(base, word) || has_word(embedded, word)) return true;
        return false;
    }
    name_style style() const
    {
        const name_style first = style_of_name(base);
        const name_style second = style_of_name(embedded);
        return {first.bold || second.bold, first.italic || second.italic};
    }

private:
    static bool has_word(std::string_view name, std::string_view word)
    {
        for (auto at = name.find(word); at != std::string_view::npos; at = name.find(word, at + 1)) {
            const std::size_t end = at + word.size();
            if (end == name.size() || !(name[end] >= 'a' && name[end] <= 'z')) return true;
        }
        return false;
    }
};

font_names names_of(const font_facts& font)
{
    return {font.base, font.embedded};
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

const RtfFontEntry* row_by_family(const font_names& names)
{
    if (names.match_any_word(fixed_names)) return row_numbered(fixed_row_number);
    if (names.match_any_word(sans_names)) return row_numbered(sans_row_number);
    return nullptr;
}

const RtfFontEntry* row_by_fallback(const font_names& names, const font_facts& font)
{
    if (const RtfFontEntry* family = row_by_family(names)) return family;
    if (names.match_any(serif_fallback)) return row_numbered(serif_row_number);
    if (names.match_any(sans_fallback)) return row_numbered(sans_row_number);
    if (font.fixed_width) return row_numbered(fixed_row_number);
    if (font.serif) return row_numbered(serif_row_number);
    if (names.match_any(serif_names)) return row_numbered(serif_row_number);
    return row_numbered(sans_row_number);
}

const RtfFontEntry* row_of(const font_names& names, const font_facts& font)
{
    const RtfFontEntry* row = row_by_keywords(names);
    if (row == nullptr) return row_by_fallback(names, font);
    // The Times row's "Roman" also names the regular weight of other families ("Frutiger-Roman").
    if (row->number == serif_row_number)
        if (const RtfFontEntry* family = row_by_family(names)) return family;
    return row;
}

bool named_italic(const font_names& names, const name_style& style)
{
    return style.italic || names.match_any(italic_keywords) || names.match_any(tex_italic_keywords);
}

bool named_bold(const font_names& names, const name_style& style)
{
    return style.bold || names.match_any(bold_keywords) || names.match_any(weight_keywords) ||
           names.match_any(tex_bold_keywords);
}

} // namespace

font_class classify_font(const font_facts* font)
{
    if (font == nullptr) return {row_numbered(sans_row_number), false, false};
    const font_names names = names_of(*font);
    const name_style style = names.style();
    return {row_of(names, *font), font->bold || named_bold(names, style), font->italic || named_italic(names, style)};
}

double space_width_of(const font_class& font, double fontSize)
{
    const std::string_view face = font.row->face();
    if (face.empty() || !(fontSize > 0)) return font.row->factor;
    const measured_font measured{face, static_cast<float>(fontSize), font.isBold, font.isItalic};
    return pdf_width_getter::instance().get_width(measured, " ") * 72 / fontSize;
}
