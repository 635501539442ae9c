/*
 * Tests how PageRegionsBuilding sorts a page's lines into region groups. Lines whose cellId names
 * a cell of a given ruled table become a table group, which is either nested in the column region
 * that holds the table or stands as a group of its own. Lines whose cell or table is not found
 * keep their cellId and stay ordinary text, and a column of short marks joins the lines to its
 * right. page_lines chains the lines into one block, one_table describes the table, add_page lays
 * a text column around it, and texts reads a region's lines back.
 */
#include "PDFR/table_grid.h"
#include "rtf/layout/page_regions.h"
#include "rtf/model/TextBlock.h"
#include "tests/support/model_words.h"

#include <gtest/gtest.h>

namespace {

// One block of lines, each a word with the box given; the block owns the lines.
struct page_lines {
    model_words make;
    std::vector<std::unique_ptr<TextBlock>> blocks;
    TextLine* last = nullptr;

    TextLine* add(const std::string& text, double x0, double x1, double y0, double y1, int cellId = 0)
    {
        // The word is placed at x0 and y1 - 2, then the line's box is overwritten with the exact
        // edges given.
        auto line = make.line({make.word(text, x0, y1 - 2)});
        line->xMin = x0, line->xMax = x1, line->yMin = y0, line->yMax = y1;
        line->cellId = cellId;
        // The first line starts a new 612-wide block as its firstLine, and each later line is
        // chained through the previous line's next.
        TextLine* added = line.release();
        if (last == nullptr) {
            blocks.push_back(std::make_unique<TextBlock>(0, 612));
            blocks.back()->firstLine = added;
        } else {
            last->next = added;
        }
        // The line is returned so a test can check its cellId after the regions are built.
        return last = added;
    }
};

// A two-by-two ruled table over x 100..400, y 130..170, with 0.5-point rules.
std::vector<reg_item> one_table()
{
    reg_item table;
    table.id = 1;
    // Three rules each way give two rows and two columns, and the cells are listed row by row as
    // {xMin, xMax, yMin, yMax}, so index 1 is the top-right cell.
    table.rowLines = 3, table.columnLines = 3;
    table.xMin = 100, table.xMax = 400, table.yMin = 130, table.yMax = 170;
    table.ruleWidth = 0.5;
    table.cells = {{100, 250, 130, 150}, {250, 400, 130, 150}, {100, 250, 150, 170}, {250, 400, 150, 170}};
    return {table};
}

std::vector<std::string> texts(const PageRegion& region)
{
    std::vector<std::string> result;
    for (const TextLine* line : region.lines) result.emplace_back(line->chars.begin(), line->chars.end());
    return result;
}

// Text lines in a column from x 50 to columnRight, beside it narrow columns when asked for,
// the table's cells, and a line below.
void add_page(page_lines& page, double columnRight, int narrowColumns)
{
    // The three text rows are 12 points apart (y 90..100, 102..112, 114..124), all above the
    // table's top at 130. With narrowColumns 3, the side columns sit at x 460, 500 and 540.
    for (int i = 0; i < 3; ++i) {
        page.add("Text", 50, columnRight, 90 + 12 * i, 100 + 12 * i);
        for (int c = 0; c < narrowColumns; ++c)
            page.add("Side", 460 + 40 * c, 490 + 40 * c, 90 + 12 * i, 100 + 12 * i);
    }
    // Each cell line sits inside its cell with cellId 10000 plus the cell's index, for example B
    // at x 260, y 135 in cell 1.
    page.add("A", 110, 120, 135, 145, 10000);
    page.add("B", 260, 270, 135, 145, 10001);
    page.add("C", 110, 120, 155, 165, 10002);
    page.add("D", 260, 270, 155, 165, 10003);
    page.add("Text", 50, columnRight, 175, 185);
}

} // namespace

TEST(table_regions, table_lines_make_a_table_group_nested_in_the_column_that_holds_it)
{
    const std::vector<reg_item> tables = one_table();
    struct nesting_case {
        const char* what;
        double columnRight;
        int narrowColumns;
        bool nested;
    } cases[] = {
        {"a column as wide as the table holds it", 450, 0, true},
        {"a narrower column does not", 200, 0, false},
        {"a table stays nested in a group of more than three columns", 450, 3, true},
    };
    for (const nesting_case& c : cases) {
        SCOPED_TRACE(c.what);
        page_lines page;
        add_page(page, c.columnRight, c.narrowColumns);
        const auto groups = PageRegionsBuilding(page.blocks, true, tables);
        const RegionGroup* table = nullptr;
        // The table group is either a top-level group or a group nested in one of the regions.
        for (const auto& group : groups) {
            if (group->table != nullptr) table = group.get();
            for (const auto& region : group->regions)
                for (const auto& nested : region->nestedGroups) table = nested.get();
        }
        ASSERT_NE(table, nullptr);
        // A nested table leaves one top-level group, while an unnested one leaves three, one of
        // them the table.
        EXPECT_EQ(groups.size(), c.nested ? 1u : 3u);
        EXPECT_EQ(table->nested, c.nested);
        EXPECT_EQ(table->table, &tables.front());
        // The 0.5-point rule comes out as 10, which is 0.5 × 20 twips.
        EXPECT_EQ(table->ruleWidth, 10);
        EXPECT_EQ(table->yMin, 130);
        EXPECT_EQ(table->yMax, 170);
        ASSERT_EQ(table->regions.size(), 2u);
        EXPECT_EQ(texts(*table->regions[0]), (std::vector<std::string>{"A", "C"}));
        EXPECT_EQ(texts(*table->regions[1]), (std::vector<std::string>{"B", "D"}));
        // Once a line is taken into the table, its cellId is negated, so 10001 becomes -10001.
        EXPECT_EQ(table->regions[1]->lines.front()->cellId, -10001);
        if (c.nested) {
            EXPECT_EQ(groups.front()->regions.size(), 1u + c.narrowColumns);
            // The column's region keeps the three text lines above the table and the one below it.
            EXPECT_EQ(texts(*groups.front()->regions.front()).size(), 4u);
        }
    }
}

TEST(table_regions, lines_of_cells_or_tables_that_do_not_exist_stay_ordinary_lines)
{
    std::vector<reg_item> tables = one_table();
    {
        page_lines page;
        page.add("Text", 50, 550, 90, 100);
        // Cell index 7 does not exist in a two-by-two table, and 20001 refers to a table other
        // than table 1.
        TextLine* outside = page.add("X", 110, 120, 135, 145, 10007);
        TextLine* noTable = page.add("Y", 260, 270, 135, 145, 20001);
        const auto groups = PageRegionsBuilding(page.blocks, true, tables);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups.front()->table, nullptr);
        EXPECT_EQ(outside->cellId, 10007);
        EXPECT_EQ(noTable->cellId, 20001);
        std::size_t lines = 0;
        for (const auto& region : groups.front()->regions) lines += region->lines.size();
        EXPECT_EQ(lines, 3u);
    }
    // With one column rule the table is not recognised, so the cell line keeps its positive
    // cellId.
    tables.front().columnLines = 1; // a region without columns is no table
    page_lines page;
    TextLine* cell = page.add("A", 110, 120, 135, 145, 10000);
    const auto groups = PageRegionsBuilding(page.blocks, true, tables);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups.front()->table, nullptr);
    EXPECT_EQ(cell->cellId, 10000);
}

// Marks standing on the baselines of the text to their right: numbered items, bullets, a
// report's line numbers that go on below its last line. They start their lines' rows in
// one region, never a column of their own; a table's column of numbers stays a column.
TEST(page_regions, a_column_of_marks_joins_the_lines_to_its_right)
{
    struct marks_case {
        const char* what;
        std::vector<std::string> marks;
        int textLines;   // lines right of the marks, one on each of the first marks' baselines
        double textRight;
        std::size_t regions;
    } cases[] = {
        {"numbered items", {"1.", "2.", "3.", "4.", "5.", "6."}, 6, 540, 1},
        {"dashes", {"-", "-", "-", "-", "-"}, 5, 540, 1},
        {"line numbers beyond the text", {"1", "2", "3", "4", "5", "6", "7", "8"}, 5, 540, 1},
        {"a table's numbers beside short cells", {"1", "2", "3", "4", "5"}, 5, 130, 2},
    };
    for (const marks_case& c : cases) {
        SCOPED_TRACE(c.what);
        page_lines page;
        for (std::size_t i = 0; i < c.marks.size(); ++i) {
            // Rows are 14 points apart, each mark at x 72..80 and its text at x 92..textRight.
            const double top = 100 + 14 * static_cast<double>(i);
            page.add(c.marks[i], 72, 80, top, top + 10);
            // With eight line numbers and five text lines, the last three marks stand on their own
            // below the text.
            if (static_cast<int>(i) < c.textLines) page.add("Item", 92, c.textRight, top, top + 10);
        }
        const auto groups = PageRegionsBuilding(page.blocks, false, {});
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups.front()->regions.size(), c.regions);
        // When there is one region, its first line is the first mark, so each mark begins its row.
        if (c.regions == 1) {
            EXPECT_EQ(texts(*groups.front()->regions.front()).front(), c.marks.front());
        }
    }
}
