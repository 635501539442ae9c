// The region layout's plan of a page: its groups as sections with newspaper columns, as
// tables or as plain runs of paragraphs; its vertical text as text boxes.
#pragma once

#include "rtf/layout/page_plan.h"
#include "rtf/layout/paragraph_planning.h"

#include <vector>

struct page_text;
struct PageRegion;
struct RegionGroup;

// The page's text, written from top on between the edges leftEdge and rightEdge.
struct page_edges {
    double top = 0, leftEdge = 0, rightEdge = 0;
};

class region_planner {
public:
    region_planner(const region_settings& settings, const hyphenated_words& compounds);
    // The groups of a page in the order they are written.
    page_plan planPage(const std::vector<std::unique_ptr<RegionGroup>>& groups, const page_edges& edges) const;
    // One group, below the text written down to flowTop, between the edges.
    group_plan planGroup(const RegionGroup& group, double flowTop, double leftEdge, double rightEdge) const;

private:
    void planColumns(const RegionGroup& group, double flowTop, double leftEdge, double rightEdge,
                     group_plan& plan) const;
    line_run planPlainRun(const RegionGroup& group, double flowTop, double leftEdge, double rightEdge) const;
    column_plan planColumn(const PageRegion& region, bool groupNested, double flowTop, double left,
                           double right) const;

    region_settings settings;
    paragraph_planner paragraphs;
};

// The plan of a page divided into the groups given.
page_plan planRegions(const page_text& page, const region_settings& settings,
                      const std::vector<std::unique_ptr<RegionGroup>>& groups, const page_edges& edges);
