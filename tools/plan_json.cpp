// Page plans as JSON: each field under the name the plan gives it, lengths in twips as the
// plan holds them, lines by number, optional values left out when they are not set.

#include "tools/plan_json.h"

namespace {

// An enum value outside the listed cases gets an empty name, which is written as "".
const char* formName(group_form form)
{
    switch (form) {
    case group_form::run: return "run";
    case group_form::columns: return "columns";
    case group_form::table: return "table";
    }
    return "";
}

const char* mergeName(cell_merge merge)
{
    switch (merge) {
    case cell_merge::none: return "none";
    case cell_merge::first: return "first";
    case cell_merge::next: return "next";
    }
    return "";
}

const char* closeName(paragraph_close close)
{
    switch (close) {
    case paragraph_close::none: return "none";
    case paragraph_close::frame_par: return "frame_par";
    case paragraph_close::par_between: return "par_between";
    case paragraph_close::group: return "group";
    }
    return "";
}

} // namespace

// Both the writer and the line numbers page_json assigned are held by reference, so both must
// outlive this object.
plan_json::plan_json(json& outArg, const std::unordered_map<const TextLine*, int>& lineIdsArg)
    : out(outArg), lineIds(lineIdsArg)
{
}

void plan_json::line(const TextLine* l)
{
    // A line the page's model did not number is written as -1, the same as in the region groups.
    const auto found = lineIds.find(l);
    out.number(found == lineIds.end() ? -1 : found->second);
}

void plan_json::lines(const char* name, const std::vector<const TextLine*>& list)
{
    out.key(name).open('[');
    for (const TextLine* l : list) line(l);
    out.close(']');
}

void plan_json::write(const page_plan& plan)
{
    // The layout tag tells the three plan shapes apart: regions here, frames and exact in the
    // other two writes.
    out.open('{').key("layout").string("regions").key("height").number(plan.height).key("fits").flag(plan.fits);
    lines("textBoxLines", plan.textBoxLines);
    out.key("groups").open('[');
    for (const group_plan& g : plan.groups) group(g);
    out.close(']').close('}');
}

void plan_json::group(const group_plan& g)
{
    out.open('{').key("form").string(formName(g.form));
    out.key("closesParagraph").flag(g.closesParagraph).key("endsParagraph").flag(g.endsParagraph);
    // Only the part that matches the form is written; for columns, that is breaksSection and the
    // column list.
    if (g.form == group_form::run) run("run", g.run);
    if (g.form == group_form::table) table(g.table);
    if (g.form == group_form::columns) {
        out.key("breaksSection").flag(g.breaksSection).key("columns").open('[');
        for (const column_plan& column : g.columns) {
            out.open('{').key("width").number(column.width);
            // Optional values are written only when set, so a missing spaceAfter means it was not
            // set, not that it is zero.
            if (column.spaceAfter) out.key("spaceAfter").number(*column.spaceAfter);
            out.key("parts").open('[');
            for (const column_part& part : column.parts) {
                out.open('{');
                run("lines", part.lines);
                // A nested group is written in full under "nested" by recursion, so nesting of any
                // depth is kept.
                if (part.nested != nullptr) {
                    out.key("nested");
                    group(*part.nested);
                }
                out.close('}');
            }
            out.close(']').close('}');
        }
        out.close(']');
    }
    out.close('}');
}

void plan_json::run(const char* name, const line_run& r)
{
    // The caller's name becomes the key, so the same run shape appears as "run", "lines" or
    // "text".
    out.key(name).open('{').key("inTable").flag(r.inTable).key("endsWithLineBreak").flag(r.endsWithLineBreak);
    out.key("lines").open('[');
    for (const planned_line& item : r.lines) plannedLine(item);
    out.close(']').close('}');
}

void plan_json::plannedLine(const planned_line& item)
{
    out.open('{').key("line");
    line(item.line);
    // The tab object appears only for lines that have a tab; stated records whether the line
    // states it.
    if (item.tab) {
        out.key("tab").open('{').key("at").number(item.tab->at).key("led").flag(item.tab->led);
        out.key("stated").flag(item.statesTab).close('}');
    }
    if (item.gapAbove) blanks("gapAbove", *item.gapAbove);
    if (item.paragraph) paragraph(*item.paragraph);
    // These fields are written for every line; leaderStart is a number, the others are flags.
    out.key("bullet").flag(item.bullet).key("squeezed").flag(item.squeezed).key("leaderStart").number(item.leaderStart);
    out.key("optionalHyphenEnd").flag(item.optionalHyphenEnd).key("keptHyphenEnd").flag(item.keptHyphenEnd);
    out.close('}');
}

void plan_json::paragraph(const paragraph_start& p)
{
    out.key("paragraph").open('{');
    out.key("rightToLeft").flag(p.rightToLeft).key("inTable").flag(p.inTable);
    // spaceBefore, lineSpacing and firstIndent are optional and written only when set, while the
    // indents and the tab list are always present.
    if (p.spaceBefore) out.key("spaceBefore").number(*p.spaceBefore);
    if (p.lineSpacing) out.key("lineSpacing").number(*p.lineSpacing);
    out.key("rightAligned").flag(p.rightAligned).key("justified").flag(p.justified);
    out.key("leftIndent").number(p.leftIndent).key("rightIndent").number(p.rightIndent);
    if (p.firstIndent) out.key("firstIndent").number(*p.firstIndent);
    out.key("tabs").open('[');
    for (const tab_stop& stop : p.tabs) out.open('{').key("at").number(stop.at).key("led").flag(stop.led).close('}');
    out.close(']').close('}');
}

void plan_json::blanks(const char* name, const blank_lines& b)
{
    out.key(name).open('{').key("count").number(b.count).key("firstSpacing").number(b.firstSpacing).close('}');
}

void plan_json::table(const table_plan& t)
{
    out.key("table").open('{').key("empty").flag(t.empty).key("ruleWidth").number(t.ruleWidth);
    // The blank lines above the table are always written, using the same shape as gapAbove.
    blanks("above", t.above);
    out.key("rows").open('[');
    for (const row_plan& row : t.rows) {
        out.open('{').key("height").number(row.height).key("left").number(row.left).key("cells").open('[');
        for (const cell_plan& cell : row.cells) {
            out.open('{').key("right").number(cell.right).key("down").string(mergeName(cell.down));
            out.key("across").string(mergeName(cell.across));
            // The four rules are folded into letters in top, left, right, bottom order: a cell
            // ruled on top and bottom gives "tb", and an unruled cell gives "".
            out.key("ruled").string(std::string(cell.ruledTop ? "t" : "") + (cell.ruledLeft ? "l" : "") +
                                    (cell.ruledRight ? "r" : "") + (cell.ruledBottom ? "b" : ""));
            run("text", cell.text);
            out.close('}');
        }
        out.close(']').close('}');
    }
    out.close(']').close('}');
}

void plan_json::frame(const frame_box& f)
{
    // A frame is written as the array [x, y, w, h] rather than as named fields.
    out.key("frame").open('[').number(f.x).number(f.y).number(f.w).number(f.h).close(']');
}

void plan_json::write(const frame_plan& plan)
{
    out.open('{').key("layout").string("frames").key("blocks").open('[');
    for (const framed_block& block : plan.blocks) {
        out.open('{');
        frame(block.frame);
        out.key("endsInFrame").flag(block.endsInFrame).key("lines").open('[');
        for (const framed_line& item : block.lines) {
            out.open('{').key("line");
            line(item.line);
            out.key("gapSpaces").number(item.gapSpaces).key("closeBefore").string(closeName(item.closeBefore));
            out.key("opens").flag(item.opens);
            // frameSpacing and firstIndent are written only when set.
            if (item.frameSpacing) out.key("frameSpacing").number(*item.frameSpacing);
            if (item.firstIndent) out.key("firstIndent").number(*item.firstIndent);
            out.key("bullet").flag(item.bullet).key("last").flag(item.last).close('}');
        }
        out.close(']').close('}');
    }
    out.close(']');
    // Here textBoxLines follow the blocks, while the region plan writes them before its groups.
    lines("textBoxLines", plan.textBoxLines);
    out.close('}');
}

void plan_json::write(const std::vector<exact_line>& exact)
{
    out.open('{').key("layout").string("exact").key("lines").open('[');
    for (const exact_line& item : exact) {
        out.open('{').key("line");
        line(item.line);
        // Each exact line carries only its number and the turned and bullet flags.
        out.key("turned").flag(item.turned).key("bullet").flag(item.bullet).close('}');
    }
    out.close(']').close('}');
}
