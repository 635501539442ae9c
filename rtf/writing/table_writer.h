// A group judged a table written as an RTF table: a row definition for every row, the
// lines of each cell as paragraphs inside it, and the row ends. A ruled table takes its
// rows and cells from its table region; an unruled one from its columns and lines.
#pragma once

#include "rtf/writing/region_writer.h"

#include <cstddef>
#include <vector>

class rtf_stream;
class TextLine;
struct RegionGroup;

class table_writer {
public:
    // leftEdge: the left edge of the section or column the table stands in.
    table_writer(rtf_stream& out, section_flags& sections, region_writer& paragraphs, const RegionGroup& group,
                 double leftEdge);
    // One row definition of the given height (points): each column's borders and right edge.
    void dumpTableRow(double height);
    // The whole table, below the text written down to flowTop.
    void dumpTable(double flowTop);

private:
    struct table_line {
        TextLine* line;
        std::size_t column; // its region
        std::size_t cell;   // row by row, n to a row
    };
    // Where a cell's lines are written: the cell's top, its left edge, its own left and right x.
    struct cell_box {
        double top, leftEdge, xMin, xMax;
    };

    std::vector<table_line> gatherLines() const;
    bool ruledCellsUsable(const std::vector<table_line>& lines) const;
    void numberUnruledCells(std::vector<table_line>& lines) const;
    double ruledFirstRow(double flowTop);
    double unruledFirstRow(const TextLine& first, double flowTop);
    void writeCell(const std::vector<table_line>& lines, std::size_t begin, std::size_t end);
    void startRow(std::size_t cell);
    double unruledRowHeight() const;
    cell_box boxOf(const table_line& first) const;
    void completeRow();
    void writeRemainingRows();

    rtf_stream& out;
    section_flags& sections;
    region_writer& paragraphs;
    const RegionGroup& group;
    double leftEdge;
    std::size_t n;      // columns
    bool ruled = false; // rows and cells from the table region
    double rowTop = 0;  // an unruled row's top
    std::size_t nextCell = 0;
    const TextLine* previous = nullptr; // the last line written
};
