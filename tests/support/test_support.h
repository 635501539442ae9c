// Helpers shared by the test suites.
#pragma once

#include "TK/error_handler.h"
#include "conv/fv_conv.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// A fresh folder under $TMPDIR or /tmp, removed with everything in it at the end.
class temp_folder {
public:
    temp_folder();
    ~temp_folder();
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    const std::string& path() const { return folder; }
    std::string file(const std::string& name) const { return folder + "/" + name; }

private:
    std::string folder;
};

struct run_result {
    int status = -1; // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

using environment = std::vector<std::pair<std::string, std::string>>;

// Runs a program with its arguments, waits for it and captures both streams.
// With as_user set, the program runs as that (unprivileged) uid and gid; the environment
// entries are set for the program only.
run_result run_program(const std::vector<std::string>& arguments, int as_user = -1, const environment& env = {});
run_result run_agent(const std::vector<std::string>& arguments, int as_user = -1, const environment& env = {});

// With FOLIVERT_KEEP_FIXTURES naming a folder, keeps a copy of a PDF the tests convert
// there, so that bench/outputs.sh can compare the converter's outputs for all of them.
void keep_fixture(const std::string& pdf);

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
bool file_exists(const std::string& path);
int count_of(const std::string& text, const std::string& needle);
// Groups opened minus groups closed in an RTF text; escaped braces do not count.
int brace_balance(const std::string& rtf);

// Waits for what another thread makes true; false if it has not happened in ten seconds.
bool eventually(const std::function<bool()>& condition);

// Records what the engine reports instead of ending the process.
class recording_error_handler : public error_handler {
public:
    void handle(const tk_exception& e, int flag) override;
    void handle_failure(const std::exception& e) override;

    std::vector<std::string> texts;
    std::vector<int> levels;
};

// Opens the document (named ".doc", as users get it) in LibreOffice headless, with a private profile in the folder, and
// saves it in the format ("pdf", "html", "txt:Text"); returns the output's path, or ""
// when LibreOffice wrote none.
std::string libreoffice_convert(const temp_folder& folder, const std::string& document, const std::string& format);

// The document's text as LibreOffice's plain-text export gives it, without its byte-order
// mark; "" (and a test failure) when LibreOffice wrote none.
std::string libreoffice_text(const temp_folder& folder, const std::string& document);

// The lines of a text.
std::vector<std::string> lines_of(const std::string& text);

// The words of a text, split at white space.
std::vector<std::string> words_of(const std::string& text);

// The share of the reference's words that come back (each word counted as often as it
// occurs), and the share that come back in the reference's order (the longest common
// subsequence).
double word_recall(const std::vector<std::string>& reference, std::vector<std::string> got);
double word_order(const std::vector<std::string>& reference, const std::vector<std::string>& got);

// The pages of a PDF, as pdfinfo counts them.
int page_count(const std::string& pdf);

// The text of a PDF as pdftotext reads it.
std::string pdf_text(const std::string& pdf);

// A one-page A4 document with a line of text: the smallest useful conversion input.
std::string write_simple_pdf(const std::string& path, int pages = 1);

// The three layouts a document can be written in.
struct conversion_layout {
    const char* name;
    bool physLayout;
    bool noframe;

    void apply(folivert_convertor& converter) const
    {
        converter.physLayout_mode = physLayout;
        converter.noframe_mode = noframe;
    }
};
inline constexpr conversion_layout every_layout[] = {{"exact", true, false}, {"regions", false, true}, {"frames", false, false}};
inline void PrintTo(const conversion_layout& layout, std::ostream* out)
{
    *out << layout.name;
}

// A converter with a recording error handler, converting folder/in.pdf into folder/out.doc
// without page pictures.
struct test_conversion {
    temp_folder folder;
    std::string source = folder.file("in.pdf");
    std::string destination = folder.file("out.doc");
    recording_error_handler handler;
    folivert_convertor converter;

    test_conversion() { converter.convert_graphics = false; }

    // The written document, or "" when none was written.
    std::string run();
};
