// Frames and text boxes around lines and blocks.

#include "rtf/layout/line_boxes.h"

#include "rtf/layout/page_plan.h"
#include "rtf/layout/plan_parameters.h"
#include "rtf/model/TextBlock.h"

#include <algorithm>

namespace {

using namespace plan_parameters;

// The top of an upright line's box, from which the reader's ascent brings its baseline onto
// the source's; the box of any other line is its glyphs' extent.
double boxTop(const TextLine& line)
{
    const double top = std::min(line.yMin, line.yMax);
    if (line.rotation != 0) return top;
    const double ascent = line.readerAscent();
    return ascent > 0 ? line.baseline - ascent : top;
}

} // namespace

frame_box lineFrameOf(const TextLine& line, double pageWidth)
{
    const int width = std::min(twips((std::max(line.xMin, line.xMax) - std::min(line.xMin, line.xMax)) * frame_widening),
                               twips(pageWidth));
    const double top = boxTop(line);
    return {twips(line.xMin), twips(top), width, twips(std::max(line.yMin, line.yMax) - top)};
}

frame_box blockFrameOf(const TextBlock& block)
{
    return {twips(block.xMin), twips(block.yMin), twips((block.xMax - block.xMin) * frame_widening),
            twips((block.yMax - block.yMin) * frame_height_share)};
}

// A line's box is as much longer than its text as a frame is wider, on the side where its
// text ends: readers set the text in faces of their own and wrap what overruns the box.
shape_box textBoxOf(const TextLine& line)
{
    const double left = std::min(line.xMin, line.xMax), right = std::max(line.xMin, line.xMax);
    const double top = boxTop(line), bottom = std::max(line.yMin, line.yMax);
    if (line.rotation == 0 || line.rotation == 2)
        return {twips(left), twips(top), twips(left + (right - left) * frame_widening), twips(bottom)};
    const double extra = (bottom - top) * (frame_widening - 1);
    if (line.rotation == 1) return {twips(left), twips(top), twips(right), twips(bottom + extra)};
    return {twips(left), twips(top - extra), twips(right), twips(bottom)};
}
