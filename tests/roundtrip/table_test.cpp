#include "pdf_writer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace {

using table_cells = std::vector<std::vector<std::string>>;

// A cell's text as a spreadsheet draws it: one string array, each glyph kerned a little
// against the one before.
std::string kerned_show(const std::string& text)
{
    std::string ops = "[";
    for (std::size_t i = 0; i < text.size(); ++i)
        ops += (i == 0 ? "(" : (i % 2 ? " 20 (" : " -30 (")) + text.substr(i, 1) + ")";
    return ops + "] TJ";
}

// A page with a table ruled in black: a text line above it, the cells' texts in their
// cells (as plain strings, or kerned string arrays), and a text line below it.
std::string write_ruled_table_pdf(const std::string& path, const table_cells& cells, bool kerned = false)
{
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    const std::size_t page = writer.add_page({0, 0, 612, 792});
    const double left = 72, top = 640, width = 140, height = 24;
    const std::size_t rows = cells.size(), columns = cells.front().size();
    std::string ops = "BT /F1 11 Tf 72 690 Td (Invoice for the month of May) Tj ET\n0 0 0 RG 1 w\n";
    for (std::size_t r = 0; r <= rows; ++r)
        ops += std::to_string(left) + " " + std::to_string(top - r * height) + " m " +
               std::to_string(left + columns * width) + " " + std::to_string(top - r * height) + " l S\n";
    for (std::size_t c = 0; c <= columns; ++c)
        ops += std::to_string(left + c * width) + " " + std::to_string(top) + " m " + std::to_string(left + c * width) +
               " " + std::to_string(top - rows * height) + " l S\n";
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c)
            if (!cells[r][c].empty())
                ops += "BT /F1 10 Tf " + std::to_string(left + c * width + 6) + " " +
                       std::to_string(top - r * height - 16) + " Td " +
                       (kerned ? kerned_show(cells[r][c]) : "(" + cells[r][c] + ") Tj") + " ET\n";
    ops += "BT /F1 11 Tf 72 " + std::to_string(top - rows * height - 40) + " Td (Payable within thirty days) Tj ET\n";
    writer.content(page).raw(ops);
    writer.save(path);
    return path;
}

// The text of an HTML fragment: tags and non-breaking spaces become blanks, runs of
// white space one blank.
std::string plain_text(const std::string& html)
{
    std::string text;
    bool inTag = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<' || c == '>') inTag = c == '<';
        const bool blank = inTag || c == '>' || std::isspace(static_cast<unsigned char>(c)) ||
                           html.compare(i, 6, "&nbsp;") == 0;
        if (html.compare(i, 6, "&nbsp;") == 0) i += 5;
        if (!blank) text += c;
        else if (!text.empty() && text.back() != ' ') text += ' ';
    }
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The inner texts of the elements of the tag (such as "tr") in the HTML, in order.
std::vector<std::string> elements(const std::string& html, const std::string& tag)
{
    std::vector<std::string> found;
    for (std::size_t at = html.find("<" + tag); at != std::string::npos; at = html.find("<" + tag, at)) {
        const std::size_t start = html.find('>', at) + 1;
        const std::size_t end = html.find("</" + tag + ">", start);
        if (start == 0 || end == std::string::npos) break;
        found.push_back(html.substr(start, end - start));
        at = end;
    }
    return found;
}

// The rows and cell texts of the HTML's tables, in order.
table_cells html_table_cells(const std::string& html)
{
    table_cells rows;
    for (const std::string& row : elements(html, "tr")) {
        rows.emplace_back();
        for (const std::string& cell : elements(row, "td")) rows.back().push_back(plain_text(cell));
    }
    return rows;
}

struct read_back {
    std::string rtf;
    std::string html;
};

// Converts with tables on and opens the document under its ".doc" name in LibreOffice.
read_back convert_with_tables(const temp_folder& folder, const std::string& pdf)
{
    const std::string document = folder.file("out.doc");
    EXPECT_EQ(run_agent({"--src=" + pdf, "--dest=" + document, "--no_graph", "--tab"}).status, 0);
    const std::string html = libreoffice_convert(folder, document, "html");
    EXPECT_FALSE(html.empty());
    return {read_file(document), html.empty() ? "" : read_file(html)};
}

} // namespace

TEST(table_round_trip, a_ruled_table_comes_back_with_its_rows_columns_and_cells)
{
    const table_cells cases[] = {
        {{"Item", "Quantity", "Price"}, {"Paper", "12", "3.40"}, {"Ink", "2", "19.90"}, {"Toner", "46", "910.09"}},
        {{"", "North", "South"}, {"Spring", "4", "7"}, {"Autumn", "", "2"}, {"", "", ""}},
    };
    for (const bool kerned : {false, true}) {
        for (const table_cells& cells : cases) {
            SCOPED_TRACE(cells[0][1] + (kerned ? ", kerned" : ""));
            temp_folder folder;
            const read_back result =
                convert_with_tables(folder, write_ruled_table_pdf(folder.file("in.pdf"), cells, kerned));
            EXPECT_NE(result.rtf.find("\\trowd"), std::string::npos);
            EXPECT_EQ(html_table_cells(result.html), cells) << result.html;
            const std::string text = plain_text(result.html);
            const auto table = text.find(cells[1][0].empty() ? "North" : cells[1][0]);
            EXPECT_LT(text.find("Invoice for the month of May"), table);
            EXPECT_GT(text.find("Payable within thirty days"), table);
        }
    }
}

TEST(table_round_trip, a_word_processors_table_exported_to_pdf_comes_back_as_a_table)
{
    temp_folder folder;
    const std::string border = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                               "\\clbrdrr\\brdrs\\brdrw10";
    const auto row = [&](const std::string& a, const std::string& b) {
        return "\\trowd\\trgaph108" + border + "\\cellx3000" + border + "\\cellx6000 \\intbl " + a + "\\cell " + b +
               "\\cell\\row\n";
    };
    const std::string source = folder.file("source.doc");
    {
        std::ofstream out(source, std::ios::binary);
        out << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\fs22\n"
            << "\\pard Quarterly figures\\par\n"
            << row("Region", "Sales") << row("East", "1200") << row("West", "950") << "\\pard Prepared by the office\\par}";
    }
    const std::string pdf = libreoffice_convert(folder, source, "pdf");
    ASSERT_FALSE(pdf.empty());
    temp_folder converted;
    const read_back result = convert_with_tables(converted, pdf);
    const table_cells expected = {{"Region", "Sales"}, {"East", "1200"}, {"West", "950"}};
    EXPECT_EQ(html_table_cells(result.html), expected) << result.rtf;
}
