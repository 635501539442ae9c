/*
 * Converts small generated PDFs with the agent, renders each document to PDF through LibreOffice,
 * and checks the rendering with the poppler tools. The checks cover the page count of a page
 * range, the size of each page, and that a filled rectangle drawn under text still shows beneath
 * it in both layouts. render_with_libreoffice records a failure when LibreOffice writes nothing,
 * and each test then stops itself with ASSERT_FALSE before it reads the file.
 */
#include "pdf_writer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

// Returns "" when LibreOffice produced no PDF; EXPECT rather than ASSERT lets the caller decide
// whether to go on.
std::string render_with_libreoffice(const temp_folder& folder, const std::string& document)
{
    const std::string pdf = libreoffice_convert(folder, document, "pdf");
    EXPECT_FALSE(pdf.empty()) << "LibreOffice did not open " << document;
    return pdf;
}

} // namespace

TEST(libreoffice, opens_the_document_with_one_page_per_converted_page)
{
    temp_folder folder;
    const std::string source = write_simple_pdf(folder.file("three.pdf"), 3);
    const std::string document = folder.file("three.doc");
    // "--pages=1,3" picks the first and third of the three source pages, so the rendering must
    // have two pages.
    ASSERT_EQ(run_agent({"--src=" + source, "--dest=" + document, "--pages=1,3"}).status, 0);
    const std::string pdf = render_with_libreoffice(folder, document);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(page_count(pdf), 2);
}

TEST(libreoffice, keeps_each_page_size)
{
    temp_folder folder;
    pdf_writer writer;
    writer.add_page({0, 0, 595, 842});
    writer.add_page({0, 0, 842, 595});
    writer.save(folder.file("mixed.pdf"));
    const std::string document = folder.file("mixed.doc");
    ASSERT_EQ(run_agent({"--src=" + folder.file("mixed.pdf"), "--dest=" + document}).status, 0);
    const std::string pdf = render_with_libreoffice(folder, document);
    ASSERT_FALSE(pdf.empty());
    const run_result info = run_program({"/usr/bin/pdfinfo", "-f", "1", "-l", "2", pdf});
    // pdfinfo prints each page as "Page    N size:  W x H"; the landscape page is expected back as
    // 841.89 x 595 points.
    EXPECT_NE(info.out.find("Page    1 size:  595"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Page    2 size:  841.89 x 595"), std::string::npos) << info.out;
}

TEST(libreoffice, shows_the_page_picture_behind_the_text)
{
    for (const std::string layout : {"--mode=2", "--mode=1"}) {
        SCOPED_TRACE(layout);
        temp_folder folder;
        pdf_writer writer;
        writer.add_font("Helvetica", "F1");
        writer.add_page({0, 0, 595.276, 841.89});
        writer.content(0).raw("0 0 1 rg 100 500 300 200 re f 1 1 0 rg BT /F1 24 Tf 120 600 Td (Over the picture) Tj ET");
        writer.save(folder.file("picture.pdf"));
        const std::string document = folder.file("picture.doc");
        ASSERT_EQ(run_agent({"--src=" + folder.file("picture.pdf"), "--dest=" + document, layout}).status, 0);
        const std::string pdf = render_with_libreoffice(folder, document);
        ASSERT_FALSE(pdf.empty());
        EXPECT_EQ(page_count(pdf), 1);
        EXPECT_NE(pdf_text(pdf).find("Over the picture"), std::string::npos);
        // A point of the rectangle below the text, in the page rendered at 36 dots per inch.
        ASSERT_EQ(run_program({"/usr/bin/pdftoppm", "-r", "36", "-singlefile", pdf, folder.file("page")}).status, 0);
        const std::string ppm = read_file(folder.file("page.ppm"));
        int width = 0, height = 0, maxval = 0, header = 0;
        // %n is not counted in sscanf's return, so 3 means width, height and maxval were read, and
        // header holds the header's length.
        ASSERT_EQ(std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width, &height, &maxval, &header), 3);
        // At 36 dots per inch a point is half a pixel. Row 161 is 322 points from the top, which
        // is 520 from the bottom. Column 125 is 250 points in. That lies inside the rectangle (x
        // 100 to 400, y 500 to 700) and below the text's baseline at 600. The +1 skips the one
        // whitespace byte after maxval, and each pixel is three bytes.
        const std::size_t at = static_cast<std::size_t>(header + 1) + (static_cast<std::size_t>(161) * width + 125) * 3;
        ASSERT_LT(at + 2, ppm.size());
        // The point must be the rectangle's blue: low red, low green, high blue.
        EXPECT_LT(static_cast<unsigned char>(ppm[at]), 60);
        EXPECT_LT(static_cast<unsigned char>(ppm[at + 1]), 60);
        EXPECT_GT(static_cast<unsigned char>(ppm[at + 2]), 200);
    }
}
