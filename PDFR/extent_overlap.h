// How much two extents overlap, as the rule and table steps measure it.
#pragma once

#include <algorithm>
#include <utility>

// The overlap of [a0, a1] and [b0, b1] (each in either order) as a share of the shorter
// one, negative when they are apart; a single point counts 1 inside the other, else 0.
inline double extentOverlap(double a0, double a1, double b0, double b1)
{
    if (a0 > a1) std::swap(a0, a1);
    if (b0 > b1) std::swap(b0, b1);
    if (a0 == a1) return a0 >= b0 && a0 <= b1 ? 1 : 0;
    if (b0 == b1) return b0 >= a0 && b0 <= a1 ? 1 : 0;
    return (std::min(a1, b1) - std::max(a0, b0)) / std::min(a1 - a0, b1 - b0);
}
