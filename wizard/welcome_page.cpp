/*
 * Builds the wizard's first page by stacking a title, an explanatory text and a smaller version
 * notice vertically, with a stretch that pushes the notice to the bottom. on_activate restyles the
 * title, and on_help opens a fixed help topic through the shell.
 */
#include "wizard/welcome_page.h"

#include "GUI2/g_wiz_sh.h"
#include "folivert_version.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Multiplies the notice's point size, so a 10 pt font becomes 9 pt.
constexpr double notice_scale = 0.9;

} // namespace

welcome_page::welcome_page() : wizard_page(next_button)
{
    auto* title = new QLabel("Willkommen zum Assistenten\nvon Folivert");
    auto* text = new QLabel("Dieser Assistent hilft Ihnen bei der Umwandlung von Adobe\n"
                            "PDF-Dokumenten in das MS Word-Format. Klicken Sie\n"
                            "zum Fortfahren auf ''Weiter''.");
    auto* notice = new QLabel("Folivert " FOLIVERT_VERSION_TEXT " · © Tessaly · PDF-Dokumente als bearbeitbare Word-Dokumente");
    // Smaller, but in the text colour: a greyed label reads badly on light and dark themes alike.
    QFont small = notice->font();
    small.setPointSizeF(small.pointSizeF() * notice_scale);
    notice->setFont(small);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addWidget(text);
    layout->addStretch();
    layout->addWidget(notice);
    // Only the title gets an id, and title_label is the id that set_title_font in on_activate
    // uses.
    add_ctrl(title_label, title);
}

bool welcome_page::on_activate()
{
    set_title_font(title_label);
    return true;
}

void welcome_page::on_help()
{
    wizard_shell::instance().display_help(1012);
}
