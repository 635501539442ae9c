// Arabic in a ruled table through LibreOffice, the real reader: each word whole, in its
// cell, and on the side of the cell where the page has it.
#include "pdf_writer.h"
#include "tests/support/named_glyphs.h"
#include "tests/support/test_support.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct rendered_word {
    std::string text;
    double xMin, xMax;
};

std::vector<rendered_word> rendered_words(const std::string& pdf)
{
    std::vector<rendered_word> words;
    for (const std::string& line : lines_of(run_program({"/usr/bin/pdftotext", "-bbox", pdf, "-"}).out)) {
        const std::size_t start = line.find("<word "), text = line.find('>', start), end = line.find("</word>");
        double xMin = 0, yMin = 0, xMax = 0;
        if (start == std::string::npos || text == std::string::npos || end == std::string::npos ||
            std::sscanf(line.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\"", &xMin, &yMin, &xMax) != 3)
            continue;
        words.push_back({line.substr(text + 1, end - text - 1), xMin, xMax});
    }
    return words;
}

// The UTF-8 of the characters, in reading order and reversed: pdftotext writes a word of a
// right-to-left script in either.
std::vector<std::string> both_orders(std::vector<uint32_t> chars)
{
    std::vector<std::string> forms;
    for (int turn = 0; turn < 2; ++turn) {
        std::string s;
        for (const uint32_t c : chars) {
            if (c < 0x80) s += static_cast<char>(c);
            else {
                s += static_cast<char>(0xc0 | (c >> 6));
                s += static_cast<char>(0x80 | (c & 0x3f));
            }
        }
        forms.push_back(s);
        std::reverse(chars.begin(), chars.end());
    }
    return forms;
}

} // namespace

// A ruled row of three cells: a Latin word, an Arabic word at the right of its cell, and a
// cell holding two Arabic words far apart, each drawn glyph by glyph from the right.
TEST(right_to_left_round_trip, arabic_words_stay_whole_in_their_cells)
{
    temp_folder folder;
    pdf_writer writer;
    writer.add_type3_font(named_glyph_font({{'H', 0x62d, 500},
                                            {'B', 0x628, 500},
                                            {'Y', 0x64a, 300},
                                            {'M', 0x645, 500},
                                            {'A', 0x627, 300},
                                            {'L', 0x644, 300},
                                            {'h', 'h', 500},
                                            {'a', 'a', 500},
                                            {'b', 'b', 500},
                                            {'i', 'i', 500}}),
                          "T3");
    writer.add_page({0, 0, 595, 842});
    const auto habibi = [](double right) {
        return std::vector<std::pair<char, double>>{
            {'H', right - 5}, {'B', right - 10}, {'Y', right - 13}, {'B', right - 18}, {'Y', right - 21}};
    };
    const auto mal = [](double right) {
        return std::vector<std::pair<char, double>>{{'M', right - 5}, {'A', right - 8}, {'L', right - 11}};
    };
    std::string ops = "0 0 0 RG 0.5 w ";
    for (const double x : {80, 200, 320, 440}) ops += pdf_number(x) + " 700 m " + pdf_number(x) + " 740 l S ";
    for (const double y : {700, 720, 740}) ops += "80 " + pdf_number(y) + " m 440 " + pdf_number(y) + " l S ";
    for (const double y : {706, 726}) {
        ops += "BT /T3 10 Tf 90 " + pdf_number(y) + " Td (habibi) Tj ET\n";
        ops += glyph_by_glyph(habibi(310), y) + " " + glyph_by_glyph(mal(430), y) + " " + glyph_by_glyph(habibi(380), y) + "\n";
    }
    writer.content(0).raw(ops);
    const std::string pdf = folder.file("in.pdf");
    writer.save(pdf);

    const std::string document = folder.file("out.doc");
    ASSERT_EQ(run_agent({"--src=" + pdf, "--dest=" + document, "--no_graph", "--tab"}).status, 0);
    const std::string rendered = libreoffice_convert(folder, document, "pdf");
    ASSERT_FALSE(rendered.empty());
    const std::vector<rendered_word> words = rendered_words(rendered);

    const struct {
        const char* what;
        std::vector<std::string> forms;
        double from, to; // the part of the row the word stands in
    } expected[] = {
        {"the Latin word at the left of the first cell", {"habibi"}, 80, 140},
        {"the Arabic word at the right of the second cell", both_orders({0x62d, 0x628, 0x64a, 0x628, 0x64a}), 260, 320},
        {"the first Arabic word at the right of the third cell", both_orders({0x645, 0x627, 0x644}), 400, 440},
        {"the second Arabic word in the middle of the third cell",
         both_orders({0x62d, 0x628, 0x64a, 0x628, 0x64a}), 340, 400},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.what);
        int found = 0;
        for (const rendered_word& w : words)
            if (std::find(e.forms.begin(), e.forms.end(), w.text) != e.forms.end() && w.xMin >= e.from && w.xMax <= e.to)
                ++found;
        EXPECT_EQ(found, 2) << read_file(document);
    }
}
