// The help file: an HTML page with the program's base name, beside the program or in the
// data folder of an installed copy, shown in the program's own help window at a topic.
#include "GUI2/g_wiz_sh.h"

#include "GUI2/help_window.h"

#include "TK/tk_fname.h"
#include "TK/tk_trace.h"
#include "TK/tk_utils.h"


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
    if (help == nullptr) help = new help_window(this);
    help->show_topic(QString::fromStdString(path), topic != 0 ? QString("topic-%1").arg(topic) : QString());
}
