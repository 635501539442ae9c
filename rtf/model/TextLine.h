// A run of words on one baseline inside a block: its box, its joined text with the
// spaces between words, and the character columns the writers align on.
#pragma once

#include "rtf/model/TextWord.h"

#include <memory>
#include <vector>

class TextBlock;

class TextLine {
public:
    TextLine(TextBlock* block, int rotation, double baseline);
    ~TextLine();
    TextLine(const TextLine&) = delete;
    TextLine& operator=(const TextLine&) = delete;

    // Adds a word after the last one; sets superscript and subscript rises between them.
    void appendWord(std::unique_ptr<TextWord> word);
    // Merges words split only by the content stream, marks the spaces between the rest
    // and builds the line's text. Run once, after the last word.
    void joinWords();

    double averageFontSize() const;
    // The width the line takes in the RTF faces of its words, with its gaps as the
    // PDF has them (points).
    double measure() const;
    // The width the line needs in the RTF faces, widened for short lines (points).
    double fittedWidth() const;
    // How far below the top of its box a reader sets the line's baseline: the largest ascent
    // of its words in their RTF faces.
    double readerAscent() const;
    // Every word is set in a fixed-pitch face, as program code and plain text are.
    bool fixedPitch() const;

    TextBlock* block;
    int rotation;
    double xMin = 0, xMax = -1, yMin = 0, yMax = -1;
    double baseline;
    TextWord* firstWord = nullptr;
    TextWord* lastWord = nullptr;
    std::vector<Unicode32> chars;
    std::vector<double> edges;
    int len = 0;
    std::vector<int> columns;
    int encodedLen = 0;
    bool endsWithHyphen = false;
    bool rightToLeft = false; // most of its text reads right to left; its words are in reading order
    int columnGroup = 0;
    int cellId = 0;
    TextLine* next = nullptr;
    int spacingCount = 0;
    int columnIndex = 0;

private:
    void extendBox(TextWord* word);
    void sumSizes();
    double spaceThreshold() const;
    void buildText();

    // Effective sizes weighted by characters, and the characters, of the words so far:
    // the orderings ask for the average often.
    double sizeSum = 0;
    int sizeChars = 0;
};

// Sets riseUp or riseDown when word sits higher or lower than previous, the word before
// it on the line, by less than the smaller font size.
void apply_rise_rule(TextWord& word, TextWord& previous);
