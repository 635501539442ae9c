// The lines of one region planned as paragraphs the word processor reflows: rows of
// fragments joined by tab stops and dot leaders, paragraph breaks, indents, line spacing
// and vertical gaps.
#pragma once

#include "rtf/layout/page_plan.h"
#include "rtf/layout/table_rows.h"
#include "rtf/model/hyphenation.h"

#include <cstddef>
#include <vector>

class TextLine;

struct region_settings {
    bool noCrlfMode = false;  // lines run on into fewer paragraphs with evened spacing
    bool tablesMode = false;
    int mainRotation = -1;    // the page's; rows of fragments take tab stops when horizontal
    double fallbackSize = 0;  // the size of lines whose glyphs have none
    // Plainer plans for a page that would not fit: every row a paragraph of its own, as
    // the PDF breaks its lines; newspaper columns as rows with tab stops; lines that
    // never break.
    bool linesApart = false;
    bool columnsAsRows = false;
    bool squeezedLines = false; // each line scaled down as far as needed to stay one line
};

// What a run of lines is planned against: the text above it ends at top; its section or
// column spans leftEdge..rightEdge, and its region's text starts at regionLeft.
struct run_frame {
    double top = 0, leftEdge = 0, regionLeft = 0, rightEdge = 0;
    bool inTable = false;
    cell_alignment alignment = cell_alignment::left; // in a table, a right-aligned cell's
};

// Empty paragraphs that fill a vertical gap in points; none for a small one.
blank_lines blankLinesFor(double gap);

class paragraph_planner {
public:
    // compounds: the page's words written with a hyphen, whose hyphens stay at a line end.
    paragraph_planner(const region_settings& settings, const hyphenated_words& compounds);
    line_run plan(const run_frame& frame, const std::vector<TextLine*>& lines) const;

private:
    // The state carried from line to line, and the row that begins at a line.
    struct row_state;
    struct row_start;
    struct leader_span {
        int start = -1;     // where the leader starts in its line; -1 for none
        std::size_t to = 0; // the fragment it leads to
    };
    static bool continuesRow(const row_state& s, const TextLine& l, std::size_t index, double f, double dy);
    leader_span leaderOf(const row_state& s, const std::vector<TextLine*>& lines, std::size_t index) const;
    static void followLeader(row_state& s, const leader_span& leader);
    tab_stop tabStopOf(const row_state& s, const TextLine& l) const;
    void planRowTab(row_state& s, const TextLine& l, planned_line& item) const;
    std::vector<tab_stop> rowTabStops(row_state s, const std::vector<TextLine*>& lines, std::size_t index) const;
    void startRow(row_state& s, const std::vector<TextLine*>& lines, std::size_t index, row_start& row,
                  planned_line& item) const;
    void measureRow(row_state& s, const std::vector<TextLine*>& lines, std::size_t index, row_start& row) const;
    void scanRow(row_state& s, const std::vector<TextLine*>& lines, std::size_t index, row_start& row) const;
    void keepPreviousSpacing(const row_state& s, row_start& row) const;
    static void findIndents(const row_state& s, row_start& row);
    static void findHanging(const row_state& s, const std::vector<TextLine*>& lines, std::size_t index,
                            row_start& row);
    static bool continuesHanging(const row_state& s, const row_start& row, int blank);
    static paragraph_start hangingParagraph(row_state& s, const row_start& row);
    static int planGapAbove(const row_state& s, row_start& row, planned_line& item);
    bool breaksParagraph(const row_state& s, row_start& row, int blank) const;
    static bool opensParagraph(const row_state& s, const row_start& row, bool brk);
    static bool isJustified(const row_state& s, const row_start& row);
    paragraph_start paragraphOf(row_state& s, const row_start& row, double rightmost) const;
    bool hyphenJoinsNextLine(const row_state& s, const std::vector<TextLine*>& lines, std::size_t index) const;
    bool goesOnInParagraph(row_state s, const std::vector<TextLine*>& lines, std::size_t index) const;

    region_settings settings;
    const hyphenated_words& compounds;
};
