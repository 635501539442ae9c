// The files page: what Next accepts and refuses, the proposed destination, dropped files.
#include "tests/wizard/wizard_session.h"

#include "conv/pdf_open.h"
#include "wizard/sel_file_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// One refused pair of fields: the box caption and text expected for it, and a name that labels the
// trace.
struct refused_case {
    const char* name;
    std::string source;
    std::string destination;
    std::string caption;
    std::string text;
};

} // namespace

// Every case gets a fresh session sharing one config; Next must keep the files page and show
// exactly one box. Empty fields get the "Nachricht" caption, and the other cases get "Fehler".
TEST(files_page, next_refuses_each_faulty_choice_with_its_message_and_stays)
{
    temp_folder config, files;
    const std::string pdf = write_simple_pdf(files.file("in.pdf"));
    write_file(files.file("not.pdf"), "no PDF at all");
    // A real directory, so the destination can name a folder instead of a file.
    std::filesystem::create_directory(files.file("folder"));
    const std::string error = "Folivert 3.1  Fehler";
    const std::string note = "Folivert 3.1  Nachricht";
    const refused_case cases[] = {
        {"no source", "", files.file("out.doc"), note, "Geben Sie den Quelldateinamen ein"},
        {"no destination", pdf, "", note, "Geben Sie den Zieldateinamen ein"},
        {"missing source", files.file("gone.pdf"), files.file("out.doc"), error,
         "Quelldatei existiert nicht.\nBitte überprüfen Sie den angegebenen Dateinamen."},
        {"not a PDF", files.file("not.pdf"), files.file("out.doc"), error, pdf_unreadable_text},
        {"a folder as destination", pdf, files.file("folder"), error,
         "Destination name should specify a file, not folder."},
        {"a missing folder", pdf, files.file("nowhere/out.doc"), error,
         "Zielpfad existiert nicht.\r\nBitte überprüfen Sie den angegebenen Pfad."},
        {"the source as destination", pdf, pdf, error, destination_is_source_text},
    };
    for (const refused_case& c : cases) {
        SCOPED_TRACE(c.name);
        wizard_session session(config);
        choose_files(session, c.source, c.destination);
        EXPECT_EQ(session.current_id(), wizard_session::files);
        ASSERT_EQ(session.boxes.seen.size(), 1u);
        EXPECT_EQ(session.boxes.seen[0].caption, c.caption);
        EXPECT_EQ(session.boxes.seen[0].text, c.text);
    }
    // Checked after all cases, the source-as-destination one included.
    EXPECT_TRUE(file_exists(pdf)) << "the source is never deleted";
}

// qpdf encrypts with user password "user", owner password "owner" and 256-bit keys. Only "user"
// reaches the settings page; the empty and the wrong password must both give wrong_password_text.
TEST(files_page, a_wrong_password_is_refused_before_the_settings_page)
{
    temp_folder config, files;
    const std::string plain = write_simple_pdf(files.file("plain.pdf"));
    const std::string locked = files.file("locked.pdf");
    ASSERT_EQ(run_program({"/usr/bin/qpdf", "--encrypt", "user", "owner", "256", "--", plain, locked}).status, 0);
    for (const char* password : {"", "wrong", "user"}) {
        SCOPED_TRACE(password);
        wizard_session session(config);
        // The password is set on the converter before choose_files, which is where the page takes
        // its starting value.
        session.converter->password = password;
        choose_files(session, locked, files.file("out.doc"));
        const bool right = std::string(password) == "user";
        EXPECT_EQ(session.current_id(), right ? wizard_session::settings : wizard_session::files);
        if (!right) {
            ASSERT_EQ(session.boxes.seen.size(), 1u);
            EXPECT_EQ(session.boxes.seen[0].text, wrong_password_text);
        }
    }
}

// boxes.plan sets the answer for the overwrite question: No keeps both the old file and the page,
// and Yes deletes the file and moves on to settings.
TEST(files_page, an_existing_destination_is_deleted_only_when_the_user_agrees)
{
    temp_folder config, files;
    const std::string pdf = write_simple_pdf(files.file("in.pdf"));
    const std::string old = files.file("old.doc");
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        // Rewritten each round, so both answers start from an existing destination.
        write_file(old, "previous document");
        wizard_session session(config);
        session.boxes.plan(answer);
        choose_files(session, pdf, old);
        ASSERT_EQ(session.boxes.seen.size(), 1u);
        EXPECT_EQ(session.boxes.seen[0].caption, "Folivert 3.1  Frage");
        EXPECT_EQ(session.boxes.seen[0].text, "Zieldatei existiert bereits. Überschreiben?");
        const bool yes = answer == QMessageBox::Yes;
        EXPECT_EQ(session.current_id(), yes ? wizard_session::settings : wizard_session::files);
        EXPECT_EQ(file_exists(old), !yes);
    }
}

// Moving focus from the source field proposes the source's stem plus ".doc". It goes in the
// current destination's folder, or the source's folder when the destination is empty, and relative
// folders resolve against the working directory. For example, "/in/report.pdf" with "/out/old.rtf"
// gives "/out/report.doc", and "paper.v2.pdf" gives cwd/paper.v2.doc, so only the last extension
// is replaced.
TEST(files_page, leaving_the_source_field_proposes_a_destination_beside_the_chosen_folder)
{
    temp_folder config;
    wizard_session session(config);
    session.next();
    auto* source = session.control<QLineEdit>(wizard_session::files, sel_file_page::source_edit);
    auto* destination = session.control<QLineEdit>(wizard_session::files, sel_file_page::destination_edit);
    const std::string cwd = std::filesystem::current_path().string();
    struct {
        const char* source;
        const char* destination_before;
        std::string expected;
    } cases[] = {
        {"", "/keep/me.doc", "/keep/me.doc"},
        {"/in/report.pdf", "", "/in/report.doc"},
        {"/in/report.pdf", "/out/old.rtf", "/out/report.doc"},
        {"paper.v2.pdf", "", cwd + "/paper.v2.doc"},
        {"/in/report.pdf", "rel/x.doc", cwd + "/rel/report.doc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        destination->setText(c.destination_before);
        // Focus is set before the text, so moving focus away afterwards fires the leave with the
        // new text in place.
        source->setFocus();
        source->setText(c.source);
        destination->setFocus();
        // Lets the focus change be delivered before the field is read.
        QApplication::processEvents();
        EXPECT_EQ(destination->text().toStdString(), c.expected);
    }
}

// A PDF dropped on the welcome or files page is taken; a text file is not, and once the settings
// page is reached even a PDF is refused. A taken drop shows the files page with the source set and
// "dropped.doc" beside it.
TEST(files_page, a_pdf_dropped_on_the_window_before_the_settings_fills_the_source_and_the_destination)
{
    temp_folder config, files;
    const std::string pdf = write_simple_pdf(files.file("dropped.pdf"));
    const std::string text = files.file("notes.txt");
    write_file(text, "x");
    const struct {
        int nexts; // pages gone on before the drop
        std::string dropped;
        bool taken;
    } cases[] = {{0, pdf, true}, {1, pdf, true}, {1, text, false}, {2, pdf, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nexts);
        wizard_session session(config);
        if (c.nexts == 1) session.next();
        if (c.nexts == 2) choose_files(session, write_simple_pdf(files.file("chosen.pdf")), files.file("chosen.doc"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(c.dropped))});
        // The drag-enter decides acceptance, and the drop is sent only when it was accepted, as in
        // a real drag.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(session.shell.get(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken);
        if (!c.taken) continue;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(session.shell.get(), &drop);
        EXPECT_EQ(session.current_id(), wizard_session::files);
        EXPECT_EQ(session.control<QLineEdit>(wizard_session::files, sel_file_page::source_edit)->text().toStdString(),
                  pdf);
        EXPECT_EQ(
            session.control<QLineEdit>(wizard_session::files, sel_file_page::destination_edit)->text().toStdString(),
            files.file("dropped.doc"));
    }
}

// A preset password ticks the box and enables the field. Unticking disables the field but keeps
// its text; only leaving the page clears the converter's password.
TEST(files_page, unticking_the_password_box_disables_the_field_and_forgets_the_password)
{
    temp_folder config, files;
    const std::string pdf = write_simple_pdf(files.file("in.pdf"));
    wizard_session session(config);
    session.converter->password = "secret";
    session.next();
    auto* field = session.control<QLineEdit>(wizard_session::files, sel_file_page::password_edit);
    auto* box = session.control<QCheckBox>(wizard_session::files, sel_file_page::password_box);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(field->isEnabled());
    box->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(field->isEnabled());
    EXPECT_EQ(field->text(), "secret");
    session.back();
    EXPECT_EQ(session.converter->password, "");
}

TEST(files_page, a_source_named_without_its_folder_becomes_absolute_on_leaving_the_page)
{
    temp_folder config, files;
    write_simple_pdf(files.file("in.pdf"));
    const std::filesystem::path started_in = std::filesystem::current_path();
    // The working directory is process-wide; only EXPECT checks lie between here and the restore,
    // and the inner block destroys the session first.
    std::filesystem::current_path(files.path());
    {
        wizard_session session(config);
        choose_files(session, "in.pdf", files.file("out.doc"));
        EXPECT_EQ(session.current_id(), wizard_session::settings);
        EXPECT_EQ(session.converter->src, files.file("in.pdf"));
        session.back();
        EXPECT_EQ(session.control<QLineEdit>(wizard_session::files, sel_file_page::source_edit)->text().toStdString(),
                  files.file("in.pdf"));
    }
    std::filesystem::current_path(started_in);
}

// Five pasted forms are tried: a trailing newline, surrounding spaces, single quotes, double
// quotes and a file URL. Each must become the plain path with no box shown.
TEST(files_page, a_pasted_path_loses_its_line_end_quotes_and_file_address_form)
{
    temp_folder config, files;
    const std::string pdf = write_simple_pdf(files.file("Prüfbericht mit Leerzeichen.pdf"));
    // The umlaut and spaces in the name make the URL form carry percent-escapes, such as %20 for
    // each space.
    const std::string address = QUrl::fromLocalFile(QString::fromStdString(pdf)).toString(QUrl::FullyEncoded).toStdString();
    for (const std::string& pasted : {pdf + "\n", "  " + pdf + " ", "'" + pdf + "'", "\"" + pdf + "\"", address}) {
        SCOPED_TRACE(pasted);
        wizard_session session(config);
        choose_files(session, pasted, files.file("out.doc"));
        EXPECT_EQ(session.current_id(), wizard_session::settings);
        EXPECT_EQ(session.converter->src, pdf);
        EXPECT_TRUE(session.boxes.seen.empty());
    }
}
