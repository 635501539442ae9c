/*
 * Replays the driver's two passes on page 1 with table detection sharing one pdf_uline_processor.
 * The 150 dpi raster pass on rule_raster_device records rule-line candidates into the processor.
 * The 72 dpi text pass on RtfOutputDev is handed the same processor, so the table step can claim
 * candidates while words are collected. Counts, regions, words with their cell ids and the table
 * margins are then copied out. Last, the remaining lines are painted back onto the raster and its
 * bitmap is copied. The order matters: candidates are counted between the passes, and lines are
 * painted back only after the text pass.
 */
#include "tests/support/table_pages.h"

#include "PDFR/pdf_ulin.h"
#include "PDFR/rule_raster.h"
#include "conv/fv_conv.h"
#include "conv/pdf_document.h"
#include "rtf/collection/RtfOutputDev.h"
#include "rtf/collection/margin_fitting.h"
#include "rtf/model/pdf_width_getter.h"
#include "tests/support/page_words.h"
#include "tests/support/test_support.h"

#include <splash/SplashBitmap.h>

#include <optional>

namespace {

// Each word's cell id comes from the processor's process_is_inCell on the word's box, as block
// building would ask for it.
void keep_words(RtfOutputDev& device, const pdf_uline_processor& rules, table_run& run)
{
    for (int rotation = 0; rotation < 4; ++rotation) {
        const TextWordPool& pool = device.text().pool(rotation);
        for (int bucket = pool.firstBucket; bucket <= pool.lastBucket; ++bucket)
            for (const TextWord* w = pool.getPool(bucket); w != nullptr; w = w->next)
                run.words.push_back({utf8(w->chars), w->xMin, w->xMax, w->yMin, w->yMax, w->underlined,
                                     rules.process_is_inCell(w->xMin, w->xMax, w->yMin, w->yMax)});
    }
}

// Takes three bytes per pixel from each row and skips any padding up to getRowSize, so picture is
// packed at width x 3 bytes per row, which colour relies on.
void keep_picture(SplashBitmap& bitmap, table_run& run)
{
    run.pictureWidth = bitmap.getWidth();
    for (int y = 0; y < bitmap.getHeight(); ++y) {
        const unsigned char* row = bitmap.getDataPtr() + static_cast<std::ptrdiff_t>(y) * bitmap.getRowSize();
        run.picture.insert(run.picture.end(), row, row + 3 * bitmap.getWidth());
    }
}

} // namespace

// Points become 150 dpi pixels and y is flipped. For example, on an 842-point page, (72, 770) maps
// to px 150 and py (842-770) x 150/72 = 150. A point outside the picture makes at() throw
// std::out_of_range.
std::array<int, 3> table_run::colour(double x, double y, double pageHeight) const
{
    const int px = static_cast<int>(x * 150 / 72), py = static_cast<int>((pageHeight - y) * 150 / 72);
    const std::size_t i = (static_cast<std::size_t>(py) * pictureWidth + px) * 3;
    return {picture.at(i), picture.at(i + 1), picture.at(i + 2)};
}

table_run run_table_page(const std::string& pdf_path)
{
    std::optional<folivert_convertor> library_owner;
    if (!folivert_convertor::exists()) library_owner.emplace();
    pdf_uline_processor rules(true);
    keep_fixture(pdf_path);
    const auto document = open_pdf_document(pdf_path, std::nullopt, std::nullopt);
    rule_raster_device raster;
    raster.setRuleLines(&rules);
    raster.startDoc(document.get());
    // Raster pass at 150 dpi, the resolution colour assumes.
    document->displayPage(&raster, 1, 150, 150, 0, false, true, false);

    table_run run;
    // Counted before the text pass, because tables found in that pass take candidates out of the
    // list.
    run.candidates = static_cast<int>(rules.candidates().size());
    pdf_width_getter widths;
    RtfOutputDev device(false);
    // Without this link the text pass would not see the recorded rules, and no cells or tables
    // would be found.
    device.text().setRuleLines(&rules);
    document->displayPage(&device, 1, 72, 72, 0, false, true, false);
    // The same list counted again, now holding only the lines the tables left free.
    run.freeCandidates = static_cast<int>(rules.candidates().size());
    run.regions = rules.regions();
    keep_words(device, rules, run);
    page_margins margins;
    // Margins are taken from the text collector after the tables are known.
    take_table_margins(margins, device.text());
    run.marginLeft = margins.left;
    run.marginTop = margins.top;
    run.marginLeftSet = margins.left_set;
    run.marginTopSet = margins.top_set;
    // Painting back must follow the text pass, so only the free lines are restored on the raster.
    rules.undo_lines(raster.getSplash());
    keep_picture(*raster.getBitmap(), run);
    return run;
}
