// Planned tables: row definitions with their cells' merges, borders and edges, then the
// cells' text.

#include "rtf/writing/table_writer.h"

#include "rtf/writing/rtf_stream.h"

table_writer::table_writer(rtf_stream& outArg, const colour_list& coloursArg, section_flags& sectionsArg,
                           paragraph_writer& paragraphsArg)
    : out(outArg), colours(coloursArg), sections(sectionsArg), paragraphs(paragraphsArg)
{
}

void table_writer::writeTable(const table_plan& table)
{
    if (table.empty) return;
    const int borderColour =
        table.ruleColour ? colours.rgbIndex((*table.ruleColour)[0], (*table.ruleColour)[1], (*table.ruleColour)[2]) : 1;
    // A \par after the row definition would draw the text before it into the first cell.
    paragraphs.endParagraph();
    paragraphs.writeBlankLines(table.above);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (i > 0) out.write("\\row\n");
        writeRowDefinition(table.rows[i], table.ruleWidth, borderColour);
        for (const cell_plan& cell : table.rows[i].cells) {
            paragraphs.writeRun(cell.text);
            sections.paragraphEnded = true;
            out.write("\\cell\n");
        }
    }
    out.write("\\row\\pard\n");
    sections.paragraphEnded = true;
}

void table_writer::writeRowDefinition(const row_plan& row, int ruleWidth, int borderColour)
{
    // Shapes held for the page's first paragraph would be placed in a cell.
    out.writeHeldParagraph();
    out.writef("\\trowd\\trql\\trgaph0\\trrh%d\\trleft%d\n", row.height, row.left);
    // Cells align at the top: each cell's first line is spaced down from the row's top to
    // where it stands in the PDF.
    for (const cell_plan& cell : row.cells) {
        out.write("\\clvertalt\n");
        if (cell.down != cell_merge::none) out.write(cell.down == cell_merge::next ? "\\clvmrg" : "\\clvmgf");
        if (cell.across != cell_merge::none) out.write(cell.across == cell_merge::next ? "\\clmrg" : "\\clmgf");
        if (cell.ruledTop) writeBorder("t", ruleWidth, borderColour);
        if (cell.ruledLeft) writeBorder("l", ruleWidth, borderColour);
        if (cell.ruledRight) writeBorder("r", ruleWidth, borderColour);
        if (cell.ruledBottom) writeBorder("b", ruleWidth, borderColour);
        out.writef("\\cellx%d\n", cell.right);
    }
    out.write("\\intbl\n");
}

void table_writer::writeBorder(const char* side, int ruleWidth, int borderColour)
{
    out.writef("\\clbrdr%s\\brdrs\\brdrcf%d\\brdrw%d\n", side, borderColour, ruleWidth);
}
