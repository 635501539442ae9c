// Arabic and Hebrew presentation forms as the letters they present: a word processor
// shapes (joins) the letters itself, and finds and copies only the plain letters.
#pragma once

#include <cstdint>
#include <span>

// The letters a presentation form stands for (a ligature gives several); empty for any
// other character.
std::span<const uint16_t> presentedLetters(uint32_t c);
