#include "rtf/writing/rtf_chars.h"

#include "TK/tk_trace.h"
#include "rtf/writing/rtf_stream.h"

#include <array>
#include <cstdio>

namespace {

void writef(rtf_stream& out, const char* format, unsigned value)
{
    char text[96];
    const int length = std::snprintf(text, sizeof text, format, value);
    out.write(text, static_cast<std::size_t>(length));
}

// The characters of code page 1252's bytes 0x80 to 0x9F, which differ from Unicode's
// there; 0 where the code page has none.
constexpr std::array<uint16_t, 32> cp1252_high = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code page 1252 byte of a character above U+00FF, 0 when the code page lacks it.
int cp1252Byte(Unicode32 code)
{
    for (int i = 0; i < 32; ++i)
        if (cp1252_high[i] == code) return 0x80 + i;
    return 0;
}

// Latin ligatures as their letters, so that search and spelling see words; null for others.
const char* ligatureLetters(Unicode32 code)
{
    switch (code) {
    case 0xFB00: return "ff";
    case 0xFB01: return "fi";
    case 0xFB02: return "fl";
    case 0xFB03: return "ffi";
    case 0xFB04: return "ffl";
    case 0xFB05:
    case 0xFB06: return "st";
    default: return nullptr;
    }
}

// A character outside code page 1252 as a Unicode escape in the font of its run; beyond
// 16 bits as the UTF-16 surrogate pair that RTF readers expect.
void dumpEscaped(rtf_stream& out, Unicode32 code)
{
    if (code <= 0xFFFF) {
        writef(out, "\\u%u\\'3f", code);
        return;
    }
    const Unicode32 offset = code - 0x10000;
    writef(out, "\\u%u\\'3f", 0xD800 + (offset >> 10));
    writef(out, "\\u%u\\'3f", 0xDC00 + (offset & 0x3FF));
}

void dumpWide(rtf_stream& out, Unicode32 code)
{
    trace(1, "kod16='%x' kod10='%d' left='%c' right='%c'\n", code, code, static_cast<char>((code >> 8) & 0xff),
          static_cast<char>(code & 0xff));
    if (const char* letters = ligatureLetters(code)) {
        out.write(letters);
        return;
    }
    if (const int byte = cp1252Byte(code)) {
        writef(out, "\\'%02x", static_cast<unsigned>(byte));
        return;
    }
    dumpEscaped(out, code);
}

} // namespace

void dumpChar(rtf_stream& out, Unicode32 code)
{
    if (code > 0xFF) {
        dumpWide(out, code);
        return;
    }
    const unsigned char lo = static_cast<unsigned char>(code);
    switch (lo) {
    case 14: out.write("ffi"); return;
    case 11: out.write("ff"); return;
    case 12: out.write("fi"); return;
    case 24: out.put('1'); return;
    case 9: out.put(' '); return;
    case '\\':
    case '{':
    case '}':
        out.put('\\');
        out.put(static_cast<char>(lo));
        return;
    default: break;
    }
    // Some fonts draw punctuation and digits at these low codes.
    if (lo >= 15 && lo <= 28) out.put(static_cast<char>(lo + 29));
    // Readers guess a ".doc" holding raw high bytes to be plain text; the escape means the same.
    else if (lo >= 0x80) writef(out, "\\'%02x", lo);
    else out.put(static_cast<char>(lo));
}

// The address goes into a quoted field instruction: RTF's own characters are escaped and
// a quotation mark, control or non-ASCII byte is percent-encoded, so no address can end
// the field or change the document's structure.
std::string hyperlinkStart(const std::string& uri)
{
    std::string field = "{\\field{\\*\\fldinst {HYPERLINK \"";
    for (unsigned char c : uri) {
        if (c == '\\' || c == '{' || c == '}') {
            field += '\\';
            field += static_cast<char>(c);
        } else if (c == '"' || c < 0x20 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            field += escaped;
        } else {
            field += static_cast<char>(c);
        }
    }
    field += "\"}}\n{\\fldrslt{";
    return field;
}
