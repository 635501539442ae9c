// A planned table written as an RTF table: a row definition for every row, each cell's
// lines as paragraphs inside it, and the row ends.
#pragma once

#include "rtf/layout/page_plan.h"
#include "rtf/writing/paragraph_writer.h"

class rtf_stream;

class table_writer {
public:
    table_writer(rtf_stream& out, const colour_list& colours, section_flags& sections, paragraph_writer& paragraphs);
    void writeTable(const table_plan& table);
    // A row's definition: its height and left edge, and each cell's merges, ruled sides
    // (ruleWidth twips wide, in the colour of index borderColour) and right edge.
    void writeRowDefinition(const row_plan& row, int ruleWidth, int borderColour);

private:
    void writeBorder(const char* side, int ruleWidth, int borderColour);

    rtf_stream& out;
    const colour_list& colours;
    section_flags& sections;
    paragraph_writer& paragraphs;
};
