// A group judged a table planned as a table: a row definition for every row, the lines of
// each cell as paragraphs inside it. A ruled table takes its rows and cells from its table
// region; one without rules its rows from the lines that stand on one baseline across its
// columns.
#pragma once

#include "rtf/layout/page_plan.h"
#include "rtf/layout/table_rows.h"

#include <cstddef>
#include <vector>

class paragraph_planner;
class TextLine;
struct RegionGroup;

class table_planner {
public:
    // leftEdge: the left edge of the section or column the table stands in.
    table_planner(const paragraph_planner& paragraphs, const RegionGroup& group, double leftEdge);
    static constexpr std::size_t no_row = static_cast<std::size_t>(-1);
    // One row definition of the given height (points): each column's borders and right
    // edge; for a row of the table region's cells, their merges and ruled sides only, the
    // row being the first and the last part of that row as told.
    row_plan planRow(double height, std::size_t row = no_row, bool firstPart = true, bool lastPart = true) const;
    // The whole table, below the text written down to flowTop.
    table_plan plan(double flowTop);
    // The table as paragraphs of the flowing text: each row, and each further line of its
    // cells' wrapped text, a paragraph whose cells stand at tab stops where the PDF has them,
    // spaced down the page as the PDF has the rows, below the text down to flowTop.
    line_run planRowRun(double flowTop) const;
    // Every cell, as wide as it is planned, holds the widest word of its lines as the reader
    // sets it.
    bool cellsHoldTheirWords() const;

private:
    bool ruledCellsUsable(const std::vector<TextLine*>& lines) const;
    void planRuledTable(const std::vector<TextLine*>& lines, double flowTop, table_plan& table) const;
    void planRuledRow(std::size_t i, std::vector<std::vector<TextLine*>>& columns, table_plan& table) const;
    static std::size_t filledCells(const std::vector<std::vector<TextLine*>>& columns);
    bool mergesDown(std::size_t row) const;
    void planRowTable(double flowTop, table_plan& table);
    std::vector<double> unruledRights() const;
    static std::vector<std::vector<TextLine*>> rowParts(const table_row& row);
    void planRowPart(const std::vector<TextLine*>& part, double& bottom, line_run& run) const;
    bool holdsWords(const TextLine& line, std::size_t column, double left, double right) const;
    void markCell(std::size_t row, std::size_t column, bool firstPart, bool lastPart, cell_plan& cell) const;
    line_run cellText(double top, double bottom, std::size_t column, const std::vector<TextLine*>& lines,
                      double right) const;
    double cellLeft(std::size_t column) const;
    double tableLeft() const;
    std::vector<TextLine*> groupLines() const;

    const paragraph_planner& paragraphs;
    const RegionGroup& group;
    double leftEdge;
    std::size_t n; // columns
    std::vector<double> cellRights;          // each column's right edge
    std::vector<cell_alignment> alignments;  // each column's text
};
