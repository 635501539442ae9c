// The process's reporter of exceptions. Each program supplies its own variant
// (console or dialogs); the engine reaches it through the single instance.
#pragma once

#include "TK/tk_errconv.h"
#include "TK/tk_except.h"
#include "TK/tk_singl.h"

#include <string>

class error_handler : public tk_singleton<error_handler> {
public:
    error_handler();
    virtual ~error_handler();

    // flag is 1 when the caller is the outermost handler of its operation.
    virtual void handle(const tk_exception& e, int flag) = 0;

    // An exception outside the family that ended a conversion (out of memory, say).
    virtual void handle_failure(const std::exception& e) = 0;

protected:
    // The prefix and ": ", then the registered text for the code or else the exception's own.
    std::string compose(const tk_exception& e) const;

    std::string prefix;
    bool mute = false;
    tk_error_converter converter;
};

// The text as shown: every line feed becomes a space.
std::string tk_line_feeds_to_spaces(std::string text);
