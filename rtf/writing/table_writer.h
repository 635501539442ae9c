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
    // leftEdge: the left edge of the section or column the table stands in; borderColour:
    // the colour index of a ruled table's rules.
    table_writer(rtf_stream& out, section_flags& sections, region_writer& paragraphs, const RegionGroup& group,
                 double leftEdge, int borderColour = 1);
    static constexpr std::size_t no_row = static_cast<std::size_t>(-1);
    // One row definition of the given height (points): each column's borders and right
    // edge; for a row of the table region's cells, their merges and ruled sides only, the
    // row being the first and the last part of that row as told.
    void dumpTableRow(double height, std::size_t row = no_row, bool firstPart = true, bool lastPart = true);
    // The whole table, below the text written down to flowTop.
    void dumpTable(double flowTop);

private:
    bool ruledCellsUsable(const std::vector<TextLine*>& lines) const;
    void dumpRuledTable(const std::vector<TextLine*>& lines, double flowTop);
    void writeRuledRow(std::size_t i, std::vector<std::vector<TextLine*>>& columns);
    static std::size_t filledCells(const std::vector<std::vector<TextLine*>>& columns);
    bool mergesDown(std::size_t row) const;
    void dumpRowTable(double flowTop);
    void writeCellMarks(std::size_t row, std::size_t column, bool firstPart, bool lastPart);
    void writeBorder(const char* side);
    void blankLinesAbove(double top, double flowTop);
    void writeCellLines(double top, double bottom, std::size_t column, const std::vector<TextLine*>& lines,
                        double right);
    double cellLeft(std::size_t column) const;

    rtf_stream& out;
    section_flags& sections;
    region_writer& paragraphs;
    const RegionGroup& group;
    double leftEdge;
    int borderColour;
    std::size_t n; // columns
    std::vector<double> cellRights;          // each column's right edge
    std::vector<cell_alignment> alignments;  // each column's text
};
