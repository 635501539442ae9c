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

// Consecutive lines of one row (or column) band: where it stands across, and the
// stretches along it that its lines draw, touching stretches joined.
struct rule_band {
    std::size_t first, end; // its lines
    double across0, across1;
    grid_lines::stretches stretches;

    double middle() const { return (across0 + across1) / 2; }
};

rule_band collectBand(const std::vector<rule_line>& lines, std::size_t first, std::size_t end, const run_axis& axis)
{
    const rule_line& head = lines[first];
    rule_band band{first, first + 1, axis.acrossMin(head), axis.acrossMax(head), {}};
    band.stretches.push_back({axis.alongMin(head), axis.alongMax(head)});
    for (; band.end < end; ++band.end) {
        const rule_line& c = lines[band.end];
        if (!axis.takes(c) || std::fabs(axis.acrossMin(c) + axis.acrossMax(c) - band.across0 - band.across1) >= band_slack)
            break;
        auto& last = band.stretches.back();
        if (axis.alongMin(c) - last.second <= band_slack) last.second = std::max(last.second, axis.alongMax(c));
        else band.stretches.push_back({axis.alongMin(c), axis.alongMax(c)});
    }
    return band;
}

// A stretch's end meets a line across it, or the region's side, within the slack of a
// grid's box.
bool anchored(double along, double across, const std::vector<rule_band>& crossing, double sideMin, double sideMax)
{
    if (std::fabs(along - sideMin) < box_slack || std::fabs(along - sideMax) < box_slack) return true;
    for (const rule_band& band : crossing) {
        if (std::fabs(band.middle() - along) >= box_slack) continue;
        for (const auto& [start, end] : band.stretches)
            if (across > start - box_slack && across < end + box_slack) return true;
    }
    return false;
}

// A band is a grid line when one of its stretches runs from a line across it (or the
// region's side) to another: rules that close cells, not an underline inside one.
bool isGridLine(const rule_band& band, const std::vector<rule_band>& crossing, double sideMin, double sideMax)
{
    return std::any_of(band.stretches.begin(), band.stretches.end(), [&](const auto& stretch) {
        return stretch.second - stretch.first >= growing_length &&
               anchored(stretch.first, band.middle(), crossing, sideMin, sideMax) &&
               anchored(stretch.second, band.middle(), crossing, sideMin, sideMax);
    });
}

// The grid lines among the bands, by position, with their stretches; bands closer than
// the slack to the line before are one line. The lines of other bands go back to the
// free candidates.
void takeGridLines(const std::vector<rule_band>& bands, const std::vector<rule_band>& crossing, double sideMin,
                   double sideMax, std::vector<double>& positions, std::vector<grid_lines::stretches>& rules,
                   std::vector<rule_line>& lines)
{
    for (const rule_band& band : bands) {
        if (!isGridLine(band, crossing, sideMin, sideMax)) {
            for (std::size_t k = band.first; k < band.end; ++k) lines[k].tag = 0;
            continue;
        }
        if (!positions.empty() && std::fabs(band.middle() - positions.back()) <= band_slack) {
            rules.back().insert(rules.back().end(), band.stretches.begin(), band.stretches.end());
            continue;
        }
        positions.push_back(band.middle());
        rules.push_back(band.stretches);
    }
}

// The box's sides close a grid whose outer lines are missing; they draw no rule.
void closeGrid(std::vector<double>& positions, std::vector<grid_lines::stretches>& rules, double boxMin, double boxMax)
{
    if (positions.empty()) return;
    if (boxMin + box_slack < positions.front()) {
        positions.insert(positions.begin(), boxMin);
        rules.insert(rules.begin(), grid_lines::stretches{});
    }
    if (positions.back() + box_slack < boxMax) {
        positions.push_back(boxMax);
        rules.push_back({});
    }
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

// The region's lines are lines[first, end): rows first, then columns, each band by band
// down (across) the region. Lines that are no grid line go back to the free candidates,
// and so does the whole region without a grid of at least two rows and two columns.
void pdf_uline_processor::buildGrid(reg_item& region, std::size_t first, std::size_t end)
{
    std::vector<rule_band> rowBands, columnBands;
    for (std::size_t i = first; i < end;) {
        if (!isHorizontal(lines[i]) && !isVertical(lines[i])) {
            lines[i++].tag = 0;
            continue;
        }
        const run_axis axis{isHorizontal(lines[i])};
        const rule_band band = collectBand(lines, i, end, axis);
        (axis.rows ? rowBands : columnBands).push_back(band);
        i = band.end;
    }
    grid_lines grid;
    takeGridLines(rowBands, columnBands, region.xMin, region.xMax, grid.rows, grid.rowRules, lines);
    takeGridLines(columnBands, rowBands, region.yMin, region.yMax, grid.columns, grid.columnRules, lines);
    closeGrid(grid.columns, grid.columnRules, region.xMin, region.xMax);
    closeGrid(grid.rows, grid.rowRules, region.yMin, region.yMax);
    region.rowLines = static_cast<int>(grid.rows.size());
    region.columnLines = static_cast<int>(grid.columns.size());
    if (region.rowLines >= min_grid_lines && region.columnLines >= min_grid_lines && holdsCellIds(grid.rows, grid.columns)) {
        region.cellsBuilding(grid, scale);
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
