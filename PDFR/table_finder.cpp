// The table step of the rule-line collector: groups of candidates of one colour that touch
// each other become regions, whose rows and columns of rules make a grid of cells.
#include "PDFR/extent_overlap.h"
#include "PDFR/pdf_ulin.h"

#include "TK/tk_except.h"
#include "TK/tk_trace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Candidates thinner than this (pixels) are horizontal or vertical rules.
constexpr double thin_side = 7;
// Only candidates this long (pixels) grow a region or start the next one.
constexpr double growing_length = 15;
// A region reaches candidates this far beyond its box (pixels).
constexpr double region_reach = 4;
// Colour components of one region differ by less than this.
constexpr int region_colour_limit = 2;
// Lines closer than this (pixels) lie in one band, one row or one column.
constexpr double band_slack = 7;
// A grid line further than this inside the box gets the box's side as a line too.
constexpr double box_slack = 10;
// The share of the region's width a row, and of its height a column, must span.
constexpr double row_share = 0.8;
constexpr double column_share = 0.5;
constexpr double min_rule_width = 0.3; // points
constexpr int min_grid_lines = 3;
constexpr int tag_step = 1000;
// A cell id is the region number x cell_id_step + the cell index, so a region holds fewer
// cells than that and the numbers stay within an int.
constexpr int cell_id_step = 10000;
constexpr int max_regions = INT_MAX / cell_id_step - 1;

double widthOf(const rule_line& c)
{
    return c.xMax - c.xMin;
}

double heightOf(const rule_line& c)
{
    return c.yMax - c.yMin;
}

bool isHorizontal(const rule_line& c)
{
    return heightOf(c) < thin_side;
}

bool isVertical(const rule_line& c)
{
    return widthOf(c) < thin_side && !isHorizontal(c);
}

bool isTiny(const rule_line& c)
{
    return widthOf(c) < thin_side && heightOf(c) < thin_side;
}

bool sameColour(const reg_item& region, const rule_paint& paint)
{
    return std::abs(region.red - paint.red) < region_colour_limit && std::abs(region.green - paint.green) < region_colour_limit &&
           std::abs(region.blue - paint.blue) < region_colour_limit;
}

bool joins(const reg_item& region, const rule_line& c, const rule_paint& paint)
{
    return extentOverlap(region.yMin - region_reach, region.yMax + region_reach, c.yMin, c.yMax) > 0 &&
           extentOverlap(region.xMin - region_reach, region.xMax + region_reach, c.xMin, c.xMax) > 0 &&
           sameColour(region, paint);
}

// A line's sides along the run it may belong to and across it: x and y for rows, y and x
// for columns.
struct run_axis {
    bool rows;

    double alongMin(const rule_line& c) const { return rows ? c.xMin : c.yMin; }
    double alongMax(const rule_line& c) const { return rows ? c.xMax : c.yMax; }
    double acrossMin(const rule_line& c) const { return rows ? c.yMin : c.xMin; }
    double acrossMax(const rule_line& c) const { return rows ? c.yMax : c.xMax; }
    bool takes(const rule_line& c) const { return rows ? isHorizontal(c) : isVertical(c); }
};

// Lines of one band in order, the first across the second one's band before it, or
// further along within the band.
bool inBandOrder(const rule_line& a, const rule_line& b, const run_axis& axis)
{
    if (axis.acrossMax(a) + band_slack < axis.acrossMin(b)) return true;
    if (axis.acrossMax(b) + band_slack < axis.acrossMin(a)) return false;
    return axis.alongMin(b) - axis.alongMin(a) >= band_slack;
}

bool comesBefore(const rule_line& a, const rule_line& b)
{
    if (a.tag != b.tag) return a.tag < b.tag;
    const bool horizontal = isHorizontal(a);
    if (horizontal != isHorizontal(b)) return horizontal;
    if (horizontal) return inBandOrder(a, b, run_axis{true});
    if (isVertical(a) && isVertical(b)) return inBandOrder(a, b, run_axis{false});
    return false;
}

// Consecutive lines of one row (or column), which may together span the grid.
struct rule_run {
    std::size_t end;      // one past its last line
    double start, finish; // along the run
    double across0, across1;
    bool broken = false;

    double length() const { return finish - start; }
    double middle() const { return (across0 + across1) / 2; }
};

rule_run collectRun(const std::vector<rule_line>& lines, std::size_t first, std::size_t end, const run_axis& axis)
{
    const rule_line& head = lines[first];
    rule_run run{first + 1, axis.alongMin(head), axis.alongMax(head), axis.acrossMin(head), axis.acrossMax(head)};
    for (; run.end < end; ++run.end) {
        const rule_line& c = lines[run.end];
        if (!axis.takes(c) || std::fabs(axis.acrossMin(c) + axis.acrossMax(c) - run.across0 - run.across1) >= band_slack)
            break;
        const bool gap = std::fabs(axis.alongMin(c) - run.finish) > band_slack;
        if (gap && extentOverlap(axis.alongMin(c), axis.alongMax(c), run.start, run.finish) < 0)
            run.broken = true;
        else
            run.finish = std::max(run.finish, axis.alongMax(c));
    }
    return run;
}

// Is the run a grid line of the region, apart from the last one found?
bool isGridLine(const reg_item& region, const rule_run& run, const run_axis& axis, const std::vector<double>& found)
{
    if (run.broken) return false;
    const double last = found.empty() ? 0 : found.back();
    if (last != 0 && std::fabs(run.middle() - last) <= band_slack) return false;
    if (axis.rows) return run.length() > row_share * (region.xMax - region.xMin);
    return std::fabs(region.yMax - run.finish) < box_slack && run.length() > column_share * (region.yMax - region.yMin);
}

// The box's sides close a grid whose outer lines are missing.
void closeGrid(std::vector<double>& positions, double boxMin, double boxMax)
{
    if (positions.empty()) return;
    std::sort(positions.begin(), positions.end());
    if (boxMin + box_slack < positions.front()) positions.insert(positions.begin(), boxMin);
    if (positions.back() + box_slack < boxMax) positions.push_back(boxMax);
}

bool holdsCellIds(const std::vector<double>& rows, const std::vector<double>& columns)
{
    return (rows.size() - 1) * (columns.size() - 1) < static_cast<std::size_t>(cell_id_step);
}

} // namespace

void pdf_uline_processor::tableBuilding()
{
    trace(2, "tableBuilding");
    tables.clear();
    TK_CHECK(lines.size() == paints.size());
    if (lines.size() < 4) return;
    gatherRegions();
    if (tables.empty()) return;
    sortCandidates();
    std::size_t first = 0;
    while (first < lines.size()) {
        const int tag = lines[first].tag;
        std::size_t end = first + 1;
        while (end < lines.size() && lines[end].tag == tag) ++end;
        if (tag != 0) buildGrid(tables.at(static_cast<std::size_t>(tag / tag_step - 1)), first, end);
        first = end;
    }
    removeTableRules();
}

void pdf_uline_processor::gatherRegions()
{
    const auto seed = std::find_if(lines.begin(), lines.end(), [](const rule_line& c) { return !isTiny(c); });
    if (seed == lines.end()) return;
    std::optional<std::size_t> next = static_cast<std::size_t>(seed - lines.begin());
    for (int id = 1; next && id <= max_regions; ++id) {
        startRegion(*next, id);
        next = growRegion(tables.back());
    }
}

void pdf_uline_processor::startRegion(std::size_t seed, int id)
{
    rule_line& c = lines[seed];
    const rule_paint& paint = paints[seed];
    const double thickness = widthOf(c) < thin_side ? widthOf(c) : heightOf(c);
    reg_item region;
    region.id = id;
    region.red = paint.red;
    region.green = paint.green;
    region.blue = paint.blue;
    region.xMin = c.xMin;
    region.xMax = c.xMax;
    region.yMin = c.yMin;
    region.yMax = c.yMax;
    region.ruleWidth = std::max(thickness * scale, min_rule_width);
    c.tag = id * tag_step;
    tables.push_back(region);
}

// Takes every free long line that touches the region in its colour, pass after pass, and
// answers the last long line of the final pass that stayed out: the next region's seed.
std::optional<std::size_t> pdf_uline_processor::growRegion(reg_item& region)
{
    std::optional<std::size_t> remembered;
    for (bool added = true; added;) {
        added = false;
        remembered.reset();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            rule_line& c = lines[i];
            if (c.tag != 0 || (widthOf(c) < growing_length && heightOf(c) < growing_length)) continue;
            if (!joins(region, c, paints[i])) {
                remembered = i;
                continue;
            }
            c.tag = region.id * tag_step;
            region.xMin = std::min(region.xMin, c.xMin);
            region.xMax = std::max(region.xMax, c.xMax);
            region.yMin = std::min(region.yMin, c.yMin);
            region.yMax = std::max(region.yMax, c.yMax);
            added = true;
        }
    }
    return remembered;
}

// By region, rows before columns, each in bands from the top (left) and along the band.
// The order is not transitive (its bands and slack overlap), which std::sort does not
// allow; an insertion sort is sound for any comparison and the lines are few.
void pdf_uline_processor::sortCandidates()
{
    std::vector<std::size_t> order(lines.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::size_t j = i;
        for (; j > 0 && comesBefore(lines[i], lines[order[j - 1]]); --j) order[j] = order[j - 1];
        order[j] = i;
    }
    std::vector<rule_line> sortedLines;
    std::vector<rule_paint> sortedPaints;
    for (const std::size_t i : order) {
        sortedLines.push_back(lines[i]);
        sortedPaints.push_back(std::move(paints[i]));
    }
    lines = std::move(sortedLines);
    paints = std::move(sortedPaints);
}

// The region's lines are lines[first, end): rows first, then columns. Lines that are no
// grid line go back to the free candidates, and so does the whole region without a grid
// of at least two rows and two columns.
void pdf_uline_processor::buildGrid(reg_item& region, std::size_t first, std::size_t end)
{
    std::vector<double> rows, columns;
    for (std::size_t i = first; i < end;) {
        if (!isHorizontal(lines[i]) && !isVertical(lines[i])) {
            lines[i++].tag = 0;
            continue;
        }
        const run_axis axis{isHorizontal(lines[i])};
        const rule_run run = collectRun(lines, i, end, axis);
        std::vector<double>& found = axis.rows ? rows : columns;
        if (isGridLine(region, run, axis, found))
            found.push_back(run.middle());
        else
            for (std::size_t k = i; k < run.end; ++k) lines[k].tag = 0;
        i = run.end;
    }
    closeGrid(columns, region.xMin, region.xMax);
    closeGrid(rows, region.yMin, region.yMax);
    region.rowLines = static_cast<int>(rows.size());
    region.columnLines = static_cast<int>(columns.size());
    if (region.rowLines >= min_grid_lines && region.columnLines >= min_grid_lines && holdsCellIds(rows, columns)) {
        region.cellsBuilding(rows, columns, scale);
        return;
    }
    region.id = 0;
    for (std::size_t k = first; k < end; ++k) lines[k].tag = 0;
}

void pdf_uline_processor::removeTableRules()
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].tag != 0) continue;
        lines[kept] = lines[i];
        paints[kept] = std::move(paints[i]);
        ++kept;
    }
    lines.resize(kept);
    paints.resize(kept);
    trace(1, "tableBuilding: %d regions, %d candidates left", static_cast<int>(tables.size()), static_cast<int>(kept));
}

int pdf_uline_processor::process_is_inCell(double xMin, double xMax, double yMin, double yMax) const
{
    trace(1, "pdf_uline_processor::process_is_inCell");
    trace(1, "Text coordinates: %lg,%lg,%lg,%lg", xMin, xMax, yMin, yMax);
    for (const reg_item& region : tables) {
        trace(1, "Compare with region(%f,%f,%f,%f,%d)", region.xMin, region.xMax, region.yMin, region.yMax, region.id);
        const int k = region.is_inCell(xMin, xMax, yMin, yMax);
        if (k >= 0) return region.id * cell_id_step + k;
    }
    return 0;
}
