/*
 * Renders one page through pdftoppm into a binary PPM, keeps the pixel bytes after the header, and
 * counts pixels in a rectangle that pass a colour test.
 */
#include "tests/support/page_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

page_image::page_image(const temp_folder& folder, const std::string& pdf, int page)
{
    const std::string number = std::to_string(page), base = folder.file("page" + number);
    // -f and -l limit output to the one page, and -singlefile names the file base.ppm with no page
    // suffix.
    const run_result r = run_program({"/usr/bin/pdftoppm", "-r", "72", "-f", number, "-l", number, "-singlefile", pdf, base});
    EXPECT_EQ(r.status, 0) << r.err;
    pixels = read_file(base + ".ppm");
    int maxval = 0, header = 0;
    // %n gives the offset just after maxval; one more byte skips the whitespace that ends the
    // header. If the header does not parse, width and height become zero and valid() fails.
    if (std::sscanf(pixels.c_str(), "P6 %d %d %d%n", &width, &height, &maxval, &header) == 3)
        pixels.erase(0, static_cast<std::size_t>(header) + 1);
    else
        width = height = 0;
}

int page_image::count(const area& a, const std::function<bool(rgb)>& ink) const
{
    int n = 0;
    // The area is clipped to the image, so pixels outside it are not counted and an area with
    // right <= left counts zero.
    for (int y = std::max(a.top, 0); y < std::min(a.bottom, height); ++y)
        for (int x = std::max(a.left, 0); x < std::min(a.right, width); ++x) n += ink(at(x, y)) ? 1 : 0;
    return n;
}

rgb page_image::at(int x, int y) const
{
    // Pixels are three bytes each, row by row with no padding.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {static_cast<unsigned char>(pixels[i]), static_cast<unsigned char>(pixels[i + 1]),
            static_cast<unsigned char>(pixels[i + 2])};
}
