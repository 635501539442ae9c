// The RTF output file: a large-buffered binary stream. What is written goes to a spill
// file first, so that the document's head, which names every font and colour the pages
// use, can go before it when the document is closed. A failed write is remembered and
// reported then; the document replaces its file only when complete.
#pragma once

#include "TK/tk_replacing_file.h"
#include "TK/tk_spill_file.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

class rtf_stream {
public:
    rtf_stream() = default;
    ~rtf_stream();
    rtf_stream(const rtf_stream&) = delete;
    rtf_stream& operator=(const rtf_stream&) = delete;

    // "-" writes to standard output, which the stream does not own.
    bool open(const std::string& name, bool append);
    bool is_open() const { return file != nullptr; }
    // A write has failed since the stream was opened.
    bool failed() const { return std::ferror(file) != 0; }
    // Completes the document in its place, the head followed by everything written;
    // false when any write failed. Without it, an owned file is discarded.
    bool close(std::string_view head = {});

    void write(const char* bytes, std::size_t length) { std::fwrite(bytes, 1, length, file); }
    void write(std::string_view text) { write(text.data(), text.size()); }
    void put(char c) { putc_unlocked(c, file); }
    void writef(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Each byte as two lower-case hexadecimal digits, high nibble first.
    void hex_bytes(const unsigned char* bytes, std::size_t length);

private:
    std::FILE* file = nullptr; // the spill file while open
    std::FILE* destination = nullptr;
    tk_replacing_file document;
    tk_spill_file body;
};
