// Vertical Japanese through LibreOffice: columns set top to bottom, right to left, come
// back as vertical text, column after column in reading order, on the page's own paper.
#include "pdf_writer.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

// Two columns of hiragana in a vertical font (Adobe-Japan1 CIDs through Identity-V): the
// right one, "あいうえお", is read first but drawn last.
std::string write_vertical_pdf(const std::string& path)
{
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    writer.add_raw_font("<< /Type /Font /Subtype /Type0 /BaseFont /Ryumin-Light /Encoding /Identity-V "
                        "/DescendantFonts [<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Ryumin-Light "
                        "/CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >> /DW 1000 "
                        "/FontDescriptor << /Type /FontDescriptor /FontName /Ryumin-Light /Flags 4 "
                        "/FontBBox [-170 -331 1024 903] /ItalicAngle 0 /Ascent 723 /Descent -241 "
                        "/CapHeight 709 /StemV 69 >> >>] >>",
                        "F2");
    writer.add_page({0, 0, 300, 400});
    writer.content(0).raw("BT /F2 24 Tf 150 360 Td <035403560358035A035C> Tj ET\n"
                          "BT /F2 24 Tf 200 360 Td <034B034D034F03510353> Tj ET\n");
    writer.save(path);
    return path;
}

std::string without_blanks(const std::string& text)
{
    std::string out = text;
    out.erase(std::remove_if(out.begin(), out.end(), [](unsigned char c) { return std::isspace(c); }), out.end());
    return out;
}

class vertical_text : public testing::TestWithParam<conversion_layout> {};

} // namespace

TEST_P(vertical_text, copies_out_column_by_column)
{
    test_conversion c;
    GetParam().apply(c.converter);
    write_vertical_pdf(c.source);
    const std::string rtf = c.run();
    ASSERT_FALSE(rtf.empty());
    EXPECT_TRUE(c.handler.texts.empty());
    EXPECT_NE(rtf.find("\\paperw6000\\paperh8000"), std::string::npos) << "the page keeps its paper";
    EXPECT_EQ(count_of(rtf, "{\\sn txflTextFlow}{\\sv 1}"), 2) << "a vertical text box a column";
    const std::string pdf = libreoffice_convert(c.folder, c.destination, "pdf");
    ASSERT_FALSE(pdf.empty()) << "LibreOffice did not open the document";
    // In the order LibreOffice draws them: one column, then the other.
    const std::string drawn = run_program({"/usr/bin/pdftotext", "-raw", pdf, "-"}).out;
    EXPECT_NE(without_blanks(drawn).find("あいうえおかきくけこ"), std::string::npos) << drawn;
    // Shown vertically: a column's first and last characters stand one above the other.
    const std::string boxes = run_program({"/usr/bin/pdftotext", "-bbox", pdf, "-"}).out;
    const auto place = [&boxes](const std::string& character) {
        const std::size_t at = boxes.find(">" + character + "<");
        const std::size_t start = boxes.rfind("<word ", at);
        double xMin = 0, yMin = 0;
        if (at != std::string::npos && start != std::string::npos)
            std::sscanf(boxes.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\"", &xMin, &yMin);
        return std::pair{xMin, yMin};
    };
    const auto [firstX, firstY] = place("あ");
    const auto [lastX, lastY] = place("お");
    EXPECT_NEAR(firstX, lastX, 3) << boxes;
    EXPECT_GT(lastY, firstY + 60) << boxes;
}

INSTANTIATE_TEST_SUITE_P(layouts, vertical_text, testing::ValuesIn(every_layout),
                         [](const auto& info) { return std::string(info.param.name); });
