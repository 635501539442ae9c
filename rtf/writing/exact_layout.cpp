// The exact layout: every horizontal line in its own positioned frame, every rotated
// line in a text box.

#include "TK/tk_trace.h"
#include "rtf/writing/exact_layout.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"
#include "rtf/writing/writing_parameters.h"

#include <algorithm>
#include <vector>

namespace {

using namespace writing_parameters;

int textFlowOf(int rotation)
{
    return rotation == 1 ? 3 : rotation == 3 ? 2 : 0;
}

} // namespace

void exactLineFrame(rtf_stream& out, const TextLine& line, double pageWidth)
{
    const int width = std::min(twips((std::max(line.xMin, line.xMax) - std::min(line.xMin, line.xMax)) * frame_widening),
                               twips(pageWidth));
    const int height = twips(std::max(line.yMin, line.yMax) - std::min(line.yMin, line.yMax));
    out.writef("{\\phpg\\posx%d\\pvpg\\posy%d\\absw%d\\absh%d \\li-5\\ri-15 ", twips(line.xMin), twips(line.yMin), width,
               height);
}

// The shape text is written inside the shape instruction, as Word writes it: LibreOffice
// 7.4 reads a shape text that follows the instruction as a white frame with a border and
// unturned text, which covers the text beneath it; inside the instruction it honours
// fFilled, fLine and txflTextFlow. The box grows to fit its text (fFitShapeToText), so
// that a line whose box came out too short is not cut off. The shape has no \shpz:
// LibreOffice puts a shape with one under every frame, while without one it stacks the
// shape in document order.
void textBoxOpening(rtf_stream& out, const TextLine& line)
{
    out.writef("{\\shp\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\n", twips(std::min(line.xMin, line.xMax)),
               twips(std::min(line.yMin, line.yMax)), twips(std::max(line.xMin, line.xMax)),
               twips(std::max(line.yMin, line.yMax)));
    out.write("\\shpfhdr0\\shpbxpage\\shpbypage\\shpwr3\\shpwrk0\\shpfblwtxt0\n");
    out.write("{\\*\\shpinst {\\sp{\\sn fLine}{\\sv 0}}{\\sp{\\sn shapeType}{\\sv 202}}\n");
    out.write("{\\sp{\\sn dxTextLeft}{\\sv 0}}{\\sp{\\sn dxTextRight}{\\sv 0}}\n");
    out.write("{\\sp{\\sn dyTextTop}{\\sv 0}}{\\sp{\\sn dyTextBottom}{\\sv 0}}\n");
    out.write("{\\sp{\\sn fFilled}{\\sv 0}}{\\sp{\\sn fFitShapeToText}{\\sv 1}}\n");
    out.writef("{\\sp{\\sn txflTextFlow}{\\sv %d}}{\\shptxt ", textFlowOf(line.rotation));
}

void textBoxClosing(rtf_stream& out)
{
    out.write("}}}");
}

void dumpTextBoxLine(rtf_stream& out, const colour_list& colours, const TextLine& line, writer_flags& flags)
{
    textBoxOpening(out, line);
    // The text box is a group of its own: its formatting ends with it.
    TagWord boxTag;
    boxTag.setFrom(line.firstWord, wordColour(colours, *line.firstWord));
    out.write(boxTag.getTagWord(nullptr, 0));
    dumpLine(out, boxTag, colours, line, flags);
    if (flags.linkOpen) closeLink(out, boxTag, flags);
    textBoxClosing(out);
    out.put('\n');
}

void dumpExact(rtf_stream& out, const colour_list& colours, const page_text& page, bool physLayout, bool rawOrder)
{
    trace(1, "Got: physLayout=%d, rawOrder=%d", physLayout ? 1 : 0, rawOrder ? 1 : 0);
    // LibreOffice puts a shape written before a frame inside that frame, where the page
    // picture is cut off, and anchors frames to the next ordinary paragraph: the picture
    // gets a paragraph of its own, and the page ends with one for its frames.
    out.write("\\par\r\n");
    writer_flags flags;
    const auto writeLine = [&](const TextLine& line) {
        flags.bulletPending = false;
        const bool textBox = line.firstWord->textFlow != 0;
        if (textBox) textBoxOpening(out, line);
        else exactLineFrame(out, line, page.pageWidth);
        if (!textBox && line.len > 0 && isListBullet(line.chars[0])) flags.bulletPending = true;
        // Each line is a group of its own and states its formatting in full.
        TagWord lineTag;
        dumpLine(out, lineTag, colours, line, flags);
        if (flags.linkOpen) closeLink(out, lineTag, flags);
        out.write("\\par");
        if (textBox) textBoxClosing(out);
        else out.put('}');
        out.write("\r\n");
    };
    // The text boxes follow the line frames: LibreOffice stacks frames and shapes in
    // document order, and a rotated line must lie over the frames it crosses.
    std::vector<const TextLine*> textBoxLines;
    for (const auto& flow : page.flowList) {
        for (const TextBlock* block = flow->firstBlock; block != nullptr; block = block->next) {
            for (const TextLine* line = block->firstLine; line != nullptr && line->firstWord != nullptr;
                 line = line->next) {
                if (line->firstWord->textFlow != 0) textBoxLines.push_back(line);
                else writeLine(*line);
            }
        }
    }
    for (const TextLine* line : textBoxLines) writeLine(*line);
    out.write("\\pard\\plain\\par\r\n");
}
