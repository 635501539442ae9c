/*
 * Reads and prints single value lines of the registry export syntax. tk_parse_reg_line trims
 * trailing blanks and reads the quoted name and '='. read_data then picks the value's form by its
 * prefix: quoted text, dword:, hex: or hex(N):. tk_reg_line_text picks the plainest form the value
 * allows and otherwise prints the bytes as hex(N):, in forms that read_data accepts.
 */
#include "TK/tk_reg_lines.h"

#include <cstdio>

namespace {

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One to eight hex digits and nothing else.
bool read_hex_number(const std::string& text, uint32_t& number)
{
    // At most eight digits, so number * 16 cannot overflow 32 bits; "ffffffff" is the largest
    // value.
    if (text.empty() || text.size() > 8) return false;
    number = 0;
    for (const char c : text) {
        const int digit = hex_digit(c);
        if (digit < 0) return false;
        number = number * 16 + static_cast<uint32_t>(digit);
    }
    return true;
}

// Comma-separated pairs of hex digits ("25,00"); an empty text is no bytes.
bool read_hex_bytes(const std::string& text, std::string& bytes)
{
    if (text.empty()) return true;
    // n bytes take 3n - 1 characters, so the length modulo 3 must be 2. For example, "25,00" has 5
    // characters and holds 2 bytes. The comma check is skipped after the last pair.
    if (text.size() % 3 != 2) return false;
    for (std::size_t at = 0; at < text.size(); at += 3) {
        const int high = hex_digit(text[at]), low = hex_digit(text[at + 1]);
        if (high < 0 || low < 0 || (at + 2 < text.size() && text[at + 2] != ',')) return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

// A quoted text starting at `at`; `at` ends past the closing quote. Only \\ and \" are escapes.
bool read_quoted(const std::string& line, std::size_t& at, std::string& text)
{
    if (at >= line.size() || line[at] != '"') return false;
    for (++at; at < line.size(); ++at) {
        char c = line[at];
        if (c == '"') {
            ++at;
            return true;
        }
        if (c == '\\') {
            // A backslash at the end of the line, or before any character but a backslash or a
            // quote, rejects the line.
            if (++at == line.size() || (line[at] != '\\' && line[at] != '"')) return false;
            c = line[at];
        }
        text += c;
    }
    return false;
}

std::optional<tk_reg_value> read_data(const std::string& data)
{
    if (data.starts_with('"')) {
        std::size_t at = 0;
        std::string text;
        // The closing quote must end the data; any text after it rejects the line.
        if (!read_quoted(data, at, text) || at != data.size()) return std::nullopt;
        return tk_reg_text(text);
    }
    uint32_t number = 0;
    if (data.starts_with("dword:")) {
        if (!read_hex_number(data.substr(6), number)) return std::nullopt;
        return tk_reg_number(number);
    }
    // The type keeps its default tk_reg_binary for the "hex:" form.
    tk_reg_value value;
    std::string bytes;
    if (data.starts_with("hex:")) {
        bytes = data.substr(4);
    } else if (data.starts_with("hex(")) {
        // For "hex(2):25,00", close is 5, the type text is "2" and the bytes are "25,00". An empty
        // or overlong type text fails read_hex_number.
        const auto close = data.find("):");
        if (close == std::string::npos || !read_hex_number(data.substr(4, close - 4), value.type))
            return std::nullopt;
        bytes = data.substr(close + 2);
    } else {
        return std::nullopt;
    }
    if (!read_hex_bytes(bytes, value.data)) return std::nullopt;
    return value;
}

std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') result += '\\';
        result += c;
    }
    return result + '"';
}

std::string hex_bytes(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        // Lowercase pairs joined by commas, the layout that read_hex_bytes reads back.
        if (!text.empty()) text += ',';
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

// A text that fits the quoted form: one zero at its end, and no line break that would
// split the value's line.
bool quotable(const std::string& data)
{
    // The first line break or zero must be the last byte. "ab\0" passes (2 == 2), while "a\nb\0"
    // fails. An empty text is excluded first, because size() - 1 would wrap.
    return !data.empty() && data.find_first_of(std::string("\n\r\0", 3)) == data.size() - 1;
}

uint32_t number_of(const std::string& data)
{
    uint32_t number = 0;
    // Reads data[3] down to data[0], so data[0] is the low byte, as tk_reg_number stores it. The
    // caller must supply at least four bytes.
    for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(data[static_cast<std::size_t>(i)]);
    return number;
}

} // namespace

tk_reg_value tk_reg_number(uint32_t number)
{
    tk_reg_value value{tk_reg_dword, std::string(4, '\0')};
    // Low byte first: 0x01020304 is stored as 04,03,02,01.
    for (std::size_t i = 0; i < 4; ++i) value.data[i] = static_cast<char>(number >> (8 * i) & 0xff);
    return value;
}

tk_reg_value tk_reg_text(const std::string& text)
{
    return {tk_reg_sz, text + '\0'};
}

std::optional<tk_reg_line> tk_parse_reg_line(const std::string& line)
{
    // Only trailing blanks and CR are cut, so CRLF lines parse. A leading blank fails, because the
    // name must start at the first character.
    const auto end = line.find_last_not_of(" \t\r");
    const std::string text = line.substr(0, end == std::string::npos ? 0 : end + 1);
    tk_reg_line result;
    std::size_t at = 0;
    if (!read_quoted(text, at, result.name) || at >= text.size() || text[at] != '=') return std::nullopt;
    const auto value = read_data(text.substr(at + 1));
    if (!value) return std::nullopt;
    result.value = *value;
    return result;
}

std::string tk_reg_line_text(const tk_reg_line& line)
{
    const tk_reg_value& value = line.value;
    std::string text = quoted(line.name) + '=';
    // Only exactly four bytes print as dword:; other sizes fall through to hex(4):.
    if (value.type == tk_reg_dword && value.data.size() == 4) {
        char number[16];
        std::snprintf(number, sizeof number, "dword:%08x", number_of(value.data));
        return text + number;
    }
    if (value.type == tk_reg_sz && quotable(value.data))
        return text + quoted(value.data.substr(0, value.data.size() - 1));
    if (value.type == tk_reg_binary) return text + "hex:" + hex_bytes(value.data);
    char type[16];
    std::snprintf(type, sizeof type, "hex(%x):", value.type);
    return text + type + hex_bytes(value.data);
}
