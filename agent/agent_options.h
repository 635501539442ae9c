// The agent's command line: its option table, the walk that applies it, the usage text.
#pragma once

#include <string>

class folivert_convertor;

struct agent_arguments {
    std::string source;
    std::string destination;
    std::string password;
};

// Applies every recognised option; true when no argument was unrecognised.
// A bad "--pages=" value raises its tk_exception out of it.
bool parse_cmd_line(int argc, const char* const* argv, folivert_convertor& converter,
                    agent_arguments& arguments);

std::string usage_text(int major, int minor);
