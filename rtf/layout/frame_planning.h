// The frame-based flowing layout's plan: each horizontal block a positioned frame whose
// lines flow as paragraphs, with line spacing, first-line indents, paragraph breaks and
// the spaces that fill a gap on a visual line; rotated blocks' lines in text boxes.
#pragma once

#include "rtf/layout/line_boxes.h"

#include <optional>
#include <vector>

class TextBlock;
class TextLine;
struct page_text;

// How the paragraph before a line ends when the line opens one.
enum class paragraph_close {
    none,        // nothing is written: the paragraph goes on, or its frame ends with the next
    frame_par,   // a \par, then its frame's group closes
    par_between, // its group closes, a \par, and the frame's group closes
    group,       // its group closes
};

struct framed_line {
    const TextLine* line = nullptr;
    int gapSpaces = 0, gapHalfPoints = 0;    // spaces, in this size, fill the gap from the fragment before
    paragraph_close closeBefore = paragraph_close::none;
    bool opens = false;                      // the line opens a paragraph...
    std::optional<int> frameSpacing;         // ...a frame of its own with this line spacing
    std::optional<int> firstIndent;
    bool bullet = false;                     // its leading list bullet is written as a bullet symbol
    bool last = false;                       // the block's last paragraph ends after it...
    bool inFrame = false;                    // ...a frame of its own being open
};

struct framed_block {
    frame_box frame;
    std::vector<framed_line> lines;
    bool endsInFrame = false; // the group that holds the text closed with the last line
};

struct frame_plan {
    std::vector<framed_block> blocks;          // the horizontal ones
    std::vector<const TextLine*> textBoxLines; // the rotated blocks' lines
};

// rawOrder: the lines are in the content stream's order, and indents start no paragraph.
framed_block planFramedBlock(const TextBlock& block, bool rawOrder);
frame_plan planFramedPage(const page_text& page, bool rawOrder);
