// Rotated text through LibreOffice, the real reader: in every layout the text box of a
// rotated line lies over the page's text without hiding it, and keeps its words.
#include "pdf_writer.h"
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

// A rectangle of the page in points from the top-left corner; at 72 dots per inch
// these are pixels too.
struct area {
    int left, top, right, bottom;
};

// The text boxes of each page of the document, from their \shpleft ... \shpbottom.
std::vector<std::vector<area>> text_boxes_per_page(const std::string& rtf)
{
    std::vector<std::vector<area>> pages(1);
    const std::string page_break = "\\sect\\sectd\\sbkpage", shape = "{\\shp\\shpleft";
    for (std::size_t at = 0; at < rtf.size();) {
        const std::size_t next_break = rtf.find(page_break, at), next_shape = rtf.find(shape, at);
        if (next_shape == std::string::npos) break;
        if (next_break < next_shape) {
            pages.emplace_back();
            at = next_break + page_break.size();
            continue;
        }
        int left = 0, top = 0, right = 0, bottom = 0;
        if (std::sscanf(rtf.c_str() + next_shape, "{\\shp\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d", &left, &top,
                        &right, &bottom) == 4)
            pages.back().push_back({left / 20, top / 20, right / 20, bottom / 20});
        at = next_shape + shape.size();
    }
    return pages;
}

struct rgb {
    int r, g, b;
};

bool body_ink(rgb c)
{
    return std::max({c.r, c.g, c.b}) < 110;
}

bool watermark_ink(rgb c)
{
    return c.b > 200 && c.b - c.r > 60;
}

// One page of a PDF rasterised by pdftoppm at 72 dots per inch.
class page_image {
public:
    page_image(const temp_folder& folder, const std::string& pdf, int page)
    {
        const std::string number = std::to_string(page), base = folder.file("page" + number);
        const run_result r =
            run_program({"/usr/bin/pdftoppm", "-r", "72", "-f", number, "-l", number, "-singlefile", pdf, base});
        EXPECT_EQ(r.status, 0) << r.err;
        pixels = read_file(base + ".ppm");
        int maxval = 0, header = 0;
        if (std::sscanf(pixels.c_str(), "P6 %d %d %d%n", &width, &height, &maxval, &header) == 3)
            pixels.erase(0, static_cast<std::size_t>(header) + 1);
        else
            width = height = 0;
    }

    int count(const area& a, const std::function<bool(rgb)>& ink) const
    {
        int n = 0;
        for (int y = std::max(a.top, 0); y < std::min(a.bottom, height); ++y)
            for (int x = std::max(a.left, 0); x < std::min(a.right, width); ++x) n += ink(at(x, y)) ? 1 : 0;
        return n;
    }

    bool valid() const { return width > 0 && pixels.size() >= static_cast<std::size_t>(width) * height * 3; }

private:
    rgb at(int x, int y) const
    {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {static_cast<unsigned char>(pixels[i]), static_cast<unsigned char>(pixels[i + 1]),
                static_cast<unsigned char>(pixels[i + 2])};
    }

    int width = 0, height = 0;
    std::string pixels;
};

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
    const page_image plain(document.folder, document.pdf, 1);
    ASSERT_TRUE(plain.valid());
    for (int page : {2, 3}) {
        SCOPED_TRACE("page " + std::to_string(page));
        const page_image marked(document.folder, document.pdf, page);
        ASSERT_TRUE(marked.valid());
        int checked = 0;
        for (const area& box : boxes[page - 1]) {
            const int body = plain.count(box, body_ink);
            if (body < 200) continue; // the box hardly crosses the body text
            ++checked;
            SCOPED_TRACE("box " + std::to_string(box.left) + "," + std::to_string(box.top) + " to " +
                         std::to_string(box.right) + "," + std::to_string(box.bottom));
            EXPECT_GE(marked.count(box, body_ink), body / 2) << "body ink on page 1: " << body;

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
        EXPECT_GT(checked, 0);
    }
}

// The rotated words are in LibreOffice's rendering: whole for the lines turned by 90
// degrees, in pieces for the diagonal word, which the text model splits into short lines.
TEST_P(rotated_text, keeps_its_words)
{
    const rendered_document& document = rendered(GetParam());
    ASSERT_FALSE(document.pdf.empty()) << "LibreOffice did not open the document";
    const std::vector<std::string> words = page_words(document.pdf, 2);
    EXPECT_NE(std::find(words.begin(), words.end(), "DRAFT"), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), "COPY"), words.end());

    const std::vector<std::string> body = page_words(document.pdf, 1);
    const std::set<std::string> body_words(body.begin(), body.end());
    std::string letters;
    for (const std::string& word : page_words(document.pdf, 3))
        if (body_words.count(word) == 0) letters += word;
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "DIOV");
}

INSTANTIATE_TEST_SUITE_P(layouts, rotated_text, testing::Values(layout::exact, layout::frames, layout::regions),
                         layout_name);
