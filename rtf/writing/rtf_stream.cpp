/*
 * Writes the document in two parts: text goes first to a spill file, which is copied after the
 * head at close, so the head can be written last. Between beginHolding and endHolding, writes go
 * to a memory stream and collect in held. They are written later at the current point, or in a
 * small anchor paragraph of their own.
 */
#include "rtf/writing/rtf_stream.h"

#include "TK/tk_except.h"
#include "TK/tk_fname.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <new>

rtf_stream::~rtf_stream()
{
    if (destination == stdout) std::fflush(destination);
}

// The spill file goes beside the document, where there is room for the document itself.
bool rtf_stream::open(const std::string& name, bool append)
{
    if (name == "-") destination = stdout;
    else if (document.open(name, append)) destination = document.stream();
    if (destination == nullptr || !body.open(name == "-" ? std::string() : tk_fname(name).folder())) return false;
    file = body.stream();
    return true;
}

bool rtf_stream::close(std::string_view head)
{
    // Both pointers are cleared before anything is written, so the stream counts as closed
    // whatever the result. The head goes out ahead of the body copied from the spill file.
    std::FILE* closed = destination;
    file = nullptr;
    destination = nullptr;
    if (!head.empty()) std::fwrite(head.data(), 1, head.size(), closed);
    if (!body.copy_to(closed)) return false;
    if (closed == stdout) return std::fflush(closed) == 0 && std::ferror(closed) == 0;
    return document.commit();
}

void rtf_stream::beginHolding()
{
    // Holding does not nest: spill keeps the real file until endHolding puts it back.
    TK_CHECK(spill == nullptr);
    holdingBuffer = nullptr;
    holdingSize = 0;
    std::FILE* buffer = open_memstream(&holdingBuffer, &holdingSize);
    if (buffer == nullptr) throw std::bad_alloc();
    spill = file;
    file = buffer;
}

void rtf_stream::endHolding()
{
    TK_CHECK(spill != nullptr);
    std::fclose(file);
    file = spill;
    spill = nullptr;
    // Each holding period appends, so held text from several periods goes out together at the next
    // writeHeld.
    held.append(holdingBuffer, holdingSize);
    std::free(holdingBuffer);
    holdingBuffer = nullptr;
}

void rtf_stream::writeHeld()
{
    if (held.empty()) return;
    write(held);
    held.clear();
}

void rtf_stream::writeHeldParagraph()
{
    if (hasHeld()) writeAnchorParagraph();
}

void rtf_stream::writeAnchorParagraph()
{
    // \sl-20 and \fs2 make the anchor paragraph one point high with exact spacing, so it takes
    // almost no room on the page.
    write("\\pard\\plain\\sl-20\\fs2 ");
    writeHeld();
    write("\\par\r\n");
}

void rtf_stream::writef(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
}

namespace {

struct hex_table {
    char pairs[256][2];
    constexpr hex_table() : pairs()
    {
        const char digits[] = "0123456789abcdef";
        for (int b = 0; b < 256; ++b) pairs[b][0] = digits[b >> 4], pairs[b][1] = digits[b & 0x0f];
    }
};

constexpr hex_table hex;

} // namespace

// Converts through a local buffer and writes it in large blocks.
void rtf_stream::hex_bytes(const unsigned char* bytes, std::size_t length)
{
    // Each pass hex-encodes up to 32768 bytes into a 64 KiB stack buffer, two lowercase digits per
    // byte: the bytes 0x0A 0xFF 0x10 become "0aff10".
    constexpr std::size_t chunk = 32768;
    char text[2 * chunk];
    while (length > 0) {
        const std::size_t n = std::min(length, chunk);
        for (std::size_t i = 0; i < n; ++i) {
            text[2 * i] = hex.pairs[bytes[i]][0];
            text[2 * i + 1] = hex.pairs[bytes[i]][1];
        }
        write(text, 2 * n);
        bytes += n;
        length -= n;
    }
}
