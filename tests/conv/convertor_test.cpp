/*
 * Exercises folivert_convertor end to end: each test builds a small PDF with pdf_writer inside a
 * test_conversion, runs it, and checks the returned RTF along with the messages the handler
 * gathered as parallel texts and levels. Page selection is traced through paper sizes, since each
 * page gets its own height, and through the page_count, current_page_index and progress_percent
 * counters. Failing input must be reported before a destination exists or the source changes, and
 * oversized pages must shrink to the paper in every layout.
 */
#include "conv/fv_conv.h"
#include "pdf_writer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Each page's text-pass paper size tells which page was converted.
void write_pages_of_distinct_heights(const std::string& path, int pages)
{
    // Page n is 500 by 500+n points, so its paper height is (500+n)*20 twips: page 1 gives
    // \paperh10020 and page 2 gives \paperh10040.
    pdf_writer writer;
    for (int page = 1; page <= pages; ++page) writer.add_page({0, 0, 500, 500.0 + page});
    writer.save(path);
}

// A landscape plan of 3000 x 2000 points, larger than any paper, with words at its edges,
// a ruled table of two rows and a form field near its lower right corner.
void write_oversized_plan_with_table(const std::string& path)
{
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    writer.add_page({0, 0, 3000, 2000});
    std::string ops = "BT /F1 24 Tf 60 1900 Td (Survey of the estate) Tj ET\n"
                      "BT /F1 24 Tf 2800 1000 Td (East gate) Tj ET\n"
                      "BT /F1 24 Tf 60 40 Td (Drawn by the survey office) Tj ET\n0 g 1 w\n";
    for (const int y : {300, 350, 400}) ops += "2200 " + std::to_string(y) + " m 2800 " + std::to_string(y) + " l S\n";
    for (const int x : {2200, 2500, 2800}) ops += std::to_string(x) + " 300 m " + std::to_string(x) + " 400 l S\n";
    ops += "BT /F1 24 Tf 2210 365 Td (Parcel) Tj 300 0 Td (Area) Tj 0 -50 Td (1200) Tj -300 0 Td (Meadow) Tj ET\n";
    writer.content(0).raw(ops);
    writer.add_form_field(0, {2500, 150, 2900, 190}, "/FT /Tx /T (Surveyor) /V (Erika) /DA (/F1 12 Tf 0 g)");
    writer.save(path);
}

// The numbers that follow a control word in the text.
std::vector<long> values_of(const std::string& rtf, const std::string& word)
{
    std::vector<long> values;
    for (std::size_t at = rtf.find(word); at != std::string::npos; at = rtf.find(word, at + 1)) {
        const char* digits = rtf.c_str() + at + word.size();
        // Only a digit or '-' right after the word counts, so a longer control word sharing the
        // prefix, such as \lin for \li, is skipped; strtol then reads the signed number.
        if (std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '-') values.push_back(std::strtol(digits, nullptr, 10));
    }
    return values;
}

} // namespace

TEST(convertor, construction_defaults)
{
    folivert_convertor converter;
    EXPECT_TRUE(converter.convert_graphics);
    EXPECT_TRUE(converter.open_on_exit);
    EXPECT_TRUE(converter.noframe_mode);
    EXPECT_FALSE(converter.physLayout_mode);
    EXPECT_FALSE(converter.xp_mode);
    EXPECT_FALSE(converter.tables_mode);
    EXPECT_FALSE(converter.no_crlf_mode);
    EXPECT_EQ(converter.graphics_dpi, 150);
    EXPECT_TRUE(converter.page_list.empty());
    EXPECT_EQ(converter.current_page_index, 0u);
    EXPECT_EQ(converter.page_count, 0u);
    EXPECT_EQ(converter.progress_percent(), 0);
}

TEST(convertor, all_pages_in_order)
{
    test_conversion c;
    write_pages_of_distinct_heights(c.source, 3);
    const std::string rtf = c.run();
    EXPECT_TRUE(c.handler.texts.empty());
    EXPECT_EQ(c.converter.page_count, 3u);
    EXPECT_EQ(c.converter.progress_percent(), 100);
    // Pages 1, 2 and 3 are 501, 502 and 503 points high, so their sections must appear in this
    // order.
    const auto first = rtf.find("\\paperh10020"), second = rtf.find("\\paperh10040"),
               third = rtf.find("\\paperh10060");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

TEST(convertor, page_list_skips_pages_beyond_the_document_and_repeats_duplicates)
{
    test_conversion c;
    write_pages_of_distinct_heights(c.source, 4);
    // Of four pages, entries 5 and 9 are skipped and page 2 is converted twice; page_count still
    // counts all four entries and the index reaches 4, so progress ends at 100.
    c.converter.set_page_range("5,2,9,2");
    const std::string rtf = c.run();
    EXPECT_EQ(c.converter.page_count, 4u);
    EXPECT_EQ(c.converter.current_page_index, 4u);
    EXPECT_EQ(c.converter.progress_percent(), 100);
    EXPECT_EQ(count_of(rtf, "\\paperh"), 2);
    EXPECT_EQ(count_of(rtf, "\\paperh10040"), 2);
}

TEST(convertor, a_page_list_beyond_the_document_is_an_invalid_range)
{
    test_conversion c;
    write_pages_of_distinct_heights(c.source, 2);
    // Every listed page lies past page 2, so nothing is left to convert and the whole range is
    // refused with one level 1 message.
    c.converter.set_page_range("3,7-9");
    c.run();
    EXPECT_EQ(c.handler.texts, std::vector<std::string>{"Ungültiger Seitenbereich"});
    EXPECT_EQ(c.handler.levels, std::vector<int>{1});
    EXPECT_FALSE(file_exists(c.destination));
}

// A page the library cannot load gives an empty page of its own, not the previous one again.
TEST(convertor, an_unreadable_page_is_an_empty_page)
{
    test_conversion c;
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    for (const char* text : {"(first page) Tj", "(second page) Tj", "(third page) Tj"})
        writer.content(writer.add_page({0, 0, 500, 600})).raw(std::string("BT /F1 12 Tf 72 500 Td ") + text + " ET");
    std::string bytes = writer.bytes();
    const std::string kids = "/Kids [ ";
    // The first " 0 R" after /Kids is the first page's reference; searching again from one past it
    // finds the second page's.
    const auto second = bytes.find(" 0 R", bytes.find(" 0 R", bytes.find(kids)) + 1);
    ASSERT_NE(second, std::string::npos);
    bytes.replace(second, 4, " 1 R"); // a generation that no object has
    write_file(c.source, bytes);
    c.converter.convert_graphics = true;
    const std::string rtf = c.run();
    EXPECT_TRUE(c.handler.texts.empty());
    // All three pages keep 500 by 600 points, which is 10000 by 12000 twips, and two section
    // breaks separate them, while the second page's text never appears.
    EXPECT_EQ(count_of(rtf, "\\paperw10000\\paperh12000"), 3);
    EXPECT_EQ(count_of(rtf, "\\sect\\sectd"), 2);
    EXPECT_EQ(count_of(rtf, "first"), 1);
    EXPECT_EQ(count_of(rtf, "second"), 0);
    EXPECT_LE(count_of(rtf, "\\jpegblip"), 2);
}

TEST(convertor, destination_naming_the_source_is_refused_before_anything_is_written)
{
    test_conversion c;
    write_simple_pdf(c.source);
    const std::string original = read_file(c.source);
    // The ./ segment spells the source's path another way; the refusal must still come, and the
    // source must stay byte for byte as before.
    c.destination = c.folder.path() + "/./in.pdf";
    c.run();
    EXPECT_EQ(c.handler.levels, std::vector<int>{1});
    EXPECT_EQ(c.handler.texts, std::vector<std::string>{destination_is_source_text});
    EXPECT_EQ(read_file(c.source), original);
}

TEST(convertor, progress_is_truncated_whole_percent)
{
    folivert_convertor converter;
    converter.page_count = 3;
    // One page done out of three is 33.3 percent, truncated to 33.
    converter.current_page_index = 1;
    EXPECT_EQ(converter.progress_percent(), 33);
}

TEST(convertor, wrong_password_reports_and_creates_no_destination)
{
    test_conversion c;
    write_simple_pdf(c.folder.file("plain.pdf"));
    // qpdf writes an AES-256 copy whose user password is "user" and owner password "owner", so
    // "wrong" matches neither.
    ASSERT_EQ(run_program({"/usr/bin/qpdf", "--encrypt", "user", "owner", "256", "--",
                           c.folder.file("plain.pdf"), c.source})
                  .status,
              0);
    c.converter.password = "wrong";
    c.run();
    EXPECT_EQ(c.handler.texts, std::vector<std::string>{"Falsches Passwort"});
    EXPECT_FALSE(file_exists(c.destination));
}

TEST(convertor, unwritable_destination_is_a_user_error_before_any_page)
{
    test_conversion c;
    write_simple_pdf(c.source);
    // The folder "missing" does not exist, so the destination fails before the first page is
    // counted.
    c.destination = c.folder.file("missing/out.doc");
    c.run();
    ASSERT_EQ(c.handler.levels, std::vector<int>{1});
    EXPECT_NE(c.handler.texts[0].find("Das Zieldokument kann nicht geschrieben werden."),
              std::string::npos);
    EXPECT_EQ(c.converter.current_page_index, 0u);
}

TEST(convertor, missing_source_or_destination_is_an_internal_error)
{
    folivert_convertor converter;
    converter.src = "in.pdf";
    // Only src is set; without dest the call throws tk_mail_assertion rather than reporting
    // through a handler.
    EXPECT_THROW(converter.convert(), tk_mail_assertion);
}

// A page larger than the paper is shrunk to the largest paper of its proportions in every
// layout: all its words come back, at sizes and places shrunk alike, none beyond the paper,
// and the region layout still finds its ruled table.
TEST(convertor, a_page_larger_than_the_paper_is_shrunk_in_every_layout)
{
    // 3000 by 2000 points is 60000 by 40000 twips; scaling by 31660/60000, about 0.5277, gives a
    // height of 21106.7, kept as 21106, and the 24 point font, 48 half points, becomes \fs25.
    const long width = 31660, height = 21106;
    for (const conversion_layout& layout : every_layout)
        for (const bool tables : {false, true}) {
            SCOPED_TRACE(std::string(layout.name) + (tables ? " with tables" : ""));
            test_conversion c;
            write_oversized_plan_with_table(c.source);
            layout.apply(c.converter);
            c.converter.tables_mode = tables;
            const std::string rtf = c.run();
            EXPECT_TRUE(c.handler.texts.empty());
            EXPECT_NE(rtf.find("\\paperw31660\\paperh21106"), std::string::npos);
            for (const char* word : {"Survey", "estate", "East", "gate", "office", "Parcel", "Area", "Meadow", "1200", "Erika"})
                EXPECT_NE(rtf.find(word), std::string::npos) << word;
            EXPECT_NE(rtf.find("\\fs25 "), std::string::npos);
            for (const char* across : {"\\posx", "\\absw", "\\shpleft", "\\shpright", "\\li", "\\tx", "\\colw", "\\cellx"})
                for (const long value : values_of(rtf, across)) EXPECT_LE(value, width) << across;
            for (const char* down : {"\\posy", "\\absh", "\\shptop", "\\shpbottom"})
                for (const long value : values_of(rtf, down)) EXPECT_LE(value, height) << down;
            // The ruled lines at y 300, 350, 400 and x 2200, 2500, 2800 form two rows of two
            // cells: Parcel and Area above, Meadow and 1200 below; rows are counted only for the
            // region layout with tables.
            if (tables && layout.noframe) {
                EXPECT_EQ(count_of(rtf, "\\row"), 2);
            }
        }
}

// Glyphs count as tiny towards the page's limit by their size on the page: a page shrunk to
// the paper keeps as many of its small letters as it would at its own size.
TEST(convertor, the_tiny_glyph_limit_counts_sizes_on_the_page)
{
    test_conversion c;
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    // 3166 points is 63320 twips, so the page shrinks by exactly half to the 31660 twip wide
    // paper.
    writer.add_page({0, 0, 3166, 600});
    // Letters 3.9 points wide on the page, 1.9 on the paper; 75 lines of 800.
    std::string ops = "BT /F1 5 Tf 6 TL 10 580 Td\n";
    // Each ' moves down 6 points before showing its line, so 75 lines from y 580 end at 130, and
    // 800 letters of about 3.9 points reach near x 3130, all on the page: 75 x 800 = 60000 letters
    // must survive.
    for (int line = 0; line < 75; ++line) ops += "(" + std::string(800, 'Q') + ") '\n";
    writer.content(0).raw(ops + "ET\n");
    writer.save(c.source);
    EXPECT_EQ(count_of(c.run(), "Q"), 60000);
}
