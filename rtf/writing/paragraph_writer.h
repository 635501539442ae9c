// Runs of planned lines written as paragraphs the word processor reflows, with their
// tab stops, gaps and paragraph properties as the plan has them.
#pragma once

#include "rtf/layout/page_plan.h"
#include "rtf/writing/rtf_writing.h"

class rtf_stream;

// What carries over between groups, regions and pages: no text since the last section
// break, and a \par closes the text so far.
struct section_flags {
    bool sectionStarted = true;
    bool paragraphEnded = true;
};

class paragraph_writer {
public:
    paragraph_writer(rtf_stream& out, const colour_list& colours, section_flags& sections);
    void writeRun(const line_run& run);
    void writeBlankLines(const blank_lines& blanks);
    // Closes the text so far with a \par, unless one closes it already.
    void endParagraph();

private:
    void writeTabStop(const tab_stop& stop);
    void writeParagraphStart(const paragraph_start& paragraph, writer_flags& flags);
    void writeLine(const planned_line& item, bool inTable, writer_flags& flags);

    rtf_stream& out;
    const colour_list& colours;
    section_flags& sections;
};
