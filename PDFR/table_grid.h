// Table regions of a page: groups of ruled lines of one colour that close a grid of at
// least two rows and two columns, with the cells the text pass places words in.
#pragma once

#include <vector>

struct table_cell {
    double xMin, xMax, yMin, yMax; // points
};

struct reg_item {
    int id = 0;          // counted from 1 per page in order of creation; 0 once rejected
    int rowLines = 0;    // horizontal grid lines, row boundaries included
    int columnLines = 0; // vertical grid lines
    unsigned char red = 0, green = 0, blue = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0; // raster pixels while gathered, points once built
    double ruleWidth = 0;                          // points
    std::vector<table_cell> cells;                 // row by row

    // The index of the cell holding the word box (points), or -1.
    int is_inCell(double wxMin, double wxMax, double wyMin, double wyMax) const;
    // The cells from the grid's row and column positions (raster pixels, sorted); the
    // region's box turns into points too.
    void cellsBuilding(const std::vector<double>& rows, const std::vector<double>& columns, double scale);
};
