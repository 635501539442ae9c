// The frame-based flowing layout written from its plan: each block a positioned frame
// whose lines flow as paragraphs, the rotated blocks' lines in text boxes.

#include "rtf/writing/frame_layout.h"

#include "TK/tk_trace.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"

#include <vector>

namespace {

// The formatting in force where each open group began; it returns when the group closes.
class group_stack {
public:
    void open(rtf_stream& out, const TagWord& tag)
    {
        out.put('{');
        bases.push_back(tag);
    }
    void close(rtf_stream& out, TagWord& tag)
    {
        out.put('}');
        if (bases.empty()) return;
        tag = bases.back();
        bases.pop_back();
    }

private:
    std::vector<TagWord> bases;
};

void openOrCloseLink(rtf_stream& out, const TextWord& first, TagWord& tag, writer_flags& flags)
{
    if (first.link != nullptr) {
        trace(1, "Got uriLink (b_Link=%d)", flags.linkOpen ? 1 : 0);
        if (!flags.linkOpen) openLink(out, *first.link, tag, flags);
    } else if (flags.linkOpen) {
        closeLink(out, tag, flags);
    }
}

// The lines of one planned block; the formatting in force and the open hyperlink come
// from the page and go back to it.
class block_writer {
public:
    block_writer(rtf_stream& outArg, const colour_list& coloursArg, TagWord& tagArg, writer_flags& flagsArg,
                 const framed_block& blockArg)
        : out(outArg), colours(coloursArg), tag(tagArg), flags(flagsArg), block(blockArg)
    {
    }

    void write()
    {
        for (const framed_line& item : block.lines) writeLine(item);
        // The group that holds the block's text ends.
        if (!block.endsInFrame) groups.close(out, tag);
        out.write("\r\n");
    }

private:
    void writeLine(const framed_line& item)
    {
        fillGap(item);
        closeParagraph(item.closeBefore);
        if (item.opens) openParagraph(item);
        writeText(item);
        if (item.last) closeLastParagraph(item.inFrame);
        out.write("\r\n");
    }

    void fillGap(const framed_line& item)
    {
        if (item.gapSpaces <= 0) return;
        out.writef("{\\fs%d ", item.gapHalfPoints);
        for (int i = 0; i < item.gapSpaces; ++i) {
            trace(1, "Drawing spaces");
            out.put(' ');
        }
        out.put('}');
    }

    void closeParagraph(paragraph_close close)
    {
        switch (close) {
        case paragraph_close::none: break;
        case paragraph_close::frame_par:
            out.write("\\par");
            groups.close(out, tag);
            break;
        case paragraph_close::par_between:
            groups.close(out, tag);
            out.write("\\par");
            groups.close(out, tag);
            break;
        case paragraph_close::group: groups.close(out, tag); break;
        }
    }

    // A new paragraph's group; a frame of its own states its position, spacing and
    // formatting in full.
    void openParagraph(const framed_line& item)
    {
        const TextWord& first = *item.line->firstWord;
        if (flags.linkOpen && first.link == nullptr) closeLink(out, tag, flags);
        out.put('\n');
        groups.open(out, tag);
        if (item.frameSpacing) {
            const frame_box& frame = block.frame;
            out.writef("\\phpg\\posx%d\\pvpg\\posy%d\\absw%d\\absh%d ", frame.x, frame.y, frame.w, frame.h);
            out.writef("\\li-5\\ri-15\\sl-%d ", *item.frameSpacing);
            tag.setFrom(&first, wordColour(colours, first));
            out.write(tag.getTagWord(nullptr, 0));
        }
        if (item.firstIndent) out.writef("\\fi%d ", *item.firstIndent);
    }

    // The line's text, inside its hyperlink field and its first word's group.
    void writeText(const framed_line& item)
    {
        const TextLine& line = *item.line;
        openOrCloseLink(out, *line.firstWord, tag, flags);
        openWordGroup(out, tag, *line.firstWord, wordColour(colours, *line.firstWord), flags);
        trace(1, "Before dumpChar cycle, line->len=%d", line.len);
        trace(1, "Word length=%d", line.firstWord->len);
        flags.bulletPending = item.bullet;
        dumpLine(out, tag, colours, line, flags);
    }

    // The block's last paragraph ends, with its hyperlink field.
    void closeLastParagraph(bool inFrame)
    {
        if (flags.linkOpen) closeLink(out, tag, flags);
        if (inFrame) {
            out.write("\\par");
            groups.close(out, tag);
        } else {
            groups.close(out, tag);
            out.write("\\par");
        }
    }

    rtf_stream& out;
    const colour_list& colours;
    TagWord& tag;
    writer_flags& flags;
    const framed_block& block;
    group_stack groups;
};

} // namespace

frame_writer::frame_writer(rtf_stream& outArg, const colour_list& coloursArg) : out(outArg), colours(coloursArg) {}

// Rotated blocks become text boxes; they follow the framed blocks, so that LibreOffice,
// which stacks frames and shapes in document order, draws them over the frames. The page
// ends with the paragraph its frames anchor to, which holds the picture and the text boxes.
void frame_writer::writePage(const frame_plan& page)
{
    for (const framed_block& block : page.blocks) writeBlock(block);
    {
        const held_writes anchored(out);
        for (const TextLine* line : page.textBoxLines) dumpTextBoxLine(out, colours, *line, pageFlags);
    }
    out.writeAnchorParagraph();
}

void frame_writer::writeBlock(const framed_block& block)
{
    block_writer(out, colours, pageTag, pageFlags, block).write();
}
