// Planning a page again, more plainly, until the reader would set it within its height.

#include "rtf/layout/page_fitting.h"

#include "rtf/layout/plan_height.h"
#include "rtf/layout/plan_parameters.h"
#include "TK/tk_trace.h"

#include <algorithm>

namespace {

using plan_parameters::fit_slack_share;

// Calls visit on every run of the group, those of its columns, nested groups and cells.
template <class Visit> void forEachRun(group_plan& group, Visit& visit)
{
    // The group's own run is visited first, then each column part's lines before its nested group
    // (depth first), then every table cell row by row.
    visit(group.run);
    for (column_plan& column : group.columns)
        for (column_part& part : column.parts) {
            visit(part.lines);
            if (part.nested) forEachRun(*part.nested, visit);
        }
    for (row_plan& row : group.table.rows)
        for (cell_plan& cell : row.cells) visit(cell.text);
}

// The same gap, share times as high.
blank_lines shrunk(const blank_lines& blanks, double share)
{
    // The gap's height is scaled and turned into blank lines again, so its count and spacings may
    // change along with its height.
    return blankLinesFor(blankHeight(blanks) * share);
}

// The blank lines above tables and runs' lines, and the space before paragraphs, in points.
double gapTotal(page_plan& plan)
{
    double total = 0;
    auto add = [&total](line_run& run) {
        for (const planned_line& item : run.lines) {
            if (item.gapAbove) total += blankHeight(*item.gapAbove);
            // Space before is held in twips; dividing by 20 gives points, the unit blankHeight
            // adds up.
            if (item.paragraph && item.paragraph->spaceBefore) total += *item.paragraph->spaceBefore / 20.0;
        }
    };
    for (group_plan& group : plan.groups) {
        total += blankHeight(group.table.above);
        forEachRun(group, add);
    }
    return total;
}

void shrinkGaps(page_plan& plan, double share)
{
    auto shrink = [share](line_run& run) {
        for (planned_line& item : run.lines) {
            if (item.gapAbove) item.gapAbove = shrunk(*item.gapAbove, share);
            if (item.paragraph && item.paragraph->spaceBefore)
                item.paragraph->spaceBefore = static_cast<int>(*item.paragraph->spaceBefore * share);
        }
    };
    for (group_plan& group : plan.groups) {
        group.table.above = shrunk(group.table.above, share);
        forEachRun(group, shrink);
    }
}

// The plainer settings, in the order they are tried.
std::vector<region_settings> plainerSettings(const region_settings& settings)
{
    // Each step keeps the flags of the one before it, so the last tries all three at once.
    region_settings linesApart = settings;
    linesApart.linesApart = true;
    region_settings rows = linesApart;
    rows.columnsAsRows = true;
    region_settings squeezed = rows;
    squeezed.squeezedLines = true;
    return {settings, linesApart, rows, squeezed};
}

} // namespace

void tightenGaps(page_plan& plan, double excess)
{
    const double total = gapTotal(plan);
    // With no gaps there is nothing to take out, and dividing by a zero total is avoided.
    if (total <= 0) return;
    // For 40 points of gaps and 10 too many, every gap keeps 0.75 of itself; an excess beyond the
    // total leaves a share of 0.
    shrinkGaps(plan, std::max(0.0, 1 - excess / total));
}

page_plan planFittingRegions(const page_text& page, const region_settings& settings,
                             const std::vector<std::unique_ptr<RegionGroup>>& groups, const page_room& room)
{
    const double width = room.edges.rightEdge - room.edges.leftEdge;
    // The plan must stay short of the full height by fit_slack_share of it.
    const double fitting = room.height * (1 - fit_slack_share);
    page_plan leastTall;
    // A negative height means no plan has been kept yet.
    double leastHeight = -1;
    for (const region_settings& plainer : plainerSettings(settings)) {
        page_plan plan = planRegions(page, plainer, groups, room.edges);
        double height = plannedHeight(plan, width);
        if (height > fitting) {
            tightenGaps(plan, height - fitting);
            height = plannedHeight(plan, width);
        }
        plan.height = height;
        trace(1, "page plan %.1f of %.1f points high", height, room.height);
        if (height <= fitting) return plan;
        plan.fits = false;
        // Only a strictly lower height replaces the kept plan, so on a tie the earlier, less plain
        // settings win.
        if (leastHeight < 0 || height < leastHeight) {
            leastTall = std::move(plan);
            leastHeight = height;
        }
    }
    return leastTall;
}
