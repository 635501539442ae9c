/*
 * Renders a page twice with one shared rule processor. A raster device draws it at 150 dots per
 * inch while the processor collects rule candidates. The text device then records every word in
 * each rotation's pool. Finally the processor undoes its lines on the raster bitmap, and the
 * pixels are kept from before and after that step.
 */
#include "tests/support/page_raster.h"

#include "PDFR/pdf_ulin.h"
#include "PDFR/rule_raster.h"
#include "conv/fv_conv.h"
#include "conv/pdf_document.h"
#include "rtf/collection/RtfOutputDev.h"
#include "rtf/model/pdf_width_getter.h"
#include "tests/support/test_support.h"

#include <splash/SplashBitmap.h>

#include <optional>

namespace {

// Only 3 x width bytes of each row are copied, so any padding up to the row size is dropped.
std::vector<unsigned char> pixels_of(SplashBitmap& bitmap)
{
    std::vector<unsigned char> pixels;
    for (int y = 0; y < bitmap.getHeight(); ++y) {
        const unsigned char* row = bitmap.getDataPtr() + static_cast<std::ptrdiff_t>(y) * bitmap.getRowSize();
        pixels.insert(pixels.end(), row, row + 3 * bitmap.getWidth());
    }
    return pixels;
}

} // namespace

raster_run::rgb raster_run::at(const std::vector<unsigned char>& pixels, double x, double y, double pageHeight) const
{
    // PDF points, measured upward from the bottom, become 150-dpi pixels measured from the top:
    // with a page height of 200, point (72, 100) maps to pixel (150, 208) after truncation.
    const int px = static_cast<int>(x * 150 / 72), py = static_cast<int>((pageHeight - y) * 150 / 72);
    const std::size_t i = (static_cast<std::size_t>(py) * width + px) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

raster_run run_both_passes(const std::string& pdf_path, bool tables, int page)
{
    std::optional<folivert_convertor> library_owner;
    if (!folivert_convertor::exists()) library_owner.emplace();
    // The same processor serves both passes, so candidates collected in the raster pass are the
    // lines later undone.
    pdf_uline_processor rules(tables);
    keep_fixture(pdf_path);
    const auto document = open_pdf_document(pdf_path, std::nullopt, std::nullopt);
    rule_raster_device raster;
    raster.setRuleLines(&rules);
    raster.startDoc(document.get());
    document->displayPage(&raster, page, 150, 150, 0, false, true, false);

    raster_run run;
    run.width = raster.getBitmap()->getWidth();
    run.height = raster.getBitmap()->getHeight();
    // These pixels are taken before undo_lines, so they still show the drawn rules.
    run.beforeUndo = pixels_of(*raster.getBitmap());
    run.candidates = static_cast<int>(rules.candidates().size());

    pdf_width_getter widths;
    RtfOutputDev device(false);
    device.text().setRuleLines(&rules);
    document->displayPage(&device, page, 72, 72, 0, false, true, false);
    // Words are gathered by rotation 0 to 3, then by bucket from firstBucket to lastBucket
    // inclusive, then in list order within each bucket.
    for (int rotation = 0; rotation < 4; ++rotation) {
        const TextWordPool& pool = device.text().pool(rotation);
        for (int bucket = pool.firstBucket; bucket <= pool.lastBucket; ++bucket)
            for (const TextWord* w = pool.getPool(bucket); w != nullptr; w = w->next)
                run.words.push_back({utf8(w->chars), w->rotation, w->xMin, w->xMax, w->yMin, w->yMax, w->baseline,
                                     w->fontSize, w->spaceWidth, std::string(w->rtfFontTag), std::string(w->faceName),
                                     w->isBold, w->isItalic, w->startsWithBullet, w->streamLen, {}, w->colorR,
                                     w->colorG, w->colorB, w->textFlow, w->edges, w->underlined});
    }
    // Undoing runs after the text pass, so afterUndo shows the bitmap once the processor has
    // removed its lines.
    rules.undo_lines(raster.getSplash());
    run.afterUndo = pixels_of(*raster.getBitmap());
    return run;
}
