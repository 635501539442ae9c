/*
 * Encodes each code point as UTF-8, using one to four bytes chosen by its size, and appends them
 * all to a single string.
 */
#include "rtf/model/utf8_text.h"

std::string utf8_text(const std::vector<uint32_t>& chars)
{
    std::string text;
    for (const uint32_t c : chars) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes carry 5 and 6 bits, so 0xe9 gives 0xc0 | 3 = 0xc3, then 0x80 | 0x29 =
            // 0xa9.
            text += static_cast<char>(0xc0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xe0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            text += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            text += static_cast<char>(0xf0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            text += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return text;
}
