#include "rtf/writing/rtf_chars.h"

#include "TK/tk_trace.h"
#include "rtf/writing/rtf_stream.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::array<uint16_t, 256> make_symbol_table()
{
    std::array<uint16_t, 256> t{};
    t[32] = 0x0178;
    t[34] = 0x2200, t[36] = 0x2203;
    t[42] = 0x2217, t[45] = 0x2212, t[47] = 0x2215;
    const uint16_t capitals1[] = {0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399};
    for (int i = 0; i < 9; ++i) t[65 + i] = capitals1[i];
    const uint16_t capitals2[] = {0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1,
                                  0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x2126, 0x039E, 0x03A8, 0x0396};
    for (int i = 0; i < 16; ++i) t[75 + i] = capitals2[i];
    t[91] = 0x2213, t[93] = 0x2126;
    const uint16_t small1[] = {0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03C6, 0x03BA,
                               0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5};
    for (int i = 0; i < 21; ++i) t[97 + i] = small1[i];
    const uint16_t small2[] = {0x03C9, 0x03BE, 0x03C8, 0x03B6, 0xFB01};
    for (int i = 0; i < 5; ++i) t[119 + i] = small2[i];
    t[125] = 0xFB00;
    const uint16_t relations[] = {0x2264, 0x2215, 0x221E, 0xFB03};
    for (int i = 0; i < 4; ++i) t[163 + i] = relations[i];
    const uint16_t arrows[] = {0x2194, 0x2190, 0x2191, 0x2192, 0x2193};
    for (int i = 0; i < 5; ++i) t[171 + i] = arrows[i];
    t[178] = 0x201C, t[179] = 0x2265, t[180] = 0x2213;
    t[182] = 0x2202, t[183] = 0x2219;
    const uint16_t comparisons[] = {0x2260, 0x2261, 0x2248, 0x2026};
    for (int i = 0; i < 4; ++i) t[185 + i] = comparisons[i];
    t[199] = 0x2229, t[200] = 0x222A;
    t[204] = 0x2282, t[205] = 0x2286, t[206] = 0x2208;
    const uint16_t operators[] = {0xF6D9, 0xF8EA, 0x220F, 0x221A, 0x2219};
    for (int i = 0; i < 5; ++i) t[211 + i] = operators[i];
    t[217] = 0x2227, t[218] = 0x2228;
    t[229] = 0x2211;
    const uint16_t integrals[] = {0x222B, 0x2320, 0x2502, 0x2321};
    for (int i = 0; i < 4; ++i) t[242 + i] = integrals[i];
    return t;
}

constexpr std::array<uint16_t, 256> symbol_table = make_symbol_table();

void writef(rtf_stream& out, const char* format, unsigned value)
{
    char text[96];
    const int length = std::snprintf(text, sizeof text, format, value);
    out.write(text, static_cast<std::size_t>(length));
}

// A character outside the 16-bit range (mathematical letters, for example) as the
// UTF-16 surrogate pair that RTF readers expect.
void dumpSupplementary(rtf_stream& out, Unicode32 code)
{
    const Unicode32 offset = code - 0x10000;
    out.write("{\\f63 ");
    writef(out, "\\u%u\\'3f", 0xD800 + (offset >> 10));
    writef(out, "\\u%u\\'3f", 0xDC00 + (offset & 0x3FF));
    out.write("}");
}

void dumpWide(rtf_stream& out, Unicode32 code)
{
    trace(1, "kod16='%x' kod10='%d' left='%c' right='%c'\n", code, code, static_cast<char>((code >> 8) & 0xff),
          static_cast<char>(code & 0xff));
    switch (code) {
    case 0x201C:
    case 0x201D: out.put('"'); return;
    case 0x2013: out.put('-'); return;
    case 0x2018:
    case 0x2019: out.put('\''); return;
    case 0xFB00: out.write("ff"); return;
    case 0xFB01: out.write("fi"); return;
    case 0xFB03: out.write("ffi"); return;
    default: break;
    }
    if (code > 0xFFFF) {
        dumpSupplementary(out, code);
        return;
    }
    if (const int symbol = symbolCode(code)) {
        writef(out, "\\expndtw-14{\\field{\\*\\fldinst SYMBOL %u \\\\f Symbol }}", static_cast<unsigned>(symbol));
        return;
    }
    writef(out, "{\\f63 \\u%u\\'3f}", code);
}

} // namespace

int symbolCode(Unicode32 c)
{
    if (c == 0) return 0;
    for (int code = 0; code < 256; ++code)
        if (symbol_table[code] == c) return code;
    return 0;
}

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
