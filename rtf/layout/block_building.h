// The page's words to blocks, lines and flows: the structure the writers walk.
#pragma once

#include "rtf/model/page_text.h"

class pdf_uline_processor;

// Relations between blocks that flow building decides by; its fast pass and any plain
// check of it use the same ones.

// How far below block b the block b1 starts, across the reading direction of b.
double secondaryGapBelow(const TextBlock& b1, const TextBlock& b);
// Does b lie within top's span and start below it?
bool liesBelow(const TextBlock& b, const TextBlock& top);
// The average size of the block's first line; 0 without lines.
double firstLineSize(const TextBlock& b);

class block_builder {
public:
    // rules: the page's rule lines, whose table cells hint at columns; none without them.
    explicit block_builder(page_text& page, const pdf_uline_processor* rules = nullptr);
    // Empties the word pools into blocks in rows-first order, decides the main rotation
    // and the reading direction, and chains the blocks into flows.
    void buildBlocks();

private:
    void markTableHints();
    void buildRotationBlocks(int rotation, int (&charCounts)[4]);
    void growBlock(TextBlock& block, TextWordPool& pool, double size, double lineShare);
    void decideReadingDirection();
    void assignBlockColumns();
    void narrowSpans();
    void buildFlows();

    page_text& page;
    const pdf_uline_processor* rules;
};
