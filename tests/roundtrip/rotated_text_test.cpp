// Rotated text through LibreOffice, the real reader: in every layout the text box of a
// line turned by 90 degrees lies over the page's text without hiding it and keeps its
// words, and a diagonal word stays in the page picture.
#include "pdf_writer.h"
#include "tests/support/page_image.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Three A4 pages with the same twenty lines of black body text. Page 1 has nothing
// else; across the body, page 2 has "DRAFT" reading upward and "COPY" reading downward,
// page 3 "VOID" at 45 degrees. The large words are light blue, so their ink can be told
// from the body's.
std::string write_watermark_pdf(const std::string& path)
{
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    std::string body;
    for (int i = 0; i < 20; ++i)
        body += "BT /F1 12 Tf 72 " + std::to_string(760 - 24 * i) + " Td (Body line " + std::to_string(i + 1) +
                " of the ordinary text that runs across the whole page width here) Tj ET\n";
    const std::string blue = "0.6 0.8 1 rg ";
    for (int page = 0; page < 3; ++page) writer.add_page({0, 0, 595.276, 841.89});
    writer.content(0).raw(body);
    writer.content(1).raw(body + blue + "BT /F1 72 Tf 0 1 -1 0 250 320 Tm (DRAFT) Tj ET\n" +
                          "BT /F1 72 Tf 0 -1 1 0 360 560 Tm (COPY) Tj ET\n");
    writer.content(2).raw(body + blue + "BT /F1 96 Tf 0.7071 0.7071 -0.7071 0.7071 150 320 Tm (VOID) Tj ET\n");
    writer.save(path);
    return path;
}

enum class layout { exact, frames, regions };

std::string name_of(layout mode)
{
    return mode == layout::exact ? "exact" : mode == layout::frames ? "frames" : "regions";
}

std::string layout_name(const testing::TestParamInfo<layout>& info)
{
    return name_of(info.param);
}

void PrintTo(layout mode, std::ostream* out)
{
    *out << name_of(mode);
}


// The text boxes of each page of the document whose text runs up or down the page, from
// the geometry in their shape instruction.
std::vector<std::vector<area>> text_boxes_per_page(const std::string& rtf)
{
    std::vector<std::vector<area>> pages;
    const std::string page_break = "\\sect\\sectd\\sbkpage", shape = "{\\shp{\\*\\shpinst\\shpleft";
    const std::string turned = "{\\sn txflTextFlow}{\\sv ";
    for (std::size_t start = 0; start != std::string::npos;) {
        const std::size_t end = rtf.find(page_break, start);
        const std::string page = rtf.substr(start, end == std::string::npos ? end : end - start);
        pages.emplace_back();
        for (std::size_t at = page.find(shape); at != std::string::npos; at = page.find(shape, at + 1)) {
            const std::size_t flow = page.find(turned, at);
            if (flow == std::string::npos || page.compare(flow + turned.size(), 1, "0") == 0) continue;
            int left = 0, top = 0, right = 0, bottom = 0;
            if (std::sscanf(page.c_str() + at, "{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d", &left,
                            &top, &right, &bottom) == 4)
                pages.back().push_back({left / 20, top / 20, right / 20, bottom / 20});
        }
        start = end == std::string::npos ? end : end + page_break.size();
    }
    return pages;
}


bool body_ink(rgb c)
{
    return std::max({c.r, c.g, c.b}) < 110;
}

bool watermark_ink(rgb c)
{
    return c.b > 200 && c.b - c.r > 60;
}


// The watermark pages converted in one layout and rendered by LibreOffice, once per
// test process.
struct rendered_document {
    temp_folder folder;
    std::string rtf;
    std::string pdf; // LibreOffice's rendering of the ".doc"
};

const rendered_document& rendered(layout mode)
{
    static std::map<layout, std::unique_ptr<rendered_document>> documents;
    auto& document = documents[mode];
    if (document) return *document;
    document = std::make_unique<rendered_document>();
    test_conversion c;
    c.source = write_watermark_pdf(c.folder.file("watermark.pdf"));
    c.destination = document->folder.file("watermark.doc");
    c.converter.physLayout_mode = mode == layout::exact;
    c.converter.noframe_mode = mode == layout::regions;
    // The page picture draws the diagonal word, and the text lies over it.
    c.converter.convert_graphics = true;
    document->rtf = c.run();
    EXPECT_TRUE(c.handler.texts.empty());
    document->pdf = libreoffice_convert(document->folder, c.destination, "pdf");
    return *document;
}

std::vector<std::string> page_words(const std::string& pdf, int page)
{
    const std::string number = std::to_string(page);
    return words_of(run_program({"/usr/bin/pdftotext", "-f", number, "-l", number, pdf, "-"}).out);
}

// The large letters' ink shows on the rows of the body lines too: nothing covers them
// with white stripes.
void expect_letters_on_body_rows(const page_image& plain, const page_image& marked, const area& box)
{
    int letters = 0, letters_on_body_rows = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        const area row{box.left, y, box.right, y + 1};
        const int n = marked.count(row, watermark_ink);
        letters += n;
        if (plain.count(row, body_ink) > 0) letters_on_body_rows += n;
    }
    EXPECT_GT(letters, 0);
    EXPECT_GE(letters_on_body_rows * 100, letters * 15) << letters_on_body_rows << " of " << letters;
}

class rotated_text : public testing::TestWithParam<layout> {};

} // namespace

// The body text under each text box keeps its ink: the box is not filled. Compared with
// the same area of page 1, which has no rotated text, at least half of the body's dark
// pixels remain (the rest lies under the strokes of the large letters; an opaque box
// keeps none). The letters' ink shows on the rows of the body lines too: the line frames
// of the exact and framed layouts do not cover the rotated text with white stripes.
TEST_P(rotated_text, lies_over_the_body_text_without_hiding_it)
{
    const rendered_document& document = rendered(GetParam());
    ASSERT_FALSE(document.pdf.empty()) << "LibreOffice did not open the document";
    const std::vector<std::vector<area>> boxes = text_boxes_per_page(document.rtf);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[0].empty());
    EXPECT_TRUE(boxes[2].empty()) << "the diagonal word is no text box";
    const page_image plain(document.folder, document.pdf, 1);
    const page_image marked(document.folder, document.pdf, 2);
    ASSERT_TRUE(plain.valid() && marked.valid());
    int checked = 0;
    for (const area& box : boxes[1]) {
        const int body = plain.count(box, body_ink);
        if (body < 200) continue; // the box hardly crosses the body text
        ++checked;
        SCOPED_TRACE("box " + std::to_string(box.left) + "," + std::to_string(box.top) + " to " +
                     std::to_string(box.right) + "," + std::to_string(box.bottom));
        EXPECT_GE(marked.count(box, body_ink), body / 2) << "body ink on page 1: " << body;
        expect_letters_on_body_rows(plain, marked, box);
    }
    EXPECT_GT(checked, 0);
}

// The diagonal word is decoration: it stays out of the text and the page picture draws it
// behind the body, whose lines leave it visible in the exact and region layouts.
TEST_P(rotated_text, diagonal_word_stays_in_the_picture)
{
    const rendered_document& document = rendered(GetParam());
    ASSERT_FALSE(document.pdf.empty()) << "LibreOffice did not open the document";
    EXPECT_EQ(page_words(document.pdf, 3), page_words(document.pdf, 1));
    const page_image plain(document.folder, document.pdf, 1);
    const page_image marked(document.folder, document.pdf, 3);
    ASSERT_TRUE(plain.valid() && marked.valid());
    const area watermark{100, 280, 420, 560};
    EXPECT_GT(marked.count(watermark, watermark_ink), 2000);
    EXPECT_GE(marked.count(watermark, body_ink), plain.count(watermark, body_ink) / 2);
    // LibreOffice paints the frames of the frame layout white over the picture.
    if (GetParam() != layout::frames) expect_letters_on_body_rows(plain, marked, watermark);
}

// The words turned by 90 degrees are in LibreOffice's rendering, whole.
TEST_P(rotated_text, keeps_its_words)
{
    const rendered_document& document = rendered(GetParam());
    ASSERT_FALSE(document.pdf.empty()) << "LibreOffice did not open the document";
    const std::vector<std::string> words = page_words(document.pdf, 2);
    EXPECT_NE(std::find(words.begin(), words.end(), "DRAFT"), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), "COPY"), words.end());
}

INSTANTIATE_TEST_SUITE_P(layouts, rotated_text, testing::Values(layout::exact, layout::frames, layout::regions),
                         layout_name);
