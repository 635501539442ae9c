// Walks the program's arguments and classifies each by an option table: the first entry
// whose prefix the argument begins with wins; the table ends with an empty prefix.
#pragma once

#include <string>

struct tk_cmd_option {
    int id;
    const char* prefix;
};

class tk_cmd_line {
public:
    static constexpr int max_unknown = 20;

    tk_cmd_line(int argc, const char* const* argv, const tk_cmd_option* table);
    virtual ~tk_cmd_line() = default;

    virtual void next();
    virtual bool has_current() const { return remaining > 0; }

    int current_id() const;
    const char* value() const;
    int unknown_count() const { return unknown_total; }
    const char* unknown(int index) const { return unknown_args[index]; }

private:
    void classify();

    const tk_cmd_option* table;
    const char* current_value = nullptr;
    int id = -1;
    int unknown_total = 0;
    const char* unknown_args[max_unknown] = {};
    const char* const* position;
    int remaining;
};
