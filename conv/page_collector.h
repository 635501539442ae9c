// The collecting side of a conversion: both passes over a page, its recognised scans, its
// blocks and its picture, done by one collector per thread, each with its own document
// object and devices. What it hands over is a page ready to be written.
#pragma once

#include "PDFR/pdf_ulin.h"
#include "PDFR/rule_raster.h"
#include "conv/content_size.h"
#include "conv/page_budget.h"
#include "conv/page_picture.h"
#include "conv/page_resolution.h"
#include "conv/scan_text.h"
#include "rtf/collection/RtfOutputDev.h"

#include <memory>
#include <string>

class PDFDoc;
class TextPage;

// What a conversion's settings ask of the collecting side.
struct collection_settings {
    bool tables = false;
    bool pictures = true;
    int graphicsDpi = 150;
    bool physLayout = false;
    bool noframe = true;
    bool noCrlf = false;
    // Tesseract's form ("deu+eng"); empty: scanned pages stay pictures.
    std::string ocrLanguages;
    page_limits limits;
};

// One page as the collector leaves it: its text built into blocks and flows, the rule
// lines that text uses, and its picture (none without pictures).
struct collected_page {
    int number = 0;
    std::unique_ptr<pdf_uline_processor> rules;
    std::unique_ptr<TextPage> text;
    std::unique_ptr<page_picture> picture;
    // A page the document cannot show: its text is empty and has no paper yet.
    bool readable = true;
    // An unreadable page that was left out because it went beyond its budget.
    bool overBudget = false;
};

class page_collector {
public:
    // Raises the recogniser's error for languages it cannot load. The document must
    // outlive the collector and be used by no other thread.
    page_collector(PDFDoc& document, const collection_settings& settings);
    ~page_collector();
    page_collector(const page_collector&) = delete;
    page_collector& operator=(const page_collector&) = delete;

    collected_page collect(int page);

    // For developer tools: the raster of the page collected last, and the passes' resolutions.
    const SplashBitmap& raster() { return *rasterDevice.getBitmap(); }
    const page_resolution& resolution() const { return lastResolution; }

private:
    void collectPasses(int page, int turn, collected_page& collected, page_budget& budget);
    void collectText(int page, int turn, collected_page& collected, page_budget& budget);
    void leaveOut(collected_page& collected);
    static int uprightTurn(const TextPage& text);
    // The resolutions of the page's two passes.
    page_resolution resolutionOf(int page) const;
    // The raster's resolution for a page of the size given in points: the resolution asked
    // for, or less for a huge page.
    double rasterDpiOf(int page, double dpi, double width, double height) const;

    PDFDoc& document;
    collection_settings settings;
    scan_text scans;
    content_size contentSize;
    rule_raster_device rasterDevice;
    RtfOutputDev textDevice;
    page_resolution lastResolution;
};
