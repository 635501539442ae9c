#include "rtf/model/image_coverage.h"

#include <algorithm>
#include <cmath>

namespace {

// The cells whose centres lie in [low, high] along a side of extent cells * cell.
void centres_within(double low, double high, double cell, int cells, int& first, int& last)
{
    first = std::max(0, static_cast<int>(std::ceil(low / cell - 0.5)));
    last = std::min(cells - 1, static_cast<int>(std::floor(high / cell - 0.5)));
}

} // namespace

void image_coverage::beginPage(double width, double height)
{
    covered.reset();
    pageWidth = width;
    pageHeight = height;
}

void image_coverage::addImage(double xMin, double yMin, double xMax, double yMax)
{
    if (!(pageWidth > 0 && pageHeight > 0 && xMax > xMin && yMax > yMin)) return;
    // Clamped first: a box beyond any page must not overflow the cell numbers.
    xMin = std::clamp(xMin, 0.0, pageWidth), xMax = std::clamp(xMax, 0.0, pageWidth);
    yMin = std::clamp(yMin, 0.0, pageHeight), yMax = std::clamp(yMax, 0.0, pageHeight);
    int x0, x1, y0, y1;
    centres_within(xMin, xMax, pageWidth / cells, cells, x0, x1);
    centres_within(yMin, yMax, pageHeight / cells, cells, y0, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) covered.set(static_cast<std::size_t>(y * cells + x));
}

double image_coverage::share() const
{
    return static_cast<double>(covered.count()) / (cells * cells);
}
