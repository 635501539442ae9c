#include "rtf/model/font_name_style.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Whole style words only: "It" is italic, "Capitals" is not.
const std::initializer_list<std::string_view> bold_words = {
    "Bold", "Bd", "Heavy", "Black", "Blk", "Semibold", "Demibold", "Extrabold", "Ultrabold"};
const std::initializer_list<std::string_view> italic_words = {
    "Italic", "Ital", "It", "Oblique", "Obl", "Slanted", "Inclined", "Kursiv"};

const std::initializer_list<std::string_view> libertine_families = {"LinLibertine", "LinBiolinum"};
constexpr std::size_t longest_libertine_suffix = 4;

bool is_upper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool is_lower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool listed(std::initializer_list<std::string_view> words, std::string_view word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The part after the family, behind the last hyphen, comma or blank; a name without one
// has no style part.
std::string_view style_part(std::string_view name)
{
    const auto cut = name.find_last_of("-, ");
    return cut == std::string_view::npos ? std::string_view() : name.substr(cut + 1);
}

// Style words run together, each starting with a capital: "BoldItalicMT" is Bold, Italic, M, T.
void add_style_words(std::string_view style, name_style& result)
{
    std::size_t start = 0;
    while (start < style.size()) {
        std::size_t end = start + 1;
        while (end < style.size() && is_lower(style[end])) ++end;
        const std::string_view word = style.substr(start, end - start);
        if (listed(bold_words, word)) result.bold = true;
        if (listed(italic_words, word)) result.italic = true;
        start = end;
    }
}

// After the family come a variant letter (T for Type 1, O for OpenType, R...) and style
// letters: B bold, Z semibold, I italic, C small capitals.
void add_libertine_suffix(std::string_view name, name_style& result)
{
    for (const std::string_view family : libertine_families) {
        const auto at = name.find(family);
        if (at == std::string_view::npos) continue;
        std::string_view suffix = name.substr(at + family.size());
        suffix = suffix.substr(0, suffix.find('-'));
        if (suffix.empty() || suffix.size() > longest_libertine_suffix ||
            !std::all_of(suffix.begin(), suffix.end(), is_upper))
            return;
        suffix.remove_prefix(1);
        if (suffix.find_first_of("BZ") != std::string_view::npos) result.bold = true;
        if (suffix.find('I') != std::string_view::npos) result.italic = true;
        return;
    }
}

} // namespace

name_style style_of_name(std::string_view name)
{
    name_style result;
    add_style_words(style_part(name), result);
    add_libertine_suffix(name, result);
    return result;
}
