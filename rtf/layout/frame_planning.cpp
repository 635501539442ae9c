// The frame-based flowing layout: each block a positioned frame whose lines flow as
// paragraphs, with line spacing, first-line indents and breaks from the lines' geometry.

#include "rtf/layout/frame_planning.h"

#include "TK/tk_numbers.h"
#include "rtf/layout/page_plan.h"
#include "rtf/layout/plan_parameters.h"
#include "rtf/model/page_text.h"
#include "rtf/model/pdf_width_getter.h"
#include "rtf/model/reading_axis.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace plan_parameters;

constexpr Unicode32 en_dash = 0x2013;
constexpr unsigned low_quote_byte = 0x1e;

// The state of one block while its lines are planned.
struct frame_state {
    bool newParagraphPending = true;
    bool frameOpen = false;
    double spacing = 0;
    double previousSpacing = 0;
    double indent = 0;
    double lastBottom = 0;
    double lowestBottom = 0;
    const TextLine* previous = nullptr;
};

// Spacing between the lines of a paragraph: a gap of several lines is divided among
// them, keeping close to the spacing already in force.
double divideSpacing(double spacing, double f, const frame_state& state)
{
    int n = 1;
    if (f > min_divided_size && spacing > max_spacing_share * f) {
        n = 2;
        while (spacing / n > max_spacing_share * f) ++n;
        if (state.previousSpacing > 0 && spacing / n > state.previousSpacing + frame_spacing_tolerance &&
            std::fabs(state.previous->averageFontSize() - f) < frame_same_size_tolerance) {
            while (spacing / n - state.previousSpacing > frame_spacing_tolerance) ++n;
            if (std::fabs(spacing / n - state.previousSpacing) > frame_spacing_tolerance) --n;
            else if (spacing / n < f) --n;
        }
    }
    return spacing / std::max(n, 1);
}

void analyseSpacing(const TextLine& line, const TextBlock& block, frame_state& state)
{
    double f = line.averageFontSize();
    if (state.newParagraphPending) {
        state.spacing = 0;
        state.lastBottom = state.lowestBottom = line.yMax;
        state.indent = line.xMin - block.xMin;
        return;
    }
    state.spacing = line.yMax - state.lastBottom;
    if (state.spacing <= same_line_share * f && line.xMin >= state.previous->xMax) {
        state.spacing = 0;
        return;
    }
    const TextLine* current = &line;
    for (const TextLine* next = line.next; next != nullptr && next->firstWord != nullptr && next->xMin > current->xMax &&
                                           next->yMax - current->yMax < same_line_share * next->averageFontSize();
         current = next, next = next->next)
        f = std::max(f, next->averageFontSize());
    if (lowest_bottom_spacing_share * f < state.spacing && state.lastBottom < state.lowestBottom) state.spacing = line.yMax - state.lowestBottom;
    if (state.spacing < min_spacing_share * f) state.spacing = min_spacing_share * f;
    state.spacing = divideSpacing(state.spacing, f, state);
    state.indent = line.xMin - block.xMin;
}

// Spaces that fill the gap between a line fragment and the one before it on the same
// visual line, counted in the previous fragment's font.
void fillGap(const TextLine& line, const TextLine& previous, framed_line& item)
{
    const TextWord& first = *previous.firstWord;
    const double size = previous.averageFontSize();
    pdf_width_getter& widths = pdf_width_getter::instance();
    const measured_font font{first.faceName, static_cast<float>(size), first.isBold, first.isItalic};
    std::string text;
    double widthSum = 0;
    for (const TextWord* w = previous.firstWord; w != nullptr; w = w->next) {
        for (Unicode32 c : w->chars) text += static_cast<char>(c & 0xff);
        widthSum += w->xMax - w->xMin;
    }
    const double excess = widthSum + (line.xMin - previous.xMax) - 72 * widths.get_width(font, text);
    const double space = 72 * widths.get_width(font, " ");
    if (!(space > 0)) return;
    int n = tk_saturated_int(gap_spaces_widening * excess / space + 0.5);
    if (n > many_gap_spaces && size < many_gap_spaces_size)
        n = tk_saturated_int(n / std::sqrt(1 + many_gap_spaces_damping * n * n));
    if (n <= 0) return;
    item.gapSpaces = n;
    item.gapHalfPoints = tk_saturated_int(2 * size);
}

bool startsParagraph(const TextLine& line, const TextBlock& block, const frame_state& state, bool indented,
                     double frameWidth)
{
    if (state.newParagraphPending || indented) return true;
    if (state.spacing > frame_break_min_spacing &&
        std::fabs(state.spacing - state.previousSpacing) > frame_spacing_tolerance)
        return true;
    const Unicode32 c = line.chars.empty() ? 0 : line.chars[0];
    if (isListBullet(c) || c == en_dash || (c & 0xff) == low_quote_byte) return true;
    const TextLine& previous = *state.previous;
    if (previous.fittedWidth() + line.firstWord->measure() + (previous.xMin - block.xMin) < frameWidth) return true;
    return line.firstWord == line.lastWord && line.firstWord->len > 1;
}

// How the open paragraph ends: a paragraph of a new spacing was a frame of its own.
paragraph_close closeParagraph(frame_state& state)
{
    const bool ownFrame = state.spacing > own_frame_spacing;
    const bool frameOpen = state.frameOpen;
    state.frameOpen = false;
    if (ownFrame) return frameOpen ? paragraph_close::frame_par : paragraph_close::par_between;
    return frameOpen ? paragraph_close::none : paragraph_close::group;
}

// The lines of one horizontal block, each placed against the one before.
class block_planner {
public:
    block_planner(const TextBlock& blockArg, bool rawOrderArg) : block(blockArg), rawOrder(rawOrderArg)
    {
        plan.frame = blockFrameOf(blockArg);
    }

    // One line: where it lies against the one before, whether it starts a paragraph, and
    // the end of the block after its last line.
    void planLine(const TextLine& line)
    {
        framed_line& item = plan.lines.emplace_back();
        item.line = &line;
        placeLine(line, item);
        const bool indented = !rawOrder && block.lineCount != 1 && line.xMin > block.xMin + indent_threshold;
        item.opens = startsParagraph(line, block, state, indented, plan.frame.w / 20.0);
        if (item.opens && !state.newParagraphPending) item.closeBefore = closeParagraph(state);
        if (item.opens) openParagraph(indented, item);
        state.newParagraphPending = false;
        item.bullet = line.len > 0 && isListBullet(line.chars[0]);
        item.last = line.next == nullptr || line.next->firstWord == nullptr;
        item.inFrame = state.frameOpen;
        state.previous = &line;
    }

    framed_block finish()
    {
        plan.endsInFrame = state.frameOpen;
        return std::move(plan);
    }

private:
    // The line's spacing from the line above, the spaces that fill a gap on the same visual
    // line, and the bottoms the next line's spacing is measured from.
    void placeLine(const TextLine& line, framed_line& item)
    {
        analyseSpacing(line, block, state);
        if (state.previous != nullptr) fillGap(line, *state.previous, item);
        if (state.spacing != 0) state.lastBottom = state.lowestBottom = line.yMax;
        else state.lowestBottom = std::max(state.lowestBottom, line.yMax);
    }

    // A new paragraph; with a new spacing it is a frame of its own stating its position,
    // spacing and formatting in full.
    void openParagraph(bool indented, framed_line& item)
    {
        if (state.spacing > own_frame_spacing || state.newParagraphPending) {
            item.frameSpacing = twips(state.spacing);
            state.previousSpacing = state.spacing;
            state.frameOpen = true;
        }
        if (indented) item.firstIndent = twips(state.indent);
    }

    const TextBlock& block;
    bool rawOrder;
    frame_state state;
    framed_block plan;
};

} // namespace

framed_block planFramedBlock(const TextBlock& block, bool rawOrder)
{
    block_planner planner(block, rawOrder);
    for (const TextLine* line = block.firstLine; line != nullptr && line->firstWord != nullptr; line = line->next)
        planner.planLine(*line);
    return planner.finish();
}

frame_plan planFramedPage(const page_text& page, bool rawOrder)
{
    frame_plan plan;
    for (const auto& block : page.blockArray) {
        if (block->firstLine == nullptr) continue;
        if (isHorizontal(block->rotation)) {
            plan.blocks.push_back(planFramedBlock(*block, rawOrder));
            continue;
        }
        for (const TextLine* line = block->firstLine; line != nullptr && line->firstWord != nullptr; line = line->next)
            plan.textBoxLines.push_back(line);
    }
    return plan;
}
