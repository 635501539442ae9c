// A page beyond its budget of time or of unpacked content is left out: the document keeps
// its place as an empty page, the other pages are converted, and a warning names the pages
// left out. Several workers write what one writes.
#include "pdf_writer.h"
#include "tests/support/config_home.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Operands without an operator between them, unpacking to more than a page's content may.
std::string endless_operands()
{
    std::string operands;
    while (operands.size() < (std::size_t{1} << 20)) operands += "0 ";
    return pdf_deflated(pdf_deflated(operands, 320));
}

// A JBIG2 page of 100000 by 100000 pixels, which its decoder would hold whole.
std::string jbig2_giant_page()
{
    const unsigned char info[] = {0, 0, 0, 0, 48, 0, 1, 0, 0, 0, 19, 0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    return std::string(reinterpret_cast<const char*>(info), sizeof info);
}

struct packed_page {
    const char* what;
    const char* filters;
    std::string data;
};

// Three pages, the middle one packed as given.
void write_document(const std::string& path, const packed_page& middle)
{
    pdf_writer writer;
    const std::string font = writer.add_font("Helvetica");
    writer.content(writer.add_page({0, 0, 595, 842})).text(font, 12, 72, 760, "First page");
    writer.set_packed_content(writer.add_page({0, 0, 595, 842}), middle.filters, middle.data);
    writer.content(writer.add_page({0, 0, 595, 842})).text(font, 12, 72, 760, "Third page");
    writer.save(path);
}

} // namespace

TEST(page_budget, a_page_that_unpacks_beyond_its_budget_is_left_out_and_named)
{
    const packed_page cases[] = {
        {"endless operands", "[/FlateDecode /FlateDecode]", endless_operands()},
        {"content packed as a picture", "/JBIG2Decode", jbig2_giant_page()},
    };
    for (const packed_page& middle : cases) {
        SCOPED_TRACE(middle.what);
        std::string one_worker;
        for (const char* jobs : {"1", "3"}) {
            const scoped_environment_variable workers("FOLIVERT_JOBS", jobs);
            test_conversion c;
            write_document(c.source, middle);
            const std::string rtf = c.run();
            EXPECT_EQ(c.handler.levels, std::vector<int>{0});
            ASSERT_EQ(c.handler.texts, std::vector<std::string>{std::string(pages_left_out_text) + "2"});
            EXPECT_TRUE(c.converter.succeeded);
            EXPECT_NE(rtf.find("First page"), std::string::npos);
            EXPECT_NE(rtf.find("Third page"), std::string::npos);
            EXPECT_EQ(count_of(rtf, "\\sect\\sectd"), 2) << "the page keeps its place";
            if (one_worker.empty()) one_worker = rtf;
            else EXPECT_TRUE(rtf == one_worker) << "the documents differ";
        }
    }
}

TEST(page_budget, pages_that_run_out_of_time_are_left_out)
{
    test_conversion c;
    write_simple_pdf(c.source, 4);
    c.converter.limits.time = std::chrono::milliseconds(-1);
    c.converter.set_page_range("2,4,3");
    const std::string rtf = c.run();
    EXPECT_EQ(c.handler.texts, std::vector<std::string>{std::string(pages_left_out_text) + "2-4"});
    EXPECT_EQ(count_of(rtf, "\\sect\\sectd"), 2);
}

TEST(page_budget, the_pages_left_out_are_named_as_a_selection_names_them)
{
    const std::pair<std::vector<int>, std::string> cases[] = {
        {{3}, "3"},
        {{1, 2, 3, 7}, "1-3, 7"},
        {{9, 2, 3, 2, 5}, "2-3, 5, 9"},
        {{4, 6, 8}, "4, 6, 8"},
    };
    for (const auto& [pages, text] : cases) EXPECT_EQ(page_ranges_text(pages), text);
}
