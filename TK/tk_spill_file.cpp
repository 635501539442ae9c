/*
 * Holds output in an unlinked temporary file until it can be copied to another stream. open tries
 * the given folder first and then $TMPDIR or /tmp. copy_to flushes, rewinds and streams the
 * content out in blocks of 1 MiB.
 */
#include "TK/tk_spill_file.h"

#include "TK/tk_trace.h"

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr std::size_t block_size = 1 << 20;

std::string temporary_folder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

} // namespace

tk_spill_file::~tk_spill_file()
{
    if (file != nullptr) std::fclose(file);
}

bool tk_spill_file::open(const std::string& folder)
{
    return (!folder.empty() && open_in(folder)) || open_in(temporary_folder());
}

bool tk_spill_file::open_in(std::string folder)
{
    trace(1, "tk_spill_file::open_in(%s)", folder.c_str());
    // folder is never empty here: open skips an empty folder, and temporary_folder never returns
    // one.
    if (folder.back() != '/') folder += '/';
    std::string name = folder + ".spill.XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    ::unlink(name.c_str());
    file = ::fdopen(fd, "w+b");
    if (file == nullptr) {
        ::close(fd);
        return false;
    }
    std::setvbuf(file, nullptr, _IOFBF, block_size);
    return true;
}

bool tk_spill_file::copy_to(std::FILE* destination)
{
    // Flushing first makes buffered writes readable, and the seek starts each copy from the first
    // byte.
    if (std::fflush(file) != 0 || std::ferror(file) != 0 || std::fseek(file, 0, SEEK_SET) != 0) return false;
    // The block is left uninitialised; only the bytes actually read are written out.
    const auto block = std::make_unique_for_overwrite<char[]>(block_size);
    std::size_t read;
    while ((read = std::fread(block.get(), 1, block_size, file)) > 0)
        if (std::fwrite(block.get(), 1, read, destination) != read) return false;
    return std::ferror(file) == 0;
}
