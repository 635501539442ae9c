/*
 * Draws grids of ruled lines on one page and checks what the table step makes of them. The checks
 * cover how many regions it finds, their row and column line counts, cells, rule width and
 * leftover free candidates. They also cover which cell each word is given, and whether its rules
 * leave the picture and stop underlining words. The page margins follow a found table. Two
 * touching grids of different colours become separate tables. Neighbouring cells with no rule
 * between them are marked as merged.
 */
#include "PDFR/pdf_ulin.h"
#include "tests/support/one_page.h"
#include "tests/support/table_pages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double page_height = 200;
// RGB triples compared with table_run::colour's result.
constexpr std::array<int, 3> white{255, 255, 255}, black{0, 0, 0}, red{255, 0, 0};
// Raster pixels, in points.
constexpr double twelve_pixels = 12 * 72.0 / 150;
constexpr double eight_pixels = 8 * 72.0 / 150;

// Ruled lines: rows across from left to right, columns from the top row down to the
// bottom row, short columns stopping shortBy above it. Split rows are drawn in two halves
// with a gap between them.
struct grid_rules {
    // The defaults make four rows of rules and three columns, all spanning y 150 to 90 and x 20 to
    // 180: a 3-row, 2-column table of six cells.
    std::vector<double> rows = {150, 130, 110, 90};
    std::vector<double> columns = {20, 100, 180};
    std::vector<double> shortColumns;
    // shortBy and gap are in points; short columns stop shortBy above the bottom row.
    double shortBy = 0;
    std::vector<double> splitRows;
    double gap = 0;
    double left = 20, right = 180;
    double width = 0.5;
    const char* colour = "0 G";
};

std::string draw(const grid_rules& g)
{
    pdf_content c;
    c.raw(g.colour);
    for (const double y : g.rows) c.line(g.left, y, g.right, y, g.width);
    // Split rows break at the middle: with x 20 to 180 and gap 20, the halves run 20 to 90 and 110
    // to 180.
    const double middle = (g.left + g.right) / 2;
    for (const double y : g.splitRows) {
        c.line(g.left, y, middle - g.gap / 2, y, g.width);
        c.line(middle + g.gap / 2, y, g.right, y, g.width);
    }
    const double top = g.rows.front(), bottom = g.rows.back();
    for (const double x : g.columns) c.line(x, top, x, bottom, g.width);
    // Short columns still start at the top row, so only their lower end falls short.
    for (const double x : g.shortColumns) c.line(x, top, x, bottom + g.shortBy, g.width);
    return c.str() + "\n";
}

std::string word_at(double x, double baseline, const char* text)
{
    // Black Helvetica 10 text; baseline is in PDF points, measured up from the page's bottom.
    return "0 g BT /F1 10 Tf " + pdf_number(x) + " " + pdf_number(baseline) + " Td (" + text + ") Tj ET\n";
}

table_run run(const std::string& operators)
{
    one_page page;
    return run_table_page(page.ops(operators).save());
}

// Fails the test if the page does not yield exactly one word; at() throws when there is none,
// which also ends the test.
const table_word& only_word(const table_run& r)
{
    EXPECT_EQ(r.words.size(), 1u);
    return r.words.at(0);
}

} // namespace

TEST(table_grid, which_grids_of_rules_make_a_table)
{
    // With no columns at all and three short ones, only the bottom rule falls out of reach. With
    // one short inner column, the whole grid is rejected as a table. Eight pixels short is still
    // treated as reaching the bottom.
    grid_rules full;
    grid_rules no_outer_columns;
    no_outer_columns.columns = {100};
    grid_rules all_columns_short;
    all_columns_short.columns = {};
    all_columns_short.shortColumns = {20, 100, 180};
    all_columns_short.shortBy = twelve_pixels;
    grid_rules inner_column_short = all_columns_short;
    inner_column_short.columns = {20, 180};
    inner_column_short.shortColumns = {100};
    grid_rules inner_column_nearly_down = inner_column_short;
    inner_column_nearly_down.shortBy = eight_pixels;
    grid_rules one_row;
    one_row.rows = {150, 110};
    // Row 130 and row 110 are each drawn as two halves meeting at x 100 (gap 0), which still make
    // whole rows.
    grid_rules joined_halves;
    joined_halves.rows = {150, 90};
    joined_halves.splitRows = {130, 110};
    grid_rules apart_halves = joined_halves;
    apart_halves.rows = {150, 110, 90};
    apart_halves.splitRows = {130};
    apart_halves.gap = 20;
    grid_rules hairlines;
    hairlines.width = 0.1;
    // regions is the expected region count; the other fields are checked on the first region only.
    // free is the expected count of rules left as free candidates.
    const struct {
        const char* what;
        grid_rules grid;
        std::size_t regions;
        int id, rowLines, columnLines;
        std::size_t cells;
        int free;
        // Ordinary rules give standard_scale; hairlines of width 0.1 give 0.3.
        double ruleWidth;
    } cases[] = {
        {"3 x 2 grid", full, 1, 1, 4, 3, 6, 0, pdf_uline_processor::standard_scale},
        {"outer columns missing", no_outer_columns, 1, 1, 4, 3, 6, 0, pdf_uline_processor::standard_scale},
        // The bottom rule lies beyond the reach of the rest, whose box closes the last row.
        {"all columns 12 pixels short", all_columns_short, 2, 1, 4, 3, 6, 1, pdf_uline_processor::standard_scale},
        {"inner column 12 pixels short", inner_column_short, 1, 0, 4, 2, 0, 7, pdf_uline_processor::standard_scale},
        {"inner column 8 pixels short", inner_column_nearly_down, 1, 1, 4, 3, 6, 0, pdf_uline_processor::standard_scale},
        {"a single row", one_row, 1, 0, 2, 3, 0, 5, pdf_uline_processor::standard_scale},
        {"rows drawn in two touching halves", joined_halves, 1, 1, 4, 3, 6, 0, pdf_uline_processor::standard_scale},
        {"a row broken by a gap", apart_halves, 1, 1, 3, 3, 4, 2, pdf_uline_processor::standard_scale},
        {"hairlines", hairlines, 1, 1, 4, 3, 6, 0, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const table_run r = run(draw(c.grid));
        ASSERT_EQ(r.regions.size(), c.regions);
        const reg_item& region = r.regions[0];
        EXPECT_EQ(region.id, c.id);
        EXPECT_EQ(region.rowLines, c.rowLines);
        EXPECT_EQ(region.columnLines, c.columnLines);
        EXPECT_EQ(region.cells.size(), c.cells);
        EXPECT_EQ(r.freeCandidates, c.free);
        EXPECT_DOUBLE_EQ(region.ruleWidth, c.ruleWidth);
    }
}

// The cells are in points, row by row, and the rules become borders rather than
// underlines or picture lines.
TEST(table_grid, a_table_takes_its_rules_and_tells_words_their_cells)
{
    // Baseline 111.5 lies in the second row (130 to 110) and first column (20 to 100), which is
    // cell index 2 counted row by row.
    const std::string cell_word = word_at(30, 111.5, "Cell");
    // Too short to start a region, and drawn after the grid: the table step moves it ahead
    // of the grid's rules.
    const std::string red_rule = "1 0 0 RG 0.5 w 20 40 m 26 40 l S\n";
    const table_run table = run(draw(grid_rules{}) + red_rule + cell_word);
    ASSERT_EQ(table.regions.size(), 1u);
    const reg_item& region = table.regions[0];
    ASSERT_EQ(region.cells.size(), 6u);
    const table_cell& cell = region.cells[2];
    // Cell coordinates run down from the page's top, so the rows at y 130 and 110 give yMin 70 and
    // yMax 90.
    EXPECT_NEAR(cell.xMin, 20, 0.6);
    EXPECT_NEAR(cell.xMax, 100, 0.6);
    EXPECT_NEAR(cell.yMin, page_height - 130, 0.6);
    EXPECT_NEAR(cell.yMax, page_height - 110, 0.6);
    EXPECT_NEAR(region.xMin, 20, 1);
    EXPECT_NEAR(region.yMax, page_height - 90, 1);
    // The expected ids in these tests are 10000 plus the cell's index: 10002 here, 10001 and 10003
    // for the neighbouring cells.
    EXPECT_EQ(only_word(table).cellId, 10002);
    EXPECT_FALSE(only_word(table).underlined);
    // The row rule at (60, 130) is gone from the picture once the table takes it, while the short
    // red rule stays red.
    EXPECT_EQ(table.colour(60, 130, page_height), white);
    EXPECT_EQ(table.colour(23, 40, page_height), red);
    EXPECT_TRUE(table.marginLeftSet);
    EXPECT_TRUE(table.marginTopSet);
    // The page margins are the region's top-left corner, cut to whole points.
    EXPECT_EQ(table.marginLeft, static_cast<int>(region.xMin));
    EXPECT_EQ(table.marginTop, static_cast<int>(region.yMin));

    grid_rules short_column;
    short_column.columns = {20, 180};
    short_column.shortColumns = {100};
    short_column.shortBy = twelve_pixels;
    // With the table rejected, the word has no cell, the rule just below it underlines it, and the
    // rules stay black in the picture.
    const table_run rejected = run(draw(short_column) + cell_word);
    EXPECT_EQ(only_word(rejected).cellId, 0);
    EXPECT_TRUE(only_word(rejected).underlined);
    EXPECT_EQ(rejected.colour(60, 130, page_height), black);
    EXPECT_FALSE(rejected.marginLeftSet);
    EXPECT_FALSE(rejected.marginTopSet);
}

// "Straddling" is 45 points wide in Helvetica 10.
TEST(table_grid, a_word_belongs_to_the_cell_of_its_row_that_holds_most_of_it)
{
    const struct {
        const char* what;
        std::string word;
        int cellId;
    } cases[] = {
        {"inside the second row's first cell", word_at(30, 115, "Straddling"), 10002},
        {"mostly in the second column", word_at(85, 115, "Straddling"), 10003},
        {"mostly in the first column", word_at(60, 115, "Straddling"), 10002},
        {"in the first row's second cell", word_at(120, 135, "Straddling"), 10001},
        {"across two rows", word_at(30, 107, "Straddling"), 0},
        {"right of the grid", word_at(184, 115, "X"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(only_word(run(draw(grid_rules{}) + c.word)).cellId, c.cellId);
    }
}

TEST(table_grid, a_heading_rule_is_no_table)
{
    // The heading spans x 20 to 60 and its rule lies 1.5 points below its baseline, so the rule
    // underlines it.
    const std::string heading = word_at(20, 160, "Heading") + "0 G 0.5 w 20 158.5 m 60 158.5 l S\n";
    const table_run alone = run(heading);
    EXPECT_TRUE(alone.regions.empty());
    EXPECT_TRUE(only_word(alone).underlined);

    // Three more lone rules give four regions, none of them a table.
    const table_run among_rules =
        run(heading + "20 40 m 60 40 l S 120 40 m 160 40 l S 100 60 m 100 100 l S\n");
    EXPECT_EQ(among_rules.regions.size(), 4u);
    for (const reg_item& region : among_rules.regions) EXPECT_EQ(region.id, 0);
    EXPECT_EQ(among_rules.freeCandidates, 3); // and the underline
    EXPECT_TRUE(only_word(among_rules).underlined);
}

// The red grid starts 2 points below the black one, within reach of it.
TEST(table_grid, touching_grids_of_two_colours_are_two_tables)
{
    grid_rules black;
    // Each grid has two rows and two columns, four cells. The red grid's top rule at 128 lies 2
    // points below the black grid's bottom rule at 130.
    black.rows = {170, 150, 130};
    grid_rules red;
    red.rows = {128, 108, 88};
    red.colour = "1 0 0 RG";
    const table_run r = run(draw(black) + draw(red));
    ASSERT_EQ(r.regions.size(), 2u);
    EXPECT_EQ(r.regions[0].id, 1);
    EXPECT_EQ(r.regions[0].red, 0);
    EXPECT_EQ(r.regions[0].cells.size(), 4u);
    EXPECT_EQ(r.regions[1].id, 2);
    EXPECT_EQ(r.regions[1].red, 255);
    EXPECT_EQ(r.regions[1].cells.size(), 4u);
    EXPECT_EQ(r.freeCandidates, 0);
}

// A heading row across both columns (the inner column starts below it) and a first-column
// cell over two rows (the rule between them is drawn right of the inner column only).
TEST(table_grid, cells_without_a_rule_between_them_are_merged)
{
    pdf_content c;
    c.raw("0 G");
    // The rows at 150, 130 and 90 span the table, but the rule at 110 spans only the second
    // column. The inner column starts at 130, below the heading row.
    for (const double y : {150.0, 130.0, 90.0}) c.line(20, y, 180, y, 0.5);
    c.line(100, 110, 180, 110, 0.5);
    for (const double x : {20.0, 180.0}) c.line(x, 150, x, 90, 0.5);
    c.line(100, 130, 100, 90, 0.5);
    // The word spans x 75 to 120 in the heading row, across the missing inner rule.
    const table_run r = run(c.str() + "\n" + word_at(75, 135, "Straddling"));
    ASSERT_EQ(r.regions.size(), 1u);
    const reg_item& region = r.regions[0];
    ASSERT_EQ(region.cells.size(), 6u);
    const auto merges = [&](std::size_t k) {
        return std::string(region.cells[k].joinsLeft ? "L" : "-") + (region.cells[k].joinsAbove ? "A" : "-");
    };
    // Cell 1 joins cell 0 across the heading row, and cell 4, the first column's third row, joins
    // cell 2 above it. The other cells join nothing.
    const char* expected[] = {"--", "L-", "--", "--", "-A", "--"};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(merges(k), expected[k]) << k;
    EXPECT_FALSE(region.cells[0].ruledRight);
    EXPECT_FALSE(region.cells[2].ruledBottom);
    EXPECT_TRUE(region.cells[3].ruledBottom);
    // The word across the heading row belongs to the merged cell's first.
    EXPECT_EQ(only_word(r).cellId, 10000);
    // The box of the merged first-column cell reaches down to y 90, which is 110 measured from the
    // top.
    const table_cell merged = region.mergedBox(2);
    EXPECT_NEAR(merged.yMax, page_height - 90, 0.6);
}
