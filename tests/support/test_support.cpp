/*
 * Shared test plumbing. run_program forks a child, sends its stdout and stderr into files in a
 * temp_folder, and reads them back after the wait. run_agent, page_count, pdf_text and the
 * LibreOffice wrappers all go through it. Other helpers cover fixture copies, whole-file reads and
 * writes, RTF brace counting and polling. word_recall and word_order score one word list against a
 * reference.
 */
#include "tests/support/test_support.h"

#include "pdf_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// An unset or empty TMPDIR falls back to /tmp. mkdtemp fills in the XXXXXX and creates the folder,
// and a failure throws instead of leaving an empty path.
temp_folder::temp_folder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/fvtestXXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
}

// Owner rights are first added back on the folder itself, so remove_all can enter it even if a
// test took them away. Errors are ignored so the destructor never throws.
temp_folder::~temp_folder()
{
    std::error_code ignored;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder, ignored);
}

// The capture files live in their own temp_folder, which is removed on return after both files
// have been read.
run_result run_program(const std::vector<std::string>& arguments, int as_user, const environment& env)
{
    temp_folder streams;
    const std::string out_path = streams.file("out"), err_path = streams.file("err");
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // The group is dropped before the user, because after setuid the process may no longer
        // change its group. Either failure ends the child with 127 before anything runs.
        if (as_user >= 0 && (::setgid(as_user) != 0 || ::setuid(as_user) != 0)) ::_exit(127);
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int wait_status = 0;
    ::waitpid(child, &wait_status, 0);
    run_result result;
    // A child killed by a signal reports -1 rather than an exit code.
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    return result;
}

// Does nothing unless the variable is set and the file exists. The copy is named by a hash of its
// bytes, so identical PDFs overwrite one file.
void keep_fixture(const std::string& pdf)
{
    const char* folder = std::getenv("FOLIVERT_KEEP_FIXTURES");
    if (folder == nullptr || !file_exists(pdf)) return;
    const std::string bytes = read_file(pdf);
    std::uint64_t hash = 14695981039346656037u; // FNV-1a: the same PDF is kept once
    for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211u;
    write_file(std::string(folder) + "/" + std::to_string(hash) + ".pdf", bytes);
}

// A backslash skips the next character, so escaped braces and backslashes are not counted. For
// example, "{a\}b}" gives 0 and "{{}" gives 1.
int brace_balance(const std::string& rtf)
{
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') ++i;
        else if (rtf[i] == '{') ++depth;
        else if (rtf[i] == '}') --depth;
    }
    return depth;
}

// Every --src= argument is kept as a fixture, and the agent's path is put first as argv[0].
run_result run_agent(const std::vector<std::string>& arguments, int as_user, const environment& env)
{
    for (const std::string& argument : arguments)
        if (argument.starts_with("--src=")) keep_fixture(argument.substr(6));
    std::vector<std::string> command{FVAGENT_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_program(command, as_user, env);
}

// Binary mode keeps the bytes unchanged, with no newline translation.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

bool file_exists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

// Matches are counted without overlap, because the search resumes after each one. For example,
// "aa" occurs once in "aaa".
int count_of(const std::string& text, const std::string& needle)
{
    int count = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
        ++count;
    return count;
}

// Polls up to 10000 times at 1 ms intervals, then checks once more, so a condition met on the last
// wait still counts.
bool eventually(const std::function<bool()>& condition)
{
    for (int i = 0; i < 10000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}

// The flag is ignored; only the text and level are recorded.
void recording_error_handler::handle(const tk_exception& e, int)
{
    texts.push_back(e.text());
    levels.push_back(e.level());
}

// Level -1 marks failures that arrive as plain exceptions rather than tk_exception.
void recording_error_handler::handle_failure(const std::exception& e)
{
    texts.push_back(e.what());
    levels.push_back(-1);
}

// Each A4 page (595 x 842 points) gets "Page n", numbered from 1, in 12-point Helvetica near the
// top left.
std::string write_simple_pdf(const std::string& path, int pages)
{
    pdf_writer writer;
    const std::string font = writer.add_font("Helvetica");
    for (int page = 0; page < pages; ++page) {
        const auto index = writer.add_page({0, 0, 595, 842});
        writer.content(index).text(font, 12, 72, 770, "Page " + std::to_string(page + 1));
    }
    writer.save(path);
    return path;
}

// Returns "" when the converter wrote no file.
std::string test_conversion::run()
{
    keep_fixture(source);
    converter.src = source;
    converter.dest = destination;
    converter.convert();
    return file_exists(destination) ? read_file(destination) : std::string();
}

// The output name is the document's base name with the format's part before ':' as extension. For
// example, out.doc with "txt:Text" becomes lo-out/out.txt.
std::string libreoffice_convert(const temp_folder& folder, const std::string& document, const std::string& format)
{
    // Users open the ".doc" name; some documents open only when named ".rtf".
    EXPECT_TRUE(document.ends_with(".doc")) << document;
    const std::string out = folder.file("lo-out");
    run_program({"/usr/bin/soffice", "-env:UserInstallation=file://" + folder.file("lo-profile"), "--headless",
                 "--convert-to", format, "--outdir", out, document});
    const std::string name = document.substr(document.rfind('/') + 1);
    const std::string extension = format.substr(0, format.find(':'));
    const std::string converted = out + "/" + name.substr(0, name.rfind('.')) + "." + extension;
    return file_exists(converted) ? converted : std::string();
}

// A leading UTF-8 byte-order mark is removed so the text compares cleanly.
std::string libreoffice_text(const temp_folder& folder, const std::string& document)
{
    const std::string path = libreoffice_convert(folder, document, "txt:Text");
    EXPECT_FALSE(path.empty()) << "no text export of " << document;
    if (path.empty()) return {};
    std::string text = read_file(path);
    const std::string byte_order_mark = "\xef\xbb\xbf";
    if (text.starts_with(byte_order_mark)) text.erase(0, byte_order_mark.size());
    return text;
}

std::vector<std::string> words_of(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Each matched word is erased from the sorted copy, so repeats count only as often as they occur
// in got. For example, reference [a, a, b] against [a, b] gives 2/3. An empty reference gives 1.
double word_recall(const std::vector<std::string>& reference, std::vector<std::string> got)
{
    std::sort(got.begin(), got.end());
    std::size_t found = 0;
    for (const std::string& word : reference) {
        const auto at = std::lower_bound(got.begin(), got.end(), word);
        if (at != got.end() && *at == word) {
            ++found;
            got.erase(at);
        }
    }
    return reference.empty() ? 1 : static_cast<double>(found) / reference.size();
}

// A longest-common-subsequence table kept in one row, where diagonal carries the previous row's
// value at j-1. For example, reference [a, b, c] against [c, a, b] gives 2/3.
double word_order(const std::vector<std::string>& reference, const std::vector<std::string>& got)
{
    std::vector<std::size_t> row(got.size() + 1, 0);
    for (const std::string& word : reference) {
        std::size_t diagonal = 0;
        for (std::size_t j = 1; j <= got.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = word == got[j - 1] ? diagonal + 1 : std::max(row[j], row[j - 1]);
            diagonal = above;
        }
    }
    return reference.empty() ? 1 : static_cast<double>(row[got.size()]) / reference.size();
}

// Scans pdfinfo's output for the "Pages:" line and returns 0 when there is none.
int page_count(const std::string& pdf)
{
    int pages = 0;
    for (const std::string& line : lines_of(run_program({"/usr/bin/pdfinfo", pdf}).out))
        if (std::sscanf(line.c_str(), "Pages: %d", &pages) == 1) break;
    return pages;
}

// The "-" output argument makes pdftotext write to stdout, which run_program captures.
std::string pdf_text(const std::string& pdf)
{
    return run_program({"/usr/bin/pdftotext", pdf, "-"}).out;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
