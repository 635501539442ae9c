// Where positioned frames and text boxes stand on the page, in twips: a frame as wide as
// its text and a little more, which the reader's faces may set wider than the PDF's.
#pragma once

class TextBlock;
class TextLine;

struct frame_box {
    int x = 0, y = 0, w = 0, h = 0;
};

struct shape_box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The exact layout's frame of one line, no wider than the page.
frame_box lineFrameOf(const TextLine& line, double pageWidth);
// The frame layout's frame of a block.
frame_box blockFrameOf(const TextBlock& block);
// The text box around a line of any rotation.
shape_box textBoxOf(const TextLine& line);
