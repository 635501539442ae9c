// The page's words to blocks, lines and flows: the structure the writers walk.
#pragma once

#include "rtf/model/page_text.h"


class block_builder {
public:
    explicit block_builder(page_text& page);
    // Empties the word pools into blocks in rows-first order, decides the main rotation
    // and the reading direction, and chains the blocks into flows.
    void buildBlocks();

private:
    void markTableHints();
    void buildRotationBlocks(int rotation, int (&charCounts)[4]);
    void growBlock(TextBlock& block, TextWordPool& pool, double size);
    void decideReadingDirection();
    void assignBlockColumns();
    void narrowSpans();
    void buildFlows();

    page_text& page;
};
