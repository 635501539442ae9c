// The region layout's page plan written: groups as sections with newspaper columns, as
// tables or as plain runs of paragraphs; vertical text as text boxes.
#pragma once

#include "rtf/layout/page_plan.h"
#include "rtf/writing/paragraph_writer.h"
#include "rtf/writing/rtf_writing.h"
#include "rtf/writing/table_writer.h"
#include "rtf/model/form_field.h"

#include <vector>

class rtf_stream;

class region_writer {
public:
    region_writer(rtf_stream& out, const colour_list& colours, section_flags& sections);
    // The page's groups, then its form fields in text boxes over the page.
    void writePage(const page_plan& page, const std::vector<form_field>& fields);
    // textFollows: more of the page is written after the group, whose columns then end
    // their section; the page's own section break ends them otherwise.
    void writeGroup(const group_plan& group, bool textFollows = true);

private:
    void holdTextBoxes(const std::vector<const TextLine*>& lines);
    void breakSection();
    void writeColumns(const group_plan& group, bool textFollows);
    void anchorFormFields(const std::vector<form_field>& fields);

    rtf_stream& out;
    const colour_list& colours;
    section_flags& sections;
    paragraph_writer paragraphs;
    table_writer tables;
    writer_flags pageFlags;
};
