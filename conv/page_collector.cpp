#include "conv/page_collector.h"

#include "TK/tk_trace.h"
#include "rtf/collection/TextPage.h"
#include "rtf/collection/form_fields.h"

#include <PDFDoc.h>
#include <splash/SplashBitmap.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double points_per_inch = 72;
// Bounds of the page raster: huge pages are rendered at a lower resolution so that the
// bitmap, its picture and the JPEG limits stay within reach.
constexpr double max_raster_pixels = 40e6;
constexpr double max_raster_side = 65000;
constexpr double min_raster_factor = 1e-300;
// A tenth of an inch: word processors take no narrower paper.
constexpr double min_paper_points = 7.2;

// The page's rule lines, lent to the raster pass while the page is collected and given to
// its text, which they go with.
class lent_rule_lines {
public:
    lent_rule_lines(rule_raster_device& rasterArg, TextPage& text, pdf_uline_processor& rules) : raster(rasterArg)
    {
        raster.setRuleLines(&rules);
        text.setRuleLines(&rules);
    }
    ~lent_rule_lines() { raster.setRuleLines(nullptr); }
    lent_rule_lines(const lent_rule_lines&) = delete;
    lent_rule_lines& operator=(const lent_rule_lines&) = delete;

private:
    rule_raster_device& raster;
};

// Text-pass points per point of a page of this size. A page larger than the largest paper
// is shrunk to it as a whole, keeping its proportions, but its shorter side no narrower than
// the smallest paper: a page of proportions that no paper keeps is cut along its longer
// side, and so is a page too large to measure.
double paper_fit(double width, double height)
{
    const double longer = std::max(width, height), shorter = std::min(width, height);
    if (!(longer > RtfOutputDev::max_paper_points) || !std::isfinite(longer)) return 1;
    return std::min(1.0, std::max(RtfOutputDev::max_paper_points / longer, min_paper_points / shorter));
}

} // namespace

page_collector::page_collector(PDFDoc& documentArg, const collection_settings& settingsArg)
    : document(documentArg), settings(settingsArg), scans(settings.ocrLanguages), contentSize(settings.limits),
      textDevice(false)
{
    rasterDevice.startDoc(&document);
    textDevice.setFlowingLayout(settings.noframe, settings.noCrlf, settings.tables);
}

page_collector::~page_collector() = default;

collected_page page_collector::collect(int page)
{
    trace(1, "folivert_convertor::convert_page(%d)", page);
    collected_page collected;
    collected.number = page;
    if (document.getPage(page) == nullptr) {
        trace(1, "Page %d cannot be read", page);
        collected.readable = false;
        collected.text = textDevice.takePage();
        return collected;
    }
    // A turned page is collected twice within one budget.
    page_budget budget(settings.limits.time);
    if (!contentSize.within(*document.getPage(page))) budget.spend();
    else collectPasses(page, 0, collected, budget);
    if (const int turn = budget.spent() ? 0 : uprightTurn(textDevice.text()); turn != 0) {
        trace(2, "Page %d reads turned by %d degrees", page, turn);
        textDevice.takePage();
        collectPasses(page, turn, collected, budget);
    }
    if (budget.spent()) {
        leaveOut(collected);
        return collected;
    }
    collected.rules->undo_lines(rasterDevice.getSplash());
    if (settings.pictures)
        collected.picture = encode_page_picture(*rasterDevice.getBitmap(), lastResolution.pointsPerPixel());
    collected.text = textDevice.takePage();
    collected.text->buildBlocks(settings.physLayout);
    return collected;
}

// Both passes over a readable page, turned clockwise by the given degrees, each time with
// rule lines of their own.
void page_collector::collectPasses(int page, int turn, collected_page& collected, page_budget& budget)
{
    collected.rules = std::make_unique<pdf_uline_processor>(settings.tables);
    const lent_rule_lines lent(rasterDevice, textDevice.text(), *collected.rules);
    collectText(page, turn, collected, budget);
}

// The clockwise turn in degrees that makes the page's text read left to right, when it
// runs up, down or upside down as a whole.
int page_collector::uprightTurn(const TextPage& text)
{
    switch (text.turnedRotation()) {
    case 1: return 270; // reads downward
    case 2: return 180;
    case 3: return 90; // reads upward
    default: return 0;
    }
}

// Both passes over a readable page: the raster with its rule lines, then the text with its
// links, fields and recognised scans.
void page_collector::collectText(int page, int turn, collected_page& collected, page_budget& budget)
{
    lastResolution = resolutionOf(page);
    const page_resolution& dpi = lastResolution;
    collected.rules->scale = dpi.pointsPerPixel();
    // Fillable fields become the word processor's form fields: neither pass draws them.
    fillable_widgets fillable = findFillableWidgets(*document.getPage(page));
    // The library asks between operators only: a pass may end in one long operator.
    document.displayPage(&rasterDevice, page, dpi.raster, dpi.raster, turn, false, true, false,
                         page_budget::abortCheck, &budget, drawsAnnotation, &fillable);
    if (budget.runOut()) return;
    document.displayPage(&textDevice, page, dpi.text(), dpi.text(), turn, false, true, false, page_budget::abortCheck,
                         &budget, drawsAnnotation, &fillable);
    if (budget.runOut()) return;
    scans.read(document, page, textDevice.text(), *rasterDevice.getBitmap(), dpi);
    document.processLinks(&textDevice, page);
    textDevice.processFormFields(fillable, turn);
    trace(2, "Right after processing page #%d", page);
}

// What was collected of the page is dropped: it is written as an unreadable page is.
void page_collector::leaveOut(collected_page& collected)
{
    trace(1, "Page %d is left out: it went beyond its budget", collected.number);
    textDevice.takePage().reset();
    collected.rules.reset();
    collected.text = textDevice.takePage();
    collected.readable = false;
    collected.overBudget = true;
}

page_resolution page_collector::resolutionOf(int page) const
{
    const double width = document.getPageCropWidth(page), height = document.getPageCropHeight(page);
    const double fit = paper_fit(width, height);
    if (fit < 1) trace(2, "Page %d is shrunk to %g of its size", page, fit);
    return {fit, rasterDpiOf(page, settings.graphicsDpi * fit, width, height)};
}

double page_collector::rasterDpiOf(int page, double dpi, double pageWidth, double pageHeight) const
{
    const double width = pageWidth * dpi / points_per_inch;
    const double height = pageHeight * dpi / points_per_inch;
    double factor = 1;
    if (width * height > max_raster_pixels) factor = std::sqrt(max_raster_pixels / (width * height));
    factor = std::min({factor, max_raster_side / std::max(width, 1.0), max_raster_side / std::max(height, 1.0)});
    // A page too large to measure still gets a resolution above zero, so that the scales
    // of its rule lines and picture stay finite.
    if (!(factor > 0)) factor = min_raster_factor;
    if (factor < 1) trace(2, "Page %d is rendered at %g dpi", page, dpi * factor);
    return factor < 1 ? dpi * factor : dpi;
}
