/*
 * Scans back from a line's end over leader dots and the spaces among them, counting the dots;
 * whether that run fills the line or holds enough dots decides fragment or leader.
 */
#include "rtf/model/dot_leaders.h"

namespace {

constexpr Unicode32 middle_dot = 0x00B7;
constexpr Unicode32 ellipsis = 0x2026;

bool isLeaderDot(Unicode32 c)
{
    return c == '.' || c == middle_dot || c == ellipsis;
}

} // namespace

dot_run trailingDots(const TextLine& line)
{
    dot_run run{line.len, 0};
    for (int i = line.len - 1; i >= 0; --i) {
        const Unicode32 c = line.chars[i];
        if (c != ' ' && !isLeaderDot(c)) break;
        if (c != ' ') ++run.dots;
        run.start = i;
    }
    // Spaces alone make no run: "abc  " gives start 5 and 0 dots, not start 3.
    if (run.dots == 0) run.start = line.len;
    return run;
}

bool isLeaderFragment(const TextLine& line)
{
    // Start 0 needs at least one dot, since a line of only spaces gets its length back.
    return line.len > 0 && trailingDots(line).start == 0;
}

bool endsInLeader(const TextLine& line)
{
    return trailingDots(line).dots >= min_leader_dots;
}
