// Accents that some producers (TeX above all) draw as a glyph of their own over or under
// the letter: the spacing accents, and the letters of Latin-1 and Latin Extended-A that a
// letter and such an accent compose.
#pragma once

#include "rtf/model/TextWord.h"

// A spacing accent: grave, acute, circumflex, tilde, macron, breve, dot, diaeresis, ring,
// double acute, caron, cedilla or ogonek, in its spacing form.
bool isSpacingAccent(Unicode32 c);

// The letter with the accent (as Unicode composes them), or 0 when the two compose none.
// A dotless i or j takes the accent as the plain letter would, since TeX accents those.
Unicode32 composeAccent(Unicode32 letter, Unicode32 accent);

// The combining form of a spacing accent, 0 for other characters: a letter that composes
// nothing with its accent (a mathematical x̂) takes it as a combining mark.
Unicode32 combiningAccent(Unicode32 accent);
