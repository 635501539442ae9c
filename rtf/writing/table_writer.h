// A group judged a table written as an RTF table: a row definition for every row, the
// lines of each cell as paragraphs inside it, and the row ends. A ruled table takes its
// rows and cells from its table region; one without rules its rows from the lines that
// stand on one baseline across its columns.
#pragma once

#include "rtf/layout/table_rows.h"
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

    std::vector<table_line> gatherLines() const;
    bool ruledCellsUsable(const std::vector<table_line>& lines) const;
    void dumpRuledTable(std::vector<table_line>& lines, double flowTop);
    void dumpRowTable(double flowTop);
    void blankLinesAbove(double top, double flowTop);
    void writeRuledCell(const std::vector<table_line>& lines, std::size_t begin, std::size_t end);
    void writeCellLines(double top, std::size_t column, const std::vector<TextLine*>& lines);
    double cellLeft(std::size_t column) const;
    void startRuledRow(std::size_t cell);
    void completeRow();
    void writeRemainingRows();

    rtf_stream& out;
    section_flags& sections;
    region_writer& paragraphs;
    const RegionGroup& group;
    double leftEdge;
    std::size_t n; // columns
    std::vector<double> cellRights;          // each column's right edge
    std::vector<cell_alignment> alignments;  // each column's text
    bool ruled = false;                      // rows and cells from the table region
    std::size_t nextCell = 0;
};
