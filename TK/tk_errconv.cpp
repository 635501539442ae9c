/*
 * Looks up registered error texts by code and traces the outcome, returning an empty string for an
 * unregistered code.
 */
#include "TK/tk_errconv.h"

#include "TK/tk_trace.h"

tk_error_converter::tk_error_converter()
{
    trace(2, "tk_error_converter::empty ctor");
}

std::string tk_error_converter::convert(int code) const
{
    trace(2, "tk_error_converter::convert(%d)", code);
    const auto found = texts.find(code);
    if (found == texts.end()) {
        trace(1, "Error message not found!");
        return {};
    }
    trace(1, "Error message has been found: %s", found->second.c_str());
    return found->second;
}
