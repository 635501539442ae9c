#include "pdf_writer.h"
#include "rtf/collection/RtfOutputDev.h"
#include "rtf/writing/colour_palette.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

const std::string header =
    "{\\rtf \\ansi\\ansicpg1252\\deff0\r\n"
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
    const std::string rtf = c.run();
    ASSERT_EQ(rtf.rfind(header, 0), 0u);
    std::string rest = rtf.substr(header.size());
    EXPECT_EQ(rest.rfind("\\jexpand\\viewkind1\\paperw12240\\paperh15840\r\n{\\colortbl;\\red0\\green0\\blue0;"
                         "\\red0\\green0\\blue50;",
                         0),
              0u);
    EXPECT_EQ(count_of(rtf, "\\red"), 216);
    EXPECT_NE(rest.find("\\red250\\green250\\blue250;}\r\n\\margt200\\margb200\\margr300\\margl300\r\n}\r\n"),
              std::string::npos);
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
    EXPECT_EQ(count_of(rtf, "\\sect"), 0);
}

TEST(rtf_document, sections_paper_sizes_and_a_single_colour_table)
{
    test_conversion c;
    write_blank_pages(c.source, {{0, 0, 612, 792}, {0, 0, 2000, 3000}, {0, 0, 300, 400}});
    const std::string rtf = c.run();
    EXPECT_EQ(count_of(rtf, "\\sect\\sectd\\sbkpage\\margtsxn120\\pard\r\n"), 2);
    EXPECT_EQ(count_of(rtf, "{\\colortbl;"), 1);
    EXPECT_NE(rtf.find("\\paperw31660\\paperh31660\r\n"), std::string::npos);
    EXPECT_NE(rtf.find("\\paperw6000\\paperh8000\r\n"), std::string::npos);
    EXPECT_LT(rtf.find("{\\colortbl"), rtf.find("\\sect"));
    EXPECT_EQ(count_of(rtf, "\\margb"), 3);
}

TEST(rtf_document, crop_box_gives_the_paper_size)
{
    test_conversion c;
    pdf_writer writer;
    writer.add_page({0, 0, 612, 792}, pdf_box{50, 50, 350, 450});
    writer.save(c.source);
    EXPECT_NE(c.run().find("\\paperw6000\\paperh8000\r\n"), std::string::npos);
}

TEST(rtf_document, only_one_device_at_a_time)
{
    temp_folder folder;
    RtfOutputDev first(folder.file("a.doc"), false, false, false);
    EXPECT_THROW(RtfOutputDev(folder.file("b.doc"), false, false, false), tk_mail_assertion);
    EXPECT_FALSE(file_exists(folder.file("b.doc")));
}

TEST(rtf_document, unopenable_file_writes_nothing_and_cannot_finish_a_page)
{
    temp_folder folder;
    RtfOutputDev device(folder.file("missing/a.doc"), false, false, false);
    EXPECT_FALSE(device.isOk());
    EXPECT_THROW(device.finishPage(), tk_mail_assertion);
}

TEST(colour_palette, index_of_word_colours)
{
    const colour_list palette = make_colour_palette();
    ASSERT_EQ(palette.size(), 216u);
    struct {
        int r, g, b, index;
    } cases[] = {
        {0, 0, 0, 0},        // black is the automatic colour
        {257, 0, 0, 181},    // pure red: red 250 at position 180
        {0, 0, 50, 2},       // exact palette entry
        {1, 0, 51, 2},       // within the exact tolerance
        {120, 99, 249, 2 * 36 + 1 * 6 + 4 + 1}, // each component rounded down to the palette
        {257, 257, 257, 216},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        EXPECT_EQ(colour_index(palette, c.r, c.g, c.b), c.index);
    }
}
