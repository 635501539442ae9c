// Tables in the region layout: ruled tables row by row through their table region's cells,
// empty cells and rows included; tables without rules row by row as their lines stand on
// baselines across the columns, so that no cell ever joins another row.

#include "rtf/layout/table_planning.h"

#include "PDFR/table_grid.h"
#include "rtf/layout/layout_parameters.h"
#include "rtf/layout/line_fitting.h"
#include "rtf/layout/page_regions.h"
#include "rtf/layout/paragraph_planning.h"
#include "rtf/layout/plan_parameters.h"
#include "rtf/model/text_order.h"

#include <algorithm>
#include <cmath>

using namespace plan_parameters;
using layout_parameters::cell_default_size;
using layout_parameters::same_row_baseline_share;

table_planner::table_planner(const paragraph_planner& paragraphsArg, const RegionGroup& groupArg, double leftEdgeArg)
    : paragraphs(paragraphsArg), group(groupArg), leftEdge(leftEdgeArg), n(groupArg.regions.size())
{
    for (std::size_t i = 0; i < n; ++i) {
        const bool cells = group.table != nullptr && group.table->cells.size() >= n;
        cellRights.push_back(cells ? group.table->cells[i].xMax : group.regions[i]->xMax);
        alignments.push_back(columnAlignment(group.regions[i]->lines));
    }
}

row_plan table_planner::planRow(double height, std::size_t row, bool firstPart, bool lastPart) const
{
    row_plan plan{tk_saturated_int(20 * height * row_height_share), twips(group.xMin - leftEdge), {}};
    for (std::size_t i = 0; i < n; ++i) {
        cell_plan& cell = plan.cells.emplace_back();
        if (row != no_row) markCell(row, i, firstPart, lastPart, cell);
        else if (group.ruleWidth != 0)
            cell.ruledTop = cell.ruledLeft = cell.ruledRight = cell.ruledBottom = true;
        cell.right = twips(cellRights[i] - leftEdge);
    }
    return plan;
}

// A table region's cell: its merges with the cells beside and below it, and a border for
// each side drawn as a rule; a row written in parts has its top rule over the first part
// and its bottom rule under the last.
void table_planner::markCell(std::size_t row, std::size_t column, bool firstPart, bool lastPart,
                             cell_plan& plan) const
{
    const std::vector<table_cell>& cells = group.table->cells;
    const std::size_t k = row * n + column;
    const table_cell& cell = cells[k];
    if (cell.joinsAbove) plan.down = cell_merge::next;
    else if (k + n < cells.size() && cells[k + n].joinsAbove) plan.down = cell_merge::first;
    if (cell.joinsLeft) plan.across = cell_merge::next;
    else if (column + 1 < n && cells[k + 1].joinsLeft) plan.across = cell_merge::first;
    plan.ruledTop = cell.ruledTop && firstPart;
    plan.ruledLeft = cell.ruledLeft;
    plan.ruledRight = cell.ruledRight;
    plan.ruledBottom = cell.ruledBottom && lastPart;
}

table_plan table_planner::plan(double flowTop)
{
    table_plan table;
    table.ruleWidth = group.ruleWidth;
    if (group.table != nullptr) table.ruleColour = {group.table->red, group.table->green, group.table->blue};
    const std::vector<TextLine*> lines = groupLines();
    if (lines.empty()) return table;
    table.empty = false;
    if (ruledCellsUsable(lines)) planRuledTable(lines, flowTop, table);
    else planRowTable(flowTop, table);
    return table;
}

line_run table_planner::planRowRun(double flowTop) const
{
    line_run run;
    double bottom = flowTop;
    for (const table_row& row : tableRows(group))
        for (const std::vector<TextLine*>& part : rowParts(row)) planRowPart(part, bottom, run);
    run.endsWithLineBreak = !run.lines.empty();
    return run;
}

// The lines of a row, line by line of its cells: the cells' first lines, then their second
// lines, and so on; the fragments of a cell on one baseline stay on one line.
std::vector<std::vector<TextLine*>> table_planner::rowParts(const table_row& row)
{
    std::vector<std::vector<TextLine*>> parts;
    for (const std::vector<TextLine*>& cell : row.cells) {
        std::size_t k = 0;
        for (std::size_t i = 0; i < cell.size(); ++i) {
            const double size = cell[i]->averageFontSize() > 0 ? cell[i]->averageFontSize() : cell_default_size;
            if (i > 0 && std::fabs(cell[i]->baseline - cell[i - 1]->baseline) > same_row_baseline_share * size) ++k;
            if (parts.size() <= k) parts.resize(k + 1);
            parts[k].push_back(cell[i]);
        }
    }
    return parts;
}

// One line of a row as a paragraph: its first fragment indented to where it starts, the
// others at tab stops where they start; spaced below the row before as the PDF has it, a
// gap filled with blank lines. Where rows overlap, the spacing stays small, and what
// follows is spaced from where this line was written.
void table_planner::planRowPart(const std::vector<TextLine*>& part, double& bottom, line_run& run) const
{
    double top = part.front()->yMin, low = part.front()->yMax, size = 0;
    for (const TextLine* line : part) {
        top = std::min(top, line->yMin), low = std::max(low, line->yMax);
        size = std::max(size, line->averageFontSize());
    }
    if (size <= 0) size = cell_default_size;
    planned_line& lead = run.lines.emplace_back();
    lead.line = part.front();
    paragraph_start p;
    double spacing = low - bottom;
    if (spacing > gap_share * size) {
        const double height = std::max(low - top, size);
        lead.gapAbove = blankLinesFor(spacing - height);
        spacing = height;
    }
    spacing = std::max(spacing, min_overlap_spacing);
    bottom = std::max(low, bottom + spacing);
    p.lineSpacing = twips(spacing);
    p.leftIndent = twips(part.front()->xMin - leftEdge);
    // A fragment that starts before the one before it ends, as the reader sets them, follows
    // it after a space: a tab stop there would send it to some later stop, or the next line.
    double reached = part.front()->xMin + lineSet(*part.front());
    for (std::size_t i = 1; i < part.size(); ++i) {
        planned_line& item = run.lines.emplace_back();
        item.line = part[i];
        const bool stop = part[i]->xMin > reached;
        reached = (stop ? part[i]->xMin : reached) + lineSet(*part[i]);
        if (!stop) continue;
        item.tab = tab_stop{twips(part[i]->xMin - leftEdge), false};
        p.tabs.push_back(*item.tab);
    }
    run.lines[run.lines.size() - part.size()].paragraph = std::move(p);
}

std::vector<TextLine*> table_planner::groupLines() const
{
    std::vector<TextLine*> lines;
    for (const auto& region : group.regions) lines.insert(lines.end(), region->lines.begin(), region->lines.end());
    return lines;
}

bool table_planner::cellsHoldTheirWords() const
{
    const std::vector<TextLine*> lines = groupLines();
    if (ruledCellsUsable(lines)) {
        return std::all_of(lines.begin(), lines.end(), [&](const TextLine* line) {
            const std::size_t k = static_cast<std::size_t>(cellIndexOf(*line));
            return holdsWords(*line, k % n, cellLeft(k % n), group.table->mergedBox(k).xMax);
        });
    }
    const std::vector<double> rights = unruledRights();
    for (std::size_t c = 0; c < n; ++c)
        for (const TextLine* line : group.regions[c]->lines)
            if (!holdsWords(*line, c, c > 0 ? rights[c - 1] : tableLeft(), rights[c])) return false;
    return true;
}

// A line of a column holds its widest word in a cell from left to right, its text
// starting where the column's does, as cellText plans it.
bool table_planner::holdsWords(const TextLine& line, std::size_t column, double left, double right) const
{
    return widestWordSet(line) <= right - std::max(left, group.regions[column]->xMin);
}

// A ruled table is written by its region's cells when they form whole rows of the group's
// columns and hold every line's cell; otherwise it is written like one without rules.
bool table_planner::ruledCellsUsable(const std::vector<TextLine*>& lines) const
{
    const reg_item* table = group.table;
    if (table == nullptr || n == 0 || table->columnLines < 2 ||
        static_cast<std::size_t>(table->columnLines - 1) != n || table->cells.size() % n != 0)
        return false;
    return std::all_of(lines.begin(), lines.end(), [table](const TextLine* l) {
        return static_cast<std::size_t>(cellIndexOf(*l)) < table->cells.size();
    });
}

// Row by row of the table region, the empty ones too, each cell's lines in it.
void table_planner::planRuledTable(const std::vector<TextLine*>& lines, double flowTop, table_plan& table) const
{
    const std::vector<table_cell>& cells = group.table->cells;
    std::vector<std::vector<std::vector<TextLine*>>> rows(cells.size() / n, std::vector<std::vector<TextLine*>>(n));
    for (TextLine* line : lines) {
        const std::size_t k = static_cast<std::size_t>(cellIndexOf(*line));
        rows[k / n][k % n].push_back(line);
    }
    if (cells.front().yMin - flowTop > ruled_gap_min) table.above = blankLinesFor(cells.front().yMin - flowTop);
    for (std::size_t i = 0; i < rows.size(); ++i) planRuledRow(i, rows[i], table);
}

// One row of the table region. Where its cells hold several rows of text that stand across
// them, each filling about as many cells as the whole (a ruled frame around rows without
// rules of their own), each becomes a row, parted halfway between their texts, with the
// frame's rules above the first and below the last.
void table_planner::planRuledRow(std::size_t i, std::vector<std::vector<TextLine*>>& columns,
                                 table_plan& table) const
{
    const table_cell& first = group.table->cells[i * n];
    std::vector<table_row> parts;
    if (!mergesDown(i)) parts = tableRows(columns);
    if (parts.size() < 2 || !std::all_of(parts.begin(), parts.end(), [&](const table_row& part) {
            return filledCells(part.cells) + 1 >= std::max<std::size_t>(2, filledCells(columns));
        })) {
        for (auto& cell : columns) sortReadingOrder(cell);
        parts = {table_row{first.yMin, first.yMax, columns}};
    }
    for (std::size_t v = 0; v < parts.size(); ++v) {
        const double top = v == 0 ? first.yMin : (parts[v - 1].bottom + parts[v].top) / 2;
        const double bottom = v + 1 == parts.size() ? first.yMax : (parts[v].bottom + parts[v + 1].top) / 2;
        row_plan& row = table.rows.emplace_back(planRow((bottom - top) * ruled_row_share, i, v == 0, v + 1 == parts.size()));
        // A cell merged with those beside it reaches to the last of them.
        for (std::size_t c = 0; c < n; ++c)
            row.cells[c].text = cellText(top, bottom, c, parts[v].cells[c], group.table->mergedBox(i * n + c).xMax);
    }
}

std::size_t table_planner::filledCells(const std::vector<std::vector<TextLine*>>& columns)
{
    return static_cast<std::size_t>(
        std::count_if(columns.begin(), columns.end(), [](const auto& cell) { return !cell.empty(); }));
}

// A cell of the row is merged with one above or below it.
bool table_planner::mergesDown(std::size_t row) const
{
    const std::vector<table_cell>& cells = group.table->cells;
    for (std::size_t k = row * n; k < (row + 1) * n; ++k)
        if (cells[k].joinsAbove || (k + n < cells.size() && cells[k + n].joinsAbove)) return true;
    return false;
}

// Row by row as the lines stand across the columns; the columns part halfway between one
// column's text and the next.
void table_planner::planRowTable(double flowTop, table_plan& table)
{
    cellRights = unruledRights();
    const std::vector<table_row> rows = tableRows(group);
    // Rows part halfway between one row's text and the next, also where the texts' boxes
    // overlap: the rows then add up to the distances between them.
    const auto boundary = [&](std::size_t i) { return (rows[i].bottom + rows[i + 1].top) / 2; };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double top = i > 0 ? boundary(i - 1)
                                 : rows[0].top - (rows.size() > 1 ? std::max(0.0, rows[1].top - rows[0].bottom) / 2 : 0);
        const double bottom = i + 1 < rows.size() ? boundary(i) : rows[i].bottom;
        if (i == 0 && top - flowTop > ruled_gap_min) table.above = blankLinesFor(top - flowTop);
        row_plan& row = table.rows.emplace_back(planRow(bottom - top));
        for (std::size_t c = 0; c < n; ++c) row.cells[c].text = cellText(top, bottom, c, rows[i].cells[c], cellRights[c]);
    }
}

// The right edges of the columns' cells where the table has no rules to give them: halfway
// between one column's text and the next, the last a little past its text; no cell ends
// before it starts.
std::vector<double> table_planner::unruledRights() const
{
    std::vector<double> rights(n);
    double left = tableLeft();
    for (std::size_t i = 0; i < n; ++i) {
        const double edge = i + 1 < n ? (group.regions[i]->xMax + group.regions[i + 1]->xMin) / 2
                                      : group.regions[i]->xMax + unruled_end_room;
        left = rights[i] = std::max(edge, left);
    }
    return rights;
}

// A cell's lines as paragraphs from its column's left edge to its right, aligned as its
// column is. The first line is spaced down from the row's top to where the PDF has it, but
// no further than lets the lowest line end within the row less its rules, which readers draw
// inside the row: spreadsheets set a cell's last baseline so close to its bottom rule that
// the descent reaches past it, and rows that grew by that pushed every row below down.
line_run table_planner::cellText(double top, double bottom, std::size_t column, const std::vector<TextLine*>& lines,
                                 double right) const
{
    if (lines.empty()) return {true, {}, false};
    const double left = cellLeft(column);
    const double textLeft = std::max(left, group.regions[column]->xMin);
    const double lowest =
        (*std::max_element(lines.begin(), lines.end(), [](const TextLine* a, const TextLine* b) {
            return a->yMax < b->yMax;
        }))->yMax;
    const double room = bottom - top - group.ruleWidth / 20.0;
    const double spacedFrom = std::max(top, lowest - room);
    return paragraphs.plan({spacedFrom, left, textLeft, right, true, alignments[column]}, lines);
}

// Where a column's cells start: where the column before ends, the table's left for the first.
double table_planner::cellLeft(std::size_t column) const
{
    return column > 0 ? cellRights[column - 1] : tableLeft();
}

double table_planner::tableLeft() const
{
    return group.table != nullptr && !group.table->cells.empty() ? group.table->cells.front().xMin : group.xMin;
}
