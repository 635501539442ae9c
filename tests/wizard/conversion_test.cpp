// The progress and finish pages: a whole conversion, cancelling one, opening the result.
#include "tests/wizard/wizard_session.h"

#include "wizard/finish_page.h"
#include "wizard/progress_page.h"
#include "wizard/sel_file_page.h"
#include "wizard/settings_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The button state the wizard shows while a conversion is running.
bool only_cancel_enabled(const wizard_shell& shell)
{
    return !shell.button(QWizard::BackButton)->isEnabled() && !shell.button(QWizard::NextButton)->isEnabled() &&
           shell.button(QWizard::CancelButton)->isEnabled();
}

// Counts the folder's entries without descending into subfolders.
int files_in(const std::string& folder)
{
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

} // namespace

// The session lives in its own block, so it is torn down before the written document is read and
// checked.
TEST(conversion, runs_through_the_progress_page_to_the_finish_page_and_opens_the_document)
{
    temp_folder config, files;
    const std::string destination = files.file("out.doc");
    {
        wizard_session session(config);
        // A three-page source, so the counter should end at "3 von 3".
        choose_files(session, write_simple_pdf(files.file("in.pdf"), 3), destination);
        session.next();
        ASSERT_EQ(session.current_id(), wizard_session::progress);
        ASSERT_TRUE(session.wait_for([&] { return session.current_id() == wizard_session::finish; }));
        const auto* counter = session.control<QLabel>(wizard_session::progress, progress_page::page_counter);
        EXPECT_EQ(counter->text(), "Verarbeite Seite 3 von 3");
        EXPECT_FALSE(session.shell->button(QWizard::HelpButton)->isEnabled());
        EXPECT_FALSE(session.shell->button(QWizard::BackButton)->isEnabled());
        EXPECT_TRUE(session.control<QCheckBox>(wizard_session::finish, finish_page::open_box)->isChecked());
        // With the open box ticked, finishing hides the shell and asks for exactly one URL, the
        // destination.
        session.next();
        EXPECT_TRUE(session.shell->isHidden());
        ASSERT_EQ(session.opened_urls.size(), 1u);
        EXPECT_EQ(session.opened_urls[0].toLocalFile().toStdString(), destination);
    }
    const std::string rtf = read_file(destination);
    EXPECT_TRUE(rtf.starts_with("{\\rtf"));
    EXPECT_EQ(brace_balance(rtf), 0);
    EXPECT_EQ(count_of(rtf, "Page "), 3);
}

// Builds a path over 260 bytes with spaces, umlauts and an en dash, and checks conversion and
// opening still work on it.
TEST(conversion, a_long_path_with_blanks_and_umlauts_converts_and_opens)
{
    temp_folder config, files;
    std::string folder = files.path();
    for (const char* part : {"/Ein sehr langer Ordnername mit Umlauten äöü ÄÖÜ ß und Leerzeichen",
                             "/Jahresberichte 2026 – Übersicht für die Geschäftsführung", "/endgültige Fassungen",
                             "/nach der Prüfung durch den Aufsichtsrat"})
        folder += part;
    std::filesystem::create_directories(folder);
    const std::string name = folder + "/Größenübersicht der Jahresberichte für das Geschäftsjahr 2026";
    ASSERT_GT(name.size(), 260u);
    {
        wizard_session session(config);
        session.next();
        auto* source = session.control<QLineEdit>(wizard_session::files, sel_file_page::source_edit);
        source->setText(QString::fromStdString(write_simple_pdf(name + ".pdf")));
        // Moving focus off the source field and processing events lets the page react to the
        // edited source. The destination is then expected to be the source name with ".doc".
        source->setFocus();
        session.control<QLineEdit>(wizard_session::files, sel_file_page::destination_edit)->setFocus();
        QApplication::processEvents();
        session.next();
        session.next();
        ASSERT_TRUE(session.wait_for([&] { return session.current_id() == wizard_session::finish; }));
        session.next();
        ASSERT_EQ(session.opened_urls.size(), 1u);
        EXPECT_EQ(session.opened_urls[0].toLocalFile().toStdString(), name + ".doc");
        // No message box may appear along the way.
        EXPECT_TRUE(session.boxes.seen.empty());
    }
    EXPECT_TRUE(read_file(name + ".doc").starts_with("{\\rtf"));
}

TEST(conversion, unticking_open_on_finish_opens_nothing_and_is_kept)
{
    temp_folder config, files;
    {
        wizard_session session(config);
        choose_files(session, write_simple_pdf(files.file("in.pdf")), files.file("out.doc"));
        session.next();
        ASSERT_TRUE(session.wait_for([&] { return session.current_id() == wizard_session::finish; }));
        session.control<QCheckBox>(wizard_session::finish, finish_page::open_box)->click();
        session.next();
        EXPECT_TRUE(session.opened_urls.empty());
    }
    // A new session on the same config folder shows the unticked choice was stored.
    wizard_session next_run(config);
    EXPECT_FALSE(next_run.converter->open_on_exit);
}

TEST(conversion, cancelling_a_running_conversion_leaves_a_closed_document_that_opens)
{
    temp_folder config, files;
    const std::string destination = files.file("long.doc");
    {
        wizard_session session(config);
        // Pictures on and 400 pages keep the conversion running long enough to cancel it after
        // page 2.
        session.converter->convert_graphics = true;
        choose_files(session, write_simple_pdf(files.file("long.pdf"), 400), destination);
        session.next();
        ASSERT_TRUE(session.wait_for([&] { return session.converter->current_page_index >= 2; }));
        EXPECT_TRUE(only_cancel_enabled(*session.shell));
        session.cancel();
        EXPECT_TRUE(session.shell->isHidden());
    }
    const std::string rtf = read_file(destination);
    EXPECT_TRUE(rtf.starts_with("{\\rtf"));
    EXPECT_EQ(brace_balance(rtf), 0);
    EXPECT_LT(count_of(rtf, "Page "), 400);
    // Only long.pdf and long.doc may remain in the folder.
    EXPECT_EQ(files_in(files.path()), 2) << "no temporary file is left beside the document";
    temp_folder reader;
    // LibreOffice must still read the cut-short document and find its first page.
    const std::string text = libreoffice_convert(reader, destination, "txt:Text");
    ASSERT_FALSE(text.empty());
    EXPECT_NE(read_file(text).find("Page 1"), std::string::npos);
}

TEST(conversion, answering_no_to_cancel_keeps_the_conversion_going)
{
    temp_folder config, files;
    wizard_session session(config);
    choose_files(session, write_simple_pdf(files.file("in.pdf"), 30), files.file("out.doc"));
    session.next();
    // The next confirmation box is answered No, so Cancel must not stop the conversion.
    session.boxes.plan(QMessageBox::No);
    session.shell->button(QWizard::CancelButton)->click();
    ASSERT_EQ(session.boxes.seen.size(), 1u);
    EXPECT_EQ(session.boxes.seen[0].text, "Sind Sie sicher, dass Sie den Assistenten beenden möchten?");
    EXPECT_TRUE(session.wait_for([&] { return session.current_id() == wizard_session::finish; }));
}

TEST(conversion, a_failing_conversion_shows_its_error_and_leaves_the_way_back_open)
{
    temp_folder config, files;
    wizard_session session(config);
    const std::string source = write_simple_pdf(files.file("in.pdf"), 2);
    choose_files(session, source, files.file("out.doc"));
    // The document goes away between the check on Next and the conversion.
    std::filesystem::remove(source);
    session.next();
    ASSERT_TRUE(session.wait_for([&] { return !session.boxes.seen.empty(); }));
    EXPECT_EQ(session.boxes.seen[0].caption, "Folivert 3.1  Fehler");
    // After the error, Back becomes available while Next stays off, and Back leads to the settings
    // page.
    ASSERT_TRUE(session.wait_for([&] { return session.shell->button(QWizard::BackButton)->isEnabled(); }));
    EXPECT_EQ(session.current_id(), wizard_session::progress);
    EXPECT_FALSE(session.shell->button(QWizard::NextButton)->isEnabled());
    session.back();
    EXPECT_EQ(session.current_id(), wizard_session::settings);
}

TEST(conversion, recognition_languages_that_are_not_installed_are_named_before_any_page)
{
    temp_folder config, files;
    wizard_session session(config);
    choose_files(session, write_simple_pdf(files.file("in.pdf"), 2), files.file("out.doc"));
    session.converter->ocr_languages = "kat_old";
    session.control<QCheckBox>(wizard_session::settings, settings_page::ocr_box)->setChecked(true);
    session.next();
    ASSERT_TRUE(session.wait_for([&] { return !session.boxes.seen.empty(); }));
    EXPECT_EQ(session.boxes.seen[0].text, "Die Sprachdaten „kat_old“ für die Texterkennung (OCR) sind nicht installiert.\r "
                                          "Bitte installieren Sie das Paket tesseract-ocr-kat-old.");
    // Only in.pdf is there, so nothing was written before the missing language was reported.
    EXPECT_EQ(files_in(files.path()), 1);
    ASSERT_TRUE(session.wait_for([&] { return session.shell->button(QWizard::BackButton)->isEnabled(); }));
}

TEST(conversion, a_page_range_beyond_the_document_is_refused_on_the_settings_page)
{
    temp_folder config, files;
    wizard_session session(config);
    choose_files(session, write_simple_pdf(files.file("in.pdf"), 3), files.file("out.doc"));
    session.control<QRadioButton>(wizard_session::settings, settings_page::some_pages_radio)->click();
    auto* pages = session.control<QLineEdit>(wizard_session::settings, settings_page::pages_edit);
    // Page 50 lies beyond the three-page document, so the settings page refuses it with a box and
    // does not move on.
    pages->setText("50");
    session.next();
    EXPECT_EQ(session.current_id(), wizard_session::settings);
    ASSERT_EQ(session.boxes.seen.size(), 1u);
    EXPECT_EQ(session.boxes.seen[0].text, "Der Seitenbereich enthält keine Seite des PDF-Dokuments: es hat 3 Seiten.\n"
                                          "Bitte korrigieren Sie den Seitenbereich.");
    EXPECT_EQ(files_in(files.path()), 1) << "nothing was converted";
    // A range with at least one real page is accepted, and the conversion runs to the finish page.
    pages->setText("2,50");
    session.next();
    EXPECT_EQ(session.current_id(), wizard_session::progress) << "a page beyond the end counts as done";
    ASSERT_TRUE(session.wait_for([&] { return session.current_id() == wizard_session::finish; }));
}
