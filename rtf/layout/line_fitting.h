// How a line's text is fitted to the length the PDF draws it: its character spacing and
// horizontal scale in the faces the reader uses, and the spacing of each gap between its
// words where they are placed one by one.
#pragma once

class TextLine;
class TextWord;

// How a line's text is set to be as long as the PDF draws it, in the faces the reader
// uses: its character spacing in twips and its horizontal scale in per cent; with each
// space between words spaced on its own, so that every word starts where the PDF has it.
struct line_fit {
    int spacing = 0;
    int scale = 100;
    bool ownGaps = false;
};

// The fit of a line placed on the page or flowing in a paragraph, justified or not; a
// squeezed line is scaled down as far as its length in the PDF needs, so that it stays
// one line.
line_fit fitLine(const TextLine& line, bool placed, bool justified, bool squeezed = false);

// The spacing in twips after the space before a word of a line whose gaps are fitted one
// by one.
int gapSpacing(const TextWord& previous, const TextWord& word, const line_fit& fit);

// The width (points) in which the reader sets the line's widest word, in its face at its
// size, scaled and spaced as the line is fitted to flow in a paragraph: what a column or a
// cell must at least hold, or the reader breaks the word letter by letter. A single
// character cannot be broken (a tall brace beside its lines just stands out): 0 for it.
double widestWordSet(const TextLine& line);

// The width (points) in which the reader sets the whole line, fitted as for widestWordSet:
// how far a fragment at a tab stop reaches.
double lineSet(const TextLine& line);

// The size in half-points of a bullet symbol that stands for a word's leading bullet.
int bulletHalfPoints(const TextWord& word);
