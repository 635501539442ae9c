// The lines of one region as paragraphs the word processor reflows: rows of fragments
// joined by tab stops, paragraph breaks, indents, line spacing and vertical gaps.

#include "TK/tk_numbers.h"
#include "TK/tk_trace.h"
#include "rtf/model/reading_axis.h"
#include "rtf/model/text_order.h"
#include "rtf/writing/region_writer.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"
#include "rtf/writing/writing_parameters.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace writing_parameters;

// The line's average font size, or the fallback when that is not positive, so the ratios later
// divided by it stay finite.
double sizeOr(const TextLine& line, double fallback)
{
    const double size = line.averageFontSize();
    return size > 0 ? size : fallback;
}

// A single character narrower than speck_width is skipped as a speck rather than written as a
// line.
bool isTinySpeck(const TextLine& line)
{
    return line.len == 1 && line.xMax - line.xMin < speck_width;
}

// The state of the writer across the lines of one call.
struct row_state {
    // Bottom of the last row written, from which each row's vertical distance dy is measured; it
    // starts at the region's top.
    double previousBottom;
    bool newParagraphPending = true;
    // expectedNext is the first line after the current row and counts only when hasExpected is
    // set; that line always opens a new row, even if it would pass as a continuation.
    std::size_t expectedNext = 0; // index of the line after the current row; 0 = none yet
    bool hasExpected = false;
    // Set when a continuation line was joined by a tab; the next row then leaves previousRightGap
    // as it was.
    bool tabWritten = false;
    double rowLeft = 0, rowRight = 0, rowTop = 0, rowBottom = 0;
    double previousRowLeft = 0, previousRowWidth = 0, previousRightGap = 0, previousLeftIndent = 0;
    double previousSpacing = 0;
    // In noCrlfMode, the rightmost end of all the region's lines, used as every paragraph's right
    // edge.
    double widestRight = 0;
};

} // namespace

// Writes the gap as blank paragraphs and returns their count, 0 below min_blank_gap. Whole
// blank_line_height steps come off while more than one height plus blank_line_slack remains. A gap
// of 2 heights + slack + e loses two steps; the first paragraph takes slack + e at exact spacing,
// then come one 12-point paragraph (240 twips, \fs24) and one more \par, returning 3.
int region_writer::dumpBlankLines(rtf_stream& out, double from, double to)
{
    double x = to - from;
    if (x < min_blank_gap) return 0;
    int n = 0;
    while (x - blank_line_slack > blank_line_height) {
        x -= blank_line_height;
        ++n;
    }
    out.writef("\\sl-%d\\fs%d%s", twips(x), tk_saturated_int(2 * x + blank_size_rounding), "\\par");
    if (n > 0) {
        out.writef("\\sl-%d\\fs%d%s", 240, 24, "\\par");
        for (int i = 0; i < n - 1; ++i) out.write("\\par");
    }
    out.write("\\pard");
    return n + 1;
}

void region_writer::dumpRegionLines(double top, double leftEdge, double regionLeft, double rightEdge,
                                    const std::vector<TextLine*>& lines, bool inTable)
{
    if (lines.empty()) return;
    row_state s;
    s.previousBottom = top;
    // In noCrlfMode every paragraph takes its right indent from the widest line, so all paragraphs
    // share one right indent.
    if (settings.noCrlfMode)
        for (const TextLine* line : lines) s.widestRight = std::max(s.widestRight, line->xMax);
    writer_flags flags;
    const TextLine* previous = lines.front();
    const TextLine* last = nullptr;

    for (std::size_t index = 0; index < lines.size(); ++index) {
        const TextLine& l = *lines[index];
        // Specks and wordless lines are not written, yet they become previous, so the next line's
        // comparisons use them.
        if (isTinySpeck(l) || l.firstWord == nullptr) {
            previous = &l;
            continue;
        }
        out.write("\\plain");
        double f = sizeOr(l, settings.fallbackSize);
        // Lines whose characters average narrower than narrow_char_share of the font size get
        // their right indent scaled by narrow_right_indent_factor.
        const double rightFactor =
            l.len > 0 && (l.xMax - l.xMin) / l.len < narrow_char_share * f ? narrow_right_indent_factor : 1;
        const bool bullet = (isListBullet(l.chars[0]) || (l.firstWord->len == 1 && l.firstWord->startsWithBullet)) &&
                            l.firstWord->textFlow == 0;
        double dy = l.yMax - s.previousBottom;

        const bool expected = s.hasExpected && s.expectedNext == index;
        // A line joins the current row only when all of these hold: it was not predicted to open
        // the next row, it sits within row_continuation_share of a font size below the last
        // bottom, it ends no further left than the previous line, and it lies inside the row's
        // span.
        if (!expected && dy <= row_continuation_share * f && l.xMax >= previous->xMax && !s.newParagraphPending &&
            l.xMin >= s.rowLeft && l.xMax <= s.rowRight) {
            if (isHorizontal(settings.mainRotation) && l.xMin - previous->xMax > tab_gap_share * l.averageFontSize()) {
                // A line that reaches the row's right end within row_end_tolerance gets its tab
                // stop pulled back by row_end_tab_pullback; the stop is measured from leftEdge,
                // the same origin as \li.
                const double k = l.xMax + row_end_tolerance >= s.rowRight ? row_end_tab_pullback : 1;
                out.writef("\\tx%d \\tab ", twips(l.xMin * k - leftEdge));
                s.tabWritten = true;
            }
        } else {
            s.rowLeft = l.xMin, s.rowRight = l.xMax, s.rowTop = l.yMin, s.rowBottom = l.yMax;
            // Collects the following lines that sit beside this one on its baseline, or overlap it
            // vertically, into one row and widens the row's box; f becomes the largest font size
            // among members of more than one character.
            std::size_t j = index + 1;
            for (; j < lines.size(); ++j) {
                const TextLine& m = *lines[j];
                const double ms = sizeOr(m, settings.fallbackSize);
                const double yOverlap = overlapRatio(m.yMin, m.yMax, l.yMin, l.yMax);
                const bool besideOnRow =
                    overlapRatio(m.xMin, m.xMax, l.xMin, l.xMax) < beside_overlap && m.xMin > l.xMin &&
                    (std::fabs(m.baseline - l.baseline) < beside_baseline_share * ms || yOverlap > beside_vertical_overlap);
                const bool level =
                    std::fabs(m.baseline - l.baseline) < level_baseline_tolerance || yOverlap > level_vertical_overlap;
                if (!besideOnRow && !level) break;
                s.rowLeft = std::min(s.rowLeft, m.xMin), s.rowRight = std::max(s.rowRight, m.xMax);
                s.rowTop = std::min(s.rowTop, m.yMin), s.rowBottom = std::max(s.rowBottom, m.yMax);
                if (m.len > 1 && m.averageFontSize() > f) f = m.averageFontSize();
            }
            s.hasExpected = j < lines.size();
            s.expectedNext = j;
            const TextLine* next = s.hasExpected ? lines[j] : nullptr;
            // For a row of several lines, dy runs to the row's bottom rather than to this line's.
            if (j > index + 1) dy = s.rowBottom - s.previousBottom;
            const double rowWidth = s.rowRight - s.rowLeft;
            // The first row compares its width with itself, so it never counts as wider.
            if (s.previousRowWidth == 0) s.previousRowWidth = rowWidth;

            // In noCrlfMode, a spacing within the similar_spacing band of the previous one is
            // replaced by it, so small jitter does not break the paragraph.
            if (settings.noCrlfMode && std::fabs(previous->averageFontSize() - f) < same_size_share * f && dy != 0 &&
                !s.newParagraphPending && dy <= gap_share * f && s.previousSpacing / dy > similar_spacing_low &&
                s.previousSpacing / dy < similar_spacing_high)
                dy = s.previousSpacing;

            s.previousBottom = s.rowBottom;
            double li = regionLeft - leftEdge;
            double fi = s.rowLeft - regionLeft;
            // A positive offset from the region's left becomes a left indent when the next line or
            // the previous row starts at the same place. Otherwise, when the next line starts less
            // far in, the offset splits: with the region at 100, the row at 130 and the next line
            // at 110, \li grows by 10 and the first-line indent is 20.
            if (fi > 0) {
                const bool nextAligned = next != nullptr && std::fabs(fi - (next->xMin - regionLeft)) < indent_match_share * f;
                const bool sameAsPrevious = !s.newParagraphPending && std::fabs(s.rowLeft - s.previousRowLeft) < indent_match_share * f;
                if (nextAligned || sameAsPrevious) {
                    li += fi;
                    fi = 0;
                } else if (next != nullptr && next->xMin - regionLeft < fi) {
                    const double h = next->xMin - regionLeft;
                    li += h;
                    fi -= h;
                }
            }
            s.previousRowLeft = s.rowLeft;

            int blank = 0;
            // A gap larger than gap_share of the font size closes the paragraph and is filled with
            // blank paragraphs, leaving one line height g as the spacing. Before that, f may
            // become the next line's spacing when that spacing lies within the next_spacing band.
            if (dy > gap_share * f) {
                if (next != nullptr && std::fabs(next->averageFontSize() - f) < same_size_share * f) {
                    const double d = next->yMax - s.rowBottom;
                    if (d / f > next_spacing_low && d / f < next_spacing_high) f = d;
                }
                endParagraph();
                const double g = std::max(s.rowBottom - s.rowTop, f);
                blank = dumpBlankLines(out, 0, dy - g);
                dy = g;
            }

            bool brk = s.newParagraphPending;
            if (!brk) {
                if (settings.noCrlfMode && next != nullptr && std::fabs(next->averageFontSize() - f) < same_size_share * f) {
                    const double d = next->yMax - s.rowBottom;
                    if (d <= gap_share * f && d / dy > similar_spacing_low && d / dy < similar_spacing_high) dy = d;
                }
                // A paragraph breaks on blank lines written, a change of spacing or of left
                // indent, or a first-line indent above first_indent_threshold.
                brk = blank > 0 || std::fabs(s.previousSpacing - dy) > spacing_change_share * f || fi > first_indent_threshold ||
                      std::fabs(s.previousLeftIndent - li) > indent_change_share * f;
                // Without noCrlfMode, a much wider row or a changed right gap also breaks, except
                // for a shorter line ending in '.', which is read as a paragraph's last line.
                if (!settings.noCrlfMode) {
                    if (rowWidth > wider_row * s.previousRowWidth) brk = true;
                    const bool shortLastLine = l.chars[l.len - 1] == '.' && previous->len > l.len;
                    const double rightGap = rightEdge - s.rowRight;
                    if (std::fabs(rightGap - s.previousRightGap) > indent_change_share * f && !shortLastLine) brk = true;
                }
            }
            const double rightmost = settings.noCrlfMode ? s.widestRight : s.rowRight;
            if (!s.tabWritten) s.previousRightGap = rightEdge - rightmost;
            s.tabWritten = false;
            // \ri is twenty twips per point of space between the row's right end and rightEdge,
            // saturated to an int; \sl is stated only when dy exceeds stated_spacing_share of the
            // font size.
            if (s.newParagraphPending || (dy > region_break_min_spacing && brk)) {
                endParagraph();
                out.write("\\pard");
                if (inTable) out.write("\\intbl ");
                if (dy > stated_spacing_share * f) out.writef("\\sl-%d ", twips(dy));
                out.writef("\\li%d ", twips(li));
                out.writef("\\ri%d ", tk_saturated_int(20 * (rightEdge - rightmost) * rightFactor));
                if (fi > first_indent_threshold) out.writef("\\fi%d ", twips(fi));
            }
            s.previousSpacing = dy;
            s.previousLeftIndent = li;
            s.previousRowWidth = rowWidth;
            s.newParagraphPending = false;
        }

        trace(1, "Before dumpChar cycle, line->len=%d", l.len);
        trace(1, "Word length=%d", l.firstWord->len);
        // The writer flags carry over between lines; only the bullet is set anew for each line.
        flags.bulletPending = bullet;
        // After \plain every line states its formatting in full.
        TagWord lineTag;
        dumpLine(out, lineTag, colours, l, flags);
        // Text now stands since the last section break and the paragraph is open, so the next
        // section break and \par will be written.
        sections.sectionStarted = false;
        sections.paragraphEnded = false;
        // A hyperlink field that the line left open closes at its end, so no field spans a line
        // break.
        if (flags.linkOpen) closeLink(out, lineTag, flags);
        out.write("\r\n");
        previous = &l;
        last = &l;
    }
    // A region that ends in horizontal text gets one more line break.
    if (last != nullptr && isHorizontal(last->rotation)) out.write("\r\n");
}
