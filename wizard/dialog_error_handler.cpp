/*
 * Shows conversion errors in dialogs according to their level. Level 2 opens the report dialog and
 * ends the process, level 0 gives a warning with a continue or stop choice, and any other level
 * shows an error box. The mute flag, set when the user ticks the quiet box on a warning,
 * suppresses later warnings and error boxes. With flag 0, stopping ends the work by throwing
 * tk_final_exception.
 */
#include "wizard/dialog_error_handler.h"

#include "wizard/dlg_error.h"

#include "GUI2/g_wiz_sh.h"
#include "GUI2/ui_thread.h"

#include "TK/tk_trace.h"

#include <QApplication>

#include <unistd.h>

void dialog_error_handler::handle(const tk_exception& e, int flag)
{
    trace(2, "error_handler::handle");
    // handle_internal_error never returns, so only levels other than 2 reach the lines below.
    if (e.level() == 2) handle_internal_error(e);
    const std::string composed = compose(e);
    trace(3, "Error:\n%s", composed.c_str());
    const std::string message = tk_line_feeds_to_spaces(composed);
    if (e.level() == 0) {
        handle_warning(message, flag);
        return;
    }
    trace(1, "Got 1-level error");
    if (!mute) {
        trace(1, "Step 1");
        wizard_shell::error(message);
    }
    trace(1, "Step 2");
    // With flag 0 this throws even when the box was muted; any other flag returns to the caller.
    if (flag == 0) throw tk_final_exception();
}

void dialog_error_handler::handle_failure(const std::exception& e)
{
    trace(3, "ERROR:\n%s", e.what());
    wizard_shell::error(e.what());
}

// Nothing is unwound or saved after an internal error: the state it found is not trusted.
void dialog_error_handler::handle_internal_error(const tk_exception& e)
{
    trace(3, "Internal error:\n%s", e.text().c_str());
    // The report dialog is shown on the user-interface thread. _exit then ends the process without
    // running atexit handlers or static destructors.
    on_ui_thread([&] {
        dlg_error_ex dialog(e.text(), QApplication::activeWindow());
        return dialog.exec();
    });
    ::_exit(internal_error_exit_status);
}

void dialog_error_handler::handle_warning(const std::string& message, int flag)
{
    trace(1, "Got 0-level error");
    if (mute) return;
    const auto [result, quiet] = on_ui_thread([&] {
        dlg_error_continue dialog(message, QApplication::activeWindow());
        const int answer = dialog.exec();
        return std::pair{answer, dialog.check_state()};
    });
    // Stop throws only when flag is 0. When it throws, mute is not updated, so the quiet choice
    // takes effect only when handling goes on.
    if (flag == 0 && result == dlg_error_continue::stop_button) throw tk_final_exception();
    mute = quiet;
}
