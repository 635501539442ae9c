#include "conv/fv_conv.h"

#include "PDFR/pdf_ulin.h"
#include "PDFR/rule_raster.h"
#include "TK/error_handler.h"
#include "TK/tk_replacing_file.h"
#include "TK/tk_trace.h"
#include "conv/page_picture.h"
#include "conv/pdf_document.h"
#include "conv/scan_text.h"
#include "rtf/collection/RtfOutputDev.h"
#include "rtf/collection/form_fields.h"

#include <Error.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <SplashOutputDev.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

constexpr double text_pass_dpi = 72;
// Bounds of the page raster: huge pages are rendered at a lower resolution so that the
// bitmap, its picture and the JPEG limits stay within reach.
constexpr double max_raster_pixels = 40e6;
constexpr double max_raster_side = 65000;
constexpr double min_raster_factor = 1e-300;

// The library's own warnings are not the user's business.
void discard_library_message(ErrorCategory, Goffset, const char*) {}

// A page's rule lines, lent to both passes while the page is collected and written.
class lent_rule_lines {
public:
    lent_rule_lines(rule_raster_device& rasterArg, TextPage& textArg, bool tables_mode)
        : rules(tables_mode), raster(rasterArg), text(textArg)
    {
        raster.setRuleLines(&rules);
        text.setRuleLines(&rules);
    }
    ~lent_rule_lines()
    {
        raster.setRuleLines(nullptr);
        text.setRuleLines(nullptr);
    }
    lent_rule_lines(const lent_rule_lines&) = delete;
    lent_rule_lines& operator=(const lent_rule_lines&) = delete;

    pdf_uline_processor rules;

private:
    rule_raster_device& raster;
    TextPage& text;
};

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
    settings_key.set_path(settings_key_path);
    tk_report_file_size_limit_as_error();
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
    page_count = 0;
    current_page_index = 0;
    succeeded = false;
    trace_start_time();
    trace(3, "src=[%s]\ndest=[%s]", src.c_str(), dest.c_str());
    try {
        // The document is written beside its destination and renamed over it at the end.
        if (tk_is_same_file(src, dest)) throw tk_exception(destination_is_source_text, 1);
        const std::unique_ptr<PDFDoc> document = open_pdf_document(src, password, password);
        convert_document(*document);
        succeeded = true;
    } catch (const tk_final_exception&) {
    } catch (const tk_exception& e) {
        error_handler::instance().handle(e, 1);
    } catch (const std::exception& e) {
        error_handler::instance().handle_failure(e);
    }
}

void folivert_convertor::convert_document(PDFDoc& document)
{
    page_count = page_list.empty() ? static_cast<uint32_t>(document.getNumPages())
                                   : static_cast<uint32_t>(page_list.size());
    if (on_page_count_known) on_page_count_known();
    if (!lists_a_page_within(static_cast<uint32_t>(document.getNumPages())))
        throw tk_exception(page_range_error_text, 1);

    // Languages that cannot be loaded fail the conversion before anything is written.
    scan_text scans(ocr_languages);
    rule_raster_device raster_device;
    raster_device.startDoc(&document);

    RtfOutputDev rtf_device(dest, physLayout_mode, false, false);
    if (!rtf_device.isOk()) throw tk_exception(destination_unwritable_text, 1);
    rtf_device.setFlowingLayout(noframe_mode, no_crlf_mode, tables_mode);
    walk_pages({rtf_device, raster_device, scans}, document);
    rtf_device.finishDocument();
}

bool folivert_convertor::lists_a_page_within(uint32_t pages) const
{
    return page_list.empty() ||
           std::any_of(page_list.begin(), page_list.end(), [pages](uint32_t page) { return page <= pages; });
}

// Listed pages are taken in their order, duplicates again; pages beyond the document
// are skipped but still counted, so the progress reaches 100 percent.
void folivert_convertor::walk_pages(const page_devices& devices, PDFDoc& document)
{
    const int document_pages = document.getNumPages();
    if (page_list.empty()) {
        while (current_page_index < page_count && !stopped()) {
            convert_page(devices, document, static_cast<int>(current_page_index + 1));
            ++current_page_index;
        }
        return;
    }
    while (current_page_index < page_list.size() && !stopped()) {
        const uint32_t page = page_list[current_page_index];
        if (page > static_cast<uint32_t>(document_pages))
            trace(1, "Page is our of range %d > %d", static_cast<int>(page), document_pages);
        else
            convert_page(devices, document, static_cast<int>(page));
        ++current_page_index;
    }
}

bool folivert_convertor::stopped() const
{
    if (!stop_requested()) return false;
    trace(2, "Conversion stopped after %u of %u pages", current_page_index.load(), page_count.load());
    return true;
}

double folivert_convertor::raster_dpi(PDFDoc& document, int page) const
{
    const double width = document.getPageCropWidth(page) * graphics_dpi / text_pass_dpi;
    const double height = document.getPageCropHeight(page) * graphics_dpi / text_pass_dpi;
    double factor = 1;
    if (width * height > max_raster_pixels) factor = std::sqrt(max_raster_pixels / (width * height));
    factor = std::min({factor, max_raster_side / std::max(width, 1.0), max_raster_side / std::max(height, 1.0)});
    // A page too large to measure still gets a resolution above zero, so that the scales
    // of its rule lines and picture stay finite.
    if (!(factor > 0)) factor = min_raster_factor;
    if (factor < 1) trace(2, "Page %d is rendered at %g dpi", page, graphics_dpi * factor);
    return factor < 1 ? graphics_dpi * factor : graphics_dpi;
}

void folivert_convertor::convert_page(const page_devices& devices, PDFDoc& document, int page)
{
    trace(1, "folivert_convertor::convert_page(%d)", page);
    if (document.getPage(page) == nullptr) {
        trace(1, "Page %d cannot be read", page);
        devices.rtf.startEmptyPage();
        page_writer::instance().finishPage();
        return;
    }
    lent_rule_lines lent(devices.raster, devices.rtf.text(), tables_mode);
    const double dpi = collect_page(devices, lent.rules, document, page);
    lent.rules.undo_lines(devices.raster.getSplash());
    if (convert_graphics) write_page_picture(*devices.raster.getBitmap(), dpi);
    page_writer::instance().finishPage();
}

// Both passes over a readable page: the raster with its rule lines, then the text with its
// links, fields and recognised scans. Returns the raster's resolution.
double folivert_convertor::collect_page(const page_devices& devices, pdf_uline_processor& rules, PDFDoc& document,
                                        int page)
{
    const double dpi = raster_dpi(document, page);
    rules.scale = text_pass_dpi / dpi;
    // Fillable fields become the word processor's form fields: neither pass draws them.
    fillable_widgets fillable = findFillableWidgets(*document.getPage(page));
    document.displayPage(&devices.raster, page, dpi, dpi, 0, false, true, false, nullptr, nullptr, drawsAnnotation,
                         &fillable);
    document.displayPage(&devices.rtf, page, text_pass_dpi, text_pass_dpi, 0, false, true, false, nullptr, nullptr,
                         drawsAnnotation, &fillable);
    devices.scans.read(document, page, devices.rtf.text(), *devices.raster.getBitmap(), dpi);
    document.processLinks(&devices.rtf, page);
    devices.rtf.processFormFields(fillable);
    trace(2, "Right after processing page #%d", page);
    return dpi;
}

void folivert_convertor::analyse_page(PDFDoc& document, int page, const page_look& look)
{
    if (document.getPage(page) == nullptr) throw tk_exception(page_range_error_text, 1);
    scan_text scans(ocr_languages);
    rule_raster_device raster_device;
    raster_device.startDoc(&document);
    RtfOutputDev rtf_device("/dev/null", physLayout_mode, false, false);
    rtf_device.setFlowingLayout(noframe_mode, no_crlf_mode, tables_mode);
    lent_rule_lines lent(raster_device, rtf_device.text(), tables_mode);
    const double dpi = collect_page({rtf_device, raster_device, scans}, lent.rules, document, page);
    rtf_device.layOutPage();
    look(rtf_device.text(), rtf_device.margins(), *raster_device.getBitmap(), dpi);
}
