// The region layout: the page's groups written as sections with newspaper columns, as
// tables or as plain runs of paragraphs, each region's lines as paragraphs the word
// processor reflows.
#pragma once

#include "rtf/layout/table_rows.h"
#include "rtf/model/hyphenation.h"
#include "rtf/model/page_text.h"
#include "rtf/writing/rtf_writing.h"

#include <memory>
#include <vector>

class rtf_stream;
struct PageRegion;
struct RegionGroup;

// What carries over between groups, regions and pages: no text since the last section
// break, and a \par closes the text so far.
struct section_flags {
    bool sectionStarted = true;
    bool paragraphEnded = true;
};

struct region_settings {
    bool noCrlfMode = false;  // lines run on into fewer paragraphs with evened spacing
    bool tablesMode = false;
    int mainRotation = -1;    // the page's; rows of fragments take tab stops when horizontal
    double fallbackSize = 0;  // the size of lines whose glyphs have none
};

class region_writer {
public:
    region_writer(rtf_stream& out, const colour_list& colours, section_flags& sections,
                  const region_settings& settings);
    // The page's groups; the rule-line collector, when there is one, gives the ruled tables.
    void dumpRegions(const page_text& page);
    void dumpRegionGroup(const RegionGroup& group, double flowTop, double leftEdge, double rightEdge);
    // In a table, a right-aligned cell's paragraphs are right-aligned at its right edge.
    void dumpRegionLines(double top, double leftEdge, double regionLeft, double rightEdge,
                         const std::vector<TextLine*>& lines, bool inTable,
                         cell_alignment alignment = cell_alignment::left);
    // Empty paragraphs that fill the vertical distance from..to; returns how many.
    static int dumpBlankLines(rtf_stream& out, double from, double to);
    // Closes the text so far with a \par, unless one closes it already.
    void endParagraph();

private:
    void holdTextBoxes(const std::vector<std::unique_ptr<RegionGroup>>& groups);
    void breakSection();
    void dumpPlainRun(const RegionGroup& group, double flowTop, double leftEdge, double rightEdge);
    void dumpColumn(const PageRegion& region, bool groupNested, double flowTop, double left, double right);

    // The steps of dumpRegionLines (region_lines.cpp), sharing the state carried from line
    // to line and the row that begins at a line.
    struct row_state;
    struct row_start;
    static bool continuesRow(const row_state& s, const TextLine& l, std::size_t index, double f, double dy);
    struct leader_span {
        int start = -1;     // where the leader starts in its line; -1 for none
        std::size_t to = 0; // the fragment it leads to
    };
    struct tab_stop {
        int at = -1;      // twips from the left edge; -1 for none
        bool led = false; // a right tab with a dot leader
        bool operator==(const tab_stop&) const = default;
    };
    leader_span leaderOf(const row_state& s, const std::vector<TextLine*>& lines, std::size_t index) const;
    static void followLeader(row_state& s, const leader_span& leader);
    tab_stop tabStopOf(const row_state& s, const TextLine& l) const;
    void writeTabStop(const tab_stop& stop);
    void writeRowTab(row_state& s, const TextLine& l);
    std::vector<tab_stop> rowTabStops(row_state s, const std::vector<TextLine*>& lines, std::size_t index) const;
    void startRow(row_state& s, const std::vector<TextLine*>& lines, std::size_t index, row_start& row);
    void measureRow(row_state& s, const std::vector<TextLine*>& lines, std::size_t index, row_start& row) const;
    void scanRow(row_state& s, const std::vector<TextLine*>& lines, std::size_t index, row_start& row) const;
    void keepPreviousSpacing(const row_state& s, row_start& row) const;
    static void findIndents(const row_state& s, row_start& row);
    static void findHanging(const row_state& s, const std::vector<TextLine*>& lines, std::size_t index,
                            row_start& row);
    static bool continuesHanging(const row_state& s, const row_start& row, int blank);
    void writeHangingProperties(row_state& s, const row_start& row);
    int writeBlankLinesBefore(const row_state& s, row_start& row);
    bool breaksParagraph(const row_state& s, row_start& row, int blank) const;
    static bool opensParagraph(const row_state& s, const row_start& row, bool brk);
    static bool isJustified(const row_state& s, const row_start& row);
    void writeParagraphProperties(row_state& s, const row_start& row, double rightmost);
    void writeRegionLine(row_state& s, const TextLine& l);
    bool hyphenJoinsNextLine(const row_state& s, const std::vector<TextLine*>& lines, std::size_t index) const;
    bool goesOnInParagraph(row_state s, const std::vector<TextLine*>& lines, std::size_t index) const;

    rtf_stream& out;
    const colour_list& colours;
    section_flags& sections;
    region_settings settings;
    writer_flags pageFlags;
    hyphenated_words compounds; // the page's, whose hyphens stay at a line end
    bool rowsApart = false;     // every row the lines make is a paragraph of its own
};
