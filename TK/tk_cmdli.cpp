/*
 * Steps through argv from its second element, classifying the current argument when constructed
 * and after each next(). Unrecognised arguments are recorded, and once max_unknown of them are
 * held the check throws.
 */
#include "TK/tk_cmdli.h"

#include "TK/tk_except.h"

#include <cstring>

tk_cmd_line::tk_cmd_line(int argc, const char* const* argv, const tk_cmd_option* table_arg)
    : table(table_arg), position(argv + 1), remaining(argc - 1)
{
    if (has_current()) classify();
}

void tk_cmd_line::classify()
{
    TK_CHECK(has_current());
    const char* argument = *position;
    const tk_cmd_option* entry = table;
    while (std::strncmp(argument, entry->prefix, std::strlen(entry->prefix)) != 0) ++entry;
    current_value = argument + std::strlen(entry->prefix);
    if (*entry->prefix != '\0') {
        id = entry->id;
        return;
    }
    id = -1;
    TK_CHECK(unknown_total < max_unknown);
    unknown_args[unknown_total++] = argument;
}

void tk_cmd_line::next()
{
    TK_CHECK(has_current());
    --remaining;
    ++position;
    if (has_current()) classify();
}

int tk_cmd_line::current_id() const
{
    TK_CHECK(has_current());
    return id;
}

const char* tk_cmd_line::value() const
{
    TK_CHECK(has_current());
    return current_value;
}
