#include "conv/fv_conv.h"

#include "TK/error_handler.h"
#include "PDFR/pdf_ulin.h"
#include "TK/tk_trace.h"
#include "conv/pdf_open.h"
#include "rtf/RtfOutputDev.h"

#include <Error.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <SplashOutputDev.h>

#include <ctime>

namespace {

constexpr double text_pass_dpi = 72;

// The library's own warnings are not the user's business.
void discard_library_message(ErrorCategory, Goffset, const char*) {}

void trace_start_time()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    trace(3, "Conversion started on %02d/%02d/%04d at %02d:%02d:%02d\n", local.tm_mday,
          local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace

folivert_convertor::folivert_convertor()
{
    globalParams = std::make_unique<GlobalParams>();
    setErrorCallback(discard_library_message);
}

folivert_convertor::~folivert_convertor()
{
    globalParams.reset();
}

double folivert_convertor::progress_percent() const
{
    const uint32_t count = page_count;
    if (count == 0) return 0;
    return static_cast<double>(static_cast<uint32_t>(current_page_index * 100u) / count);
}

void folivert_convertor::convert()
{
    TK_CHECK(!src.empty() && !dest.empty());
    trace_start_time();
    trace(3, "src=[%s]\ndest=[%s]", src.c_str(), dest.c_str());
    try {
        convert_document();
    } catch (const tk_final_exception&) {
    } catch (const tk_exception& e) {
        error_handler::instance().handle(e, 1);
    } catch (const std::exception& e) {
        error_handler::instance().handle_failure(e);
    }
}

void folivert_convertor::convert_document()
{
    const std::unique_ptr<PDFDoc> document = open_pdf_document(src, password, password);
    page_count = page_list.empty() ? static_cast<uint32_t>(document->getNumPages())
                                   : static_cast<uint32_t>(page_list.size());

    pdf_uline_processor rule_lines(tables_mode);
    SplashColor paper_white = {255, 255, 255};
    SplashOutputDev raster_device(splashModeRGB8, 1, false, paper_white, true);
    raster_device.setFontAntialias(true);
    raster_device.setVectorAntialias(true);
    raster_device.setSkipText(true, true);
    raster_device.startDoc(document.get());

    RtfOutputDev rtf_device(dest, physLayout_mode, false, false);
    if (!rtf_device.isOk()) throw tk_exception(destination_unwritable_text, 1);
    rtf_device.setFlowingLayout(noframe_mode, no_crlf_mode, tables_mode);
    walk_pages(rtf_device, raster_device, *document);
}

// Listed pages are taken in their order, duplicates again; pages beyond the document
// are skipped but still counted, so the progress reaches 100 percent.
void folivert_convertor::walk_pages(RtfOutputDev& rtf_device, SplashOutputDev& raster_device,
                                    PDFDoc& document)
{
    const int document_pages = document.getNumPages();
    if (page_list.empty()) {
        while (current_page_index < page_count) {
            convert_page(rtf_device, raster_device, document, static_cast<int>(current_page_index + 1));
            ++current_page_index;
        }
        return;
    }
    while (current_page_index < page_list.size()) {
        const uint32_t page = page_list[current_page_index];
        if (page > static_cast<uint32_t>(document_pages))
            trace(1, "Page is our of range %d > %d", static_cast<int>(page), document_pages);
        else
            convert_page(rtf_device, raster_device, document, static_cast<int>(page));
        ++current_page_index;
    }
}

void folivert_convertor::convert_page(RtfOutputDev& rtf_device, SplashOutputDev& raster_device,
                                      PDFDoc& document, int page)
{
    trace(1, "folivert_convertor::convert_page(%d)", page);
    document.displayPage(&raster_device, page, graphics_dpi, graphics_dpi, 0, false, true, false);
    document.displayPage(&rtf_device, page, text_pass_dpi, text_pass_dpi, 0, false, true, false);
    document.processLinks(&rtf_device, page);
    trace(2, "Right after processing page #%d", page);
    page_writer::instance().finishPage();
}
