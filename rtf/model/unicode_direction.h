// Strong reading directions of characters, by Unicode block: the page's reading
// direction is the majority of its characters. (The PDF library keeps its own tables
// internal.)
#pragma once

#include <cstdint>

bool isStrongLeftToRight(uint32_t c);
bool isStrongRightToLeft(uint32_t c);
