// The diagnostic journal. trace() is harmless when no log exists or logging is off, and
// may be called from any thread: pages are collected on several.
#pragma once

#include "TK/tk_singl.h"

#include <cstdarg>
#include <mutex>
#include <string>

class trace_log : public tk_singleton<trace_log> {
public:
    // A null path means the program's own path with the extension ".log".
    trace_log(const char* path, bool enabled, int threshold, bool time_stamps);
    ~trace_log();

    void write(int level, const char* format, va_list arguments);

private:
    void truncate_once();

    std::string path;
    int threshold;
    bool append_crlf;
    bool enabled;
    bool truncated;
    bool time_stamps;
    std::mutex writing;
};

// The log both programs start with: off unless FOLIVERT_TRACE names a threshold; then it
// writes with time stamps to FOLIVERT_TRACE_FILE or beside the program.
trace_log trace_log_from_environment();

void trace(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
