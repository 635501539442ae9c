// The region layout's plan: groups of the page as sections with newspaper columns, as
// tables or as plain runs of paragraphs; vertical text as text boxes.

#include "rtf/layout/region_planning.h"

#include "rtf/layout/line_fitting.h"
#include "rtf/layout/page_regions.h"
#include "rtf/layout/plan_parameters.h"
#include "rtf/layout/table_planning.h"
#include "rtf/layout/table_rows.h"
#include "rtf/model/dot_leaders.h"
#include "rtf/model/page_text.h"

#include <algorithm>
#include <limits>

namespace {

using namespace plan_parameters;

enum class group_layout { columns, table, plain_run, table_rows };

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

// Newspaper columns when the regions run in parallel steps down the page; with tables on,
// a table when more than two regions step down together or the group is a ruled table;
// a listing, a run of rows. Columns become rows where the page needs the plainer plan.
group_layout classify(const RegionGroup& group, bool tablesMode, bool columnsAsRows)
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
    if (group.ruleWidth == 0 && !group.nested && (spaced || nested || parallel))
        return columnsAsRows ? group_layout::table_rows : group_layout::columns;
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

// Every column, as wide as it is planned, holds the widest word of its lines as the reader
// sets it: a narrower one would take the word letter by letter down the page.
bool columnsHoldTheirWords(const RegionGroup& group, const column_edges& edges)
{
    for (std::size_t i = 0; i < group.regions.size(); ++i) {
        const double width = edges.right(i) - edges.left(i);
        for (const TextLine* line : group.regions[i]->lines)
            if (widestWordSet(*line) > width) return false;
    }
    return true;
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

// The lines of a group's regions and of the groups nested in them.
void gatherLines(const RegionGroup& group, std::vector<TextLine*>& lines)
{
    for (const auto& region : group.regions) {
        lines.insert(lines.end(), region->lines.begin(), region->lines.end());
        for (const auto& nested : region->nestedGroups) gatherLines(*nested, lines);
    }
}

} // namespace

region_planner::region_planner(const region_settings& settingsArg, const hyphenated_words& compounds)
    : settings(settingsArg), paragraphs(settingsArg, compounds)
{
}

page_plan region_planner::planPage(const std::vector<std::unique_ptr<RegionGroup>>& groups,
                                   const page_edges& edges) const
{
    page_plan plan;
    for (const auto& group : groups)
        if (group->vertical)
            for (const auto& region : group->regions)
                plan.textBoxLines.insert(plan.textBoxLines.end(), region->lines.begin(), region->lines.end());
    double flowTop = edges.top;
    for (const auto& group : groups) {
        if (group->regions.empty() || group->vertical) continue;
        group_plan& planned = plan.groups.emplace_back(planGroup(*group, flowTop, edges.leftEdge, edges.rightEdge));
        flowTop = std::max(flowTop, group->yMax);
        planned.endsParagraph = group->ruleWidth == 0;
    }
    return plan;
}

group_plan region_planner::planGroup(const RegionGroup& group, double flowTop, double leftEdge,
                                     double rightEdge) const
{
    group_plan plan;
    plan.closesParagraph = group.id != 0;
    group_layout layout = classify(group, settings.tablesMode, settings.columnsAsRows);
    // Columns or cells too narrow for their words are rows of fragments at tab stops.
    if (layout == group_layout::columns && !columnsHoldTheirWords(group, {group, leftEdge, rightEdge}))
        layout = group_layout::plain_run;
    if (layout == group_layout::table && !table_planner(paragraphs, group, leftEdge).cellsHoldTheirWords())
        layout = group_layout::table_rows;
    if (layout == group_layout::table) {
        plan.form = group_form::table;
        plan.table = table_planner(paragraphs, group, leftEdge).plan(flowTop);
    } else if (layout == group_layout::table_rows) {
        plan.run = table_planner(paragraphs, group, leftEdge).planRowRun(flowTop);
    } else if (layout == group_layout::plain_run) {
        plan.run = planPlainRun(group, flowTop, leftEdge, rightEdge);
    } else {
        planColumns(group, flowTop, leftEdge, rightEdge, plan);
    }
    return plan;
}

// The section's columns: each one's width and the space after it, and its text.
void region_planner::planColumns(const RegionGroup& group, double flowTop, double leftEdge, double rightEdge,
                                 group_plan& plan) const
{
    plan.form = group_form::columns;
    plan.breaksSection = group.id != 0 || group.nested;
    const column_edges edges{group, leftEdge, rightEdge};
    const std::size_t n = group.regions.size();
    for (std::size_t i = 0; i < n; ++i) {
        column_plan& column =
            plan.columns.emplace_back(planColumn(*group.regions[i], group.nested, flowTop, edges.left(i), edges.right(i)));
        column.width = twips(edges.right(i) - edges.left(i));
        if (i + 1 < n) column.spaceAfter = twips(group.regions[i + 1]->xMin - group.regions[i]->xMax);
    }
}

// A group that is no columns: the lines of all its regions, nested groups included, as one
// run of paragraphs.
line_run region_planner::planPlainRun(const RegionGroup& group, double flowTop, double leftEdge,
                                      double rightEdge) const
{
    std::vector<TextLine*> lines;
    gatherLines(group, lines);
    sortReadingOrder(lines);
    return paragraphs.plan({flowTop, leftEdge, group.xMin, rightEdge}, lines);
}

// One column: its lines in batches, each group nested in the column coming between the
// lines above it and those below; in a group itself nested, all the lines come first.
column_plan region_planner::planColumn(const PageRegion& region, bool groupNested, double flowTop, double left,
                                       double right) const
{
    column_plan column;
    double top = std::min(flowTop, region.yMin);
    std::vector<TextLine*> remaining = region.lines;
    for (std::size_t g = 0; g <= region.nestedGroups.size(); ++g) {
        const bool nestedFollows = g < region.nestedGroups.size();
        const double nestedTop =
            nestedFollows && !groupNested ? region.nestedGroups[g]->yMin : std::numeric_limits<double>::max();
        const std::vector<TextLine*> batch = takeLinesAbove(remaining, nestedTop);
        column_part& part = column.parts.emplace_back();
        if (!batch.empty()) {
            part.lines = paragraphs.plan({top, left, region.xMin, right}, batch);
            top = batch.back()->yMax;
        }
        if (!nestedFollows) break;
        part.nested = std::make_unique<group_plan>(planGroup(*region.nestedGroups[g], top, left, right));
        top = region.nestedGroups[g]->yMax;
    }
    return column;
}

page_plan planRegions(const page_text& page, const region_settings& settings,
                      const std::vector<std::unique_ptr<RegionGroup>>& groups, const page_edges& edges)
{
    hyphenated_words compounds;
    for (const auto& block : page.blockArray)
        for (const TextLine* line = block->firstLine; line != nullptr; line = line->next) compounds.add(*line);
    return region_planner(settings, compounds).planPage(groups, edges);
}
