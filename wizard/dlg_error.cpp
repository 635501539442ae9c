/*
 * Builds the error dialogs by hand: an icon and selectable text above a row of buttons, each of
 * which closes the dialog with its own result code. The object name of each added button is that
 * same code. dlg_error_ex offers sending or saving a problem report, OK, and copying the text.
 * dlg_error_continue offers stop or continue, with a checkbox whose state check_state reads after
 * exec.
 */
#include "wizard/dlg_error.h"

#include "wizard/problem_report.h"

#include "GUI2/g_wiz_sh.h"

#include "TK/tk_trace.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QHBoxLayout* icon_and_text(QDialog& dialog, const std::string& text)
{
    auto* icon = new QLabel;
    icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* label = new QLabel(QString::fromStdString(text));
    label->setObjectName("1320");
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(label, 1);
    return row;
}

QPushButton* add_button(QDialog& dialog, QHBoxLayout& row, const char* text, int result)
{
    auto* button = new QPushButton(QString::fromUtf8(text));
    // The result code doubles as the object name, so a button can be found by the code it returns.
    button->setObjectName(QString::number(result));
    // Auto-default is off so that Enter triggers only the button made default explicitly.
    button->setAutoDefault(false);
    // done(result) closes the dialog and makes exec return result.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, result] { dialog.done(result); });
    row.addWidget(button);
    return button;
}

} // namespace

QString error_dialog_caption()
{
    // Before the shell exists the caption is plain "Error"; after that it is the shell's title
    // followed by " Error".
    if (!wizard_shell::is_initialized()) return "Error";
    return QString::fromStdString(wizard_shell::instance().title()) + " Error";
}

dlg_error_ex::dlg_error_ex(const std::string& text_arg, QWidget* owner) : QDialog(owner), text(text_arg)
{
    trace(1, "dlg_error_ex::ctor");
    trace(1, "dlg_error_ex::on_init");
    setWindowTitle(error_dialog_caption());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* buttons = new QHBoxLayout;
    // Without a mailbox to send to, the report is saved as a file instead; the user may
    // cancel the file dialog and copy the text after all.
    const bool can_mail = !problem_report_recipient().empty();
    auto* send = new QPushButton(can_mail ? "Fehlermeldung senden" : "Fehlermeldung speichern...");
    send->setObjectName(QString::number(send_button));
    send->setAutoDefault(false);
    send->setDefault(true);
    buttons->addWidget(send);
    add_button(*this, *buttons, "OK", ok_button);
    QPushButton* copy = add_button(*this, *buttons, "In die Zwischenablage kopieren", copy_button);
    // Sending by mail always closes the dialog with send_button, but saving closes it only when
    // save_problem_report succeeds, so a cancelled file dialog leaves the error dialog open.
    connect(send, &QPushButton::clicked, this, [this, can_mail] {
        const std::string product = wizard_shell::is_initialized() ? wizard_shell::instance().title() : "";
        if (can_mail)
            send_problem_report(product, text);
        else if (!save_problem_report(this, product, text))
            return;
        done(send_button);
    });
    // Copying leaves the dialog open, so the user can still send or close it afterwards.
    connect(copy, &QPushButton::clicked, this, [this] { copy_to_clipboard(text); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(icon_and_text(*this, text));
    layout->addLayout(buttons);
}

dlg_error_continue::dlg_error_continue(const std::string& text, QWidget* owner) : QDialog(owner)
{
    trace(1, "dlg_error_continue::ctor");
    trace(1, "dlg_error_continue::on_init");
    setWindowTitle(error_dialog_caption());
    quiet_box = new QCheckBox("Keine weiteren Meldungen anzeigen");
    quiet_box->setObjectName("1222");
    auto* buttons = new QHBoxLayout;
    // The stretch pushes the buttons to the right; continue is the default, so Enter continues.
    buttons->addStretch();
    add_button(*this, *buttons, "Abbrechen", stop_button);
    add_button(*this, *buttons, "Fortfahren", continue_button)->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(icon_and_text(*this, text));
    layout->addWidget(quiet_box);
    layout->addLayout(buttons);
}

// The checkbox belongs to the dialog, so this must be read after exec while the dialog still
// exists, as handle_warning does inside its lambda.
bool dlg_error_continue::check_state() const
{
    return quiet_box->isChecked();
}
