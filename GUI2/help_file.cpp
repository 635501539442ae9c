// The help file: an HTML page with the program's base name, beside the program or in the
// data folder of an installed copy, opened in the desktop's browser at a topic anchor.
#include "GUI2/g_wiz_sh.h"

#include "TK/tk_fname.h"
#include "TK/tk_trace.h"
#include "TK/tk_utils.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

std::string find_help_file()
{
    tk_fname beside(get_module_path());
    const std::string file = beside.base + ".html";
    beside.set_extension(".html");
    for (const std::string& path : {beside.full(), beside.folder() + "../share/folivert/" + file})
        if (tk_is_file_exist(path, 0)) return path;
    return {};
}

} // namespace

void wizard_shell::display_help(int topic)
{
    if (topic == 0)
        trace(1, "wizard_shell::display_help");
    else
        trace(1, "wizard_shell::display_help(%d)", topic);
    const std::string path = find_help_file();
    if (path.empty()) {
        error("Die Hilfedatei konnte nicht gefunden werden. Bitte\ninstallieren Sie das Programm erneut.");
        return;
    }
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    if (topic != 0) url.setFragment(QString("topic-%1").arg(topic));
    QDesktopServices::openUrl(url);
}
