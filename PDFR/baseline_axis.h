// Text whose baseline runs along a page axis is text; text set at any other angle (a
// diagonal watermark, a stamp) is decoration, which stays in the page picture.
#pragma once

#include <cmath>

// The largest angle, in degrees, between a baseline and the nearest page axis that still
// counts as along the axis: slightly skewed text stays text.
inline constexpr double axis_tolerance_degrees = 10;

// The baseline's direction on the page is (dx, dy).
inline bool baselineOnAxis(double dx, double dy)
{
    const double ax = std::fabs(dx), ay = std::fabs(dy);
    const double tolerance = std::tan(axis_tolerance_degrees * M_PI / 180);
    return ay <= tolerance * ax || ax <= tolerance * ay;
}
