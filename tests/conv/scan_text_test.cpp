// The pieces of reading a scan: which languages load, and how recognised words leave the
// page picture while what is no text stays.
#include "TK/tk_except.h"
#include "conv/scan_picture.h"
#include "conv/text_recognition.h"

#include <gtest/gtest.h>

#include <splash/SplashBitmap.h>

#include <string>
#include <utility>

namespace {

std::string recognizer_error(const std::string& languages)
{
    try {
        text_recognizer recognizer(languages);
    } catch (const tk_exception& e) {
        EXPECT_EQ(e.level(), 1);
        return e.text();
    }
    return "";
}

// An RGB page of cream paper at 72 dpi, so that pixels are points.
struct test_picture {
    SplashBitmap bitmap{200, 100, 1, splashModeRGB8, false};

    test_picture() { fill(0, 0, 200, 100, {240, 235, 220}); }
    void fill(int left, int top, int right, int bottom, rgb_colour c)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                for (int k = 0; k < 3; ++k) at(x, y)[k] = static_cast<unsigned char>(c[k]);
    }
    unsigned char* at(int x, int y) { return bitmap.getDataPtr() + y * bitmap.getRowSize() + 3 * x; }
    rgb_colour colour(int x, int y) { return {at(x, y)[0], at(x, y)[1], at(x, y)[2]}; }
};

} // namespace

TEST(text_recognition, languages_load_or_name_what_is_missing)
{
    EXPECT_EQ(recognizer_error("deu+eng"), "");
    const std::pair<const char*, const char*> cases[] = {
        {"kat_old", "Die Sprachdaten „kat_old“ für die Texterkennung (OCR) sind nicht installiert.\r\n"
                    "Bitte installieren Sie das Paket tesseract-ocr-kat-old."},
        {"deu+kat_old", "Die Sprachdaten „kat_old“ für die Texterkennung (OCR) sind nicht installiert.\r\n"
                        "Bitte installieren Sie das Paket tesseract-ocr-kat-old."},
        {"../../etc/x", "Ungültige Sprachangabe für die Texterkennung (OCR): „../../etc/x“"},
        {"deu+", "Ungültige Sprachangabe für die Texterkennung (OCR): „deu+“"},
        {"", "Ungültige Sprachangabe für die Texterkennung (OCR): „“"},
        {"/tmp/x", "Ungültige Sprachangabe für die Texterkennung (OCR): „/tmp/x“"},
    };
    for (const auto& [languages, message] : cases) EXPECT_EQ(recognizer_error(languages), message) << languages;
}

TEST(text_recognition, a_blank_page_reads_as_no_lines)
{
    text_recognizer recognizer("eng");
    const std::string white(300 * 200, static_cast<char>(255));
    EXPECT_TRUE(recognizer.recognize(reinterpret_cast<const unsigned char*>(white.data()), 300, 200, 300, 300).empty());
}

TEST(scan_picture, a_word_is_painted_out_with_its_paper_and_its_ink_colour_is_kept)
{
    test_picture page;
    page.fill(20, 20, 60, 30, {20, 40, 160});  // a blue word
    page.fill(120, 20, 160, 60, {90, 90, 90}); // a stamp beside it
    EXPECT_EQ(ink_colour(page.bitmap, 72, {20, 20, 60, 30}), (rgb_colour{20, 40, 160}));
    paint_out(page.bitmap, 72, {{20, 20, 60, 30}});
    for (int x : {19, 20, 40, 59, 60})
        EXPECT_EQ(page.colour(x, 25), (rgb_colour{240, 235, 220})) << x;
    EXPECT_EQ(page.colour(121, 25), (rgb_colour{90, 90, 90}));
    EXPECT_EQ(page.colour(119, 25), (rgb_colour{240, 235, 220}));
}

TEST(scan_picture, dark_grey_ink_is_black_and_a_box_off_the_picture_is_harmless)
{
    test_picture page;
    page.fill(20, 20, 60, 30, {60, 62, 58});
    EXPECT_EQ(ink_colour(page.bitmap, 72, {20, 20, 60, 30}), (rgb_colour{0, 0, 0}));
    paint_out(page.bitmap, 72, {{-1e9, -5, 1e9, 3}});
    paint_out(page.bitmap, 72, {{500, 500, 600, 600}});
    EXPECT_EQ(page.colour(30, 25), (rgb_colour{60, 62, 58}));
}

TEST(scan_picture, strokes_that_run_beyond_a_word_stay_and_its_letters_go)
{
    test_picture page;
    const rgb_colour paper{240, 235, 220}, ink{30, 30, 30}, pen{20, 40, 160};
    page.fill(22, 21, 30, 30, ink);    // a letter inside the word's box
    page.fill(32, 18, 36, 32, ink);    // a letter whose ascender and descender leave the box
    page.fill(0, 33, 200, 34, ink);    // a ruled line under the word, across the page
    page.fill(50, 5, 52, 60, pen);     // a signature's stroke through the word
    page.fill(100, 22, 108, 28, ink);  // the next word, beyond the letters' reach
    page.fill(121, 22, 169, 29, ink);  // letters that touch, in a word read letter by letter
    paint_out(page.bitmap, 72, {{20, 20, 60, 30}, {120, 20, 136, 30}, {136, 20, 152, 30}, {152, 20, 170, 30}});
    for (const auto& [x, y] : {std::pair{25, 25}, {33, 18}, {33, 31}, {40, 25}})
        EXPECT_EQ(page.colour(x, y), paper) << x << "," << y;
    for (int x : {10, 25, 45, 70}) EXPECT_EQ(page.colour(x, 33), ink) << x;
    for (int y : {10, 25, 50}) EXPECT_EQ(page.colour(51, y), pen) << y;
    EXPECT_EQ(page.colour(104, 25), ink);
    for (int x : {122, 145, 168}) EXPECT_EQ(page.colour(x, 25), paper) << x;
}
