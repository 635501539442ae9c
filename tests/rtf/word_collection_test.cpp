/*
 * Checks how words are collected from a page's drawing operators. Each test writes operators,
 * fonts or link annotations to a one_page, collects its words, and compares their texts or the
 * fields of their word_snapshot. The cases cover where glyphs join into one word and where they
 * split, accents drawn apart from their letters, boxes, baselines and glyph edges, rotations and
 * flips from the text and font matrices, Type 3 and TeX fonts, and the face, tag, weight and slant
 * chosen from a font's names and flags. word_in_font builds the one-word page for the font tables,
 * so their rows need only give dictionary entries.
 */
#include "rtf/model/reading_axis.h"
#include "tests/support/one_page.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using texts = std::vector<std::string>;

// One row of a table: the label shown by SCOPED_TRACE when the row fails, the content-stream
// operators to draw, and the word texts expected in the order the collector returns them.
struct ops_case {
    const char* what;
    std::string operators;
    texts words;
};

// The one word of "Ab" set in a Type 1 font with the given dictionary entries.
word_snapshot word_in_font(const std::string& entries)
{
    // Each call builds its own page, so rows of a table never share fonts or collected words.
    one_page p;
    // The font goes in under F9, the name the operators below select, and the WinAnsi encoding is
    // appended after the caller's entries so every row reads the bytes of Ab alike.
    p.writer.add_raw_font("<< /Type /Font /Subtype /Type1 " + entries + " /Encoding /WinAnsiEncoding >>", "F9");
    const auto words = p.ops("BT /F9 10 Tf 20 100 Td (Ab) Tj ET").words();
    // A font that splits or drops the string fails here; returning an empty snapshot then keeps
    // the caller's field checks running instead of indexing an empty vector.
    EXPECT_EQ(words.size(), 1u);
    return words.empty() ? word_snapshot{} : words[0];
}

} // namespace

TEST(word_collection, glyph_intake_rules)
{
    // Tc adds to every glyph's advance, so at size 10 a Tc of 1.5 leaves 0.15 of the size between
    // A and B and splits them, while 0.5 (0.05) keeps one word; an overlap of -3 (0.3) splits and
    // -1 (0.1) joins. A TJ number is in thousandths of the size, so -150 opens 1.5 points, 0.15
    // again. Helvetica's A and B are each 6.67 wide, so -6.67 Tc lays the second A on the first,
    // and -13.34 Td moves back exactly over AB. The 0.09 and 0.06 slopes raise B by 0.09 × 6.67 =
    // 0.6 and 0.06 × 6.67 = 0.4 points.
    const ops_case cases[] = {
        {"on the right page edge", "BT /F1 10 Tf 200 100 Td (X) Tj ET", {"X"}},
        {"beyond the right edge", "BT /F1 10 Tf 200.5 100 Td (X) Tj ET", {}},
        {"below the page", "BT /F1 10 Tf 20 -1 Td (X) Tj ET", {}},
        {"far outside", "BT /F1 10 Tf 10000 -10000 Td (X) Tj ET", {}},
        // Character spacing opens a gap, or an overlap, between the glyphs of one string.
        {"gap of 0.15 size", "BT /F1 10 Tf 1.5 Tc 20 100 Td (AB) Tj ET", {"A", "B"}},
        {"gap of 0.05 size", "BT /F1 10 Tf 0.5 Tc 20 100 Td (AB) Tj ET", {"AB"}},
        {"overlap of 0.3 size", "BT /F1 10 Tf -3 Tc 20 100 Td (AB) Tj ET", {"A", "B"}},
        {"overlap of 0.1 size", "BT /F1 10 Tf -1 Tc 20 100 Td (AB) Tj ET", {"AB"}},
        {"fake bold repeats a glyph", "BT /F1 10 Tf -6.67 Tc 20 100 Td (AA) Tj ET", {"A", "A"}},
        // A string's end leaves its word to the gap rules: string arrays with kerning, as
        // spreadsheets draw numbers, stay one word.
        {"pieces of TJ kerned together", "BT /F1 10 Tf 20 100 Td [(9) 20 (1) -30 (0) 50 (.) -20 (0) 30 (9)] TJ ET",
         {"910.09"}},
        {"pieces of TJ 0.15 size apart", "BT /F1 10 Tf 20 100 Td [(A) -150 (B)] TJ ET", {"A", "B"}},
        {"strings one after the other", "BT /F1 10 Tf 20 100 Td (AB) Tj (CD) Tj ET", {"ABCD"}},
        {"a string in another size", "BT /F1 10 Tf 20 100 Td (AB) Tj /F1 11 Tf (CD) Tj ET", {"AB", "CD"}},
        {"a string in another colour", "BT /F1 10 Tf 20 100 Td (AB) Tj 1 0 0 rg (CD) Tj ET", {"AB", "CD"}},
        {"a string on the next line", "BT /F1 10 Tf 20 100 Td (AB) Tj 0 -12 Td (CD) Tj ET", {"AB", "CD"}},
        {"a string drawn back over the word", "BT /F1 10 Tf 20 100 Td (AB) Tj -13.34 0 Td (CD) Tj ET",
         {"CD", "AB"}},
        // A span's replacement text stands for the glyphs drawn inside it.
        {"replacement text of a span", "BT /F1 10 Tf 20 100 Td (Aus) Tj /Span <</ActualText <FEFF0066006C>>> BDC (X) Tj EMC (ug) Tj ET",
         {"Ausflug"}},
        {"a span of glyphs as one cluster", "BT /F1 10 Tf 20 100 Td /Span <</ActualText <FEFF06440650>>> BDC (A) Tj (B) Tj EMC ET",
         {"\u0644\u0650"}},
        {"a span without glyphs", "BT /F1 10 Tf 20 100 Td /Span <</ActualText (zz)>> BDC EMC (AB) Tj ET", {"AB"}},
        {"a string that starts with a space", "BT /F1 10 Tf 20 100 Td (AB) Tj ( CD) Tj ET", {"AB", "CD"}},
        {"baseline drifts 0.6 points", "BT /F1 10 Tf 1 0.09 -0.09 1 20 100 Tm (AB) Tj ET", {"B", "A"}},
        {"baseline drifts 0.4 points", "BT /F1 10 Tf 1 0.06 -0.06 1 20 100 Tm (AB) Tj ET", {"AB"}},
        {"space ends a word", "BT /F1 10 Tf 20 100 Td (AB CD) Tj ET", {"AB", "CD"}},
        {"mirrored text", "BT /F1 10 Tf -1 0 0 1 100 100 Tm (ABC) Tj ET", {"C", "B", "A"}},
        {"zero font size", "BT /F1 0 Tf 20 100 Td (AB) Tj ET", {"AB"}},
    };
    // Every row draws on a fresh page and compares the whole list of texts, so both the splits and
    // the order of the words are checked.
    for (const ops_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(one_page().ops(c.operators).word_texts(), c.words);
    }
}

// Helvetica's acute accent (WinAnsi 264 octal) is 3.33 points wide at 10 points, its "e"
// 5.56: an accent 4.445 points back from its end sits centred over the "e" that follows.
TEST(word_collection, accents_drawn_apart_fold_into_their_letters)
{
    // In the raised-accent row the accent, 3.33 wide, spans 21.67 to 25 with its centre at 23.33;
    // the Td of -1.67 -2.5 then puts the line at 20, 100, where the E, 6.67 wide, also has its
    // centre at 23.33, 2.5 points below the accent.
    const ops_case cases[] = {
        {"TeX's order, the letter in a string of its own", "BT /F1 10 Tf 20 100 Td [(M\\264) 444.5 (etro)] TJ ET",
         {"M\u00e9tro"}},
        {"the accent after its letter in one string", "BT /F1 10 Tf -4.445 Tc 20 100 Td (e\\264) Tj ET", {"\u00e9"}},
        {"a raised accent opening a word over a capital",
         "BT /F1 10 Tf 21.67 102.5 Td (\\264) Tj -1.67 -2.5 Td (Ecole) Tj ET", {"\u00c9cole"}},
        {"an accent beside its neighbours stays", "BT /F1 10 Tf 20 100 Td (a\\264b) Tj ET", {"a\u00b4b"}},
        {"an accent ends the page", "BT /F1 10 Tf 20 100 Td (x) Tj 40 0 Td (\\264) Tj ET", {"x", "\u00b4"}},
        {"a space after a held accent", "BT /F1 10 Tf 20 100 Td (\\264) Tj ( x) Tj ET", {"\u00b4", "x"}},
        // A letter that composes nothing with its accent (a mathematical x) takes it as a
        // combining mark.
        {"an accent over a letter without a composed form",
         "BT /F1 10 Tf 20 100 Td -5 Tc (x\\264) Tj 0 Tc 0 0 Td (xy) Tj ET", {"xy", "x\u0301"}},
        {"TeX's order over a letter without a composed form", "BT /F1 10 Tf 20 100 Td [(\\264) 444.5 (x)] TJ ET",
         {"x\u0301"}},
    };
    // Each row draws on a fresh page, so an accent held back at the end of one row cannot fold
    // into the next.
    for (const ops_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(one_page().ops(c.operators).word_texts(), c.words);
    }
    // The raised-accent row is collected again: the folded word keeps the letters' baseline 100
    // and starts at the capital's 20, not at the accent's 102.5 or 21.67, and its 6 edges bound
    // the 5 letters of École, one edge more than its letters as in the AB word below.
    const auto words = one_page().ops(cases[2].operators).words();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_DOUBLE_EQ(words[0].baseline, 100);
    EXPECT_NEAR(words[0].xMin, 20, 1e-9);
    EXPECT_EQ(words[0].edges.size(), 6u);

    // TeX accents a dotless i (2.78 points wide) for an accented i.
    one_page dotless;
    // Differences maps code 144, octal 220, to dotlessi, so \220 in the string draws it. The acute
    // ends at some x and spans 3.33 back from it; moving 305.5 thousandths, 3.055 points, back
    // starts the 2.78-wide i at x − 3.055, so both centres lie at x − 1.665.
    dotless.writer.add_raw_font("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding "
                                "/BaseEncoding /WinAnsiEncoding /Differences [144 /dotlessi] >> >>",
                                "F9");
    EXPECT_EQ(dotless.ops("BT /F9 10 Tf 20 100 Td [(Mikul\\264) 305.5 (\\220k)] TJ ET").word_texts(),
              texts{"Mikul\u00edk"});
}

// A plain horizontal word, checked field by field against Helvetica's metrics.
TEST(word_collection, boxes_baselines_and_edges)
{
    const auto words = one_page().ops("BT /F1 10 Tf 20 100 Td (AB) Tj ET").words();
    ASSERT_EQ(words.size(), 1u);
    const word_snapshot& w = words[0];
    EXPECT_EQ(w.rotation, 0);
    EXPECT_DOUBLE_EQ(w.baseline, 100);
    EXPECT_NEAR(w.xMin, 20, 1e-9);
    // A and B are each 6.67 wide at size 10, so the word ends at 20 + 13.34 and its middle edge,
    // between the two glyphs, lies at 26.67.
    EXPECT_NEAR(w.xMax, 20 + 2 * 6.67, 1e-9);
    // yMin is 7.18 less than the baseline value and yMax 2.07 more, that is 0.718 and 0.207 of the
    // size.
    EXPECT_NEAR(w.yMin, 100 - 0.718 * 10, 0.01);
    EXPECT_NEAR(w.yMax, 100 + 0.207 * 10, 0.01);
    ASSERT_EQ(w.edges.size(), 3u);
    EXPECT_NEAR(w.edges[1], 26.67, 1e-9);
    EXPECT_EQ(w.streamLen, 2);
}

// The space between AB and CD counts toward the first word, whose streamLen is 3, while CD, with
// nothing after it, counts its 2 glyphs.
TEST(word_collection, space_glyph_counts_in_the_ended_word)
{
    const auto words = one_page().ops("BT /F1 10 Tf 20 100 Td (AB CD) Tj ET").words();
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].streamLen, 3);
    EXPECT_EQ(words[1].streamLen, 2);
}

TEST(word_collection, rotations_follow_the_text_matrix)
{
    // Each matrix turns the text a further quarter turn, and its origin is set so that ABC, about
    // 20 points long, still lies inside the page in that direction; textFlow is checked next to
    // the rotation for each turn.
    const struct {
        const char* matrix;
        int rotation;
        int textFlow;
    } cases[] = {
        {"1 0 0 1 50 100", 0, 0},
        {"0 -1 1 0 50 150", 1, 3},
        {"-1 0 0 -1 150 100", 2, 0},
        {"0 1 -1 0 50 50", 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.matrix);
        const auto words = one_page().ops(std::string("BT /F1 10 Tf ") + c.matrix + " Tm (ABC) Tj ET").words();
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0].text, "ABC");
        EXPECT_EQ(words[0].rotation, c.rotation);
        EXPECT_EQ(words[0].textFlow, c.textFlow);
    }
}

TEST(word_collection, type3_font_words_and_size_guess)
{
    one_page p;
    const std::string type3 = p.writer.add_type3_font(pdf_square_glyphs(), "T3");
    const auto words = p.ops("BT /T3 10 Tf 20 100 Td (AB) Tj ET").words();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, "AB");
    // Letters 1000 units wide at a 0.001 matrix stand for twice the generic letter width.
    EXPECT_DOUBLE_EQ(words[0].fontSize, 20);
}

// The glyph named f_i sits under the code of f, so drawing the single byte f gives the text fi;
// its one 1000-unit advance is split evenly, giving the two letters three edges with equal gaps
// between them.
TEST(word_collection, ligature_shares_its_advance)
{
    one_page p;
    pdf_type3_font font = pdf_square_glyphs();
    font.glyphs.push_back({'f', "f_i", 1000, "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f"});
    p.writer.add_type3_font(font, "T3");
    const auto words = p.ops("BT /T3 10 Tf 20 100 Td (f) Tj ET").words();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, "fi");
    ASSERT_EQ(words[0].edges.size(), 3u);
    EXPECT_NEAR(words[0].edges[1] - words[0].edges[0], words[0].edges[2] - words[0].edges[1], 1e-9);
}

TEST(word_collection, colour_bullets_and_space_width)
{
    // Octal 225 is the WinAnsi bullet, so the first word is U+2022 and flagged as a bullet, and
    // the space after it splits it from Item, which is not flagged.
    const auto words = one_page().ops("BT /F1 10 Tf 1 0 0 rg 20 100 Td (\225 Item) Tj ET").words();
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].text, "\u2022");
    EXPECT_TRUE(words[0].bullet);
    EXPECT_FALSE(words[1].bullet);
    EXPECT_EQ(words[0].r, 257);
    EXPECT_EQ(words[0].g, 0);
    // Arial's space at 10 points is 4 whole pixels of 96 per inch.
    EXPECT_DOUBLE_EQ(words[1].spaceWidth, 4.0 / 96 * 72 / 10);
}

TEST(word_collection, tiny_glyphs_are_capped)
{
    // 60000 glyphs at size 0.01 fit on the page in a run only about 60 points long; the count sums
    // the characters of all words, so the 50000 cap holds however they are split.
    const std::string dust(60000, 'i');
    const auto words = one_page().ops("BT /F1 0.01 Tf 1 100 Td (" + dust + ") Tj ET").words();
    std::size_t kept = 0;
    for (const auto& w : words) kept += w.text.size();
    EXPECT_EQ(kept, 50000u);
}

TEST(word_collection, pages_without_text_or_usable_fonts_give_no_words)
{
    // A filled rectangle draws no text; a font dictionary with no BaseFont must not throw while
    // collecting; and a string shown before any Tf sets a font gives no words.
    EXPECT_TRUE(one_page().ops("0 0 1 rg 10 10 50 50 re f").word_texts().empty());
    one_page nameless;
    nameless.writer.add_raw_font("<< /Type /Font /Subtype /Type1 >>", "F9");
    EXPECT_NO_THROW(nameless.ops("BT /F9 10 Tf 20 100 Td (AB) Tj ET").words());
    EXPECT_TRUE(one_page().ops("BT 20 100 Td (AB) Tj ET").word_texts().empty());
}

TEST(word_collection, font_classification_by_names_and_flags)
{
    // A subset prefix such as ABCDEF+ does not hide the family. In the last rows the BaseFont says
    // nothing known, so the descriptor decides: the Courier FontName gives Courier New and its
    // slant, while for Wingdings the flags give fixed pitch (1) Courier New, serif (2) Times New
    // Roman, and nonsymbolic (32) Arial.
    const struct {
        const char* dictionary;
        const char* tag;
        const char* face;
        bool bold, italic;
    } cases[] = {
        {"/BaseFont /ABCDEF+Arial-BoldMT", "f10", "Arial", true, false},
        {"/BaseFont /Helvetica-Condensed", "f11", "Arial Narrow", false, false},
        {"/BaseFont /TimesNewRomanPS-ItalicMT", "f20", "Times New Roman", false, true},
        {"/BaseFont /CMBX10", "f20", "Times New Roman", true, false},
        {"/BaseFont /CMTI10", "f50", "Garamond", false, true},
        {"/BaseFont /Georgia", "f20", "Times New Roman", false, false},
        {"/BaseFont /Impact", "f60", "Haettenschweiler", false, false},
        {"/BaseFont /Xyz /FontDescriptor << /Type /FontDescriptor /FontName /ABCDEF+Courier-Oblique /Flags 32 "
         "/FontBBox [0 -200 600 800] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 >>",
         "f30", "Courier New", false, true},
        {"/BaseFont /Wingdings /FontDescriptor << /Type /FontDescriptor /FontName /Wingdings /Flags 1 "
         "/FontBBox [0 -200 600 800] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 >>",
         "f30", "Courier New", false, false},
        {"/BaseFont /Wingdings /FontDescriptor << /Type /FontDescriptor /FontName /Wingdings /Flags 2 "
         "/FontBBox [0 -200 600 800] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 >>",
         "f20", "Times New Roman", false, false},
        {"/BaseFont /Wingdings /FontDescriptor << /Type /FontDescriptor /FontName /Wingdings /Flags 32 "
         "/FontBBox [0 -200 600 800] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 >>",
         "f10", "Arial", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dictionary);
        // Each row gets a page and a font of its own through word_in_font.
        const word_snapshot word = word_in_font(c.dictionary);
        EXPECT_EQ(word.fontTag, c.tag);
        EXPECT_EQ(word.faceName, c.face);
        EXPECT_EQ(word.bold, c.bold);
        EXPECT_EQ(word.italic, c.italic);
    }
}

// Embedded fonts whose descriptors say only "symbolic", as TeX writes them: the base name
// tells the family and the weight.
TEST(word_collection, symbolic_fonts_take_family_and_weight_from_their_names)
{
    // Serif names give f20 and sans names f10, and a name no rule knows, Xyzzy-Regular, falls to
    // f10; MinionPro gives f50, the tag the classification table pairs with Garamond. Medi,
    // Medium, Bold, Semibold and the BX of SFBX1200 each count as bold.
    const struct {
        const char* name;
        const char* tag;
        bool bold;
    } cases[] = {
        {"ABCDEF+NimbusRomNo9L-Regu", "f20", false},
        {"ABCDEF+NimbusRomNo9L-Medi", "f20", true},
        {"SFRM1000", "f20", false},
        {"XTTSDX+TeXGyreTermes-Regular", "f20", false},
        {"SFBX1200", "f20", true},
        {"CMSL10", "f20", false},
        {"LiberationSerif-Bold", "f20", true},
        {"XCharter-Roman", "f20", false},
        {"MinionPro-Semibold", "f50", true},
        {"Roboto-Medium", "f10", true},
        {"NimbusSanL-Regu", "f10", false},
        {"NimbusSanL-Bold", "f10", true},
        {"CMSS10", "f10", false},
        {"SFSS1000", "f10", false},
        {"TeXGyreHeros-Regular", "f10", false},
        {"Xyzzy-Regular", "f10", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags 4 sets only the symbolic bit, so neither a serif nor a fixed-pitch bit is there to
        // decide; only the name can.
        const word_snapshot word =
            word_in_font(std::string("/BaseFont /") + c.name + " /FontDescriptor << /Type /FontDescriptor /FontName /" +
                         c.name +
                         " /Flags 4 /FontBBox [0 -200 600 800] /ItalicAngle 0 /Ascent 800 /Descent -200"
                         " /CapHeight 700 /StemV 80 >>");
        EXPECT_EQ(word.fontTag, c.tag);
        EXPECT_EQ(word.bold, c.bold);
    }
}

// Family, weight and slant by name, whatever the descriptor's flags say (34 = serif, 4 =
// symbolic, 32 = nonsymbolic).
TEST(word_collection, common_families_by_name)
{
    const struct {
        const char* name;
        int flags;
        const char* tag;
        bool bold, italic;
    } cases[] = {
        {"ABCDEF+NimbusSanL-Regu", 34, "f10", false, false},
        {"NimbusSanL-BoldItal", 34, "f10", true, true},
        {"NimbusRomNo9L-ReguItal", 4, "f20", false, true},
        {"NimbusMonL-Regu", 32, "f30", false, false},
        {"NotoMono-Regular", 32, "f30", false, false},
        {"DejaVuSansMono-Bold", 32, "f30", true, false},
        {"SourceCodePro-It", 32, "f30", false, true},
        {"LMMono10-Regular", 4, "f30", false, false},
        {"SFTT1000", 4, "f30", false, false},
        {"Inconsolata", 32, "f30", false, false},
        {"MonotypeCorsiva", 34, "f20", false, false},
        {"DejaVuSans", 32, "f10", false, false},
        {"DejaVuSans-Oblique", 34, "f10", false, true},
        {"DejaVuSerif", 32, "f20", false, false},
        {"LiberationSans-BoldItalic", 34, "f10", true, true},
        {"Roboto-Black", 32, "f10", true, false},
        {"Lato-Heavy", 34, "f10", true, false},
        {"Ubuntu-MediumItalic", 32, "f10", true, true},
        {"SegoeUI-Semibold", 32, "f10", true, false},
        {"Frutiger-Roman", 34, "f10", false, false},
        {"UniversLTStd-Obl", 32, "f10", false, true},
        {"MyriadPro-BdIt", 32, "f10", true, true},
        {"CMSS10", 34, "f10", false, false},
        {"LinLibertineT", 4, "f20", false, false},
        {"LinLibertineTB", 4, "f20", true, false},
        {"LinLibertineTI", 4, "f20", false, true},
        {"LinLibertineTBI", 4, "f20", true, true},
        {"LinLibertineTZI", 4, "f20", true, true},
        {"LinLibertineRB", 4, "f20", true, false},
        {"LinLibertineOC", 4, "f20", false, false},
        {"LinLibertineDisplayO", 4, "f20", false, false},
        {"LinBiolinumTB", 4, "f10", true, false},
        {"LinBiolinumO", 34, "f10", false, false},
        {"SFTI1000", 4, "f20", false, true},
        {"SFSL1200", 4, "f20", false, true},
        {"SFBI1000", 4, "f20", true, true},
        {"LMRomanSlant10-Regular", 4, "f20", false, true},
        {"LMRoman10-Italic", 4, "f20", false, true},
        {"LMRomanCaps10-Regular", 4, "f20", false, false},
        {"Foundry-Capitals", 34, "f20", false, false},
        {"Times-Roman", 34, "f20", false, false},
        {"Carlito", 32, "f70", false, false},
        {"ABCDEF+Calibri-Bold", 32, "f70", true, false},
        {"Calibri-Italic", 32, "f70", false, true},
        {"Caladea-BoldItalic", 34, "f71", true, true},
        {"Cambria", 34, "f71", false, false},
    };
    // The flags are written into the descriptor per row, so a row can set the serif flag, 34,
    // against a sans name and check that the name still decides.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const word_snapshot word = word_in_font(
            std::string("/BaseFont /") + c.name + " /FontDescriptor << /Type /FontDescriptor /FontName /" + c.name +
            " /Flags " + std::to_string(c.flags) +
            " /FontBBox [0 -200 600 800] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 >>");
        EXPECT_EQ(word.fontTag, c.tag);
        EXPECT_EQ(word.bold, c.bold);
        EXPECT_EQ(word.italic, c.italic);
    }
}

// All four words lie on baseline 100, inside the 90 to 110 band of every link rectangle. First
// starts at 20 inside both a and c and comes out with c; Second starts at 100, inside only c.
// Third starts at 200, left of the rectangle from 210, so it gets nothing though the link covers
// most of it; Fourth starts at 300 inside a goto link, which gives no URI.
TEST(word_collection, uri_links_attach_to_words_that_start_inside)
{
    one_page p({0, 0, 400, 200});
    p.ops("BT /F1 10 Tf 20 100 Td (First) Tj ET BT /F1 10 Tf 100 100 Td (Second) Tj ET "
          "BT /F1 10 Tf 200 100 Td (Third) Tj ET BT /F1 10 Tf 300 100 Td (Fourth) Tj ET");
    p.writer.add_uri_link(p.page, {10, 90, 60, 110}, "https://a.example/");
    p.writer.add_uri_link(p.page, {10, 90, 150, 110}, "https://c.example/");
    p.writer.add_uri_link(p.page, {210, 90, 290, 110}, "https://inside-only.example/");
    // The goto link needs a page to point at, so a second page is added only as its target.
    const std::size_t target = p.writer.add_page({0, 0, 400, 200});
    p.writer.add_goto_link(p.page, {290, 90, 390, 110}, target);
    const auto words = p.words();
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0].link, "https://c.example/");
    EXPECT_EQ(words[1].link, "https://c.example/");
    EXPECT_EQ(words[2].link, "");
    EXPECT_EQ(words[3].link, "");
}

TEST(word_collection, link_without_action_attaches_nothing)
{
    one_page p;
    p.ops("BT /F1 10 Tf 20 100 Td (AB) Tj ET");
    // The annotation has a rectangle over AB but no action, so the word's link stays empty.
    p.writer.add_inert_link(p.page, {10, 90, 60, 110});
    const auto words = p.words();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].link, "");
}

// TeX's fonts name their glyphs in TeX's own way; without a Unicode map of the file the
// library reads those names as the character codes.
TEST(word_collection, glyphs_of_tex_fonts_by_their_names_and_codes)
{
    const struct {
        const char* what;
        const char* font;     // base font
        const char* encoding; // the /Encoding entry, or none
        const char* text;     // the string's bytes, escaped for a PDF string
        const char* word;
    } cases[] = {
        {"large operators and big delimiters", "ABCDEF+CMEX10",
         "<< /Differences [0 /parenleftbig /parenrightbig 48 /parenlefttp 80 /summationtext /producttext "
         "/integraltext 88 /summationdisplay 112 /radicalbig] >>",
         "\\120\\121\\122\\130\\160\\000\\001\\060", "\u2211\u220f\u222b\u2211\u221a()\u239b"},
        {"the math extension font without TeX's names, by code", "CMEX10", "", "XYZ", "\u2211\u220f\u222b"},
        {"codes of other fonts are their own", "Plain", "", "XYZ", "XYZ"},
        {"blackboard capitals", "ABCDEF+MSBM10", "<< /Differences [65 /A 78 /N 81 /Q /R 90 /Z] >>", "NQRZA",
         "\u2115\u211a\u211d\u2124\U0001d538"},
        {"math symbols", "CMSY10", "<< /Differences [0 /minus 13 /circlecopyrt 20 /lessequal 60 /Rfractur] >>",
         "\\000\\015\\024\\074", "\u2212\u25ef\u2264\u211c"},
        {"math italic", "CMMI10", "<< /Differences [25 /pi1 48 /zerooldstyle /oneoldstyle 96 /lscript 97 /a] >>",
         "\\031\\060\\061\\140a", "\u03d6" "01\u2113a"},
        {"text encodings", "TCRM1000", "<< /Differences [32 /visualspace 49 /oneoldstyle 67 /centigrade 127 /sfthyphen] >>",
         "\\0401C\\177", "\u2423" "1\u2103-"},
    };
    // Every code from 0 to 127 is given a width of 500, so each byte in the rows' strings draws a
    // glyph with an advance.
    std::string widths;
    for (int code = 0; code < 128; ++code) widths += " 500";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        one_page p;
        // A row with an empty encoding string adds no /Encoding entry, so its bytes are read by
        // code alone, as in the CMEX10 and Plain rows.
        p.writer.add_raw_font(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + c.font +
                                  " /FirstChar 0 /LastChar 127 /Widths [" + widths + "]" +
                                  (*c.encoding != '\0' ? std::string(" /Encoding ") + c.encoding : "") + " >>",
                              "F9");
        EXPECT_EQ(p.ops(std::string("BT /F9 10 Tf 20 100 Td (") + c.text + ") Tj ET").word_texts(),
                  texts{c.word});
    }
}

// A browser's PDF printer flips its Type 3 glyphs in the font matrix and flips them back
// in the text matrix (and its glyph paths on a page drawn upside down): the text reads the
// way its glyphs advance, word by word, each as wide and as large as its twin set in the
// font unflipped.
TEST(word_collection, glyphs_flipped_by_the_font_matrix_read_as_drawn)
{
    // Type 3 glyph space is scaled by 0.001 here, and the fields below set each row's font matrix,
    // whether its glyph paths are flipped too, and what the two lines of text are expected to
    // give.
    const double scale = 0.001;
    const std::string upsideDown = "1 0 0 -1 0 200 cm ";
    const struct {
        const char* what;
        std::array<double, 6> fontMatrix;
        bool pathsFlipped;
        std::string page;                   // operators before the text
        std::string words, numbers;         // the text matrices of the two lines
        int rotation;
        double start, wordsBaseline, numbersBaseline; // on the page, y downward
    } cases[] = {
        {"unflipped", {scale, 0, 0, scale, 0, 0}, false, "", "1 0 0 1 20 150", "1 0 0 1 20 120", 0, 20, 50, 80},
        {"y flipped, the page upside down", {scale, 0, 0, -scale, 0, 0}, true, upsideDown, "1 0 0 -1 20 50",
         "1 0 0 -1 20 80", 0, 20, 50, 80},
        {"y flipped", {scale, 0, 0, -scale, 0, 0}, false, "", "1 0 0 -1 20 150", "1 0 0 -1 20 120", 0, 20, 50, 80},
        {"x flipped", {-scale, 0, 0, scale, 0, 0}, false, "", "-1 0 0 1 20 150", "-1 0 0 1 20 120", 0, 20, 50, 80},
        {"y flipped, the page upside down, reading downward", {scale, 0, 0, -scale, 0, 0}, true, upsideDown,
         "0 1 1 0 100 20", "0 1 1 0 130 20", 1, 20, 100, 130},
        {"y flipped and turned half round", {scale, 0, 0, -scale, 0, 0}, false, "", "-1 0 0 1 380 150",
         "-1 0 0 1 380 120", 2, -380, 50, 80},
    };
    // The first row, with the font unflipped, sets the size that every later row's words must
    // match.
    double unflippedSize = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        one_page p({0, 0, 400, 200});
        p.writer.add_type3_font(pdf_box_letters(c.fontMatrix, c.pathsFlipped), "T3");
        const auto words = p.ops(c.page + "BT /T3 10 Tf " + c.words + " Tm (Ford Motor Company) Tj " + c.numbers +
                                 " Tm (8,000) Tj ET")
                               .words();
        ASSERT_EQ(words.size(), 4u);
        EXPECT_EQ((texts{words[0].text, words[1].text, words[2].text, words[3].text}),
                  (texts{"Ford", "Motor", "Company", "8,000"}));
        if (unflippedSize == 0) unflippedSize = words[0].fontSize;
        // The row's rotation picks the direction along which start and end are measured, so the
        // same checks cover the downward and the half-turned rows; in the half-turned row a start
        // of 20 from the page's left edge measures as −380.
        const reading_axis axis(c.rotation);
        for (const auto& w : words) {
            EXPECT_EQ(w.rotation, c.rotation);
            EXPECT_DOUBLE_EQ(w.fontSize, unflippedSize);
            // Five points a glyph.
            EXPECT_NEAR(axis.end(w) - axis.start(w), 5.0 * w.text.size(), 1e-6) << w.text;
        }
        // On a page 200 high, a baseline at y 150 lies 50 down and one at 120 lies 80 down; in the
        // upside-down rows the cm of 1 0 0 -1 0 200 puts y 50 and 80 in those same places.
        EXPECT_DOUBLE_EQ(words[0].baseline, c.wordsBaseline);
        EXPECT_DOUBLE_EQ(words[3].baseline, c.numbersBaseline);
        EXPECT_NEAR(axis.start(words[0]), c.start, 1e-6);
        // Ford's four glyphs take 20 points, and the space before Motor takes 2.5, so Motor starts
        // 22.5 after Ford.
        EXPECT_NEAR(axis.start(words[1]), c.start + 22.5, 1e-6);
    }
}
