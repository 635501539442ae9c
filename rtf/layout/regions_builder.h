// The builder of a page's region groups, shared by the files that hold its steps: the row,
// span, new-group and column tests (region_tests.cpp), tables and nested groups
// (region_nesting.cpp) and the placement of lines (page_regions.cpp).
#pragma once

#include "rtf/layout/layout_parameters.h"
#include "rtf/layout/line_rows.h"
#include "rtf/layout/page_regions.h"
#include "rtf/layout/row_spacing.h"
#include "rtf/model/TextLine.h"
#include "rtf/model/text_order.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace region_building {

using namespace layout_parameters;


inline double xOverlap(const TextLine& l, double x0, double x1)
{
    return overlapRatio(l.xMin, l.xMax, x0, x1);
}

inline double yOverlap(const TextLine& l, double y0, double y1)
{
    return overlapRatio(l.yMin, l.yMax, y0, y1);
}

// The smaller of the overlap over each extent's length; 0 when either is a point.
inline double smallOverlapRatio(double a0, double a1, double b0, double b1)
{
    if (a0 > a1) std::swap(a0, a1);
    if (b0 > b1) std::swap(b0, b1);
    if (a0 == a1 || b0 == b1) return 0;
    const double overlap = std::min(a1, b1) - std::max(a0, b0);
    return std::min(overlap / (a1 - a0), overlap / (b1 - b0));
}

inline std::vector<TextLine*> allLines(const RegionGroup& group)
{
    std::vector<TextLine*> lines;
    for (const auto& region : group.regions) {
        lines.insert(lines.end(), region->lines.begin(), region->lines.end());
        for (const auto& nested : region->nestedGroups) {
            const std::vector<TextLine*> inner = allLines(*nested);
            lines.insert(lines.end(), inner.begin(), inner.end());
        }
        if (region->nestedGroup) {
            const std::vector<TextLine*> inner = allLines(*region->nestedGroup);
            lines.insert(lines.end(), inner.begin(), inner.end());
        }
    }
    return lines;
}

// Moves the lines of the region's nested groups into it; a table stays a table.
inline void flattenNested(PageRegion& region)
{
    std::vector<std::unique_ptr<RegionGroup>> tablesKept;
    for (auto& nested : region.nestedGroups) {
        if (nested->ruleWidth != 0) {
            tablesKept.push_back(std::move(nested));
            continue;
        }
        const std::vector<TextLine*> moved = allLines(*nested);
        region.lines.insert(region.lines.end(), moved.begin(), moved.end());
    }
    region.nestedGroups = std::move(tablesKept);
    sortReadingOrder(region.lines);
}

// A group's regions by their x extent: the regions a line touches are found among those
// that start before the line ends, nearest first, and the search stops where no earlier
// region reaches back to the line.
class regions_by_x {
public:
    explicit regions_by_x(const RegionGroup& g)
    {
        for (std::size_t i = 0; i < g.regions.size(); ++i) {
            const PageRegion& r = *g.regions[i];
            extents.push_back({std::min(r.xMin, r.xMax), std::max(r.xMin, r.xMax), i});
        }
        std::sort(extents.begin(), extents.end(), [](const extent& a, const extent& b) { return a.lo < b.lo; });
        double furthest = -std::numeric_limits<double>::infinity();
        for (const extent& e : extents) reach.push_back(furthest = std::max(furthest, e.hi));
    }

    // Calls visit(index) for every region whose x extent meets the line's (bounds
    // included): the only ones whose overlap ratio with it can be positive.
    template <class Visit> void meeting(const TextLine& l, const Visit& visit) const
    {
        const double lo = std::min(l.xMin, l.xMax), hi = std::max(l.xMin, l.xMax);
        auto i = std::upper_bound(extents.begin(), extents.end(), hi, [](double x, const extent& e) { return x < e.lo; });
        for (std::size_t n = static_cast<std::size_t>(i - extents.begin()); n > 0 && reach[n - 1] >= lo; --n)
            if (extents[n - 1].hi >= lo) visit(extents[n - 1].index);
    }

private:
    struct extent {
        double lo, hi;
        std::size_t index;
    };
    std::vector<extent> extents; // by their start
    std::vector<double> reach;   // the furthest end among the extents up to each
};

// What the row test and the span test find in the row from each line of one row on, while
// the group's regions keep their shape: the first line touching row_columns regions, and
// the span of the first region that two lines fall into. The span holds for a level row,
// where every line of the row may stand for the reference line of the span test.
struct row_findings {
    const RegionGroup* group = nullptr;
    unsigned shape = 0;
    std::size_t from = 0, end = 0;
    std::vector<std::size_t> firstAcross; // per line from `from`: a line index, or end
    std::vector<int> span;                // per line from `from`
};

class regions_builder {
public:
    regions_builder(std::vector<TextLine*> linesArg, bool tablesMode, const std::vector<reg_item>& tableRegions)
        : lines(std::move(linesArg)), rows(lines), spacing(lines), tables(tablesMode), tableRegions(tableRegions)
    {
    }

    std::vector<std::unique_ptr<RegionGroup>> build(std::unique_ptr<RegionGroup> vertical);

private:
    bool rowTest(std::size_t k, const RegionGroup& g);
    int spanTest(std::size_t k, const PageRegion& r) const;
    int firstSpan(std::size_t k, const RegionGroup& g);
    int walkedSpan(std::size_t k, const RegionGroup& g) const;
    int spanFrom(std::size_t k, std::size_t f, const PageRegion& r) const;
    const row_findings& findingsOf(std::size_t k, const RegionGroup& g);
    void find(std::size_t k, const RegionGroup& g);
    void startNotes(const RegionGroup& g) const;
    void clearNotes() const;
    bool newLayout(std::size_t k, const RegionGroup& g) const;
    bool alignsWithColumns(const TextLine& m, double mSize, const RegionGroup& g) const;
    bool fits(const TextLine& l, const PageRegion& r, std::size_t j, const RegionGroup& g) const;
    PageRegion* fittingRegion(const TextLine& l, const RegionGroup& g) const;
    void placeOrdinary(std::size_t k);
    bool startsGroup(std::size_t k, const RegionGroup& g);
    void startGroup();
    TextLine* settled(std::size_t k) const;
    PageRegion* leaderRegion(std::size_t k, const RegionGroup& g) const;
    bool opensColumn(const PageRegion& line, const RegionGroup& g) const;
    const reg_item* tableOf(const TextLine& l) const;
    void placeTable(const TextLine& l, const reg_item& table);
    std::unique_ptr<RegionGroup> tableGroup(const reg_item& table);
    void addTableLines(int t, RegionGroup& group) const;
    void widenHolder(const RegionGroup& table) const;
    void placeInRegion(std::size_t k, PageRegion& r);
    void placeNested(std::size_t k, PageRegion& r);
    void openNested(std::size_t k, PageRegion& r);
    void closeNested(PageRegion& r) const;
    void finish(RegionGroup& g) const;
    void joinMarkColumns(RegionGroup& g) const;
    void outputCurrent();

    const regions_by_x& columnsOf(const RegionGroup& g) const;

    std::vector<TextLine*> lines;
    line_rows rows;
    row_spacing spacing;
    bool tables;
    const std::vector<reg_item>& tableRegions;
    // Counts every change to a group's regions but a line joining a region whose x extent
    // it does not widen, and every new group: what is kept about a group's regions between
    // lines holds while the count stays.
    unsigned shape = 0;
    // The last group's regions indexed by x, the row findings of the last row, and the span
    // test's notes per region, kept between lines so that no line pays for all regions.
    mutable std::optional<regions_by_x> columnsIndex;
    mutable const RegionGroup* indexedGroup = nullptr;
    mutable unsigned indexedShape = 0;
    row_findings findings;
    static constexpr std::size_t unseen = std::numeric_limits<std::size_t>::max();
    mutable std::vector<std::size_t> firstLine, secondLine, met;
    std::vector<std::unique_ptr<RegionGroup>> groups;
    std::unique_ptr<RegionGroup> current;
    int nextId = 0;
};

} // namespace region_building
