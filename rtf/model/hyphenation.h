// Words hyphenated across a line end, as typesetters break them.
#pragma once

#include "rtf/model/TextLine.h"

// The line ends in a hyphen after a letter and the next line goes on with the word: it
// lies under the line, in the same column, and starts with a lower-case letter, but not
// with a word that follows a suspended hyphen ("Schlacht- und Nutzvieh", "pre- and
// post-war"), where the hyphen and the space stay.
bool wordGoesOnAcross(const TextLine& line, const TextLine& next);
