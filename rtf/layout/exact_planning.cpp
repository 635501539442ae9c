// The exact layout's lines, flow by flow.

#include "rtf/layout/exact_planning.h"

#include "rtf/model/TextWord.h"
#include "rtf/model/page_text.h"

// Walks each flow's chain of blocks and each block's lines in order, stopping a block at its first
// line that has no words.
std::vector<exact_line> planExactLines(const page_text& page)
{
    std::vector<exact_line> lines;
    for (const auto& flow : page.flowList)
        for (const TextBlock* block = flow->firstBlock; block != nullptr; block = block->next)
            for (const TextLine* line = block->firstLine; line != nullptr && line->firstWord != nullptr;
                 line = line->next) {
                // The line counts as turned when its first word's text flow is nonzero. A turned
                // or empty line never gets a bullet.
                const bool turned = line->firstWord->textFlow != 0;
                lines.push_back({line, turned, !turned && line->len > 0 && isListBullet(line->chars[0])});
            }
    return lines;
}
