#include "rtf/model/unicode_direction.h"

namespace {

struct range {
    uint32_t first, last;
};

// Hebrew, Arabic, Syriac, Thaana, NKo and their relatives, with their presentation forms.
constexpr range right_to_left[] = {
    {0x0590, 0x08ff}, {0xfb1d, 0xfdff}, {0xfe70, 0xfefe}, {0x10800, 0x10fff}, {0x1e800, 0x1efff},
};

// Blocks of digits, punctuation, symbols and marks: no strong direction.
constexpr range neutral[] = {
    {0x0000, 0x0040}, {0x005b, 0x0060}, {0x007b, 0x00bf}, {0x00d7, 0x00d7}, {0x00f7, 0x00f7},
    {0x02b9, 0x036f}, {0x2000, 0x2bff}, {0x2e00, 0x2e7f}, {0x3000, 0x3004}, {0x3008, 0x3020},
    {0xd800, 0xf8ff}, {0xfe00, 0xfe6f}, {0xff00, 0xff20}, {0xfff0, 0xffff}, {0x1f000, 0x1faff},
};

// Arabic harakat and Quranic signs, Hebrew accents and points (without the punctuation
// among them: maqaf, paseq, sof pasuq, nun hafukha).
constexpr range combining_marks[] = {
    {0x0591, 0x05bd}, {0x05bf, 0x05bf}, {0x05c1, 0x05c2}, {0x05c4, 0x05c5}, {0x05c7, 0x05c7},
    {0x0610, 0x061a}, {0x064b, 0x065f}, {0x0670, 0x0670}, {0x06d6, 0x06dc}, {0x06df, 0x06e4},
    {0x06e7, 0x06e8}, {0x06ea, 0x06ed}, {0xfb1e, 0xfb1e},
};

template <std::size_t n>
bool within(uint32_t c, const range (&ranges)[n])
{
    for (const range& r : ranges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

} // namespace

bool isStrongRightToLeft(uint32_t c)
{
    return c >= 0x0590 && within(c, right_to_left);
}

bool isStrongLeftToRight(uint32_t c)
{
    if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    return !within(c, right_to_left) && !within(c, neutral);
}

bool isDigit(uint32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06f0 && c <= 0x06f9);
}

bool isCombiningMark(uint32_t c)
{
    return c >= 0x0591 && c <= 0xfb1e && within(c, combining_marks);
}
