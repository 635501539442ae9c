// Table regions of a page: groups of ruled lines of one colour that close a grid of at
// least two rows and two columns, with the cells the text pass places words in. A cell
// without a rule between it and its neighbour is merged with it.
#pragma once

#include <utility>
#include <vector>

struct table_cell {
    double xMin, xMax, yMin, yMax; // points
    // Its sides drawn as rules.
    bool ruledTop = true, ruledLeft = true, ruledBottom = true, ruledRight = true;
    // Merged into the cell on its left, or the cell above.
    bool joinsLeft = false, joinsAbove = false;
};

// The ruled sides of the grid's cells, from the stretches of rule along each grid line
// (positions and stretches in any one unit).
struct grid_lines {
    using stretches = std::vector<std::pair<double, double>>;
    std::vector<double> rows, columns;
    std::vector<stretches> rowRules, columnRules; // one per row, per column line
};

struct reg_item {
    int id = 0;          // counted from 1 per page in order of creation; 0 once rejected
    int rowLines = 0;    // horizontal grid lines, row boundaries included
    int columnLines = 0; // vertical grid lines
    unsigned char red = 0, green = 0, blue = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0; // raster pixels while gathered, points once built
    double ruleWidth = 0;                          // points
    std::vector<table_cell> cells;                 // row by row

    // The index of the cell holding the word box (points), or -1; in merged cells, the
    // first of them.
    int is_inCell(double wxMin, double wxMax, double wyMin, double wyMax) const;
    // The cells from the grid's row and column positions (raster pixels, sorted), their
    // ruled sides and merges; the region's box turns into points too.
    void cellsBuilding(const grid_lines& grid, double scale);
    // The box that a cell not merged into another covers with the cells merged into it.
    table_cell mergedBox(std::size_t k) const;

private:
    void findMerges();
};
