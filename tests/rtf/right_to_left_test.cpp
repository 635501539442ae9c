#include "tests/support/model_words.h"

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
