/*
 * Tests how text drawn on a one-page PDF is grouped into lines, blocks and flows, by writing text
 * operators into the page and checking what the layout reports. tj draws one string at a point,
 * and a layout_case pairs such operators with the block texts expected back. expect_blocks runs
 * every case on its own page and compares blockTexts, where the expected strings join a block's
 * lines with "/" and its words with spaces.
 */
#include "rtf/collection/TextPage.h"
#include "tests/support/one_page.h"

#include <gtest/gtest.h>

namespace {

using texts = std::vector<std::string>;

// Text at a user-space point (y grows upward on the page).
std::string tj(double x, double y, double size, const std::string& text, const std::string& font = "F1")
{
    // std::to_string prints six decimals, so a size of 10 becomes "10.000000", which a content
    // stream still reads as a plain number.
    return "BT /" + font + " " + std::to_string(size) + " Tf " + std::to_string(x) + " " + std::to_string(y) +
           " Td (" + text + ") Tj ET\n";
}

struct layout_case {
    const char* what;
    std::string operators;
    texts blocks;
};

// The array is taken by reference without a bound, so its length must be passed in count; the box
// defaults to a 400 by 400 page.
void expect_blocks(const layout_case (&cases)[], std::size_t count, pdf_box box = {0, 0, 400, 400})
{
    for (std::size_t i = 0; i < count; ++i) {
        // Names the failing case in any failure message, because all the cases share one loop.
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(one_page(box).ops(cases[i].operators).layout().blockTexts(), cases[i].blocks);
    }
}

} // namespace

TEST(block_building, growth_rules)
{
    // Case names give distances in font sizes: at size 10, baselines 300 and 286 lie 14 points
    // apart, which is 1.4 sizes, and 300 and 284 lie 1.6 sizes apart.
    const layout_case cases[] = {
        {"lines 1.4 sizes apart join", tj(20, 300, 10, "First line") + tj(20, 286, 10, "Second line"),
         {"First line/Second line"}},
        {"lines 1.6 sizes apart part", tj(20, 300, 10, "First line") + tj(20, 284, 10, "Second line"),
         {"First line", "Second line"}},
        {"a bigger heading stands alone", tj(20, 300, 14, "Heading") + tj(20, 286, 10, "Body text"),
         {"Heading", "Body text"}},
        {"a word 0.8 sizes aside on two lines joins",
         tj(20, 300, 10, "AAAA") + tj(20, 288, 10, "AAAA") + tj(20, 276, 10, "AAAA") + tj(20, 264, 10, "AAAA") +
             tj(55.68, 300, 10, "BB") + tj(55.68, 288, 10, "BB"),
         {"AAAA BB/AAAA BB/AAAA/AAAA"}},
        {"words 0.8 sizes aside on four lines stay apart",
         tj(20, 300, 10, "AAAA") + tj(20, 288, 10, "AAAA") + tj(20, 276, 10, "AAAA") + tj(20, 264, 10, "AAAA") +
             tj(55.68, 300, 10, "BB") + tj(55.68, 288, 10, "BB") + tj(55.68, 276, 10, "BB") + tj(55.68, 264, 10, "BB"),
         {"AAAA/AAAA/AAAA/AAAA", "BB/BB/BB/BB"}},
        {"an overprinted copy is removed", tj(20, 300, 10, "Bold") + tj(20.5, 300, 10, "Bold"), {"Bold"}},
        {"a superscript in 10 point joins its line", tj(20, 300, 10, "x") + tj(26, 306, 6, "2"), {"x2"}},
        {"a subscript 0.6 sizes down in 10 point joins its line", tj(20, 300, 10, "x") + tj(26, 294, 6, "2"), {"x2"}},
        {"a subscript 0.6 sizes down in 30 point makes its own line", tj(20, 300, 30, "XX") + tj(62, 282, 18, "2"),
         {"XX/2"}},
    };
    expect_blocks(cases, std::size(cases));
}

TEST(block_building, two_columns_become_two_flows)
{
    // Five rows 12 points apart, with the left text at x 20 and the right text at x 220, give two
    // side-by-side columns.
    std::string ops;
    for (int line = 0; line < 5; ++line) {
        ops += tj(20, 300 - 12 * line, 10, "left column text");
        ops += tj(220, 300 - 12 * line, 10, "right column text");
    }
    const layout_snapshot layout = one_page({0, 0, 400, 400}).ops(ops).layout();
    ASSERT_EQ(layout.flows.size(), 2u);
    EXPECT_EQ(layout.flows[0].size(), 1u);
    EXPECT_EQ(layout.flows[0][0].substr(0, 16), "left column text");
    EXPECT_EQ(layout.flows[1][0].substr(0, 17), "right column text");
    EXPECT_EQ(layout.mainRotation, 0);
    EXPECT_TRUE(layout.leftToRight);
    // The left block's span ends where the right column begins.
    EXPECT_NEAR(layout.blocks[0].spanMax, 220, 0.01);
}

TEST(block_building, a_bigger_block_under_a_column_starts_a_new_flow)
{
    const std::string column = tj(20, 300, 10, "column line one") + tj(20, 288, 10, "column line two");
    // The third line sits 28 points (2.8 sizes) below the second. In the same size it stays in the
    // column's flow, while a 14-point line there makes a second flow.
    const layout_snapshot same = one_page({0, 0, 400, 400}).ops(column + tj(20, 260, 10, "next paragraph")).layout();
    EXPECT_EQ(same.flows.size(), 1u);
    const layout_snapshot bigger = one_page({0, 0, 400, 400}).ops(column + tj(20, 260, 14, "Big heading")).layout();
    EXPECT_EQ(bigger.flows.size(), 2u);
}

TEST(block_building, cells_on_one_baseline_make_separate_lines)
{
    layout_options options;
    // The hook runs before blocks are built. It walks every bucket of pool 0 and gives each word a
    // cellId by position: "Cell" at x 20 gets 10001, and "Next" at x 47 gets 10002.
    options.beforeBlocks = [](TextPage& page) {
        const TextWordPool& pool = page.pool(0);
        for (int bucket = pool.firstBucket; bucket <= pool.lastBucket; ++bucket)
            for (TextWord* w = pool.getPool(bucket); w != nullptr; w = w->next) w->cellId = w->xMin < 45 ? 10001 : 10002;
    };
    const layout_snapshot layout = one_page().ops(tj(20, 100, 10, "Cell") + tj(47, 100, 10, "Next")).layout(options);
    // Both words share one baseline, yet their different cells must split them into two lines of
    // one block.
    ASSERT_EQ(layout.blocks.size(), 1u);
    ASSERT_EQ(layout.blocks[0].lines.size(), 2u);
    EXPECT_EQ(layout.blocks[0].lines[0].cellId, 10001);
    EXPECT_EQ(layout.blocks[0].lines[1].cellId, 10002);
}

TEST(block_building, left_aligned_stacks_get_a_column_group_with_tables_on)
{
    // Converts the operators with tables on or off and lists every line's columnGroup, block by
    // block and line by line.
    const auto groups_of = [](const std::string& ops, bool tables) {
        layout_options options;
        options.tables = tables;
        std::vector<int> groups;
        for (const auto& block : one_page({0, 0, 400, 400}).ops(ops).layout(options).blocks)
            for (const auto& line : block.lines) groups.push_back(line.columnGroup);
        return groups;
    };
    std::string five;
    const char* numbers[] = {"1", "22", "333", "4444", "55555"};
    // Five lines of growing length whose left edges all sit at x 100.
    for (int i = 0; i < 5; ++i) five += tj(100, 300 - 12 * i, 10, numbers[i]);
    EXPECT_EQ(groups_of(five, true), std::vector<int>(5, 1));
    EXPECT_EQ(groups_of(five, false), std::vector<int>(5, 0));

    // A lone word far from the stack, so the stack lines and this word give four groups to check.
    const std::string elsewhere = tj(300, 100, 10, "x");
    EXPECT_EQ(groups_of(tj(100, 300, 10, "1") + tj(100, 288, 10, "22") + tj(100, 276, 10, "333") + elsewhere, true),
              (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(groups_of(tj(100, 300, 10, "111") + tj(100, 288, 10, "222") + tj(100, 276, 10, "333") + elsewhere, true),
              (std::vector<int>{1, 1, 1, 0}));
}

TEST(block_building, rotated_text_and_empty_pages)
{
    // The page holds only a filled rectangle, so no text reaches the layout; mainRotation reports
    // -1 when there is nothing.
    const layout_snapshot empty = one_page().ops("0 0 1 rg 10 10 50 50 re f").layout();
    EXPECT_TRUE(empty.blocks.empty());
    EXPECT_TRUE(empty.flows.empty());
    EXPECT_EQ(empty.mainRotation, -1);
    EXPECT_TRUE(empty.leftToRight);

    const layout_snapshot mixed =
        one_page({0, 0, 400, 400})
            .ops("BT /F1 10 Tf 0 1 -1 0 50 50 Tm (Upward text reads here) Tj ET\n" + tj(100, 300, 10, "Short"))
            .layout();
    EXPECT_EQ(mixed.mainRotation, 3);
    ASSERT_EQ(mixed.blocks.size(), 2u);
}
