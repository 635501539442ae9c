// The agent's reporter: errors go to the console and end the process with status 255.
#pragma once

#include "TK/error_handler.h"

#include <string>

class console_error_handler : public error_handler {
public:
    void handle(const tk_exception& e, int flag) override;
    void handle_failure(const std::exception& e) override;
};

// Writes the text and a line feed to standard error and ends the process with status 255.
[[noreturn]] void fail_with_message(const std::string& text);

inline constexpr int failure_exit_status = 255;
