/*
 * Builds one-line models from strings and checks two things for each: whether the line starts a
 * list item, and whether it is a number set apart. Numbers followed by a stop or a parenthesis,
 * letters, roman numerals, a section sign and a dash count as marks. Years, decimals and initials
 * do not.
 */
#include "rtf/model/list_marks.h"
#include "tests/support/model_words.h"

#include <gtest/gtest.h>

TEST(list_marks, marks_that_start_items_and_numbers_set_apart)
{
    const struct {
        const char* text;
        bool mark;       // starts an item (a number with its stop alone is both)
        bool numberOnly; // a number set apart
    } cases[] = {
        {"1. First item", true, false},
        {"12) Twelfth", true, false},
        {"1.2. Scope", true, false},
        {"3.1 Results by region", true, false},
        {"a) the tenant", true, false},
        {"(b) the landlord", true, false},
        {"(1) Der Vertrag", true, false},
        {"iv) fourth", true, false},
        {"IV. Chapter", true, false},
        {"\xa7 4 Kuendigung", true, false},
        {"- dash item", true, false},
        {"1984. Then it rained", false, false},
        {"3.5 million people", false, false},
        {"A. Smith wrote", false, false},
        {"2024 was a good year", false, false},
        {"Results by region", false, false},
        {"4", false, true},
        {"4.2", false, true},
        {"7.", true, true},
        {"IV.", true, true},
        {"2024", false, false},
    };
    model_words make;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TextWord*> words;
        std::string text = c.text;
        double x = 72;
        // Splits the text at spaces. For the last word find gives npos, which the min clamps to
        // the text size. Each word starts 5 points per character plus 3 after the one before: "1."
        // at 72 puts "First" at 85.
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find(' ', start), text.size());
            words.push_back(make.word(text.substr(start, end - start), x, 100));
            x += 5.0 * static_cast<double>(end - start) + 3;
            start = end + 1;
        }
        const auto line = make.line(words);
        // "7." and "IV." alone are both a mark and a number set apart. "4" and "4.2" are only
        // numbers, while "2024" and "1984." are neither.
        EXPECT_EQ(startsWithListMark(*line), c.mark);
        EXPECT_EQ(isNumberOnly(*line), c.numberOnly);
    }
}
