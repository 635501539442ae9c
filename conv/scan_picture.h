// The picture of a scanned page and the words read on it: the colour of a word's ink, and
// the word's letters painted out with the paper around them, so that its text shows once,
// as text, while the strokes that are no letters stay.
#pragma once

#include <array>
#include <vector>

class SplashBitmap;

// A word's box on the page, in points.
struct text_box {
    double xMin, yMin, xMax, yMax;
};

using rgb_colour = std::array<int, 3>;

// The colour of the darkest strokes in the box of an RGB bitmap rendered at dpi; dark
// greys are black.
rgb_colour ink_colour(SplashBitmap& bitmap, double dpi, const text_box& box);
// Paints the words' letters out with the colour of the paper just outside each word's box:
// the box, a pixel around it and the strokes of its letters that reach beyond it. Strokes
// that run on beyond where the words' letters reach (ruled lines, signatures, stamps) stay.
void paint_out(SplashBitmap& bitmap, double dpi, const std::vector<text_box>& words);
