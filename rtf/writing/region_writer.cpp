// The region layout's plan written group by group: sections with newspaper columns,
// tables and plain runs of paragraphs; vertical text as text boxes.

#include "rtf/writing/region_writer.h"

#include "rtf/writing/form_writer.h"
#include "rtf/writing/rtf_stream.h"

region_writer::region_writer(rtf_stream& outArg, const colour_list& coloursArg, section_flags& sectionsArg)
    : out(outArg),
      colours(coloursArg),
      sections(sectionsArg),
      paragraphs(outArg, coloursArg, sectionsArg),
      tables(outArg, coloursArg, sectionsArg, paragraphs)
{
}

void region_writer::writePage(const page_plan& page, const std::vector<form_field>& fields)
{
    holdTextBoxes(page.textBoxLines);
    for (const group_plan& group : page.groups) {
        const bool last = &group == &page.groups.back();
        writeGroup(group, !last);
        // The page's last paragraph stays open for the form fields' anchors.
        if (group.endsParagraph && !last) paragraphs.endParagraph();
    }
    out.writeHeldParagraph();
    anchorFormFields(fields);
    paragraphs.endParagraph();
}

// Form fields stand in text boxes over the page, anchored in its last paragraph: in the
// first, LibreOffice would move the page's text down, and a paragraph of their own after
// the text may find no room left on the page and start one of its own.
void region_writer::anchorFormFields(const std::vector<form_field>& fields)
{
    if (fields.empty()) return;
    {
        const held_writes anchored(out);
        writeFormFields(out, fields);
    }
    if (sections.paragraphEnded) out.writeAnchorParagraph();
    else out.writeHeld();
}

// Vertical text goes in text boxes placed on the page, which the page's first paragraph
// anchors with its picture.
void region_writer::holdTextBoxes(const std::vector<const TextLine*>& lines)
{
    const held_writes anchored(out);
    for (const TextLine* line : lines) dumpTextBoxLine(out, colours, *line, pageFlags);
}

// A section break, unless no text came since the last one.
void region_writer::breakSection()
{
    if (sections.sectionStarted) return;
    out.write("\\sect\\sectd\\sbknone");
    sections.sectionStarted = true;
}

void region_writer::writeGroup(const group_plan& group, bool textFollows)
{
    if (group.closesParagraph) paragraphs.endParagraph();
    switch (group.form) {
    case group_form::table: tables.writeTable(group.table); break;
    case group_form::run: paragraphs.writeRun(group.run); break;
    case group_form::columns: writeColumns(group, textFollows); break;
    }
}

// The section's column count, each column's width and the space after it; then each
// column's text, the groups nested in it between its batches of lines.
void region_writer::writeColumns(const group_plan& group, bool textFollows)
{
    const std::size_t n = group.columns.size();
    if (group.breaksSection) breakSection();
    out.writef("\\cols%d", static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
        out.writef("\\colno%d\\colw%d", static_cast<int>(i + 1), group.columns[i].width);
        if (group.columns[i].spaceAfter) out.writef("\\colsr%d", *group.columns[i].spaceAfter);
    }
    out.write("\n");
    sections.paragraphEnded = true;
    for (std::size_t i = 0; i < n; ++i) {
        for (const column_part& part : group.columns[i].parts) {
            paragraphs.writeRun(part.lines);
            if (part.nested == nullptr) continue;
            paragraphs.endParagraph();
            writeGroup(*part.nested);
        }
        if (i + 1 < n) {
            paragraphs.endParagraph();
            out.write("\\column\n");
        }
    }
    // A section break with nothing after it would leave an empty section, whose paragraph
    // may find no room on a full page and start a blank one.
    if (n > 1 && textFollows) {
        paragraphs.endParagraph();
        breakSection();
    }
}
