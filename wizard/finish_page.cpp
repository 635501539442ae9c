/*
 * The last page reports the finished conversion and offers a check box for opening the result.
 * When the page is shown, the box takes its state from the converter's open_on_exit. On Finish,
 * the tick is written back to open_on_exit, and when it is set the destination document is opened
 * with the desktop's default program.
 */
#include "wizard/finish_page.h"

#include "GUI2/g_wiz_sh.h"
#include "GUI2/page_check_box.h"

#include "conv/fv_conv.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

finish_page::finish_page() : wizard_page(finish_button)
{
    auto* title = new QLabel("Umwandlung abgeschlossen");
    auto* open = new page_check_box("&Beim Verlassen öffnen");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addWidget(new QLabel("Der Assistent hat Ihr PDF-Dokument erfolgreich in das\n"
                                 "MS Word-Format umgewandelt. Klicken Sie auf 'Fertig stellen'\n"
                                 "um den Assistenten zu verlassen."));
    layout->addStretch();
    layout->addWidget(new QLabel("Aktivieren Sie die unten stehende Option, um die umgewandelte\n"
                                 "Datei im voreingestellten Word-Viewer Ihres Systems zu öffnen."));
    layout->addWidget(open);
    add_ctrl(title_label, title);
    add_ctrl(open_box, open);
    // The click goes through the page's invert_chbox, as the other pages' check boxes do.
    connect(open, &QCheckBox::clicked, this, [this] { invert_chbox(open_box); });
}

bool finish_page::on_activate()
{
    // Read from the shared converter each time the page is shown, so the tick reflects the kept
    // setting.
    qobject_cast<QCheckBox*>(ctrl(open_box))->setChecked(folivert_convertor::instance().open_on_exit);
    set_title_font(title_label);
    wizard_shell::instance().enable_button(QWizard::HelpButton, false);
    return true;
}

bool finish_page::on_wizard_finish()
{
    folivert_convertor& settings = folivert_convertor::instance();
    // Stored in the settings before the wizard closes, so the choice is kept for the next run.
    settings.open_on_exit = qobject_cast<QCheckBox*>(ctrl(open_box))->isChecked();
    // The destination path becomes a file URL. The result of openUrl is not checked, so Finish
    // goes through even if nothing opens.
    if (settings.open_on_exit) QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(settings.dest)));
    return true;
}
