#include "PDFR/table_grid.h"
#include "rtf/layout/page_regions.h"
#include "rtf/layout/region_planning.h"
#include "rtf/layout/table_planning.h"
#include "rtf/model/TextBlock.h"
#include "rtf/writing/region_writer.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/table_writer.h"
#include "tests/support/model_words.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using lines_t = std::vector<std::unique_ptr<TextLine>>;

// A 10-point line of one word with the box given, in the cell given (0 for none).
TextLine* add_line(model_words& make, lines_t& lines, const std::string& text, double x0, double x1, double y0,
                   double y1, int cellId = 0)
{
    auto line = make.line({make.word(text, x0, y1 - 2)});
    line->xMin = x0, line->xMax = x1, line->yMin = y0, line->yMax = y1;
    line->cellId = cellId;
    return lines.emplace_back(std::move(line)).get();
}

// A ruled table region of the given column and row edges, with 0.5-point rules.
reg_item ruled_table(const std::vector<double>& xs, const std::vector<double>& ys)
{
    reg_item table;
    table.id = 1;
    table.columnLines = static_cast<int>(xs.size());
    table.rowLines = static_cast<int>(ys.size());
    table.xMin = xs.front(), table.xMax = xs.back(), table.yMin = ys.front(), table.yMax = ys.back();
    table.ruleWidth = 0.5;
    for (std::size_t r = 0; r + 1 < ys.size(); ++r)
        for (std::size_t c = 0; c + 1 < xs.size(); ++c) table.cells.push_back({xs[c], xs[c + 1], ys[r], ys[r + 1]});
    return table;
}

// A group of one region per column, holding the lines given for it.
RegionGroup group_of(const std::vector<std::pair<double, double>>& columns,
                     const std::vector<std::vector<TextLine*>>& columnLines, int ruleWidth = 0)
{
    RegionGroup group(1);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        auto region = std::make_unique<PageRegion>(columns[i].first, columns[i].second, 0, 0);
        for (TextLine* line : columnLines[i]) region->addLine(line);
        group.addRegion(std::move(region));
    }
    group.ruleWidth = ruleWidth;
    return group;
}

// What the region layout writes for a group planned as a table, below the text down to
// flowTop; the flags start as given, by default as after a closed paragraph.
std::string table_written(const RegionGroup& group, double flowTop, const colour_list& colours = {},
                          section_flags sections = {})
{
    const hyphenated_words compounds;
    const paragraph_planner paragraphs({false, true, 0, 0}, compounds);
    const table_plan plan = table_planner(paragraphs, group, 50).plan(flowTop);
    const std::string rtf = captured_rtf([&](rtf_stream& out) {
        paragraph_writer text(out, colours, sections);
        table_writer(out, colours, sections, text).writeTable(plan);
    });
    EXPECT_TRUE(sections.paragraphEnded);
    return rtf;
}

// What the region layout writes for a group, tables looked for or not.
std::string group_written(const RegionGroup& group, double flowTop, bool tablesMode)
{
    const colour_list colours;
    section_flags sections;
    const hyphenated_words compounds;
    const group_plan plan = region_planner({false, tablesMode, 0, 0}, compounds).planGroup(group, flowTop, 50, 562);
    return captured_rtf([&](rtf_stream& out) { region_writer(out, colours, sections).writeGroup(plan); });
}

// The table's structure: "def" for a row definition, "p" for a paragraph in a cell, and
// the cell and row ends.
std::string shape(const std::string& rtf)
{
    std::istringstream in(rtf);
    std::string line, result;
    while (std::getline(in, line)) {
        std::string token;
        if (line.rfind("\\trowd", 0) == 0) token = "def";
        else if (line == "\\cell" || line == "\\row" || line == "\\row\\pard") token = line.substr(1);
        else if (line.find("\\pard\\intbl ") != std::string::npos) token = "p";
        if (!token.empty()) result += (result.empty() ? "" : " ") + token;
    }
    return result;
}

} // namespace

TEST(table_writer, row_definitions)
{
    model_words make;
    lines_t lines;
    struct row_case {
        const char* what;
        int ruleWidth;
        std::string expected;
    } cases[] = {
        {"unruled cells align at the top", 0,
         "\\trowd\\trql\\trgaph0\\trrh398\\trleft200\n\\clvertalt\n\\cellx3200\n\\clvertalt\n\\cellx6200\n\\intbl\n"},
        {"ruled cells have the rule width as borders", 10,
         "\\trowd\\trql\\trgaph0\\trrh398\\trleft200\n\\clvertalt\n\\clbrdrt\\brdrs\\brdrcf1\\brdrw10\n"
         "\\clbrdrl\\brdrs\\brdrcf1\\brdrw10\n\\clbrdrr\\brdrs\\brdrcf1\\brdrw10\n\\clbrdrb\\brdrs\\brdrcf1\\brdrw10\n"
         "\\cellx3200\n\\clvertalt\n\\clbrdrt\\brdrs\\brdrcf1\\brdrw10\n\\clbrdrl\\brdrs\\brdrcf1\\brdrw10\n"
         "\\clbrdrr\\brdrs\\brdrcf1\\brdrw10\n\\clbrdrb\\brdrs\\brdrcf1\\brdrw10\n\\cellx6200\n\\intbl\n"},
    };
    for (const row_case& c : cases) {
        SCOPED_TRACE(c.what);
        const RegionGroup group = group_of({{60, 210}, {210, 360}}, {{}, {}}, c.ruleWidth);
        const hyphenated_words compounds;
        const paragraph_planner paragraphs({}, compounds);
        const row_plan row = table_planner(paragraphs, group, 50).planRow(20);
        const colour_list colours;
        section_flags sections;
        const std::string rtf = captured_rtf([&](rtf_stream& out) {
            paragraph_writer text(out, colours, sections);
            table_writer(out, colours, sections, text).writeRowDefinition(row, c.ruleWidth, 1);
        });
        EXPECT_EQ(rtf, c.expected);
    }
}

TEST(table_writer, ruled_tables_follow_their_cells)
{
    struct ruled_case {
        const char* what;
        std::vector<double> ys;
        std::vector<int> filledCells;
        std::string shape;
    } cases[] = {
        {"two by two", {130, 150, 180}, {0, 1, 2, 3}, "def p cell p cell row def p cell p cell row\\pard"},
        {"an empty first cell", {130, 150, 180}, {1, 2, 3}, "def cell p cell row def p cell p cell row\\pard"},
        {"empty last rows are still written",
         {130, 150, 180, 220},
         {0},
         "def p cell cell row def cell cell row def cell cell row\\pard"},
        {"an empty row between two", {130, 150, 180, 220}, {0, 5}, "def p cell cell row def cell cell row def cell p cell row\\pard"},
    };
    for (const ruled_case& c : cases) {
        SCOPED_TRACE(c.what);
        const reg_item table = ruled_table({100, 250, 400}, c.ys);
        model_words make;
        lines_t lines;
        std::vector<std::vector<TextLine*>> columns(2);
        for (int k : c.filledCells) {
            const table_cell& cell = table.cells[static_cast<std::size_t>(k)];
            columns[static_cast<std::size_t>(k % 2)].push_back(add_line(
                make, lines, "Cell", cell.xMin + 5, cell.xMin + 25, cell.yMin + 5, cell.yMin + 15, -(10000 + k)));
        }
        RegionGroup group = group_of({{100, 250}, {250, 400}}, columns, 10);
        group.table = &table;
        group.xMin = 100;
        const std::string rtf = table_written(group, 130);
        EXPECT_EQ(shape(rtf), c.shape) << rtf;
        EXPECT_EQ(count_of(rtf, "\\brdrw10\n"), 4 * static_cast<int>(table.cells.size()));
        // Every row is at least as high as its cells: 20, 30 and 40 points.
        const std::vector<std::string> heights = {"\\trrh395\\", "\\trrh593\\", "\\trrh790\\"};
        std::size_t at = 0;
        for (std::size_t row = 0; row + 1 < c.ys.size(); ++row) {
            at = rtf.find(heights[row], at);
            EXPECT_NE(at, std::string::npos) << heights[row];
        }
    }
}

TEST(table_writer, a_table_starts_after_a_closed_paragraph_and_blank_lines_above_it)
{
    model_words make;
    lines_t lines;
    const reg_item table = ruled_table({100, 250, 400}, {130, 150, 180});
    TextLine* line = add_line(make, lines, "Cell", 105, 125, 135, 145, -10000);
    RegionGroup group = group_of({{100, 250}, {250, 400}}, {{line}, {}}, 10);
    group.table = &table;
    group.xMin = 100;
    section_flags paragraphOpen;
    paragraphOpen.paragraphEnded = false;
    const std::string rtf = table_written(group, 100, {}, paragraphOpen);
    EXPECT_EQ(rtf.rfind("\\par\n\\sl-120\\fs12\\par\\sl-240\\fs24\\par\\par\\pard\\trowd", 0), 0u) << rtf;
    EXPECT_EQ(rtf.substr(rtf.size() - 10), "\\row\\pard\n");
}

TEST(table_writer, unruled_cells_follow_rows_across_the_columns)
{
    model_words make;
    lines_t lines;
    // Three columns, a row every 14 points; the second row has text in the first column
    // only, the third a name wrapped onto a second line 11 points below its first.
    std::vector<std::vector<TextLine*>> columns(3);
    const double xs[] = {60, 160, 260};
    for (const double top : {100.0, 114.0, 128.0, 156.0, 170.0})
        for (std::size_t c = 0; c < 3; ++c) {
            if (top != 114 || c == 0) columns[c].push_back(add_line(make, lines, "Cell", xs[c], xs[c] + 20, top, top + 10));
            if (top == 128 && c == 1) columns[c].push_back(add_line(make, lines, "Wrapped", 160, 190, 139, 149));
        }
    const RegionGroup group = group_of({{60, 80}, {160, 190}, {260, 280}}, columns);
    const std::string rtf = table_written(group, 98);
    EXPECT_EQ(shape(rtf), "def p cell p cell p cell row def p cell cell cell row def p cell p p cell p cell row "
                          "def p cell p cell p cell row def p cell p cell p cell row\\pard")
        << rtf;
    // Rows part halfway between their texts; the last ends at its text.
    for (const char* height : {"\\trrh278\\", "\\trrh527\\", "\\trrh308\\", "\\trrh238\\"})
        EXPECT_NE(rtf.find(height), std::string::npos) << height;
}

TEST(table_writer, a_right_aligned_column_is_written_right_aligned)
{
    model_words make;
    lines_t lines;
    std::vector<std::vector<TextLine*>> columns(2);
    const char* prices[] = {"4.20", "129.90", "1.89"};
    for (int row = 0; row < 3; ++row) {
        const double y = 100 + 14 * row;
        const double width = 5.5 * static_cast<double>(std::string(prices[row]).size());
        columns[0].push_back(add_line(make, lines, "Item", 60, 80, y, y + 10));
        columns[1].push_back(add_line(make, lines, prices[row], 300 - width, 300, y, y + 10));
    }
    const RegionGroup group = group_of({{60, 80}, {267, 300}}, columns);
    const std::string rtf = table_written(group, 98);
    EXPECT_EQ(count_of(rtf, "\\qr \\li0 \\ri40 "), 3) << rtf;
    // The columns part halfway between their texts; the last ends 2 points past its text.
    EXPECT_NE(rtf.find("\\cellx2470\n\\clvertalt\n\\cellx5040\n"), std::string::npos) << rtf;
}

TEST(table_writer, an_unruled_table_far_below_the_text_has_blank_lines_above)
{
    model_words make;
    lines_t lines;
    TextLine* line = add_line(make, lines, "Cell", 60, 80, 140, 150);
    const RegionGroup group = group_of({{60, 80}, {160, 180}, {260, 280}}, {{line}, {}, {}});
    const std::string rtf = table_written(group, 100);
    EXPECT_EQ(rtf.rfind("\\sl-320\\fs32\\par\\sl-240\\fs24\\par\\par\\pard\\trowd\\trql\\trgaph0\\trrh199\\", 0), 0u)
        << rtf;
}

TEST(table_writer, groups_of_stepping_columns_are_tables_only_with_tables_on)
{
    model_words make;
    lines_t lines;
    std::vector<std::vector<TextLine*>> columns(3);
    for (int row = 0; row < 4; ++row)
        for (std::size_t c = 0; c < 3; ++c)
            columns[c].push_back(
                add_line(make, lines, "Cell", 60 + 100 * c, 80 + 100 * c, 100 + 12 * row, 110 + 12 * row));
    RegionGroup group = group_of({{60, 80}, {160, 180}, {260, 280}}, columns);
    for (const bool tablesMode : {true, false}) {
        SCOPED_TRACE(tablesMode);
        const std::string rtf = group_written(group, 98, tablesMode);
        EXPECT_EQ(count_of(rtf, "\\trowd"), tablesMode ? 4 : 0);
        EXPECT_EQ(count_of(rtf, "\\cols"), 0);
    }
}

TEST(table_writer, merged_cells_and_rule_colours)
{
    reg_item table = ruled_table({100, 250, 400}, {130, 150, 170, 190});
    std::vector<table_cell>& cells = table.cells;
    cells[0].ruledRight = cells[1].ruledLeft = false, cells[1].joinsLeft = true;
    cells[2].ruledBottom = cells[4].ruledTop = false, cells[4].joinsAbove = true;
    model_words make;
    lines_t lines;
    TextLine* heading = add_line(make, lines, "Heading", 200, 260, 135, 145, -10000);
    RegionGroup group = group_of({{100, 250}, {250, 400}}, {{heading}, {}}, 10);
    group.table = &table;
    group.xMin = 100;
    // The rules' colour is the third in the document's table.
    table.red = 0, table.green = 0, table.blue = 200;
    colour_list colours;
    colours.addRgb(200, 0, 0);
    colours.addRgb(0, 0, 200);
    const std::string rtf = table_written(group, 130, colours);
    EXPECT_EQ(shape(rtf), "def p cell cell row def cell cell row def cell cell row\\pard") << rtf;
    const std::size_t second = rtf.find("\\trowd", 1), third = rtf.find("\\trowd", second + 1);
    EXPECT_NE(rtf.find("\\clvertalt\n\\clmgf"), std::string::npos) << rtf;
    EXPECT_LT(rtf.find("\\clvertalt\n\\clmrg"), second);
    EXPECT_NE(rtf.find("\\clvertalt\n\\clvmgf", second), std::string::npos);
    EXPECT_LT(rtf.find("\\clvertalt\n\\clvmgf", second), third);
    EXPECT_NE(rtf.find("\\clvertalt\n\\clvmrg", third), std::string::npos);
    // 20 ruled sides of 24, in the rules' colour.
    EXPECT_EQ(count_of(rtf, "\\brdrcf3\\brdrw10\n"), 20);
    EXPECT_EQ(count_of(rtf, "\\brdrcf1"), 0);
}

// A ruled frame of one row whose cells hold three rows of text standing across them.
TEST(table_writer, rows_without_rules_inside_a_ruled_row_are_rows)
{
    const reg_item table = ruled_table({100, 250, 400}, {130, 180});
    model_words make;
    lines_t lines;
    std::vector<std::vector<TextLine*>> columns(2);
    for (int row = 0; row < 3; ++row)
        for (std::size_t c = 0; c < 2; ++c)
            columns[c].push_back(add_line(make, lines, "Cell", 105 + 150.0 * c, 125 + 150.0 * c, 134 + 14 * row,
                                          144 + 14 * row, -(10000 + static_cast<int>(c))));
    RegionGroup group = group_of({{100, 250}, {250, 400}}, columns, 10);
    group.table = &table;
    group.xMin = 100;
    const std::string rtf = table_written(group, 130);
    EXPECT_EQ(shape(rtf), "def p cell p cell row def p cell p cell row def p cell p cell row\\pard") << rtf;
    const std::size_t second = rtf.find("\\trowd", 1), third = rtf.find("\\trowd", second + 1);
    EXPECT_EQ(count_of(rtf.substr(0, second), "\\clbrdrt"), 2);
    EXPECT_EQ(count_of(rtf.substr(0, third), "\\clbrdrb"), 0);
    EXPECT_EQ(count_of(rtf.substr(third), "\\clbrdrb"), 2);
    EXPECT_EQ(count_of(rtf.substr(second, third - second), "\\clbrdrt"), 0);
}

// Columns of cells are a table's when their lines stand on rows across them: a cell's text
// wrapped onto more lines, or a grid's cells centred between its rows, stand on them too;
// a block of lines beside a table, on its own spacing, does not.
TEST(table_writer, columns_whose_lines_stand_on_rows_are_a_tables)
{
    struct column_shape {
        double pitch = 12, drop = 0; // its lines' spacing, and how far below the rows they start
        int wrapped = 1;             // lines of each cell, 11 points apart
    };
    struct rows_case {
        const char* what;
        std::vector<column_shape> columns;
        bool table;
    } cases[] = {
        {"a column of wrapped cells", {{30}, {30, 0, 2}, {30}}, true},
        {"a grid whose middle cells stand between its rows",
         {{12}, {24, 6}, {24, 6}, {24, 6}, {12}, {12}}, true},
        {"a block beside two columns of cells", {{12}, {12}, {17, 4}}, false},
    };
    for (const rows_case& c : cases) {
        SCOPED_TRACE(c.what);
        model_words make;
        lines_t lines;
        std::vector<std::vector<TextLine*>> columns(c.columns.size());
        std::vector<std::pair<double, double>> extents;
        for (std::size_t i = 0; i < c.columns.size(); ++i) {
            const column_shape& shape = c.columns[i];
            const double x = 60 + 70.0 * i;
            extents.push_back({x, x + 20});
            for (double top = 100 + shape.drop; top < 190; top += shape.pitch)
                for (int w = 0; w < shape.wrapped; ++w)
                    columns[i].push_back(add_line(make, lines, "Cell", x, x + 20, top + 11 * w, top + 11 * w + 10));
        }
        EXPECT_EQ(rowAligned(group_of(extents, columns)), c.table);
    }
}

// A table's rows in the flowing text: each line of a row a paragraph, its cells at tab
// stops where they start; with tables on, cells too narrow for their words as the reader
// sets them make the table such rows too, their cells after spaces where the cell before
// reaches past the next one's start.
TEST(table_writer, a_tables_rows_in_flowing_text_are_paragraphs_with_tab_stops)
{
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "cells narrower than their words" : "rows without tables on");
        model_words make;
        lines_t lines;
        std::vector<std::vector<TextLine*>> columns(3);
        for (int row = 0; row < 3; ++row)
            for (std::size_t c = 0; c < 3; ++c) {
                const double x = 60 + (narrow ? 14.0 : 100.0) * c;
                columns[c].push_back(add_line(make, lines, narrow ? "Anaesthetics" : "Cell", x, x + 10, 100 + 14 * row,
                                              110 + 14 * row));
            }
        const double step = narrow ? 14 : 100;
        RegionGroup group = group_of({{60, 70}, {60 + step, 70 + step}, {60 + 2 * step, 70 + 2 * step}}, columns);
        ASSERT_TRUE(rowAligned(group));
        const std::string rtf = group_written(group, 98, narrow);
        EXPECT_EQ(count_of(rtf, "\\trowd"), 0) << rtf;
        EXPECT_EQ(count_of(rtf, "\\pard"), 3) << rtf;
        EXPECT_EQ(count_of(rtf, "\\tab "), narrow ? 0 : 6) << rtf;
        EXPECT_EQ(count_of(rtf, "\\tx2200 \\tx4200 "), narrow ? 0 : 3) << rtf;
        EXPECT_EQ(count_of(rtf, "Anaesthetics"), narrow ? 9 : 0) << rtf;
    }
}
