// Text recognition of scanned pages through Tesseract, in the languages the user names.
#pragma once

#include "conv/recognized_text.h"

#include <memory>
#include <string>
#include <vector>

namespace tesseract {
class TessBaseAPI;
}

class text_recognizer {
public:
    // Loads the languages, in Tesseract's form ("deu+eng"). A malformed list or a language
    // whose data is not installed raises a level-1 error that names it and its package.
    explicit text_recognizer(const std::string& languages);
    ~text_recognizer();
    text_recognizer(const text_recognizer&) = delete;
    text_recognizer& operator=(const text_recognizer&) = delete;

    // Reads the lines of an 8-bit grey image rendered at dpi; none where recognition fails.
    std::vector<recognized_line> recognize(const unsigned char* pixels, int width, int height, int rowBytes,
                                           int dpi);

private:
    std::unique_ptr<tesseract::TessBaseAPI> api;
};

// Raises the level-1 error for a list of languages that is not in Tesseract's form: names
// of letters, digits, '_', '-' and '/', joined by '+'.
void check_ocr_languages(const std::string& languages);

// The Debian package that brings a language's data, e.g. "tesseract-ocr-chi-sim".
std::string language_package(const std::string& language);

inline constexpr const char* default_ocr_languages = "deu+eng";
