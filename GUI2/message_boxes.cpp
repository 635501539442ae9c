// The frame's message boxes. Their captions name the program once its window is up; the
// buttons speak German, as the rest of the wizard does.
#include "GUI2/g_wiz_sh.h"
#include "GUI2/ui_thread.h"

#include "TK/tk_trace.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

QString caption(const char* kind)
{
    // Before the frame is initialized, and again while it is being destroyed, the caption is just
    // the kind; later, a title of "Converter" gives "Converter Fehler".
    if (!wizard_shell::is_initialized()) return QString::fromUtf8(kind);
    return QString::fromStdString(wizard_shell::instance().title()) + " " + QString::fromUtf8(kind);
}

QWidget* owner()
{
    // Without an initialized frame the box has no owner and stands on its own.
    return wizard_shell::is_initialized() ? &wizard_shell::instance() : nullptr;
}

int show_box(QMessageBox::Icon icon, const char* kind, const std::string& text,
             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button)
{
    // From another thread the caller blocks until the box closes, which is why the lambda can
    // capture the arguments by reference.
    return on_ui_thread([&] {
        QMessageBox box(icon, caption(kind), QString::fromStdString(text), buttons, owner());
        box.setDefaultButton(default_button);
        // The labels are set only on buttons the box has, so Ok-only boxes are left unchanged.
        if (QAbstractButton* yes = box.button(QMessageBox::Yes)) yes->setText("&Ja");
        if (QAbstractButton* no = box.button(QMessageBox::No)) no->setText("&Nein");
        // exec returns the standard button that was pressed, which question compares with Yes.
        return box.exec();
    });
}

} // namespace

void wizard_shell::error(const std::string& text)
{
    trace(1, "wizard_shell::error(%s)", text.c_str());
    show_box(QMessageBox::Critical, "Fehler", text, QMessageBox::Ok, QMessageBox::Ok);
    trace(3, "%s", text.c_str());
}

void wizard_shell::message(const std::string& text)
{
    trace(1, "wizard_shell::message(%s)", text.c_str());
    show_box(QMessageBox::Information, "Nachricht", text, QMessageBox::Ok, QMessageBox::Ok);
    trace(3, "%s", text.c_str());
}

bool wizard_shell::question(const std::string& text)
{
    // Closing the box without choosing an answer does not count as Yes.
    return show_box(QMessageBox::Question, "Frage", text, QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::No) == QMessageBox::Yes;
}
