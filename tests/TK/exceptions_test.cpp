/*
 * Checks the exception types, the singleton base, the error handler's message composition and the
 * code-to-text converter, through direct construction and small local subclasses. Exceptions are
 * built and read back for text, code and level. A singleton failure is traced back to its location
 * by decoding the hexadecimal code in its text. The handler subclass exposes compose through
 * shown, so its prefix, its registered texts and the flattening of line feeds can be compared.
 */
#include "TK/error_handler.h"
#include "TK/tk_errconv.h"
#include "TK/tk_except.h"
#include "TK/tk_singl.h"

#include <cerrno>
#include <gtest/gtest.h>

TEST(exceptions, texts_codes_and_levels)
{
    // Both an empty text and the constructor taking only a number fall back to the same default
    // message.
    EXPECT_STREQ(tk_exception("", 1).what(), "Unknown exception");
    EXPECT_STREQ(tk_exception(0).what(), "Unknown exception");
    const tk_exception e("Falsches Passwort", 1);
    const tk_exception copy(e);
    EXPECT_EQ(copy.text(), "Falsches Passwort");
    // The two-argument form sets the level, not the code, so the copy keeps code 0 and level 1.
    EXPECT_EQ(copy.code(), 0);
    EXPECT_EQ(copy.level(), 1);
}

TEST(exceptions, system_error_carries_errno_and_its_text)
{
    // tk_exception_ex takes its code and text from errno when it is constructed, so errno must be
    // set just before.
    errno = ENOENT;
    const tk_exception_ex e;
    EXPECT_EQ(e.code(), ENOENT);
    EXPECT_EQ(e.level(), 1);
    EXPECT_EQ(e.text(), "No such file or directory");
}

TEST(exceptions, internal_error_code_is_the_location_in_hexadecimal)
{
    const tk_mail_assertion e("/src/TK/tk_utils.cpp", 82);
    // The text ends in the hexadecimal form of the location text; internal errors carry level 2
    // and code 0.
    EXPECT_EQ(e.text(), "Internal error: \ncode=746b5f7574696c735c3832");
    EXPECT_EQ(e.level(), 2);
    EXPECT_EQ(e.code(), 0);
    // The location keeps only the file's base name, without folders or extension, then a backslash
    // and the line number.
    EXPECT_EQ(tk_location_text("rtf/collection/RtfOutputDev.cpp", 7), "RtfOutputDev\\7");
}

namespace {

class lonely : public tk_singleton<lonely> {};

class prefixed_handler : public error_handler {
public:
    // Registering a text for code 5 lets an exception carrying that code be shown with the
    // registered text instead of its own.
    explicit prefixed_handler(const std::string& p) { prefix = p; converter.add(5, "registered"); }
    void handle(const tk_exception&, int) override {}
    void handle_failure(const std::exception&) override {}
    std::string shown(const tk_exception& e) const { return tk_line_feeds_to_spaces(compose(e)); }
};

std::string singleton_failure_location(const tk_exception& e)
{
    // Each pair of hex digits after the '=' turns back into one character; an odd last digit is
    // dropped by the loop bound.
    const std::string code = e.text().substr(e.text().find('=') + 1);
    std::string location;
    for (std::size_t i = 0; i + 1 < code.size(); i += 2)
        location += static_cast<char>(std::stoi(code.substr(i, 2), nullptr, 16));
    return location;
}

} // namespace

TEST(singleton, one_instance_at_a_time)
{
    EXPECT_FALSE(lonely::exists());
    EXPECT_THROW(lonely::instance(), tk_mail_assertion);
    {
        lonely first;
        EXPECT_EQ(&lonely::instance(), &first);
        try {
            lonely second;
            FAIL() << "a second instance was allowed";
        } catch (const tk_mail_assertion& e) {
            // The refused second construction reports a location that starts with the singleton
            // header's base name.
            EXPECT_EQ(singleton_failure_location(e).rfind("tk_singl\\", 0), 0u);
        }
        EXPECT_EQ(&lonely::instance(), &first);
    }
    EXPECT_FALSE(lonely::exists());
}

TEST(error_handler, composes_prefix_and_registered_text_and_flattens_line_feeds)
{
    {
        const prefixed_handler handler("Folivert");
        // Only the line feed becomes a space, so the carriage return before it stays; the prefix
        // is joined with a colon and a space.
        EXPECT_EQ(handler.shown(tk_exception("Zielpfad existiert nicht.\r\nBitte", 1)),
                  "Folivert: Zielpfad existiert nicht.\r Bitte");
    }
    const prefixed_handler plain("");
    // An empty prefix adds no separator at all.
    EXPECT_EQ(plain.shown(tk_exception("a\nb", 1)), "a b");
    errno = 5;
    EXPECT_EQ(plain.shown(tk_exception_ex()), "registered");
}

TEST(error_converter, unknown_code_gives_empty_text)
{
    tk_error_converter converter;
    EXPECT_EQ(converter.convert(5), "");
    converter.add(5, "five");
    EXPECT_EQ(converter.convert(5), "five");
}
