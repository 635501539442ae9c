// Strong reading directions of characters, by Unicode block: the page's reading
// direction is the majority of its characters. (The PDF library keeps its own tables
// internal.) And the marks of the right-to-left scripts, which belong to their letter.
#pragma once

#include <cstdint>

bool isStrongLeftToRight(uint32_t c);
bool isStrongRightToLeft(uint32_t c);
bool isDigit(uint32_t c);
// Arabic vowel signs and Hebrew points: marks that sit on the letter before them.
bool isCombiningMark(uint32_t c);
