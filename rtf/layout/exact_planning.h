// The exact layout's plan of a page: its lines in the order of their flows, each standing
// where the page has it, upright in a frame or turned in a text box.
#pragma once

#include <vector>

class TextLine;
struct page_text;

struct exact_line {
    const TextLine* line = nullptr;
    bool turned = false; // its text runs up or down the page
    bool bullet = false; // its leading list bullet is written as a bullet symbol
};

std::vector<exact_line> planExactLines(const page_text& page);
