#include "pdf_writer.h"
#include "rtf/collection/TextPage.h"
#include "rtf/collection/rtf_document.h"
#include "rtf/writing/colour_palette.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

const std::string header =
    "{\\rtf \\ansi\\ansicpg1252\\deff10\r\n"
    "{\\fonttbl{\\f11\\fswiss\\fcharset0 Arial Narrow;}{\\f10\\fswiss\\fcharset0 Arial;}"
    "{\\f12\\fswiss\\fcharset0 Franklin Gothic;}{\\f13\\fswiss\\fcharset0 Verdana;}"
    "{\\f20\\froman\\fcharset0 Times New Roman;}{\\f21\\froman\\fcharset0 Garamond;}"
    "{\\f22\\froman\\fcharset0 Palatino Linotype;}{\\f30\\fmodern\\fcharset0 Courier New;}"
    "{\\f31\\fmodern\\fcharset0 Lucida Console;}{\\f40\\ftech\\fcharset2 Symbol;}"
    "{\\f50\\fscript\\fcharset0 Garamond;}{\\f60 Haettenschweiler;}"
    "{\\f70\\fswiss\\fcharset0 Calibri;}{\\f71\\froman\\fcharset0 Cambria;}}\r\n";

void write_blank_pages(const std::string& path, std::vector<pdf_box> boxes)
{
    pdf_writer writer;
    for (const pdf_box& box : boxes) writer.add_page(box);
    writer.save(path);
}

} // namespace

TEST(rtf_document, one_blank_page_byte_for_byte)
{
    test_conversion c;
    write_blank_pages(c.source, {{0, 0, 612, 792}});
    EXPECT_EQ(c.run(), header + "{\\colortbl;\\red0\\green0\\blue0;}\r\n"
                                "\\jexpand\\viewkind1\\paperw12240\\paperh15840\r\n"
                                "\\margt200\\margb200\\margr300\\margl300\r\n}\r\n");
}

TEST(rtf_document, sections_paper_sizes_and_a_single_colour_table)
{
    test_conversion c;
    write_blank_pages(c.source, {{0, 0, 612, 792}, {0, 0, 2000, 3000}, {0, 0, 300, 400}});
    const std::string rtf = c.run();
    EXPECT_EQ(count_of(rtf, "\\sect\\sectd\\sbkpage\\margtsxn120\\pard\r\n"), 2);
    EXPECT_EQ(count_of(rtf, "{\\colortbl;"), 1);
    // Shrunk to the largest paper of its proportions: 22 inches high.
    EXPECT_NE(rtf.find("\\paperw21106\\paperh31660\r\n"), std::string::npos);
    EXPECT_NE(rtf.find("\\paperw6000\\paperh8000\r\n"), std::string::npos);
    EXPECT_LT(rtf.find("{\\colortbl"), rtf.find("\\jexpand"));
    EXPECT_EQ(count_of(rtf, "\\margb"), 3);
}

// Word processors take paper from a tenth of an inch to 22 inches a side. A larger page is
// shrunk to the largest paper of its proportions, but not narrower than the smallest paper:
// a page of proportions that no paper keeps is cut along its longer side.
TEST(rtf_document, pages_larger_than_any_paper_are_shrunk_to_it)
{
    const struct {
        pdf_box page;
        const char* paper;
    } cases[] = {
        {{0, 0, 1583, 1000}, "\\paperw31660\\paperh20000"},
        {{0, 0, 612, 2376}, "\\paperw8154\\paperh31660"},
        {{0, 0, 3370, 2384}, "\\paperw31660\\paperh22396"},
        {{0, 0, 100000, 20}, "\\paperw31660\\paperh144"},
        {{0, 0, 4, 5000}, "\\paperw80\\paperh31660"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        test_conversion conversion;
        write_blank_pages(conversion.source, {c.page});
        EXPECT_NE(conversion.run().find(std::string(c.paper) + "\r\n"), std::string::npos);
    }
}

TEST(rtf_document, crop_box_gives_the_paper_size)
{
    test_conversion c;
    pdf_writer writer;
    writer.add_page({0, 0, 612, 792}, pdf_box{50, 50, 350, 450});
    writer.save(c.source);
    EXPECT_NE(c.run().find("\\paperw6000\\paperh8000\r\n"), std::string::npos);
}

TEST(rtf_document, only_one_document_at_a_time)
{
    temp_folder folder;
    rtf_document first(folder.file("a.doc"), false, false);
    EXPECT_THROW(rtf_document(folder.file("b.doc"), false, false), tk_mail_assertion);
    EXPECT_FALSE(file_exists(folder.file("b.doc")));
}

TEST(rtf_document, unopenable_file_writes_nothing_and_cannot_finish_a_page)
{
    temp_folder folder;
    rtf_document document(folder.file("missing/a.doc"), false, false);
    EXPECT_FALSE(document.isOk());
    TextPage page(false);
    EXPECT_THROW(document.finishPage(page), tk_mail_assertion);
}

// Colours of the page's text, exactly as drawn, each once in the order of first use,
// behind black (for table rules); black text keeps the automatic colour.
TEST(rtf_document, colour_table_holds_the_colours_of_the_text)
{
    test_conversion c;
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    const std::size_t page = writer.add_page({0, 0, 612, 792});
    writer.content(page).raw("BT /F1 12 Tf 72 720 Td (Plain ) Tj 0.121569 0.305882 0.47451 rg (Brand ) Tj "
                             "0.929412 0.490196 0.192157 rg (Orange ) Tj 0.121569 0.305882 0.47451 rg (Again) Tj ET");
    writer.save(c.source);
    const std::string rtf = c.run();
    ASSERT_EQ(rtf.rfind(header, 0), 0u);
    EXPECT_EQ(rtf.find("{\\colortbl;\\red0\\green0\\blue0;\\red31\\green78\\blue121;\\red237\\green125\\blue49;}"
                       "\r\n\\jexpand"),
              header.size());
    EXPECT_NE(rtf.find("Plain\\cf2  Brand\\cf3  Orange\\cf2  Again"), std::string::npos);
    EXPECT_EQ(rtf.find("\\cf1 "), std::string::npos);
}

TEST(colour_palette, word_colours_come_back_exactly)
{
    // A colour component as the PDF library hands it to words: a fraction of 65536,
    // divided by 255.
    for (int value = 0; value <= 255; ++value) {
        const int word_component = static_cast<int>(value / 255.0 * 65536) / 255;
        EXPECT_EQ(rtf_component(word_component), value);
    }
    EXPECT_EQ(rtf_component(-3), 0);
    EXPECT_EQ(rtf_component(300), 255);
}

TEST(colour_palette, index_by_first_use)
{
    colour_list colours;
    colours.add(257, 0, 0);
    colours.add(0, 0, 0);
    colours.add(31, 78, 121);
    colours.add(257, 0, 0);
    ASSERT_EQ(colours.size(), 3u);
    struct {
        int r, g, b, index;
    } cases[] = {
        {0, 0, 0, 0},     // black is the automatic colour
        {257, 0, 0, 2},   // entry 1 is black, for the rules of tables
        {31, 78, 121, 3}, // listed once although added twice
        {31, 78, 120, 0}, // not listed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        EXPECT_EQ(colour_index(colours, c.r, c.g, c.b), c.index);
    }
}
