// The region layout: groups of the page written as sections with newspaper columns, as
// tables or as plain runs of paragraphs; vertical text as text boxes.

#include "PDFR/pdf_ulin.h"
#include "TK/tk_trace.h"
#include "rtf/layout/page_regions.h"
#include "rtf/layout/table_rows.h"
#include "rtf/model/dot_leaders.h"
#include "rtf/writing/page_margins.h"
#include "rtf/writing/region_writer.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"
#include "rtf/writing/table_writer.h"
#include "rtf/writing/writing_parameters.h"

#include <algorithm>
#include <limits>

namespace {

using namespace writing_parameters;

enum class group_layout { columns, table, plain_run, table_rows };

// G: newspaper columns when the regions run in parallel steps down the page; with tables
// on, a table when more than two regions step down together or the group is a ruled table;
// a listing, a run of rows.
// A group whose lines are all in a fixed-pitch face (a program listing) keeps each line
// whole: its aligned columns are rows of fragments, not newspaper columns.
bool allFixedPitch(const RegionGroup& group)
{
    for (const auto& region : group.regions)
        for (const TextLine* line : region->lines)
            if (!line->fixedPitch()) return false;
    return true;
}

// A group of which many lines are dot leaders or end in one is a table of contents, its
// leaders maybe standing in columns of their own: its rows are entries led to their page
// numbers.
bool ledContents(const RegionGroup& group)
{
    std::size_t lines = 0, leaders = 0;
    for (const auto& region : group.regions)
        for (const TextLine* line : region->lines) {
            ++lines;
            leaders += isLeaderFragment(*line) || endsInLeader(*line) ? 1 : 0;
        }
    return leaders > 0 && leaders >= leader_group_share * static_cast<double>(lines);
}

group_layout classify(const RegionGroup& group, bool tablesMode)
{
    if (group.ruleWidth == 0 && (allFixedPitch(group) || ledContents(group))) return group_layout::plain_run;
    if (group.ruleWidth == 0 && rowAligned(group)) return tablesMode ? group_layout::table : group_layout::table_rows;
    int steps = 0, most = 0;
    bool disordered = false, tiny = false, spaced = false, nested = false;
    for (const auto& region : group.regions) {
        int regionSteps = 0, mostChars = 0;
        double previousBase = 0, lastSize = 0;
        for (const TextLine* line : region->lines) {
            lastSize = line->averageFontSize();
            const double size = lastSize > 0 ? lastSize : default_step_size;
            if (line->baseline - previousBase > step_share * size) ++regionSteps;
            else if (previousBase - line->baseline > step_share * size) disordered = true;
            previousBase = line->baseline;
            mostChars = std::max(mostChars, line->len);
        }
        if (!region->lines.empty() && region->spacedLines > spaced_lines_share * region->lines.size()) spaced = true;
        if (!region->nestedGroups.empty()) nested = true;
        if (mostChars <= tiny_region_chars && lastSize < tiny_region_size) tiny = true;
        steps += regionSteps;
        most = std::max(most, regionSteps);
    }
    const int n = static_cast<int>(group.regions.size());
    const double density = most * n > 0 ? static_cast<double>(steps) / (most * n) : 0;
    const bool parallel = !disordered && !tiny && density > parallel_step_density && most >= parallel_min_steps &&
                          n >= 2 &&
                          (n <= max_parallel_regions || (n == max_parallel_regions_without_tables && !tablesMode));
    if (group.ruleWidth == 0 && !group.nested && (spaced || nested || parallel)) return group_layout::columns;
    if (tablesMode && ((n > table_min_regions && density > table_step_density && density * most >= table_min_steps &&
                        density * n > table_min_stepping_regions) ||
                       group.ruleWidth != 0))
        return group_layout::table;
    return group_layout::plain_run;
}

// The edges of a group's columns: the first starts at the left edge, the last ends at the
// right edge, and the others span their regions.
struct column_edges {
    const RegionGroup& group;
    double leftEdge, rightEdge;

    double left(std::size_t i) const { return i == 0 ? leftEdge : group.regions[i]->xMin; }
    double right(std::size_t i) const { return i + 1 == group.regions.size() ? rightEdge : group.regions[i]->xMax; }
};

// The section's column count, each column's width and the space after it.
void writeColumnLayout(rtf_stream& out, const RegionGroup& group, const column_edges& edges)
{
    const std::size_t n = group.regions.size();
    out.writef("\\cols%d", static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
        out.writef("\\colno%d\\colw%d", static_cast<int>(i + 1), twips(edges.right(i) - edges.left(i)));
        if (i + 1 < n) out.writef("\\colsr%d", twips(group.regions[i + 1]->xMin - group.regions[i]->xMax));
    }
    out.write("\n");
}

// Takes from the lines those above a limit, in reading order.
std::vector<TextLine*> takeLinesAbove(std::vector<TextLine*>& lines, double limit)
{
    std::vector<TextLine*> above, below;
    for (TextLine* line : lines) (line->baseline < limit ? above : below).push_back(line);
    lines = std::move(below);
    if (!above.empty()) sortReadingOrder(above);
    return above;
}

} // namespace

region_writer::region_writer(rtf_stream& outArg, const colour_list& coloursArg, section_flags& sectionsArg,
                             const region_settings& settingsArg)
    : out(outArg), colours(coloursArg), sections(sectionsArg), settings(settingsArg)
{
}

void region_writer::endParagraph()
{
    if (sections.paragraphEnded) return;
    out.write("\\par\n");
    sections.paragraphEnded = true;
}

void region_writer::dumpRegions(const page_text& page)
{
    const page_margins& margins = page_margins::instance();
    double& flowTop = page_margins::instance().flow_top;
    const std::vector<reg_item> noTables;
    const std::vector<reg_item>& tables =
        pdf_uline_processor::exists() ? pdf_uline_processor::instance().regions() : noTables;
    compounds = hyphenated_words();
    for (const auto& block : page.blockArray)
        for (const TextLine* line = block->firstLine; line != nullptr; line = line->next) compounds.add(*line);
    const auto groups = PageRegionsBuilding(page.blockArray, settings.tablesMode, tables);
    holdTextBoxes(groups);
    for (const auto& group : groups) {
        if (group->regions.empty() || group->vertical) continue;
        dumpRegionGroup(*group, flowTop, margins.left, page.pageWidth - margins.right);
        flowTop = std::max(flowTop, group->yMax);
        if (group->ruleWidth == 0) endParagraph();
    }
    out.writeHeldParagraph();
}

// Vertical text goes in text boxes placed on the page, which the page's first paragraph
// anchors with its picture.
void region_writer::holdTextBoxes(const std::vector<std::unique_ptr<RegionGroup>>& groups)
{
    const held_writes anchored(out);
    for (const auto& group : groups)
        if (group->vertical)
            for (const auto& region : group->regions)
                for (const TextLine* line : region->lines) dumpTextBoxLine(out, colours, *line, pageFlags);
}

// A section break, unless no text came since the last one.
void region_writer::breakSection()
{
    if (sections.sectionStarted) return;
    out.write("\\sect\\sectd\\sbknone");
    sections.sectionStarted = true;
}

void region_writer::dumpRegionGroup(const RegionGroup& group, double flowTop, double leftEdge, double rightEdge)
{
    if (group.id != 0) endParagraph();
    const group_layout layout = classify(group, settings.tablesMode);
    if (layout == group_layout::table) {
        const reg_item* table = group.table;
        const int borderColour = table != nullptr ? colours.rgbIndex(table->red, table->green, table->blue) : 1;
        table_writer(out, sections, *this, group, leftEdge, borderColour).dumpTable(flowTop);
        return;
    }
    if (layout == group_layout::plain_run || layout == group_layout::table_rows) {
        // A table's rows are paragraphs of their own, however alike.
        rowsApart = layout == group_layout::table_rows;
        dumpPlainRun(group, flowTop, leftEdge, rightEdge);
        rowsApart = false;
        return;
    }

    const std::size_t n = group.regions.size();
    if (group.id != 0 || group.nested) breakSection();
    const column_edges edges{group, leftEdge, rightEdge};
    writeColumnLayout(out, group, edges);
    sections.paragraphEnded = true;
    for (std::size_t i = 0; i < n; ++i) {
        dumpColumn(*group.regions[i], group.nested, flowTop, edges.left(i), edges.right(i));
        if (i + 1 < n) {
            endParagraph();
            out.write("\\column\n");
        }
    }
    if (n > 1) {
        endParagraph();
        breakSection();
    }
}

namespace {

// The lines of a group's regions and of the groups nested in them.
void gatherLines(const RegionGroup& group, std::vector<TextLine*>& lines)
{
    for (const auto& region : group.regions) {
        lines.insert(lines.end(), region->lines.begin(), region->lines.end());
        for (const auto& nested : region->nestedGroups) gatherLines(*nested, lines);
    }
}

} // namespace

// A group that is no columns: the lines of all its regions, nested groups included, as one
// run of paragraphs.
void region_writer::dumpPlainRun(const RegionGroup& group, double flowTop, double leftEdge, double rightEdge)
{
    std::vector<TextLine*> lines;
    gatherLines(group, lines);
    sortReadingOrder(lines);
    dumpRegionLines(flowTop, leftEdge, group.xMin, rightEdge, lines, false);
}

// One column: its lines in batches, each group nested in the column written between the
// lines above it and those below; in a group itself nested, all the lines come first.
void region_writer::dumpColumn(const PageRegion& region, bool groupNested, double flowTop, double left, double right)
{
    double top = std::min(flowTop, region.yMin);
    std::vector<TextLine*> remaining = region.lines;
    for (std::size_t g = 0; g <= region.nestedGroups.size(); ++g) {
        const bool nestedFollows = g < region.nestedGroups.size();
        const double nestedTop =
            nestedFollows && !groupNested ? region.nestedGroups[g]->yMin : std::numeric_limits<double>::max();
        const std::vector<TextLine*> batch = takeLinesAbove(remaining, nestedTop);
        if (!batch.empty()) {
            dumpRegionLines(top, left, region.xMin, right, batch, false);
            top = batch.back()->yMax;
        }
        if (!nestedFollows) break;
        endParagraph();
        dumpRegionGroup(*region.nestedGroups[g], top, left, right);
        top = region.nestedGroups[g]->yMax;
    }
}
