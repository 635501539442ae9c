/*
 * Wraps QFileDialog to let the user choose a file to open or a name to save under. Both dialogs
 * store the owner, the description/pattern filter pairs, the title and the starting path, and
 * do_modal runs the dialog and leaves the result in chosen, which path() returns. Both go through
 * show, which turns the pairs into Qt name filters and opens either in the starting path's folder
 * or in documents_folder. The save dialog makes its default extension start with a dot and passes
 * the chosen name through with_default_extension.
 */
#include "GUI2/g_f_dlg.h"

#include "TK/tk_except.h"
#include "TK/tk_fname.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace {

// Qt shows a filter's pattern after its description: a description that names its pattern
// itself, as "PDF-Dateien (.pdf)" does, loses that name, so the pattern shows once.
QStringList qt_filters(const QStringList& pairs)
{
    QStringList filters;
    // The loop stops at the last complete pair, so an odd trailing entry is skipped: five entries
    // give two filters.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        QString description = pairs[i];
        // Example: "PDF-Dateien (.pdf)" is cut at its last " (" to "PDF-Dateien", and with the
        // pattern "*.pdf" the filter becomes "PDF-Dateien (*.pdf)".
        if (description.endsWith(')') && description.contains(" ("))
            description.truncate(description.lastIndexOf(" ("));
        QString pattern = pairs[i + 1];
        // "*" also matches names without a dot, which "*.*" would not.
        if (pattern == "*.*") pattern = "*";
        filters << description + " (" + pattern + ")";
    }
    return filters;
}

} // namespace

// Where a dialog without a path to start from opens.
QString documents_folder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when Qt knows no documents location or that folder is not on
    // disk.
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

open_file_dialog::open_file_dialog(QWidget* owner_arg, const QStringList& filters_arg,
                                   const QString& title_arg, const QString& initial_path_arg)
    : owner(owner_arg), filters(filters_arg), title(title_arg), initial_path(initial_path_arg)
{
}

// ExistingFile mode, so only a file that is already on disk can be accepted.
bool open_file_dialog::do_modal()
{
    return show(false);
}

bool open_file_dialog::show(bool save, bool confirming_overwrite)
{
    const bool from_field = !initial_path.isEmpty();
    const tk_fname start(from_field ? initial_path.toStdString() : std::string());
    QFileDialog dialog(owner, title, from_field ? QString::fromStdString(start.folder()) : documents_folder());
    dialog.setNameFilters(qt_filters(filters));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The option is the inverse of confirming_overwrite, and it is set only for saving, so open
    // dialogs keep Qt's default.
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirming_overwrite);
    if (from_field) dialog.selectFile(QString::fromStdString(start.base));
    // Cancelling, or accepting with nothing selected, returns false and leaves chosen as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    chosen = dialog.selectedFiles().first();
    return true;
}

save_file_dialog::save_file_dialog(QWidget* owner, const QStringList& filters, const QString& title,
                                   const QString& initial_path, const QString& default_extension)
    : open_file_dialog(owner, filters, title, initial_path), extension(default_extension)
{
    TK_CHECK(!extension.isEmpty());
    // Both "pdf" and ".pdf" become ".pdf", so the extension is appended with exactly one dot.
    if (!extension.startsWith('.')) extension.prepend('.');
}

bool save_file_dialog::do_modal()
{
    // confirming is set only by confirm_overwrite, which has to be called before do_modal to have
    // an effect.
    if (!show(true, confirming)) return false;
    // Example: "/x/report" with ".pdf" becomes "/x/report.pdf", while "/x/report.pdf" is returned
    // unchanged.
    chosen = with_default_extension(chosen, extension);
    return true;
}

QString with_default_extension(const QString& name, const QString& extension)
{
    if (name.contains(extension, Qt::CaseSensitive)) return name;
    return name + extension;
}
