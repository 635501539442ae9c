#include "pdf_writer.h"
#include "tests/support/test_support.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <limits>
#include <cctype>
#include <string>
#include <vector>

namespace {

// A4 pages, each with a blue rectangle and a line of text.
std::string write_a4_pages(const std::string& path, int pages)
{
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    for (int i = 0; i < pages; ++i) {
        const std::size_t page = writer.add_page({0, 0, 595.276, 841.89});
        writer.content(page).raw("0 0 1 rg 100 600 200 100 re f 0 g BT /F1 12 Tf 72 760 Td (Page text) Tj ET");
    }
    writer.save(path);
    return path;
}

// The parts of a text between the separators.
std::vector<std::string> split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Whether the RTF text holds a \\par (not \\pard).
bool ends_paragraph(const std::string& rtf)
{
    for (std::size_t at = rtf.find("\\par"); at != std::string::npos; at = rtf.find("\\par", at + 1))
        if (at + 4 >= rtf.size() || !std::islower(static_cast<unsigned char>(rtf[at + 4]))) return true;
    return false;
}

// The hexadecimal picture runs of a document.
std::vector<std::string> picture_runs(const std::string& rtf)
{
    std::vector<std::string> runs;
    const std::string start = "\\picscalex100 \\picscaley100\n";
    for (auto at = rtf.find(start); at != std::string::npos; at = rtf.find(start, at + 1)) {
        const auto begin = at + start.size();
        runs.push_back(rtf.substr(begin, rtf.find('\n', begin) - begin));
    }
    return runs;
}

int entries_in(const std::string& folder)
{
    int count = 0;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) count += entry->d_name[0] != '.';
        ::closedir(dir);
    }
    return count;
}

} // namespace

TEST(page_picture, one_jpeg_shape_per_page_before_its_text)
{
    temp_folder folder, temp;
    const std::string pdf = write_a4_pages(folder.file("in.pdf"), 3);
    const run_result r = run_agent({"--src=" + pdf, "--dest=" + folder.file("out.doc")}, -1, {{"TMPDIR", temp.path()}});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string rtf = read_file(folder.file("out.doc"));
    const std::vector<std::string> runs = picture_runs(rtf);
    ASSERT_EQ(runs.size(), 3u);
    for (const std::string& hex : runs) {
        EXPECT_EQ(hex.substr(0, 4), "ffd8");
        EXPECT_EQ(hex.substr(hex.size() - 4), "ffd9");
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    EXPECT_NE(rtf.find("{\\shp\n{\\*\\shpinst\\shpleft0\\shptop0\\shpright"), std::string::npos);
    EXPECT_EQ(count_of(rtf, "\\picw595 \\pich841\n"), 3);
    EXPECT_EQ(count_of(rtf, "{\\sp{\\sn shapeType}{\\sv 75}}\n{\\sp{\\sn pib}{\\sv {\\pict\\jpegblip"), 3);
    EXPECT_EQ(count_of(rtf, "\n{\\sp{\\sn fAllowOverlap}{\\sv 1}}\n{\\sp{\\sn fBehindDocument}{\\sv 1}}\n}}"), 3);
    // The temporary JPEG files are gone.
    EXPECT_EQ(entries_in(temp.path()), 0);
}

// A shape outside a paragraph gets an empty paragraph of its own in LibreOffice, which moves
// the page's lines down: each picture stands in the paragraph that holds its page's text (in
// the flowing layout), or in the one that ends the page (in the exact layout), after the
// page's paragraph formatting and within its own section.
TEST(page_picture, in_a_paragraph_of_its_page)
{
    temp_folder folder;
    const std::string pdf = write_a4_pages(folder.file("in.pdf"), 2);
    for (const char* mode : {"", "--mode=1"}) {
        SCOPED_TRACE(mode);
        std::vector<std::string> arguments{"--src=" + pdf, "--dest=" + folder.file("out.doc")};
        if (*mode != '\0') arguments.push_back(mode);
        ASSERT_EQ(run_agent(arguments).status, 0);
        const std::string rtf = read_file(folder.file("out.doc"));
        const std::vector<std::string> pages = split(rtf, "\\sect\\sectd\\sbkpage");
        ASSERT_EQ(pages.size(), 2u);
        for (const std::string& page : pages) {
            const std::size_t shape = page.find("{\\shp"), text = page.find("Page");
            ASSERT_NE(shape, std::string::npos);
            ASSERT_NE(text, std::string::npos);
            const std::size_t opened = page.rfind("\\pard", shape);
            ASSERT_NE(opened, std::string::npos);
            EXPECT_GT(opened, page.find("\\margt"));
            const std::string before = page.substr(opened, shape - opened);
            EXPECT_FALSE(ends_paragraph(before)) << before;
            if (*mode == '\0') {
                EXPECT_LT(shape, text);
                EXPECT_FALSE(ends_paragraph(page.substr(shape, text - shape)));
            }
        }
    }
}

TEST(page_picture, none_without_graphics)
{
    temp_folder folder;
    const std::string pdf = write_a4_pages(folder.file("in.pdf"), 2);
    const run_result r = run_agent({"--src=" + pdf, "--dest=" + folder.file("out.doc"), "--no_graph"}, -1,
                                   {{"TMPDIR", "/nonexistent-folder"}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(read_file(folder.file("out.doc")).find("{\\shp"), std::string::npos);
}

// Whichever worker meets the error, it ends the conversion as with one.
TEST(page_picture, an_unusable_temporary_folder_ends_the_conversion_with_its_message)
{
    for (const char* jobs : {"1", "3"}) {
        temp_folder folder;
        const std::string pdf = write_a4_pages(folder.file("in.pdf"), 6);
        write_file(folder.file("out.doc"), "an earlier document");
        const run_result r = run_agent({"--src=" + pdf, "--dest=" + folder.file("out.doc")}, -1,
                                       {{"TMPDIR", "/nonexistent-folder"}, {"FOLIVERT_JOBS", jobs}});
        EXPECT_EQ(r.status, 255) << jobs;
        EXPECT_EQ(r.out, "Error:\nKann die temporäre Datei nicht öffnen, um Grafiken zu laden\n") << jobs;
        // Nothing half-written replaces the earlier document.
        EXPECT_EQ(read_file(folder.file("out.doc")), "an earlier document") << jobs;
        EXPECT_EQ(entries_in(folder.path()), 2) << jobs;
    }
}

// A page of infinite size renders at a resolution near zero; its picture takes the largest
// page the converter writes, and so does the picture of the largest page a PDF may declare,
// which is shrunk to that paper as a whole.
TEST(page_picture, absurd_page_takes_the_largest_page)
{
    temp_folder folder;
    pdf_writer writer;
    writer.add_page({0, 0, 14400, 14400});
    writer.add_page({0, 0, std::numeric_limits<double>::infinity(), 500});
    for (std::size_t page = 0; page < 2; ++page) writer.content(page).raw("1 0 0 rg 10 10 50 50 re f");
    writer.save(folder.file("absurd.pdf"));
    const run_result r = run_agent({"--src=" + folder.file("absurd.pdf"), "--dest=" + folder.file("out.doc")});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::string rtf = read_file(folder.file("out.doc"));
    EXPECT_EQ(count_of(rtf, "\\jpegblip"), 2);
    EXPECT_EQ(count_of(rtf, "\\picwgoal31660 \\pichgoal31660"), 2);
}

TEST(page_picture, huge_and_empty_pages_convert)
{
    temp_folder folder;
    pdf_writer writer;
    writer.add_page({0, 0, 14400, 14400});
    writer.content(0).raw("1 0 0 rg 100 100 5000 5000 re f");
    writer.add_page({0, 0, 0, 500});
    writer.save(folder.file("odd.pdf"));
    const run_result r = run_agent({"--src=" + folder.file("odd.pdf"), "--dest=" + folder.file("out.doc")});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::string rtf = read_file(folder.file("out.doc"));
    EXPECT_GE(count_of(rtf, "\\jpegblip"), 1);
    EXPECT_NE(rtf.find("\\paperw31660\\paperh31660"), std::string::npos);
}
