// A block of lines of one rotation: a paragraph-like group of words, then its lines in
// reading order with their character columns.
#pragma once

#include "rtf/model/TextLine.h"
#include "rtf/model/TextWordPool.h"

#include <vector>


class TextBlock {
public:
    TextBlock(int rotation, double pageWidth);
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    // Puts the word into the block's pool; an empty block takes the word's box.
    void insertWord(std::unique_ptr<TextWord> word);
    // Removes duplicated words, builds the lines from the pool, orders them and numbers
    // their character columns.
    void buildLines();
    bool empty() const { return xMax < xMin; }
    // Drops the lines that kept no words.
    void dropEmptyLines();

    int rotation;
    double xMin = 0, xMax = -1, yMin = 0, yMax = -1;
    double spanMin = 0, spanMax;
    TextWordPool pool;
    TextLine* firstLine = nullptr;
    TextLine* currentLine = nullptr;
    int lineCount = 0;
    int charTotal = 0;
    int firstColumn = 0;
    int columnCount = 0;
    TextBlock* next = nullptr;
    TextBlock* stackLink = nullptr;

private:
    // Every line_stride-th line of the list while lines are built, with the line before it
    // and the largest bottom, baseline and size of all lines before it: a new line of
    // horizontal text starts its search at the last such line it certainly follows.
    struct line_checkpoint {
        TextLine* line;
        TextLine* before;
        double mostBottom, mostBaseline, mostSize;
    };
    static constexpr int line_stride = 64;

    void removeDuplicates();
    std::unique_ptr<TextLine> buildLine(std::unique_ptr<TextWord> start);
    TextLine* insertLine(std::unique_ptr<TextLine> line);
    void indexLines();
    void noteLine(const TextLine& line);
    void assignColumns();

    std::vector<line_checkpoint> checkpoints;
    std::size_t checkpointAfterCurrent = 0; // the first checkpoint after currentLine
};

// A column of text: blocks in reading order, linked through their next field.
struct TextFlow {
    double xMin, xMax, yMin, yMax;
    double spanMin, spanMax;
    TextBlock* firstBlock;
    TextBlock* lastBlock;

    explicit TextFlow(TextBlock* first);
    void addBlock(TextBlock* block);
};
