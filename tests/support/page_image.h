// A page of a PDF rasterised by pdftoppm at 72 dots per inch, whose pixels are points.
#pragma once

#include "tests/support/test_support.h"

#include <functional>
#include <string>

// A rectangle of the page in points from the top-left corner; at 72 dots per inch
// these are pixels too.
struct area {
    int left, top, right, bottom;
};

struct rgb {
    int r, g, b;
};

class page_image {
public:
    page_image(const temp_folder& folder, const std::string& pdf, int page);

    // The pixels of the area that the ink test takes.
    int count(const area& a, const std::function<bool(rgb)>& ink) const;
    bool valid() const { return width > 0 && pixels.size() >= static_cast<std::size_t>(width) * height * 3; }

private:
    rgb at(int x, int y) const;

    int width = 0, height = 0;
    std::string pixels;
};
