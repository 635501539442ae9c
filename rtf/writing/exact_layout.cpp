// The exact layout: every horizontal line in its own positioned frame, every rotated
// line in a text box.

#include "TK/tk_trace.h"
#include "rtf/layout/exact_planning.h"
#include "rtf/layout/line_boxes.h"
#include "rtf/writing/exact_layout.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"

#include <algorithm>
#include <vector>

namespace {

// Vertical writing keeps its glyphs upright; turned text turns them with the line.
int textFlowOf(const TextLine& line)
{
    if (line.firstWord != nullptr && line.firstWord->upright()) return 1;
    return line.rotation == 1 ? 3 : line.rotation == 3 ? 2 : 0;
}

} // namespace

void exactLineFrame(rtf_stream& out, const TextLine& line, double pageWidth)
{
    const frame_box frame = lineFrameOf(line, pageWidth);
    out.writef("{\\phpg\\posx%d\\pvpg\\posy%d\\absw%d\\absh%d \\li-5\\ri-15 ", frame.x, frame.y, frame.w, frame.h);
}

// The shape geometry and text are written inside the shape instruction, as Word writes
// them: LibreOffice 7.4 reads a shape text that follows the instruction as a white frame
// with a border and unturned text, which covers the text beneath it, and looks for the
// geometry nowhere else; inside the instruction it honours fFilled, fLine and txflTextFlow.
// The box grows to fit its text (fFitShapeToText), so that a line whose box came out too
// short is not cut off. The shape has no \shpz: LibreOffice puts a shape with one under
// every frame, while without one it stacks the shape in document order.
void textBoxOpening(rtf_stream& out, const TextLine& line)
{
    const shape_box box = textBoxOf(line);
    out.writef("{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\n", box.left, box.top, box.right,
               box.bottom);
    out.write("\\shpfhdr0\\shpbxpage\\shpbypage\\shpwr3\\shpwrk0\\shpfblwtxt0\n");
    out.write("{\\sp{\\sn fLine}{\\sv 0}}{\\sp{\\sn shapeType}{\\sv 202}}\n");
    out.write("{\\sp{\\sn dxTextLeft}{\\sv 0}}{\\sp{\\sn dxTextRight}{\\sv 0}}\n");
    out.write("{\\sp{\\sn dyTextTop}{\\sv 0}}{\\sp{\\sn dyTextBottom}{\\sv 0}}\n");
    out.write("{\\sp{\\sn fFilled}{\\sv 0}}{\\sp{\\sn fFitShapeToText}{\\sv 1}}\n");
    out.writef("{\\sp{\\sn txflTextFlow}{\\sv %d}}{\\shptxt ", textFlowOf(line));
}

namespace {

// The line's text in a group of its own, which states its formatting in full and ends it.
void writeBoxText(rtf_stream& out, const colour_list& colours, const TextLine& line, writer_flags& flags)
{
    TagWord boxTag;
    boxTag.setFrom(line.firstWord, wordColour(colours, *line.firstWord));
    out.write(boxTag.getTagWord(nullptr, 0));
    dumpLine(out, boxTag, colours, line, flags);
    if (flags.linkOpen) closeLink(out, boxTag, flags);
    out.write("\\par");
}

} // namespace

// The text is written twice: as the shape's text, which word processors show, and as the
// shape's result, a plain paragraph for readers that skip shapes (pandoc), which word
// processors skip in turn.
void dumpTextBoxLine(rtf_stream& out, const colour_list& colours, const TextLine& line, writer_flags& flags)
{
    const writer_flags before = flags;
    textBoxOpening(out, line);
    writeBoxText(out, colours, line, flags);
    out.write("}}{\\shprslt ");
    writer_flags resultFlags = before;
    writeBoxText(out, colours, line, resultFlags);
    out.write("}}\n");
}

// Without a page picture every horizontal line is a positioned frame, which word processors
// edit as text. LibreOffice paints frames white, though, so over a picture every line is a
// text box that is not filled, and the picture shows through. The frames anchor to the
// paragraph that ends the page; the picture and the text boxes stand in it, the text boxes
// after the frames, since LibreOffice puts a shape written before a frame inside that frame
// and stacks frames and shapes in document order. The paragraph is one point high, so that
// even a page shorter than a line stays one page.
void dumpExact(rtf_stream& out, const colour_list& colours, const page_text& page, bool physLayout, bool rawOrder)
{
    trace(1, "Got: physLayout=%d, rawOrder=%d", physLayout ? 1 : 0, rawOrder ? 1 : 0);
    const bool overPicture = out.hasHeld();
    writer_flags flags;
    flags.placedLines = true;
    const auto writeLine = [&](const exact_line& item) {
        const TextLine& line = *item.line;
        flags.bulletPending = item.bullet;
        if (overPicture || item.turned) {
            dumpTextBoxLine(out, colours, line, flags);
            return;
        }
        exactLineFrame(out, line, page.pageWidth);
        // Each line is a group of its own and states its formatting in full.
        TagWord lineTag;
        dumpLine(out, lineTag, colours, line, flags);
        if (flags.linkOpen) closeLink(out, lineTag, flags);
        out.write("\\par}\r\n");
    };
    std::vector<exact_line> textBoxLines;
    for (const exact_line& item : planExactLines(page)) {
        if (overPicture || item.turned) textBoxLines.push_back(item);
        else writeLine(item);
    }
    out.write("\\pard\\plain\\sl-20\\fs2 ");
    out.writeHeld();
    // Turned lines after the others, so that they lie over the lines they cross.
    std::stable_partition(textBoxLines.begin(), textBoxLines.end(), [](const exact_line& item) { return !item.turned; });
    for (const exact_line& item : textBoxLines) writeLine(item);
    out.write("\\par\r\n");
}
