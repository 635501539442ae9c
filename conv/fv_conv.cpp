/*
 * Drives a conversion: the constructor prepares the library's process-wide parameters, error
 * callback and colour profiles; convert checks the paths, opens the PDF and reports every failure
 * through error_handler. convert_document counts and selects the pages, builds one page_collector
 * per worker and hands them to a page_pipeline, which walk_pages drains in page-list order into
 * the rtf_document. convert resets current_page_index and page_count, only walk_pages advances the
 * index, and progress_percent reads both from other threads. analyse_page runs a single page
 * through a collector without pictures and passes the result to a callback.
 */
#include "conv/fv_conv.h"

#include "TK/error_handler.h"
#include "TK/tk_replacing_file.h"
#include "TK/tk_trace.h"
#include "conv/page_collector.h"
#include "conv/page_pipeline.h"
#include "conv/pdf_document.h"
#include "rtf/collection/TextPage.h"
#include "rtf/collection/margin_fitting.h"
#include "rtf/collection/rtf_document.h"

#include <Error.h>
#include <GfxState.h>
#include <GlobalParams.h>
#include <PDFDoc.h>

#include <algorithm>
#include <ctime>

namespace {

// The library's own warnings are not the user's business.
void discard_library_message(ErrorCategory, Goffset, const char*) {}

// The library makes its process-wide colour profiles with its first graphics state, and
// unguarded: they are made here, before pages are collected on several threads.
void make_library_colour_profiles()
{
    // A one-point page at 72 dpi is enough; the state is dropped at once, as only its construction
    // matters.
    const PDFRectangle page(0, 0, 1, 1);
    const GfxState state(72, 72, &page, 0, true);
}

void trace_start_time()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form fills the caller's tm, so no shared static buffer is used.
    localtime_r(&now, &local);
    // tm_mon counts from zero and tm_year from 1900, hence the corrections.
    trace(3, "Conversion started on %02d/%02d/%04d at %02d:%02d:%02d\n", local.tm_mday,
          local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace

folivert_convertor::folivert_convertor()
{
    settings_key.set_path(settings_key_path);
    tk_report_file_size_limit_as_error();
    // The library's global pointer; the destructor releases it.
    globalParams = std::make_unique<GlobalParams>();
    setErrorCallback(discard_library_message);
    make_library_colour_profiles();
}

folivert_convertor::~folivert_convertor()
{
    globalParams.reset();
}

double folivert_convertor::progress_percent() const
{
    const uint32_t count = page_count;
    if (count == 0) return 0;
    // Whole percent by integer division, e.g. 7 of 9 pages: 700 / 9 = 77, returned as 77.0. The
    // count is read once so the zero test and the division see the same value.
    return static_cast<double>(static_cast<uint32_t>(current_page_index * 100u) / count);
}

void folivert_convertor::convert()
{
    TK_CHECK(!src.empty() && !dest.empty());
    // Reset first so a polling interface sees this run from zero; succeeded stays false until the
    // document is written.
    page_count = 0;
    current_page_index = 0;
    succeeded = false;
    trace_start_time();
    trace(3, "src=[%s]\ndest=[%s]", src.c_str(), dest.c_str());
    try {
        // The document is written beside its destination and renamed over it at the end.
        if (tk_is_same_file(src, dest)) throw tk_exception(destination_is_source_text, 1);
        const std::unique_ptr<PDFDoc> document = open_pdf_document(src, password, password);
        const std::vector<int> left_out = convert_document(*document);
        // Set even when pages were left out; those are reported afterwards as a separate message.
        succeeded = true;
        if (!left_out.empty())
            error_handler::instance().handle(tk_exception(pages_left_out_text + page_ranges_text(left_out), 0), 1);
    } catch (const tk_final_exception&) {
    } catch (const tk_exception& e) {
        error_handler::instance().handle(e, 1);
    } catch (const std::exception& e) {
        error_handler::instance().handle_failure(e);
    }
}

std::vector<int> folivert_convertor::convert_document(PDFDoc& document, int workers)
{
    const int document_pages = document.getNumPages();
    // Counts list entries, duplicates and out-of-range pages included, e.g. list {2, 9} in a
    // 5-page document gives 2.
    page_count = page_list.empty() ? static_cast<uint32_t>(document_pages) : static_cast<uint32_t>(page_list.size());
    // Fired before the range check, so it may see a count for a conversion that then fails.
    if (on_page_count_known) on_page_count_known();
    if (!lists_a_page_within(static_cast<uint32_t>(document_pages))) throw tk_exception(page_range_error_text, 1);

    std::vector<int> pages = pages_to_collect(document_pages);
    if (workers <= 0) workers = page_worker_count();
    // Clamped to between 1 and the number of pages; with no pages it stays 1.
    workers = std::max(1, std::min(workers, static_cast<int>(pages.size())));
    // Languages that cannot be loaded fail the conversion before anything is written.
    std::vector<std::unique_ptr<PDFDoc>> twins;
    const std::vector<std::unique_ptr<page_collector>> collectors = make_collectors(document, workers, twins);
    std::vector<page_pipeline::collector> collect;
    for (const auto& collector : collectors)
        collect.push_back([&c = *collector](int page) { return c.collect(page); });

    rtf_document rtf(dest, physLayout_mode, false);
    if (!rtf.isOk()) throw tk_exception(destination_unwritable_text, 1);
    std::vector<int> left_out;
    {
        // The pipeline lives in its own block, so it is destroyed before finishDocument runs.
        page_pipeline pipeline(std::move(collect), std::move(pages));
        walk_pages(pipeline, rtf, document_pages, left_out);
    }
    // Also reached after a stop request, closing the document over the pages done.
    rtf.finishDocument();
    return left_out;
}

// One collector per worker: the first reads the opened document, each other one a twin of
// it, which the twins keep open. Fewer when a damaged document does not open twice alike.
std::vector<std::unique_ptr<page_collector>> folivert_convertor::make_collectors(
    PDFDoc& document, int workers, std::vector<std::unique_ptr<PDFDoc>>& twins) const
{
    std::vector<std::unique_ptr<page_collector>> collectors;
    collectors.push_back(std::make_unique<page_collector>(document, collecting()));
    for (int i = 1; i < workers; ++i) {
        std::unique_ptr<PDFDoc> twin = open_pdf_twin(document, password, password);
        // A twin that fails to open ends the loop, leaving fewer collectors than workers.
        if (twin == nullptr) break;
        collectors.push_back(std::make_unique<page_collector>(*twin, collecting()));
        // Moving the pointer keeps the PDFDoc in place, so the collector's reference stays valid.
        twins.push_back(std::move(twin));
    }
    return collectors;
}

collection_settings folivert_convertor::collecting() const
{
    // The order must follow collection_settings' members.
    return {tables_mode, convert_graphics, graphics_dpi, physLayout_mode,
            noframe_mode, no_crlf_mode, ocr_languages, limits};
}

bool folivert_convertor::lists_a_page_within(uint32_t pages) const
{
    // E.g. list {7, 9} against 5 pages gives false, and convert_document raises the page-range
    // error.
    return page_list.empty() ||
           std::any_of(page_list.begin(), page_list.end(), [pages](uint32_t page) { return page <= pages; });
}

std::vector<int> folivert_convertor::pages_to_collect(int document_pages) const
{
    std::vector<int> pages;
    if (page_list.empty()) {
        for (int page = 1; page <= document_pages; ++page) pages.push_back(page);
        return pages;
    }
    for (const uint32_t page : page_list)
        if (page <= static_cast<uint32_t>(document_pages)) pages.push_back(static_cast<int>(page));
    return pages;
}

// Listed pages are taken in their order, duplicates again; pages beyond the document
// are skipped but still counted, so the progress reaches 100 percent.
void folivert_convertor::walk_pages(page_pipeline& pipeline, rtf_document& document, int document_pages,
                                    std::vector<int>& left_out)
{
    while (current_page_index < page_count && !stopped()) {
        const uint32_t page = page_list.empty() ? current_page_index + 1 : page_list[current_page_index];
        // Skipped pages do not call pipeline.next(), as pages_to_collect left them out too, so
        // both stay in step; write_page checks the number.
        if (page > static_cast<uint32_t>(document_pages))
            trace(1, "Page is our of range %d > %d", static_cast<int>(page), document_pages);
        else if (!write_page(document, pipeline.next(), static_cast<int>(page)))
            left_out.push_back(static_cast<int>(page));
        // Advanced for skipped pages as well.
        ++current_page_index;
    }
}

bool folivert_convertor::stopped() const
{
    if (!stop_requested()) return false;
    trace(2, "Conversion stopped after %u of %u pages", current_page_index.load(), page_count.load());
    return true;
}

bool folivert_convertor::write_page(rtf_document& document, collected_page page, int number)
{
    TK_CHECK(page.number == number);
    if (!page.readable) {
        document.beginUnreadablePage(*page.text);
    } else {
        document.beginPage(*page.text);
        if (page.picture) write_page_picture(*page.picture);
    }
    document.finishPage(*page.text);
    // An over-budget page is still written, as its collector made it, but counted as left out.
    return !page.overBudget;
}

void folivert_convertor::analyse_page(PDFDoc& document, int page, const page_look& look)
{
    if (document.getPage(page) == nullptr) throw tk_exception(page_range_error_text, 1);
    pdf_width_getter widths;
    collection_settings settings = collecting();
    // Pictures are not collected here.
    settings.pictures = false;
    page_collector collector(document, settings);
    const collected_page collected = collector.collect(page);
    page_margins margins;
    // Table margins are taken before the rest are fitted around the text.
    take_table_margins(margins, *collected.text);
    fit_margins(margins, *collected.text);
    const page_resolution& dpi = collector.resolution();
    // The raster's resolution is converted into dots per 72 text points before it is handed on.
    look(*collected.text, margins, collector.raster(), dpi.onText(dpi.raster));
}
