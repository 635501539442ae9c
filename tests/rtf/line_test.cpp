/*
 * Lays out small single-page PDF content streams with one_page and checks the line snapshot that
 * text layout gives for them. The tests cover how far a smaller word rises or drops, a small
 * raised glyph kerned into the word before it, a bullet that sits below the baseline, how pieces
 * of text join into words, and the widths measured in the RTF face. Each test writes its operators
 * as one string, runs the layout and compares fields of line_snapshot with expected numbers.
 */
#include "tests/support/one_page.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A Type 1 font whose descriptor gives an ascent of 950 and a descent of -250; it is added as F2
// so that one case can show that a tall ascent leaves the rise the same as with F1.
const char* const tall_font =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Tall /Encoding /WinAnsiEncoding /FontDescriptor << /Type "
    "/FontDescriptor /FontName /Tall /Flags 32 /FontBBox [0 -250 1000 950] /ItalicAngle 0 /Ascent 950 "
    "/Descent -250 /CapHeight 700 /StemV 80 >> >>";

// Expects exactly one block holding one line. If there is no block at all, it returns an empty
// snapshot, so the failure shows up in the caller's expectations rather than as a read past the
// end.
line_snapshot only_line(one_page& page)
{
    const layout_snapshot layout = page.layout();
    EXPECT_EQ(layout.blocks.size(), 1u);
    if (layout.blocks.empty()) return {};
    EXPECT_EQ(layout.blocks[0].lines.size(), 1u);
    return layout.blocks[0].lines[0];
}

} // namespace

TEST(text_line, the_smaller_word_rises_or_drops_by_the_baseline_difference_in_half_points)
{
    const struct {
        const char* what;
        bool tall;
        double firstSize, secondSize;
        double shift; // points the second word stands higher than the first
        // Values are in half points per word: a shift of 3 points gives riseUp 6 on the second
        // word, and -1 gives riseDown 2. A shift of 0.5 gives nothing, so half a point counts as
        // level. When the first word is the smaller one, the rise or drop lands on it instead.
        int riseUp[2], riseDown[2];
    } cases[] = {
        {"a superscript 3 points up", false, 10, 6, 3, {0, 6}, {0, 0}},
        {"a superscript in a font of tall ascent", true, 10, 6, 3, {0, 6}, {0, 0}},
        {"half a point is level", false, 10, 6, 0.5, {0, 0}, {0, 0}},
        {"a subscript 1 point down", false, 10, 6, -1, {0, 0}, {0, 2}},
        {"a raised small word before a larger one", false, 8, 10, -3, {6, 0}, {0, 0}},
        {"a lowered small word before a larger one", false, 8, 10, 2, {0, 0}, {4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        one_page page;
        if (c.tall) page.writer.add_raw_font(tall_font, "F2");
        const std::string font = c.tall ? "F2" : "F1";
        // The second word starts 1.612 of the first size to the right of x = 20, where "text"
        // ends, so the two meet without a gap; at size 10 it starts at 36.12.
        page.ops("BT /" + font + " " + std::to_string(c.firstSize) + " Tf 20 100 Td (text) Tj ET BT /" + font + " " +
                 std::to_string(c.secondSize) + " Tf " + std::to_string(20 + 1.612 * c.firstSize) + " " +
                 std::to_string(100 + c.shift) + " Td (2) Tj ET");
        const line_snapshot line = only_line(page);
        ASSERT_EQ(line.words.size(), 2u);
        for (int w = 0; w < 2; ++w) {
            EXPECT_EQ(line.riseUp[w], c.riseUp[w]) << w;
            EXPECT_EQ(line.riseDown[w], c.riseDown[w]) << w;
        }
    }
}

// The LaTeX logo as TeX sets it: an "L", a small "A" raised and kerned back over the L by
// 0.36 of the size, a "T" kerned back over the A. Helvetica's L is 5.56 points wide at 10
// points, its A 4.67 at 7.
TEST(text_line, a_small_raised_glyph_kerned_into_the_word_before_keeps_its_place)
{
    const struct {
        const char* what;
        const char* inset; // the A's font size and position
        std::vector<std::string> words;
        int riseUp;
    } cases[] = {
        {"the LaTeX logo", "7 Tf 46.96 102.05", {"The", "L", "A", "TEX", "is"}, 4},
        {"a glyph of the word's size is no part of the line", "10 Tf 46.96 102.05", {"The", "L", "TEX", "is"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        one_page page;
        page.ops("BT /F1 10 Tf 20 100 Td (The) Tj ET BT /F1 10 Tf 45 100 Td (L) Tj ET BT /F1 " + std::string(c.inset) +
                 " Td (A) Tj ET BT /F1 10 Tf 50.13 100 Td (TEX) Tj ET BT /F1 10 Tf 74 100 Td (is) Tj ET");
        const layout_snapshot layout = page.layout();
        ASSERT_FALSE(layout.blocks.empty());
        ASSERT_FALSE(layout.blocks[0].lines.empty());
        const line_snapshot& line = layout.blocks[0].lines[0];
        EXPECT_EQ(line.words, c.words);
        // The rise is read only when there are at least three words; in the second case the third
        // word is TEX and the expected rise is 0.
        if (line.words.size() > 2) {
            EXPECT_EQ(line.riseUp[2], c.riseUp);
        }
    }
}

TEST(text_line, a_leading_bullet_does_not_set_the_baseline)
{
    one_page page;
    // The bullet byte is drawn one point below "Item" and must come out as U+2022, while the
    // baseline of 100 comes from "Item" alone.
    page.ops("BT /F1 10 Tf 20 99 Td (\225) Tj ET BT /F1 10 Tf 30 100 Td (Item) Tj ET");
    const line_snapshot line = only_line(page);
    EXPECT_EQ(line.text, "\u2022 Item");
    EXPECT_DOUBLE_EQ(line.baseline, 100);
}

TEST(text_line, joining_words)
{
    const struct {
        const char* what;
        std::string operators;
        std::vector<std::string> words;
        std::string text;
    } cases[] = {
        {"letter-spaced one-letter words with one wider gap",
         "BT /F1 10 Tf 20 100 Td (A) Tj 8.67 0 Td (B) Tj 8.67 0 Td (C) Tj 13.22 0 Td (D) Tj ET", {"ABC", "D"}, "ABC D"},
        {"kerned pieces of one word", "BT /F1 10 Tf 20 100 Td [(Wor) 30 (ld)] TJ ET", {"World"}, "World"},
        {"fonts differ without a gap", "BT /F1 10 Tf 20 100 Td (AB) Tj /F2 10 Tf (CD) Tj ET", {"AB", "CD"}, "ABCD"},
        {"ordinary words", "BT /F1 10 Tf 20 100 Td (one two-) Tj ET", {"one", "two-"}, "one two-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        one_page page;
        // Times-Roman is added as F2 for the case that changes font in the middle of the text.
        page.writer.add_font("Times-Roman", "F2");
        const line_snapshot line = only_line(page.ops(c.operators));
        EXPECT_EQ(line.words, c.words);
        EXPECT_EQ(line.text, c.text);
        // columns holds one entry per byte of text plus one, and its last entry equals the text
        // length.
        EXPECT_EQ(line.columns.size(), line.text.size() + 1);
        EXPECT_EQ(line.columns.back(), static_cast<int>(line.text.size()));
        EXPECT_EQ(line.endsWithHyphen, line.text.back() == '-');
    }
}

TEST(text_line, measurements_in_the_rtf_face)
{
    one_page page;
    // Ten Type 3 glyphs, a to j, named uni4E00 to uni4E09, each 1000 units wide and drawn as a 900
    // by 900 square.
    pdf_type3_font cjk;
    for (int i = 0; i < 10; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "uni4E%02X", i);
        cjk.glyphs.push_back({static_cast<unsigned char>('a' + i), name, 1000, "1000 0 0 0 1000 1000 d1 0 0 900 900 re f"});
    }
    page.writer.add_type3_font(cjk, "T3");
    page.ops("BT /T3 10 Tf 20 100 Td (abcdefghij) Tj ET");
    const line_snapshot wide = only_line(page);
    // Ideographs, which the RTF face lacks, are measured in the face a reader falls back to,
    // an em each; the text model takes this Type 3 font, whose glyphs are as wide as two
    // letters, at twice its size.
    ASSERT_EQ(wide.wordWidths.size(), 1u);
    // The single word must measure about twice the line's width on the page, within 1 point.
    EXPECT_NEAR(wide.wordWidths[0], 2 * (wide.xMax - wide.xMin), 1);

    one_page single;
    const line_snapshot one = only_line(single.ops("BT /F1 10 Tf 20 100 Td (W) Tj ET"));
    // For a single word, fitted is its width times 25 to the power 1/16, about 1.223.
    EXPECT_NEAR(one.fitted, one.wordWidths[0] * std::pow(25.0, 1.0 / 16), 1e-9);
    // Arial's "W" is 242 whole pixels at the 192-point reference size, scaled to 10 points.
    EXPECT_DOUBLE_EQ(one.wordWidths[0], 242.0 / 96 * 72 * 10 / 192);

    one_page two;
    const line_snapshot words = only_line(two.ops("BT /F1 10 Tf 20 100 Td (WW WW) Tj ET"));
    // The gap is the line's width minus two "WW" pieces of 18.88 points each. The factor for this
    // line is 5 to the power 1/16, about 1.106.
    const double gap = words.xMax - words.xMin - 2 * 18.88;
    EXPECT_NEAR(words.fitted, (words.wordWidths[0] + words.wordWidths[1] + gap) * std::pow(25.0 / 5, 1.0 / 16), 0.01);
    EXPECT_DOUBLE_EQ(words.averageFontSize, 10);
    // measured must come out larger than the two word widths added together.
    EXPECT_GT(words.measured, words.wordWidths[0] + words.wordWidths[1]);
}
