// The exception family every reported problem travels in.
#pragma once

#include <exception>
#include <string>

// What the user is shown, with a level telling the handler how to react:
// 0 = warning, 1 = error (the operation ends), 2 = internal error (the program ends).
class tk_exception : public std::exception {
public:
    tk_exception(const std::string& text, int level);
    explicit tk_exception(int level);

    const char* what() const noexcept override { return text_.c_str(); }
    const std::string& text() const { return text_; }
    int code() const { return code_; }
    int level() const { return level_; }

protected:
    tk_exception(const std::string& text, int code, int level);

private:
    std::string text_;
    int code_;
    int level_;
};

// A failed system call: level 1, the errno of the calling thread and its message.
class tk_exception_ex : public tk_exception {
public:
    tk_exception_ex();
};

// A failed internal check. The text carries the source location as hexadecimal bytes,
// so a user can report it without the program revealing its sources.
class tk_mail_assertion : public tk_exception {
public:
    tk_mail_assertion(const char* file, int line);
};

// Raised after an error has already been shown, so the operation unwinds silently.
class tk_final_exception : public std::exception {
public:
    tk_final_exception();
    const char* what() const noexcept override { return "tk_final_exception"; }
};

// The location text of an internal error: the source file's base name, a backslash, the line.
std::string tk_location_text(const char* file, int line);

#define TK_FAIL() throw tk_mail_assertion(__FILE__, __LINE__)
#define TK_CHECK(condition)                                                                        \
    do {                                                                                           \
        if (!(condition)) TK_FAIL();                                                               \
    } while (0)
