/*
 * Walks argument lists through tk_cmd_line against one option table and checks what each argument
 * is classified as. An argument takes the id of the first entry whose text it starts with, and the
 * rest of it becomes its value. Anything that matches no entry gets id -1 and is counted as
 * unknown. Reading past the end, or more unknowns than the limit, throws tk_mail_assertion.
 */
#include "TK/tk_cmdli.h"
#include "TK/tk_except.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// "--mode=1" comes before "--mode=2", so each mode argument matches only the entry that spells it
// out; the table ends with id -9 and an empty prefix.
const tk_cmd_option table[] = {{0, "--dest="}, {5, "--mode=1"}, {4, "--mode=2"}, {8, "--src="}, {9, "--tab"}, {-9, ""}};

struct classified {
    int id;
    std::string value;
};

std::vector<classified> walk(std::vector<const char*> args, int* unknown = nullptr)
{
    // A program name goes first and is never classified, so an empty list yields nothing.
    args.insert(args.begin(), "prog");
    tk_cmd_line line(static_cast<int>(args.size()), args.data(), table);
    std::vector<classified> seen;
    for (; line.has_current(); line.next()) seen.push_back({line.current_id(), line.value()});
    if (unknown != nullptr) *unknown = line.unknown_count();
    return seen;
}

} // namespace

TEST(cmd_line, classifies_by_first_matching_prefix)
{
    int unknown = -1;
    // Matching is case-sensitive and needs the exact leading dashes, so "-src=", "/help" and
    // "--SRC=" are unknown; "--tabs" still matches "--tab".
    const auto seen = walk({"--src=a.pdf", "--src=", "--mode=2x", "--tabs", "-src=a.pdf", "/help", "--SRC=a"}, &unknown);
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0].id, 8);
    EXPECT_EQ(seen[0].value, "a.pdf");
    EXPECT_EQ(seen[1].id, 8);
    EXPECT_EQ(seen[1].value, "");
    EXPECT_EQ(seen[2].id, 4);
    EXPECT_EQ(seen[2].value, "x");
    EXPECT_EQ(seen[3].id, 9);
    for (int i = 4; i < 7; ++i) EXPECT_EQ(seen[i].id, -1);
    EXPECT_EQ(unknown, 3);
}

TEST(cmd_line, no_arguments)
{
    int unknown = -1;
    EXPECT_TRUE(walk({}, &unknown).empty());
    EXPECT_EQ(unknown, 0);
}

TEST(cmd_line, reading_past_the_end_and_too_many_unknowns_are_internal_errors)
{
    const char* args[] = {"prog"};
    tk_cmd_line empty(1, args, table);
    EXPECT_THROW(empty.current_id(), tk_mail_assertion);
    EXPECT_THROW(empty.next(), tk_mail_assertion);

    // These 22 entries are passed as they are, so the first serves as the program name: 21
    // unknowns throw, and after pop_back 20 do not.
    std::vector<const char*> many(22, "junk");
    const auto walk_all = [&many] {
        tk_cmd_line line(static_cast<int>(many.size()), many.data(), table);
        while (line.has_current()) line.next();
    };
    EXPECT_THROW(walk_all(), tk_mail_assertion);
    many.pop_back();
    EXPECT_NO_THROW(walk_all());
}
