// How much of a page its images cover, on a coarse grid of the page: a scanned page is
// one image over the whole page, or a few strips of one.
#pragma once

#include <bitset>

class image_coverage {
public:
    // Forgets the previous page's images; the sizes are in points.
    void beginPage(double width, double height);
    // An image drawn into the box (device points); the part off the page does not count.
    void addImage(double xMin, double yMin, double xMax, double yMax);
    // The share of the page under images, 0 to 1.
    double share() const;

private:
    static constexpr int cells = 64; // a side of the grid
    std::bitset<cells * cells> covered;
    double pageWidth = 0, pageHeight = 0;
};
