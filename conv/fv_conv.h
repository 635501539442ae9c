// The conversion driver: the settings of a conversion, the page selection, and the
// page loop that has each page collected (on as many threads as FOLIVERT_JOBS or the
// cores allow) and writes the collected pages into the RTF document in their order.
#pragma once

#include "TK/tk_regk.h"
#include "TK/tk_singl.h"
#include "TK/tk_threa.h"
#include "conv/page_budget.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PDFDoc;
class page_margins;
class page_collector;
class page_pipeline;
class rtf_document;
class SplashBitmap;
class TextPage;
struct collected_page;
struct collection_settings;

// Where the settings are kept between runs.
inline constexpr const char* settings_key_path = "Software\\Tessaly\\Folivert";

class folivert_convertor : public tk_converter, public tk_singleton<folivert_convertor> {
public:
    folivert_convertor();
    ~folivert_convertor() override;

    void run() override { convert(); }

    // Converts src into dest; reports its own errors through the process's error_handler.
    // A stop request ends it between pages with a complete document of the pages done.
    void convert();
    // Converts an opened document into dest; raises what fails instead of reporting it.
    // The pages are collected by `workers` threads (page_worker_count() when 0). Pages beyond
    // their budget of time and memory are written empty; their numbers are returned.
    std::vector<int> convert_document(PDFDoc& document, int workers = 0);
    // For developer tools: one page through both passes and block building, as a conversion
    // with these settings would take it, handed over before anything is written. The raster's
    // resolution is in dots per 72 of the text's points.
    using page_look = std::function<void(TextPage& text, const page_margins& margins, const SplashBitmap& raster,
                                         double raster_dpi)>;
    void analyse_page(PDFDoc& document, int page, const page_look& look);
    // Parses a selection such as "1,3,5-10" into page_list; raises "Ungültiger Seitenbereich".
    void set_page_range(const std::string& text);
    double progress_percent() const;
    // Whether the page list names at least one of a document's pages (an empty list names
    // them all).
    bool lists_a_page_within(uint32_t pages) const;
    // Loads the kept settings, or saves them; true when every value was transferred. The
    // password is never kept.
    bool serialize(bool save);

    std::string pages;
    std::string password;
    bool convert_graphics = true;
    bool open_on_exit = true;
    bool noframe_mode = true;
    bool physLayout_mode = false;
    bool xp_mode = false;
    bool tables_mode = false;
    bool no_crlf_mode = false;
    int32_t graphics_dpi = 150;
    // The languages in which scanned pages are recognised, in Tesseract's form ("deu+eng");
    // empty: scanned pages stay pictures.
    std::string ocr_languages;
    // What a page may take before it is left out; the defaults are far beyond any real page.
    page_limits limits;

    std::vector<uint32_t> page_list;
    // Written by the converting thread only and polled by the user interface.
    std::atomic<uint32_t> current_page_index{0};
    std::atomic<uint32_t> page_count{0};
    // Whether the last conversion wrote its document without an error.
    std::atomic<bool> succeeded{false};
    // Called on the converting thread once page_count is known, before the first page.
    std::function<void()> on_page_count_known;

private:
    collection_settings collecting() const;
    std::vector<std::unique_ptr<page_collector>> make_collectors(PDFDoc& document, int workers,
                                                                 std::vector<std::unique_ptr<PDFDoc>>& twins) const;
    // The selected pages of the document that it has, in the order to write them.
    std::vector<int> pages_to_collect(int document_pages) const;
    void walk_pages(page_pipeline& pipeline, rtf_document& document, int document_pages,
                    std::vector<int>& left_out);
    // Writes the page of that number, as collected; true unless it was left out.
    bool write_page(rtf_document& document, collected_page page, int number);
    // Whether a stop was asked for; the page loop ends there.
    bool stopped() const;

    tk_reg_key settings_key;
};

inline constexpr const char* page_range_error_text = "Ungültiger Seitenbereich";
// Followed by the pages, as page_ranges_text writes them.
inline constexpr const char* pages_left_out_text =
    "Die folgenden Seiten wurden leer gelassen, weil ihre Umwandlung zu viel Zeit oder Speicher erfordert hätte: ";

// Page numbers as a selection would name them: ascending, each once, runs as ranges ("1-3, 7").
std::string page_ranges_text(std::vector<int> pages);
inline constexpr const char* destination_is_source_text =
    "Das Zieldokument ist die PDF-Quelldatei selbst.\r\nBitte geben Sie einen anderen Zielnamen an.";
