// The text of scanned pages: the invisible text a scan already carries, or what text
// recognition reads where the user asks for it; either way painted out of the page
// picture, so that it shows once, as text.
#pragma once

#include "conv/page_resolution.h"

#include <memory>
#include <string>

class PDFDoc;
class SplashBitmap;
class TextPage;
class text_recognizer;

class scan_text {
public:
    // Recognises in the languages given in Tesseract's form; none when empty. Raises the
    // recogniser's level-1 error for languages it cannot load.
    explicit scan_text(const std::string& languages);
    ~scan_text();

    // After the page's text pass: a page mostly under images is a scan. Its invisible words
    // are painted out of the picture (the raster pass's bitmap); a scan without words of its
    // own is recognised, and its words join the page's text. A failed recognition leaves
    // the page as it was.
    void read(PDFDoc& document, int page, TextPage& text, SplashBitmap& picture, const page_resolution& dpi);

private:
    void recognize(PDFDoc& document, int page, TextPage& text, SplashBitmap& picture, const page_resolution& dpi);

    std::unique_ptr<text_recognizer> recognizer;
};
