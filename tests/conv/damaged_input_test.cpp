#include "pdf_writer.h"
#include "tests/support/config_home.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

std::string rich_document_bytes()
{
    pdf_writer writer;
    const std::string font = writer.add_font("Times-Roman");
    const std::string type3 = writer.add_type3_font(pdf_square_glyphs());
    for (int page = 0; page < 3; ++page) {
        const auto index = writer.add_page({0, 0, 595, 842});
        writer.content(index)
            .text(font, 11, 72, 760, "Some text on a page")
            .text(type3, 20, 72, 700, "AB")
            .fill_rgb(1, 0, 0)
            .rect_fill(72, 600, 200, 50)
            .line(72, 590, 300, 590, 0.5);
        writer.add_uri_link(index, {72, 750, 200, 775}, "https://example.org/");
    }
    return writer.bytes();
}

// The largest magnitude among the numbers of the document's control words.
long largest_control_number(const std::string& rtf)
{
    long largest = 0;
    for (std::size_t at = rtf.find('\\'); at != std::string::npos; at = rtf.find('\\', at + 1)) {
        std::size_t end = at + 1;
        while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
        if (end > at + 1 && end < rtf.size() && (rtf[end] == '-' || std::isdigit(static_cast<unsigned char>(rtf[end]))))
            largest = std::max(largest, std::labs(std::strtol(rtf.c_str() + end, nullptr, 10)));
    }
    return largest;
}

} // namespace

// Whatever the damage, a conversion ends with a document or a reported error, the same
// with one worker and with several.
TEST(damaged_input, truncated_and_corrupted_documents_never_crash)
{
    const std::string whole = rich_document_bytes();
    std::vector<std::string> variants;
    for (int tenth = 1; tenth < 10; ++tenth) variants.push_back(whole.substr(0, whole.size() * tenth / 10));
    for (std::size_t at = 20; at < whole.size(); at += whole.size() / 23) {
        std::string flipped = whole;
        for (std::size_t i = at; i < std::min(at + 8, flipped.size()); ++i) flipped[i] = static_cast<char>(~flipped[i]);
        variants.push_back(flipped);
    }
    for (std::size_t v = 0; v < variants.size(); ++v) {
        SCOPED_TRACE(v);
        std::string one_worker;
        for (const char* jobs : {"1", "3"}) {
            const scoped_environment_variable workers("FOLIVERT_JOBS", jobs);
            test_conversion c;
            // Every layout and stage in turn: regions with tables and pictures, exact, frames.
            c.converter.convert_graphics = v % 3 == 0;
            c.converter.tables_mode = v % 3 == 0;
            c.converter.physLayout_mode = v % 3 == 1;
            c.converter.noframe_mode = v % 3 != 2;
            write_file(c.source, variants[v]);
            const std::string rtf = c.run();
            if (c.handler.texts.empty()) {
                EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
            } else {
                EXPECT_EQ(c.handler.levels, std::vector<int>{1}) << c.handler.texts[0];
            }
            // Each worker reads the damaged file anew, and reads it as the first one did.
            const std::string outcome = rtf + (c.handler.texts.empty() ? "" : c.handler.texts[0]);
            if (one_worker.empty()) one_worker = outcome;
            else EXPECT_TRUE(outcome == one_worker) << jobs << " workers wrote another document";
        }
    }
}

// A 301-digit operand gives sizes, positions and advances no page can show: those glyphs
// are dropped, so no number in the document runs wild, and the rest of the page converts.
TEST(damaged_input, operands_beyond_any_page_drop_their_glyphs)
{
    // N stands for the number; the text state it sets ends with Q.
    const auto with_number = [](std::string ops) {
        for (std::size_t at; (at = ops.find('N')) != std::string::npos;) ops.replace(at, 1, "1" + std::string(300, '0'));
        return ops;
    };
    const std::vector<std::string> operators = {
        "/F1 N Tf 20 100 Td (Huge) Tj",
        "/F1 10 Tf N 0 0 N 20 100 Tm (Huge) Tj",
        "/F1 10 Tf N Tz 20 100 Td (Huge) Tj",
        "/F1 10 Tf 20 100 Td [(H) -N (uge)] TJ",
        "/F1 10 Tf N Tc 20 100 Td (Huge) Tj",
    };
    for (const std::string& ops : operators) {
        for (const conversion_layout& layout : every_layout) {
            SCOPED_TRACE(ops + " " + layout.name);
            pdf_writer writer;
            writer.add_font("Helvetica", "F1");
            writer.content(writer.add_page({0, 0, 200, 200}))
                .raw("q BT " + with_number(ops) + " ET Q BT /F1 10 Tf 20 150 Td (Kept) Tj ET");
            test_conversion c;
            layout.apply(c.converter);
            c.converter.tables_mode = true;
            write_file(c.source, writer.bytes());
            const std::string rtf = c.run();
            EXPECT_TRUE(c.handler.texts.empty());
            EXPECT_NE(rtf.find("Kept"), std::string::npos);
            EXPECT_LT(largest_control_number(rtf), 100000);
        }
    }
}
