#include "rtf/layout/page_regions.h"

#include "TK/tk_numbers.h"
#include "TK/tk_trace.h"
#include "rtf/layout/layout_parameters.h"
#include "rtf/model/TextBlock.h"
#include "rtf/model/dot_leaders.h"
#include "rtf/model/reading_axis.h"
#include "rtf/model/text_order.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

using namespace layout_parameters;

double sizeOf(const TextLine& line)
{
    const double size = line.firstWord != nullptr ? line.averageFontSize() : 0;
    return size > 0 ? size : default_size;
}

double xOverlap(const TextLine& l, double x0, double x1)
{
    return overlapRatio(l.xMin, l.xMax, x0, x1);
}

double yOverlap(const TextLine& l, double y0, double y1)
{
    return overlapRatio(l.yMin, l.yMax, y0, y1);
}

// The smaller of the overlap over each extent's length; 0 when either is a point.
double smallOverlapRatio(double a0, double a1, double b0, double b1)
{
    if (a0 > a1) std::swap(a0, a1);
    if (b0 > b1) std::swap(b0, b1);
    if (a0 == a1 || b0 == b1) return 0;
    const double overlap = std::min(a1, b1) - std::max(a0, b0);
    return std::min(overlap / (a1 - a0), overlap / (b1 - b0));
}

std::vector<TextLine*> allLines(const RegionGroup& group)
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
void flattenNested(PageRegion& region)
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
            byIndex.push_back({r.xMin, r.xMax});
        }
        std::sort(extents.begin(), extents.end(), [](const extent& a, const extent& b) { return a.lo < b.lo; });
        double furthest = -std::numeric_limits<double>::infinity();
        for (const extent& e : extents) reach.push_back(furthest = std::max(furthest, e.hi));
    }

    // Whether the index still holds the group's regions as they are.
    bool holds(const RegionGroup& g) const
    {
        if (g.regions.size() != byIndex.size()) return false;
        for (std::size_t i = 0; i < byIndex.size(); ++i)
            if (g.regions[i]->xMin != byIndex[i].first || g.regions[i]->xMax != byIndex[i].second) return false;
        return true;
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
    std::vector<std::pair<double, double>> byIndex; // each region's extent as indexed
};

class regions_builder {
public:
    regions_builder(std::vector<TextLine*> lines, bool tablesMode, const std::vector<reg_item>& tableRegions)
        : lines(std::move(lines)), tables(tablesMode), tableRegions(tableRegions)
    {
    }

    std::vector<std::unique_ptr<RegionGroup>> build(std::unique_ptr<RegionGroup> vertical);

private:
    bool staysOnRow(const TextLine& m, const TextLine& ref, const TextLine& first) const;
    bool rowTest(std::size_t k, const RegionGroup& g);
    int spanTest(std::size_t k, const PageRegion& r) const;
    int firstSpan(std::size_t k, const RegionGroup& g) const;
    int spanFrom(std::size_t k, std::size_t f, const PageRegion& r) const;
    bool newLayout(std::size_t k, const RegionGroup& g) const;
    bool alignsWithColumns(const TextLine& m, double mSize, const RegionGroup& g) const;
    bool fits(const TextLine& l, const PageRegion& r, std::size_t j, const RegionGroup& g) const;
    void placeOrdinary(std::size_t k);
    PageRegion* leaderRegion(std::size_t k, const RegionGroup& g) const;
    bool opensColumn(const PageRegion& line, const RegionGroup& g) const;
    const reg_item* tableOf(const TextLine& l) const;
    void placeTable(const TextLine& l, const reg_item& table);
    std::unique_ptr<RegionGroup> tableGroup(const reg_item& table);
    void addTableLines(int t, RegionGroup& group) const;
    void widenHolder(const RegionGroup& table) const;
    void placeInRegion(std::size_t k, PageRegion& r);
    void closeNested(PageRegion& r) const;
    void finish(RegionGroup& g) const;
    void outputCurrent();

    const regions_by_x& columnsOf(const RegionGroup& g) const;

    std::vector<TextLine*> lines;
    bool tables;
    const std::vector<reg_item>& tableRegions;
    // The last group's regions indexed by x, made again only when they changed, and the
    // span test's notes per region, kept between lines so that no line pays for all regions.
    mutable std::optional<regions_by_x> columnsIndex;
    mutable std::vector<std::size_t> firstLine, secondLine, met;
    std::vector<std::unique_ptr<RegionGroup>> groups;
    std::unique_ptr<RegionGroup> current;
    int nextId = 0;
};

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
        if (!current) current = std::make_unique<RegionGroup>(nextId++);
        placeOrdinary(k);
    }
    if (current && !current->regions.empty()) outputCurrent();
    return std::move(groups);
}

bool regions_builder::staysOnRow(const TextLine& m, const TextLine& ref, const TextLine& first) const
{
    const bool sameRow = std::fabs(m.baseline - ref.baseline) <= row_baseline_share * sizeOf(m) ||
                         yOverlap(m, ref.yMin, ref.yMax) >= row_overlap;
    return sameRow && m.xMin >= first.xMin - row_left_slack;
}

const regions_by_x& regions_builder::columnsOf(const RegionGroup& g) const
{
    if (!columnsIndex || !columnsIndex->holds(g)) columnsIndex.emplace(g);
    return *columnsIndex;
}

// T1: does the line start a row that runs across the group's columns? Marks the lines
// of the row with their baseline distance on the way.
bool regions_builder::rowTest(std::size_t k, const RegionGroup& g)
{
    TextLine& l = *lines[k];
    const regions_by_x& columns = columnsOf(g);
    for (std::size_t j = k; j < lines.size() && staysOnRow(*lines[j], l, l); ++j) {
        TextLine& m = *lines[j];
        const int distance = tk_saturated_int(std::fabs(m.baseline - l.baseline) + spacing_rounding);
        l.spacingCount = std::max(l.spacingCount, distance);
        m.spacingCount = std::max(m.spacingCount, distance);
        int touched = 0;
        columns.meeting(m, [&](std::size_t i) {
            const PageRegion& region = *g.regions[i];
            if (xOverlap(m, region.xMin, region.xMax) > touches_region) ++touched;
        });
        if (touched >= row_columns) return true;
    }
    return false;
}

// T2: 2 when two lines of the row fall into the region from different column groups,
// 1 when two fall into it, 0 otherwise.
int regions_builder::spanTest(std::size_t k, const PageRegion& r) const
{
    const TextLine& l = *lines[k];
    const TextLine* reference = &l;
    const TextLine* first = nullptr;
    for (std::size_t j = k; j < lines.size() && staysOnRow(*lines[j], *reference, l); ++j) {
        const TextLine& m = *lines[j];
        if (xOverlap(m, r.xMin, r.xMax) < touches_region) continue;
        reference = &m;
        if (first == nullptr) {
            first = &m;
            continue;
        }
        const bool differentGroups =
            first->columnGroup != 0 && m.columnGroup != 0 && first->columnGroup != m.columnGroup;
        return differentGroups && !r.nestedGroup ? 2 : 1;
    }
    return 0;
}

// The first region of the group, in its order, whose span test is not 0. The row from L is
// walked once, noting each region's first two lines in it; only a region with a first line
// needs the rest of the span test, and that rest walks no further than its second line,
// or past the row when the row goes on from the first.
int regions_builder::firstSpan(std::size_t k, const RegionGroup& g) const
{
    const TextLine& l = *lines[k];
    const regions_by_x& columns = columnsOf(g);
    constexpr std::size_t unseen = std::numeric_limits<std::size_t>::max();
    if (firstLine.size() < g.regions.size()) {
        firstLine.resize(g.regions.size(), unseen);
        secondLine.resize(g.regions.size(), unseen);
    }
    met.clear();
    std::size_t rowEnd = k;
    for (; rowEnd < lines.size() && staysOnRow(*lines[rowEnd], l, l); ++rowEnd) {
        const TextLine& m = *lines[rowEnd];
        columns.meeting(m, [&](std::size_t i) {
            const PageRegion& r = *g.regions[i];
            if (secondLine[i] != unseen || xOverlap(m, r.xMin, r.xMax) < touches_region) return;
            if (firstLine[i] == unseen) met.push_back(i);
            (firstLine[i] == unseen ? firstLine[i] : secondLine[i]) = rowEnd;
        });
    }
    std::sort(met.begin(), met.end());
    int span = 0;
    for (const std::size_t i : met) {
        const std::size_t f = firstLine[i];
        const bool rowGoesOn = rowEnd < lines.size() && staysOnRow(*lines[rowEnd], *lines[f], l);
        if (span == 0 && (secondLine[i] != unseen || rowGoesOn)) span = spanFrom(k, f, *g.regions[i]);
    }
    for (const std::size_t i : met) firstLine[i] = secondLine[i] = unseen;
    return span;
}

// The rest of T2 for region R, whose first line in L's row is at f: the next line on the
// row that overlaps R, each overlapping line being the reference for the baseline test.
int regions_builder::spanFrom(std::size_t k, std::size_t f, const PageRegion& r) const
{
    const TextLine& l = *lines[k];
    const TextLine& first = *lines[f];
    for (std::size_t j = f + 1; j < lines.size() && staysOnRow(*lines[j], first, l); ++j) {
        const TextLine& m = *lines[j];
        if (xOverlap(m, r.xMin, r.xMax) < touches_region) continue;
        const bool differentGroups =
            first.columnGroup != 0 && m.columnGroup != 0 && first.columnGroup != m.columnGroup;
        return differentGroups && !r.nestedGroup ? 2 : 1;
    }
    return 0;
}

// E: does the line start a new group rather than continue the current one?
bool regions_builder::newLayout(std::size_t k, const RegionGroup& g) const
{
    const TextLine& l = *lines[k];
    const double size = sizeOf(l);
    if (yOverlap(l, g.yMin, g.yMax) > group_y_overlap_continues) return false;
    const double levelWithPrevious = l.firstWord != nullptr ? level_previous_share * size : level_previous_no_words;
    if (k > 0 && std::fabs(lines[k - 1]->baseline - l.baseline) < levelWithPrevious) return false;

    const std::size_t regions = g.regions.size();
    int c = 0;
    for (std::size_t j = k; j < lines.size(); ++j) {
        const TextLine& m = *lines[j];
        const double mSize = sizeOf(m);
        if (std::fabs(m.baseline - l.baseline) > e_row_baseline_share * mSize ||
            yOverlap(m, l.yMin, l.yMax) < e_row_y_overlap)
            break;
        if (regions > many_regions && alignsWithColumns(m, mSize, g)) return false;
        ++c;
    }
    const double n = static_cast<double>(regions);
    if (c > 0 && (c / n < row_region_balance || n / c < row_region_balance) && g.mostLines > tall_group_lines &&
        regions > many_regions)
        return true;
    if (c > 0 && n / c < few_regions_share) return true;
    const double ratio = (k > 0 ? sizeOf(*lines[k - 1]) : size) / size;
    if (ratio < size_jump_low || ratio > size_jump_high) return true;
    if (g.mostLines > apart_group_lines && l.yMax > g.yMax + below_group_slack &&
        overlapRatio(l.xMin, l.xMax, g.xMin, g.xMax) < 0)
        return true;
    return l.yMin > g.yMax + gap_below_sizes * size;
}

// Part of E: does a line of the row continue the group's columns? It does when it shares an
// edge with a column after the first and starts close below the group, or lies inside a
// column and shares an edge with one of its lines.
bool regions_builder::alignsWithColumns(const TextLine& m, double mSize, const RegionGroup& g) const
{
    for (std::size_t i = 0; i < g.regions.size(); ++i) {
        const PageRegion& r = *g.regions[i];
        const bool atEdge = std::fabs(m.xMin - r.xMin) < edge_tolerance ||
                            std::fabs(m.xMin - r.xMax) < edge_tolerance ||
                            std::fabs(m.xMax - r.xMin) < edge_tolerance || std::fabs(m.xMax - r.xMax) < edge_tolerance;
        if (i > 0 && atEdge && m.yMin - g.yMax < edge_near_sizes * mSize) return true;
        const bool inside = m.xMin >= r.xMin - edge_tolerance && m.xMax <= r.xMax + edge_tolerance;
        if (!inside) continue;
        for (const TextLine* other : r.lines)
            if (std::fabs(m.xMin - other->xMin) < edge_tolerance || std::fabs(m.xMax - other->xMax) < edge_tolerance)
                return true;
    }
    return false;
}

// F: does the line belong to the region's column?
bool regions_builder::fits(const TextLine& l, const PageRegion& r, std::size_t j, const RegionGroup& g) const
{
    const double x = xOverlap(l, r.xMin, r.xMax);
    const double y = yOverlap(l, g.yMin, g.yMax);
    if (x > fits_x_overlap) return true;
    if (x > touches_region && y > fits_level_y_overlap) return true;
    const bool lastRegion = j + 1 == g.regions.size();
    const bool candidate = (smallOverlapRatio(l.xMin, l.xMax, r.xMin, r.xMax) > fits_near_overlap &&
                            y > fits_level_y_overlap && g.mostLines == fits_one_row_lines && lastRegion) ||
                           (x > fits_both_overlap && y > fits_both_overlap);
    if (candidate && r.columnGroup != 0 && l.columnGroup != r.columnGroup && !r.nestedGroup) return false;
    return candidate;
}

void regions_builder::placeOrdinary(std::size_t k)
{
    TextLine* l = lines[k];
    RegionGroup& g = *current;
    const bool row = rowTest(k, g);
    const int span = firstSpan(k, g);
    if (!g.regions.empty() && (row || span == 2 || (span == 1 && !tables) ||
                               ((span == 0 || (span == 1 && tables)) && newLayout(k, g)))) {
        outputCurrent();
        current = std::make_unique<RegionGroup>(nextId++);
    }
    RegionGroup& group = *current;
    if (PageRegion* led = leaderRegion(k, group)) {
        placeInRegion(k, *led);
        group.measure();
        return;
    }
    for (std::size_t j = 0; j < group.regions.size(); ++j) {
        if (!fits(*l, *group.regions[j], j, group)) continue;
        placeInRegion(k, *group.regions[j]);
        group.measure();
        return;
    }
    auto region = std::make_unique<PageRegion>(l);
    if (!group.regions.empty() && !opensColumn(*region, group)) {
        outputCurrent();
        current = std::make_unique<RegionGroup>(nextId++);
    }
    current->addRegion(std::move(region));
}

// The region of the line before on the row, when that line ends in a dot leader: a
// contents entry's page number stays on the entry's row, never a column of numbers.
PageRegion* regions_builder::leaderRegion(std::size_t k, const RegionGroup& g) const
{
    if (k == 0) return nullptr;
    const TextLine& before = *lines[k - 1];
    if (!staysOnRow(*lines[k], before, before) || !endsInLeader(before)) return nullptr;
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

// The table region whose cell holds the line, when the region has that cell and whole
// rows of cells.
const reg_item* regions_builder::tableOf(const TextLine& l) const
{
    if (l.cellId < table_cell_id_base) return nullptr;
    const std::size_t t = static_cast<std::size_t>(tableNumberOf(l));
    if (t > tableRegions.size()) return nullptr;
    const reg_item& table = tableRegions[t - 1];
    if (table.columnLines < 2) return nullptr;
    const std::size_t columns = static_cast<std::size_t>(table.columnLines - 1);
    const std::size_t cell = static_cast<std::size_t>(cellIndexOf(l));
    if (table.cells.size() % columns != 0 || cell >= table.cells.size()) return nullptr;
    return &table;
}

// C.4: the table's lines make a group of their own, nested in the current group's region
// that holds the table across, or else written after the current group.
void regions_builder::placeTable(const TextLine& l, const reg_item& table)
{
    std::unique_ptr<RegionGroup> group = tableGroup(table);
    RegionGroup& placed = *group;
    PageRegion* holder = nullptr;
    if (current)
        for (const auto& r : current->regions)
            if (holder == nullptr && r->xMin <= table.xMin && table.xMax <= r->xMax) holder = r.get();
    if (holder != nullptr) {
        if (holder->nestedGroup) closeNested(*holder);
        group->nested = true;
        holder->nestedGroups.push_back(std::move(group));
    } else {
        if (current && !current->regions.empty()) outputCurrent();
        groups.push_back(std::move(group));
    }
    addTableLines(tableNumberOf(l), placed);
    if (holder != nullptr) widenHolder(placed);
}

// A group over the table's box with one region per column, from the first row's cells.
std::unique_ptr<RegionGroup> regions_builder::tableGroup(const reg_item& table)
{
    auto group = std::make_unique<RegionGroup>(nextId++);
    const std::size_t columns = static_cast<std::size_t>(table.columnLines - 1);
    for (std::size_t j = 0; j < columns; ++j) {
        const table_cell& cell = table.cells[j];
        group->addRegion(std::make_unique<PageRegion>(cell.xMin, cell.xMax, cell.yMin, cell.yMax));
    }
    group->ruleWidth = std::max(min_rule_twips, tk_saturated_int(20 * table.ruleWidth));
    group->table = &table;
    group->xMin = table.xMin, group->xMax = table.xMax, group->yMin = table.yMin, group->yMax = table.yMax;
    return group;
}

// Every line of table t goes into the region of its cell's column and is marked placed; a
// line in a cell the table lacks stays an ordinary line.
void regions_builder::addTableLines(int t, RegionGroup& group) const
{
    const std::size_t columns = group.regions.size();
    for (TextLine* line : lines) {
        if (line->cellId < table_cell_id_base || tableNumberOf(*line) != t || tableOf(*line) == nullptr) continue;
        group.regions[static_cast<std::size_t>(cellIndexOf(*line)) % columns]->addLine(line);
        line->cellId = -line->cellId;
    }
    for (const auto& region : group.regions)
        group.mostLines = std::max(group.mostLines, static_cast<int>(region->lines.size()));
}

// The region holding a nested table takes in the table's extent.
void regions_builder::widenHolder(const RegionGroup& table) const
{
    for (const auto& region : current->regions) {
        for (const auto& nested : region->nestedGroups) {
            if (nested.get() != &table) continue;
            region->widenTo(table);
            current->measure();
            return;
        }
    }
    std::fputs("error in PageRegionsBuilding\n", stdout);
}

void regions_builder::placeInRegion(std::size_t k, PageRegion& r)
{
    TextLine* l = lines[k];
    if (r.nestedGroup) {
        RegionGroup& n = *r.nestedGroup;
        bool touchesColumn = false;
        for (const auto& region : n.regions)
            if (xOverlap(*l, region->xMin, region->xMax) > touches_region) touchesColumn = true;
        const double below = std::fabs(l->baseline - n.yMax);
        const bool close = n.regions.empty() || rowTest(k, n) || firstSpan(k, n) != 0 ||
                           (below > nested_near_gap && !touchesColumn) || below > nested_far_gap;
        if (!close) {
            std::size_t j = 0;
            for (; j < n.regions.size() && !fits(*l, *n.regions[j], j, n); ++j) {}
            if (j < n.regions.size()) n.regions[j]->addLine(l);
            else n.addRegion(std::make_unique<PageRegion>(l));
            n.measure();
            r.widenTo(n);
            return;
        }
        closeNested(r);
    }
    if (tables && spanTest(k, r) != 0) {
        r.nestedGroup = std::make_unique<RegionGroup>(static_cast<int>(r.nestedGroups.size()));
        r.nestedGroup->nested = true;
        r.nestedGroup->addRegion(std::make_unique<PageRegion>(l));
        r.widenTo(*r.nestedGroup);
        return;
    }
    r.addLine(l);
}

// A nested group stays one when it forms real columns; otherwise its lines join the region.
void regions_builder::closeNested(PageRegion& r) const
{
    std::unique_ptr<RegionGroup> n = std::move(r.nestedGroup);
    finish(*n);
    const bool columns = n->regions.size() >= nested_min_regions && n->mostLines >= nested_min_lines;
    if (columns || n->ruleWidth != 0) {
        r.nestedGroups.push_back(std::move(n));
        return;
    }
    const std::vector<TextLine*> moved = allLines(*n);
    r.lines.insert(r.lines.end(), moved.begin(), moved.end());
    sortReadingOrder(r.lines);
}

// D: regions in x order, overlapping neighbours merged, nested groups closed; a group of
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
        a.lines.insert(a.lines.end(), b.lines.begin(), b.lines.end());
        sortReadingOrder(a.lines);
        a.xMin = std::min(a.xMin, b.xMin), a.xMax = std::max(a.xMax, b.xMax);
        a.yMin = std::min(a.yMin, b.yMin), a.yMax = std::max(a.yMax, b.yMax);
        a.firstBase = std::min(a.firstBase, b.firstBase), a.lastBase = std::max(a.lastBase, b.lastBase);
        a.spacedLines += b.spacedLines;
        for (auto& nested : b.nestedGroups) a.nestedGroups.push_back(std::move(nested));
        if (!a.nestedGroup) a.nestedGroup = std::move(b.nestedGroup);
        g.regions.erase(g.regions.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    const bool flatten = g.regions.size() > flatten_regions;
    for (auto& region : g.regions) {
        if (region->nestedGroup) closeNested(*region);
        if (flatten && !region->nestedGroups.empty()) flattenNested(*region);
    }
    g.measure();
}

void regions_builder::outputCurrent()
{
    finish(*current);
    groups.push_back(std::move(current));
}

} // namespace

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

PageRegion::PageRegion(TextLine* first)
    : xMin(first->xMin),
      xMax(first->xMax),
      firstBase(first->baseline),
      lastBase(first->baseline),
      yMin(first->yMin),
      yMax(first->yMax)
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
    if (lines.empty()) firstBase = line->baseline;
    lastBase = line->baseline;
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

void RegionGroup::addRegion(std::unique_ptr<PageRegion> region)
{
    regions.push_back(std::move(region));
    measure();
}

void RegionGroup::measure()
{
    mostLines = 0;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const PageRegion& r = *regions[i];
        mostLines = std::max(mostLines, static_cast<int>(r.lines.size()));
        if (i == 0) {
            xMin = r.xMin, xMax = r.xMax, yMin = r.yMin, yMax = r.yMax, firstBase = r.firstBase, lastBase = r.lastBase;
            continue;
        }
        xMin = std::min(xMin, r.xMin), xMax = std::max(xMax, r.xMax);
        yMin = std::min(yMin, r.yMin), yMax = std::max(yMax, r.yMax);
        firstBase = std::min(firstBase, r.firstBase), lastBase = std::max(lastBase, r.lastBase);
    }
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
            if (!vertical) vertical = std::make_unique<RegionGroup>(RegionGroup::vertical_text_id);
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
