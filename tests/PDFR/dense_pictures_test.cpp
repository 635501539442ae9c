// Pictures of tens of millions of pixels drawn a few points wide are drawn from a reduced
// copy: the page must look as if the whole picture had been drawn.
#include "tests/fixtures/pdf_writer.h"
#include "tests/support/page_raster.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

constexpr double page_height = 200;
constexpr int picture_width = 6000, picture_height = 3000; // 18 million pixels

// One bit a pixel, its first rows first: set in the top left quarter only.
std::string top_left_quarter(bool set)
{
    const std::size_t rowBytes = picture_width / 8;
    std::string rows;
    rows.reserve(rowBytes * picture_height);
    for (int y = 0; y < picture_height; ++y)
        for (std::size_t x = 0; x < rowBytes; ++x)
            rows += static_cast<char>((y < picture_height / 2 && x < rowBytes / 2) == set ? 0xff : 0x00);
    return rows;
}

const std::string picture_entries = "/Type /XObject /Subtype /Image /Width " + std::to_string(picture_width) +
                                    " /Height " + std::to_string(picture_height) +
                                    " /BitsPerComponent 1 /ColorSpace /DeviceGray /Filter /FlateDecode";

// The picture drawn 100 x 50 points at (50, 75), as the content draws it.
raster_run drawn(pdf_writer& writer, const std::string& picture, const std::string& path)
{
    const std::size_t page = writer.add_page({0, 0, 200, page_height});
    writer.content(page).raw("q 100 0 0 50 50 75 cm /" + picture + " Do Q");
    writer.save(path);
    return run_both_passes(path, false);
}

bool near(const raster_run::rgb& c, int r, int g, int b)
{
    return std::abs(c.r - r) < 16 && std::abs(c.g - g) < 16 && std::abs(c.b - b) < 16;
}

} // namespace

TEST(dense_pictures, a_huge_picture_drawn_small_keeps_its_shape)
{
    temp_folder folder;
    pdf_writer writer;
    // Black in the top left quarter, white elsewhere.
    const std::string picture = writer.add_resource("XObject", picture_entries, pdf_deflated(top_left_quarter(false)));
    const raster_run run = drawn(writer, picture, folder.file("picture.pdf"));
    EXPECT_TRUE(near(run.before(70, 115, page_height), 0, 0, 0));
    for (const auto& [x, y] : {std::pair{130, 115}, {70, 85}, {130, 85}})
        EXPECT_TRUE(near(run.before(x, y, page_height), 255, 255, 255)) << x << "," << y;
}

TEST(dense_pictures, a_colour_through_a_huge_soft_mask_drawn_small_keeps_its_shape)
{
    temp_folder folder;
    pdf_writer writer;
    // Red where the mask is set, the top left quarter; the page's paper elsewhere.
    const std::string mask = writer.add_resource("XObject", picture_entries, pdf_deflated(top_left_quarter(true)));
    const std::string red = writer.add_resource(
        "XObject", "/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB /SMask @" +
                       mask,
        std::string("\xff\x00\x00", 3));
    const raster_run run = drawn(writer, red, folder.file("masked.pdf"));
    EXPECT_TRUE(near(run.before(70, 115, page_height), 255, 0, 0));
    for (const auto& [x, y] : {std::pair{130, 115}, {70, 85}, {130, 85}})
        EXPECT_TRUE(near(run.before(x, y, page_height), 255, 255, 255)) << x << "," << y;
}
