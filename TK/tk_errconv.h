// Maps error codes to registered texts; a handler shows a registered text in place of
// the exception's own.
#pragma once

#include <map>
#include <string>

class tk_error_converter {
public:
    tk_error_converter();

    void add(int code, const std::string& text) { texts[code] = text; }
    std::string convert(int code) const;

private:
    std::map<int, std::string> texts;
};
