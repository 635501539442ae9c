/*
 * Answers file and folder questions with open, fstat and stat, reserves a unique temporary file
 * with mkstemp, finds the running program through /proc/self/exe, and trims or splits text.
 * check_destination combines these checks: first the folder test, then the read and write tests,
 * then the test for the enclosing folder. It raises a level-1 tk_exception at the first one that
 * fails. Most functions log their call at level 1 through trace.
 */
#include "TK/tk_utils.h"

#include "TK/tk_except.h"
#include "TK/tk_fname.h"
#include "TK/tk_trace.h"

#include <cstdlib>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

bool tk_is_file_exist(const std::string& name, int mode)
{
    trace(1, "tk_is_file_exist(%s)", name.c_str());
    // Opening the file, rather than only calling stat, tests the real permission: O_RDWR fails on
    // a file this process cannot write, so mode 1 gives false for a read-only file.
    const int fd = ::open(name.c_str(), (mode == 1 ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    bool is_file = false;
    if (fd >= 0) {
        struct stat info {};
        // A folder opens read-only without error, so S_ISDIR is the test that excludes it; fstat
        // on the descriptor checks the very object that was opened.
        is_file = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
        ::close(fd);
    }
    if (!is_file) trace(1, "File not exists!");
    return is_file;
}

bool tk_is_path_exist(const std::string& path)
{
    trace(1, "tk_is_path_exist(%s)", path.c_str());
    struct stat info {};
    const std::string folder = path.empty() ? get_module_folder() : path;
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string tk_get_temp_file_name()
{
    trace(1, "tk_get_temp_file_name");
    const char* folder = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp; the slash is added only when missing, so "/tmp"
    // and "/tmp/" both give "/tmp/TMPXXXXXX".
    std::string name = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    if (name.back() != '/') name += '/';
    name += "TMPXXXXXX";
    // mkstemp replaces the six X in place and creates the file, so the name is taken before it is
    // returned; only the name is wanted, hence the close.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw tk_exception_ex();
    ::close(fd);
    trace(2, "tk_get_temp_file_name returns %s", name.c_str());
    return name;
}

std::string get_module_path()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    TK_CHECK(length > 0);
    // readlink writes no terminating null, so the string is built from the returned length.
    return std::string(path, static_cast<size_t>(length));
}

std::string get_module_folder()
{
    return tk_fname(get_module_path()).folder();
}

void check_destination(const std::string& name)
{
    if (tk_is_path_exist(name))
        throw tk_exception("Destination name should specify a file, not folder.", 1);
    // A missing file fails both tests and passes, so a new destination is allowed; only a file
    // that opens for reading but not for writing is refused.
    if (tk_is_file_exist(name, 0) && !tk_is_file_exist(name, 1))
        throw tk_exception(
            "Bei dem Zielnamen handelt es sich um eine bereits existierende Read-Only-Datei.", 1);
    if (!tk_is_path_exist(tk_fname(name).folder()))
        throw tk_exception("Zielpfad existiert nicht.\r\nBitte überprüfen Sie den angegebenen Pfad.",
                           1);
}

std::string tk_ltrim(const std::string& text)
{
    trace(1, "tk_ltrim(%s)", text.c_str());
    // "  ab " gives "ab "; tabs are kept, and an all-space text gives "".
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string tk_rtrim(const std::string& text)
{
    trace(1, "tk_rtrim(%s)", text.c_str());
    if (text.empty()) return text;
    const auto last = text.find_last_not_of(' ');
    if (last == std::string::npos) {
        trace(1, "Special processing for all-spaces-string");
        return {};
    }
    return text.substr(0, last + 1);
}

std::string tk_trim(const std::string& text)
{
    return tk_ltrim(tk_rtrim(text));
}

std::vector<std::string> tk_split(const std::string& text, char delimiter)
{
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    std::string::size_type start = 0;
    for (;;) {
        // For "a,,b" with ',' the pieces are "a", "", "b"; on the last piece end is npos, and
        // substr takes the rest of the text.
        const auto end = text.find(delimiter, start);
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}
