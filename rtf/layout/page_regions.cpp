#include "rtf/layout/page_regions.h"

#include "rtf/layout/regions_builder.h"
#include "rtf/layout/table_rows.h"
#include "rtf/model/TextBlock.h"
#include "rtf/model/dot_leaders.h"
#include "rtf/model/list_marks.h"
#include "rtf/model/reading_axis.h"
#include "rtf/model/text_order.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace region_building {

namespace {

// Region b's lines, extent and nested groups go into region a.
void mergeRegions(PageRegion& a, PageRegion& b)
{
    a.lines.insert(a.lines.end(), b.lines.begin(), b.lines.end());
    sortReadingOrder(a.lines);
    a.xMin = std::min(a.xMin, b.xMin), a.xMax = std::max(a.xMax, b.xMax);
    a.yMin = std::min(a.yMin, b.yMin), a.yMax = std::max(a.yMax, b.yMax);
    a.spacedLines += b.spacedLines;
    for (auto& nested : b.nestedGroups) a.nestedGroups.push_back(std::move(nested));
    if (!a.nestedGroup) a.nestedGroup = std::move(b.nestedGroup);
}

bool isMarkColumn(const PageRegion& r)
{
    return !r.lines.empty() && r.nestedGroups.empty() && !r.nestedGroup &&
           std::all_of(r.lines.begin(), r.lines.end(), [](const TextLine* l) { return isMarkOnly(*l); });
}

// At least a share of the marks stand on the baseline of a line of the region beside them.
bool marksOnRows(const PageRegion& marks, const PageRegion& beside)
{
    std::vector<double> baselines;
    for (const TextLine* l : beside.lines) baselines.push_back(l->baseline);
    std::sort(baselines.begin(), baselines.end());
    std::size_t onRows = 0;
    for (const TextLine* mark : marks.lines) {
        const double size = mark->averageFontSize() > 0 ? mark->averageFontSize() : default_size;
        const double reach = same_row_baseline_share * size;
        const auto at = std::lower_bound(baselines.begin(), baselines.end(), mark->baseline - reach);
        if (at != baselines.end() && *at <= mark->baseline + reach) ++onRows;
    }
    return onRows >= marks_on_rows_share * static_cast<double>(marks.lines.size());
}

} // namespace

std::vector<std::unique_ptr<RegionGroup>> regions_builder::build(std::unique_ptr<RegionGroup> vertical)
{
    if (vertical) groups.push_back(std::move(vertical));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const TextLine& l = *lines[k];
        if (l.len == 1 && l.xMax - l.xMin < sliver_width) continue;
        if (tables && l.cellId < 0) continue;
        if (const reg_item* table = tables ? tableOf(l) : nullptr) {
            placeTable(l, *table);
            continue;
        }
        if (!current) startGroup();
        placeOrdinary(k);
    }
    if (current && !current->regions.empty()) outputCurrent();
    return std::move(groups);
}

const regions_by_x& regions_builder::columnsOf(const RegionGroup& g) const
{
    if (!columnsIndex || indexedGroup != &g || indexedShape != shape) {
        columnsIndex.emplace(g);
        indexedGroup = &g;
        indexedShape = shape;
    }
    return *columnsIndex;
}

void regions_builder::placeOrdinary(std::size_t k)
{
    RegionGroup& g = *current;
    const bool row = rowTest(k, g);
    if (!g.regions.empty() && (row || startsGroup(k, g))) {
        outputCurrent();
        startGroup();
    }
    RegionGroup& group = *current;
    PageRegion* region = leaderRegion(k, group);
    if (region == nullptr) region = fittingRegion(*lines[k], group);
    if (region != nullptr) {
        placeInRegion(k, *region);
        group.include(*region);
        return;
    }
    auto opened = std::make_unique<PageRegion>(settled(k));
    if (!group.regions.empty() && !opensColumn(*opened, group)) {
        outputCurrent();
        startGroup();
    }
    current->addRegion(std::move(opened));
    ++shape;
}

// Short of a row across the columns, does the line start a new group: by the span test,
// or when it starts a new layout?
bool regions_builder::startsGroup(std::size_t k, const RegionGroup& g)
{
    const int span = firstSpan(k, g);
    return span == 2 || (span == 1 && !tables) || newLayout(k, g);
}

// The first region of the group, in its order, that the line fits. Only a region the line
// meets along x, or the last one of a one-row group, can fit it.
PageRegion* regions_builder::fittingRegion(const TextLine& l, const RegionGroup& g) const
{
    if (g.regions.empty()) return nullptr;
    std::size_t first = g.regions.size();
    const auto tryRegion = [&](std::size_t j) {
        if (j < first && fits(l, *g.regions[j], j, g)) first = j;
    };
    columnsOf(g).meeting(l, tryRegion);
    tryRegion(g.regions.size() - 1);
    return first < g.regions.size() ? g.regions[first].get() : nullptr;
}

void regions_builder::startGroup()
{
    current = std::make_unique<RegionGroup>(nextId++);
    ++shape;
}

// Line k, with the baseline distances its row tests noted, ready to join a region.
TextLine* regions_builder::settled(std::size_t k) const
{
    TextLine* l = lines[k];
    l->spacingCount = std::max(l->spacingCount, spacing.spacing(k));
    return l;
}

// The region of the line before on the row, when that line ends in a dot leader: a
// contents entry's page number stays on the entry's row, never a column of numbers.
PageRegion* regions_builder::leaderRegion(std::size_t k, const RegionGroup& g) const
{
    if (k == 0) return nullptr;
    const TextLine& before = *lines[k - 1];
    if (!rows.staysOnRow(k, k - 1, k - 1) || !endsInLeader(before)) return nullptr;
    for (const auto& r : g.regions)
        if (!r->nestedGroup && !r->lines.empty() && r->lines.back() == &before) return r.get();
    return nullptr;
}

// Does a line that fits none of the group's regions open a column beside them? Not when it
// lies under one of them out of the group's y extent, nor when it lies wholly below columns
// already formed or below a single line: a page number or running foot under the columns,
// or the columns under a running head, must not make a narrow column of their own.
bool regions_builder::opensColumn(const PageRegion& line, const RegionGroup& g) const
{
    const bool levelWithGroup = overlapRatio(line.yMin, line.yMax, g.yMin, g.yMax) >= new_region_group_y_overlap;
    bool underColumn = false;
    for (const auto& r : g.regions)
        if (overlapRatio(line.xMin, line.xMax, r->xMin, r->xMax) >= new_region_column_overlap) underColumn = true;
    if (underColumn && !levelWithGroup) return false;
    const bool belowGroup = line.yMin > g.yMax;
    return !belowGroup || (g.regions.size() < 2 && g.mostLines > 1);
}

// A finished group: regions in x order, overlapping neighbours merged, nested groups closed; a group of
// more than three regions takes the lines of its nested groups other than tables into its
// regions.
void regions_builder::finish(RegionGroup& g) const
{
    std::stable_sort(g.regions.begin(), g.regions.end(), [](const auto& a, const auto& b) {
        return signBeyond(a->xMin - b->xMin, region_x_tolerance) < 0;
    });
    for (std::size_t i = 0; i + 1 < g.regions.size();) {
        PageRegion& a = *g.regions[i];
        PageRegion& b = *g.regions[i + 1];
        if (overlapRatio(a.xMin, a.xMax, b.xMin, b.xMax) <= merge_overlap) {
            ++i;
            continue;
        }
        mergeRegions(a, b);
        g.regions.erase(g.regions.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    joinMarkColumns(g);
    const bool flatten = g.regions.size() > flatten_regions;
    for (auto& region : g.regions) {
        if (region->nestedGroup) closeNested(*region);
        if (flatten && !region->nestedGroups.empty()) flattenNested(*region);
    }
    g.measure();
}

// A region of list marks or line numbers standing on the baselines of the lines to their
// right joins those lines' region, so that each mark starts its line's row rather than
// making a column narrower than its marks. A table's column of numbers stays a column.
void regions_builder::joinMarkColumns(RegionGroup& g) const
{
    if (g.regions.size() < 2 || rowAligned(g)) return;
    for (std::size_t i = 0; i + 1 < g.regions.size();) {
        PageRegion& marks = *g.regions[i];
        if (!isMarkColumn(marks) || !marksOnRows(marks, *g.regions[i + 1])) {
            ++i;
            continue;
        }
        mergeRegions(*g.regions[i + 1], marks);
        g.regions.erase(g.regions.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void regions_builder::outputCurrent()
{
    finish(*current);
    groups.push_back(std::move(current));
    ++shape;
}

} // namespace region_building

using namespace region_building;

int tableNumberOf(const TextLine& line)
{
    return std::abs(line.cellId / table_cell_id_base);
}

int cellIndexOf(const TextLine& line)
{
    return std::abs(line.cellId % table_cell_id_base);
}

PageRegion::PageRegion(double xMin_, double xMax_, double yMin_, double yMax_)
    : xMin(xMin_), xMax(xMax_), yMin(yMin_), yMax(yMax_)
{
}

PageRegion::PageRegion(TextLine* first) : xMin(first->xMin), xMax(first->xMax), yMin(first->yMin), yMax(first->yMax)
{
    lines.push_back(first);
    columnGroup = first->columnGroup;
    if (first->spacingCount > spaced_first_distance && first->spacingCount < spacing_distance_limit) ++spacedLines;
    first->spacingCount = 0;
}

void PageRegion::addLine(TextLine* line)
{
    xMin = std::min(xMin, line->xMin), xMax = std::max(xMax, line->xMax);
    yMin = std::min(yMin, line->yMin), yMax = std::max(yMax, line->yMax);
    if (columnGroup == 0) columnGroup = line->columnGroup;
    if (line->spacingCount > spaced_line_distance && line->spacingCount < spacing_distance_limit) ++spacedLines;
    line->spacingCount = 0;
    lines.push_back(line);
}

void PageRegion::widenTo(const RegionGroup& group)
{
    xMin = std::min(xMin, group.xMin), xMax = std::max(xMax, group.xMax);
    yMin = std::min(yMin, group.yMin), yMax = std::max(yMax, group.yMax);
}

std::unique_ptr<RegionGroup> RegionGroup::vertical_text()
{
    auto group = std::make_unique<RegionGroup>(-1);
    group->vertical = true;
    return group;
}

void RegionGroup::addRegion(std::unique_ptr<PageRegion> region)
{
    regions.push_back(std::move(region));
    if (regions.size() == 1) measure();
    else include(*regions.back());
}

void RegionGroup::measure()
{
    mostLines = 0;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const PageRegion& r = *regions[i];
        if (i == 0) xMin = r.xMin, xMax = r.xMax, yMin = r.yMin, yMax = r.yMax;
        include(r);
    }
}

void RegionGroup::include(const PageRegion& r)
{
    mostLines = std::max(mostLines, static_cast<int>(r.lines.size()));
    xMin = std::min(xMin, r.xMin), xMax = std::max(xMax, r.xMax);
    yMin = std::min(yMin, r.yMin), yMax = std::max(yMax, r.yMax);
}

void sortReadingOrder(std::vector<TextLine*>& lines)
{
    sortBy(lines, compareReadingOrder);
}

std::vector<std::unique_ptr<RegionGroup>> PageRegionsBuilding(const std::vector<std::unique_ptr<TextBlock>>& blocks,
                                                              bool tablesMode, const std::vector<reg_item>& tables)
{
    std::unique_ptr<RegionGroup> vertical;
    std::vector<TextLine*> lines;
    for (const auto& block : blocks) {
        const bool isVertical = !isHorizontal(block->rotation);
        if (isVertical && block->firstLine != nullptr) {
            if (!vertical) vertical = RegionGroup::vertical_text();
            auto region = std::make_unique<PageRegion>(block->firstLine);
            for (TextLine* line = block->firstLine->next; line != nullptr; line = line->next) region->addLine(line);
            vertical->addRegion(std::move(region));
            continue;
        }
        for (TextLine* line = block->firstLine; line != nullptr; line = line->next) lines.push_back(line);
    }
    sortReadingOrder(lines);
    return regions_builder(std::move(lines), tablesMode, tables).build(std::move(vertical));
}
