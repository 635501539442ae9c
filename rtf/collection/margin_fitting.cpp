/*
 * Sets a page's margins in points from its content: take_table_margins pulls the left and top
 * margins out to the ruled table regions, and fit_margins pulls them out to the blocks' bounding
 * box and derives the right and bottom margins from the page size. The left_set and top_set flags
 * let whichever sets a margin first take its value outright; after that a margin only moves toward
 * the page's edge.
 */
#include "rtf/collection/margin_fitting.h"

#include "PDFR/pdf_ulin.h"
#include "TK/tk_numbers.h"
#include "rtf/collection/TextPage.h"
#include "rtf/collection/collection_parameters.h"
#include "rtf/writing/page_margins.h"

#include <algorithm>

namespace {

using namespace collection_parameters;

// A starting minimum above any page size of up to 1583 points.
constexpr double no_block_min = 9999;

} // namespace

void take_table_margins(page_margins& margins, const TextPage& page)
{
    const pdf_uline_processor* rules = page.rules();
    if (rules == nullptr || !rules->tables_mode) return;
    for (const reg_item& region : rules->regions()) {
        if (region.id == 0) continue;
        if (region.xMin < margins.left || !margins.left_set) {
            margins.left = tk_saturated_int(region.xMin);
            margins.left_set = true;
        }
        if (region.yMin < margins.top || !margins.top_set) {
            margins.top = tk_saturated_int(region.yMin);
            margins.top_set = true;
        }
    }
}

void fit_margins(page_margins& margins, const TextPage& page)
{
    const auto& blocks = page.blocks();
    if (blocks.empty()) return;
    double minX = no_block_min, maxX = 0, minY = no_block_min, maxY = 0;
    for (const auto& block : blocks) {
        minX = std::min(minX, block->xMin);
        maxX = std::max(maxX, block->xMax);
        minY = std::min(minY, block->yMin);
        maxY = std::max(maxY, block->yMax);
    }
    if (minX < margins.left || !margins.left_set) {
        margins.left = tk_saturated_int(minX);
        margins.left_set = true;
    }
    if (minY < margins.top || !margins.top_set) {
        // Only a share of the space above the blocks is kept: a minY of 100 gives a top of 97.
        margins.top = tk_saturated_int(minY * top_margin_share);
        margins.top_set = true;
    }
    const double width = page.content().pageWidth;
    const double height = page.content().pageHeight;
    // A page 595 wide with blocks reaching 500 gives (595 − 500) × 0.98 = 93; blocks past the edge
    // give 0.
    margins.right = width > maxX ? tk_saturated_int((width - maxX) * right_margin_share) : 0;
    margins.bottom = height > maxY ? tk_saturated_int((height - maxY) * bottom_margin_share) : 0;
}
