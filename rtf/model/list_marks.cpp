// List marks at a line's start, read from the line's text.

#include "rtf/model/list_marks.h"

#include <algorithm>
#include <string_view>

namespace {

// Numbers of up to this many digits mark items; a longer one is a year or an amount.
constexpr int max_mark_digits = 2;

bool isDigit(Unicode32 c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(Unicode32 c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isUpper(Unicode32 c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 0xc0 && c <= 0xde && c != 0xd7);
}

// Bullets and dashes that lead list items.
bool isBullet(Unicode32 c)
{
    return isListBullet(c) || c == 0x25aa || c == 0x25cf || c == 0x25e6 || c == 0x25a0 || c == 0x2043 ||
           c == 0x2013 || c == '-' || c == '*';
}

bool isRomanNumeral(const Unicode32* begin, const Unicode32* end)
{
    static constexpr std::string_view numerals[] = {"i",  "ii",  "iii",  "iv", "v",  "vi", "vii", "viii",
                                                    "ix", "x",   "xi",   "xii", "I", "II", "III", "IV",
                                                    "V",  "VI",  "VII",  "VIII", "IX", "X"};
    for (std::string_view numeral : numerals)
        if (static_cast<std::size_t>(end - begin) == numeral.size() &&
            std::equal(numeral.begin(), numeral.end(), begin, [](char a, Unicode32 b) { return Unicode32(a) == b; }))
            return true;
    return false;
}

// A number of short groups of digits parted by full stops ("1", "4.2", "3.1.2"); returns
// where it ends, or begin when there is none.
const Unicode32* skipSectionNumber(const Unicode32* begin, const Unicode32* end, int& groups)
{
    const Unicode32* at = begin;
    groups = 0;
    while (at < end) {
        const Unicode32* digits = at;
        while (at < end && isDigit(*at)) ++at;
        if (at == digits || at - digits > max_mark_digits) return groups > 0 ? digits - 1 : begin;
        ++groups;
        if (at + 1 < end && *at == '.' && isDigit(at[1])) ++at;
        else break;
    }
    return at;
}

// A mark of a number, letter or numeral before a full stop or a closing parenthesis, or in
// parentheses; returns where it ends, or begin when there is none.
const Unicode32* skipEnclosedMark(const Unicode32* begin, const Unicode32* end)
{
    const bool opened = begin < end && *begin == '(';
    const Unicode32* start = begin + (opened ? 1 : 0);
    const Unicode32* at = start;
    while (at < end && (isDigit(*at) || isAsciiLetter(*at))) ++at;
    if (at == start || at >= end) return begin;
    const bool number = at - start <= max_mark_digits && std::all_of(start, at, isDigit);
    const bool letter = at - start == 1 && isAsciiLetter(*start);
    if (!number && !letter && !isRomanNumeral(start, at)) return begin;
    if (*at == ')') return at + 1;
    // "a." is too often an initial or an abbreviation to mark an item.
    if (*at == '.' && !opened && (number || isRomanNumeral(start, at))) return at + 1;
    return begin;
}

} // namespace

bool startsWithListMark(const TextLine& line)
{
    if (line.len < 2) return false;
    const Unicode32* begin = line.chars.data();
    const Unicode32* end = begin + line.len;
    if (*begin == 0xa7) return true; // the section sign of a law's or contract's clauses
    if (isBullet(*begin)) return begin[1] == ' ' || isListBullet(*begin);
    // "1.2.", or "3.1 Results": a section number with more than one group.
    int groups = 0;
    const Unicode32* number = skipSectionNumber(begin, end, groups);
    if (groups >= 2) {
        if (number < end && *number == '.') return number + 1 == end || number[1] == ' ';
        return number + 1 < end && *number == ' ' && isUpper(number[1]);
    }
    const Unicode32* mark = skipEnclosedMark(begin, end);
    return mark != begin && (mark == end || *mark == ' ');
}

bool isNumberOnly(const TextLine& line)
{
    const Unicode32* begin = line.chars.data();
    const Unicode32* end = begin + line.len;
    while (end > begin && end[-1] == ' ') --end;
    if (begin == end) return false;
    int groups = 0;
    const Unicode32* number = skipSectionNumber(begin, end, groups);
    if (number != begin) return number == end || (number + 1 == end && (*number == '.' || *number == ')'));
    const Unicode32* numeral = end[-1] == '.' ? end - 1 : end;
    return isRomanNumeral(begin, numeral);
}

bool isMarkOnly(const TextLine& line)
{
    const Unicode32* begin = line.chars.data();
    const Unicode32* end = begin + line.len;
    while (end > begin && end[-1] == ' ') --end;
    if (begin == end) return false;
    if (end - begin == 1 && isBullet(*begin)) return true;
    return isNumberOnly(line) || skipEnclosedMark(begin, end) == end;
}
