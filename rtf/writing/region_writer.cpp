// The region layout: groups of the page written as sections with newspaper columns or
// as plain runs of paragraphs; vertical text as text boxes.

#include "TK/tk_trace.h"
#include "rtf/layout/page_regions.h"
#include "rtf/writing/page_margins.h"
#include "rtf/writing/region_writer.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"
#include "rtf/writing/writing_parameters.h"

#include <algorithm>
#include <limits>

namespace {

using namespace writing_parameters;

struct group_layout {
    bool columns;
    double result; // 0 for columns, the line count for a plain run, + 0.4 for a table
};

// G: newspaper columns when the regions run in parallel steps down the page.
group_layout classify(const RegionGroup& group, bool tablesMode)
{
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
    if (group.ruleWidth == 0 && !group.nested && (spaced || nested || parallel)) return {true, 0};
    const int lines = group.lineCount();
    if (tablesMode && ((n > table_min_regions && density > table_step_density && density * most >= table_min_steps &&
                        density * n > table_min_stepping_regions) ||
                       group.ruleWidth != 0))
        return {false, lines + 0.4};
    return {false, static_cast<double>(lines)};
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
    for (const auto& group : PageRegionsBuilding(page.blockArray, settings.tablesMode)) {
        if (group->regions.empty()) continue;
        if (group->id == RegionGroup::vertical_text_id) {
            for (const auto& region : group->regions)
                for (const TextLine* line : region->lines) dumpTextBoxLine(out, colours, *line, pageFlags);
            continue;
        }
        dumpRegionGroup(*group, flowTop, margins.left, page.pageWidth - margins.right);
        flowTop = std::max(flowTop, group->yMax);
        if (group->ruleWidth == 0) endParagraph();
    }
}

void region_writer::dumpRegionGroup(const RegionGroup& group, double flowTop, double leftEdge, double rightEdge)
{
    const auto breakSection = [&] {
        if (sections.sectionStarted) return;
        out.write("\\sect\\sectd\\sbknone");
        sections.sectionStarted = true;
    };
    if (group.id != 0) endParagraph();
    const group_layout layout = classify(group, settings.tablesMode);
    if (!layout.columns) {
        std::vector<TextLine*> lines;
        for (const auto& region : group.regions) lines.insert(lines.end(), region->lines.begin(), region->lines.end());
        sortReadingOrder(lines);
        dumpRegionLines(flowTop, leftEdge, group.xMin, rightEdge, lines, false);
        return;
    }

    const std::size_t n = group.regions.size();
    if (group.id != 0 || group.nested) breakSection();
    out.writef("\\cols%d", static_cast<int>(n));
    sections.paragraphEnded = true;
    const auto columnLeft = [&](std::size_t i) { return i == 0 ? leftEdge : group.regions[i]->xMin; };
    const auto columnRight = [&](std::size_t i) { return i + 1 == n ? rightEdge : group.regions[i]->xMax; };
    for (std::size_t i = 0; i < n; ++i) {
        out.writef("\\colno%d\\colw%d", static_cast<int>(i + 1), twips(columnRight(i) - columnLeft(i)));
        if (i + 1 < n) out.writef("\\colsr%d", twips(group.regions[i + 1]->xMin - group.regions[i]->xMax));
    }
    out.write("\n");

    for (std::size_t i = 0; i < n; ++i) {
        const PageRegion& region = *group.regions[i];
        double top = std::min(flowTop, region.yMin);
        std::vector<TextLine*> remaining = region.lines;
        for (std::size_t g = 0; g <= region.nestedGroups.size(); ++g) {
            const bool nestedFollows = g < region.nestedGroups.size();
            const double nestedTop =
                nestedFollows && !group.nested ? region.nestedGroups[g]->yMin : std::numeric_limits<double>::max();
            std::vector<TextLine*> batch, later;
            for (TextLine* line : remaining) (line->baseline < nestedTop ? batch : later).push_back(line);
            remaining = std::move(later);
            if (!batch.empty()) {
                sortReadingOrder(batch);
                dumpRegionLines(top, columnLeft(i), region.xMin, columnRight(i), batch, false);
                top = batch.back()->yMax;
            }
            if (!nestedFollows) break;
            endParagraph();
            dumpRegionGroup(*region.nestedGroups[g], top, columnLeft(i), columnRight(i));
            top = region.nestedGroups[g]->yMax;
        }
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
