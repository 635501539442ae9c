#include "rtf/model/letters.h"

namespace {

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

} // namespace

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
