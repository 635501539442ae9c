// A region plan that fits its page: a page planned as usual that the reader would set
// taller than the page is planned again, more plainly, step by step, so that what stands
// at its foot does not move to a page of its own.
#pragma once

#include "rtf/layout/region_planning.h"

// The page's height between its top and bottom margins, in points.
struct page_room {
    page_edges edges;
    double height = 0;
};

// The first plan of the page that fits: as usual; with its gaps tightened; with every row
// a paragraph of its own; with newspaper columns as rows; with lines squeezed to stay one
// line. When none fits, the least tall, marked as not fitting.
page_plan planFittingRegions(const page_text& page, const region_settings& settings,
                             const std::vector<std::unique_ptr<RegionGroup>>& groups, const page_room& room);

// Takes up to excess points out of the plan's blank lines and space before paragraphs,
// shrinking all of them alike.
void tightenGaps(page_plan& plan, double excess);
