#include "GUI2/g_wiz_pg.h"

#include "GUI2/g_wiz_sh.h"
#include "GUI2/gui_guard.h"

#include "TK/tk_except.h"
#include "TK/tk_trace.h"

#include <QCheckBox>

#include <algorithm>

wizard_page::wizard_page(int button_mask, const QString& header_title, const QString& header_subtitle)
    : button_mask_(button_mask)
{
    setTitle(header_title);
    setSubTitle(header_subtitle);
}

wizard_page::~wizard_page()
{
    trace(2, "wizard_page::dtor");
}

bool wizard_page::OnSetActive()
{
    trace(1, "wizard_page::OnSetActive");
    wizard_shell& shell = wizard_shell::instance();
    shell.set_wizard_buttons(button_mask_);
    shell.init_window();
    return on_activate();
}

bool wizard_page::on_cancel()
{
    trace(2, "wizard_page::on_cancel");
    return wizard_shell::question("Sind Sie sicher, dass Sie den Assistenten beenden möchten?");
}

// Next and Finish both ask the page before the frame moves on or closes.
bool wizard_page::validatePage()
{
    bool accepted = false;
    gui_guard([this, &accepted] {
        accepted = (button_mask_ & finish_button) != 0 ? on_wizard_finish() : on_wizard_next() == 0;
    });
    return accepted;
}

void wizard_page::enable_ctrl(int id, bool enable)
{
    trace(1, "wizard_page::enable_ctrl(%d=%d)", id, enable ? 1 : 0);
    QWidget* control = ctrl(id);
    control->setEnabled(enable);
    if (enable) control->setFocus();
}

bool wizard_page::invert_chbox(int id)
{
    auto* box = qobject_cast<QCheckBox*>(ctrl(id));
    TK_CHECK(box != nullptr);
    box->setChecked(!box->isChecked());
    return box->isChecked();
}

void wizard_page::set_title_font(int id)
{
    // 10 points beside the classic 8-point dialog font: the same step above the desktop's
    // own font, so that the title never comes out smaller than the text under it.
    if (!title_font) {
        title_font = std::make_unique<QFont>("Verdana");
        title_font->setPointSizeF(std::max(10.0, ctrl(id)->font().pointSizeF() * 10 / 8));
        title_font->setBold(true);
    }
    ctrl(id)->setFont(*title_font);
}

QWidget* wizard_page::ctrl(int id) const
{
    QWidget* control = controls.value(id, nullptr);
    TK_CHECK(control != nullptr);
    return control;
}

void wizard_page::add_ctrl(int id, QWidget* control)
{
    controls.insert(id, control);
}
