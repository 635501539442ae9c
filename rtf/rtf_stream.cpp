/*
 * Opens an RTF output stream, either standard output for "-" or a binary file for writing or
 * appending, and formats text and hex bytes into it. The destructor closes only a file it opened
 * itself and just flushes standard output.
 */
#include "rtf/rtf_stream.h"

#include <cstdarg>

namespace {

constexpr std::size_t buffer_size = 1 << 20;

} // namespace

rtf_stream::~rtf_stream()
{
    // When open failed, file is null and owns_file is false, so nothing is closed or flushed.
    if (owns_file) std::fclose(file);
    else if (file != nullptr) std::fflush(file);
}

bool rtf_stream::open(const std::string& name, bool append)
{
    if (name == "-") {
        file = stdout;
        owns_file = false;
        return true;
    }
    file = std::fopen(name.c_str(), append ? "ab" : "wb");
    owns_file = file != nullptr;
    // The buffer has to be set before the first write to the stream.
    if (file != nullptr) std::setvbuf(file, nullptr, _IOFBF, buffer_size);
    return file != nullptr;
}

void rtf_stream::writef(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
}

void rtf_stream::hex_byte(unsigned char byte)
{
    static const char digits[] = "0123456789abcdef";
    // Writes the high nibble first in lowercase, so 0xa9 becomes "a9".
    const char pair[2] = {digits[byte >> 4], digits[byte & 0x0f]};
    write(pair, 2);
}
