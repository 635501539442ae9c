// The settings kept from one start of the wizard to the next.
#include "tests/wizard/wizard_session.h"

#include "wizard/sel_file_page.h"
#include "wizard/settings_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>

// A first run with an empty config shows the default ticks. After cancel, the kept file must hold
// a quoted name followed by "=" for each of the twelve values.
TEST(kept_settings, a_first_run_starts_from_the_defaults_and_keeps_all_twelve_values)
{
    temp_folder config;
    {
        wizard_session session(config);
        session.next();
        const auto box = [&](int id) {
            return session.control<QCheckBox>(wizard_session::files, id)->isChecked();
        };
        EXPECT_TRUE(box(sel_file_page::graphics_box));
        EXPECT_TRUE(box(sel_file_page::tables_box));
        EXPECT_FALSE(box(sel_file_page::no_crlf_box));
        EXPECT_FALSE(box(sel_file_page::password_box));
        EXPECT_TRUE(session.converter->open_on_exit);
        session.cancel();
    }
    // Read after the block has destroyed the session.
    const std::string kept = read_file(settings_file(config));
    for (const char* name : {"convert graphics", "dest", "open on exit", "pages", "password", "src",
                             "noframe_mode", "physLayout_mode", "tables_mode", "no_crlf_mode", "xp_mode", "ocr languages"})
        EXPECT_NE(kept.find(std::string("\"") + name + "\"="), std::string::npos) << name;
}

// Only what a page commits on leaving is kept. The settings page commits the exact layout and
// "2-4" through Back, but ticking graphics and typing a source on the files page without Next
// commit nothing. The password is never written, and the page list is not restored.
TEST(kept_settings, what_the_pages_stored_comes_back_at_the_next_start_but_the_password)
{
    temp_folder config, files;
    // Five pages, so "2-4" is a valid selection.
    const std::string pdf = write_simple_pdf(files.file("in.pdf"), 5);
    {
        wizard_session session(config);
        session.converter->password = "secret";
        choose_files(session, pdf, files.file("out.doc"));
        session.control<QRadioButton>(wizard_session::settings, settings_page::exact_radio)->click();
        session.control<QRadioButton>(wizard_session::settings, settings_page::some_pages_radio)->click();
        session.control<QLineEdit>(wizard_session::settings, settings_page::pages_edit)->setText("2-4");
        session.back();
        session.control<QCheckBox>(wizard_session::files, sel_file_page::graphics_box)->click();
        session.control<QLineEdit>(wizard_session::files, sel_file_page::source_edit)->setText("typed, not saved");
        session.cancel();
    }
    EXPECT_EQ(read_file(settings_file(config)).find("secret"), std::string::npos);
    wizard_session session(config);
    EXPECT_EQ(session.converter->src, pdf);
    EXPECT_EQ(session.converter->dest, files.file("out.doc"));
    EXPECT_TRUE(session.converter->convert_graphics) << "typing and ticking alone change nothing";
    EXPECT_TRUE(session.converter->physLayout_mode);
    EXPECT_EQ(session.converter->pages, "2-4");
    EXPECT_TRUE(session.converter->page_list.empty());
    EXPECT_EQ(session.converter->password, "");
}

// A stored dword of 5 loads as true, and saving writes the flag back as 1.
TEST(kept_settings, a_flag_stored_as_five_loads_as_on_and_is_stored_back_as_one)
{
    temp_folder config;
    std::filesystem::create_directories(config.file("Tessaly"));
    write_file(settings_file(config), "\"convert graphics\"=dword:00000005\n\"tables_mode\"=dword:00000000\n");
    {
        wizard_session session(config);
        EXPECT_TRUE(session.converter->convert_graphics);
        EXPECT_FALSE(session.converter->tables_mode);
    }
    const std::string kept = read_file(settings_file(config));
    EXPECT_NE(kept.find("\"convert graphics\"=dword:00000001"), std::string::npos) << kept;
}

// First run: recognition starts unticked, and ticking it with no languages set stores "deu+eng".
// Second run: languages set to "fra" before the page is reached tick the box and stay "fra". Third
// run: unticking clears the languages to empty.
TEST(kept_settings, recognition_is_ticked_off_at_first_and_its_languages_are_kept)
{
    temp_folder config, files;
    const std::string pdf = write_simple_pdf(files.file("in.pdf"));
    {
        wizard_session session(config);
        choose_files(session, pdf, files.file("out1.doc"));
        auto* ocr = session.control<QCheckBox>(wizard_session::settings, settings_page::ocr_box);
        EXPECT_FALSE(ocr->isChecked());
        EXPECT_EQ(ocr->text().toStdString(), "Text in gescannten Seiten &erkennen (OCR)");
        ocr->click();
        session.back();
        EXPECT_EQ(session.converter->ocr_languages, "deu+eng");
        session.cancel();
    }
    {
        wizard_session session(config);
        EXPECT_EQ(session.converter->ocr_languages, "deu+eng");
        session.converter->ocr_languages = "fra";
        choose_files(session, pdf, files.file("out2.doc"));
        EXPECT_TRUE(session.control<QCheckBox>(wizard_session::settings, settings_page::ocr_box)->isChecked());
        session.back();
        EXPECT_EQ(session.converter->ocr_languages, "fra") << "languages from the settings file stay";
        session.cancel();
    }
    wizard_session session(config);
    choose_files(session, pdf, files.file("out3.doc"));
    session.control<QCheckBox>(wizard_session::settings, settings_page::ocr_box)->click();
    session.back();
    EXPECT_EQ(session.converter->ocr_languages, "");
}
