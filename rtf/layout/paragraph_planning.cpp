// The lines of one region as paragraphs the word processor reflows: rows of fragments
// joined by tab stops, paragraph breaks, indents, line spacing and vertical gaps.

#include "rtf/layout/paragraph_planning.h"

#include "TK/tk_numbers.h"
#include "rtf/layout/line_fitting.h"
#include "rtf/layout/plan_parameters.h"
#include "rtf/model/dot_leaders.h"
#include "rtf/model/list_marks.h"
#include "rtf/model/reading_axis.h"
#include "rtf/model/text_order.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace plan_parameters;

double sizeOr(const TextLine& line, double fallback)
{
    const double size = line.averageFontSize();
    return size > 0 ? size : fallback;
}

bool isTinySpeck(const TextLine& line)
{
    return line.len == 1 && line.xMax - line.xMin < speck_width;
}

// The right indent's factor: smaller for a line of narrow characters.
double rightIndentFactor(const TextLine& line, double size)
{
    return line.len > 0 && (line.xMax - line.xMin) / line.len < narrow_char_share * size ? narrow_right_indent_factor
                                                                                           : 1;
}

// A later line shares the row that begins at line l: beside it, on about its baseline or
// overlapping it down the page, or level with it.
bool sharesRow(const TextLine& m, const TextLine& l, double fallbackSize)
{
    const double ms = sizeOr(m, fallbackSize);
    const double yOverlap = overlapRatio(m.yMin, m.yMax, l.yMin, l.yMax);
    const bool besideOnRow =
        overlapRatio(m.xMin, m.xMax, l.xMin, l.xMax) < beside_overlap && m.xMin > l.xMin &&
        (std::fabs(m.baseline - l.baseline) < beside_baseline_share * ms || yOverlap > beside_vertical_overlap);
    const bool level =
        std::fabs(m.baseline - l.baseline) < level_baseline_tolerance || yOverlap > level_vertical_overlap;
    return besideOnRow || level;
}

// A horizontal line led by a list bullet, written as a bullet symbol. A bullet alone on its
// line (a table's cell, a chart of characters) leads nothing and keeps its own glyph.
bool startsWithListBullet(const TextLine& l)
{
    return (isListBullet(l.chars[0]) || (l.firstWord->len == 1 && l.firstWord->startsWithBullet)) &&
           l.firstWord->textFlow == 0 && l.len > 1;
}

} // namespace

// The state carried across the lines of one run.
struct paragraph_planner::row_state {
    double leftEdge = 0, regionLeft = 0, rightEdge = 0; // the call's edges
    bool inTable = false;
    cell_alignment alignment = cell_alignment::left;
    double previousBottom = 0;
    const TextLine* previous = nullptr; // the line before, planned or skipped
    bool rowsApart = false; // every row is a paragraph of its own
    bool newParagraphPending = true;
    std::size_t expectedNext = 0; // index of the line after the current row; 0 = none yet
    bool hasExpected = false;
    bool tabWritten = false;
    bool leaderPending = false;  // the next fragment is led to by a dot leader
    bool rowEndsAtTab = false;   // the row ends in a fragment at a tab stop: a contents entry, a table row
    std::size_t leaderTo = 0;    // the fragment the leader leads to; the lines before it are its dots
    std::vector<tab_stop> declaredTabs; // the tab stops stated with the paragraph's properties
    double rowLeft = 0, rowRight = 0, rowTop = 0, rowBottom = 0;
    double previousRowLeft = 0, previousRowWidth = 0, previousRightGap = 0, previousLeftIndent = 0;
    double previousSpacing = 0;
    double widestRight = 0;
    double hangingLeft = -1; // where the open paragraph's text hangs after its list mark; -1 for none
    double hangingSpacing = 0;
};

// The row that begins at a line, while its paragraph's properties are worked out.
struct paragraph_planner::row_start {
    const TextLine& line;           // the row's first line
    double size;                    // the biggest size on the row; after a gap, maybe the next row's distance
    double spacing;                 // the distance from the row above, as the paragraph will state it
    double rightFactor;             // the right indent's factor
    const TextLine* next = nullptr; // the line after the row
    bool fragments = false;         // more lines stand on the row
    double hangingLeft = -1;        // the row opens an item whose text hangs here; -1 for none
    double hangingSpacing = 0;      // the item's line spacing
    double width = 0;
    double leftIndent = 0, firstIndent = 0;
};

blank_lines blankLinesFor(double gap)
{
    double x = gap;
    if (x < min_blank_gap) return {};
    int n = 0;
    while (x - blank_line_slack > blank_line_height) {
        x -= blank_line_height;
        ++n;
    }
    return {n + 1, twips(x), tk_saturated_int(2 * x + blank_size_rounding), twips(blank_line_height),
            tk_saturated_int(2 * blank_line_height)};
}

paragraph_planner::paragraph_planner(const region_settings& settingsArg, const hyphenated_words& compoundsArg)
    : settings(settingsArg), compounds(compoundsArg)
{
}

line_run paragraph_planner::plan(const run_frame& frame, const std::vector<TextLine*>& lines) const
{
    line_run run;
    run.inTable = frame.inTable;
    if (lines.empty()) return run;
    row_state s;
    s.leftEdge = frame.leftEdge, s.regionLeft = frame.regionLeft, s.rightEdge = frame.rightEdge;
    s.inTable = frame.inTable, s.alignment = frame.alignment, s.rowsApart = settings.linesApart;
    s.previousBottom = frame.top;
    s.previous = lines.front();
    if (settings.noCrlfMode)
        for (const TextLine* line : lines) s.widestRight = std::max(s.widestRight, line->xMax);
    const TextLine* last = nullptr;

    for (std::size_t index = 0; index < lines.size(); ++index) {
        const TextLine& l = *lines[index];
        if (isTinySpeck(l) || l.firstWord == nullptr || index < s.leaderTo) {
            s.previous = &l;
            continue;
        }
        const double f = sizeOr(l, settings.fallbackSize);
        const double dy = l.yMax - s.previousBottom;
        const bool onRow = continuesRow(s, l, index, f, dy);
        if (onRow && isLeaderFragment(l)) {
            const leader_span leader = leaderOf(s, lines, index);
            if (leader.start == 0) {
                followLeader(s, leader);
                s.previous = &l;
                continue;
            }
        }
        planned_line& item = run.lines.emplace_back();
        item.line = &l;
        if (onRow) {
            planRowTab(s, l, item);
        } else {
            row_start row{l, f, dy, rightIndentFactor(l, f)};
            startRow(s, lines, index, row, item);
        }
        const bool joined = hyphenJoinsNextLine(s, lines, index);
        item.keptHyphenEnd = joined && compounds.keepsHyphen(l, *lines[index + 1]);
        item.optionalHyphenEnd = joined && !item.keptHyphenEnd;
        const leader_span leader = leaderOf(s, lines, index);
        followLeader(s, leader);
        item.leaderStart = leader.start;
        item.bullet = startsWithListBullet(l);
        item.squeezed = settings.squeezedLines;
        s.previous = &l;
        last = &l;
    }
    run.endsWithLineBreak = last != nullptr && isHorizontal(last->rotation);
    return run;
}

// The line continues the current row: it is not the line the row scan expected next, lies
// within the row's span right of the line before, and is not lower than a share of its size.
bool paragraph_planner::continuesRow(const row_state& s, const TextLine& l, std::size_t index, double f, double dy)
{
    const bool expected = s.hasExpected && s.expectedNext == index;
    return !expected && dy <= row_continuation_share * f && l.xMax >= s.previous->xMax && !s.newParagraphPending &&
           l.xMin >= s.rowLeft && l.xMax <= s.rowRight;
}

// The dot leader that ends the line, when it leads to a later fragment of its row (a
// contents entry's page number): where it starts in the line (-1 for none) and the
// fragment it leads to. The leader's dots, in the line and in the fragments of dots after
// it, are left out, and the fragment it leads to takes a right tab with a dot leader.
paragraph_planner::leader_span paragraph_planner::leaderOf(const row_state& s, const std::vector<TextLine*>& lines,
                                                   std::size_t index) const
{
    const TextLine& l = *lines[index];
    if (!isHorizontal(settings.mainRotation) || !isHorizontal(l.rotation)) return {};
    const dot_run dots = trailingDots(l);
    const std::size_t rowEnd = s.hasExpected ? s.expectedNext : lines.size();
    std::size_t to = index + 1;
    while (to < rowEnd && isLeaderFragment(*lines[to])) ++to;
    const bool fragmentsOfDots = to > index + 1;
    if (to >= rowEnd || (dots.dots < min_leader_dots && !fragmentsOfDots)) return {};
    return {dots.start, to};
}

void paragraph_planner::followLeader(row_state& s, const leader_span& leader)
{
    if (leader.start < 0) return;
    s.leaderPending = true;
    s.leaderTo = leader.to;
}

// A fragment further along the row takes a tab stop at its start, pulled in a little when
// it ends the row; one led to by a dot leader takes a right tab at its end.
tab_stop paragraph_planner::tabStopOf(const row_state& s, const TextLine& l) const
{
    if (s.leaderPending) return {twips(std::min(l.xMax, s.rightEdge) - s.leftEdge), true};
    // The text after an item's mark goes to the stop where the item's lines hang.
    if (s.hangingLeft >= 0 && std::fabs(l.xMin - s.hangingLeft) < indent_match_share * l.averageFontSize())
        return {twips(s.hangingLeft - s.leftEdge), false};
    if (!isHorizontal(settings.mainRotation) || l.xMin - s.previous->xMax <= tab_gap_share * l.averageFontSize())
        return {};
    const double at = l.xMin * (l.xMax + row_end_tolerance >= s.rowRight ? row_end_tab_pullback : 1);
    // A stop where the fragment before, as the reader sets it, has not yet ended would send
    // this one to a later stop, or onto the next line: it follows after a space instead.
    if (s.previous->xMin + lineSet(*s.previous) >= at) return {};
    return {twips(at - s.leftEdge), false};
}

// The fragment's tab, its stop stated here unless the paragraph's properties stated it:
// word processors that read tab stops only before a paragraph's text still find it there.
void paragraph_planner::planRowTab(row_state& s, const TextLine& l, planned_line& item) const
{
    const tab_stop stop = tabStopOf(s, l);
    s.leaderPending = false;
    if (stop.at < 0) return;
    item.tab = stop;
    item.statesTab = std::find(s.declaredTabs.begin(), s.declaredTabs.end(), stop) == s.declaredTabs.end();
    s.tabWritten = true;
    if (stop.led || l.xMax + row_end_tolerance >= s.rowRight) s.rowEndsAtTab = true;
}

// The tab stops the row that begins at the line will take, found by the steps of planning
// it, on a copy of the state.
std::vector<tab_stop> paragraph_planner::rowTabStops(row_state s, const std::vector<TextLine*>& lines,
                                                                std::size_t index) const
{
    std::vector<tab_stop> stops;
    s.newParagraphPending = false;
    s.leaderPending = false;
    s.previous = lines[index];
    followLeader(s, leaderOf(s, lines, index));
    const std::size_t rowEnd = s.hasExpected ? s.expectedNext : lines.size();
    for (std::size_t j = index + 1; j < rowEnd; ++j) {
        const TextLine& l = *lines[j];
        if (isTinySpeck(l) || l.firstWord == nullptr || j < s.leaderTo) {
            s.previous = &l;
            continue;
        }
        if (!continuesRow(s, l, j, sizeOr(l, settings.fallbackSize), l.yMax - s.previousBottom)) break;
        const leader_span leader = leaderOf(s, lines, j);
        if (leader.start != 0) {
            const tab_stop stop = tabStopOf(s, l);
            if (stop.at >= 0) stops.push_back(stop);
            s.leaderPending = false;
        }
        followLeader(s, leader);
        s.previous = &l;
    }
    return stops;
}

// A line that does not continue the row begins one: the row's extent, its indents, the
// blank lines before a gap, and the paragraph's properties when the row breaks it.
void paragraph_planner::startRow(row_state& s, const std::vector<TextLine*>& lines, std::size_t index,
                                 row_start& row, planned_line& item) const
{
    measureRow(s, lines, index, row);
    const int blank = planGapAbove(s, row, item);
    const bool brk = breaksParagraph(s, row, blank);
    const double rightmost = settings.noCrlfMode ? s.widestRight : s.rowRight;
    if (!s.tabWritten) s.previousRightGap = s.rightEdge - rightmost;
    s.tabWritten = false;
    s.rowEndsAtTab = false;
    if (opensParagraph(s, row, brk)) {
        s.declaredTabs = rowTabStops(s, lines, index);
        s.hangingLeft = s.inTable ? -1 : row.hangingLeft;
        s.hangingSpacing = row.hangingSpacing;
        item.paragraph = paragraphOf(s, row, rightmost);
    }
    s.previousSpacing = s.hangingLeft >= 0 ? s.hangingSpacing : row.spacing;
    s.previousLeftIndent = s.hangingLeft >= 0 ? s.hangingLeft - s.leftEdge : row.leftIndent;
    s.previousRowWidth = row.width;
    s.newParagraphPending = false;
}

// A row that breaks the paragraph opens a new one when it lies some way below the row
// before, or when it is a row of fragments, whose tab stops are stated before its text, even
// where it overlaps the row before.
bool paragraph_planner::opensParagraph(const row_state& s, const row_start& row, bool brk)
{
    return s.newParagraphPending || (brk && (row.spacing > region_break_min_spacing || row.fragments));
}

// The row's extent, width, spacing and indents, as its paragraph will state them.
void paragraph_planner::measureRow(row_state& s, const std::vector<TextLine*>& lines, std::size_t index,
                               row_start& row) const
{
    scanRow(s, lines, index, row);
    row.width = s.rowRight - s.rowLeft;
    if (s.previousRowWidth == 0) s.previousRowWidth = row.width;
    keepPreviousSpacing(s, row);
    s.previousBottom = s.rowBottom;
    findIndents(s, row);
    findHanging(s, lines, index, row);
    s.previousRowLeft = s.rowLeft;
}

// A row led by a list mark whose next row starts where the text after the mark does, a
// line's distance below: an item whose lines hang after its mark.
void paragraph_planner::findHanging(const row_state& s, const std::vector<TextLine*>& lines, std::size_t index,
                                row_start& row)
{
    const TextLine& l = row.line;
    if (row.next == nullptr || !isHorizontal(l.rotation)) return;
    // The mark set apart from its text, the row's one other fragment; or the line's next
    // word. A row of more fragments is a table's.
    const bool markApart = s.expectedNext == index + 2 && (isNumberOnly(l) || startsWithListMark(l)) &&
                           l.firstWord->next == nullptr;
    double textLeft = -1;
    if (markApart) textLeft = lines[index + 1]->xMin;
    else if (!row.fragments && startsWithListMark(l) && l.firstWord->next != nullptr) textLeft = l.firstWord->next->xMin;
    else return;
    const TextLine& next = *row.next;
    const double d = next.yMax - s.rowBottom;
    if (textLeft <= l.xMin || std::fabs(next.xMin - textLeft) >= indent_match_share * row.size ||
        startsWithListMark(next) || d < hanging_spacing_low * row.size || d > hanging_spacing_high * row.size)
        return;
    row.hangingLeft = textLeft;
    row.hangingSpacing = d;
}

// The row goes on with the item whose lines hang after its mark: it starts where they do,
// a line's distance below, and is no item of its own.
bool paragraph_planner::continuesHanging(const row_state& s, const row_start& row, int blank)
{
    const TextLine& l = row.line;
    return s.hangingLeft >= 0 && blank == 0 && std::fabs(s.rowLeft - s.hangingLeft) < indent_match_share * row.size &&
           std::fabs(row.spacing - s.hangingSpacing) <= hanging_spacing_tolerance * row.size && !startsWithListMark(l) &&
           !(row.fragments && isNumberOnly(l)) && !endsInLeader(l);
}

// The fragments of the row that begins at the line: the lines after it that share its row
// give the row's extent and its biggest size; then the line after the row, and the row's
// distance from the row above when it holds several lines.
void paragraph_planner::scanRow(row_state& s, const std::vector<TextLine*>& lines, std::size_t index, row_start& row) const
{
    const TextLine& l = row.line;
    s.rowLeft = l.xMin, s.rowRight = l.xMax, s.rowTop = l.yMin, s.rowBottom = l.yMax;
    std::size_t j = index + 1;
    for (; j < lines.size() && sharesRow(*lines[j], l, settings.fallbackSize); ++j) {
        const TextLine& m = *lines[j];
        s.rowLeft = std::min(s.rowLeft, m.xMin), s.rowRight = std::max(s.rowRight, m.xMax);
        s.rowTop = std::min(s.rowTop, m.yMin), s.rowBottom = std::max(s.rowBottom, m.yMax);
        if (m.len > 1 && m.averageFontSize() > row.size) row.size = m.averageFontSize();
    }
    row.fragments = j > index + 1;
    s.hasExpected = j < lines.size();
    s.expectedNext = j;
    row.next = s.hasExpected ? lines[j] : nullptr;
    if (j > index + 1) row.spacing = s.rowBottom - s.previousBottom;
}

// In no-CR/LF mode, a row of the same size as the line before, about as far below as the
// rows before it, keeps their spacing.
void paragraph_planner::keepPreviousSpacing(const row_state& s, row_start& row) const
{
    const double f = row.size;
    double& dy = row.spacing;
    if (settings.noCrlfMode && std::fabs(s.previous->averageFontSize() - f) < same_size_share * f && dy != 0 &&
        !s.newParagraphPending && dy <= gap_share * f && s.previousSpacing / dy > similar_spacing_low &&
        s.previousSpacing / dy < similar_spacing_high)
        dy = s.previousSpacing;
}

// The left and first-line indents: a first line indented alike with the next line or the
// previous row indents the whole paragraph; one indented past the next line keeps only the
// difference as its first-line indent.
void paragraph_planner::findIndents(const row_state& s, row_start& row)
{
    const double f = row.size;
    const TextLine* next = row.next;
    double li = s.regionLeft - s.leftEdge;
    double fi = s.rowLeft - s.regionLeft;
    if (fi > 0) {
        const bool nextAligned =
            next != nullptr && std::fabs(fi - (next->xMin - s.regionLeft)) < indent_match_share * f;
        const bool sameAsPrevious =
            !s.newParagraphPending && std::fabs(s.rowLeft - s.previousRowLeft) < indent_match_share * f;
        if (nextAligned || sameAsPrevious) {
            li += fi;
            fi = 0;
        } else if (next != nullptr && next->xMin - s.regionLeft < fi) {
            const double h = next->xMin - s.regionLeft;
            li += h;
            fi -= h;
        }
    }
    row.leftIndent = li;
    row.firstIndent = fi;
}

// A gap of more than a few sizes above the row becomes blank paragraphs, leaving the row
// its own height (or, before a row of the same size, that row's distance) as spacing;
// returns how many blank paragraphs there are.
int paragraph_planner::planGapAbove(const row_state& s, row_start& row, planned_line& item)
{
    double& f = row.size;
    double& dy = row.spacing;
    const TextLine* next = row.next;
    int blank = 0;
    if (dy > gap_share * f) {
        if (next != nullptr && std::fabs(next->averageFontSize() - f) < same_size_share * f) {
            const double d = next->yMax - s.rowBottom;
            if (d / f > next_spacing_low && d / f < next_spacing_high) f = d;
        }
        const double g = std::max(s.rowBottom - s.rowTop, f);
        item.gapAbove = blankLinesFor(dy - g);
        blank = item.gapAbove->count;
        dy = g;
    }
    return blank;
}

// Whether the row starts a paragraph: one is pending, blank lines came before, or the
// spacing, the indents, the width or the right gap changed. In no-CR/LF mode a row about
// as far above the next row as below the last takes that spacing first.
bool paragraph_planner::breaksParagraph(const row_state& s, row_start& row, int blank) const
{
    if (s.newParagraphPending || s.rowsApart) return true;
    if (continuesHanging(s, row, blank)) return false;
    const double f = row.size;
    double& dy = row.spacing;
    const TextLine* next = row.next;
    if (settings.noCrlfMode && next != nullptr && std::fabs(next->averageFontSize() - f) < same_size_share * f) {
        const double d = next->yMax - s.rowBottom;
        if (d <= gap_share * f && d / dy > similar_spacing_low && d / dy < similar_spacing_high) dy = d;
    }
    // Items of a list, marks or numbers alone on their rows, entries of a table of contents,
    // rows of fragments and rows after one that ends at a tab stop (rows of a table) are
    // paragraphs of their own, however alike their lines: a paragraph states its tab stops
    // before its text.
    bool brk = startsWithListBullet(row.line) || startsWithListMark(row.line) || isMarkOnly(row.line) ||
               endsInLeader(row.line) || row.fragments || s.rowEndsAtTab || blank > 0 ||
               std::fabs(s.previousSpacing - dy) > spacing_change_share * f || row.firstIndent > first_indent_threshold ||
               std::fabs(s.previousLeftIndent - row.leftIndent) > indent_change_share * f;
    // Lines in a fixed-pitch face (program code, plain text) keep their line breaks.
    if (row.line.fixedPitch()) brk = true;
    if (!settings.noCrlfMode) {
        const TextLine& l = row.line;
        if (row.width > wider_row * s.previousRowWidth) brk = true;
        const bool shortLastLine = l.chars[l.len - 1] == '.' && s.previous->len > l.len;
        const double rightGap = s.rightEdge - s.rowRight;
        if (std::fabs(rightGap - s.previousRightGap) > indent_change_share * f && !shortLastLine) brk = true;
    }
    return brk;
}

// A new paragraph's properties: its line spacing when over a share of the size, its left,
// right and first-line indents.
paragraph_start paragraph_planner::paragraphOf(row_state& s, const row_start& row, double rightmost) const
{
    if (s.hangingLeft >= 0) return hangingParagraph(s, row);
    const double f = row.size, dy = row.spacing;
    paragraph_start p;
    // A row of fragments stands from the left, its tab stops counted from there: as a
    // right-to-left paragraph the word processor would set its fragments from the right,
    // each in the other's place. Each fragment's text still reads right to left.
    p.rightToLeft = row.line.rightToLeft && !row.fragments;
    p.inTable = s.inTable;
    if (dy > stated_spacing_share * f) p.lineSpacing = twips(dy);
    // A row of fragments that overlaps the row before keeps that closeness, and so does a
    // cell's line that overlaps its row's neighbours (a grid's cells centred across its
    // rows): at the reader's own spacing every such row would grow and push the table down.
    else if (row.fragments || s.inTable) p.lineSpacing = twips(std::max(dy, min_overlap_spacing));
    // A row of fragments keeps its tab stops from the left. Right-to-left text starts at
    // the right, and stands where its line ends on the page.
    if ((s.alignment == cell_alignment::right || row.line.rightToLeft) && !row.fragments) {
        p.rightAligned = true;
        p.rightIndent = twips(std::max(0.0, s.rightEdge - s.rowRight));
        return p;
    }
    p.justified = isJustified(s, row);
    p.leftIndent = twips(row.leftIndent);
    // A cell's text may take the cell's whole width: its column, not an indent, bounds it.
    p.rightIndent = s.inTable ? 0 : tk_saturated_int(20 * (s.rightEdge - rightmost) * row.rightFactor);
    if (row.firstIndent > first_indent_threshold) p.firstIndent = twips(row.firstIndent);
    p.tabs = s.declaredTabs;
    return p;
}

// An item whose lines hang after its mark: the gap above it as space before, its lines'
// spacing, its text's indent with the mark's line starting left of it, and a tab stop
// there, which the mark set apart from its text reaches.
paragraph_start paragraph_planner::hangingParagraph(row_state& s, const row_start& row)
{
    paragraph_start p;
    p.rightToLeft = row.line.rightToLeft;
    p.inTable = s.inTable;
    if (row.spacing > s.hangingSpacing) p.spaceBefore = twips(row.spacing - s.hangingSpacing);
    p.lineSpacing = twips(s.hangingSpacing);
    p.justified = isJustified(s, row);
    const double indent = s.hangingLeft - s.leftEdge;
    p.leftIndent = twips(indent);
    p.rightIndent = twips(s.rightEdge - s.rowRight);
    p.firstIndent = twips(s.rowLeft - s.hangingLeft);
    s.declaredTabs = {tab_stop{twips(indent), false}};
    p.tabs = s.declaredTabs;
    return p;
}

// A paragraph is justified when its first line, alone on its row, reaches the right edge
// with its spaces stretched: it is wider in the PDF than its words with plain spaces.
bool paragraph_planner::isJustified(const row_state& s, const row_start& row)
{
    const TextLine& l = row.line;
    if (l.xMin != s.rowLeft || l.xMax != s.rowRight || l.rightToLeft || !isHorizontal(l.rotation)) return false;
    return s.rightEdge - l.xMax < justified_edge_share * row.size && l.xMax - l.xMin > (1 + justified_stretch) * l.measure();
}

// A word hyphenated at the end of the line goes on in lower case on the next line of the
// same paragraph: written whole, with an optional hyphen where the word processor may
// break it again.
bool paragraph_planner::hyphenJoinsNextLine(const row_state& s, const std::vector<TextLine*>& lines,
                                        std::size_t index) const
{
    if (index + 1 >= lines.size()) return false;
    const TextLine& l = *lines[index];
    const TextLine& next = *lines[index + 1];
    return isHorizontal(l.rotation) && next.rotation == l.rotation && !isTinySpeck(next) &&
           wordGoesOnAcross(l, next) && goesOnInParagraph(s, lines, index + 1);
}

// Whether the line at index, planned next, starts a row of its own that goes on with the
// paragraph of the line before: the steps of the row's start, taken on a copy of the
// state, up to the paragraph break.
bool paragraph_planner::goesOnInParagraph(row_state s, const std::vector<TextLine*>& lines, std::size_t index) const
{
    const TextLine& l = *lines[index];
    s.previous = lines[index - 1];
    const double f = sizeOr(l, settings.fallbackSize);
    if (continuesRow(s, l, index, f, l.yMax - s.previousBottom)) return false;
    row_start row{l, f, l.yMax - s.previousBottom, rightIndentFactor(l, f)};
    measureRow(s, lines, index, row);
    // A gap above the row ends the paragraph before its blank lines.
    if (row.spacing > gap_share * row.size) return false;
    const bool brk = breaksParagraph(s, row, 0);
    return !opensParagraph(s, row, brk);
}
