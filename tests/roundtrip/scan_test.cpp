// Scanned pages through the real reader: with --ocr the words of a scanned letter come back
// as text, in order, on as many pages, while the scan's stamp and signature stay in the
// picture; a scan that carries its own invisible text is read from that text.
#include "pdf_writer.h"
#include "tests/support/page_image.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct scanned_letter {
    std::string text_pdf, scan_pdf;
};

scanned_letter make_scanned_letter(const temp_folder& folder)
{
    scanned_letter letter{folder.file("letter.pdf"), folder.file("scan.pdf")};
    const run_result made = run_program({MAKE_SCANNED_LETTER_PATH, letter.text_pdf, letter.scan_pdf});
    EXPECT_EQ(made.status, 0) << made.err;
    keep_fixture(letter.scan_pdf);
    return letter;
}

bool dark(rgb c)
{
    return c.r + c.g + c.b < 3 * 128;
}

// A grey image over the whole A4 page and, over it, the words in invisible text, as
// scanners that recognise text write them.
std::string write_scan_with_text_layer(const std::string& path)
{
    pdf_writer writer;
    const std::string font = writer.add_font("Helvetica");
    const std::string grey(4 * 4, static_cast<char>(230));
    const std::string image = writer.add_resource(
        "XObject", "/Type /XObject /Subtype /Image /Width 4 /Height 4 /ColorSpace /DeviceGray /BitsPerComponent 8",
        grey);
    const std::size_t page = writer.add_page({0, 0, 595, 842});
    writer.content(page).raw("q 595 0 0 842 0 0 cm /" + image + " Do Q BT 3 Tr /" + font +
                             " 12 Tf 72 700 Td (Gescannt mit Textebene) Tj ET");
    writer.save(path);
    return path;
}

// A scanned plan of 2400 x 3400 points, larger than any paper: a grey image with a dark bar
// under words in invisible text, which are drawn in white.
std::string write_oversized_scan_with_text_layer(const std::string& path)
{
    pdf_writer writer;
    const std::string font = writer.add_font("Helvetica");
    const int width = 240, height = 340;
    std::string pixels(width * height, static_cast<char>(230));
    for (int row = 56; row < 60; ++row) pixels.replace(row * width + 32, 48, 48, static_cast<char>(30));
    const std::string image = writer.add_resource(
        "XObject", "/Type /XObject /Subtype /Image /Width 240 /Height 340 /ColorSpace /DeviceGray /BitsPerComponent 8",
        pixels);
    const std::size_t page = writer.add_page({0, 0, 2400, 3400});
    writer.content(page).raw("q 2400 0 0 3400 0 0 cm /" + image + " Do Q BT 3 Tr 1 g /" + font +
                             " 48 Tf 300 2805 Td (Gescannt mit Textebene) Tj ET");
    writer.save(path);
    keep_fixture(path);
    return path;
}

} // namespace

TEST(scan_round_trip, a_scanned_letter_comes_back_as_text_on_its_two_pages)
{
    temp_folder folder;
    const scanned_letter letter = make_scanned_letter(folder);
    const std::string doc = folder.file("letter.doc");
    ASSERT_EQ(run_agent({"--src=" + letter.scan_pdf, "--dest=" + doc, "--ocr"}).status, 0);

    const std::vector<std::string> reference = words_of(pdf_text(letter.text_pdf));
    const std::vector<std::string> got = words_of(libreoffice_text(folder, doc));
    const double recall = word_recall(reference, got), order = word_order(reference, got);
    std::printf("scanned letter: recall %.4f, order %.4f\n", recall, order);
    EXPECT_GE(recall, 0.95);
    EXPECT_GE(order, 0.95);

    // The subject line is set in bold, the salutation under it not.
    const std::string rtf = read_file(doc);
    const auto bold_at = [&rtf](const std::string& text) {
        const std::size_t at = rtf.find(text);
        const std::size_t on = rtf.rfind("\\b ", at);
        const std::size_t off = std::max(rtf.rfind("\\b0", at) + 1, rtf.rfind("\\plain", at) + 1); // npos + 1 is 0
        return at != std::string::npos && on != std::string::npos && off < on + 1;
    };
    EXPECT_TRUE(bold_at("Ihre Bestellung"));
    EXPECT_FALSE(bold_at("Sehr geehrte"));

    const std::string rendered = libreoffice_convert(folder, doc, "pdf");
    ASSERT_FALSE(rendered.empty());
    EXPECT_EQ(page_count(rendered), 2);
    // The stamp and the signature under the closing lines are no text: they stay in the picture.
    const page_image second(folder, rendered, 2);
    EXPECT_GT(second.count({380, 296, 460, 366}, dark), 200) << "stamp";
    EXPECT_GT(second.count({70, 310, 220, 350}, dark), 100) << "signature";
}

TEST(scan_round_trip, without_the_option_a_scan_stays_a_picture)
{
    temp_folder folder;
    const scanned_letter letter = make_scanned_letter(folder);
    const std::string doc = folder.file("letter.doc");
    ASSERT_EQ(run_agent({"--src=" + letter.scan_pdf, "--dest=" + doc}).status, 0);
    EXPECT_TRUE(words_of(libreoffice_text(folder, doc)).empty());
    EXPECT_EQ(count_of(read_file(doc), "\\jpegblip"), 2);
}

TEST(scan_round_trip, a_scan_with_invisible_text_is_read_from_that_text)
{
    temp_folder folder;
    const std::string pdf = write_scan_with_text_layer(folder.file("layer.pdf"));
    keep_fixture(pdf);
    const std::string plain = folder.file("plain.doc"), recognised = folder.file("ocr.doc");
    ASSERT_EQ(run_agent({"--src=" + pdf, "--dest=" + plain}).status, 0);
    ASSERT_EQ(run_agent({"--src=" + pdf, "--dest=" + recognised, "--ocr"}).status, 0);
    EXPECT_EQ(read_file(plain), read_file(recognised));
    EXPECT_EQ(words_of(libreoffice_text(folder, plain)),
              (std::vector<std::string>{"Gescannt", "mit", "Textebene"}));
}

// The invisible words of a scan larger than the paper are painted out of its shrunk picture
// where they lie, so that the bar under them goes with them.
TEST(scan_round_trip, a_shrunk_scan_loses_its_invisible_words_from_its_picture)
{
    temp_folder folder;
    const std::string pdf = write_oversized_scan_with_text_layer(folder.file("plan.pdf"));
    const std::string doc = folder.file("plan.doc");
    ASSERT_EQ(run_agent({"--src=" + pdf, "--dest=" + doc}).status, 0);
    const std::string rendered = libreoffice_convert(folder, doc, "pdf");
    ASSERT_FALSE(rendered.empty());
    EXPECT_NE(pdf_text(rendered).find("Gescannt mit Textebene"), std::string::npos);
    const page_image plan(folder, rendered, 1);
    ASSERT_TRUE(plan.valid());
    // The bar lies at 149..373 x 261..280 points of the page shrunk to 1583 points high.
    EXPECT_LT(plan.count({140, 250, 380, 290}, dark), 300);
}
