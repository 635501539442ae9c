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

    // What is written between beginHolding and endHolding is kept aside until writeHeld
    // puts it where the page's first paragraph has opened: shapes placed on the page (its
    // picture, its text boxes), which a reader otherwise gives an empty paragraph of their
    // own that moves every line of the page down.
    void beginHolding();
    void endHolding();
    bool hasHeld() const { return !held.empty(); }
    void writeHeld();
    // A paragraph of its own, one point high, with what is still held: for shapes and
    // frames placed on the page to anchor to, which also fits on a page shorter than a line.
    void writeAnchorParagraph();
    // The same, only when something is held: a page whose text opened no paragraph for it
    // (no text, or a table first).
    void writeHeldParagraph();

private:
    std::FILE* file = nullptr; // the spill file while open, or the holding buffer
    std::FILE* spill = nullptr; // the spill file while holding
    std::string held;
    char* holdingBuffer = nullptr; // the holding buffer's bytes, once it is closed
    std::size_t holdingSize = 0;
    std::FILE* destination = nullptr;
    tk_replacing_file document;
    tk_spill_file body;
};

// Holds what is written while it lives, also when an exception ends the writing.
class held_writes {
public:
    explicit held_writes(rtf_stream& outArg) : out(outArg) { out.beginHolding(); }
    ~held_writes() { out.endHolding(); }
    held_writes(const held_writes&) = delete;
    held_writes& operator=(const held_writes&) = delete;

private:
    rtf_stream& out;
};
