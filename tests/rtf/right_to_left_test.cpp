#include "tests/support/model_words.h"
#include "tests/support/named_glyphs.h"
#include "tests/support/one_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u32string text_of(const TextLine& line)
{
    return std::u32string(line.chars.begin(), line.chars.end());
}

} // namespace

// The pieces are made in the order of the content stream and given to the line in the
// order of the page.
TEST(right_to_left, lines_read_in_reading_order)
{
    const Unicode32 kaf = 0x643, teh = 0x62a, beh = 0x628, fatha = 0x64e, feh = 0x641, yeh = 0x64a;
    {
        SCOPED_TRACE("drawn glyph by glyph from right to left, the mark after its letter");
        model_words m;
        TextWord* k = m.word(std::vector<Unicode32>{kaf}, 50, 100);
        TextWord* a = m.word(std::vector<Unicode32>{fatha}, 51, 98);
        TextWord* t = m.word(std::vector<Unicode32>{teh}, 45, 100);
        TextWord* b = m.word(std::vector<Unicode32>{beh}, 40, 100);
        const auto line = m.line({b, t, k, a});
        EXPECT_EQ(text_of(*line), (std::u32string{kaf, fatha, teh, beh}));
        EXPECT_TRUE(line->rightToLeft);
    }
    {
        SCOPED_TRACE("drawn as words in visual order, each mark before its letter");
        model_words m;
        TextWord* second = m.word(std::vector<Unicode32>{yeh, feh}, 10, 100);
        TextWord* first = m.word(std::vector<Unicode32>{beh, teh, fatha, kaf}, 30, 100);
        const auto line = m.line({second, first});
        EXPECT_EQ(text_of(*line), (std::u32string{kaf, fatha, teh, beh, ' ', feh, yeh}));
    }
    {
        SCOPED_TRACE("numbers and Latin words keep their order inside a right-to-left line");
        model_words m;
        TextWord* number = m.word("1250", 10, 100);
        TextWord* latin = m.word("al", 40, 100);
        TextWord* second = m.word(std::vector<Unicode32>{beh, teh, kaf}, 60, 100);
        TextWord* first = m.word(std::vector<Unicode32>{yeh, feh, beh, teh, kaf}, 90, 100);
        const auto line = m.line({number, latin, second, first});
        EXPECT_EQ(text_of(*line), (std::u32string{kaf, teh, beh, feh, yeh, ' ', kaf, teh, beh, ' ', '1', '2', '5', '0',
                                                  ' ', 'a', 'l'}));
        EXPECT_TRUE(line->rightToLeft);
    }
    {
        SCOPED_TRACE("a right-to-left word inside a left-to-right line");
        model_words m;
        TextWord* before = m.word("the word", 10, 100);
        TextWord* arabic = m.word(std::vector<Unicode32>{beh, teh, kaf}, 60, 100);
        TextWord* after = m.word("means", 80, 100);
        const auto line = m.line({before, arabic, after});
        EXPECT_EQ(text_of(*line), U"the word \u0643\u062a\u0628 means");
        EXPECT_FALSE(line->rightToLeft);
        EXPECT_TRUE(line->firstWord->next->rightToLeft);
    }
}

TEST(right_to_left, presentation_forms_become_their_letters)
{
    const struct {
        std::vector<Unicode32> form;
        std::u32string letters;
    } cases[] = {
        {{0xfefb}, U"\u0644\u0627"},         // lam-alef ligature
        {{0xfe91}, U"\u0628"},               // beh, initial form
        {{0xfe76}, U"\u064e"},               // fatha, spacing form: the mark alone
        {{0xfb2a}, U"\u05e9\u05c1"},         // shin with shin dot
        {{0xfb4f}, U"\u05d0\u05dc"},         // alef-lamed ligature
    };
    for (const auto& c : cases) {
        model_words m;
        const auto line = m.line({m.word(c.form, 10, 100)});
        EXPECT_EQ(text_of(*line), c.letters);
    }
}

// LuaLaTeX draws vocalised Arabic glyph by glyph from right to left: marks without advance
// placed over their letter or hanging beside it, and in cursive fonts some letters with
// almost no advance of their own, their stroke drawn by the letters beside them.
TEST(right_to_left, vocalised_words_keep_their_letters_and_marks)
{
    const Unicode32 waw = 0x648, beh = 0x628, hah = 0x62d, seen = 0x633, noon = 0x646, meem = 0x645;
    const Unicode32 fatha = 0x64e, damma = 0x64f, kasra = 0x650, sukun = 0x652;
    one_page page({0, 0, 300, 200});
    page.writer.add_type3_font(named_glyph_font({{'w', waw, 500},
                                           {'b', beh, 500},
                                           {'h', hah, 60},
                                           {'s', seen, 700},
                                           {'n', noon, 500},
                                           {'M', meem, 500},
                                           {'a', fatha, 0},
                                           {'u', damma, 0},
                                           {'i', kasra, 0},
                                           {'o', sukun, 0}}),
                               "T3");
    // "wa-bi-husni min": the kasra under beh sits where the hah drawn next starts (the two
    // make one glyph run), the hah advances 0.6 points, the damma over it hangs over the
    // seen, and the last kasra hangs 1.5 points beside its noon, over the gap to "min".
    page.ops(glyph_by_glyph({{'w', 200},
                             {'a', 201.5},
                             {'b', 195},
                             {'i', 195.8},
                             {'h', 194.4},
                             {'u', 192.5},
                             {'s', 187.4},
                             {'o', 190},
                             {'n', 182.4},
                             {'i', 180.9},
                             {'M', 174.4},
                             {'i', 176},
                             {'n', 169.4},
                             {'o', 171}},
                            100));
    const layout_snapshot layout = page.layout();
    ASSERT_EQ(layout.blocks.size(), 1u);
    ASSERT_EQ(layout.blocks[0].lines.size(), 1u);
    const std::u32string expected = {waw, fatha, beh, kasra, hah, damma, seen, sukun, noon, kasra,
                                     ' ', meem, kasra, noon, sukun};
    EXPECT_EQ(layout.blocks[0].lines[0].text, utf8(std::vector<uint32_t>(expected.begin(), expected.end())));
}

// A right-to-left line that holds a Latin word: each word comes out whole, in reading
// order, however the producer drew the line.
TEST(right_to_left, a_latin_word_on_an_arabic_line_stays_whole)
{
    const Unicode32 hah = 0x62d, beh = 0x628, yeh = 0x64a;
    const std::vector<std::pair<char, double>> latin = {{'h', 100}, {'a', 105}, {'b', 110},
                                                        {'i', 115}, {'b', 120}, {'i', 125}};
    // "habibi" in Arabic letters, drawn from right to left from its right end.
    const auto arabic = [](double right) {
        return std::vector<std::pair<char, double>>{
            {'H', right - 5}, {'B', right - 10}, {'Y', right - 13}, {'B', right - 18}, {'Y', right - 21}};
    };
    const auto joined = [](std::vector<std::pair<char, double>> a, const std::vector<std::pair<char, double>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::pair<char, double>> latinFromTheRight(latin.rbegin(), latin.rend());
    const std::u32string word = {hah, beh, yeh, beh, yeh};
    const struct {
        const char* what;
        std::string operators;
        std::u32string text;
    } cases[] = {
        {"the Latin word as one string, the Arabic glyph by glyph",
         "BT /T3 10 Tf 100 100 Td (habibi) Tj ET " + glyph_by_glyph(joined(arabic(180), arabic(156)), 100),
         word + U' ' + word + U" habibi"},
        {"the whole line glyph by glyph from the right",
         glyph_by_glyph(joined(joined(arabic(180), arabic(156)), latinFromTheRight), 100), word + U' ' + word + U" habibi"},
        {"Arabic words drawn one after the other, each from the right, without a gap",
         glyph_by_glyph(joined(joined(arabic(156), arabic(177.5)), latin), 100), word + word + U" habibi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        one_page page({0, 0, 300, 200});
        page.writer.add_type3_font(named_glyph_font({{'H', hah, 500},
                                               {'B', beh, 500},
                                               {'Y', yeh, 300},
                                               {'h', 'h', 500},
                                               {'a', 'a', 500},
                                               {'b', 'b', 500},
                                               {'i', 'i', 500}}),
                                   "T3");
        const layout_snapshot layout = page.ops(c.operators).layout();
        ASSERT_EQ(layout.blocks.size(), 1u);
        ASSERT_EQ(layout.blocks[0].lines.size(), 1u);
        EXPECT_EQ(layout.blocks[0].lines[0].text, utf8(std::vector<uint32_t>(c.text.begin(), c.text.end())));
    }
}
