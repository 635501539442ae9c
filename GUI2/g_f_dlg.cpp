#include "GUI2/g_f_dlg.h"

#include "TK/tk_except.h"
#include "TK/tk_fname.h"
#include "TK/tk_utils.h"

#include <QFileDialog>

namespace {

QStringList qt_filters(const QStringList& pairs)
{
    QStringList filters;
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        QString pattern = pairs[i + 1];
        if (pattern == "*.*") pattern = "*";
        filters << pairs[i] + " (" + pattern + ")";
    }
    return filters;
}

} // namespace

open_file_dialog::open_file_dialog(QWidget* owner_arg, const QStringList& filters_arg,
                                   const QString& title_arg, const QString& initial_path_arg)
    : owner(owner_arg), filters(filters_arg), title(title_arg), initial_path(initial_path_arg)
{
}

bool open_file_dialog::do_modal()
{
    return show(false);
}

bool open_file_dialog::show(bool save)
{
    const std::string initial = initial_path.isEmpty() ? get_module_path() : initial_path.toStdString();
    const tk_fname start(initial);
    QFileDialog dialog(owner, title, QString::fromStdString(start.folder()));
    dialog.setNameFilters(qt_filters(filters));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The question about overwriting comes later, when the conversion is set up.
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(QString::fromStdString(start.base));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    chosen = dialog.selectedFiles().first();
    return true;
}

save_file_dialog::save_file_dialog(QWidget* owner, const QStringList& filters, const QString& title,
                                   const QString& initial_path, const QString& default_extension)
    : open_file_dialog(owner, filters, title, initial_path), extension(default_extension)
{
    TK_CHECK(!extension.isEmpty());
    if (!extension.startsWith('.')) extension.prepend('.');
}

bool save_file_dialog::do_modal()
{
    if (!show(true)) return false;
    chosen = with_default_extension(chosen, extension);
    return true;
}

QString with_default_extension(const QString& name, const QString& extension)
{
    if (name.contains(extension, Qt::CaseSensitive)) return name;
    return name + extension;
}
