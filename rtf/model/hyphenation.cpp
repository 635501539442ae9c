#include "rtf/model/hyphenation.h"

#include "rtf/model/reading_axis.h"
#include "rtf/model/text_order.h"

#include <algorithm>
#include <string_view>

namespace {

// The next line of a column overlaps the line above along the reading direction by at
// least this share of the shorter of the two; a line of another column does not.
constexpr double same_column_overlap = 0.5;

// Letters and their case in the scripts whose words a line end may hyphenate: Latin
// (Basic, Latin-1 and Extended-A), Greek and Cyrillic.
bool isExtendedA(Unicode32 c)
{
    return c >= 0x100 && c <= 0x17f;
}

// Latin Extended-A pairs each capital with its small letter, the capital on an even code
// point except in two runs; four letters have no pair.
bool isExtendedALower(Unicode32 c)
{
    if (c == 0x138 || c == 0x149 || c == 0x17f) return true; // kra, n after an apostrophe, long s
    if (c == 0x178) return false;                             // Y with diaeresis
    const bool capitalOnOdd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17e);
    return capitalOnOdd ? c % 2 == 0 : c % 2 == 1;
}

bool isLowerCaseLetter(Unicode32 c)
{
    if (c >= 'a' && c <= 'z') return true;
    if (c >= 0xdf && c <= 0xff) return c != 0xf7; // sharp s to y with diaeresis, but not the division sign
    if (isExtendedA(c)) return isExtendedALower(c);
    return (c >= 0x3ac && c <= 0x3ce) || (c >= 0x430 && c <= 0x45f); // Greek, Cyrillic
}

bool isUpperCaseLetter(Unicode32 c)
{
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= 0xc0 && c <= 0xde) return c != 0xd7; // A with grave to thorn, but not the multiplication sign
    if (isExtendedA(c)) return !isExtendedALower(c);
    return (c >= 0x386 && c <= 0x3ab && c != 0x387) || (c >= 0x400 && c <= 0x42f); // Greek, Cyrillic
}

// The conjunctions that follow a suspended hyphen; a hyphenated word's rest is never one
// of them alone.
bool isConjunction(const TextWord& word)
{
    static constexpr std::string_view conjunctions[] = {"und", "oder", "bzw", "sowie", "bis",
                                                        "and", "or",   "nor", "et",    "ou"};
    int n = word.len;
    while (n > 0 && (word.chars[n - 1] == '.' || word.chars[n - 1] == ',')) --n;
    const auto same = [&](std::string_view c) {
        return static_cast<int>(c.size()) == n &&
               std::equal(c.begin(), c.end(), word.chars.begin(), [](char a, Unicode32 b) { return Unicode32(a) == b; });
    };
    return std::any_of(std::begin(conjunctions), std::end(conjunctions), same);
}

bool isLetter(Unicode32 c)
{
    return isLowerCaseLetter(c) || isUpperCaseLetter(c);
}

bool isWordChar(char32_t c)
{
    return isLetter(c) || (c >= '0' && c <= '9');
}

// The line's characters from..to as a word without the punctuation around it.
std::u32string wordOf(const TextLine& line, int from, int to)
{
    while (from < to && !isWordChar(line.chars[from])) ++from;
    while (to > from && !isWordChar(line.chars[to - 1])) --to;
    return std::u32string(line.chars.begin() + from, line.chars.begin() + to);
}

} // namespace

void hyphenated_words::add(const TextLine& line)
{
    for (int start = 0; start < line.len;) {
        int end = start;
        bool hyphen = false;
        for (; end < line.len && line.chars[end] != ' '; ++end) hyphen = hyphen || line.chars[end] == '-';
        // Only words with a hyphen are kept, so only they are copied.
        if (hyphen) {
            std::u32string word = wordOf(line, start, end);
            if (word.find(U'-') != std::u32string::npos) words.insert(std::move(word));
        }
        start = end + 1;
    }
}

bool hyphenated_words::keepsHyphen(const TextLine& line, const TextLine& next) const
{
    int start = line.len - 1;
    while (start > 0 && line.chars[start - 1] != ' ') --start;
    const std::u32string before = wordOf(line, start, line.len - 1);
    if (before.find(U'-') != std::u32string::npos) return true;
    int end = 0;
    while (end < next.len && next.chars[end] != ' ') ++end;
    return words.count(before + U'-' + wordOf(next, 0, end)) > 0;
}

bool wordGoesOnAcross(const TextLine& line, const TextLine& next)
{
    if (!line.endsWithHyphen || line.len < 2 || next.len < 1 || next.firstWord == nullptr) return false;
    const Unicode32 before = line.chars[line.len - 2];
    if (!isLowerCaseLetter(before) && !isUpperCaseLetter(before)) return false;
    const reading_axis axis(line.rotation);
    const double overlap = overlapRatio(axis.alongMin(line), axis.alongMax(line), axis.alongMin(next), axis.alongMax(next));
    return overlap >= same_column_overlap && isLowerCaseLetter(next.chars[0]) && !isConjunction(*next.firstWord);
}
