// The open and save dialogs, started from the path already in an edit field.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

class open_file_dialog {
public:
    // filters: pairs of description and pattern, such as "PDF-Dateien (.pdf)", "*.pdf".
    // An empty initial path opens the user's documents folder.
    open_file_dialog(QWidget* owner, const QStringList& filters, const QString& title,
                     const QString& initial_path);
    virtual ~open_file_dialog() = default;

    // True when the user chose a file.
    bool do_modal();
    const QString& path() const { return chosen; }

protected:
    bool show(bool save, bool confirming_overwrite = false);

    QString chosen;

private:
    QWidget* owner;
    QStringList filters;
    QString title;
    QString initial_path;
};

class save_file_dialog : public open_file_dialog {
public:
    // A name chosen without the default extension anywhere in it gets it appended.
    save_file_dialog(QWidget* owner, const QStringList& filters, const QString& title,
                     const QString& initial_path, const QString& default_extension);

    bool do_modal();
    // Asks before an existing file is replaced; the wizard's destination asks later instead.
    void confirm_overwrite() { confirming = true; }

private:
    QString extension;
    bool confirming = false;
};

// The user's documents folder, or the home folder where there is none.
QString documents_folder();

// The extension rule of the save dialog: the extension is appended unless the name holds
// it already, case-sensitively and anywhere.
QString with_default_extension(const QString& name, const QString& extension);
