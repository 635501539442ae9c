/*
 * Checks how folivert_convertor::set_page_range reads a page selection. Valid text fills page_list
 * in the order given, keeping repeats, and is stored as it is in pages. Invalid text raises a
 * tk_exception with "Ungültiger Seitenbereich" at level 1. After a failed parse, the text and the
 * pages read before the error stay in place until the next call replaces them.
 */
#include "conv/fv_conv.h"
#include "TK/tk_except.h"

#include <gtest/gtest.h>

namespace {

struct range_case {
    const char* text;
    std::vector<uint32_t> pages; // empty with valid = false: the text is invalid
    bool valid;
};

} // namespace

TEST(page_range, valid_and_invalid_selections)
{
    // In this table, "2a" yields page 2, so characters after a number are accepted. "4-4" and
    // "6-2" show that a range must rise strictly. Zero and numbers past 4000000000 are refused.
    const range_case cases[] = {
        {"", {}, true},
        {"1,3,5-10", {1, 3, 5, 6, 7, 8, 9, 10}, true},
        {"5 - 10", {5, 6, 7, 8, 9, 10}, true},
        {" 3,1,3 ", {3, 1, 3}, true},
        {"2a", {2}, true},
        {"   ", {}, false},
        {"4-4", {}, false},
        {"6-2", {}, false},
        {"0", {}, false},
        {"-3", {}, false},
        {"3-", {}, false},
        {"1-2-3", {}, false},
        {"1,,2", {}, false},
        {"1,2,", {}, false},
        {"abc", {}, false},
        {"1-4000000000", {}, false},
        {"9999999999", {}, false},
        {"8388607", {8388607}, true},
    };
    folivert_convertor converter;
    for (const range_case& c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.valid) {
            try {
                converter.set_page_range(c.text);
                ADD_FAILURE() << "accepted";
            } catch (const tk_exception& e) {
                EXPECT_EQ(e.text(), "Ungültiger Seitenbereich");
                EXPECT_EQ(e.level(), 1);
            }
            continue;
        }
        converter.set_page_range(c.text);
        EXPECT_EQ(converter.page_list, c.pages);
        EXPECT_EQ(converter.pages, c.text);
    }
}

TEST(page_range, error_keeps_the_text_and_the_pages_before_it)
{
    folivert_convertor converter;
    EXPECT_THROW(converter.set_page_range("1,2,x"), tk_exception);
    EXPECT_EQ(converter.pages, "1,2,x");
    EXPECT_EQ(converter.page_list, (std::vector<uint32_t>{1, 2}));
    converter.set_page_range("7");
    EXPECT_EQ(converter.page_list, std::vector<uint32_t>{7});
}
