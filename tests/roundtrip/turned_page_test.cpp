// Pages whose text runs up, down or upside down as a whole, through LibreOffice: each is
// written turned so that it reads left to right, on landscape paper, its text flowing in
// reading order instead of standing in text boxes line by line.
#include "pdf_writer.h"
#include "tests/support/test_support.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Landscape A4 content: a heading, a paragraph of three lines, a ruled table of three rows
// and a closing line.
std::string landscape_content()
{
    std::string ops = "BT /F1 16 Tf 60 540 Td (Quarterly sales of the northern region) Tj ET\n";
    const char* paragraph[] = {"The figures below are taken from the ledgers of the three branch offices",
                               "and rounded to whole thousands; the autumn quarter is still provisional",
                               "and may change once the last invoices have been booked."};
    for (int i = 0; i < 3; ++i)
        ops += "BT /F1 11 Tf 60 " + std::to_string(510 - 14 * i) + " Td (" + paragraph[i] + ") Tj ET\n";
    const std::vector<std::vector<std::string>> rows = {
        {"Branch", "Spring", "Summer", "Autumn"}, {"Aberdeen", "120", "135", "128"}, {"Inverness", "98", "104", "101"}};
    const double left = 60, top = 440, width = 150, height = 24;
    ops += "0 0 0 RG 1 w\n";
    for (int r = 0; r <= 3; ++r)
        ops += pdf_number(left) + " " + pdf_number(top - r * height) + " m " + pdf_number(left + 4 * width) + " " +
               pdf_number(top - r * height) + " l S\n";
    for (int c = 0; c <= 4; ++c)
        ops += pdf_number(left + c * width) + " " + pdf_number(top) + " m " + pdf_number(left + c * width) + " " +
               pdf_number(top - 3 * height) + " l S\n";
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            ops += "BT /F1 10 Tf " + pdf_number(left + c * width + 6) + " " + pdf_number(top - r * height - 16) +
                   " Td (" + rows[r][c] + ") Tj ET\n";
    return ops + "BT /F1 11 Tf 60 300 Td (Prepared by the finance office in October.) Tj ET\n";
}

// The content shown three ways: page 1 turned by /Rotate 90, page 2 upside down by
// /Rotate 180, page 3 drawn reading upward on portrait paper.
std::string write_turned_pdf(const std::string& path)
{
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    writer.add_page({0, 0, 842, 595}, std::nullopt, 90);
    writer.add_page({0, 0, 842, 595}, std::nullopt, 180);
    writer.add_page({0, 0, 595, 842});
    const std::string content = landscape_content();
    writer.content(0).raw(content);
    writer.content(1).raw(content);
    writer.content(2).raw("q 0 1 -1 0 595 0 cm\n" + content + "Q\n");
    writer.save(path);
    return path;
}

// What each page says, in reading order.
const std::vector<std::string> reading_order = {"Quarterly sales", "ledgers of the three", "still provisional",
                                                "invoices have been booked", "Aberdeen", "Inverness",
                                                "finance office"};

// The text with every run of white space made one blank.
std::string collapsed(const std::string& text)
{
    std::string out;
    for (const std::string& word : words_of(text)) out += (out.empty() ? "" : " ") + word;
    return out;
}

// Where each of the texts stands in the order given, one page after the other; true when
// the text holds them so pages times.
bool reads_in_order(const std::string& text, int pages)
{
    const std::string plain = collapsed(text);
    std::size_t at = 0;
    for (int page = 0; page < pages; ++page)
        for (const std::string& part : reading_order) {
            at = plain.find(part, at);
            if (at == std::string::npos) return false;
            at += part.size();
        }
    return true;
}

// The paper of each section, in points.
std::vector<std::pair<int, int>> section_papers(const std::string& rtf)
{
    std::vector<std::pair<int, int>> papers;
    const std::string key = "\\paperw";
    for (std::size_t at = rtf.find(key); at != std::string::npos; at = rtf.find(key, at + 1)) {
        int width = 0, height = 0;
        if (std::sscanf(rtf.c_str() + at, "\\paperw%d\\paperh%d", &width, &height) == 2)
            papers.emplace_back(width / 20, height / 20);
    }
    return papers;
}

// The text boxes that turn their text.
int turned_text_boxes(const std::string& rtf)
{
    const std::string flow = "{\\sn txflTextFlow}{\\sv ";
    int turned = 0;
    for (std::size_t at = rtf.find(flow); at != std::string::npos; at = rtf.find(flow, at + 1))
        if (rtf.compare(at + flow.size(), 1, "0") != 0) ++turned;
    return turned;
}

class turned_page : public testing::TestWithParam<conversion_layout> {};

} // namespace

TEST_P(turned_page, reads_left_to_right_on_landscape_paper)
{
    test_conversion c;
    GetParam().apply(c.converter);
    write_turned_pdf(c.source);
    const std::string rtf = c.run();
    ASSERT_FALSE(rtf.empty());
    EXPECT_TRUE(c.handler.texts.empty());
    const std::vector<std::pair<int, int>> papers = section_papers(rtf);
    ASSERT_EQ(papers.size(), 3u) << "one section a page";
    for (const auto& [width, height] : papers) {
        EXPECT_EQ(width, 842);
        EXPECT_EQ(height, 595);
    }
    EXPECT_EQ(turned_text_boxes(rtf), 0);
    const std::string pdf = libreoffice_convert(c.folder, c.destination, "pdf");
    ASSERT_FALSE(pdf.empty()) << "LibreOffice did not open the document";
    EXPECT_EQ(page_count(pdf), 3);
    const std::string info = run_program({"/usr/bin/pdfinfo", "-f", "1", "-l", "3", pdf}).out;
    EXPECT_EQ(count_of(info, " x 595"), 3) << info;
    EXPECT_TRUE(reads_in_order(pdf_text(pdf), 3)) << pdf_text(pdf);
    // The plain-text export leaves out frames and text boxes: flowing text is all it has.
    if (GetParam().noframe) {
        EXPECT_TRUE(reads_in_order(libreoffice_text(c.folder, c.destination), 3));
    }
}

INSTANTIATE_TEST_SUITE_P(layouts, turned_page, testing::ValuesIn(every_layout),
                         [](const auto& info) { return std::string(info.param.name); });
