/*
 * Round-trips tables through the converter with tables on and through LibreOffice. Writers build
 * test PDFs: a ruled grid with plain or kerned cell text, optionally on a page turned by /Rotate;
 * an unruled price list with a wrapped name; and a spreadsheet-style export with clipped cells and
 * filled-rectangle rules. convert_with_tables runs the agent with --tab and has LibreOffice export
 * the ".doc" as HTML. html_table_cells then parses the HTML with elements and plain_text and
 * compares the result to the source cells. The spreadsheet test instead compares pdftotext word
 * boxes of the source with those of LibreOffice's rendering.
 */
#include "pdf_writer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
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
    // The first glyph opens the array bare, and later glyphs alternate offsets of 20 (odd index)
    // and -30 (even index). For example, "Ink" gives "[(I) 20 (n) -30 (k)] TJ".
    for (std::size_t i = 0; i < text.size(); ++i)
        ops += (i == 0 ? "(" : (i % 2 ? " 20 (" : " -30 (")) + text.substr(i, 1) + ")";
    return ops + "] TJ";
}

// A page with a table ruled in black: a text line above it, the cells' texts in their
// cells (as plain strings, or kerned string arrays), and a text line below it. The page
// may be shown turned by /Rotate.
std::string write_ruled_table_pdf(const std::string& path, const table_cells& cells, bool kerned = false,
                                  int rotate = 0)
{
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    // rotate only sets the page's /Rotate, so the content is drawn as for an upright page whatever
    // its value.
    const std::size_t page = writer.add_page({0, 0, 612, 792}, std::nullopt, rotate);
    const double left = 72, top = 640, width = 140, height = 24;
    // cells must hold at least one row, and every row needs as many entries as the first, since
    // the grid is sized from cells.front().
    const std::size_t rows = cells.size(), columns = cells.front().size();
    std::string ops = "BT /F1 11 Tf 72 690 Td (Invoice for the month of May) Tj ET\n0 0 0 RG 1 w\n";
    // rows + 1 horizontal rules and columns + 1 vertical ones close every cell. For example, 4
    // rows of 3 columns span 72..492 by 544..640.
    for (std::size_t r = 0; r <= rows; ++r)
        ops += std::to_string(left) + " " + std::to_string(top - r * height) + " m " +
               std::to_string(left + columns * width) + " " + std::to_string(top - r * height) + " l S\n";
    for (std::size_t c = 0; c <= columns; ++c)
        ops += std::to_string(left + c * width) + " " + std::to_string(top) + " m " + std::to_string(left + c * width) +
               " " + std::to_string(top - rows * height) + " l S\n";
    // An empty cell draws no text, so only the rules mark it, and its HTML cell must come back as
    // "".
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c)
            if (!cells[r][c].empty())
                ops += "BT /F1 10 Tf " + std::to_string(left + c * width + 6) + " " +
                       std::to_string(top - r * height - 16) + " Td " +
                       (kerned ? kerned_show(cells[r][c]) : "(" + cells[r][c] + ") Tj") + " ET\n";
    // The closing line stands 40 points under the bottom rule, clear of the grid, so it reads as
    // text after the table.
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
    // Tags and spaces become blanks, and a blank is added only after a non-blank, so there is
    // never a leading or doubled blank.
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        // '<' opens a tag and '>' closes it. The '>' itself is still blank through the test on the
        // next line.
        if (c == '<' || c == '>') inTag = c == '<';
        const bool blank = inTag || c == '>' || std::isspace(static_cast<unsigned char>(c)) ||
                           html.compare(i, 6, "&nbsp;") == 0;
        // Skips the rest of "&nbsp;" so its letters are not copied. Other entities are kept as
        // written.
        if (html.compare(i, 6, "&nbsp;") == 0) i += 5;
        if (!blank) text += c;
        else if (!text.empty() && text.back() != ' ') text += ' ';
    }
    // Drops the one trailing blank a closing tag or final space can leave, so "<td> 12 </td>"
    // gives "12".
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The inner texts of the elements of the tag (such as "tr") in the HTML, in order.
std::vector<std::string> elements(const std::string& html, const std::string& tag)
{
    std::vector<std::string> found;
    // Each search resumes at the previous closing tag, so the elements come in document order, and
    // tables one after another merge into one list of rows.
    for (std::size_t at = html.find("<" + tag); at != std::string::npos; at = html.find("<" + tag, at)) {
        const std::size_t start = html.find('>', at) + 1;
        const std::size_t end = html.find("</" + tag + ">", start);
        // find('>') returning npos makes start 0 through the wrap of npos + 1, which ends the scan
        // like a missing closing tag.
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
    // Each "tr" becomes one row and its "td" texts its cells, so the result compares directly with
    // a table_cells source.
    for (const std::string& row : elements(html, "tr")) {
        rows.emplace_back();
        for (const std::string& cell : elements(row, "td")) rows.back().push_back(plain_text(cell));
    }
    return rows;
}

// A price list without rules, as a spreadsheet prints it: article, name, unit and a
// right-aligned price; the fifth name wraps onto a second line inside its row.
const table_cells price_rows = {{"Art.", "Name", "Unit", "Price"},
                                {"4101", "Wood screw 4x40", "Pack", "4.20"},
                                {"4108", "Cordless drill 18 V", "Piece", "129.90"},
                                {"4115", "Bulb E27 matt", "Piece", "1.89"},
                                {"4122", "Basin mixer tap", "Piece", "89.50"},
                                {"4129", "Wall paint white 10 l indoor and outdoor", "Bucket", "44.99"},
                                {"4136", "Garden hose 25 m", "Roll", "27.95"},
                                {"4164", "Printer DR-6100", "Piece", "429.00"},
                                {"4171", "Corner valve", "Piece", "7.45"}};

std::string write_price_list_pdf(const std::string& path)
{
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    const std::size_t page = writer.add_page({0, 0, 612, 792});
    std::string ops = "BT /F1 14 Tf 72 720 Td (Price list 2024) Tj ET\n";
    double y = 680;
    const auto show = [&](double x, double at, const std::string& text) {
        ops += "BT /F1 10 Tf " + std::to_string(x) + " " + std::to_string(at) + " Td (" + text + ") Tj ET\n";
    };
    for (const auto& row : price_rows) {
        show(72, y, row[0]);
        const std::string& name = row[1];
        // Only names over 24 characters wrap, at the last blank at or before index 20. "Wall paint
        // white 10 l indoor and outdoor" splits at index 19 into "Wall paint white 10" and "l
        // indoor and outdoor".
        const std::size_t wrap = name.size() > 24 ? name.rfind(' ', 20) : std::string::npos;
        show(130, y, name.substr(0, wrap));
        if (wrap != std::string::npos) show(130, y - 12, name.substr(wrap + 1));
        show(300, y, row[2]);
        // Right-aligns the price at x = 430, taking 5.56 points per character. For example,
        // "129.90" starts at 430 - 33.36 = 396.64.
        show(430 - 5.56 * static_cast<double>(row[3].size()), y, row[3]);
        y -= wrap != std::string::npos ? 26 : 14;
    }
    show(72, y - 30, "All prices net of value added tax.");
    writer.content(page).raw(ops);
    writer.save(path);
    return path;
}

// A spreadsheet's own PDF export of a ruled table: every cell drawn under a clip of its
// own, the header cells shaded, the rules thin filled rectangles drawn after the text, the
// text tagged and kerned, and a wrapped cell in every row whose last baseline stands so
// close to the bottom rule that its descent reaches past it. Row r's first cell reads "Rr".
std::string write_spreadsheet_table_pdf(const std::string& path, int rows)
{
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    writer.add_page({0, 0, 612, 792});
    const double left = 40, top = 750, height = 24, widths[] = {60, 240, 120};
    // Shades the header row only: 40..460 by 726..750 is row 0 of the grid below.
    std::string ops = "q 0.85 g 40 726 420 24 re f* Q\n";
    // Each cell sets its own clip to its rectangle and wraps its text in a marked-content
    // sequence, inside q/Q, so neither leaks into the next cell.
    const auto cell = [&](double x, double w, double bottom, const std::vector<std::pair<double, std::string>>& lines) {
        ops += "q " + pdf_number(x) + " " + pdf_number(bottom) + " " + pdf_number(w) + " " + pdf_number(height) +
               " re W* n /P <</MCID 0>> BDC\n";
        for (const auto& [baseline, text] : lines)
            ops += "BT /F1 9 Tf 1 0 0 1 " + pdf_number(x + 3) + " " + pdf_number(baseline) + " Tm 0 g " +
                   kerned_show(text) + " ET\n";
        ops += "EMC Q\n";
    };
    for (int r = 0; r < rows; ++r) {
        // The low baseline stands 1.5 points over the bottom rule, so a 9-point descent crosses
        // it. The high baseline is 12 points over it. For row 0, bottom 726 gives baselines 727.5
        // and 738.
        const double bottom = top - (r + 1) * height, low = bottom + 1.5, high = low + 10.5;
        const std::string n = std::to_string(r);
        cell(left, widths[0], bottom, {{high, "R" + n}});
        cell(left + widths[0], widths[1], bottom, {{high, "Lidocaine solution " + n}, {low, "for injection 30 ml"}});
        cell(left + widths[0] + widths[1], widths[2], bottom, {{high, "Stock " + n}});
    }
    ops += "/P <</MCID 1>> BDC 0 g\n";
    // Rules are 0.72-point rectangles centred on the grid lines, drawn after all text and filled
    // rather than stroked.
    for (int r = 0; r <= rows; ++r) ops += "40 " + pdf_number(top - r * height - 0.36) + " 420 0.72 re f*\n";
    for (const double x : {left, left + widths[0], left + widths[0] + widths[1], left + 420})
        ops += pdf_number(x - 0.36) + " " + pdf_number(top - rows * height) + " 0.72 " + pdf_number(rows * height) +
               " re f*\n";
    ops += "EMC\n";
    writer.content(0).raw(ops);
    writer.save(path);
    return path;
}

// The bottom of each word of the PDF's first page that starts with the prefix, by its text;
// the bottom follows the baseline in any face.
std::map<std::string, double> word_bottoms(const std::string& pdf, const std::string& prefix)
{
    std::map<std::string, double> bottoms;
    // With -bbox, pdftotext gives y from the top of the page, so yMax is the word's bottom edge.
    const std::string html = run_program({"/usr/bin/pdftotext", "-f", "1", "-l", "1", "-bbox", pdf, "-"}).out;
    for (const std::string& line : lines_of(html)) {
        const std::size_t start = line.find("<word "), text = line.find('>', start), end = line.find("</word>");
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        if (start == std::string::npos || text == std::string::npos || end == std::string::npos ||
            std::sscanf(line.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &xMin,
                        &yMin, &xMax, &yMax) != 4)
            continue;
        const std::string word = line.substr(text + 1, end - text - 1);
        // Starts-with test. A word that occurs twice keeps the bottom of its last occurrence.
        if (word.rfind(prefix, 0) == 0) bottoms[word] = yMax;
    }
    return bottoms;
}

struct read_back {
    std::string rtf;
    std::string html;
};

// Converts with tables on and opens the document under its ".doc" name in LibreOffice.
read_back convert_with_tables(const temp_folder& folder, const std::string& pdf)
{
    const std::string document = folder.file("out.doc");
    // The ".doc" holds RTF, which is why the result's rtf is read straight from the file.
    EXPECT_EQ(run_agent({"--src=" + pdf, "--dest=" + document, "--no_graph", "--tab"}).status, 0);
    const std::string html = libreoffice_convert(folder, document, "html");
    EXPECT_FALSE(html.empty());
    // If LibreOffice produced no HTML, html stays empty, and every cell comparison on it fails
    // instead of reading a missing file.
    return {read_file(document), html.empty() ? "" : read_file(html)};
}

} // namespace

TEST(table_round_trip, a_ruled_table_comes_back_with_its_rows_columns_and_cells)
{
    // The second case tests empty cells: an empty corner, an empty middle cell and an all-empty
    // last row must each survive as "".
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
            // Row 1's first cell anchors the table in the page text. The line above must come
            // before it and the line below after it.
            const auto table = text.find(cells[1][0].empty() ? "North" : cells[1][0]);
            EXPECT_LT(text.find("Invoice for the month of May"), table);
            EXPECT_GT(text.find("Payable within thirty days"), table);
        }
    }
}

// A page shown sideways or upside down is read upright, so its grid is a table as on an
// upright page.
TEST(table_round_trip, a_ruled_table_on_a_turned_page_comes_back_as_a_table)
{
    const table_cells cells = {{"Item", "Quantity", "Price"}, {"Paper", "12", "3.40"}, {"Ink", "2", "19.90"}};
    for (const int rotate : {90, 180, 270}) {
        SCOPED_TRACE("/Rotate " + std::to_string(rotate));
        temp_folder folder;
        const read_back result =
            convert_with_tables(folder, write_ruled_table_pdf(folder.file("in.pdf"), cells, false, rotate));
        EXPECT_EQ(html_table_cells(result.html), cells) << result.html;
        // No shape has a text-flow property, so the turned page was not rendered as sideways text
        // boxes.
        EXPECT_EQ(count_of(result.rtf, "txflTextFlow"), 0);
        const std::string text = plain_text(result.html);
        EXPECT_LT(text.find("Invoice for the month of May"), text.find("Paper"));
        EXPECT_GT(text.find("Payable within thirty days"), text.find("19.90"));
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
    // LibreOffice renders the hand-written two-column bordered RTF table, so the PDF input comes
    // from a word processor's own export.
    const std::string pdf = libreoffice_convert(folder, source, "pdf");
    ASSERT_FALSE(pdf.empty());
    temp_folder converted;
    const read_back result = convert_with_tables(converted, pdf);
    const table_cells expected = {{"Region", "Sales"}, {"East", "1200"}, {"West", "950"}};
    EXPECT_EQ(html_table_cells(result.html), expected) << result.rtf;
}

TEST(table_round_trip, a_table_without_rules_keeps_every_value_in_its_row)
{
    temp_folder folder;
    const std::string pdf = write_price_list_pdf(folder.file("in.pdf"));
    {
        SCOPED_TRACE("tables off: a paragraph with tab stops per row");
        const std::string document = folder.file("rows.doc");
        ASSERT_EQ(run_agent({"--src=" + pdf, "--dest=" + document}).status, 0);
        // Without --tab the rows must not become a multi-column section.
        EXPECT_EQ(read_file(document).find("\\cols"), std::string::npos);
        const std::vector<std::string> lines = lines_of(libreoffice_text(folder, document));
        for (const auto& row : price_rows) {
            // The row's line: its article, the name's first words, its unit and its price, in order.
            const auto line = std::find_if(lines.begin(), lines.end(),
                                           [&](const std::string& l) { return l.rfind(row[0], 0) == 0; });
            ASSERT_NE(line, lines.end()) << row[0];
            // The name's prefix runs up to the first blank at or after index 10, or is the whole
            // name. "Wood screw 4x40" gives "Wood screw", while "Bulb E27 matt" stays whole.
            const std::string name = row[1].substr(0, row[1].find(' ', 10));
            std::size_t at = 0;
            for (const std::string& value : {row[0], name, row[2], row[3]}) {
                // Each value is searched from where the previous one was found, so the four must
                // appear in order. Once one is missing, every later search also returns npos.
                at = line->find(value, at);
                EXPECT_NE(at, std::string::npos) << *line << " lacks " << value;
            }
        }
    }
    {
        SCOPED_TRACE("tables on: a table row per row, the wrapped name in its cell");
        temp_folder tables;
        const read_back result = convert_with_tables(tables, pdf);
        // The wrapped name must come back whole in one cell: plain_text joins its two lines with a
        // single blank.
        EXPECT_EQ(html_table_cells(result.html), price_rows) << result.rtf;
        // A negative \trrh would fix a row's height exactly; none may appear, so the wrapped row
        // can grow.
        EXPECT_EQ(result.rtf.find("\\trrh-"), std::string::npos);
    }
}

TEST(table_round_trip, a_spreadsheets_rows_stay_in_their_drawn_cells)
{
    constexpr int rows = 18;
    constexpr double tolerance = 2;
    temp_folder folder;
    const std::string pdf = write_spreadsheet_table_pdf(folder.file("in.pdf"), rows);
    const std::map<std::string, double> source = word_bottoms(pdf, "R");
    // Every row's first cell "R0".."R17" must be found in the source, so the comparison below
    // covers all 18 rows.
    ASSERT_EQ(source.size(), static_cast<std::size_t>(rows));
    // The empty string runs the default region layout, and "--tab" runs the table layout.
    for (const std::string layout : {"", "--tab"}) {
        SCOPED_TRACE(layout.empty() ? "regions" : layout);
        std::vector<std::string> arguments{"--src=" + pdf, "--dest=" + folder.file("out.doc"), "--no_graph"};
        if (!layout.empty()) arguments.push_back(layout);
        ASSERT_EQ(run_agent(arguments).status, 0);
        const std::string rendered = libreoffice_convert(folder, folder.file("out.doc"), "pdf");
        ASSERT_FALSE(rendered.empty());
        EXPECT_EQ(page_count(rendered), 1);
        const std::map<std::string, double> placed = word_bottoms(rendered, "R");
        for (const auto& [word, bottom] : source) {
            ASSERT_TRUE(placed.count(word)) << word;
            // Each row's first word must sit within 2 points of its source bottom. Drift past the
            // low-set baselines would move it out of its cell.
            EXPECT_NEAR(placed.at(word), bottom, tolerance) << word;
        }
    }
}
