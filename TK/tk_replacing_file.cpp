/*
 * Writes a file under a temporary sibling name when it can, and renames that file over the
 * destination on commit; otherwise it writes the destination directly. open chooses the way.
 * commit flushes, sets the permissions and renames. discard, also run by the destructor, closes
 * the stream and unlinks any temporary file left behind.
 */
#include "TK/tk_replacing_file.h"

#include "TK/tk_fname.h"
#include "TK/tk_trace.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t buffer_size = 1 << 20;

// Links are followed, so the file they name is replaced, not the link.
std::string resolved(const std::string& name)
{
    // realpath fails for a file that does not exist yet, and then the name is used as given.
    char* real = ::realpath(name.c_str(), nullptr);
    if (real == nullptr) return name;
    std::string path = real;
    std::free(real);
    return path;
}

// The permissions a newly created file gets, or the replaced file's own.
mode_t permissions_for(const std::string& destination)
{
    struct stat info {};
    if (::stat(destination.c_str(), &info) == 0) return info.st_mode & 07777;
    // The umask can only be read by setting it, so it is restored at once. With umask 022 the mode
    // is 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

tk_replacing_file::~tk_replacing_file()
{
    discard();
}

bool tk_replacing_file::open(const std::string& name, bool append)
{
    trace(1, "tk_replacing_file::open(%s)", name.c_str());
    destination = resolved(name);
    if (append) return open_in_place(destination, "ab");
    struct stat info {};
    const bool exists = ::stat(destination.c_str(), &info) == 0;
    // When no temporary file can be made, "wb" truncates the destination at once.
    if ((exists && !S_ISREG(info.st_mode)) || !open_temporary(destination)) return open_in_place(destination, "wb");
    return true;
}

bool tk_replacing_file::open_in_place(const std::string& name, const char* mode)
{
    file = std::fopen(name.c_str(), mode);
    if (file != nullptr) std::setvbuf(file, nullptr, _IOFBF, buffer_size);
    return file != nullptr;
}

bool tk_replacing_file::open_temporary(const std::string& name)
{
    const tk_fname parts(name);
    // "/a/b.reg" gives "/a/.b.reg.XXXXXX", in the same folder, so the rename does not cross file
    // systems.
    std::string pattern = parts.folder() + "." + parts.base + parts.extension + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The temporary name is recorded before fdopen, so discard unlinks the file if fdopen fails.
    temporary = pattern;
    file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        ::close(fd);
        discard();
        return false;
    }
    std::setvbuf(file, nullptr, _IOFBF, buffer_size);
    return true;
}

bool tk_replacing_file::commit()
{
    if (file == nullptr) return false;
    bool ok = std::fflush(file) == 0 && std::ferror(file) == 0;
    // mkostemp creates the file as 0600, so it gets the destination's mode before it takes the
    // destination's place.
    if (ok && !temporary.empty()) ok = ::fchmod(::fileno(file), permissions_for(destination)) == 0;
    // The close runs even after a failure, and its result joins ok.
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    if (ok && !temporary.empty()) ok = ::rename(temporary.c_str(), destination.c_str()) == 0;
    // Clearing the name keeps discard from unlinking the file just renamed into place.
    if (ok) temporary.clear();
    else trace(3, "Could not write %s", destination.c_str());
    discard();
    return ok;
}

void tk_replacing_file::discard()
{
    if (file != nullptr) std::fclose(file);
    file = nullptr;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    temporary.clear();
}

bool tk_is_same_file(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

void tk_report_file_size_limit_as_error()
{
    // SIGXFSZ ends the process by default; ignored, the write fails with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
}
