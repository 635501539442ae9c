/*
 * Once the page's text pass has run, decides whether the page is a scan, meaning at least half of
 * it lies under images. If the page has words of its own, only its invisible words are painted out
 * of the raster picture. If it has none and a recogniser exists, the page is rendered again in
 * grey at its own resolution and recognised. The recognised words join the TextPage and are then
 * painted out of the picture.
 */
#include "conv/scan_text.h"

#include "TK/tk_trace.h"
#include "conv/scan_picture.h"
#include "conv/scan_words.h"
#include "conv/text_recognition.h"
#include "rtf/collection/TextPage.h"

#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <splash/SplashBitmap.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double scan_image_share = 0.5;  // a page this much under images is a scan
constexpr double recognition_dpi = 300;    // what recognition reads best
// The cap on the grey image's pixels. It lowers the resolution of very large pages.
constexpr double max_recognition_pixels = 40e6;

// The invisible words of the page, by their boxes.
std::vector<text_box> invisible_words(const TextPage& text)
{
    std::vector<text_box> boxes;
    // Invisible words are collected from the pools of all four rotations.
    for (int rotation = 0; rotation < 4; ++rotation) {
        const TextWordPool& pool = text.pool(rotation);
        for (int bucket = pool.firstBucket; bucket <= pool.lastBucket; ++bucket)
            for (const TextWord* word = pool.getPool(bucket); word != nullptr; word = word->next)
                if (word->invisible) boxes.push_back({word->xMin, word->yMin, word->xMax, word->yMax});
    }
    return boxes;
}

double dpi_for(PDFDoc& document, int page)
{
    const double area = document.getPageCropWidth(page) * document.getPageCropHeight(page) / (72.0 * 72.0);
    // A zero, negative or NaN crop area falls back to the full 300 dpi.
    if (!(area > 0)) return recognition_dpi;
    // An example: a 10 by 40 inch page covers 400 square inches, and sqrt(40e6 / 400) ≈ 316, so it
    // stays at 300. At 1000 square inches it drops to 200.
    return std::min(recognition_dpi, std::sqrt(max_recognition_pixels / area));
}

} // namespace

scan_text::scan_text(const std::string& languages)
{
    // With no languages the recogniser stays null, so read never recognises.
    if (!languages.empty()) recognizer = std::make_unique<text_recognizer>(languages);
}

scan_text::~scan_text() = default;

void scan_text::read(PDFDoc& document, int page, TextPage& text, SplashBitmap& picture, const page_resolution& dpi)
{
    if (text.imageShare() < scan_image_share) return;
    if (text.hasWords()) {
        paint_out(picture, dpi.onText(dpi.raster), invisible_words(text));
        return;
    }
    if (recognizer) recognize(document, page, text, picture, dpi);
}

// Recognition reads the page at a resolution of its own; its words are placed in text-pass
// points, which a page shrunk to the paper has fewer of per inch.
void scan_text::recognize(PDFDoc& document, int page, TextPage& text, SplashBitmap& picture,
                          const page_resolution& dpi)
{
    SplashColor white = {255, 255, 255, 255};
    // This grey bitmap, on white paper, is separate from the picture and is used only for reading.
    SplashOutputDev grey(splashModeMono8, 1, false, white, true);
    grey.startDoc(&document);
    const double scanDpi = dpi_for(document, page);
    document.displayPage(&grey, page, scanDpi, scanDpi, 0, false, true, false);
    SplashBitmap& image = *grey.getBitmap();
    const std::vector<recognized_line> lines =
        recognizer->recognize(image.getDataPtr(), image.getWidth(), image.getHeight(), image.getRowSize(),
                              static_cast<int>(std::lround(scanDpi)));
    trace(2, "Page %d: %zu lines recognised", page, lines.size());
    // The picture's resolution, expressed in text-pass points, so that the word boxes map onto its
    // pixels.
    const double pictureDpi = dpi.onText(dpi.raster);
    const auto ink_of = [&](const text_box& box) { return ink_colour(picture, pictureDpi, box); };
    paint_out(picture, pictureDpi, add_recognized_words(lines, dpi.onText(scanDpi), text, ink_of));
}
