// Planned runs of lines as paragraphs: each line's tab or gap, the paragraph it opens, and
// its text.

#include "rtf/writing/paragraph_writer.h"

#include "TK/tk_trace.h"
#include "rtf/writing/rtf_stream.h"

paragraph_writer::paragraph_writer(rtf_stream& outArg, const colour_list& coloursArg, section_flags& sectionsArg)
    : out(outArg), colours(coloursArg), sections(sectionsArg)
{
}

void paragraph_writer::endParagraph()
{
    if (sections.paragraphEnded) return;
    out.write("\\par\n");
    sections.paragraphEnded = true;
}

void paragraph_writer::writeBlankLines(const blank_lines& blanks)
{
    if (blanks.count == 0) return;
    out.writef("\\sl-%d\\fs%d", blanks.firstSpacing, blanks.firstHalfPoints);
    out.writeHeld();
    out.write("\\par");
    if (blanks.count > 1) {
        out.writef("\\sl-%d\\fs%d%s", blanks.fullSpacing, blanks.fullHalfPoints, "\\par");
        for (int i = 0; i < blanks.count - 2; ++i) out.write("\\par");
    }
    out.write("\\pard");
}

void paragraph_writer::writeRun(const line_run& run)
{
    writer_flags flags;
    for (const planned_line& item : run.lines) {
        out.write("\\plain");
        // A fragment's stop is stated before its tab, unless its paragraph stated it: word
        // processors that read tab stops only before a paragraph's text still find it there.
        if (item.tab) {
            if (item.statesTab) writeTabStop(*item.tab);
            out.write("\\tab ");
        }
        if (item.gapAbove) {
            endParagraph();
            writeBlankLines(*item.gapAbove);
        }
        if (item.paragraph) writeParagraphStart(*item.paragraph, flags);
        writeLine(item, run.inTable, flags);
    }
    if (run.endsWithLineBreak) out.write("\r\n");
}

void paragraph_writer::writeTabStop(const tab_stop& stop)
{
    out.writef(stop.led ? "\\tqr\\tldot\\tx%d " : "\\tx%d ", stop.at);
}

void paragraph_writer::writeParagraphStart(const paragraph_start& paragraph, writer_flags& flags)
{
    endParagraph();
    out.write("\\pard");
    if (paragraph.rightToLeft) out.write("\\rtlpar");
    if (paragraph.inTable) out.write("\\intbl ");
    if (paragraph.spaceBefore) out.writef("\\sb%d ", *paragraph.spaceBefore);
    if (paragraph.lineSpacing) out.writef("\\sl-%d ", *paragraph.lineSpacing);
    if (paragraph.rightAligned) out.write("\\qr ");
    if (paragraph.justified) out.write("\\qj ");
    // Readers count a right-to-left paragraph's indents from where it starts, at the
    // right: its \li stands at the right, its \ri at the left.
    const bool rightToLeft = paragraph.rightToLeft;
    out.writef("\\li%d ", rightToLeft ? paragraph.rightIndent : paragraph.leftIndent);
    out.writef("\\ri%d ", rightToLeft ? paragraph.leftIndent : paragraph.rightIndent);
    if (paragraph.firstIndent) out.writef("\\fi%d ", *paragraph.firstIndent);
    for (const tab_stop& stop : paragraph.tabs) writeTabStop(stop);
    flags.justifiedLines = paragraph.justified;
}

// The line's text, a leading bullet written as \bullet; after it there is text since the
// last section break and no \par, and a hyperlink field open in it closes.
void paragraph_writer::writeLine(const planned_line& item, bool inTable, writer_flags& flags)
{
    const TextLine& l = *item.line;
    trace(1, "Before dumpChar cycle, line->len=%d", l.len);
    trace(1, "Word length=%d", l.firstWord->len);
    flags.bulletPending = item.bullet;
    flags.keptHyphenEnds = item.keptHyphenEnd;
    flags.optionalHyphenEnds = item.optionalHyphenEnd;
    flags.leaderStart = item.leaderStart;
    flags.squeezedLine = item.squeezed;
    // After \plain every line states its formatting in full.
    TagWord lineTag;
    if (!inTable) out.writeHeld();
    dumpLine(out, lineTag, colours, l, flags);
    sections.sectionStarted = false;
    sections.paragraphEnded = false;
    if (flags.linkOpen) closeLink(out, lineTag, flags);
    out.write("\r\n");
}
