/*
 * Runs the program. It first serves the clipboard-keeper mode and refuses to start without a
 * reachable display. Only then are the QApplication, Qt's German texts, the picture resources and
 * the error handler created, in that order. run_wizard makes the converter, lets kept_settings
 * load its settings and store them again on any exit, and runs the five pages modally. A
 * tk_exception escaping from the wizard goes to the error handler, and any other std::exception is
 * shown as an error box.
 */
#include "wizard/fv_shel.h"

#include "wizard/dialog_error_handler.h"
#include "wizard/finish_page.h"
#include "wizard/problem_report.h"
#include "wizard/progress_page.h"
#include "wizard/qt_german.h"
#include "wizard/sel_file_page.h"
#include "wizard/settings_page.h"
#include "wizard/welcome_page.h"

#include "GUI2/g_wiz_sh.h"

#include "TK/tk_trace.h"
#include "conv/fv_conv.h"
#include "folivert_version.h"

#include <QApplication>
#include <QVersionNumber>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Exit status when the display or the Qt version is unsuitable.
constexpr int unsuitable_platform_status = 255;

// An empty variable counts as unset.
bool is_set(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Qt ends the process when its window system cannot be reached: ask first.
bool display_reachable()
{
    // A window system is needed when the variable is unset or empty, or starts with xcb or wayland
    // (so "wayland;xcb" counts too); any other platform passes without a display.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool window_system = platform == nullptr || *platform == '\0' || std::strncmp(platform, "xcb", 3) == 0 ||
                               std::strncmp(platform, "wayland", 7) == 0;
    return !window_system || is_set("DISPLAY") || is_set("WAYLAND_DISPLAY");
}

// The Qt found at run time must be at least the one the program was built against.
bool qt_recent_enough()
{
    // Example: Qt 6.5.3 at run time against a build for 6.6.0 gives false.
    return QVersionNumber::fromString(QString::fromLatin1(qVersion())) >=
           QVersionNumber(QT_VERSION_MAJOR, QT_VERSION_MINOR, QT_VERSION_PATCH);
}

// Loads the kept settings when made and stores them when it ends, however the wizard ended.
class kept_settings {
public:
    // Declared as a local after the converter, this object is destroyed before the converter, so
    // the store still finds it alive.
    explicit kept_settings(folivert_convertor& converter_arg) : converter(converter_arg)
    {
        converter.serialize(false);
    }
    // Also runs while an exception unwinds run_wizard, so the settings are stored then too.
    ~kept_settings() { converter.serialize(true); }
    kept_settings(const kept_settings&) = delete;
    kept_settings& operator=(const kept_settings&) = delete;

private:
    folivert_convertor& converter;
};

std::string window_title()
{
    char title[64];
    // snprintf cuts the title at 63 characters plus its terminator.
    std::snprintf(title, sizeof title, "Folivert %d.%d %s", folivert_version_major, folivert_version_minor, "");
    return title;
}

int run_wizard()
{
    // Constructed first and destroyed last: the shell, then kept_settings (which stores the
    // settings), end before the converter does.
    folivert_convertor converter;
    kept_settings settings(converter);
    wizard_shell shell(window_title(), ":/fvwizard/icon.svg", ":/fvwizard/watermark.svg",
                       ":/fvwizard/header.svg");
    // The order of add_page is the order of the wizard's steps.
    shell.add_page(new welcome_page);
    shell.add_page(new sel_file_page);
    shell.add_page(new settings_page);
    shell.add_page(new progress_page);
    shell.add_page(new finish_page);
    // activeWindow is null while no window of the application is active, and the wizard then has
    // no owner.
    const int result = shell.run_modal(QApplication::activeWindow());
    shell.destroy_pages();
    // Accepted (Finish) gives 0; anything else, such as Cancel, gives 1.
    return result == QDialog::Accepted ? 0 : 1;
}

} // namespace

int fv_shel_main(int argc, char** argv)
{
    trace_log log = trace_log_from_environment();
    // Checked before the display test and before QApplication, because keep_clipboard makes its
    // own QGuiApplication; argc 3 stands for program, option and text.
    if (argc == 3 && std::strcmp(argv[1], clipboard_keeper_option) == 0) return keep_clipboard(argc, argv);
    // Must precede QApplication, which would end the process itself without a reachable display.
    if (!display_reachable()) {
        std::fprintf(stderr, "%s\n", graphics_init_failed_text);
        return unsuitable_platform_status;
    }
    // The translator, the resources and every widget need the application object to exist first.
    QApplication application(argc, argv);
    QApplication::setDesktopFileName("fvwizard");
    load_qt_german(application);
    // Registers the compiled-in resource set, so the ":/fvwizard/..." paths used by the shell
    // resolve.
    Q_INIT_RESOURCE(pictures);
    dialog_error_handler handler;
    // Stays 1 when an exception ends the run.
    int status = 1;
    try {
        if (!qt_recent_enough()) {
            wizard_shell::error(platform_too_old_text);
            return unsuitable_platform_status;
        }
        status = run_wizard();
    } catch (const tk_exception& e) {
        handler.handle(e, 1);
    } catch (const std::exception& e) {
        wizard_shell::error(e.what());
    }
    return status;
}
