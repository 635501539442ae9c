// Letters and their case in the scripts whose words a line end may hyphenate: Latin
// (Basic, Latin-1 and Extended-A), Greek and Cyrillic.
#pragma once

#include "rtf/model/TextWord.h"

bool isLowerCaseLetter(Unicode32 c);
bool isUpperCaseLetter(Unicode32 c);
inline bool isCasedLetter(Unicode32 c)
{
    return isLowerCaseLetter(c) || isUpperCaseLetter(c);
}
