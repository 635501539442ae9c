// The tests that decide where a line goes: the row test, the span test, the new-group test
// and the column test.
#include "rtf/layout/regions_builder.h"

namespace region_building {

// The row test: does the line start a row that runs across the group's columns? Notes the baseline
// distances of the row's lines on the way.
bool regions_builder::rowTest(std::size_t k, const RegionGroup& g)
{
    if (g.regions.empty()) {
        spacing.note(k, rows.end(k) - 1);
        return false;
    }
    const row_findings& row = findingsOf(k, g);
    const std::size_t across = row.firstAcross[k - row.from];
    spacing.note(k, across != row.end ? across : row.end - 1);
    return across != row.end;
}

// The findings of the row from k, found anew unless those kept cover it.
const row_findings& regions_builder::findingsOf(std::size_t k, const RegionGroup& g)
{
    const bool kept = findings.group == &g && findings.shape == shape && findings.from <= k && k < findings.end &&
                      findings.end == rows.end(k);
    if (!kept) find(k, g);
    return findings;
}

// Walks the row from k back from its end, so that each line's findings are those of the
// row from it on: the regions each line falls into, with their first two lines so far.
void regions_builder::find(std::size_t k, const RegionGroup& g)
{
    const regions_by_x& columns = columnsOf(g);
    startNotes(g);
    findings.group = &g, findings.shape = shape, findings.from = k, findings.end = rows.end(k);
    findings.firstAcross.assign(findings.end - k, findings.end);
    findings.span.assign(findings.end - k, 0);
    std::size_t spanning = unseen; // the first region, in the group's order, with two lines
    for (std::size_t j = findings.end; j-- > k;) {
        const TextLine& m = *lines[j];
        int touched = 0;
        columns.meeting(m, [&](std::size_t i) {
            const double x = xOverlap(m, g.regions[i]->xMin, g.regions[i]->xMax);
            if (x > touches_region) ++touched;
            if (x < touches_region) return;
            if (firstLine[i] == unseen) met.push_back(i);
            secondLine[i] = firstLine[i];
            firstLine[i] = j;
            if (secondLine[i] != unseen) spanning = std::min(spanning, i);
        });
        const std::size_t at = j - k;
        if (touched >= row_columns) findings.firstAcross[at] = j;
        else if (j + 1 < findings.end) findings.firstAcross[at] = findings.firstAcross[at + 1];
        if (spanning == unseen) continue;
        const TextLine& first = *lines[firstLine[spanning]];
        const TextLine& second = *lines[secondLine[spanning]];
        const bool differentGroups =
            first.columnGroup != 0 && second.columnGroup != 0 && first.columnGroup != second.columnGroup;
        findings.span[at] = differentGroups && !g.regions[spanning]->nestedGroup ? 2 : 1;
    }
    clearNotes();
}

// Readies the notes of each region's first two lines in a row for the group's regions.
void regions_builder::startNotes(const RegionGroup& g) const
{
    if (firstLine.size() < g.regions.size()) {
        firstLine.resize(g.regions.size(), unseen);
        secondLine.resize(g.regions.size(), unseen);
    }
    met.clear();
}

// Clears the notes taken, leaving every region unseen.
void regions_builder::clearNotes() const
{
    for (const std::size_t i : met) firstLine[i] = secondLine[i] = unseen;
}

// The span test: 2 when two lines of the row fall into the region from different column groups,
// 1 when two fall into it, 0 otherwise.
int regions_builder::spanTest(std::size_t k, const PageRegion& r) const
{
    std::size_t reference = k;
    std::size_t first = lines.size();
    for (std::size_t j = k; j < lines.size() && rows.staysOnRow(j, reference, k); ++j) {
        const TextLine& m = *lines[j];
        if (xOverlap(m, r.xMin, r.xMax) < touches_region) continue;
        reference = j;
        if (first == lines.size()) {
            first = j;
            continue;
        }
        const int firstGroup = lines[first]->columnGroup;
        const bool differentGroups = firstGroup != 0 && m.columnGroup != 0 && firstGroup != m.columnGroup;
        return differentGroups && !r.nestedGroup ? 2 : 1;
    }
    return 0;
}

// The first region of the group, in its order, whose span test is not 0. On a level row
// the rest of the span test from a region's first line walks the same row, so the row's
// findings hold the answer; otherwise the row is walked.
int regions_builder::firstSpan(std::size_t k, const RegionGroup& g)
{
    if (rows.level(k)) {
        const row_findings& row = findingsOf(k, g);
        return row.span[k - row.from];
    }
    return walkedSpan(k, g);
}

// The row from L is walked once, noting each region's first two lines in it; only a
// region with a first line needs the rest of the span test, and that rest walks no
// further than its second line, or past the row when the row goes on from the first.
int regions_builder::walkedSpan(std::size_t k, const RegionGroup& g) const
{
    const regions_by_x& columns = columnsOf(g);
    startNotes(g);
    const std::size_t rowEnd = rows.end(k);
    for (std::size_t j = k; j < rowEnd; ++j) {
        const TextLine& m = *lines[j];
        columns.meeting(m, [&](std::size_t i) {
            const PageRegion& r = *g.regions[i];
            if (secondLine[i] != unseen || xOverlap(m, r.xMin, r.xMax) < touches_region) return;
            if (firstLine[i] == unseen) met.push_back(i);
            (firstLine[i] == unseen ? firstLine[i] : secondLine[i]) = j;
        });
    }
    std::sort(met.begin(), met.end());
    int span = 0;
    for (const std::size_t i : met) {
        const std::size_t f = firstLine[i];
        const bool rowGoesOn = rowEnd < lines.size() && rows.staysOnRow(rowEnd, f, k);
        if (span == 0 && (secondLine[i] != unseen || rowGoesOn)) span = spanFrom(k, f, *g.regions[i]);
    }
    clearNotes();
    return span;
}

// The rest of the span test for region R, whose first line in L's row is at f: the next line on the
// row that overlaps R, each overlapping line being the reference for the baseline test.
int regions_builder::spanFrom(std::size_t k, std::size_t f, const PageRegion& r) const
{
    const TextLine& first = *lines[f];
    for (std::size_t j = f + 1; j < lines.size() && rows.staysOnRow(j, f, k); ++j) {
        const TextLine& m = *lines[j];
        if (xOverlap(m, r.xMin, r.xMax) < touches_region) continue;
        const bool differentGroups =
            first.columnGroup != 0 && m.columnGroup != 0 && first.columnGroup != m.columnGroup;
        return differentGroups && !r.nestedGroup ? 2 : 1;
    }
    return 0;
}

// The new-group test: does the line start a new group rather than continue the current one?
bool regions_builder::newLayout(std::size_t k, const RegionGroup& g) const
{
    const TextLine& l = *lines[k];
    const double size = rows.size(k);
    if (yOverlap(l, g.yMin, g.yMax) > group_y_overlap_continues) return false;
    const double levelWithPrevious = l.firstWord != nullptr ? level_previous_share * size : level_previous_no_words;
    if (k > 0 && std::fabs(lines[k - 1]->baseline - l.baseline) < levelWithPrevious) return false;

    const std::size_t regions = g.regions.size();
    int c = 0;
    for (std::size_t j = k; j < lines.size(); ++j) {
        const TextLine& m = *lines[j];
        const double mSize = rows.size(j);
        if (std::fabs(m.baseline - l.baseline) > new_group_row_baseline_share * mSize ||
            yOverlap(m, l.yMin, l.yMax) < new_group_row_y_overlap)
            break;
        if (regions > many_regions && alignsWithColumns(m, mSize, g)) return false;
        ++c;
    }
    const double n = static_cast<double>(regions);
    if (c > 0 && (c / n < row_region_balance || n / c < row_region_balance) && g.mostLines > tall_group_lines &&
        regions > many_regions)
        return true;
    if (c > 0 && n / c < few_regions_share) return true;
    const double ratio = (k > 0 ? rows.size(k - 1) : size) / size;
    if (ratio < size_jump_low || ratio > size_jump_high) return true;
    if (g.mostLines > apart_group_lines && l.yMax > g.yMax + below_group_slack &&
        overlapRatio(l.xMin, l.xMax, g.xMin, g.xMax) < 0)
        return true;
    return l.yMin > g.yMax + gap_below_sizes * size;
}

// Part of the new-group test: does a line of the row continue the group's columns? It does when it shares an
// edge with a column after the first and starts close below the group, or lies inside a
// column and shares an edge with one of its lines.
bool regions_builder::alignsWithColumns(const TextLine& m, double mSize, const RegionGroup& g) const
{
    for (std::size_t i = 0; i < g.regions.size(); ++i) {
        const PageRegion& r = *g.regions[i];
        const bool atEdge = std::fabs(m.xMin - r.xMin) < edge_tolerance ||
                            std::fabs(m.xMin - r.xMax) < edge_tolerance ||
                            std::fabs(m.xMax - r.xMin) < edge_tolerance || std::fabs(m.xMax - r.xMax) < edge_tolerance;
        if (i > 0 && atEdge && m.yMin - g.yMax < edge_near_sizes * mSize) return true;
        const bool inside = m.xMin >= r.xMin - edge_tolerance && m.xMax <= r.xMax + edge_tolerance;
        if (!inside) continue;
        for (const TextLine* other : r.lines)
            if (std::fabs(m.xMin - other->xMin) < edge_tolerance || std::fabs(m.xMax - other->xMax) < edge_tolerance)
                return true;
    }
    return false;
}

// The column test: does the line belong to the region's column?
bool regions_builder::fits(const TextLine& l, const PageRegion& r, std::size_t j, const RegionGroup& g) const
{
    const double x = xOverlap(l, r.xMin, r.xMax);
    const double y = yOverlap(l, g.yMin, g.yMax);
    if (x > fits_x_overlap) return true;
    if (x > touches_region && y > fits_level_y_overlap) return true;
    const bool lastRegion = j + 1 == g.regions.size();
    const bool candidate = (smallOverlapRatio(l.xMin, l.xMax, r.xMin, r.xMax) > fits_near_overlap &&
                            y > fits_level_y_overlap && g.mostLines == fits_one_row_lines && lastRegion) ||
                           (x > fits_both_overlap && y > fits_both_overlap);
    if (candidate && r.columnGroup != 0 && l.columnGroup != r.columnGroup && !r.nestedGroup) return false;
    return candidate;
}

} // namespace region_building
