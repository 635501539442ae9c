// Text whose baseline runs along a page axis is text; text set at any other angle (a
// diagonal watermark, a stamp) is decoration, which stays in the page picture.
#pragma once

#include <cmath>

// The slope of the largest angle between a baseline and the nearest page axis that still
// counts as along the axis, 10 degrees: slightly skewed text stays text.
inline constexpr double axis_tolerance_slope = 0.1763;

// The baseline's direction on the page is (dx, dy).
inline bool baselineOnAxis(double dx, double dy)
{
    const double ax = std::fabs(dx), ay = std::fabs(dy);
    return ay <= axis_tolerance_slope * ax || ax <= axis_tolerance_slope * ay;
}
