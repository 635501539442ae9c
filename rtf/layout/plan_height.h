// How tall a word processor sets a planned page: paragraphs filled line by line with their
// words as wide as the reader's faces set them, lines as high as their spacing, blank lines,
// the tallest of a section's columns and each table row as tall as its fullest cell.
#pragma once

#include "rtf/layout/page_plan.h"

// The height in points of the page's text from its top margin down, set between edges
// width points apart.
double plannedHeight(const page_plan& plan, double width);

// The height in points of the blank lines that fill a gap.
double blankHeight(const blank_lines& blanks);

// The height in points of the paragraphs of one run set in a column width points wide.
double runHeight(const line_run& run, double width);
