#include "rtf/layout/line_fitting.h"
#include "rtf/layout/page_fitting.h"
#include "rtf/layout/plan_height.h"
#include "tests/support/model_words.h"

#include <gtest/gtest.h>

namespace {

// A line of words of the given text at 10 points, one after another from x = 0.
std::unique_ptr<TextLine> line_of(model_words& make, const std::vector<std::string>& texts, double baseline)
{
    std::vector<TextWord*> words;
    double x = 0;
    for (const std::string& text : texts) {
        words.push_back(make.word(text, x, baseline));
        x += 5.0 * (text.size() + 1);
    }
    return make.line(words);
}

// A paragraph of one line at an exact spacing of 12 points.
line_run paragraph_run(const TextLine& line)
{
    line_run run;
    planned_line& item = run.lines.emplace_back();
    item.line = &line;
    item.paragraph = paragraph_start{};
    item.paragraph->lineSpacing = 240;
    return run;
}

} // namespace

// A paragraph takes as many lines as its words need in the width; blank lines above it and
// its space before add their height.
TEST(plan_height, paragraphs_take_the_lines_their_words_need)
{
    model_words make;
    const auto line = line_of(make, {"Quarterly", "figures", "rose", "again"}, 100);
    const double wide = line->measure() + 20;
    const double word = line->firstWord->measure() + 1;
    line_run run = paragraph_run(*line);
    EXPECT_DOUBLE_EQ(runHeight(run, wide), 12);
    EXPECT_DOUBLE_EQ(runHeight(run, word), 48) << "a word a line";
    EXPECT_GT(runHeight(run, wide / 2), 12);
    EXPECT_LT(runHeight(run, wide / 2), 48);

    run.lines[0].paragraph->spaceBefore = 60;
    run.lines[0].gapAbove = blankLinesFor(40);
    EXPECT_NEAR(runHeight(run, wide), 12 + 3 + 40, 0.1);
}

// Sections of columns are as tall as their tallest column, tables as their rows, each row
// as its fullest cell or its least height.
TEST(plan_height, columns_and_tables_take_their_tallest_parts)
{
    model_words make;
    const auto line = line_of(make, {"Quarterly", "figures", "rose", "again"}, 100);
    const int narrow = 20 * static_cast<int>(line->firstWord->measure() + 1);
    const int wide = 20 * static_cast<int>(line->measure() + 20);

    page_plan columns;
    group_plan& section = columns.groups.emplace_back();
    section.form = group_form::columns;
    for (int width : {wide, narrow}) {
        column_plan& column = section.columns.emplace_back();
        column.width = width;
        column.parts.emplace_back().lines = paragraph_run(*line);
    }
    EXPECT_DOUBLE_EQ(plannedHeight(columns, 500), 48);

    page_plan table;
    group_plan& grid = table.groups.emplace_back();
    grid.form = group_form::table;
    grid.table.empty = false;
    for (int least : {1200, 100}) {
        row_plan& row = grid.table.rows.emplace_back();
        row.height = least;
        row.cells.push_back({wide, cell_merge::none, cell_merge::none, false, false, false, false, paragraph_run(*line)});
        row.cells.push_back({wide + narrow, cell_merge::none, cell_merge::none, false, false, false, false,
                             paragraph_run(*line)});
    }
    EXPECT_DOUBLE_EQ(plannedHeight(table, 500), 60 + 48);
}

// Tightened gaps give up what the page lacks, all of them alike.
TEST(page_fitting, tightened_gaps_give_up_the_excess)
{
    model_words make;
    const auto first = line_of(make, {"One"}, 100);
    const auto second = line_of(make, {"Two"}, 300);
    page_plan plan;
    group_plan& group = plan.groups.emplace_back();
    group.run = paragraph_run(*first);
    group.run.lines.push_back(paragraph_run(*second).lines[0]);
    group.run.lines[0].gapAbove = blankLinesFor(100);
    group.run.lines[1].gapAbove = blankLinesFor(60);
    group.run.lines[1].paragraph->spaceBefore = 400;
    ASSERT_NEAR(plannedHeight(plan, 500), 24 + 100 + 60 + 20, 0.2);
    tightenGaps(plan, 90);
    EXPECT_NEAR(plannedHeight(plan, 500), 24 + 90, 0.5);
    tightenGaps(plan, 1000);
    EXPECT_NEAR(plannedHeight(plan, 500), 24, 0.5);
}

// A line much wider in the reader's faces than in the PDF is scaled down no further than the
// faces allow, and breaks; squeezed, as the plainest plan of a page has it, it is scaled down
// to its length and stays one line, right-to-left text too.
TEST(page_fitting, a_squeezed_line_stays_one_line)
{
    model_words make;
    const auto line = line_of(make, {"WWWW", "WWWW", "WWWW"}, 100);
    const double width = line->xMax - line->xMin;
    ASSERT_GT(line->measure(), 1.5 * width);
    line_run run = paragraph_run(*line);
    EXPECT_DOUBLE_EQ(runHeight(run, width), 24) << "breaks once";
    run.lines[0].squeezed = true;
    EXPECT_DOUBLE_EQ(runHeight(run, width), 12);
    EXPECT_LT(fitLine(*line, false, false, true).scale, 70);

    line->rightToLeft = true;
    EXPECT_EQ(fitLine(*line, false, false).scale, 100) << "right-to-left text is not fitted";
    EXPECT_DOUBLE_EQ(runHeight(run, width), 12);
}
