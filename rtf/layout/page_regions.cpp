#include "rtf/layout/page_regions.h"

#include "TK/tk_numbers.h"
#include "TK/tk_trace.h"
#include "rtf/layout/layout_parameters.h"
#include "rtf/layout/line_rows.h"
#include "rtf/layout/row_spacing.h"
#include "rtf/model/TextBlock.h"
#include "rtf/model/dot_leaders.h"
#include "rtf/model/reading_axis.h"
#include "rtf/model/text_order.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

using namespace layout_parameters;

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

// The row test: does the line start a row that runs across the group's columns? Notes the baseline
// distances of the row's lines on the way.
bool regions_builder::rowTest(std::size_t k, const RegionGroup& g)
{
    if (g.regions.empty()) {
        spacing.note(k, rows.end(k) - 1);
        return false;
    }
    const row_findings& row = findingsOf(k, g);
    const std::size_t across = row.firstAcross[k - row.from];
    spacing.note(k, across != row.end ? across : row.end - 1);
    return across != row.end;
}

// The findings of the row from k, found anew unless those kept cover it.
const row_findings& regions_builder::findingsOf(std::size_t k, const RegionGroup& g)
{
    const bool kept = findings.group == &g && findings.shape == shape && findings.from <= k && k < findings.end &&
                      findings.end == rows.end(k);
    if (!kept) find(k, g);
    return findings;
}

// Walks the row from k back from its end, so that each line's findings are those of the
// row from it on: the regions each line falls into, with their first two lines so far.
void regions_builder::find(std::size_t k, const RegionGroup& g)
{
    const regions_by_x& columns = columnsOf(g);
    startNotes(g);
    findings.group = &g, findings.shape = shape, findings.from = k, findings.end = rows.end(k);
    findings.firstAcross.assign(findings.end - k, findings.end);
    findings.span.assign(findings.end - k, 0);
    std::size_t spanning = unseen; // the first region, in the group's order, with two lines
    for (std::size_t j = findings.end; j-- > k;) {
        const TextLine& m = *lines[j];
        int touched = 0;
        columns.meeting(m, [&](std::size_t i) {
            const double x = xOverlap(m, g.regions[i]->xMin, g.regions[i]->xMax);
            if (x > touches_region) ++touched;
            if (x < touches_region) return;
            if (firstLine[i] == unseen) met.push_back(i);
            secondLine[i] = firstLine[i];
            firstLine[i] = j;
            if (secondLine[i] != unseen) spanning = std::min(spanning, i);
        });
        const std::size_t at = j - k;
        if (touched >= row_columns) findings.firstAcross[at] = j;
        else if (j + 1 < findings.end) findings.firstAcross[at] = findings.firstAcross[at + 1];
        if (spanning == unseen) continue;
        const TextLine& first = *lines[firstLine[spanning]];
        const TextLine& second = *lines[secondLine[spanning]];
        const bool differentGroups =
            first.columnGroup != 0 && second.columnGroup != 0 && first.columnGroup != second.columnGroup;
        findings.span[at] = differentGroups && !g.regions[spanning]->nestedGroup ? 2 : 1;
    }
    clearNotes();
}

// Readies the notes of each region's first two lines in a row for the group's regions.
void regions_builder::startNotes(const RegionGroup& g) const
{
    if (firstLine.size() < g.regions.size()) {
        firstLine.resize(g.regions.size(), unseen);
        secondLine.resize(g.regions.size(), unseen);
    }
    met.clear();
}

// Clears the notes taken, leaving every region unseen.
void regions_builder::clearNotes() const
{
    for (const std::size_t i : met) firstLine[i] = secondLine[i] = unseen;
}

// The span test: 2 when two lines of the row fall into the region from different column groups,
// 1 when two fall into it, 0 otherwise.
int regions_builder::spanTest(std::size_t k, const PageRegion& r) const
{
    std::size_t reference = k;
    std::size_t first = lines.size();
    for (std::size_t j = k; j < lines.size() && rows.staysOnRow(j, reference, k); ++j) {
        const TextLine& m = *lines[j];
        if (xOverlap(m, r.xMin, r.xMax) < touches_region) continue;
        reference = j;
        if (first == lines.size()) {
            first = j;
            continue;
        }
        const int firstGroup = lines[first]->columnGroup;
        const bool differentGroups = firstGroup != 0 && m.columnGroup != 0 && firstGroup != m.columnGroup;
        return differentGroups && !r.nestedGroup ? 2 : 1;
    }
    return 0;
}

// The first region of the group, in its order, whose span test is not 0. On a level row
// the rest of the span test from a region's first line walks the same row, so the row's
// findings hold the answer; otherwise the row is walked.
int regions_builder::firstSpan(std::size_t k, const RegionGroup& g)
{
    if (rows.level(k)) {
        const row_findings& row = findingsOf(k, g);
        return row.span[k - row.from];
    }
    return walkedSpan(k, g);
}

// The row from L is walked once, noting each region's first two lines in it; only a
// region with a first line needs the rest of the span test, and that rest walks no
// further than its second line, or past the row when the row goes on from the first.
int regions_builder::walkedSpan(std::size_t k, const RegionGroup& g) const
{
    const regions_by_x& columns = columnsOf(g);
    startNotes(g);
    const std::size_t rowEnd = rows.end(k);
    for (std::size_t j = k; j < rowEnd; ++j) {
        const TextLine& m = *lines[j];
        columns.meeting(m, [&](std::size_t i) {
            const PageRegion& r = *g.regions[i];
            if (secondLine[i] != unseen || xOverlap(m, r.xMin, r.xMax) < touches_region) return;
            if (firstLine[i] == unseen) met.push_back(i);
            (firstLine[i] == unseen ? firstLine[i] : secondLine[i]) = j;
        });
    }
    std::sort(met.begin(), met.end());
    int span = 0;
    for (const std::size_t i : met) {
        const std::size_t f = firstLine[i];
        const bool rowGoesOn = rowEnd < lines.size() && rows.staysOnRow(rowEnd, f, k);
        if (span == 0 && (secondLine[i] != unseen || rowGoesOn)) span = spanFrom(k, f, *g.regions[i]);
    }
    clearNotes();
    return span;
}

// The rest of the span test for region R, whose first line in L's row is at f: the next line on the
// row that overlaps R, each overlapping line being the reference for the baseline test.
int regions_builder::spanFrom(std::size_t k, std::size_t f, const PageRegion& r) const
{
    const TextLine& first = *lines[f];
    for (std::size_t j = f + 1; j < lines.size() && rows.staysOnRow(j, f, k); ++j) {
        const TextLine& m = *lines[j];
        if (xOverlap(m, r.xMin, r.xMax) < touches_region) continue;
        const bool differentGroups =
            first.columnGroup != 0 && m.columnGroup != 0 && first.columnGroup != m.columnGroup;
        return differentGroups && !r.nestedGroup ? 2 : 1;
    }
    return 0;
}

// The new-group test: does the line start a new group rather than continue the current one?
bool regions_builder::newLayout(std::size_t k, const RegionGroup& g) const
{
    const TextLine& l = *lines[k];
    const double size = rows.size(k);
    if (yOverlap(l, g.yMin, g.yMax) > group_y_overlap_continues) return false;
    const double levelWithPrevious = l.firstWord != nullptr ? level_previous_share * size : level_previous_no_words;
    if (k > 0 && std::fabs(lines[k - 1]->baseline - l.baseline) < levelWithPrevious) return false;

    const std::size_t regions = g.regions.size();
    int c = 0;
    for (std::size_t j = k; j < lines.size(); ++j) {
        const TextLine& m = *lines[j];
        const double mSize = rows.size(j);
        if (std::fabs(m.baseline - l.baseline) > new_group_row_baseline_share * mSize ||
            yOverlap(m, l.yMin, l.yMax) < new_group_row_y_overlap)
            break;
        if (regions > many_regions && alignsWithColumns(m, mSize, g)) return false;
        ++c;
    }
    const double n = static_cast<double>(regions);
    if (c > 0 && (c / n < row_region_balance || n / c < row_region_balance) && g.mostLines > tall_group_lines &&
        regions > many_regions)
        return true;
    if (c > 0 && n / c < few_regions_share) return true;
    const double ratio = (k > 0 ? rows.size(k - 1) : size) / size;
    if (ratio < size_jump_low || ratio > size_jump_high) return true;
    if (g.mostLines > apart_group_lines && l.yMax > g.yMax + below_group_slack &&
        overlapRatio(l.xMin, l.xMax, g.xMin, g.xMax) < 0)
        return true;
    return l.yMin > g.yMax + gap_below_sizes * size;
}

// Part of the new-group test: does a line of the row continue the group's columns? It does when it shares an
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

// The column test: does the line belong to the region's column?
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
    ++shape;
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
    for (std::size_t j = 0; j < lines.size(); ++j) {
        TextLine& line = *lines[j];
        if (line.cellId < table_cell_id_base || tableNumberOf(line) != t || tableOf(line) == nullptr) continue;
        group.regions[static_cast<std::size_t>(cellIndexOf(line)) % columns]->addLine(settled(j));
        line.cellId = -line.cellId;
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
    trace(1, "A nested table's holding region was not found");
}

void regions_builder::placeInRegion(std::size_t k, PageRegion& r)
{
    if (r.nestedGroup) {
        placeNested(k, r);
        ++shape;
        return;
    }
    if (tables && spanTest(k, r) != 0) {
        openNested(k, r);
        ++shape;
        return;
    }
    const double xMin = r.xMin, xMax = r.xMax;
    r.addLine(settled(k));
    if (r.xMin != xMin || r.xMax != xMax) ++shape;
}

// The line joins the group nested in the region, unless it closes that group, when it
// joins the region anew.
void regions_builder::placeNested(std::size_t k, PageRegion& r)
{
    const TextLine& l = *lines[k];
    RegionGroup& n = *r.nestedGroup;
    bool touchesColumn = false;
    for (const auto& region : n.regions)
        if (xOverlap(l, region->xMin, region->xMax) > touches_region) touchesColumn = true;
    const double below = std::fabs(l.baseline - n.yMax);
    const bool close = n.regions.empty() || rowTest(k, n) || firstSpan(k, n) != 0 ||
                       (below > nested_near_gap && !touchesColumn) || below > nested_far_gap;
    if (close) {
        closeNested(r);
        if (tables && spanTest(k, r) != 0) openNested(k, r);
        else r.addLine(settled(k));
        return;
    }
    std::size_t j = 0;
    for (; j < n.regions.size() && !fits(l, *n.regions[j], j, n); ++j) {}
    if (j < n.regions.size()) n.regions[j]->addLine(settled(k));
    else n.addRegion(std::make_unique<PageRegion>(settled(k)));
    n.measure();
    r.widenTo(n);
}

// The line starts a group nested in the region.
void regions_builder::openNested(std::size_t k, PageRegion& r)
{
    r.nestedGroup = std::make_unique<RegionGroup>(static_cast<int>(r.nestedGroups.size()));
    r.nestedGroup->nested = true;
    r.nestedGroup->addRegion(std::make_unique<PageRegion>(settled(k)));
    r.widenTo(*r.nestedGroup);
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
    ++shape;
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
