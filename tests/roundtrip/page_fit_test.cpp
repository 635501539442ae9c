// Pages through LibreOffice, the real reader: each source page stays one page, and its words
// keep their places on it.
#include "pdf_writer.h"
#include "tests/support/page_image.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A word as pdftotext places it: its page (from 0), its left edge and its bottom in points.
// The bottom follows the baseline closely in any face, while the top moves with the face's
// ascent, which differs between the source's fonts and the reader's.
struct placed_word {
    std::string text;
    int page;
    double x, y;
};

std::vector<placed_word> placed_words(const std::string& pdf)
{
    const std::string html = run_program({"/usr/bin/pdftotext", "-bbox", pdf, "-"}).out;
    std::vector<placed_word> words;
    int page = -1;
    for (const std::string& line : lines_of(html)) {
        if (line.find("<page ") != std::string::npos) ++page;
        const std::size_t start = line.find("<word "), text = line.find('>', start), end = line.find("</word>");
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        if (start == std::string::npos || text == std::string::npos || end == std::string::npos ||
            std::sscanf(line.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &xMin, &yMin,
                        &xMax, &yMax) != 4)
            continue;
        words.push_back({line.substr(text + 1, end - text - 1), page, xMin, yMax});
    }
    return words;
}

// Converts with the agent and renders the ".doc" with LibreOffice; "" when it wrote nothing.
std::string converted_and_rendered(const temp_folder& folder, const std::string& pdf, const std::string& mode)
{
    std::vector<std::string> arguments{"--src=" + pdf, "--dest=" + folder.file("out.doc")};
    if (!mode.empty()) arguments.push_back(mode);
    EXPECT_EQ(run_agent(arguments).status, 0);
    return libreoffice_convert(folder, folder.file("out.doc"), "pdf");
}

// An invoice-like A4 page: a white heading on a coloured bar, body lines, and a running
// foot near the lower edge, which a page whose lines slip down pushes onto a page of its own.
std::string write_invoice_page(const std::string& path)
{
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    writer.add_font("Helvetica-Bold", "F2");
    writer.add_page({0, 0, 595.276, 841.89});
    std::string ops = "0.12 0.3 0.47 rg 50 770 495 30 re f 1 g BT /F2 16 Tf 60 779 Td (Invoice 2024-0317) Tj ET 0 g\n";
    for (int i = 0; i < 40; ++i)
        ops += "BT /F1 10 Tf 60 " + std::to_string(740 - 16 * i) + " Td (Item " + std::to_string(i + 1) +
               " of the delivery with its quantity and price) Tj ET\n";
    ops += "BT /F1 7 Tf 60 28 Td (Holzwerk Brandt GmbH, Lindenstrasse 12, Freiburg, IBAN DE12 6805 0101) Tj ET\n";
    writer.content(0).raw(ops);
    writer.save(path);
    return path;
}

// A plan of 2000 x 3000 points, larger than the 22 inches a side that word processors take,
// with words at its edges, an underlined word, a link, a form field and a blue block in its
// picture near its lower right corner; an A4 page follows.
std::string write_oversized_plan(const std::string& path)
{
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    writer.add_page({0, 0, 2000, 3000});
    writer.add_page({0, 0, 595.276, 841.89});
    writer.content(0).raw("BT /F1 24 Tf 60 2900 Td (Site plan north) Tj ET\n"
                          "BT /F1 24 Tf 1790 1500 Td (East edge) Tj ET\n"
                          "BT /F1 24 Tf 60 60 Td (South footer) Tj ET\n"
                          "BT /F1 24 Tf 1760 60 Td (Corner note) Tj ET\n"
                          "0 g 0.8 w 1760 57 m 1900 57 l S\n"
                          "0 0 1 rg 1850 150 120 80 re f\n");
    writer.add_uri_link(0, {55, 50, 240, 90}, "https://example.org/plan");
    writer.add_form_field(0, {1500, 400, 1900, 440}, "/FT /Tx /T (Surveyor) /V (Erika) /DA (/F1 12 Tf 0 g)");
    writer.content(1).raw("BT /F1 12 Tf 72 760 Td (Ordinary page) Tj ET");
    writer.save(path);
    keep_fixture(path);
    return path;
}

} // namespace

// Every word lands on its source page, its baseline at most 3 points above or below its
// place, in the flowing and the exact layout; in the exact layout at most 2 points along
// its line too.
TEST(page_fit, lines_keep_their_height_on_the_page)
{
    temp_folder folder;
    const std::string pdf = write_invoice_page(folder.file("invoice.pdf"));
    const std::vector<placed_word> source = placed_words(pdf);
    for (const char* mode : {"", "--mode=1"}) {
        SCOPED_TRACE(mode);
        const std::string rendered = converted_and_rendered(folder, pdf, mode);
        ASSERT_FALSE(rendered.empty());
        EXPECT_EQ(page_count(rendered), 1);
        const std::vector<placed_word> words = placed_words(rendered);
        ASSERT_EQ(words.size(), source.size());
        std::size_t worst = 0, furthest = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            ASSERT_EQ(words[i].text, source[i].text);
            ASSERT_EQ(words[i].page, 0) << words[i].text;
            if (std::fabs(words[i].y - source[i].y) > std::fabs(words[worst].y - source[worst].y)) worst = i;
            if (std::fabs(words[i].x - source[i].x) > std::fabs(words[furthest].x - source[furthest].x)) furthest = i;
        }
        EXPECT_NEAR(words[worst].y, source[worst].y, 3) << words[worst].text << ", word " << worst;
        // Placed lines are as long as in the source, word for word.
        if (*mode != '\0') {
            EXPECT_NEAR(words[furthest].x, source[furthest].x, 2) << words[furthest].text;
        }
    }
}

// A page shorter than a line, with only a picture, stays one page; so does a page turned by
// /Rotate in a portrait document, whose lines run down the page in text boxes anchored on it.
TEST(page_fit, tiny_and_turned_pages_stay_one_page)
{
    temp_folder folder;
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    std::string body;
    for (int i = 0; i < 30; ++i)
        body += "BT /F1 10 Tf 72 " + std::to_string(760 - 20 * i) + " Td (Line " + std::to_string(i + 1) +
                " of the page) Tj ET\n";
    writer.add_page({0, 0, 595.276, 841.89});
    writer.add_page({0, 0, 4, 4});
    writer.add_page({0, 0, 595.276, 841.89}, std::nullopt, 90);
    writer.add_page({0, 0, 595.276, 841.89});
    writer.content(0).raw(body);
    writer.content(1).raw("1 0 0 rg 0 0 4 4 re f");
    writer.content(2).raw(body);
    writer.content(3).raw(body);
    writer.save(folder.file("pages.pdf"));
    for (const char* mode : {"", "--mode=1"}) {
        SCOPED_TRACE(mode);
        const std::string rendered = converted_and_rendered(folder, folder.file("pages.pdf"), mode);
        ASSERT_FALSE(rendered.empty());
        EXPECT_EQ(page_count(rendered), 4);
        int on_turned_page = 0;
        for (const placed_word& word : placed_words(rendered)) on_turned_page += word.page == 2;
        EXPECT_EQ(on_turned_page, 30 * 5);
    }
}

// A program listing with aligned clauses keeps every line whole, in its order: its columns
// are no newspaper columns, and no line runs on into the next.
TEST(page_fit, a_listing_keeps_its_lines)
{
    temp_folder folder;
    pdf_writer writer;
    writer.add_font("Courier", "F1");
    writer.add_page({0, 0, 595.276, 841.89});
    const char* fields[][3] = {{"05 IM-WAREHOUSE", "PIC X(3).", ""},     {"05 IM-ITEM-NO", "PIC 9(7).", ""},
                               {"05 IM-DESCRIPTION", "PIC X(30).", ""},  {"05 IM-QTY", "PIC S9(7)", "COMP-3."},
                               {"05 IM-COST", "PIC S9(5)V9(4)", "COMP-3."}, {"05 IM-LAST", "PIC 9(8).", ""}};
    std::string ops;
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i) {
        const std::string y = std::to_string(700 - 12 * i);
        ops += "BT /F1 10 Tf 72 " + y + " Td (" + fields[i][0] + ") Tj ET BT /F1 10 Tf 252 " + y + " Td (" +
               fields[i][1] + ") Tj ET";
        if (*fields[i][2] != '\0') ops += std::string(" BT /F1 10 Tf 360 ") + y + " Td (" + fields[i][2] + ") Tj ET";
        ops += "\n";
        expected.push_back(std::string(fields[i][0]) + " " + fields[i][1] + (*fields[i][2] ? " " : "") + fields[i][2]);
    }
    writer.content(0).raw(ops);
    writer.save(folder.file("listing.pdf"));
    ASSERT_EQ(run_agent({"--src=" + folder.file("listing.pdf"), "--dest=" + folder.file("out.doc"), "--no_graph"}).status,
              0);
    std::vector<std::string> lines;
    for (const std::string& line : lines_of(libreoffice_text(folder, folder.file("out.doc")))) {
        const std::vector<std::string> words = words_of(line);
        if (words.empty()) continue;
        std::string joined;
        for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
        lines.push_back(joined);
    }
    EXPECT_EQ(lines, expected);
}

// A page whose lines the PDF draws squeezed down to its foot needs more room in the
// reader's faces than the page has, however plainly its flowing text is planned: it stands
// as drawn, and its foot stays on it. A form page written down to its foot keeps its page
// too, its fields anchored in its last paragraph.
TEST(page_fit, pages_full_to_their_foot_stay_one_page)
{
    temp_folder folder;
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    writer.add_page({0, 0, 595.276, 841.89});
    writer.add_page({0, 0, 595.276, 841.89});
    std::string squeezed, form;
    for (int i = 0; i < 44; ++i) {
        const std::string y = std::to_string(770 - 16 * i);
        squeezed += "BT /F1 10 Tf 50 Tz 60 " + y +
                    " Td (Clause " + std::to_string(i + 1) +
                    " binds the parties to the terms of delivery, payment and warranty set out in the annex) Tj ET\n";
        form += "BT /F1 10 Tf 60 " + y + " Td (Box " + std::to_string(i + 1) + " of the return) Tj ET\n";
    }
    squeezed += "BT /F1 7 Tf 60 28 Td (Contract 2024-118, page 1 of 2) Tj ET\n";
    form += "BT /F1 7 Tf 60 28 Td (Form 940-B, page 2 of 2) Tj ET\n";
    writer.content(0).raw(squeezed);
    writer.content(1).raw(form);
    writer.add_form_field(1, {300, 700, 500, 720}, "/FT /Tx /T (Employer) /V (Brandt) /DA (/F1 10 Tf 0 g)");
    writer.save(folder.file("full.pdf"));
    for (const char* mode : {"", "--tab"}) {
        SCOPED_TRACE(mode);
        const std::string rendered = converted_and_rendered(folder, folder.file("full.pdf"), mode);
        ASSERT_FALSE(rendered.empty());
        EXPECT_EQ(page_count(rendered), 2);
        int feet = 0;
        for (const placed_word& word : placed_words(rendered))
            if (word.text == "Contract" || word.text == "Form") feet += word.page == (word.text == "Form");
        EXPECT_EQ(feet, 2) << "each foot on its own page";
    }
}

// A page larger than the paper is shrunk to the largest paper of its proportions as a whole:
// it stays one page, its words keep their places shrunk alike, its rule still underlines, its
// link and field stay, and its picture shrinks with it; the page after it keeps its size.
// Several workers write the same document.
TEST(page_fit, a_page_larger_than_the_paper_is_shrunk_whole)
{
    temp_folder folder;
    const std::string pdf = write_oversized_plan(folder.file("plan.pdf"));
    const double fit = 1583.0 / 3000;
    const std::vector<placed_word> source = placed_words(pdf);
    for (const char* mode : {"", "--mode=1"}) {
        SCOPED_TRACE(mode);
        const std::string rendered = converted_and_rendered(folder, pdf, mode);
        ASSERT_FALSE(rendered.empty());
        const std::string rtf = read_file(folder.file("out.doc"));
        EXPECT_NE(rtf.find("\\paperw21106\\paperh31660"), std::string::npos);
        EXPECT_NE(rtf.find("\\paperw11905\\paperh16837"), std::string::npos);
        EXPECT_NE(rtf.find("HYPERLINK \"https://example.org/plan\""), std::string::npos);
        EXPECT_NE(rtf.find("\\ffname Surveyor"), std::string::npos);
        EXPECT_NE(rtf.find("{\\ul C}"), std::string::npos);

        const run_result info = run_program({"/usr/bin/pdfinfo", "-f", "1", "-l", "2", rendered});
        EXPECT_NE(info.out.find("Page    1 size:  1055.3"), std::string::npos) << info.out;
        EXPECT_NE(info.out.find("Page    2 size:  595.3"), std::string::npos) << info.out;
        const std::vector<placed_word> words = placed_words(rendered);
        ASSERT_EQ(words.size(), source.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            SCOPED_TRACE(words[i].text);
            ASSERT_EQ(words[i].text, source[i].text);
            ASSERT_EQ(words[i].page, source[i].page);
            const double scale = source[i].page == 0 ? fit : 1;
            EXPECT_NEAR(words[i].y, source[i].y * scale, 3);
            EXPECT_NEAR(words[i].x, source[i].x * scale, 3);
        }
        const page_image plan(folder, rendered, 1);
        EXPECT_GT(plan.count({980, 1465, 1035, 1500}, [](rgb c) { return c.b > 200 && c.r < 60; }), 1500);

        const environment two_workers{{"FOLIVERT_JOBS", "2"}};
        std::vector<std::string> arguments{"--src=" + pdf, "--dest=" + folder.file("two.doc")};
        if (*mode != '\0') arguments.push_back(mode);
        ASSERT_EQ(run_agent(arguments, -1, two_workers).status, 0);
        EXPECT_TRUE(read_file(folder.file("two.doc")) == rtf);
    }
}
