// Runs only the converter's text pass over every page of a PDF: glyphs into words, links,
// then blocks and the page's RTF, written to a temporary file that is removed at the end.
// No page pictures and no rule lines, so its time compares with pdftotext's.
#include "conv/fv_conv.h"
#include "conv/pdf_document.h"
#include "bench/page_writing.h"

#include <PDFDoc.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {

void run_text_pass(const std::string& pdf, const std::string& rtf)
{
    const std::unique_ptr<PDFDoc> document = open_pdf_document(pdf, std::nullopt, std::nullopt);
    rtf_document output(rtf, false, false);
    if (!output.isOk()) throw std::runtime_error("cannot write " + rtf);
    RtfOutputDev device(false);
    for (int page = 1; page <= document->getNumPages(); ++page) {
        document->displayPage(&device, page, 72, 72, 0, false, true, false);
        document->processLinks(&device, page);
        write_collected_page(device, output, false);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: text_pass_only <pdf>\n";
        return 2;
    }
    const folivert_convertor library_owner;
    const std::filesystem::path rtf =
        std::filesystem::temp_directory_path() / ("text_pass_only-" + std::to_string(getpid()) + ".rtf");
    int status = 0;
    try {
        run_text_pass(argv[1], rtf.string());
    } catch (const std::exception& e) {
        std::cerr << "text_pass_only: " << e.what() << '\n';
        status = 1;
    }
    std::error_code ignored;
    std::filesystem::remove(rtf, ignored);
    return status;
}
