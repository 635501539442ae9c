// Conversions of numbers that may come from a damaged file.
#pragma once

#include <cmath>
#include <limits>

// The value truncated toward zero, held within int's range; not a number gives 0. A
// plain cast of a value beyond the range is undefined.
inline int tk_saturated_int(double value)
{
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (std::isnan(value)) return 0;
    if (value <= lowest) return std::numeric_limits<int>::min();
    if (value >= highest) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}
