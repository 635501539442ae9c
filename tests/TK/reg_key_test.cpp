/*
 * Exercises the key class that stores settings as a text file in registry-export format under a
 * temporary configuration home. Each fixture test creates the key in SetUp and writes values with
 * set_value. Results are checked by reopening a second key on the same subkey, by reading the
 * store file directly, or by writing a hand-made file first and reading it back through the key.
 * The last tests check that the store folder follows XDG_CONFIG_HOME or HOME, and that a failed
 * create leaves the earlier key usable.
 */
#include "TK/tk_except.h"
#include "TK/tk_regk.h"
#include "tests/support/config_home.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const char* const subkey = "Software\\Tessaly\\Folivert";

class settings_key : public ::testing::Test {
protected:
    // SetUp runs after the members are built, so the key is created inside the configuration home
    // that home has already set up.
    void SetUp() override { ASSERT_EQ(key.create(tk_reg_root::current_user, subkey), 0); }

    std::string text_of(const std::string& name)
    {
        // The sentinel shows whether transfer_text wrote anything; false as the last argument
        // loads into text instead of saving it.
        std::string text = "unchanged";
        key.transfer_text(name, text, false);
        return text;
    }

    temporary_config_home home;
    tk_reg_key key;
};

std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

TEST_F(settings_key, every_written_type_comes_back_from_a_new_key)
{
    // 0xffffffff checks that the full unsigned 32-bit range survives the dword format.
    const std::vector<std::pair<std::string, uint32_t>> numbers = {{"zero", 0}, {"one", 1}, {"all", 0xffffffff}};
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"plain", "report.pdf"},
        {"escapes", R"(C:\in\"quoted" \\share)"},
        {"umlauts", "Größe – Übersicht.pdf"},
        {"empty", ""},
        {"two lines", "first\nsecond\r\n"},
        {"name with \"quotes\" and \\", "x"},
    };
    for (const auto& [name, number] : numbers) EXPECT_EQ(key.set_value(name, number), 0);
    for (const auto& [name, text] : texts) EXPECT_EQ(key.set_value(name, text.c_str()), 0);

    tk_reg_key reopened;
    ASSERT_EQ(reopened.create(tk_reg_root::current_user, subkey), 0);
    for (const auto& [name, number] : numbers) {
        uint32_t loaded = 7;
        EXPECT_EQ(reopened.get_value(name, loaded), 0) << name;
        EXPECT_EQ(loaded, number) << name;
    }
    for (const auto& [name, text] : texts) {
        uint32_t size = 0;
        // A null buffer asks only for the size, which counts the terminating zero, hence
        // text.size() + 1.
        EXPECT_EQ(reopened.get_value(name, nullptr, &size), 0) << name;
        EXPECT_EQ(size, text.size() + 1) << name;
        std::string loaded = "unchanged";
        EXPECT_TRUE(reopened.transfer_text(name, loaded, false)) << name;
        EXPECT_EQ(loaded, text) << name;
    }
    // The word after the line break never appears as plain text in the store, so a value holding a
    // line break is not written as a plain quoted string.
    EXPECT_EQ(read_file(home.store()).find("second"), std::string::npos) << "a line break stays inside its value";
}

TEST_F(settings_key, file_holds_one_value_a_line_and_a_rewritten_value_keeps_its_place)
{
    key.set_value("convert graphics", 1u);
    key.set_value("src", R"(C:\a "b")");
    key.set_value("pages", "2-4");
    key.set_value("convert graphics", 0u);
    // Each line is a quoted name, '=', then either dword: with eight hex digits or a quoted string
    // with backslashes and quotes escaped. Rewriting a name replaces its line where it stands, and
    // a file the key wrote itself gets no header.
    EXPECT_EQ(read_file(home.store()), "\"convert graphics\"=dword:00000000\n"
                                       "\"src\"=\"C:\\\\a \\\"b\\\"\"\n"
                                       "\"pages\"=\"2-4\"\n");
}

TEST_F(settings_key, hand_written_file_loads_what_it_can_parse_and_keeps_the_rest)
{
    const std::string header = "Windows Registry Editor Version 5.00\r\n\r\n"
                               "[HKEY_CURRENT_USER\\Software\\Tessaly\\Folivert]\r\n";
    // The multi-string value reads back as its first string, while its size counts every byte of
    // the list.
    const std::string values = "\"path\"=hex(2):25,48,4f,4d,45,25,2f,61,00\r\n"
                               "\"list\"=hex(7):61,00,62,00,00\r\n"
                               "\"number\"=dword:00000007  \r\n"
                               "\"bad digit\"=dword:0000000g\r\n"
                               "\"too long\"=dword:000000001\r\n"
                               "\"open quote\"=\"abc\r\n"
                               "\"bad escape\"=\"a\\nb\"\r\n"
                               "\"odd bytes\"=hex(2):6,00\r\n"
                               "\"later wins\"=\"first\"\r\n"
                               "\"later wins\"=\"second\"\r\n";
    // The file is written after the key was created, yet its values are seen, so nothing was read
    // once and kept at create time.
    write_file(home.store(), header + values);

    // hex(2) is expandable text and comes back without the variable expanded.
    EXPECT_EQ(text_of("path"), "%HOME%/a") << "loaded unexpanded";
    EXPECT_EQ(text_of("list"), "a");
    uint32_t size = 0;
    EXPECT_EQ(key.get_value("list", nullptr, &size), 0);
    EXPECT_EQ(size, 5u);
    int flag = 0;
    // A dword of 7 loads into a flag as 1.
    EXPECT_TRUE(key.transfer_flag("number", flag, false));
    EXPECT_EQ(flag, 1);
    // Lines that fail to parse act like absent values: ENOENT, and the output variable is left as
    // it was.
    for (const char* name : {"bad digit", "too long", "open quote", "bad escape", "odd bytes"}) {
        uint32_t number = 3;
        EXPECT_EQ(key.get_value(name, number), ENOENT) << name;
        EXPECT_EQ(text_of(name), "unchanged") << name;
    }
    // When a name appears twice, the later line wins on load.
    EXPECT_EQ(text_of("later wins"), "second");

    key.set_value("later wins", "third");
    key.set_value("new", 2u);
    // The header, its CR LF endings and the unparsed lines survive a save unchanged. The two lines
    // for the repeated name collapse into one holding the new text, and a new name is appended at
    // the end with a plain line feed.
    EXPECT_EQ(read_file(home.store()), header + values.substr(0, values.find("\"later wins\"")) +
                                           "\"later wins\"=\"third\"\n\"new\"=dword:00000002\n");
}

TEST_F(settings_key, missing_values_and_a_closed_key_change_nothing)
{
    uint32_t number = 9;
    // A failed read leaves the caller's variable exactly as it was.
    EXPECT_NE(key.get_value("absent", number), 0);
    EXPECT_EQ(number, 9u);
    bool flag = true;
    EXPECT_FALSE(key.transfer_flag("absent", flag, false));
    EXPECT_TRUE(flag);
    EXPECT_EQ(text_of("absent"), "unchanged");

    key.set_value("text", "12345");
    char small[4] = {};
    uint32_t size = sizeof small;
    // A buffer that is too small gives ERANGE and sets size to the length needed: five characters
    // plus the terminator, 6.
    EXPECT_EQ(key.get_value("text", small, &size), ERANGE);
    EXPECT_EQ(size, 6u);

    // After close, every transfer in either direction returns false and touches nothing.
    EXPECT_EQ(key.close(), 0);
    std::string text = "kept";
    EXPECT_FALSE(key.transfer_text("text", text, false));
    EXPECT_FALSE(key.transfer_text("text", text, true));
    EXPECT_FALSE(key.transfer_flag("flag", flag, true));
    EXPECT_EQ(text, "kept");
    EXPECT_NE(key.get_value("text", number), 0);
}

TEST_F(settings_key, saved_flags_are_0_or_1)
{
    int flag = 7;
    // Saving a flag turns any non-zero value into 1, stores that, and writes it back into the
    // variable.
    EXPECT_TRUE(key.transfer_flag("seven", flag, true));
    EXPECT_EQ(flag, 1);
    uint32_t stored = 0;
    key.get_value("seven", stored);
    EXPECT_EQ(stored, 1u);
}

TEST_F(settings_key, misuse_and_unexpected_types_are_internal_errors)
{
    // Each value below has a type the matching call does not accept, so the call raises an
    // internal error instead of returning a code.
    write_file(home.store(), "\"text\"=\"on\"\n\"number\"=dword:00000001\n\"short\"=hex(4):01,00\n"
                             "\"binary\"=hex:61,00\n");
    uint32_t number = 0;
    uint32_t size = 0;
    bool flag = false;
    std::string text;
    EXPECT_THROW(key.transfer_flag("text", flag, false), tk_mail_assertion);
    EXPECT_THROW(key.get_value("short", number), tk_mail_assertion);
    EXPECT_THROW(key.transfer_text("number", text, false), tk_mail_assertion);
    EXPECT_THROW(key.get_value("binary", nullptr, &size), tk_mail_assertion);
    // Passing both buffer and size as null, a null text, the none root, and a write after close
    // all count as misuse.
    EXPECT_THROW(key.get_value("text", nullptr, nullptr), tk_mail_assertion);
    EXPECT_THROW(key.set_value("text", nullptr), tk_mail_assertion);
    EXPECT_THROW(key.create(tk_reg_root::none, subkey), tk_mail_assertion);
    key.close();
    EXPECT_THROW(key.set_value("number", 1u), tk_mail_assertion);
}

TEST_F(settings_key, writes_leave_no_temporary_file_behind)
{
    // Three writes leave the store file as the only entry in its folder, and the configuration
    // home holds just that one folder.
    for (uint32_t i = 0; i < 3; ++i) key.set_value("n" + std::to_string(i), i);
    EXPECT_EQ(names_in(home.folder.file("Tessaly")), std::vector<std::string>{"Folivert.reg"});
    EXPECT_EQ(names_in(home.folder.path()), std::vector<std::string>{"Tessaly"});
}

TEST(settings_key_store, is_found_under_xdg_config_home_or_else_home_config)
{
    // XDG_CONFIG_HOME unset, empty, relative (which does not count), or a folder of the test.
    const std::optional<std::string> settings[] = {std::nullopt, "", "relative", "cfg"};
    for (const auto& xdg : settings) {
        temp_folder folder;
        scoped_environment_variable home("HOME", folder.file("home"));
        // The guard is built even for the unset case, and the variable is then removed so that
        // create sees it missing.
        scoped_environment_variable config("XDG_CONFIG_HOME", xdg == "cfg" ? folder.file("cfg") : xdg.value_or(""));
        if (!xdg) ::unsetenv("XDG_CONFIG_HOME");
        // Only an absolute XDG_CONFIG_HOME is used; when it is unset, empty or relative, the store
        // goes to .config under HOME.
        const std::string expected = folder.file(xdg == "cfg" ? "cfg/Tessaly" : "home/.config/Tessaly");
        tk_reg_key key;
        ASSERT_EQ(key.create(tk_reg_root::current_user, subkey), 0);
        // create makes the folder at once, but the file only appears after a value is written.
        EXPECT_TRUE(std::filesystem::is_directory(expected)) << expected;
        key.set_value("x", 1u);
        EXPECT_TRUE(file_exists(expected + "/Folivert.reg")) << expected;
    }
}

TEST(settings_key_store, a_key_that_cannot_be_created_leaves_the_open_one_open)
{
    temporary_config_home home;
    tk_reg_key key;
    ASSERT_EQ(key.create(tk_reg_root::current_user, subkey), 0);
    write_file(home.folder.file("plain-file"), "");
    // With a plain file as the configuration home, the store folder cannot be created.
    scoped_environment_variable config("XDG_CONFIG_HOME", home.folder.file("plain-file"));
    EXPECT_NE(key.create(tk_reg_root::current_user, subkey), 0);
    // The failed create left the earlier key open and still bound to its first store.
    EXPECT_EQ(key.set_value("still", 1u), 0);
    EXPECT_TRUE(file_exists(home.store()));
}
