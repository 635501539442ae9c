// One value of a settings file as a line of the registry's export syntax:
//   "name"=dword:00000001     "name"="text, with \\ and \" escaped"
//   "name"=hex(2):25,00       (hex(N): any type N as bytes, hex: binary)
// Texts keep their bytes as they are (UTF-8 here).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Value types with the registry's numbers, so hand-written files mean what they say.
enum tk_reg_type : uint32_t {
    tk_reg_sz = 1,
    tk_reg_expand_sz = 2,
    tk_reg_binary = 3,
    tk_reg_dword = 4,
    tk_reg_multi_sz = 7,
};

struct tk_reg_value {
    uint32_t type = tk_reg_binary;
    // The stored bytes: a text with its terminating zero, a number as 4 bytes, low byte first.
    std::string data;
};

struct tk_reg_line {
    std::string name;
    tk_reg_value value;
};

tk_reg_value tk_reg_number(uint32_t number);
tk_reg_value tk_reg_text(const std::string& text);

// None when the line holds no value of this syntax (a header, a comment, a damaged line).
std::optional<tk_reg_line> tk_parse_reg_line(const std::string& line);

// The line without its line feed.
std::string tk_reg_line_text(const tk_reg_line& line);
