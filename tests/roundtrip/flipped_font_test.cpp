// Text set in Type 3 fonts whose font matrix flips the glyphs, as a browser's PDF printer
// writes it, through LibreOffice: it reads as it is drawn, line by line, and takes the
// room its unflipped twin takes.
#include "pdf_writer.h"
#include "tests/support/test_support.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> drawn_lines = {"Ford Motor Company", "Revenue 8,000 and 12,500",
                                              "The quick brown fox jumps over the lazy dog and runs away"};

struct flip {
    const char* what;
    std::array<double, 6> fontMatrix;
    bool pathsFlipped;
    std::string page;       // operators before the text
    std::string textMatrix; // without its origin
    bool yDownward;         // the page's transformation counts y from the top
};

const flip flips[] = {
    {"unflipped", {0.001, 0, 0, 0.001, 0, 0}, false, "", "1 0 0 1", false},
    // Skia's: the page drawn upside down, the font matrix flips y and the text matrix
    // flips it back.
    {"y flipped", {0.001, 0, 0, -0.001, 0, 0}, true, "1 0 0 -1 0 842 cm ", "1 0 0 -1", true},
    {"x flipped", {-0.001, 0, 0, 0.001, 0, 0}, false, "", "-1 0 0 1", false},
};

// The lines at 12 points, 18 points apart, from 72 points below the page's top.
std::string write_flipped_pdf(const std::string& path, const flip& f)
{
    pdf_writer writer;
    writer.add_type3_font(pdf_box_letters(f.fontMatrix, f.pathsFlipped), "T3");
    writer.add_page({0, 0, 595, 842});
    std::string ops = f.page + "BT /T3 12 Tf\n";
    for (std::size_t i = 0; i < drawn_lines.size(); ++i) {
        const int fromTop = 72 + 18 * static_cast<int>(i);
        ops += f.textMatrix + " 72 " + std::to_string(f.yDownward ? fromTop : 842 - fromTop) + " Tm (" +
               drawn_lines[i] + ") Tj\n";
    }
    writer.content(0).raw(ops + "ET\n");
    writer.save(path);
    return path;
}

// The document of the page in one layout.
std::string convert(const temp_folder& folder, const flip& f, const conversion_layout& layout)
{
    test_conversion c;
    c.source = write_flipped_pdf(c.folder.file("in.pdf"), f);
    c.destination = folder.file(std::string(layout.name) + ".doc");
    layout.apply(c.converter);
    const std::string rtf = c.run();
    EXPECT_TRUE(c.handler.texts.empty());
    return rtf;
}

// The lines of text LibreOffice's rendering shows, empty ones left out.
std::vector<std::string> shown_lines(const std::string& pdf)
{
    std::vector<std::string> lines;
    for (std::string line : lines_of(pdf_text(pdf))) {
        std::erase(line, '\f');
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

class flipped_font : public testing::TestWithParam<conversion_layout> {};

} // namespace

// The flipped pages are written as their unflipped twin is, and LibreOffice shows the
// drawn lines on one page: every word in order, none reversed, no line split or run into
// another.
TEST_P(flipped_font, reads_as_drawn)
{
    const conversion_layout& layout = GetParam();
    temp_folder unflippedFolder;
    const std::string unflipped = convert(unflippedFolder, flips[0], layout);
    for (const flip& f : flips) {
        SCOPED_TRACE(f.what);
        temp_folder folder;
        EXPECT_EQ(convert(folder, f, layout), unflipped);
        const std::string pdf = libreoffice_convert(folder, folder.file(std::string(layout.name) + ".doc"), "pdf");
        ASSERT_FALSE(pdf.empty()) << "LibreOffice did not open the document";
        EXPECT_EQ(page_count(pdf), 1);
        EXPECT_EQ(shown_lines(pdf), drawn_lines);
    }
}

INSTANTIATE_TEST_SUITE_P(layouts, flipped_font, testing::Values(every_layout[0], every_layout[1]),
                         [](const auto& info) { return std::string(info.param.name); });
