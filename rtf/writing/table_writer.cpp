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
                           const RegionGroup& groupArg, double leftEdgeArg)
    : out(outArg),
      sections(sectionsArg),
      paragraphs(paragraphsArg),
      group(groupArg),
      leftEdge(leftEdgeArg),
      n(groupArg.regions.size())
{
    for (const auto& region : group.regions) {
        cellRights.push_back(region->xMax);
        alignments.push_back(columnAlignment(region->lines));
    }
}

void table_writer::dumpTableRow(double height)
{
    // Shapes held for the page's first paragraph would be placed in a cell.
    out.writeHeldParagraph();
    out.writef("\\trowd\\trql\\trgaph0\\trrh%d\\trleft%d\n", tk_saturated_int(20 * height * row_height_share),
               twips(group.xMin - leftEdge));
    // Cells align at the top: each cell's first line is spaced down from the row's top to
    // where it stands in the PDF.
    for (std::size_t i = 0; i < n; ++i) {
        out.write("\\clvertalt\n");
        if (group.ruleWidth != 0)
            for (const char* side : {"t", "l", "r", "b"})
                out.writef("\\clbrdr%s\\brdrs\\brdrcf1\\brdrw%d\n", side, group.ruleWidth);
        out.writef("\\cellx%d\n", twips(cellRights[i] - leftEdge));
    }
    out.write("\\intbl\n");
}

void table_writer::dumpTable(double flowTop)
{
    std::vector<table_line> lines = gatherLines();
    if (lines.empty()) return;
    // A \par after the row definition would draw the text before it into the first cell.
    paragraphs.endParagraph();
    ruled = ruledCellsUsable(lines);
    if (ruled) dumpRuledTable(lines, flowTop);
    else dumpRowTable(flowTop);
    out.write("\\row\\pard\n");
    sections.paragraphEnded = true;
}

// The lines of all regions, region by region, each with its region as its column.
std::vector<table_writer::table_line> table_writer::gatherLines() const
{
    std::vector<table_line> lines;
    for (std::size_t i = 0; i < n; ++i)
        for (TextLine* line : group.regions[i]->lines) lines.push_back({line, i, 0});
    return lines;
}

// A ruled table is written by its region's cells when they form whole rows of the group's
// columns and hold every line's cell; otherwise it is written like one without rules.
bool table_writer::ruledCellsUsable(const std::vector<table_line>& lines) const
{
    const reg_item* table = group.table;
    if (table == nullptr || n == 0 || table->columnLines < 2 ||
        static_cast<std::size_t>(table->columnLines - 1) != n || table->cells.size() % n != 0)
        return false;
    return std::all_of(lines.begin(), lines.end(), [table](const table_line& l) {
        return static_cast<std::size_t>(cellIndexOf(*l.line)) < table->cells.size();
    });
}

// Cell by cell in the table region's order, with the rows and empty cells between.
void table_writer::dumpRuledTable(std::vector<table_line>& lines, double flowTop)
{
    std::stable_sort(lines.begin(), lines.end(), [](const table_line& a, const table_line& b) {
        return compareCellOrder(*a.line, *b.line) < 0;
    });
    for (table_line& l : lines) l.cell = static_cast<std::size_t>(cellIndexOf(*l.line));
    const table_cell& first = group.table->cells.front();
    blankLinesAbove(first.yMin, flowTop);
    dumpTableRow((first.yMax - first.yMin) * ruled_row_share);
    for (std::size_t begin = 0; begin < lines.size();) {
        std::size_t end = begin + 1;
        while (end < lines.size() && lines[end].cell == lines[begin].cell) ++end;
        writeRuledCell(lines, begin, end);
        begin = end;
    }
    completeRow();
    writeRemainingRows();
}

// Row by row as the lines stand across the columns. Rows part halfway between one row's
// text and the next; the columns halfway between one column's text and the next.
void table_writer::dumpRowTable(double flowTop)
{
    for (std::size_t i = 0; i + 1 < n; ++i)
        cellRights[i] = std::max((group.regions[i]->xMax + group.regions[i + 1]->xMin) / 2, cellLeft(i));
    cellRights[n - 1] = std::max(group.regions[n - 1]->xMax + unruled_end_room, cellLeft(n - 1));
    const std::vector<table_row> rows = tableRows(group);
    const auto halfGapAfter = [&](std::size_t i) { return std::max(0.0, rows[i + 1].top - rows[i].bottom) / 2; };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double top = rows[i].top - (i == 0 ? (rows.size() > 1 ? halfGapAfter(0) : 0) : halfGapAfter(i - 1));
        const double bottom = rows[i].bottom + (i + 1 < rows.size() ? halfGapAfter(i) : 0);
        if (i == 0) blankLinesAbove(top, flowTop);
        else out.write("\\row\n");
        dumpTableRow(bottom - top);
        for (std::size_t c = 0; c < n; ++c) {
            writeCellLines(top, c, rows[i].cells[c]);
            out.write("\\cell\n");
        }
    }
}

void table_writer::blankLinesAbove(double top, double flowTop)
{
    if (top - flowTop > ruled_gap_min) region_writer::dumpBlankLines(out, 0, top - flowTop);
}

// One ruled cell's lines, after the rows and empty cells before it.
void table_writer::writeRuledCell(const std::vector<table_line>& lines, std::size_t begin, std::size_t end)
{
    const std::size_t k = lines[begin].cell;
    for (std::size_t c = nextCell; c <= k; ++c) {
        if (c > 0 && c % n == 0) startRuledRow(c);
        if (c < k) out.write("\\cell\n");
    }
    std::vector<TextLine*> cellLines;
    for (std::size_t i = begin; i < end; ++i) cellLines.push_back(lines[i].line);
    writeCellLines(group.table->cells[k].yMin, k % n, cellLines);
    out.write("\\cell\n");
    nextCell = k + 1;
}

// A cell's lines as paragraphs between its column's edges, aligned as its column is.
void table_writer::writeCellLines(double top, std::size_t column, const std::vector<TextLine*>& lines)
{
    if (lines.empty()) return;
    const double left = cellLeft(column);
    const double textLeft = std::max(left, group.regions[column]->xMin);
    paragraphs.dumpRegionLines(top, left, textLeft, cellRights[column], lines, true, alignments[column]);
    sections.paragraphEnded = true;
}

// Where a column's cells start: where the column before ends, the table's left for the first.
double table_writer::cellLeft(std::size_t column) const
{
    return column == 0 ? group.xMin : cellRights[column - 1];
}

// Ends the row before the cell and defines the next, as high as the cell.
void table_writer::startRuledRow(std::size_t cell)
{
    out.write("\\row\n");
    sections.paragraphEnded = true;
    dumpTableRow((group.table->cells[cell].yMax - group.table->cells[cell].yMin) * ruled_row_share);
}

// Empty cells to the end of the current row.
void table_writer::completeRow()
{
    for (; nextCell % n != 0; ++nextCell) out.write("\\cell\n");
}

// The ruled table's rows after the last text, empty, each as high as its cells.
void table_writer::writeRemainingRows()
{
    const std::vector<table_cell>& cells = group.table->cells;
    for (; nextCell < cells.size(); ++nextCell) {
        if (nextCell % n == 0) {
            out.write("\\row\\pard\n");
            dumpTableRow((cells[nextCell].yMax - cells[nextCell].yMin) * ruled_row_share);
        }
        out.write("\\cell\n");
    }
}
