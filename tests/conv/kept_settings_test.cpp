/*
 * Checks folivert_convertor::serialize against a settings store under a temporary config home:
 * serialize(false) loads the store into the fields and serialize(true) writes them back. Flags are
 * stored as dword values and texts as quoted strings, twelve entries in a fixed order, and the
 * password is neither written nor read. A converter that never calls serialize leaves the store
 * untouched.
 */
#include "TK/tk_except.h"
#include "conv/fv_conv.h"
#include "tests/support/config_home.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

class kept_settings : public ::testing::Test {
protected:
    // Each test gets its own home; home.store() is the settings file inside it and home.folder its
    // root.
    temporary_config_home home;
};

} // namespace

TEST_F(kept_settings, first_run_loads_the_defaults_and_saving_writes_all_twelve_values_in_order)
{
    folivert_convertor converter;
    // With no store yet, loading returns false but still sets first-run defaults that differ from
    // the constructor's (noframe_mode false, tables_mode true) and creates the Tessaly folder.
    EXPECT_FALSE(converter.serialize(false));
    EXPECT_TRUE(converter.convert_graphics);
    EXPECT_TRUE(converter.open_on_exit);
    EXPECT_FALSE(converter.noframe_mode);
    EXPECT_FALSE(converter.physLayout_mode);
    EXPECT_FALSE(converter.xp_mode);
    EXPECT_TRUE(converter.tables_mode);
    EXPECT_FALSE(converter.no_crlf_mode);
    EXPECT_EQ(converter.src + converter.dest + converter.pages + converter.password + converter.ocr_languages, "");
    EXPECT_TRUE(std::filesystem::is_directory(home.folder.file("Tessaly")));

    EXPECT_TRUE(converter.serialize(true));
    // Saving a fresh store writes the entries in this order, not sorted by name, with each flag as
    // eight hex digits.
    EXPECT_EQ(read_file(home.store()), "\"convert graphics\"=dword:00000001\n"
                                       "\"dest\"=\"\"\n"
                                       "\"open on exit\"=dword:00000001\n"
                                       "\"pages\"=\"\"\n"
                                       "\"password\"=\"\"\n"
                                       "\"src\"=\"\"\n"
                                       "\"noframe_mode\"=dword:00000000\n"
                                       "\"physLayout_mode\"=dword:00000000\n"
                                       "\"tables_mode\"=dword:00000001\n"
                                       "\"no_crlf_mode\"=dword:00000000\n"
                                       "\"xp_mode\"=dword:00000000\n"
                                       "\"ocr languages\"=\"\"\n");
}

TEST_F(kept_settings, saved_settings_come_back_in_the_next_run_without_the_password)
{
    {
        folivert_convertor converter;
        // Non-ASCII letters and quotes inside a value must come back unchanged.
        converter.src = "/in/Größe \"1\".pdf";
        converter.dest = "/out/Größe.doc";
        converter.set_page_range("2-4");
        converter.password = "geheim";
        converter.convert_graphics = false;
        converter.open_on_exit = false;
        converter.noframe_mode = false;
        converter.physLayout_mode = true;
        converter.xp_mode = true;
        converter.tables_mode = false;
        converter.no_crlf_mode = true;
        converter.ocr_languages = "deu+fra";
        EXPECT_TRUE(converter.serialize(true));
    }
    // The password set before saving is stored only as an empty text.
    EXPECT_EQ(read_file(home.store()).find("geheim"), std::string::npos);
    EXPECT_NE(read_file(home.store()).find("\"password\"=\"\"\n"), std::string::npos);

    folivert_convertor converter;
    EXPECT_TRUE(converter.serialize(false));
    EXPECT_EQ(converter.src, "/in/Größe \"1\".pdf");
    EXPECT_EQ(converter.dest, "/out/Größe.doc");
    EXPECT_EQ(converter.pages, "2-4");
    EXPECT_TRUE(converter.page_list.empty()) << "the page list is built only by set_page_range";
    EXPECT_EQ(converter.password, "");
    EXPECT_FALSE(converter.convert_graphics);
    EXPECT_FALSE(converter.open_on_exit);
    EXPECT_FALSE(converter.noframe_mode);
    EXPECT_TRUE(converter.physLayout_mode);
    EXPECT_TRUE(converter.xp_mode);
    EXPECT_FALSE(converter.tables_mode);
    EXPECT_TRUE(converter.no_crlf_mode);
    EXPECT_EQ(converter.ocr_languages, "deu+fra");
}

TEST_F(kept_settings, hand_written_values_load_as_flags_texts_and_never_as_password)
{
    std::filesystem::create_directories(home.folder.file("Tessaly"));
    // A dword of 5 counts as true, and the stored password is ignored in favour of the one already
    // typed.
    write_file(home.store(), "\"tables_mode\"=dword:00000005\n"
                             "\"pages\"=\"2-4\"\n"
                             "\"password\"=\"geheim\"\n"
                             "\"src\"=hex(1):\n"
                             "\"dest\"=\"\"\n");
    folivert_convertor converter;
    converter.src = "/kept.pdf";
    converter.dest = "/emptied.doc";
    converter.password = "typed";
    converter.serialize(false);
    EXPECT_TRUE(converter.tables_mode);
    EXPECT_EQ(converter.pages, "2-4");
    EXPECT_TRUE(converter.page_list.empty());
    EXPECT_EQ(converter.src, "/kept.pdf") << "a text of no bytes keeps the field";
    EXPECT_EQ(converter.dest, "") << "a text of just its zero is an empty text";
    EXPECT_EQ(converter.password, "typed");

    converter.serialize(true);
    const std::string saved = read_file(home.store());
    // rfind from position 0 tests that the saved text begins with these lines: entries already in
    // the store keep their order, and tables_mode is written back as 1.
    EXPECT_EQ(saved.rfind("\"tables_mode\"=dword:00000001\n\"pages\"=\"2-4\"\n\"password\"=\"\"\n", 0), 0u) << saved;
    EXPECT_EQ(saved.find("geheim"), std::string::npos);
    EXPECT_EQ(saved.find("typed"), std::string::npos);
}

TEST_F(kept_settings, a_stored_text_where_a_flag_belongs_is_an_internal_error)
{
    std::filesystem::create_directories(home.folder.file("Tessaly"));
    // A quoted text where a dword belongs throws instead of being read as a flag.
    write_file(home.store(), "\"open on exit\"=\"yes\"\n");
    folivert_convertor converter;
    EXPECT_THROW(converter.serialize(false), tk_mail_assertion);
}

TEST_F(kept_settings, a_store_that_cannot_be_opened_changes_nothing)
{
    // XDG_CONFIG_HOME then names a plain file, so no store can be opened: loading returns false
    // and leaves the constructor's defaults, and saving also returns false.
    write_file(home.folder.file("not-a-folder"), "");
    scoped_environment_variable config("XDG_CONFIG_HOME", home.folder.file("not-a-folder"));
    folivert_convertor converter;
    EXPECT_FALSE(converter.serialize(false));
    EXPECT_TRUE(converter.noframe_mode);
    EXPECT_FALSE(converter.tables_mode);
    EXPECT_FALSE(converter.serialize(true));
}

// The console agent's converter must neither read nor write the settings.
TEST_F(kept_settings, a_converter_alone_leaves_the_store_alone)
{
    std::filesystem::create_directories(home.folder.file("Tessaly"));
    write_file(home.store(), "\"tables_mode\"=dword:00000001\n");
    {
        folivert_convertor converter;
        // Construction alone does not load the stored tables_mode, and destruction at the end of
        // the block does not save.
        EXPECT_FALSE(converter.tables_mode);
    }
    EXPECT_EQ(read_file(home.store()), "\"tables_mode\"=dword:00000001\n");
}
