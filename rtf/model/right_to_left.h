// Right-to-left text in reading order. A line's words come in the order of the page
// (along x); PDFs draw Arabic and Hebrew glyph by glyph from right to left, or as words
// in visual order, with the marks as glyphs of their own. The words and lines found to
// run right to left are put here into the order in which they are read, numbers and
// left-to-right words inside them keeping their own order.
#pragma once

class TextLine;
class TextWord;

// A word made only of marks that sit on a letter (Arabic vowels, Hebrew points).
bool consistsOfMarks(const TextWord& word);
// Gathers the pieces of each right-to-left word of the line, and the marks over them,
// into one word in reading order. Runs before the line's spaces are found.
void gatherRightToLeftWords(TextLine& line);
// Finds the line's direction and puts its words in reading order. Runs after the line's
// spaces are found.
void orderRightToLeftLine(TextLine& line);
