// The plans the layouts make of a page, as JSON: what each writer is told to write, the
// lines named by the numbers the page's model gives them.
#pragma once

#include "rtf/layout/exact_planning.h"
#include "rtf/layout/frame_planning.h"
#include "rtf/layout/page_plan.h"
#include "tools/json_writer.h"

#include <unordered_map>
#include <vector>

class plan_json {
public:
    plan_json(json& out, const std::unordered_map<const TextLine*, int>& lineIds);
    void write(const page_plan& plan);
    void write(const frame_plan& plan);
    void write(const std::vector<exact_line>& lines);

private:
    void line(const TextLine* line);
    void lines(const char* name, const std::vector<const TextLine*>& lines);
    void group(const group_plan& group);
    void run(const char* name, const line_run& run);
    void plannedLine(const planned_line& item);
    void paragraph(const paragraph_start& paragraph);
    void blanks(const char* name, const blank_lines& blanks);
    void table(const table_plan& table);
    void frame(const frame_box& frame);

    json& out;
    const std::unordered_map<const TextLine*, int>& lineIds;
};
