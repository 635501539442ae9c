// Pages collected on several threads make the same document as pages collected one after
// another on one, byte for byte: the colour table, the margins and the sections that carry
// over from page to page are the document's, whichever thread collected the page.
#include "pdf_writer.h"
#include "tests/support/config_home.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Six pages whose state carries over: colours met first on later pages, a ruled table
// that moves the margins, a blank page that keeps the previous margins, an underlined
// link, pictures, and a page of another size.
std::string write_mixed_document(const std::string& path)
{
    pdf_writer writer;
    const std::string times = writer.add_font("Times-Roman");
    const std::string helvetica = writer.add_font("Helvetica");
    const double colours[][3] = {{0, 0, 0}, {0.8, 0, 0}, {0, 0.5, 0}, {0, 0, 0.9}};
    for (int page = 0; page < 6; ++page) {
        const auto index = writer.add_page(page == 4 ? pdf_box{0, 0, 842, 595} : pdf_box{0, 0, 595, 842});
        if (page == 3) continue;
        pdf_content& content = writer.content(index);
        for (int line = 0; line < 12; ++line) {
            const double* rgb = colours[(page + line) % 4];
            content.fill_rgb(rgb[0], rgb[1], rgb[2])
                .text(line % 2 ? times : helvetica, 11, 60 + 10 * page, 760 - 18 * line,
                      "Page " + std::to_string(page + 1) + " line " + std::to_string(line + 1) + " of the text");
        }
        if (page == 2)
            for (int row = 0; row <= 3; ++row) {
                content.line(100, 400 - 20 * row, 400, 400 - 20 * row, 0.5);
                content.line(100 + 100 * row, 340, 100 + 100 * row, 400, 0.5);
                for (int column = 0; row < 3 && column < 3; ++column)
                    content.text(times, 10, 105 + 100 * column, 386 - 20 * row, "Cell " + std::to_string(column));
            }
        content.fill_rgb(0.9, 0.9, 0.2).rect_fill(300, 100, 150, 80).line(60, 538, 200, 538, 0.6);
        writer.add_uri_link(index, {60, 540, 200, 556}, "https://example.org/" + std::to_string(page));
    }
    writer.save(path);
    return path;
}

struct conversion_outcome {
    std::string rtf;
    std::vector<std::string> errors;
    uint32_t pagesDone = 0;
};

conversion_outcome convert_with(const char* jobs, const std::string& pdf, const conversion_layout& layout, bool tables,
                                const std::string& pages)
{
    const scoped_environment_variable workers("FOLIVERT_JOBS", jobs);
    test_conversion c;
    layout.apply(c.converter);
    c.converter.tables_mode = tables;
    c.converter.convert_graphics = true;
    if (!pages.empty()) c.converter.set_page_range(pages);
    c.source = pdf;
    conversion_outcome outcome;
    outcome.rtf = c.run();
    outcome.errors = c.handler.texts;
    outcome.pagesDone = c.converter.current_page_index;
    return outcome;
}

} // namespace

TEST(workers, several_workers_write_what_one_writes)
{
    temp_folder folder;
    const std::string inputs[] = {FOLIVERT_SOURCE_DIR "/examples/example.pdf",
                                  write_mixed_document(folder.file("mixed.pdf"))};
    for (const std::string& pdf : inputs)
        for (const conversion_layout& layout : every_layout)
            for (const bool tables : {false, true})
                for (const std::string pages : {"", "3,1,2,9,1,6"}) {
                    SCOPED_TRACE(pdf + " " + layout.name + (tables ? " --tab" : "") + " pages " + pages);
                    const conversion_outcome one = convert_with("1", pdf, layout, tables, pages);
                    ASSERT_TRUE(one.errors.empty()) << one.errors[0];
                    for (const char* jobs : {"2", "4"}) {
                        const conversion_outcome several = convert_with(jobs, pdf, layout, tables, pages);
                        EXPECT_TRUE(several.errors.empty());
                        EXPECT_EQ(several.pagesDone, one.pagesDone) << jobs << " workers";
                        EXPECT_TRUE(several.rtf == one.rtf) << jobs << " workers: the documents differ";
                    }
                }
}
