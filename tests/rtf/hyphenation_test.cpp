#include "rtf/model/hyphenation.h"
#include "tests/support/model_words.h"

#include <gtest/gtest.h>

// A line end that falls at a word's own hyphen keeps it; one that breaks a word does not.
TEST(hyphenated_words, a_hyphen_stays_where_the_page_writes_the_word_with_it)
{
    model_words make;
    hyphenated_words page;
    page.add(*make.line({make.word("the", 72, 100), make.word("(public-sector)", 90, 100), make.word("share", 170, 100)}));
    const struct {
        const char* end;
        const char* next;
        bool kept;
    } cases[] = {
        {"public-", "sector,", true},
        {"comput-", "ers", false},
        {"state-of-", "the-art", true},
        {"private-", "sector", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        const auto line = make.line({make.word("the", 72, 112), make.word(c.end, 90, 112)});
        const auto next = make.line({make.word(c.next, 72, 124), make.word("grew", 120, 124)});
        EXPECT_EQ(page.keepsHyphen(*line, *next), c.kept);
    }
}
