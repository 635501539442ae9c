// The share of a page under images, by which a scan is known.
#include "rtf/model/image_coverage.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Each case lists image boxes on a 600 by 800 page with the share they should cover. Only the part
// of a box on the page counts, and an area covered twice counts once: two equal half-page boxes
// still give 0.5, while the two halves together give 1. A box lying wholly off the page, or one
// whose yMax is below its yMin, gives 0.
TEST(image_coverage, shares_of_the_page_under_images)
{
    struct box {
        double xMin, yMin, xMax, yMax;
    };
    const std::pair<std::vector<box>, double> cases[] = {
        {{}, 0},
        {{{0, 0, 600, 800}}, 1},
        {{{-50, -50, 700, 900}}, 1},
        {{{0, 0, 600, 400}}, 0.5},
        {{{0, 0, 600, 400}, {0, 0, 600, 400}}, 0.5},
        {{{0, 0, 600, 400}, {0, 400, 600, 800}}, 1},
        {{{1e300, 0, 1e308, 800}}, 0},
        {{{0, 0, 600, -800}}, 0},
    };
    for (const auto& [images, share] : cases) {
        image_coverage coverage;
        // The page size is set before any image is added, so every share is measured against a 600
        // by 800 area.
        coverage.beginPage(600, 800);
        for (const box& b : images) coverage.addImage(b.xMin, b.yMin, b.xMax, b.yMax);
        EXPECT_DOUBLE_EQ(coverage.share(), share);
    }
}
