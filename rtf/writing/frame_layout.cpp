// The frame-based flowing layout: each block a positioned frame whose lines flow as
// paragraphs, with line spacing, first-line indents and breaks from the lines' geometry.

#include "TK/tk_numbers.h"
#include "TK/tk_trace.h"
#include "rtf/model/pdf_width_getter.h"
#include "rtf/model/reading_axis.h"
#include "rtf/writing/frame_layout.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"
#include "rtf/layout/plan_parameters.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace plan_parameters;

constexpr Unicode32 en_dash = 0x2013;
constexpr unsigned low_quote_byte = 0x1e;

// The state of one block while its lines are written.
struct frame_state {
    bool newParagraphPending = true;
    bool frameOpen = false;
    double spacing = 0;
    double previousSpacing = 0;
    double indent = 0;
    double lastBottom = 0;
    double lowestBottom = 0;
    const TextLine* previous = nullptr;
    // The formatting in force where each open group began; it returns when the group closes.
    std::vector<TagWord> groupBases;

    void openGroup(rtf_stream& out, const TagWord& tag)
    {
        out.put('{');
        groupBases.push_back(tag);
    }
    void closeGroup(rtf_stream& out, TagWord& tag)
    {
        out.put('}');
        if (groupBases.empty()) return;
        tag = groupBases.back();
        groupBases.pop_back();
    }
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
void fillGap(rtf_stream& out, const TextLine& line, const TextLine& previous)
{
    const TextWord& first = *previous.firstWord;
    const double size = previous.averageFontSize();
    pdf_width_getter& widths = pdf_width_getter::instance();
    widths.set_font(first.faceName, static_cast<float>(size), first.isBold, first.isItalic);
    std::string text;
    double widthSum = 0;
    for (const TextWord* w = previous.firstWord; w != nullptr; w = w->next) {
        for (Unicode32 c : w->chars) text += static_cast<char>(c & 0xff);
        widthSum += w->xMax - w->xMin;
    }
    const double excess = widthSum + (line.xMin - previous.xMax) - 72 * widths.get_width(text);
    const double space = 72 * widths.get_width(" ");
    if (!(space > 0)) return;
    int n = tk_saturated_int(gap_spaces_widening * excess / space + 0.5);
    if (n > many_gap_spaces && size < many_gap_spaces_size)
        n = tk_saturated_int(n / std::sqrt(1 + many_gap_spaces_damping * n * n));
    if (n <= 0) return;
    out.writef("{\\fs%d ", tk_saturated_int(2 * size));
    for (int i = 0; i < n; ++i) {
        trace(1, "Drawing spaces");
        out.put(' ');
    }
    out.put('}');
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

void closeParagraph(rtf_stream& out, frame_state& state, TagWord& tag)
{
    if (state.spacing > own_frame_spacing && state.frameOpen) {
        out.write("\\par");
        state.closeGroup(out, tag);
        state.frameOpen = false;
    } else if (state.spacing > own_frame_spacing) {
        state.closeGroup(out, tag);
        out.write("\\par");
        state.closeGroup(out, tag);
    } else if (state.frameOpen) {
        state.frameOpen = false;
    } else {
        state.closeGroup(out, tag);
    }
}

void openOrCloseLink(rtf_stream& out, const TextWord& first, TagWord& tag, writer_flags& flags)
{
    if (first.link != nullptr) {
        trace(1, "Got uriLink (b_Link=%d)", flags.linkOpen ? 1 : 0);
        if (!flags.linkOpen) openLink(out, *first.link, tag, flags);
    } else if (flags.linkOpen) {
        closeLink(out, tag, flags);
    }
}


// The positioned frame of a block, in twips.
struct frame_box {
    int x, y, w, h;
};

frame_box frameOf(const TextBlock& block)
{
    return {twips(block.xMin), twips(block.yMin), twips((block.xMax - block.xMin) * frame_widening),
            twips((block.yMax - block.yMin) * frame_height_share)};
}

// The lines of one horizontal block as paragraphs in frames; the formatting in force and
// the open hyperlink come from the page and go back to it.
class framed_block {
public:
    framed_block(rtf_stream& outArg, const colour_list& coloursArg, TagWord& tagArg, writer_flags& flagsArg,
                 const TextBlock& blockArg, bool rawOrderArg)
        : out(outArg), colours(coloursArg), tag(tagArg), flags(flagsArg), block(blockArg), rawOrder(rawOrderArg),
          frame(frameOf(blockArg))
    {
    }

    // One line: where it lies against the one before, whether it starts a paragraph, its
    // text, and the end of the block after its last line.
    void writeLine(const TextLine& line)
    {
        placeLine(line);
        const bool indented = !rawOrder && block.lineCount != 1 && line.xMin > block.xMin + indent_threshold;
        const bool newParagraph = startsParagraph(line, block, state, indented, frame.w / 20.0);
        if (newParagraph && !state.newParagraphPending) closeParagraph(out, state, tag);
        if (newParagraph) openParagraph(line, indented);
        writeText(line);
        const bool lastLine = line.next == nullptr || line.next->firstWord == nullptr;
        if (lastLine) closeLastParagraph();
        out.write("\r\n");
        state.previous = &line;
    }

    // After the last line: the group that holds the block's text ends.
    void finish()
    {
        if (!state.frameOpen) state.closeGroup(out, tag);
        out.write("\r\n");
    }

private:
    // The line's spacing from the line above, the spaces that fill a gap on the same visual
    // line, and the bottoms the next line's spacing is measured from.
    void placeLine(const TextLine& line)
    {
        analyseSpacing(line, block, state);
        if (state.previous != nullptr) fillGap(out, line, *state.previous);
        if (state.spacing != 0) state.lastBottom = state.lowestBottom = line.yMax;
        else state.lowestBottom = std::max(state.lowestBottom, line.yMax);
    }

    // A new paragraph's group; with a new spacing it is a frame of its own stating its
    // position, spacing and formatting in full.
    void openParagraph(const TextLine& line, bool indented)
    {
        if (flags.linkOpen && line.firstWord->link == nullptr) closeLink(out, tag, flags);
        out.put('\n');
        state.openGroup(out, tag);
        if (state.spacing > own_frame_spacing || state.newParagraphPending) {
            out.writef("\\phpg\\posx%d\\pvpg\\posy%d\\absw%d\\absh%d ", frame.x, frame.y, frame.w, frame.h);
            out.writef("\\li-5\\ri-15\\sl-%d ", twips(state.spacing));
            state.previousSpacing = state.spacing;
            state.frameOpen = true;
            tag.setFrom(line.firstWord, wordColour(colours, *line.firstWord));
            out.write(tag.getTagWord(nullptr, 0));
        }
        if (indented) out.writef("\\fi%d ", twips(state.indent));
    }

    // The line's text, inside its hyperlink field and its first word's group.
    void writeText(const TextLine& line)
    {
        openOrCloseLink(out, *line.firstWord, tag, flags);
        state.newParagraphPending = false;
        openWordGroup(out, tag, *line.firstWord, wordColour(colours, *line.firstWord), flags);
        trace(1, "Before dumpChar cycle, line->len=%d", line.len);
        trace(1, "Word length=%d", line.firstWord->len);
        flags.bulletPending = line.len > 0 && isListBullet(line.chars[0]);
        dumpLine(out, tag, colours, line, flags);
    }

    // The block's last paragraph ends, with its hyperlink field.
    void closeLastParagraph()
    {
        if (flags.linkOpen) closeLink(out, tag, flags);
        if (state.frameOpen) {
            out.write("\\par");
            state.closeGroup(out, tag);
        } else {
            state.closeGroup(out, tag);
            out.write("\\par");
        }
    }

    rtf_stream& out;
    const colour_list& colours;
    TagWord& tag;
    writer_flags& flags;
    const TextBlock& block;
    bool rawOrder;
    frame_box frame;
    frame_state state;
};

} // namespace

frame_writer::frame_writer(rtf_stream& outArg, const colour_list& coloursArg, bool rawOrderArg)
    : out(outArg), colours(coloursArg), rawOrder(rawOrderArg)
{
}

// Rotated blocks become text boxes; they follow the framed blocks, so that LibreOffice,
// which stacks frames and shapes in document order, draws them over the frames. The page
// ends with the paragraph its frames anchor to, which holds the picture and the text boxes.
void frame_writer::dumpFramedPage(const page_text& page)
{
    for (const auto& block : page.blockArray)
        if (isHorizontal(block->rotation)) dumpFramedBlock(*block);
    {
        const held_writes anchored(out);
        for (const auto& block : page.blockArray)
            if (!isHorizontal(block->rotation)) dumpFramedBlock(*block);
    }
    out.writeAnchorParagraph();
}

void frame_writer::dumpFramedBlock(const TextBlock& block)
{
    if (!isHorizontal(block.rotation)) {
        for (const TextLine* line = block.firstLine; line != nullptr && line->firstWord != nullptr; line = line->next)
            dumpTextBoxLine(out, colours, *line, pageFlags);
        return;
    }
    if (block.firstLine == nullptr) return;
    framed_block framed(out, colours, pageTag, pageFlags, block, rawOrder);
    for (const TextLine* line = block.firstLine; line != nullptr && line->firstWord != nullptr; line = line->next)
        framed.writeLine(*line);
    framed.finish();
}
