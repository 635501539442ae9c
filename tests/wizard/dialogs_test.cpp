// Help, the report dialog of internal errors, and message boxes before the window is up.
#include "tests/wizard/wizard_session.h"

#include "wizard/dlg_error.h"
#include "wizard/sel_file_page.h"
#include "wizard/problem_report.h"

#include "TK/tk_fname.h"
#include "TK/tk_utils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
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

TEST(help, f1_opens_the_page_topic_and_a_missing_file_is_reported)
{
    temp_folder config;
    const std::string help = help_beside_program();
    std::filesystem::remove(help);
    wizard_session session(config);
    QTest::keyClick(session.shell.get(), Qt::Key_F1);
    ASSERT_EQ(session.boxes.seen.size(), 1u);
    EXPECT_EQ(session.boxes.seen[0].text,
              "Die Hilfedatei konnte nicht gefunden werden. Bitte\ninstallieren Sie das Programm erneut.");

    std::filesystem::copy_file(FOLIVERT_SOURCE_DIR "/wizard/help/fvwizard.html", help);
    session.shell->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(session.shell.get()));
    QTest::keyClick(session.shell.get(), Qt::Key_F1);
    session.next();
    session.shell->button(QWizard::HelpButton)->click();
    std::filesystem::remove(help);
    ASSERT_EQ(session.opened_urls.size(), 2u);
    EXPECT_EQ(session.opened_urls[0].fragment(), "topic-1012");
    EXPECT_EQ(session.opened_urls[1].fragment(), "topic-1013");
    EXPECT_EQ(session.opened_urls[1].toLocalFile().toStdString(), help);
}

TEST(message_boxes, before_the_window_is_up_they_have_the_plain_caption)
{
    box_answerer boxes;
    wizard_shell::error("x");
    wizard_shell::message("y");
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_EQ(boxes.seen[0].caption, "Fehler");
    EXPECT_EQ(boxes.seen[1].caption, "Nachricht");
}

TEST(internal_error_dialog, each_button_ends_it_with_its_number_and_escape_does_not)
{
    const std::string text = "Internal error: \n67 5F 77 69 7A 5C 31 32 32";
    for (const int button : {dlg_error_ex::ok_button, dlg_error_ex::copy_button, dlg_error_ex::send_button}) {
        QApplication::clipboard()->clear();
        dlg_error_ex dialog(text);
        EXPECT_EQ(dialog.windowTitle(), "Error");
        EXPECT_EQ(dialog.findChild<QLabel*>("1320")->text().toStdString(), text);
        QTimer::singleShot(50, &dialog, [&] {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            dialog.findChild<QPushButton*>(QString::number(button))->click();
        });
        EXPECT_EQ(dialog.exec(), button);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), button == dlg_error_ex::copy_button ? text : "");
    }
}

TEST(internal_error_dialog, enter_sends_the_report_as_a_mail_to_the_maker)
{
    temp_folder config;
    wizard_session session(config);
    const std::string text = "Internal error: \n66 76 5F 73 68 65 6C 5C 35 36 32";
    dlg_error_ex dialog(text, session.shell.get());
    EXPECT_EQ(dialog.windowTitle(), "Folivert 3.1  Error");
    QTimer::singleShot(50, &dialog, [&] { QTest::keyClick(dialog.focusWidget(), Qt::Key_Return); });
    EXPECT_EQ(dialog.exec(), dlg_error_ex::send_button);
    ASSERT_EQ(session.opened_urls.size(), 1u);
    const QUrl mail = session.opened_urls[0];
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), FV_SUPPORT_ADDRESS);
    const QUrlQuery fields(mail);
    EXPECT_EQ(fields.queryItemValue("subject", QUrl::FullyDecoded), "Bug report on Folivert 3.1 ");
    EXPECT_EQ(fields.queryItemValue("body", QUrl::FullyDecoded).toStdString(), text);
}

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
        const std::string base_before = std::filesystem::path(destination->text().toStdString()).stem().string();
        QString folder, prefilled;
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
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) buttons << button->text();
        QMetaObject::invokeMethod(dialog, "reject");
    });
    session.control<QPushButton>(wizard_session::files, sel_file_page::browse_source_button)->click();
    EXPECT_EQ(filters, (QStringList{"PDF-Dateien (*.pdf)", "Alle Dateien (*)"}));
    EXPECT_TRUE(buttons.contains("Abbrechen")) << buttons.join('|').toStdString();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_TRUE(folder == documents || folder == QDir::homePath()) << folder.toStdString();
    EXPECT_NE(folder.toStdString() + "/", tk_fname("").folder()) << "not the program's folder";
}

TEST(keyboard, no_field_of_a_page_shares_its_mnemonic_with_another_or_with_a_button)
{
    temp_folder config;
    wizard_session session(config);
    const auto mnemonic = [](const QString& text) -> QChar {
        const qsizetype at = text.indexOf('&');
        return at >= 0 && at + 1 < text.size() ? text[at + 1].toUpper() : QChar();
    };
    for (int page : {wizard_session::welcome, wizard_session::files, wizard_session::settings,
                     wizard_session::progress, wizard_session::finish}) {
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

TEST(contrast, every_text_of_every_page_stands_out_from_its_background)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    temp_folder config;
    wizard_session session(config);
    for (int page : {wizard_session::welcome, wizard_session::files, wizard_session::settings,
                     wizard_session::progress, wizard_session::finish})
        for (const QLabel* label : session.shell->page(page)->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            const QPalette::ColorGroup group = label->isEnabled() ? QPalette::Active : QPalette::Disabled;
            const double text = luminance(label->palette().color(group, label->foregroundRole()));
            const double ground = luminance(label->palette().color(group, label->backgroundRole()));
            const double ratio = (std::max(text, ground) + 0.05) / (std::min(text, ground) + 0.05);
            EXPECT_GE(ratio, 4.5) << page << ": " << label->text().toStdString();
        }
}
