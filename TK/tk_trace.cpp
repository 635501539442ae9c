/*
 * Appends trace entries to a log file under a mutex, opening and closing the file for each entry.
 * The file is emptied once before the first entry, and entries below the threshold are dropped.
 * trace forwards to the registered trace_log and does nothing when none exists.
 * trace_log_from_environment reads the level from FOLIVERT_TRACE and the path from
 * FOLIVERT_TRACE_FILE.
 */
#include "TK/tk_trace.h"

#include "TK/tk_fname.h"
#include "TK/tk_utils.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::string default_log_path()
{
    // For a program at "/usr/bin/folivert", the log is "/usr/bin/folivert.log".
    tk_fname name(get_module_path());
    name.set_extension(".log");
    return name.full();
}

} // namespace

trace_log::trace_log(const char* path_arg, bool enabled_arg, int threshold_arg, bool time_stamps_arg)
    : path(path_arg != nullptr ? std::string(path_arg) : default_log_path()),
      threshold(threshold_arg),
      append_crlf(true),
      enabled(enabled_arg),
      truncated(false),
      time_stamps(time_stamps_arg)
{
    truncate_once();
}

trace_log::~trace_log() = default;

trace_log trace_log_from_environment()
{
    const char* level = std::getenv("FOLIVERT_TRACE");
    const char* path = std::getenv("FOLIVERT_TRACE_FILE");
    // An unset or empty level disables the log. A level that is no number reads as 0 through atoi,
    // and a missing path means default_log_path.
    if (level == nullptr || *level == '\0') return trace_log(nullptr, false, 3, false);
    return trace_log(path, true, std::atoi(level), true);
}

// The file is emptied once per run, before its first entry.
void trace_log::truncate_once()
{
    if (!enabled || truncated) return;
    // truncated is set even when the file cannot be opened, so emptying it is not retried.
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) std::fclose(file);
    truncated = true;
}

void trace_log::write(int level, const char* format, va_list arguments)
{
    if (!enabled) return;
    const std::lock_guard<std::mutex> lock(writing);
    truncate_once();
    if (level < threshold) return;
    // The file is opened anew for each entry, so fclose flushes every entry as soon as it is
    // written.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) return;
    if (time_stamps) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::fprintf(file, "%02d:%02d:%02d ", local.tm_hour, local.tm_min, local.tm_sec);
    }
    std::vfprintf(file, format, arguments);
    // The constructor always sets append_crlf, so each entry ends with CRLF.
    if (append_crlf) std::fputs("\r\n", file);
    std::fclose(file);
}

void trace(int level, const char* format, ...)
{
    if (!trace_log::exists()) return;
    va_list arguments;
    va_start(arguments, format);
    trace_log::instance().write(level, format, arguments);
    va_end(arguments);
}
