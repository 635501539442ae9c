/*
 * Tests the current transformation of an image, and the tile span of a pattern fill, against the
 * extents in drawing_limits.h, tracing each drawing it rejects.
 */
#include "PDFR/drawing_limits.h"

#include "TK/tk_trace.h"

#include <GfxState.h>

#include <cmath>

bool pdf_image_is_absurd(const GfxState& state)
{
    const double* m = state.getCTM();
    // The unit square's device bounding box: scaled 2 by 3 with no rotation, it spans 2 x 3
    // pixels.
    const double width = std::fabs(m[0]) + std::fabs(m[2]), height = std::fabs(m[1]) + std::fabs(m[3]);
    const bool placed = std::fabs(m[4]) < pdf_max_extent_pixels && std::fabs(m[5]) < pdf_max_extent_pixels;
    if (placed && width < pdf_max_extent_pixels && height < pdf_max_extent_pixels) return false;
    trace(2, "An image drawn over %g x %g pixels at (%g, %g) is left out", width, height, m[4], m[5]);
    return true;
}

bool pdf_tiling_is_absurd(int x0, int y0, int x1, int y1)
{
    // In double, so the product of two wide int spans cannot overflow.
    const double tiles = (static_cast<double>(x1) - x0) * (static_cast<double>(y1) - y0);
    if (tiles <= pdf_max_pattern_tiles) return false;
    trace(2, "A pattern fill of %g tiles is left out", tiles);
    return true;
}
