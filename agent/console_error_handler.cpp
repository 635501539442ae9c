/*
 * Two routes to the console. fail_with_message handles plain text. console_error_handler sorts a
 * tk_exception by level and also handles any other exception. On each fatal route the text is
 * traced at level 3 and written out, then end_process flushes both streams and exits with
 * failure_exit_status.
 */
#include "agent/console_error_handler.h"

#include "TK/tk_trace.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void end_process()
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(failure_exit_status);
}

void print_line(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

void fail_with_message(const std::string& text)
{
    trace(3, "%s", text.c_str());
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
    end_process();
}

void console_error_handler::handle(const tk_exception& e, int)
{
    trace(2, "error_handler::handle");
    // A level-2 error is printed raw and always ends the process; compose and mute are skipped.
    if (e.level() == 2) {
        trace(3, "Internal error:\n%s", e.text().c_str());
        print_line("Internal error: " + e.text());
        end_process();
    }
    const std::string message = compose(e);
    trace(3, "Error:\n%s", message.c_str());
    // mute silences only the console; the trace still gets the message.
    if (!mute) {
        print_line("Error:");
        print_line(tk_line_feeds_to_spaces(message));
    }
    if (e.level() == 1) {
        trace(1, "Got 1-level error");
        end_process();
    }
    // A level-0 error returns, so its caller goes on.
    trace(1, "Got 0-level error");
}

// A conversion that ended this way has failed: the text goes to standard error and the
// status says so.
void console_error_handler::handle_failure(const std::exception& e)
{
    trace(3, "ERROR:\n%s", e.what());
    std::fputs(e.what(), stderr);
    std::fputc('\n', stderr);
    end_process();
}
