/*
 * Step one of the wizard chooses the source PDF, its password, the destination and three options.
 * The controls come from lay_out_file_page and are registered under their numbers. on_activate
 * fills them from the shared converter, and save_controls writes them back on both Next and Back.
 * Next checks the names and that the source exists, then opens the PDF with the password and
 * checks the destination, which may delete an existing file. A source chosen by browsing, typed
 * and left, or dropped as a PDF also proposes a destination through update_destination.
 */
#include "wizard/sel_file_page.h"

#include "wizard/file_page_layout.h"

#include "GUI2/g_f_dlg.h"
#include "GUI2/g_wiz_sh.h"
#include "GUI2/page_check_box.h"

#include "TK/tk_except.h"
#include "TK/tk_fname.h"
#include "TK/tk_replacing_file.h"
#include "TK/tk_trace.h"
#include "TK/tk_utils.h"
#include "conv/fv_conv.h"
#include "conv/pdf_open.h"

#include <QEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QPushButton>

#include <cstdio>
#include <optional>

namespace {

std::string text_of(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

// A path pasted from elsewhere may come with the line's end, in quotes (as terminals show
// names with blanks) or as a file address (as some file managers copy it): the field is
// left holding the plain path.
void clean_typed_path(QLineEdit* field)
{
    // trimmed also removes a trailing line end pasted with the path.
    QString path = field->text().trimmed();
    // A path wrapped in matching quotes loses both of them, so the quoted form of /home/a b.pdf
    // becomes that plain path; a single quote character or mismatched quotes stay as they are.
    if (path.size() >= 2 && (path.front() == '\'' || path.front() == '"') && path.back() == path.front())
        path = path.mid(1, path.size() - 2);
    if (path.startsWith("file://")) path = QUrl(path).toLocalFile();
    // Written back only when something changed, so an unchanged field gets no textChanged signal.
    if (path != field->text()) field->setText(path);
}

// A local PDF file among the dropped things, or nothing.
QString dropped_pdf(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls()) return {};
    // The first local URL ending in .pdf wins, whatever its case (X.PDF counts); remote URLs are
    // skipped.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && url.toLocalFile().endsWith(".pdf", Qt::CaseInsensitive)) return url.toLocalFile();
    return {};
}

} // namespace

sel_file_page::sel_file_page()
    : wizard_page(back_next_buttons, "Schritt 1 von 3", "Wählen Sie die Dateien aus")
{
    const file_page_controls controls = lay_out_file_page(*this);
    // After this, ctrl(id) reaches each control by its number.
    for (const auto& [id, control] : controls) add_ctrl(id, control);
    // A long path shows only its end in the field; the whole path is its tool tip.
    for (int id : {source_edit, destination_edit})
        connect(edit(id), &QLineEdit::textChanged, edit(id), &QLineEdit::setToolTip);
    // The page watches the source field for focus loss; see eventFilter.
    edit(source_edit)->installEventFilter(this);
    // The line edit itself does not take drops, so a dropped file is not inserted into it as text.
    edit(source_edit)->setAcceptDrops(false);
    connect(qobject_cast<QPushButton*>(ctrl(browse_source_button)), &QPushButton::clicked, this,
            [this] { browse_source(); });
    connect(qobject_cast<QPushButton*>(ctrl(browse_destination_button)), &QPushButton::clicked, this,
            [this] { browse_destination(); });
    // Every check box reports its click with its own number.
    for (int id : {graphics_box, no_crlf_box, tables_box, password_box})
        connect(qobject_cast<page_check_box*>(ctrl(id)), &QCheckBox::clicked, this, [this, id] { on_checkbox(id); });
}

// Gives nullptr if the number does not belong to a line edit.
QLineEdit* sel_file_page::edit(int id) const
{
    return qobject_cast<QLineEdit*>(ctrl(id));
}

bool sel_file_page::on_activate()
{
    const folivert_convertor& settings = folivert_convertor::instance();
    edit(source_edit)->setText(QString::fromStdString(settings.src));
    edit(destination_edit)->setText(QString::fromStdString(settings.dest));
    // The box is ticked exactly when a password is kept, and the password field is enabled to
    // match.
    qobject_cast<QCheckBox*>(ctrl(password_box))->setChecked(!settings.password.empty());
    enable_ctrl(password_edit, !settings.password.empty());
    edit(password_edit)->setText(QString::fromStdString(settings.password));
    qobject_cast<QCheckBox*>(ctrl(graphics_box))->setChecked(settings.convert_graphics);
    qobject_cast<QCheckBox*>(ctrl(no_crlf_box))->setChecked(settings.no_crlf_mode);
    qobject_cast<QCheckBox*>(ctrl(tables_box))->setChecked(settings.tables_mode);
    return true;
}

void sel_file_page::save_controls()
{
    folivert_convertor& settings = folivert_convertor::instance();
    // Quotes and file addresses are removed before the paths are read.
    clean_typed_path(edit(source_edit));
    clean_typed_path(edit(destination_edit));
    // A name typed without a folder means the folder the wizard was started in: it is made
    // absolute now, and shown so, rather than depending on that folder later.
    if (!text_of(edit(source_edit)).empty())
        edit(source_edit)->setText(QString::fromStdString(tk_fname(text_of(edit(source_edit))).full()));
    settings.src = text_of(edit(source_edit));
    settings.dest = text_of(edit(destination_edit));
    const bool use_password = qobject_cast<QCheckBox*>(ctrl(password_box))->isChecked();
    // With the box unticked, the stored password is empty even if the field holds text, so an
    // empty password means none.
    settings.password = use_password ? text_of(edit(password_edit)) : std::string();
    settings.convert_graphics = qobject_cast<QCheckBox*>(ctrl(graphics_box))->isChecked();
    settings.no_crlf_mode = qobject_cast<QCheckBox*>(ctrl(no_crlf_box))->isChecked();
    settings.tables_mode = qobject_cast<QCheckBox*>(ctrl(tables_box))->isChecked();
}

// Returns 0 to move on and -1 to stay. The cheap checks on empty names and a missing source come
// before the source is opened.
int sel_file_page::on_wizard_next()
{
    trace(1, "sel_file_page::on_next");
    save_controls();
    const folivert_convertor& settings = folivert_convertor::instance();
    if (settings.src.empty()) {
        wizard_shell::message("Geben Sie den Quelldateinamen ein");
        return -1;
    }
    if (settings.dest.empty()) {
        wizard_shell::message("Geben Sie den Zieldateinamen ein");
        return -1;
    }
    if (!tk_is_file_exist(settings.src, 0)) {
        wizard_shell::error("Quelldatei existiert nicht.\nBitte überprüfen Sie den angegebenen Dateinamen.");
        return -1;
    }
    // Whatever opening or checking raises is shown, and the page stays.
    try {
        return check_files() ? 0 : -1;
    } catch (const tk_exception& e) {
        wizard_shell::error(e.text());
        return -1;
    }
}

// The source must open with the password, and the destination must be writable; an
// existing destination is deleted at once when the user agrees.
bool sel_file_page::check_files()
{
    const folivert_convertor& settings = folivert_convertor::instance();
    std::optional<std::string> password;
    // An empty password is passed as no password at all.
    if (!settings.password.empty()) password = settings.password;
    // The page count is discarded: the call serves to prove that the source opens, and it raises
    // otherwise.
    pdf_page_count(settings.src, password, password);
    check_destination(settings.dest);
    // Overwriting the source would delete the very document to convert.
    if (tk_is_same_file(settings.src, settings.dest)) throw tk_exception(destination_is_source_text, 1);
    // A missing destination needs no question.
    if (!tk_is_file_exist(settings.dest, 0)) return true;
    // Declining keeps the user on this page.
    if (!wizard_shell::question("Zieldatei existiert bereits. Überschreiben?")) return false;
    // The old file is gone before the conversion starts; a failed remove raises.
    if (std::remove(settings.dest.c_str()) != 0) throw tk_exception_ex();
    return true;
}

int sel_file_page::on_wizard_back()
{
    // Back also saves, so the entries survive going back and forth.
    save_controls();
    return 0;
}

void sel_file_page::on_help()
{
    wizard_shell::instance().display_help(1013);
}

void sel_file_page::on_checkbox(int id)
{
    trace(1, "sel_file_page::on_checkbox(%d)", id);
    // The page's invert_chbox gives the box's new state, which enables or disables the password
    // field.
    const bool ticked = invert_chbox(id);
    if (id == password_box) enable_ctrl(password_edit, ticked);
}

void sel_file_page::update_destination(const std::string& source)
{
    // The source must not be empty.
    TK_CHECK(!source.empty());
    const tk_fname source_name(source);
    const std::string current = text_of(edit(destination_edit));
    // An empty field proposes the source's folder: the program's own folder is rarely
    // writable on this platform.
    const std::string folder = current.empty() ? source_name.folder() : tk_fname(current).folder();
    edit(destination_edit)->setText(QString::fromStdString(folder + source_name.base + ".doc"));
}

void sel_file_page::browse_source()
{
    // The dialog starts from what the source field holds.
    open_file_dialog dialog(this, {"PDF-Dateien (.pdf)", "*.pdf", "Alle Dateien (*.*)", "*.*"},
                            "Wählen Sie das PDF-Dokument, das Sie umwandeln möchten, aus",
                            edit(source_edit)->text());
    // A cancelled dialog changes nothing.
    if (!dialog.do_modal()) return;
    edit(source_edit)->setText(dialog.path());
    // A newly chosen source also renames the destination.
    update_destination(dialog.path().toStdString());
}

void sel_file_page::browse_destination()
{
    save_file_dialog dialog(this, {"MS Word-Dokumente (.doc)", "*.doc", "Alle Dateien (*.*)", "*.*"},
                            "Wählen Sie die Zieldatei aus", edit(destination_edit)->text(), "doc");
    // The field changes only when the dialog was confirmed.
    if (dialog.do_modal()) edit(destination_edit)->setText(dialog.path());
}

bool sel_file_page::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the source field cleans its text and, for a non-empty source, proposes a new
    // destination name while keeping the destination's folder.
    if (watched == ctrl(source_edit) && event->type() == QEvent::FocusOut) {
        clean_typed_path(edit(source_edit));
        const std::string source = text_of(edit(source_edit));
        if (!source.empty()) update_destination(source);
    }
    // The base class still sees every event.
    return wizard_page::eventFilter(watched, event);
}

bool sel_file_page::accepts_drop(const QMimeData* data) const
{
    // Uses the same search as on_drop, so an accepted drop always yields a path.
    return !dropped_pdf(data).isEmpty();
}

void sel_file_page::on_drop(const QMimeData* data)
{
    const QString pdf = dropped_pdf(data);
    edit(source_edit)->setText(pdf);
    update_destination(pdf.toStdString());
}
