// Tables in the region layout: ruled tables row by row through their table region's cells,
// empty cells and rows included; unruled tables with their cells numbered from the lines'
// columns and the steps down each column.

#include "rtf/writing/table_writer.h"

#include "PDFR/table_grid.h"
#include "rtf/layout/page_regions.h"
#include "rtf/model/text_order.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"
#include "rtf/writing/writing_parameters.h"

#include <algorithm>
#include <cmath>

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
}

void table_writer::dumpTableRow(double height)
{
    // Shapes held for the page's first paragraph would be placed in a cell.
    out.writeHeldParagraph();
    out.writef("\\trowd\\trql\\trgaph0\\trrh%d\\trleft%d\n", tk_saturated_int(20 * height * -row_height_share),
               twips(group.xMin - leftEdge));
    for (const auto& region : group.regions) {
        if (group.ruleWidth != 0) {
            out.write("\\clvertalt\n");
            for (const char* side : {"t", "l", "r", "b"})
                out.writef("\\clbrdr%s\\brdrs\\brdrcf1\\brdrw%d\n", side, group.ruleWidth);
        } else {
            out.write("\\clvertalb\n");
        }
        out.writef("\\cellx%d\n", twips(region->xMax - leftEdge));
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
    if (ruled) {
        std::stable_sort(lines.begin(), lines.end(), [](const table_line& a, const table_line& b) {
            return compareCellOrder(*a.line, *b.line) < 0;
        });
        for (table_line& l : lines) l.cell = static_cast<std::size_t>(cellIndexOf(*l.line));
        dumpTableRow(ruledFirstRow(flowTop));
    } else {
        numberUnruledCells(lines);
        dumpTableRow(unruledFirstRow(*lines.front().line, flowTop));
    }
    for (std::size_t begin = 0; begin < lines.size();) {
        std::size_t end = begin + 1;
        while (end < lines.size() && lines[end].cell == lines[begin].cell) ++end;
        writeCell(lines, begin, end);
        begin = end;
    }
    completeRow();
    if (ruled) writeRemainingRows();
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
// columns and hold every line's cell; otherwise it is written like an unruled one.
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

// In reading order, a line right of the line before stays on its row, one left of it
// starts the next row, and one in the same column starts the next row when its bottom
// lies apart from that line's.
void table_writer::numberUnruledCells(std::vector<table_line>& lines) const
{
    std::stable_sort(lines.begin(), lines.end(), [](const table_line& a, const table_line& b) {
        return compareReadingOrder(*a.line, *b.line) < 0;
    });
    std::size_t offset = 0, previousColumn = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& l = *lines[i].line;
        const std::size_t c = lines[i].column;
        if (c < previousColumn) offset += n - (previousColumn - c);
        else if (c > previousColumn) offset += c - previousColumn;
        else if (i > 0 && std::fabs(l.yMax - lines[i - 1].line->yMax) > unruled_next_row_share * l.averageFontSize())
            offset += n;
        lines[i].cell = offset;
        previousColumn = c;
    }
}

// Blank lines down to the table's first cell; the first row is that cell's height.
double table_writer::ruledFirstRow(double flowTop)
{
    const table_cell& first = group.table->cells.front();
    if (first.yMin - flowTop > ruled_gap_min) region_writer::dumpBlankLines(out, 0, first.yMin - flowTop);
    return (first.yMax - first.yMin) * ruled_row_share;
}

// The first row reaches up to the text so far; a wide gap above becomes blank lines and
// leaves the row one and a half sizes, and a row lower than a size is raised.
double table_writer::unruledFirstRow(const TextLine& first, double flowTop)
{
    const double gap = first.yMax - flowTop;
    const double f = first.averageFontSize();
    double height = gap;
    if (gap > unruled_gap_sizes * f) {
        region_writer::dumpBlankLines(out, 0, gap - unruled_first_row_sizes * f);
        height = unruled_first_row_sizes * f;
    }
    if (height < f) {
        height = unruled_low_row_sizes * f;
        rowTop = flowTop + height;
    } else {
        rowTop = first.yMax;
    }
    return height;
}

// One cell's lines, after the rows and empty cells before it.
void table_writer::writeCell(const std::vector<table_line>& lines, std::size_t begin, std::size_t end)
{
    const std::size_t k = lines[begin].cell;
    for (std::size_t c = nextCell; c <= k; ++c) {
        if (c > 0 && c % n == 0) startRow(c);
        if (c < k) out.write("\\cell\n");
    }
    const cell_box box = boxOf(lines[begin]);
    std::vector<TextLine*> cellLines;
    for (std::size_t i = begin; i < end; ++i) cellLines.push_back(lines[i].line);
    paragraphs.dumpRegionLines(box.top, box.leftEdge, box.xMin, box.xMax, cellLines, true);
    out.write("\\cell\n");
    sections.paragraphEnded = true;
    previous = cellLines.back();
    nextCell = k + 1;
}

// Ends the row before the cell and defines the next: a ruled row as high as its cells, an
// unruled one down to the last line written.
void table_writer::startRow(std::size_t cell)
{
    const double height = ruled ? (group.table->cells[cell].yMax - group.table->cells[cell].yMin) * ruled_row_share
                                : unruledRowHeight();
    out.write("\\row\n");
    sections.paragraphEnded = true;
    dumpTableRow(height);
    if (previous != nullptr) rowTop = previous->yMax;
}

// Down from the row's top to the last line's bottom, but at least that line's height when
// the distance is less than its size.
double table_writer::unruledRowHeight() const
{
    double height = previous->yMax - rowTop;
    const double lineHeight = previous->yMax - previous->yMin;
    if (height < lineHeight && height < previous->averageFontSize()) height = lineHeight;
    return height;
}

// A ruled cell is its table cell, its left edge where the cell before it ends; an unruled
// cell is its column from the row's top, its left edge where the column before ends.
table_writer::cell_box table_writer::boxOf(const table_line& first) const
{
    if (ruled) {
        const std::vector<table_cell>& cells = group.table->cells;
        const table_cell& cell = cells[first.cell];
        const double left = first.cell % n == 0 ? cell.xMin : cells[first.cell - 1].xMax;
        return {cell.yMin, left, cell.xMin, cell.xMax};
    }
    const PageRegion& region = *group.regions[first.column];
    const double left = first.column == 0 ? region.xMin : group.regions[first.column - 1]->xMax;
    return {rowTop, left, region.xMin, region.xMax};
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
