// The picture of a scanned page and the words read on it: the colour of a word's ink, and
// the word painted out with the paper around it, so that its text shows once, as text.
#pragma once

#include <array>

class SplashBitmap;

// A word's box on the page, in points.
struct text_box {
    double xMin, yMin, xMax, yMax;
};

using rgb_colour = std::array<int, 3>;

// The colour of the darkest strokes in the box of an RGB bitmap rendered at dpi; dark
// greys are black.
rgb_colour ink_colour(SplashBitmap& bitmap, double dpi, const text_box& box);
// Fills the box, and a pixel around it, with the colour of the paper just outside it.
void paint_out(SplashBitmap& bitmap, double dpi, const text_box& box);
