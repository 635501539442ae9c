// Rows across the columns of a table without rules, found from the lines' baselines.

#include "rtf/layout/table_rows.h"

#include "rtf/layout/layout_parameters.h"
#include "rtf/layout/page_regions.h"
#include "rtf/model/TextLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

using namespace layout_parameters;

struct placed_line {
    TextLine* line;
    double baseline, size;
    std::size_t region;
};

double sizeOf(const TextLine& line)
{
    const double size = line.averageFontSize();
    return size > 0 ? size : cell_default_size;
}

bool onOneRow(const placed_line& a, const placed_line& b)
{
    return std::fabs(a.baseline - b.baseline) <= same_row_baseline_share * std::min(a.size, b.size);
}

std::vector<std::vector<TextLine*>> columnsOf(const RegionGroup& group)
{
    std::vector<std::vector<TextLine*>> columns;
    for (const auto& region : group.regions) columns.push_back(region->lines);
    return columns;
}

// The lines with their columns, by baseline.
std::vector<placed_line> linesByBaseline(const std::vector<std::vector<TextLine*>>& columns)
{
    std::vector<placed_line> lines;
    for (std::size_t r = 0; r < columns.size(); ++r)
        for (TextLine* line : columns[r]) lines.push_back({line, line->baseline, sizeOf(*line), r});
    std::stable_sort(lines.begin(), lines.end(),
                     [](const placed_line& a, const placed_line& b) { return a.baseline < b.baseline; });
    return lines;
}

// The runs of lines on one baseline: each starts at a line and takes the lines after it on
// its row.
std::vector<std::vector<placed_line>> baselineRuns(const std::vector<placed_line>& lines)
{
    std::vector<std::vector<placed_line>> runs;
    for (const placed_line& l : lines) {
        if (runs.empty() || !onOneRow(runs.back().front(), l)) runs.emplace_back();
        runs.back().push_back(l);
    }
    return runs;
}

bool acrossRegions(const std::vector<placed_line>& run)
{
    return std::any_of(run.begin(), run.end(), [&](const placed_line& l) { return l.region != run.front().region; });
}

// The usual baseline distance between rows across the regions: the median distance
// between runs that follow each other; the largest double with fewer than two such runs.
double rowPitch(const std::vector<std::vector<placed_line>>& runs)
{
    std::vector<double> distances;
    for (std::size_t i = 1; i < runs.size(); ++i)
        if (acrossRegions(runs[i - 1]) && acrossRegions(runs[i]))
            distances.push_back(runs[i].front().baseline - runs[i - 1].front().baseline);
    if (distances.empty()) return std::numeric_limits<double>::max();
    std::nth_element(distances.begin(), distances.begin() + distances.size() / 2, distances.end());
    return distances[distances.size() / 2];
}

// The baseline distance from a lone line to the nearest line of its region in a run; the
// largest double when the run has none within a wrapped cell's reach.
double wrapDistance(const placed_line& lone, const std::vector<placed_line>& run, double pitch)
{
    double nearest = std::numeric_limits<double>::max();
    for (const placed_line& l : run) {
        const double d = std::fabs(l.baseline - lone.baseline);
        if (l.region == lone.region && d <= wrapped_cell_sizes * std::max(l.size, lone.size) &&
            d < wrapped_row_pitch_share * pitch)
            nearest = std::min(nearest, d);
    }
    return nearest;
}

// A line of a cell wrapped onto more lines stands on its row with the cell's first line:
// a line next to an aligned line of its own column, within a wrapped cell's reach, counts
// as aligned too, down the column and up.
void attachWrappedLines(const std::vector<placed_line>& lines, std::size_t regions, std::vector<bool>& onRow)
{
    std::vector<std::vector<std::size_t>> columns(regions);
    for (std::size_t i = 0; i < lines.size(); ++i) columns[lines[i].region].push_back(i);
    const auto attach = [&](std::size_t from, std::size_t to) {
        const placed_line& a = lines[from];
        const placed_line& b = lines[to];
        if (onRow[from] && std::fabs(a.baseline - b.baseline) <= wrapped_cell_sizes * std::max(a.size, b.size))
            onRow[to] = true;
    };
    for (const std::vector<std::size_t>& column : columns) {
        for (std::size_t k = 1; k < column.size(); ++k) attach(column[k - 1], column[k]);
        for (std::size_t k = column.size(); k-- > 1;) attach(column[k], column[k - 1]);
    }
}

table_row rowOf(const std::vector<placed_line>& run, std::size_t regions)
{
    table_row row;
    row.cells.resize(regions);
    row.top = std::numeric_limits<double>::max();
    row.bottom = -std::numeric_limits<double>::max();
    for (const placed_line& l : run) {
        row.cells[l.region].push_back(l.line);
        row.top = std::min(row.top, l.line->yMin);
        row.bottom = std::max(row.bottom, l.line->yMax);
    }
    for (auto& cell : row.cells) sortReadingOrder(cell);
    return row;
}

} // namespace

bool rowAligned(const RegionGroup& group)
{
    if (group.regions.size() < 2) return false;
    double words = 0, sizes = 0;
    for (const auto& region : group.regions) {
        if (!region->nestedGroups.empty()) return false;
        for (const TextLine* line : region->lines) {
            words += 1 + static_cast<double>(std::count(line->chars.begin(), line->chars.end(), ' '));
            sizes += (line->xMax - line->xMin) / sizeOf(*line);
        }
    }
    const std::vector<placed_line> lines = linesByBaseline(columnsOf(group));
    const double count = static_cast<double>(lines.size());
    if (lines.empty() || words > row_aligned_max_words * count || sizes > row_aligned_max_sizes * count) return false;
    std::vector<bool> onRow;
    int rows = 0;
    for (const auto& run : baselineRuns(lines)) {
        const bool across = acrossRegions(run);
        onRow.insert(onRow.end(), run.size(), across);
        rows += across;
    }
    attachWrappedLines(lines, group.regions.size(), onRow);
    std::vector<std::size_t> aligned(group.regions.size()), total(group.regions.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ++total[lines[i].region];
        if (onRow[i]) ++aligned[lines[i].region];
    }
    // Every column of a table stands on its rows: a block beside a table (an address
    // beside a letter's reference lines) does not make it one. A few columns may stand
    // apart, their cells centred between the rows; in a grid of many columns, more.
    std::size_t apart = 0;
    for (std::size_t r = 0; r < total.size(); ++r)
        if (aligned[r] < row_aligned_share * static_cast<double>(total[r])) ++apart;
    const double alignedLines = static_cast<double>(std::accumulate(aligned.begin(), aligned.end(), std::size_t{0}));
    const bool fewApart = static_cast<double>(apart) < row_apart_columns_share * static_cast<double>(total.size()) ||
                          total.size() >= grid_min_columns;
    return rows >= row_aligned_min_rows && alignedLines >= row_aligned_share * count && fewApart;
}

std::vector<table_row> tableRows(const RegionGroup& group)
{
    return tableRows(columnsOf(group));
}

std::vector<table_row> tableRows(const std::vector<std::vector<TextLine*>>& columns)
{
    std::vector<std::vector<placed_line>> runs = baselineRuns(linesByBaseline(columns));
    const double pitch = rowPitch(runs);
    // Lone lines join the run of their wrapped cell; merged runs are emptied.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].size() != 1 || acrossRegions(runs[i])) continue;
        const placed_line lone = runs[i].front();
        std::size_t above = i;
        while (above > 0 && runs[above - 1].empty()) --above;
        const double up = above > 0 ? wrapDistance(lone, runs[above - 1], pitch) : std::numeric_limits<double>::max();
        const double down = i + 1 < runs.size() && acrossRegions(runs[i + 1]) ? wrapDistance(lone, runs[i + 1], pitch)
                                                                              : std::numeric_limits<double>::max();
        if (down < up) {
            runs[i + 1].insert(runs[i + 1].begin(), lone);
            runs[i].clear();
        } else if (up != std::numeric_limits<double>::max()) {
            runs[above - 1].push_back(lone);
            runs[i].clear();
        }
    }
    std::vector<table_row> rows;
    for (const auto& run : runs)
        if (!run.empty()) rows.push_back(rowOf(run, columns.size()));
    return rows;
}

cell_alignment columnAlignment(const std::vector<TextLine*>& lines)
{
    if (lines.size() < 2) return cell_alignment::left;
    double left = std::numeric_limits<double>::max(), right = -std::numeric_limits<double>::max();
    for (const TextLine* line : lines) left = std::min(left, line->xMin), right = std::max(right, line->xMax);
    int atLeft = 0, atRight = 0;
    for (const TextLine* line : lines) {
        const double tolerance = aligned_edge_share * sizeOf(*line);
        atLeft += line->xMin - left <= tolerance;
        atRight += right - line->xMax <= tolerance;
    }
    return atRight > atLeft ? cell_alignment::right : cell_alignment::left;
}
