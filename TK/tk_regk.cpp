/*
 * Keeps one settings key as a text file of registry lines in the user's configuration folder.
 * create maps the subkey to a file, makes its folders and records the file name. Each set_value
 * then reads all lines, replaces or appends the value's line and writes the whole file again
 * through tk_replacing_file. Each get_value rereads the file and keeps the last matching line. No
 * content is cached between calls, and close only forgets the file name.
 */
#include "TK/tk_regk.h"

#include "TK/tk_except.h"
#include "TK/tk_reg_lines.h"
#include "TK/tk_replacing_file.h"
#include "TK/tk_trace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

// The folder of the user's settings, or "" when the environment names none. A relative
// XDG_CONFIG_HOME is ignored: the settings must not move with the working folder.
std::string config_home()
{
    // Only an absolute XDG_CONFIG_HOME is used; anything else falls back to HOME.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config";
    return {};
}

// The configuration folder already is the user's software branch.
std::string file_of_subkey(const std::string& home, const std::string& subkey)
{
    // "Software\Tessaly\Folivert" becomes home + "/Tessaly/Folivert.reg". A subkey without that
    // prefix keeps every part, and each backslash becomes a folder separator.
    std::string relative = subkey;
    const std::string software = "Software\\";
    if (relative.starts_with(software)) relative.erase(0, software.size());
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return home + "/" + relative + ".reg";
}

// A missing file has no lines.
int read_lines(const std::string& file, std::vector<std::string>& lines)
{
    std::FILE* in = std::fopen(file.c_str(), "rb");
    // A missing file reads as empty, so the first write creates it; other open failures return
    // their errno.
    if (in == nullptr) return errno == ENOENT ? 0 : errno;
    std::string text;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, count);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return EIO;
    std::size_t start = 0;
    while (start < text.size()) {
        // A final line feed adds no empty line: "a\nb\n" gives "a" and "b", while "a\n\nb" keeps
        // the empty middle line. CRs stay in the lines, and the parser trims them.
        const auto end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}

int write_lines(const std::string& file, const std::vector<std::string>& lines)
{
    tk_replacing_file out;
    // Some failures leave errno at 0, and EIO stands in for them.
    if (!out.open(file, false)) return errno != 0 ? errno : EIO;
    for (const std::string& line : lines) {
        // Write results go unchecked here; commit's flush and error check report a failed write.
        std::fwrite(line.data(), 1, line.size(), out.stream());
        std::fputc('\n', out.stream());
    }
    return out.commit() ? 0 : EIO;
}

// The value's line takes the place of its first line; other lines stay as they were,
// including those that hold no value.
void put_line(std::vector<std::string>& lines, const std::string& name, const std::string& text)
{
    std::vector<std::string> result;
    bool placed = false;
    for (std::string& line : lines) {
        const auto parsed = tk_parse_reg_line(line);
        // Lines that do not parse are kept. Lines of this name after the first are dropped, so the
        // file keeps one line for each written name.
        if (!parsed || parsed->name != name) {
            result.push_back(std::move(line));
        } else if (!placed) {
            result.push_back(text);
            placed = true;
        }
    }
    // A new name is appended at the end.
    if (!placed) result.push_back(text);
    lines = std::move(result);
}

} // namespace

tk_reg_key::~tk_reg_key()
{
    close();
}

void tk_reg_key::set_path(const std::string& text)
{
    file.clear();
    subkey_path = text;
}

int tk_reg_key::create(tk_reg_root root, const std::string& subkey)
{
    trace(1, "tk_reg_key::create");
    TK_CHECK(root != tk_reg_root::none);
    const std::string home = config_home();
    // Without any configuration folder the key cannot be opened, and the result is ENOENT.
    if (home.empty()) return ENOENT;
    const std::string name = file_of_subkey(home, subkey);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(name).parent_path(), error);
    if (error) return error.value();
    // An existing file must be readable and writable, and access sets errno when it is not. A
    // missing file is accepted and made by the first write.
    if (::access(name.c_str(), F_OK) == 0 && ::access(name.c_str(), R_OK | W_OK) != 0) return errno;
    file = name;
    return 0;
}

int tk_reg_key::close()
{
    file.clear();
    return 0;
}

int tk_reg_key::set_value(const std::string& name, uint32_t number)
{
    trace(1, "tk_reg_key::set_value");
    return write(name, tk_reg_number(number));
}

int tk_reg_key::set_value(const std::string& name, const char* text)
{
    trace(1, "tk_reg_key::set_value");
    TK_CHECK(text != nullptr);
    return write(name, tk_reg_text(text));
}

int tk_reg_key::get_value(const std::string& name, uint32_t& number) const
{
    tk_reg_value value;
    if (const int result = read(name, value)) return result;
    // A value of another type is an internal error, not a result code.
    TK_CHECK(value.type == tk_reg_dword && value.data.size() == 4);
    std::memcpy(&number, value.data.data(), 4);
    return 0;
}

int tk_reg_key::get_value(const std::string& name, char* buffer, uint32_t* size) const
{
    TK_CHECK(size != nullptr);
    tk_reg_value value;
    if (const int result = read(name, value)) return result;
    TK_CHECK(value.type == tk_reg_sz || value.type == tk_reg_expand_sz || value.type == tk_reg_multi_sz);
    const auto needed = static_cast<uint32_t>(value.data.size());
    // Example: "ab" is stored as "ab\0", so needed is 3. A buffer of capacity 2 gets ERANGE with
    // *size set to 3; with no buffer the result is 0.
    const bool fits = buffer == nullptr || needed <= *size;
    if (buffer != nullptr && fits) std::memcpy(buffer, value.data.data(), needed);
    *size = needed;
    return fits ? 0 : ERANGE;
}

bool tk_reg_key::transfer_flag(const std::string& name, bool& flag, bool save)
{
    int value = flag ? 1 : 0;
    // The int overload does the work; value changes only on success, so flag keeps its state after
    // a failed load.
    const bool transferred = transfer_flag(name, value, save);
    flag = value != 0;
    return transferred;
}

bool tk_reg_key::transfer_flag(const std::string& name, int& flag, bool save)
{
    if (!is_open()) return false;
    // On a load this starting number is replaced only when get_value succeeds.
    uint32_t number = flag != 0 ? 1 : 0;
    const int result = save ? set_value(name, number) : get_value(name, number);
    if (result != 0) return false;
    flag = number != 0 ? 1 : 0;
    return true;
}

bool tk_reg_key::transfer_text(const std::string& name, std::string& text, bool save)
{
    if (!is_open()) return false;
    if (save) return set_value(name, text.c_str()) == 0;
    uint32_t size = 0;
    // The first call only measures the value. A size of 0 comes from a hand-written hex(1): with
    // no bytes.
    if (get_value(name, nullptr, &size) != 0 || size == 0) return false;
    std::vector<char> buffer(size);
    if (get_value(name, buffer.data(), &size) != 0) return false;
    // strnlen stops at the first zero, so a multi-string keeps only its first text.
    text.assign(buffer.data(), ::strnlen(buffer.data(), size));
    return true;
}

int tk_reg_key::write(const std::string& name, const tk_reg_value& value)
{
    TK_CHECK(is_open());
    std::vector<std::string> lines;
    // Any read failure except a missing file stops before writing, so a file that could not be
    // read is never overwritten.
    if (const int result = read_lines(file, lines)) return result;
    put_line(lines, name, tk_reg_line_text({name, value}));
    return write_lines(file, lines);
}

// A later line of the same name wins, as when a registry file is imported.
int tk_reg_key::read(const std::string& name, tk_reg_value& value) const
{
    if (!is_open()) return EBADF;
    std::vector<std::string> lines;
    if (const int result = read_lines(file, lines)) return result;
    // The loop runs to the end, so the last matching line is kept.
    int result = ENOENT;
    for (const std::string& line : lines) {
        const auto parsed = tk_parse_reg_line(line);
        if (parsed && parsed->name == name) {
            value = parsed->value;
            result = 0;
        }
    }
    return result;
}
