/*
 * Builds the text an error handler shows, which is an optional prefix followed by the registered
 * text for the code or the exception's own text, and flattens line feeds.
 */
#include "TK/error_handler.h"

#include "TK/tk_trace.h"

#include <algorithm>

error_handler::error_handler()
{
    trace(2, "error_handler::empty ctor");
}

error_handler::~error_handler() = default;

std::string error_handler::compose(const tk_exception& e) const
{
    std::string message;
    if (!prefix.empty()) message = prefix + ": ";
    const std::string registered = converter.convert(e.code());
    message += registered.empty() ? e.text() : registered;
    return message;
}

std::string tk_line_feeds_to_spaces(std::string text)
{
    // The replacement is made on the by-value copy, so the caller's string is left untouched.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}
