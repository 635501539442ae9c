/*
 * Checks which ruled lines drawn under a word make it underlined, judged by colour, distance,
 * width, dash and clip, and what happens to rules in the picture afterwards. A rule taken as an
 * underline is gone from both rasters, while other rules come back into the "after" raster with
 * their colour, dash and clip. The tests also count rule candidates with the table mode
 * (run_both_passes's second argument) off and on, and check that a path of thousands of parts
 * still draws.
 */
#include "tests/support/one_page.h"
#include "tests/support/page_raster.h"

#include <gtest/gtest.h>

namespace {

constexpr double page_height = 200;

// "Underlined" in Helvetica 10 at (20, 100), 49 points wide, with a rule below it.
std::string underlined_word(const std::string& rule, const std::string& text_colour = "0 g")
{
    // The colour operator comes before the text and the rule after it. The word spans x 20 to 69
    // on baseline 100, so a rule at 98.5 lies 1.5 points below the baseline.
    return text_colour + " BT /F1 10 Tf 20 100 Td (Underlined) Tj ET\n" + rule;
}

// what names the case in SCOPED_TRACE; underlined is the expected flag of the page's only word.
struct rule_case {
    const char* what;
    std::string operators;
    bool underlined;
};

bool is_white(const raster_run::rgb& c)
{
    // The threshold of 250, not 255, lets pixels blended at a rule's edge still count as white.
    return c.r > 250 && c.g > 250 && c.b > 250;
}

} // namespace

TEST(rule_lines, which_rules_underline_a_word)
{
    // Colour alone does not decide: a red rule under black text is rejected, but a yellow one
    // under red text is accepted. In the clipped case the triangle's edges cross y 98.5 at about x
    // 30.6 and 59.4, so only that part of the rule shows.
    const rule_case cases[] = {
        {"black hairline under black text", underlined_word("0 G 0.5 w 20 98.5 m 68 98.5 l S"), true},
        {"red hairline under black text", underlined_word("1 0 0 RG 0.5 w 20 98.5 m 68 98.5 l S"), false},
        {"yellow rule under red text", underlined_word("1 1 0 RG 0.5 w 20 98.5 m 68 98.5 l S", "1 0 0 rg"), true},
        {"rule 1.5 points below", underlined_word("0 G 0.5 w 20 98.5 m 68 98.5 l S"), true},
        {"rule 3 points below", underlined_word("0 G 0.5 w 20 97 m 68 97 l S"), false},
        {"wide black rule", underlined_word("0 G 1.2 w 20 98.5 m 68 98.5 l S"), true},
        {"rule shorter than the word", underlined_word("0 G 0.5 w 20 98.5 m 40 98.5 l S"), true},
        {"dashed black hairline", underlined_word("0 G 0.5 w [2 1] 0 d 20 98.5 m 68 98.5 l S"), true},
        {"hairline under a clip path", underlined_word("20 90 m 70 90 l 45 110 l h W n 0 G 0.5 w 20 98.5 m 68 98.5 l S"), false},
    };
    for (const rule_case& c : cases) {
        SCOPED_TRACE(c.what);
        one_page page;
        const raster_run run = run_both_passes(page.ops(c.operators).save(), false);
        // Each case draws one word, so a count other than one makes the flag check meaningless,
        // and ASSERT stops the case there.
        ASSERT_EQ(run.words.size(), 1u);
        EXPECT_EQ(run.words[0].underlined, c.underlined);
    }
}

TEST(rule_lines, a_used_underline_stays_out_of_the_picture_and_others_come_back)
{
    // A rule used as an underline is missing from both rasters and is still counted once as a
    // candidate.
    one_page used;
    const raster_run black = run_both_passes(used.ops(underlined_word("0 G 0.5 w 20 98.5 m 68 98.5 l S")).save(), false);
    EXPECT_EQ(black.candidates, 1);
    EXPECT_TRUE(is_white(black.before(40, 98.5, page_height)));
    EXPECT_TRUE(is_white(black.after(40, 98.5, page_height)));

    // The red rule is rejected as an underline, so it is missing from the "before" raster and
    // repainted pure red in the "after" one.
    one_page unused;
    const raster_run red = run_both_passes(unused.ops(underlined_word("1 0 0 RG 0.5 w 20 98.5 m 68 98.5 l S")).save(), false);
    EXPECT_TRUE(is_white(red.before(40, 98.5, page_height)));
    const raster_run::rgb repainted = red.after(40, 98.5, page_height);
    EXPECT_EQ(repainted.r, 255);
    EXPECT_EQ(repainted.g, 0);
    EXPECT_EQ(repainted.b, 0);

    // The same hairline drawn twice counts as one candidate and is repainted black.
    one_page twice;
    const raster_run doubled = run_both_passes(twice.ops("0 G 0.5 w 20 90 m 68 90 l S 20 90 m 68 90 l S").save(), false);
    EXPECT_EQ(doubled.candidates, 1);
    EXPECT_EQ(doubled.after(40, 90, page_height).r, 0);
}

TEST(rule_lines, thin_bars_and_hairlines_are_recorded_by_mode)
{
    // The counts are expected candidates with tables off and on. A 144-point bar counts in both
    // modes; two 72-point bars and a vertical hairline count only with tables; a 20-point-high box
    // never counts.
    const struct {
        const char* operators;
        int without_tables, with_tables;
    } cases[] = {
        {"0 g 20 50 144 1 re f", 1, 1},
        {"0 g 20 50 72 1 re 92 50 72 1 re f", 0, 1},
        {"0 G 0.3 w 150 20 m 150 120 l S", 0, 1},
        {"0 g 20 50 144 20 re f", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operators);
        one_page off;
        EXPECT_EQ(run_both_passes(off.ops(c.operators).save(), false).candidates, c.without_tables);
        one_page on;
        EXPECT_EQ(run_both_passes(on.ops(c.operators).save(), true).candidates, c.with_tables);
    }
}

TEST(rule_lines, paths_of_many_parts_and_odd_pages_are_drawn)
{
    std::string many = "0 g ";
    // i % 180 and i % 190 scatter 5000 half-point squares over the page; the first one, at the
    // origin, covers the pixel checked below.
    for (int i = 0; i < 5000; ++i) many += std::to_string(i % 180) + " " + std::to_string(i % 190) + " 0.5 0.5 re ";
    one_page page;
    const raster_run run = run_both_passes(page.ops(many + "f").save(), true);
    EXPECT_EQ(run.candidates, 0);
    EXPECT_FALSE(is_white(run.after(0.2, 0.2, page_height)));
}

// Lines come back into the picture as the page drew them: dashed ones with their gaps,
// clipped ones only inside their clip.
TEST(rule_lines, repainted_lines_keep_their_dashes_and_clip)
{
    one_page dashed;
    // Dash [4 4] phase 0 from x 20 is on for 20 to 24 and off for 24 to 28. At x 62, the offset 42
    // mod 8 = 2 falls in a dash, so g is 0 (red); at x 66, 46 mod 8 = 6 falls in a gap, so the
    // pixel is white.
    const raster_run run = run_both_passes(dashed.ops("1 0 0 RG 0.5 w [4 4] 0 d 20 90 m 180 90 l S").save(), false);
    EXPECT_EQ(run.candidates, 1);
    for (const double x : {22.0, 62.0, 142.0}) EXPECT_EQ(run.after(x, 90, page_height).g, 0) << x;
    for (const double x : {26.0, 66.0, 146.0}) EXPECT_TRUE(is_white(run.after(x, 90, page_height))) << x;

    one_page phased;
    // Phase 2 starts two points into the first dash, so it is on for 20 to 22 and off for 22 to
    // 26: 20.5 is red, 24 white.
    const raster_run shifted = run_both_passes(phased.ops("1 0 0 RG 0.5 w [4 4] 2 d 20 90 m 180 90 l S").save(), false);
    EXPECT_EQ(shifted.after(20.5, 90, page_height).g, 0);
    EXPECT_TRUE(is_white(shifted.after(24, 90, page_height)));

    one_page clipped;
    // The triangle's sides cross y 90 at x 40 and 160, so the ends at 25 and 175 stay white and
    // the middle is red.
    const raster_run triangle =
        run_both_passes(clipped.ops("20 80 m 180 80 l 100 120 l h W n 1 0 0 RG 0.5 w 20 90 m 180 90 l S").save(), false);
    EXPECT_TRUE(is_white(triangle.after(25, 90, page_height)));
    EXPECT_TRUE(is_white(triangle.after(175, 90, page_height)));
    EXPECT_EQ(triangle.after(100, 90, page_height).g, 0);
}
