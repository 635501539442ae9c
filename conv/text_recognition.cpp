#include "conv/text_recognition.h"

#include "TK/tk_except.h"
#include "TK/tk_trace.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

// GNU's OpenMP runtime, on which Debian's Tesseract runs its threads: declared here, since
// compilers other than GCC do not see GCC's own header.
extern "C" void omp_set_max_active_levels(int levels);

namespace {

using tesseract::PageIteratorLevel;

constexpr int mid_grey = 128;

// Letters, digits, '_' and '-' name a language; '/' names a script model ("script/Latin").
// Nothing else may reach the library, which makes a file name of it.
bool is_language_name(const std::string& name)
{
    if (name.empty() || name.front() == '/') return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '/';
    });
}

std::vector<std::string> split_languages(const std::string& languages)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t plus; (plus = languages.find('+', start)) != std::string::npos; start = plus + 1)
        names.push_back(languages.substr(start, plus - start));
    names.push_back(languages.substr(start));
    return names;
}

std::string formatted(const char* format, const std::string& a, const std::string& b = {})
{
    char text[512];
    std::snprintf(text, sizeof text, format, a.c_str(), b.c_str());
    return text;
}

void check_installed(tesseract::TessBaseAPI& api, const std::vector<std::string>& names)
{
    std::vector<std::string> installed;
    api.GetAvailableLanguagesAsVector(&installed);
    for (const std::string& name : names)
        if (std::find(installed.begin(), installed.end(), name) == installed.end())
            throw tk_exception(formatted("Die Sprachdaten „%s“ für die Texterkennung (OCR) sind nicht installiert.\r\n"
                                         "Bitte installieren Sie das Paket %s.",
                                         name, language_package(name)),
                               1);
}

pixel_box box_of(const tesseract::ResultIterator& it, PageIteratorLevel level)
{
    pixel_box box;
    it.BoundingBox(level, &box.left, &box.top, &box.right, &box.bottom);
    return box;
}

std::string text_of(const tesseract::ResultIterator& it, PageIteratorLevel level)
{
    const std::unique_ptr<char[]> text(it.GetUTF8Text(level));
    return text ? std::string(text.get()) : std::string();
}

recognized_line line_at(const tesseract::ResultIterator& it)
{
    recognized_line line;
    it.Baseline(tesseract::RIL_TEXTLINE, &line.x1, &line.y1, &line.x2, &line.y2);
    it.RowAttributes(&line.height, &line.descenders, &line.ascenders);
    return line;
}

// The word at the iterator with its symbols; leaves the iterator on its last symbol.
recognized_word word_at(tesseract::ResultIterator& it)
{
    recognized_word word{text_of(it, tesseract::RIL_WORD), box_of(it, tesseract::RIL_WORD),
                         it.Confidence(tesseract::RIL_WORD), 0, {}};
    do {
        word.symbols.push_back({text_of(it, tesseract::RIL_SYMBOL), box_of(it, tesseract::RIL_SYMBOL)});
    } while (!it.IsAtFinalElement(tesseract::RIL_WORD, tesseract::RIL_SYMBOL) && it.Next(tesseract::RIL_SYMBOL));
    return word;
}

// A grey image as the recogniser was given it.
struct grey_image {
    const unsigned char* pixels;
    int width, height, rowBytes;
};

// The share of the box's pixels that are darker than mid-grey.
float ink_share(const grey_image& image, const pixel_box& box)
{
    const int left = std::max(0, box.left), right = std::min(image.width, box.right);
    const int top = std::max(0, box.top), bottom = std::min(image.height, box.bottom);
    if (right <= left || bottom <= top) return 0;
    long dark = 0;
    for (int y = top; y < bottom; ++y) {
        const unsigned char* row = image.pixels + static_cast<std::ptrdiff_t>(y) * image.rowBytes;
        for (int x = left; x < right; ++x) dark += row[x] < mid_grey;
    }
    return static_cast<float>(dark) / static_cast<float>((right - left) * (bottom - top));
}

} // namespace

void check_ocr_languages(const std::string& languages)
{
    for (const std::string& name : split_languages(languages))
        if (!is_language_name(name))
            throw tk_exception(formatted("Ungültige Sprachangabe für die Texterkennung (OCR): „%s“", languages), 1);
}

std::string language_package(const std::string& language)
{
    std::string package = "tesseract-ocr-";
    for (unsigned char c : language) package += c == '_' || c == '/' ? '-' : static_cast<char>(std::tolower(c));
    return package;
}

text_recognizer::text_recognizer(const std::string& languages) : api(std::make_unique<tesseract::TessBaseAPI>())
{
    check_ocr_languages(languages);
    const std::vector<std::string> names = split_languages(languages);
    // The library's own messages are not the user's business.
    api->SetVariable("debug_file", "/dev/null");
    const int failed = api->Init(nullptr, languages.c_str(), tesseract::OEM_LSTM_ONLY);
    check_installed(*api, names);
    if (failed != 0) {
        trace(1, "Text recognition could not load [%s]", languages.c_str());
        throw tk_exception(formatted("Die Sprachdaten „%s“ für die Texterkennung (OCR) sind nicht lesbar.", languages), 1);
    }
}

text_recognizer::~text_recognizer()
{
    api->End();
}

std::vector<recognized_line> text_recognizer::recognize(const unsigned char* pixels, int width, int height,
                                                        int rowBytes, int dpi)
{
    // Pages bring the parallelism: the library's own threads would only fight over the
    // cores (seven times slower on two), so it runs on this thread alone.
    omp_set_max_active_levels(0);
    api->SetImage(pixels, width, height, 1, rowBytes);
    api->SetSourceResolution(dpi);
    std::vector<recognized_line> lines;
    if (api->Recognize(nullptr) != 0) {
        trace(1, "Text recognition failed");
        api->Clear();
        return lines;
    }
    const std::unique_ptr<tesseract::ResultIterator> it(api->GetIterator());
    if (it && !it->Empty(tesseract::RIL_WORD)) {
        do {
            if (lines.empty() || it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) lines.push_back(line_at(*it));
            lines.back().words.push_back(word_at(*it));
            recognized_word& word = lines.back().words.back();
            word.inkShare = ink_share({pixels, width, height, rowBytes}, word.box);
        } while (it->Next(tesseract::RIL_SYMBOL));
    }
    api->Clear();
    return lines;
}
