// Tables without rules: whether a group's regions are a table's columns, its rows with the
// lines of each cell, and how each column's text is aligned.
#pragma once

#include <cstddef>
#include <vector>

class TextLine;
struct RegionGroup;

// Most of the group's lines stand on rows across its regions, over several rows, and they
// are short like cells: the regions are a table's columns, not newspaper columns.
bool rowAligned(const RegionGroup& group);

struct table_row {
    double top = 0, bottom = 0;                 // over its lines
    std::vector<std::vector<TextLine*>> cells;  // one per region, its lines in reading order
};

// The rows of a group of aligned columns, from the top: lines on one baseline across the
// regions make a row; a line alone on its row joins the row of the nearer line of its own
// column just above or below it (a cell wrapped onto more lines), or else is a row of its own.
std::vector<table_row> tableRows(const RegionGroup& group);
// The same for lines given column by column.
std::vector<table_row> tableRows(const std::vector<std::vector<TextLine*>>& columns);

enum class cell_alignment { left, right };

// A column is right-aligned when more of its lines end at its right edge than start at its
// left edge.
cell_alignment columnAlignment(const std::vector<TextLine*>& lines);
