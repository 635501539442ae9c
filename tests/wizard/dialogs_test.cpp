// Help, the report dialog of internal errors, and message boxes before the window is up.
#include "tests/wizard/wizard_session.h"

#include "wizard/dlg_error.h"
#include "wizard/sel_file_page.h"
#include "wizard/problem_report.h"

#include "GUI2/help_window.h"

#include "TK/tk_fname.h"
#include "TK/tk_regk.h"
#include "TK/tk_utils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

// The help file the wizard looks for beside the running program.
std::string help_beside_program()
{
    tk_fname name(get_module_path());
    name.set_extension(".html");
    return name.full();
}

} // namespace

// The help file is removed first, so the first F1 must report it missing and open no window. Only
// after the file is copied does F1 open it, and the Help button then moves the same window to the
// next page's topic.
TEST(help, f1_and_the_help_button_show_the_page_topic_in_the_help_window_and_a_missing_file_is_reported)
{
    temp_folder config;
    const std::string help = help_beside_program();
    // std::filesystem::remove returns false instead of throwing when the file is absent, so every
    // run starts without a help file whatever an earlier run left.
    std::filesystem::remove(help);
    wizard_session session(config);
    // F1 is a window shortcut: it fires only once the window is active.
    session.shell->activateWindow();
    // Without this wait the key click could arrive before activation, and the shortcut would not
    // fire.
    ASSERT_TRUE(QTest::qWaitForWindowActive(session.shell.get()));
    QTest::keyClick(session.shell.get(), Qt::Key_F1);
    // Exactly one recorded box shows the missing file was reported once and nothing else
    // complained.
    ASSERT_EQ(session.boxes.seen.size(), 1u);
    EXPECT_EQ(session.boxes.seen[0].text,
              "Die Hilfedatei konnte nicht gefunden werden. Bitte\ninstallieren Sie das Programm erneut.");
    // help_shown() stays null, so a failed lookup builds no help window.
    EXPECT_EQ(session.shell->help_shown(), nullptr);

    // copy_file without options throws if the target exists; the remove above ensures it does not.
    std::filesystem::copy_file(FOLIVERT_SOURCE_DIR "/wizard/help/fvwizard.html", help);
    // Activation is requested again before the second F1, since the shortcut only fires on an
    // active window.
    session.shell->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(session.shell.get()));
    QTest::keyClick(session.shell.get(), Qt::Key_F1);
    help_window* window = session.shell->help_shown();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Folivert – Hilfe");
    // The first page opens anchor "topic-1012" and, after next(), the Help button opens
    // "topic-1013", so each page maps to its own topic number.
    EXPECT_EQ(window->browser()->source().fragment(), "topic-1012");
    session.next();
    session.shell->button(QWizard::HelpButton)->click();
    // The file is deleted right after the click, so the checks below pass only if the page was
    // already loaded by the click itself.
    std::filesystem::remove(help);
    EXPECT_EQ(window->browser()->source().fragment(), "topic-1013");
    EXPECT_EQ(window->browser()->source().toLocalFile().toStdString(), help);
    // A scroll value above zero shows the browser moved to the anchor rather than staying at the
    // top of the page.
    EXPECT_GT(window->browser()->verticalScrollBar()->value(), 0) << "scrolled to the topic";
    // opened_urls records every URL handed to the desktop; empty means the help stayed inside the
    // program.
    EXPECT_TRUE(session.opened_urls.empty()) << "no browser needed";
}

// display_help(1013) opens the topic directly, so the history starts there and Back is disabled
// until the contents page is visited.
TEST(help, the_window_goes_back_and_forward_to_its_contents_and_finds_text_round_the_end)
{
    temp_folder config;
    const std::string help = help_beside_program();
    // overwrite_existing lets the copy succeed even when an earlier test left the file behind.
    std::filesystem::copy_file(FOLIVERT_SOURCE_DIR "/wizard/help/fvwizard.html", help,
                               std::filesystem::copy_options::overwrite_existing);
    wizard_session session(config);
    session.shell->display_help(1013);
    // Removing the file once it is shown means the contents, back and forward moves below must
    // work without reading the file again.
    std::filesystem::remove(help);
    help_window* window = session.shell->help_shown();
    ASSERT_NE(window, nullptr);
    QTextBrowser* text = window->browser();
    // The tool buttons are looked up by object name, so these names are part of what this test
    // pins down.
    const auto button = [&](const char* name) { return window->findChild<QToolButton*>(name); };
    EXPECT_FALSE(button("help_back")->isEnabled());
    button("help_contents")->click();
    EXPECT_EQ(text->source().fragment(), "inhalt");
    button("help_back")->click();
    EXPECT_EQ(text->source().fragment(), "topic-1013");
    button("help_forward")->click();
    EXPECT_EQ(text->source().fragment(), "inhalt");

    auto* search = window->findChild<QLineEdit*>("help_search");
    auto* result = window->findChild<QLabel*>("help_search_result");
    // Typing searches as the text is entered; lowercase "seite" selecting "Seite" shows the search
    // ignores case.
    QTest::keyClicks(search, "seite");
    EXPECT_EQ(text->textCursor().selectedText(), "Seite");
    // The offset of the first hit is the reference point for proving the search wraps.
    const int first = text->textCursor().selectionStart();
    // Return moves to the next hit, which must lie after the first one.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_GT(text->textCursor().selectionStart(), first);
    // Find-next is clicked until the selection returns to the first hit; the limit of 20 makes a
    // search that never wraps fail the check below instead of looping forever.
    for (int round = 0; round < 20 && text->textCursor().selectionStart() != first; ++round)
        button("help_find_next")->click();
    EXPECT_EQ(text->textCursor().selectionStart(), first) << "the search goes round the end";
    // The result label stays empty while hits are found.
    EXPECT_TRUE(result->text().isEmpty());
    // keyClicks appends to the field, so it now holds "seitexyz", which is the text the not-found
    // message quotes.
    QTest::keyClicks(search, "xyz");
    EXPECT_EQ(result->text(), "„seitexyz“ wurde nicht gefunden.");
}

// No wizard_session is built, so no shell window exists; the static error() and message() still
// show boxes, captioned with the bare word and without the prefix the files page tests expect once
// the window is up.
TEST(message_boxes, before_the_window_is_up_they_have_the_plain_caption)
{
    // box_answerer records each box shown while it lives, in order, so index 0 is the error and
    // index 1 the message.
    box_answerer boxes;
    wizard_shell::error("x");
    wizard_shell::message("y");
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_EQ(boxes.seen[0].caption, "Fehler");
    EXPECT_EQ(boxes.seen[1].caption, "Nachricht");
}

// In each round Escape is sent before the button click; exec() returning the clicked button's
// number proves Escape did not close the dialog first.
TEST(internal_error_dialog, ok_and_copy_end_it_with_their_number_and_escape_does_not)
{
    const std::string text = "Internal error: \n67 5F 77 69 7A 5C 31 32 32";
    for (const int button : {dlg_error_ex::ok_button, dlg_error_ex::copy_button}) {
        // Clearing the clipboard each round makes the empty-text check for ok meaningful and keeps
        // the copy round's text from leaking into another round.
        QApplication::clipboard()->clear();
        dlg_error_ex dialog(text);
        // Without a parent the title is the plain word "Error".
        EXPECT_EQ(dialog.windowTitle(), "Error");
        // The label with object name "1320" must show the report text unchanged, line break
        // included.
        EXPECT_EQ(dialog.findChild<QLabel*>("1320")->text().toStdString(), text);
        // exec() blocks, so the key and click are scheduled to run inside its event loop 50 ms
        // later; the timer is tied to the dialog's life.
        QTimer::singleShot(50, &dialog, [&] {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            dialog.findChild<QPushButton*>(QString::number(button))->click();
        });
        EXPECT_EQ(dialog.exec(), button);
        // Only the copy button puts the report on the clipboard; ok leaves it empty.
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), button == dlg_error_ex::copy_button ? text : "");
    }
}

// The support address is written to the current user's settings key before the dialog is built.
// Return on the focused widget must end the dialog with send_button and hand exactly one mailto
// URL to the desktop.
TEST(internal_error_dialog, enter_mails_the_report_to_the_support_address_of_the_settings)
{
    temp_folder config;
    wizard_session session(config);
    tk_reg_key key;
    // create and set_value report success as 0, and the test stops here if either fails.
    ASSERT_EQ(key.create(tk_reg_root::current_user, settings_key_path), 0);
    ASSERT_EQ(key.set_value("support address", "reports@example.org"), 0);
    const std::string text = "Internal error: \n66 76 5F 73 68 65 6C 5C 35 36 32";
    dlg_error_ex dialog(text, session.shell.get());
    // With the shell as parent, the title gains the wizard's caption prefix before "Error".
    EXPECT_EQ(dialog.windowTitle(), "Folivert 3.1  Error");
    // Button "1112" reads as sending because an address is configured.
    EXPECT_EQ(dialog.findChild<QPushButton*>("1112")->text(), "Fehlermeldung senden");
    // Return goes to whichever widget has focus, so this also checks that Return by default leads
    // to sending.
    QTimer::singleShot(50, &dialog, [&] { QTest::keyClick(dialog.focusWidget(), Qt::Key_Return); });
    EXPECT_EQ(dialog.exec(), dlg_error_ex::send_button);
    ASSERT_EQ(session.opened_urls.size(), 1u);
    const QUrl mail = session.opened_urls[0];
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), "reports@example.org");
    const QUrlQuery fields(mail);
    // FullyDecoded undoes percent-encoding, so subject and body compare as plain text; the body
    // must equal the report, newline included.
    EXPECT_EQ(fields.queryItemValue("subject", QUrl::FullyDecoded), "Bug report on Folivert 3.1 ");
    EXPECT_EQ(fields.queryItemValue("body", QUrl::FullyDecoded).toStdString(), text);
}

// Without a built-in support address, button "1112" saves the report to a file instead of mailing
// it. A cancelled save leaves the report dialog open, and a completed save ends it with
// send_button.
TEST(internal_error_dialog, without_a_support_address_the_report_is_saved_as_a_file_and_no_mail_goes_out)
{
    // FV_SUPPORT_ADDRESS is a build-time string; only an empty one lets this test run.
    if (std::string(FV_SUPPORT_ADDRESS).size() > 0) GTEST_SKIP() << "built with a support address";
    temp_folder config, files;
    wizard_session session(config);
    const std::string text = "Internal error: \n66 76 5F 73 68 65 6C 5C 35 36 32";
    dlg_error_ex dialog(text, session.shell.get());
    auto* save = dialog.findChild<QPushButton*>("1112");
    EXPECT_EQ(save->text(), "Fehlermeldung speichern...");
    // A cancelled file dialog leaves the report dialog open for copying instead.
    bool still_open = false;
    const auto answer_file_dialog = [&](const std::string& chosen) {
        auto* file_dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(file_dialog, nullptr);
        // An empty choice cancels the file dialog; the comma expression lets that branch return
        // void like the other path.
        if (chosen.empty()) return QMetaObject::invokeMethod(file_dialog, "reject"), void();
        // "fileNameEdit" is the name field of Qt's widget-based file dialog.
        file_dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(chosen));
        QMetaObject::invokeMethod(file_dialog, "accept");
    };
    QTimer::singleShot(50, &dialog, [&] {
        // Each answer is scheduled before its click, because click() blocks in the file dialog's
        // modal loop until the timer answers it.
        QTimer::singleShot(100, [&] { answer_file_dialog(""); });
        save->click();
        // Read right after the cancelled file dialog returns, before the second click.
        still_open = dialog.isVisible();
        QTimer::singleShot(100, [&] { answer_file_dialog(files.file("report")); });
        save->click();
    });
    // A completed save ends the dialog with the same number as mailing.
    EXPECT_EQ(dialog.exec(), dlg_error_ex::send_button);
    EXPECT_TRUE(still_open);
    EXPECT_TRUE(session.opened_urls.empty());
    // The typed "report" gains ".txt"; the file holds the subject line, a blank line, the report
    // and a final newline.
    EXPECT_EQ(read_file(files.file("report.txt")), "Bug report on Folivert 3.1 \n\n" + text + "\n");
}

// Each browse must open the save dialog in the field's folder, prefilled with the field's base
// name, and append ".doc" unless the name already ends in lowercase ".doc": "report" gives
// report.doc, "letter.doc" stays, and "LOUD.DOC" gives LOUD.DOC.doc.
TEST(file_dialogs, the_save_dialog_starts_from_the_field_and_appends_the_default_extension)
{
    temp_folder config, files;
    wizard_session session(config);
    session.next();
    auto* destination = session.control<QLineEdit>(wizard_session::files, sel_file_page::destination_edit);
    destination->setText(QString::fromStdString(files.file("old.doc")));
    const struct {
        const char* typed;
        const char* chosen;
    } cases[] = {{"report", "report.doc"}, {"letter.doc", "letter.doc"}, {"LOUD.DOC", "LOUD.DOC.doc"}};
    for (const auto& c : cases) {
        // The expected prefill is read before each browse, since each case changes the field:
        // "old", then "report", then "letter".
        const std::string base_before = std::filesystem::path(destination->text().toStdString()).stem().string();
        QString folder, prefilled;
        // Armed before the click, because the click blocks in the dialog's modal loop.
        QTimer::singleShot(100, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            folder = dialog->directory().absolutePath();
            prefilled = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(c.typed);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        session.control<QPushButton>(wizard_session::files, sel_file_page::browse_destination_button)->click();
        EXPECT_EQ(folder.toStdString(), files.path());
        EXPECT_EQ(destination->text().toStdString(), files.file(c.chosen)) << c.typed;
        EXPECT_EQ(prefilled.toStdString(), base_before);
    }
}

// The real program runs as a child with every display variable emptied, so no graphics platform
// can start; it must print the German message on stderr and exit with 255.
TEST(start_up, without_a_display_the_wizard_says_so_and_ends_with_255)
{
    temp_folder config;
    const run_result result = run_program({FVWIZARD_PATH}, -1,
                                          {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""},
                                           {"XDG_CONFIG_HOME", config.path()}});
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.err, "Fehler bei der Initialisierung der Grafik-Bibliothek\n");
    EXPECT_FALSE(file_exists(settings_file(config))) << "nothing was started";
}

// Clearing the source field leaves the open dialog no path to start from, so it must fall back to
// the documents folder or home. The filter list must be exactly the PDF filter and the catch-all,
// each once.
TEST(file_dialogs, the_open_dialog_speaks_german_shows_each_pattern_once_and_starts_among_the_documents)
{
    temp_folder config;
    wizard_session session(config);
    session.next();
    session.control<QLineEdit>(wizard_session::files, sel_file_page::source_edit)->clear();
    QStringList filters;
    QString folder;
    QStringList buttons;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        folder = dialog->directory().absolutePath();
        // Every push button's text is collected, because a German "Abbrechen" shows the
        // translation loaded in main took effect.
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) buttons << button->text();
        QMetaObject::invokeMethod(dialog, "reject");
    });
    session.control<QPushButton>(wizard_session::files, sel_file_page::browse_source_button)->click();
    EXPECT_EQ(filters, (QStringList{"PDF-Dateien (*.pdf)", "Alle Dateien (*)"}));
    EXPECT_TRUE(buttons.contains("Abbrechen")) << buttons.join('|').toStdString();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Either folder is accepted as the starting point.
    EXPECT_TRUE(folder == documents || folder == QDir::homePath()) << folder.toStdString();
    // folder has no trailing slash, so one is appended before comparing with the folder() string.
    EXPECT_NE(folder.toStdString() + "/", tk_fname("").folder()) << "not the program's folder";
}

// For each page, label and button texts are collected, and the character after the first "&" is
// the mnemonic. Z, W and H are taken in advance by the wizard's own buttons.
TEST(keyboard, no_field_of_a_page_shares_its_mnemonic_with_another_or_with_a_button)
{
    temp_folder config;
    wizard_session session(config);
    const auto mnemonic = [](const QString& text) -> QChar {
        const qsizetype at = text.indexOf('&');
        // Upper-casing makes "&e" and "&E" clash; a text without "&", or ending in one, yields a
        // null character and is skipped.
        return at >= 0 && at + 1 < text.size() ? text[at + 1].toUpper() : QChar();
    };
    for (int page : {wizard_session::welcome, wizard_session::files, wizard_session::settings,
                     wizard_session::progress, wizard_session::finish}) {
        // taken is reset for every page, so the same letter may appear on different pages.
        QStringList taken{"Z", "W", "H"}; // < Zurück, Weiter >, Hilfe
        QStringList texts;
        for (const QLabel* label : session.shell->page(page)->findChildren<QLabel*>()) texts << label->text();
        for (const QAbstractButton* button : session.shell->page(page)->findChildren<QAbstractButton*>())
            texts << button->text();
        for (const QString& text : texts) {
            const QChar key = mnemonic(text);
            if (key.isNull()) continue;
            EXPECT_FALSE(taken.contains(key)) << page << ": " << text.toStdString();
            taken << key;
        }
    }
}

// luminance is the WCAG relative luminance and ratio its contrast ratio, with 4.5 as the minimum.
// For example, white text (1.0) on #3d3d3d (about 0.047) gives (1.05)/(0.097), about 10.9.
TEST(contrast, every_text_of_every_page_stands_out_from_its_background_in_light_and_dark_themes)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // A dark desktop's colours, as qt6ct's "darker" scheme gives them.
    QPalette dark(QColor("#424245"), QColor("#222020"));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::All, role, Qt::white);
    dark.setColor(QPalette::Base, QColor("#3d3d3d"));
    // The default palette is captured before any change and restored at the end, so later tests
    // start from it.
    const QPalette light = QApplication::palette();
    for (const QPalette& theme : {light, dark}) {
        QApplication::setPalette(theme);
        temp_folder config;
        // A new session per theme builds its widgets under the palette just set.
        wizard_session session(config);
        for (int page : {wizard_session::welcome, wizard_session::files, wizard_session::settings,
                         wizard_session::progress, wizard_session::finish})
            for (const QLabel* label : session.shell->page(page)->findChildren<QLabel*>()) {
                if (label->text().isEmpty()) continue;
                // Disabled labels are measured with their disabled colours.
                const QPalette::ColorGroup group = label->isEnabled() ? QPalette::Active : QPalette::Disabled;
                const double text = luminance(label->palette().color(group, label->foregroundRole()));
                const double ground = luminance(label->palette().color(group, label->backgroundRole()));
                const double ratio = (std::max(text, ground) + 0.05) / (std::min(text, ground) + 0.05);
                EXPECT_GE(ratio, 4.5) << page << ": " << label->text().toStdString();
            }
    }
    QApplication::setPalette(light);
}
