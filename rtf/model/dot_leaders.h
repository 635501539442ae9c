// Dot leaders: the rows of dots that lead a contents entry to its page number.
#pragma once

#include "rtf/model/TextLine.h"

// A line ending in at least this many dots before a later fragment of its row ends in a
// dot leader.
inline constexpr int min_leader_dots = 4;

// Where the run of leader dots (with the spaces among and before them) that ends the line
// starts, and how many dots it has; a line without one gives its length and 0.
struct dot_run {
    int start;
    int dots;
};
dot_run trailingDots(const TextLine& line);

// The line is nothing but leader dots: one stretch of a leader drawn apart.
bool isLeaderFragment(const TextLine& line);

// The line ends in a dot leader.
bool endsInLeader(const TextLine& line);
