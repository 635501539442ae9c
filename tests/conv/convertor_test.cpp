#include "conv/fv_conv.h"
#include "pdf_writer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

// Each page's text-pass paper size tells which page was converted.
void write_pages_of_distinct_heights(const std::string& path, int pages)
{
    pdf_writer writer;
    for (int page = 1; page <= pages; ++page) writer.add_page({0, 0, 500, 500.0 + page});
    writer.save(path);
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
    const auto second = bytes.find(" 0 R", bytes.find(" 0 R", bytes.find(kids)) + 1);
    ASSERT_NE(second, std::string::npos);
    bytes.replace(second, 4, " 1 R"); // a generation that no object has
    write_file(c.source, bytes);
    c.converter.convert_graphics = true;
    const std::string rtf = c.run();
    EXPECT_TRUE(c.handler.texts.empty());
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
    converter.current_page_index = 1;
    EXPECT_EQ(converter.progress_percent(), 33);
}

TEST(convertor, wrong_password_reports_and_creates_no_destination)
{
    test_conversion c;
    write_simple_pdf(c.folder.file("plain.pdf"));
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
    EXPECT_THROW(converter.convert(), tk_mail_assertion);
}
