/*
 * Builds the texts of the exception family: an empty text becomes a fixed fallback, a failed
 * system call takes errno's message, and a failed internal check encodes its source location as
 * hexadecimal.
 */
#include "TK/tk_except.h"

#include "TK/tk_trace.h"

#include <cerrno>
#include <cstring>

namespace {

const char* const unknown_text = "Unknown exception";

std::string base_name_without_extension(const char* path)
{
    std::string name(path);
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    // The name is cut at its first dot, so "a.b.cpp" becomes "a".
    const auto dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string hex_of_bytes(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(text.size() * 2);
    for (unsigned char byte : text) {
        // A byte below 0x10 gets one digit instead of two, so 0x0a gives "a" and 0x5c gives "5c".
        if (byte >= 0x10) hex += digits[byte >> 4];
        hex += digits[byte & 0x0f];
    }
    return hex;
}

std::string system_error_text(int error)
{
    // An errno of 0 and a null or empty strerror result both fall back to the fixed text.
    const char* text = error != 0 ? std::strerror(error) : nullptr;
    return text != nullptr && *text != '\0' ? std::string(text) : std::string(unknown_text);
}

} // namespace

tk_exception::tk_exception(const std::string& text, int level) : tk_exception(text, 0, level) {}

tk_exception::tk_exception(int level) : tk_exception(unknown_text, 0, level) {}

// The level is stored as given, and only the text is normalised.
tk_exception::tk_exception(const std::string& text, int code, int level)
    : text_(text.empty() ? std::string(unknown_text) : text), code_(code), level_(level)
{
}

tk_exception_ex::tk_exception_ex() : tk_exception(system_error_text(errno), errno, 1)
{
    trace(2, "tk_exception_ex::ctor");
    trace(2, "GetLastError: %s", text().c_str());
}

std::string tk_location_text(const char* file, int line)
{
    return base_name_without_extension(file) + "\\" + std::to_string(line);
}

tk_mail_assertion::tk_mail_assertion(const char* file, int line)
    : tk_exception("Internal error: \ncode=" + hex_of_bytes(tk_location_text(file, line)), 0, 2)
{
    trace(2, "tk_mail_assertion::ctor(%s)", file);
}

tk_final_exception::tk_final_exception()
{
    trace(2, "tk_final_exception::ctor");
}
