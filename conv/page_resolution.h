// The resolutions a page's two passes are rendered at.
#pragma once

// A page larger than the largest paper is shrunk to it as a whole: the text pass renders it
// at less than 72 dpi, so that its words, sizes, rules and fields come out shrunk, and the
// raster pass at less than the graphics resolution alike.
struct page_resolution {
    // Text-pass points per point of the page: 1, or less for a shrunk page.
    double fit = 1;
    // The raster pass's dots per inch.
    double raster = 150;

    double text() const { return 72 * fit; }
    // Text-pass points per raster pixel.
    double pointsPerPixel() const { return text() / raster; }
    // An image's resolution against text-pass points, as words are placed: its dots per
    // 72 of them, given its dots per inch of the page.
    double onText(double dpi) const { return dpi / fit; }
};
