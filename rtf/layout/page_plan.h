// The page as the region layout decided it: groups as plain runs of paragraphs, sections
// of newspaper columns or tables, and each run's lines with their paragraphs, tab stops,
// leaders and gaps. Every choice is made here; the writers only walk the plan. Positions
// and lengths are in twips, sizes in half-points, as the document states them.
#pragma once

#include "TK/tk_numbers.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class TextLine;

// Twips from points, truncated toward zero and held within int's range.
inline int twips(double points)
{
    return tk_saturated_int(points * 20);
}

struct tab_stop {
    int at = -1;      // twips from the left edge; -1 for none
    bool led = false; // a right tab with a dot leader
    bool operator==(const tab_stop&) const = default;
};

// Empty paragraphs that fill a vertical gap: the first as high as what the full ones
// leave, then count - 1 full ones.
struct blank_lines {
    int count = 0; // none when 0
    int firstSpacing = 0, firstHalfPoints = 0;
    int fullSpacing = 0, fullHalfPoints = 0;
};

// The properties a paragraph opens with. A line spacing is exact; the first-line indent
// is relative to the left indent.
struct paragraph_start {
    bool rightToLeft = false;
    bool inTable = false;
    std::optional<int> spaceBefore;
    std::optional<int> lineSpacing;
    bool rightAligned = false;
    bool justified = false; // the reader stretches the lines' spaces
    int leftIndent = 0, rightIndent = 0;
    std::optional<int> firstIndent;
    std::vector<tab_stop> tabs;
};

// One line of a run and what comes before its text.
struct planned_line {
    const TextLine* line = nullptr;
    std::optional<tab_stop> tab;         // a fragment further along its row: a tab to this stop...
    bool statesTab = false;              // ...stated here, not with its paragraph
    std::optional<blank_lines> gapAbove; // a gap above ends the paragraph, filled with these
    std::optional<paragraph_start> paragraph; // the line opens a paragraph
    bool bullet = false;                 // its leading list bullet is written as a bullet symbol
    bool squeezed = false;               // scaled down as far as needed to stay one line
    bool optionalHyphenEnd = false;      // its final hyphen may go when the reader rewraps
    bool keptHyphenEnd = false;          // its final hyphen is its word's own
    int leaderStart = -1;                // its dot leader starts here and is written as a tab
};

// The lines of a region, a cell or a batch of a column, in the order written.
struct line_run {
    bool inTable = false;
    std::vector<planned_line> lines;
    bool endsWithLineBreak = false; // the last line was horizontal
};

enum class cell_merge { none, first, next };

struct cell_plan {
    int right = 0; // from the table's section edge
    cell_merge down = cell_merge::none, across = cell_merge::none;
    bool ruledTop = false, ruledLeft = false, ruledRight = false, ruledBottom = false;
    line_run text;
};

struct row_plan {
    int height = 0; // the least height
    int left = 0;   // from the section edge
    std::vector<cell_plan> cells;
};

struct table_plan {
    bool empty = true; // no lines: nothing is written
    blank_lines above;
    std::vector<row_plan> rows;
    int ruleWidth = 0;                              // twips
    std::optional<std::array<int, 3>> ruleColour;   // red, green, blue; none: the first colour
};

enum class group_form { run, columns, table };

struct group_plan;

// Part of a column: its lines above a nested group, then that group.
struct column_part {
    line_run lines;
    std::unique_ptr<group_plan> nested;
};

struct column_plan {
    int width = 0;
    std::optional<int> spaceAfter; // none after the last
    std::vector<column_part> parts;
};

struct group_plan {
    bool closesParagraph = false; // the text before it ends its paragraph
    group_form form = group_form::run;
    line_run run;                 // a run
    bool breaksSection = false;   // columns: a section break before them
    std::vector<column_plan> columns;
    table_plan table;
    bool endsParagraph = false;   // on the page: the paragraph ends after it
};

struct page_plan {
    std::vector<const TextLine*> textBoxLines; // vertical text, in text boxes over the page
    std::vector<group_plan> groups;
    double height = 0; // points, as the reader sets the groups; 0 when not measured
    bool fits = true;  // within the page's height
};
