// The wizard's reporter: errors in message boxes, internal errors in the report dialog,
// whichever thread caught them; the boxes are shown by the user-interface thread.
#pragma once

#include "TK/error_handler.h"

class dialog_error_handler : public error_handler {
public:
    void handle(const tk_exception& e, int flag) override;
    void handle_failure(const std::exception& e) override;

private:
    [[noreturn]] void handle_internal_error(const tk_exception& e);
    void handle_warning(const std::string& message, int flag);
};

inline constexpr int internal_error_exit_status = 255;
