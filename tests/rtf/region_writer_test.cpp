#include "rtf/layout/page_regions.h"
#include "rtf/layout/region_planning.h"
#include "rtf/writing/region_writer.h"
#include "rtf/writing/rtf_stream.h"
#include "tests/support/model_words.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>


namespace {

// What the region layout writes for a run of lines or a group, planned on a page of the
// given main rotation and written by a fresh writer.
std::string written_run(const run_frame& frame, const std::vector<TextLine*>& lines, int mainRotation = -1)
{
    const colour_list colours;
    section_flags sections;
    const hyphenated_words compounds;
    const line_run run = paragraph_planner({false, false, mainRotation, 0}, compounds).plan(frame, lines);
    return captured_rtf([&](rtf_stream& out) { paragraph_writer(out, colours, sections).writeRun(run); });
}

std::string written_group(const RegionGroup& group, double flowTop, double leftEdge, double rightEdge)
{
    const colour_list colours;
    section_flags sections;
    const hyphenated_words compounds;
    const group_plan plan = region_planner({}, compounds).planGroup(group, flowTop, leftEdge, rightEdge);
    return captured_rtf([&](rtf_stream& out) { region_writer(out, colours, sections).writeGroup(plan); });
}

std::string written_blank_lines(double gap)
{
    const colour_list colours;
    section_flags sections;
    return captured_rtf([&](rtf_stream& out) { paragraph_writer(out, colours, sections).writeBlankLines(blankLinesFor(gap)); });
}

// Six lines of a column at x, one every 12 points from baseline 100.
std::vector<std::unique_ptr<TextLine>> column_lines(model_words& make, double x, double width)
{
    std::vector<std::unique_ptr<TextLine>> lines;
    for (int i = 0; i < 6; ++i) {
        auto line = make.line({make.word("column", x, 100 + 12 * i)});
        line->xMax = x + width;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::unique_ptr<PageRegion> region_of(const std::vector<std::unique_ptr<TextLine>>& lines)
{
    auto region = std::make_unique<PageRegion>(lines.front().get());
    for (std::size_t i = 1; i < lines.size(); ++i) region->addLine(lines[i].get());
    return region;
}

// Lines made one after another, in the order a region holds them.
struct region_lines {
    model_words make;
    std::vector<std::unique_ptr<TextLine>> lines;
    std::vector<TextLine*> order;

    void add(std::vector<TextWord*> words, double xMax)
    {
        lines.push_back(make.line(std::move(words)));
        lines.back()->xMax = xMax;
        order.push_back(lines.back().get());
    }
};

} // namespace

TEST(region_writer, two_columns_give_their_widths_and_gap_in_twips)
{
    model_words make;
    const auto left = column_lines(make, 60, 240), right = column_lines(make, 320, 240);
    RegionGroup group(0);
    group.addRegion(region_of(left));
    group.addRegion(region_of(right));
    const std::string written = written_group(group, 90, 50, 562);
    EXPECT_EQ(written.rfind("\\cols2\\colno1\\colw5000\\colsr400\\colno2\\colw4840\n", 0), 0u) << written;
    EXPECT_EQ(count_of(written, "\\column\n"), 1);
    EXPECT_NE(written.find("\\sect\\sectd\\sbknone"), std::string::npos);
}

// A column narrower than its widest word as the reader sets it would take the word letter
// by letter down the page: its group is written as rows of fragments at tab stops instead.
TEST(region_writer, columns_too_narrow_for_their_words_become_rows)
{
    for (const double firstRight : {300.0, 64.0}) {
        SCOPED_TRACE(firstRight);
        model_words make;
        const auto left = column_lines(make, 56, firstRight - 56), right = column_lines(make, 320, 240);
        RegionGroup group(0);
        group.addRegion(region_of(left));
        group.addRegion(region_of(right));
        const std::string written = written_group(group, 90, 50, 562);
        const bool columns = firstRight > 100;
        EXPECT_EQ(count_of(written, "\\cols2"), columns ? 1 : 0) << written;
        const int breaks = count_of(written, "\\column\n");
        EXPECT_EQ(breaks, columns ? 1 : 0);
        EXPECT_EQ(count_of(written, "column") - breaks, 12) << written;
    }
}

TEST(region_writer, blank_lines_fill_vertical_gaps)
{
    EXPECT_EQ(blankLinesFor(30).count, 3);
    EXPECT_EQ(written_blank_lines(30), "\\sl-120\\fs12\\par\\sl-240\\fs24\\par\\par\\pard");
    EXPECT_EQ(blankLinesFor(0.5).count, 0);
    EXPECT_EQ(written_blank_lines(0.5), "");
    EXPECT_EQ(written_blank_lines(10), "\\sl-200\\fs20\\par\\pard");
}

TEST(region_writer, a_gap_before_a_row_becomes_blank_paragraphs_and_spacing)
{
    model_words make;
    auto line = make.line({make.word("Row", 72, 138)});
    line->yMin = 130;
    line->yMax = 140;
    const std::string written =
        written_run({100, 72, 72, 500}, {line.get()});
    EXPECT_EQ(written.rfind("\\plain\\sl-120\\fs12\\par\\sl-240\\fs24\\par\\par\\pard\\pard\\sl-200 \\li0 ", 0), 0u)
        << written;
}

// Two alike rows of two fragments: each row ends at its tab stop, so each is a paragraph
// of its own, and its stop is stated with the paragraph's properties, before its text,
// where every word processor reads it.
TEST(region_writer, a_fragment_further_along_the_row_gets_a_tab_stop)
{
    model_words make;
    std::vector<std::unique_ptr<TextLine>> lines;
    std::vector<TextLine*> order;
    for (int row = 0; row < 2; ++row) {
        lines.push_back(make.line({make.word("Left", 72, 100 + 12 * row)}));
        lines.push_back(make.line({make.word("Right", 300, 100 + 12 * row)}));
        order.push_back(lines[lines.size() - 2].get());
        order.push_back(lines.back().get());
    }
    const std::string written = without_line_fit(written_run({90, 72, 72, 500}, order, 0));
    EXPECT_EQ(count_of(written, "\\pard"), 2) << written;
    EXPECT_EQ(count_of(written, "\\tx4548 \\f10 \\fs20 Left \r\n\\plain\\tab "), 2) << written;

    const std::string plain = written_run({90, 72, 72, 500}, order);
    EXPECT_EQ(plain.find("\\tab"), std::string::npos);
}

TEST(region_writer, each_item_of_a_list_is_a_paragraph_of_its_own)
{
    for (const bool bulleted : {true, false}) {
        SCOPED_TRACE(bulleted ? "bulleted" : "plain");
        model_words make;
        std::vector<std::unique_ptr<TextLine>> lines;
        std::vector<TextLine*> order;
        for (int i = 0; i < 3; ++i) {
            std::vector<TextWord*> words;
            if (bulleted) words.push_back(make.word(std::vector<Unicode32>{0x2022}, 72, 100 + 12 * i));
            words.push_back(make.word("item", 84, 100 + 12 * i));
            words.push_back(make.word("text", 110, 100 + 12 * i));
            lines.push_back(make.line(words));
            order.push_back(lines.back().get());
        }
        const std::string written =
            written_run({91.5, 72, 72, 500}, order, 0);
        EXPECT_EQ(count_of(written, "\\pard"), bulleted ? 3 : 1) << written;
    }
}

// Lines of one paragraph, 12 points apart with even right edges, whose texts end and
// begin as given; the third comes after a gap when asked for.
TEST(region_writer, a_word_hyphenated_at_a_line_end_is_written_whole_with_an_optional_hyphen)
{
    const struct {
        const char* what;
        const char* first_end;
        const char* next_start;
        double gap;
        const char* written;
    } cases[] = {
        {"lower case goes on", "adip-", "iscing", 0, "adip\\-\r\n"},
        {"upper case starts a name", "Mag-", "Na", 0, "Mag- \r\n"},
        {"no letter before the hyphen", "1-", "two", 0, "1- \r\n"},
        {"a suspended hyphen before a conjunction", "Schlacht-", "und", 0, "Schlacht- \r\n"},
        {"a new paragraph after a gap", "adip-", "iscing", 30, "adip- \r\n"},
        {"a compound's own hyphen stays", "state-of-", "the-art", 0, "state-of-\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model_words make;
        std::vector<std::unique_ptr<TextLine>> lines;
        const double baselines[] = {100, 112, 124 + c.gap};
        const std::string texts[][2] = {{"Lorem", "ipsum"}, {"dolor", c.first_end}, {c.next_start, "elit"}};
        std::vector<TextLine*> order;
        for (int i = 0; i < 3; ++i) {
            lines.push_back(make.line({make.word(texts[i][0], 72, baselines[i]), make.word(texts[i][1], 150, baselines[i])}));
            lines.back()->xMax = 400;
            order.push_back(lines.back().get());
        }
        const std::string written = without_line_fit(
            written_run({91.5, 72, 72, 500}, order, 0));
        EXPECT_NE(written.find(c.written), std::string::npos) << written;
    }
}

// Rows of two fragments side by side: the right fragment of one row is followed by the
// left fragment of the next, which goes on with another column's text.
TEST(region_writer, a_hyphen_ending_a_row_of_fragments_stays)
{
    model_words make;
    std::vector<std::unique_ptr<TextLine>> lines;
    std::vector<TextLine*> order;
    const char* texts[][2] = {{"Lorem", "stehe bes-"}, {"hen", "ser"}};
    for (int row = 0; row < 2; ++row)
        for (int side = 0; side < 2; ++side) {
            lines.push_back(make.line({make.word(texts[row][side], 72 + 228.0 * side, 100 + 12 * row)}));
            lines.back()->xMax = 250 + 228.0 * side;
            order.push_back(lines.back().get());
        }
    const std::string written = without_line_fit(
        written_run({91.5, 72, 72, 500}, order, 0));
    EXPECT_NE(written.find("bes- \r\n"), std::string::npos) << written;
}

// Two contents entries: the first draws its leader within its line, the second as
// fragments of single dots; each leads to a page number at the right.
TEST(region_writer, a_dot_leader_to_a_page_number_becomes_a_right_tab_with_dots)
{
    model_words make;
    std::vector<std::unique_ptr<TextLine>> lines;
    std::vector<TextLine*> order;
    const auto add = [&](std::vector<TextWord*> words) {
        lines.push_back(make.line(std::move(words)));
        order.push_back(lines.back().get());
    };
    std::vector<TextWord*> first{make.word("Scope", 72, 100)};
    for (int i = 0; i < 5; ++i) first.push_back(make.word(".", 110 + 6.0 * i, 100));
    add(first);
    add({make.word("7", 480, 100)});
    add({make.word("Members", 72, 112)});
    for (int i = 0; i < 3; ++i) add({make.word(".", 200 + 9.0 * i, 112)});
    add({make.word("19", 475, 112)});

    const std::string written =
        written_run({91.5, 72, 72, 500}, order, 0);
    EXPECT_NE(written.find("\\tqr\\tldot\\tx8260 \\expndtw0 \\f10 \\fs20 Scope\r\n\\plain\\tab "), std::string::npos)
        << written;
    EXPECT_EQ(count_of(written, "\\tqr\\tldot\\tx8260 "), 2);
    EXPECT_EQ(count_of(written, "."), 0);
    EXPECT_EQ(count_of(written, "\\pard"), 2);
}

// A paragraph whose full lines reach the right edge with their spaces stretched is written
// justified, its lines fitted by their words alone; a ragged one is not.
TEST(region_writer, a_justified_paragraph_stays_justified)
{
    for (const bool stretched : {true, false}) {
        SCOPED_TRACE(stretched ? "stretched" : "ragged");
        model_words make;
        std::vector<std::unique_ptr<TextLine>> lines;
        std::vector<TextLine*> order;
        for (int i = 0; i < 2; ++i) {
            const double baseline = 100 + 12 * i;
            lines.push_back(make.line({make.word("Lorem", 72, baseline), make.word("ipsum", 120, baseline),
                                       make.word("dolor", 168, baseline)}));
            lines.back()->xMax = lines.back()->xMin + (stretched ? 1.1 : 1) * lines.back()->measure();
            order.push_back(lines.back().get());
        }
        lines.push_back(make.line({make.word("Lorem", 72, 124)}));
        lines.back()->xMax = lines.back()->xMin + lines.back()->measure();
        order.push_back(lines.back().get());
        const double right = order.front()->xMax;
        const std::string written = written_run({91.5, 72, 72, right}, order, 0);
        EXPECT_EQ(written.find("\\qj ") != std::string::npos, stretched) << written;
    }
}

// Numbered items, and contents entries whose numbers stand apart from their titles, all
// set alike: each is a paragraph of its own, its number at its start.
TEST(region_writer, list_items_and_contents_entries_start_paragraphs)
{
    region_lines r;
    model_words& make = r.make;
    double y = 100;
    for (const char* item : {"1.", "2.", "3."}) {
        r.add({make.word(item, 72, y), make.word("Item", 90, y), make.word("text", 120, y)}, 400);
        y += 12;
    }
    for (const char* number : {"3", "4"}) {
        r.add({make.word(number, 72, y)}, 78);
        r.add({make.word("Results", 90, y), make.word("by", 130, y), make.word("region", 145, y)}, 400);
        y += 12;
    }
    const std::string written =
        written_run({91.5, 72, 72, 500}, r.order, 0);
    EXPECT_EQ(count_of(written, "\\pard"), 5) << written;
    for (const char* start : {"1.", "2.", "3.", "3 ", "4 "})
        EXPECT_NE(written.find(std::string("\\fs20 ") + start), std::string::npos) << start;
}

// A clause whose mark stands apart ("(1)", then its text at 90) or leads its first line
// ("a) text"), its later lines starting where its text does: one paragraph whose first
// line hangs, its break hyphen joined; the next clause starts the next paragraph.
TEST(region_writer, the_lines_of_a_clause_hang_after_its_mark)
{
    for (const bool apart : {true, false}) {
        SCOPED_TRACE(apart ? "mark apart" : "mark in the line");
        region_lines r;
        model_words& make = r.make;
        for (const double y : {100.0, 136.0}) {
            const char* mark = y == 100 ? "(1)" : "(2)";
            if (apart) {
                r.add({make.word(mark, 72, y)}, 87);
                r.add({make.word("Der", 90, y), make.word("Ver-", 120, y)}, 400);
            } else {
                r.add({make.word(mark, 72, y), make.word("Der", 90, y), make.word("Ver-", 120, y)}, 400);
            }
            r.add({make.word("trag", 90, y + 12), make.word("gilt", 120, y + 12)}, 380);
            r.add({make.word("fort.", 90, y + 24)}, 150);
        }
        const std::string written = without_line_fit(
            written_run({91.5, 72, 72, 500}, r.order, 0));
        EXPECT_EQ(count_of(written, "\\pard"), 2) << written;
        EXPECT_EQ(count_of(written, "\\li360 \\ri2000 \\fi-360 \\tx360 "), 2) << written;
        EXPECT_EQ(count_of(written, "Ver\\-"), 2) << written;
        EXPECT_EQ(count_of(written, "\\sl-240 "), 2) << written;
        EXPECT_EQ(count_of(written, "\\tx"), 2) << written;
    }
}
