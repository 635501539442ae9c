/*
 * Looks up spacing accents in one table whose rows pair each accent's spacing forms with its
 * combining form and with the letters it composes; composeAccent finds the composed letter at the
 * same place in the row's two strings.
 */
#include "rtf/model/accents.h"

#include <cstring>

namespace {

// One accent: its spacing forms (0 = none), its combining form, and the letters it
// composes with, each at the place of its composed form.
struct accent_row {
    Unicode32 spacing[2];
    Unicode32 combining;
    const char* letters;
    const char32_t* composed;
};

// Each letters string and its composed string are the same length, so a letter's offset in one
// picks its composed form in the other.
constexpr accent_row accent_rows[] = {
    {{U'`', U'ˋ'}, 0x300, "AEIOUaeiou", U"ÀÈÌÒÙàèìòù"},
    {{U'´', U'ˊ'}, 0x301, "ACEILNORSUYZaceilnorsuyz", U"ÁĆÉÍĹŃÓŔŚÚÝŹáćéíĺńóŕśúýź"},
    {{U'^', U'ˆ'}, 0x302, "ACEGHIJOSUWYaceghijosuwy", U"ÂĈÊĜĤÎĴÔŜÛŴŶâĉêĝĥîĵôŝûŵŷ"},
    {{U'~', U'˜'}, 0x303, "AINOUainou", U"ÃĨÑÕŨãĩñõũ"},
    {{U'¯', U'ˉ'}, 0x304, "AEIOUaeiou", U"ĀĒĪŌŪāēīōū"},
    {{U'˘', 0}, 0x306, "AEGIOUaegiou", U"ĂĔĞĬŎŬăĕğĭŏŭ"},
    {{U'˙', 0}, 0x307, "CEGIZcegz", U"ĊĖĠİŻċėġż"},
    {{U'¨', 0}, 0x308, "AEIOUYaeiouy", U"ÄËÏÖÜŸäëïöüÿ"},
    {{U'˚', 0}, 0x30A, "AUau", U"ÅŮåů"},
    {{U'˝', 0}, 0x30B, "OUou", U"ŐŰőű"},
    {{U'ˇ', 0}, 0x30C, "CDELNRSTZcdelnrstz", U"ČĎĚĽŇŘŠŤŽčďěľňřšťž"},
    {{U'¸', 0}, 0x327, "CGKLNRSTcgklnrst", U"ÇĢĶĻŅŖŞŢçģķļņŗşţ"},
    {{U'˛', 0}, 0x328, "AEIUaeiu", U"ĄĘĮŲąęįų"},
};

constexpr Unicode32 dotless_i = 0x131;
constexpr Unicode32 dotless_j = 0x237;

const accent_row* rowOf(Unicode32 accent)
{
    // Rows with one spacing form hold 0 in the second slot, so 0 would otherwise match the breve
    // row.
    if (accent == 0) return nullptr;
    for (const accent_row& row : accent_rows)
        if (row.spacing[0] == accent || row.spacing[1] == accent) return &row;
    return nullptr;
}

} // namespace

bool isSpacingAccent(Unicode32 c)
{
    // Asked at the end of every string: a switch rather than a walk through the table.
    switch (c) {
    case U'`': case U'ˋ': case U'´': case U'ˊ': case U'^': case U'ˆ': case U'~': case U'˜': case U'¯': case U'ˉ':
    case U'˘': case U'˙': case U'¨': case U'˚': case U'˝': case U'ˇ': case U'¸': case U'˛':
        return true;
    default:
        return false;
    }
}

Unicode32 combiningAccent(Unicode32 accent)
{
    const accent_row* row = rowOf(accent);
    return row != nullptr ? row->combining : 0;
}

Unicode32 composeAccent(Unicode32 letter, Unicode32 accent)
{
    const accent_row* row = rowOf(accent);
    if (letter == dotless_i) letter = 'i';
    if (letter == dotless_j) letter = 'j';
    // Letter 0 is refused because strchr would find the terminator, and the rows hold only ASCII
    // letters. For example, 'e' with '´' lies at offset 14 of that row and gives 'é'.
    if (row == nullptr || letter == 0 || letter > 0x7f) return 0;
    const char* place = std::strchr(row->letters, static_cast<int>(letter));
    return place != nullptr ? row->composed[place - row->letters] : 0;
}
