// Tables in the region layout: ruled tables row by row through their table region's cells,
// empty cells and rows included; tables without rules row by row as their lines stand on
// baselines across the columns, so that no cell ever joins another row.

#include "rtf/writing/table_writer.h"

#include "PDFR/table_grid.h"
#include "rtf/layout/page_regions.h"
#include "rtf/model/text_order.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"
#include "rtf/writing/writing_parameters.h"

#include <algorithm>

using namespace writing_parameters;

table_writer::table_writer(rtf_stream& outArg, section_flags& sectionsArg, region_writer& paragraphsArg,
                           const RegionGroup& groupArg, double leftEdgeArg, int borderColourArg)
    : out(outArg),
      sections(sectionsArg),
      paragraphs(paragraphsArg),
      group(groupArg),
      leftEdge(leftEdgeArg),
      borderColour(borderColourArg),
      n(groupArg.regions.size())
{
    for (std::size_t i = 0; i < n; ++i) {
        const bool cells = group.table != nullptr && group.table->cells.size() >= n;
        cellRights.push_back(cells ? group.table->cells[i].xMax : group.regions[i]->xMax);
        alignments.push_back(columnAlignment(group.regions[i]->lines));
    }
}

void table_writer::dumpTableRow(double height, std::size_t row, bool firstPart, bool lastPart)
{
    // Shapes held for the page's first paragraph would be placed in a cell.
    out.writeHeldParagraph();
    out.writef("\\trowd\\trql\\trgaph0\\trrh%d\\trleft%d\n", tk_saturated_int(20 * height * row_height_share),
               twips(group.xMin - leftEdge));
    // Cells align at the top: each cell's first line is spaced down from the row's top to
    // where it stands in the PDF.
    for (std::size_t i = 0; i < n; ++i) {
        out.write("\\clvertalt\n");
        if (row != no_row) writeCellMarks(row, i, firstPart, lastPart);
        else if (group.ruleWidth != 0)
            for (const char* side : {"t", "l", "r", "b"}) writeBorder(side);
        out.writef("\\cellx%d\n", twips(cellRights[i] - leftEdge));
    }
    out.write("\\intbl\n");
}

// A table region's cell: its merges with the cells beside and below it, and a border for
// each side drawn as a rule; a row written in parts has its top rule over the first part
// and its bottom rule under the last.
void table_writer::writeCellMarks(std::size_t row, std::size_t column, bool firstPart, bool lastPart)
{
    const std::vector<table_cell>& cells = group.table->cells;
    const std::size_t k = row * n + column;
    const table_cell& cell = cells[k];
    if (cell.joinsAbove) out.write("\\clvmrg");
    else if (k + n < cells.size() && cells[k + n].joinsAbove) out.write("\\clvmgf");
    if (cell.joinsLeft) out.write("\\clmrg");
    else if (column + 1 < n && cells[k + 1].joinsLeft) out.write("\\clmgf");
    if (cell.ruledTop && firstPart) writeBorder("t");
    if (cell.ruledLeft) writeBorder("l");
    if (cell.ruledRight) writeBorder("r");
    if (cell.ruledBottom && lastPart) writeBorder("b");
}

void table_writer::writeBorder(const char* side)
{
    out.writef("\\clbrdr%s\\brdrs\\brdrcf%d\\brdrw%d\n", side, borderColour, group.ruleWidth);
}

void table_writer::dumpTable(double flowTop)
{
    std::vector<TextLine*> lines;
    for (const auto& region : group.regions) lines.insert(lines.end(), region->lines.begin(), region->lines.end());
    if (lines.empty()) return;
    // A \par after the row definition would draw the text before it into the first cell.
    paragraphs.endParagraph();
    if (ruledCellsUsable(lines)) dumpRuledTable(lines, flowTop);
    else dumpRowTable(flowTop);
    out.write("\\row\\pard\n");
    sections.paragraphEnded = true;
}

// A ruled table is written by its region's cells when they form whole rows of the group's
// columns and hold every line's cell; otherwise it is written like one without rules.
bool table_writer::ruledCellsUsable(const std::vector<TextLine*>& lines) const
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
void table_writer::dumpRuledTable(const std::vector<TextLine*>& lines, double flowTop)
{
    const std::vector<table_cell>& cells = group.table->cells;
    std::vector<std::vector<std::vector<TextLine*>>> rows(cells.size() / n, std::vector<std::vector<TextLine*>>(n));
    for (TextLine* line : lines) {
        const std::size_t k = static_cast<std::size_t>(cellIndexOf(*line));
        rows[k / n][k % n].push_back(line);
    }
    blankLinesAbove(cells.front().yMin, flowTop);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) out.write("\\row\n");
        writeRuledRow(i, rows[i]);
    }
}

// One row of the table region. Where its cells hold several rows of text that stand across
// them, each filling about as many cells as the whole (a ruled frame around rows without
// rules of their own), each becomes a row, parted halfway between their texts, with the
// frame's rules above the first and below the last.
void table_writer::writeRuledRow(std::size_t i, std::vector<std::vector<TextLine*>>& columns)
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
        if (v > 0) out.write("\\row\n");
        dumpTableRow((bottom - top) * ruled_row_share, i, v == 0, v + 1 == parts.size());
        for (std::size_t c = 0; c < n; ++c) {
            // A cell merged with those beside it reaches to the last of them.
            writeCellLines(top, bottom, c, parts[v].cells[c], group.table->mergedBox(i * n + c).xMax);
            out.write("\\cell\n");
        }
    }
}

std::size_t table_writer::filledCells(const std::vector<std::vector<TextLine*>>& columns)
{
    return static_cast<std::size_t>(
        std::count_if(columns.begin(), columns.end(), [](const auto& cell) { return !cell.empty(); }));
}

// A cell of the row is merged with one above or below it.
bool table_writer::mergesDown(std::size_t row) const
{
    const std::vector<table_cell>& cells = group.table->cells;
    for (std::size_t k = row * n; k < (row + 1) * n; ++k)
        if (cells[k].joinsAbove || (k + n < cells.size() && cells[k + n].joinsAbove)) return true;
    return false;
}

// Row by row as the lines stand across the columns; the columns part halfway between one
// column's text and the next.
void table_writer::dumpRowTable(double flowTop)
{
    for (std::size_t i = 0; i + 1 < n; ++i)
        cellRights[i] = std::max((group.regions[i]->xMax + group.regions[i + 1]->xMin) / 2, cellLeft(i));
    cellRights[n - 1] = std::max(group.regions[n - 1]->xMax + unruled_end_room, cellLeft(n - 1));
    const std::vector<table_row> rows = tableRows(group);
    // Rows part halfway between one row's text and the next, also where the texts' boxes
    // overlap: the rows then add up to the distances between them.
    const auto boundary = [&](std::size_t i) { return (rows[i].bottom + rows[i + 1].top) / 2; };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double top = i > 0 ? boundary(i - 1)
                                 : rows[0].top - (rows.size() > 1 ? std::max(0.0, rows[1].top - rows[0].bottom) / 2 : 0);
        const double bottom = i + 1 < rows.size() ? boundary(i) : rows[i].bottom;
        if (i == 0) blankLinesAbove(top, flowTop);
        else out.write("\\row\n");
        dumpTableRow(bottom - top);
        for (std::size_t c = 0; c < n; ++c) {
            writeCellLines(top, bottom, c, rows[i].cells[c], cellRights[c]);
            out.write("\\cell\n");
        }
    }
}

void table_writer::blankLinesAbove(double top, double flowTop)
{
    if (top - flowTop > ruled_gap_min) region_writer::dumpBlankLines(out, 0, top - flowTop);
}

// A cell's lines as paragraphs from its column's left edge to its right, aligned as its
// column is. The first line is spaced down from the row's top to where the PDF has it, but
// no further than the row reaches, so that the row keeps its height.
void table_writer::writeCellLines(double top, double bottom, std::size_t column, const std::vector<TextLine*>& lines,
                                  double right)
{
    if (lines.empty()) return;
    const double left = cellLeft(column);
    const double textLeft = std::max(left, group.regions[column]->xMin);
    const double spacedFrom = std::max(top, lines.front()->yMax - (bottom - top));
    paragraphs.dumpRegionLines(spacedFrom, left, textLeft, right, lines, true, alignments[column]);
    sections.paragraphEnded = true;
}

// Where a column's cells start: where the column before ends, the table's left for the first.
double table_writer::cellLeft(std::size_t column) const
{
    if (column > 0) return cellRights[column - 1];
    return group.table != nullptr && !group.table->cells.empty() ? group.table->cells.front().xMin : group.xMin;
}
