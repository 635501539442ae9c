/*
 * Builds one-page PDFs of text columns, indented paragraphs, justified hyphenated lines and
 * numbered items, and converts them with the agent without graphics. Each result is read back as
 * LibreOffice's plain text to check that every word arrives, in reading order. The RTF's control
 * words are also checked, since they show how the page was laid out. The tokens encode column,
 * line and word, so any reordering shows up in the word comparison. Each write_* builder and its
 * expected_tokens or token list must stay in step, because the tests compare the lists exactly.
 */
#include "pdf_writer.h"
#include "tests/support/test_support.h"
#include "text_layout.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A token naming its column, line and place, so the reading order can be checked.
std::string token(int column, int line, int word)
{
    // token(1, 3, 2) is "b32x"; line * 10 + word stays unique because no line has more than six
    // words.
    return std::string(1, static_cast<char>('a' + column)) + std::to_string(line * 10 + word) + "x";
}

// Aggregate initialisers such as {2, true} fill columns and then heading, so the order of these
// fields matters to the test cases.
struct column_page {
    int columns = 2;
    bool heading = false;
    int lines = 14;
    double first_line_indent = 0;
    double gap_after_line = 0; // an extra gap after line 6, in points
    double right_drop = 0;     // the columns after the first start this much lower, in points
    bool page_number = false;  // a page number centred under the columns, in the gap between them
    bool running_head = false; // a short running head centred over the columns, in the gap
};

std::string write_column_pdf(const std::string& path, const column_page& shape)
{
    pdf_writer writer;
    writer.add_font("Times-Roman", "F1");
    writer.add_font("Helvetica-Bold", "F2");
    const std::size_t page = writer.add_page({0, 0, 612, 792});
    std::string ops;
    if (shape.heading) ops += "BT /F2 16 Tf 56 740 Td (Heading across the page) Tj ET\n";
    // x 300 lies in the 20-point gap between two columns (296 to 316), and y 716 lies above the
    // first line at 700.
    if (shape.running_head) ops += "BT /F1 9 Tf 300 716 Td (xii) Tj ET\n";
    // With 14 lines the last line sits at 700 - 12 * 13 = 544 and the number at 520. Its x of
    // 303.5 falls in the gap between two columns.
    if (shape.page_number) // two lines under the last
        ops += "BT /F1 10 Tf 303.5 " + std::to_string(700 - 12 * (shape.lines + 1)) + " Td (7) Tj ET\n";
    // 500 points are shared among the columns with 20-point gutters: two columns are 240 wide,
    // three about 153.3.
    const double width = (500.0 - 20 * (shape.columns - 1)) / shape.columns;
    for (int c = 0; c < shape.columns; ++c) {
        double y = 700 - (c > 0 ? shape.right_drop : 0);
        for (int l = 0; l < shape.lines; ++l) {
            std::string text;
            // Three columns take four tokens a line and others six; expected_tokens repeats this
            // rule.
            for (int w = 0; w < (shape.columns == 3 ? 4 : 6); ++w) text += token(c, l, w) + " ";
            const double x = 56 + c * (width + 20) + (l % 7 == 0 ? shape.first_line_indent : 0);
            ops += "BT /F1 10 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text + ") Tj ET\n";
            y -= 12 + (l == 6 ? shape.gap_after_line : 0);
        }
    }
    writer.content(page).raw(ops);
    writer.save(path);
    return path;
}

// The expected order goes column by column, each read top to bottom, and not across the page line
// by line. The heading and running head come first and the page number last.
std::vector<std::string> expected_tokens(const column_page& shape)
{
    std::vector<std::string> tokens;
    if (shape.heading) tokens = {"Heading", "across", "the", "page"};
    if (shape.running_head) tokens.push_back("xii");
    for (int c = 0; c < shape.columns; ++c)
        for (int l = 0; l < shape.lines; ++l)
            for (int w = 0; w < (shape.columns == 3 ? 4 : 6); ++w) tokens.push_back(token(c, l, w));
    if (shape.page_number) tokens.push_back("7");
    return tokens;
}

struct converted {
    std::string rtf;
    std::vector<std::string> words; // as LibreOffice's plain text reads them
    int text_lines = 0;
};

// The options go after the fixed arguments, and --no_graph is always passed. text_lines counts
// only lines of LibreOffice's text that hold at least one word.
converted convert_and_read(const temp_folder& folder, const std::string& pdf, std::vector<std::string> options = {})
{
    const std::string document = folder.file("out.doc");
    std::vector<std::string> arguments{"--src=" + pdf, "--dest=" + document, "--no_graph"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    EXPECT_EQ(run_agent(arguments).status, 0);
    // The RTF is read before LibreOffice runs on the same document.
    converted result{read_file(document), {}, 0};
    const std::string text = libreoffice_text(folder, document);
    result.words = words_of(text);
    for (const std::string& line : lines_of(text)) result.text_lines += words_of(line).empty() ? 0 : 1;
    return result;
}

} // namespace

TEST(region_round_trip, columns_come_back_complete_and_in_column_order)
{
    // Two columns, three columns, and two columns under a heading.
    const column_page cases[] = {{2, false}, {3, false}, {2, true}};
    for (const column_page& shape : cases) {
        SCOPED_TRACE(std::to_string(shape.columns) + (shape.heading ? " columns under a heading" : " columns"));
        temp_folder folder;
        const converted result = convert_and_read(folder, write_column_pdf(folder.file("in.pdf"), shape));
        EXPECT_EQ(result.words, expected_tokens(shape));
        // \colsN is the RTF section's column count, so the columns must survive as real section
        // columns.
        EXPECT_NE(result.rtf.find("\\cols" + std::to_string(shape.columns)), std::string::npos);
    }
}

TEST(region_round_trip, a_short_line_centred_over_or_under_the_columns_leaves_them_columns)
{
    // {2} sets only the column count; the other fields keep their defaults.
    column_page under_level{2}, under_stepped{2}, over{2};
    under_level.page_number = true;
    under_stepped.page_number = true;
    under_stepped.right_drop = 5;
    over.running_head = true;
    const std::pair<const char*, column_page> cases[] = {
        {"page number under level columns", under_level},
        {"page number under columns a few points apart", under_stepped},
        {"running head over the columns", over}};
    for (const auto& [name, shape] : cases) {
        SCOPED_TRACE(name);
        temp_folder folder;
        const converted result = convert_and_read(folder, write_column_pdf(folder.file("in.pdf"), shape));
        EXPECT_EQ(result.words, expected_tokens(shape));
        // The trailing backslash requires another control word right after \cols2. No \cols3 means
        // the centred line did not become a column, and no \tab means the page was not set as
        // tabbed lines.
        EXPECT_NE(result.rtf.find("\\cols2\\"), std::string::npos);
        EXPECT_EQ(result.rtf.find("\\cols3"), std::string::npos);
        EXPECT_EQ(result.rtf.find("\\tab"), std::string::npos);
    }
}

TEST(region_round_trip, indents_gaps_and_joined_lines)
{
    temp_folder folder;
    column_page shape;
    shape.columns = 1;
    shape.first_line_indent = 20;
    shape.gap_after_line = 40;
    const std::string pdf = write_column_pdf(folder.file("in.pdf"), shape);
    const converted kept = convert_and_read(folder, pdf);
    EXPECT_EQ(kept.words, expected_tokens(shape));
    // 20 points is 400 twips. The 40-point gap is expected as an empty paragraph with an exact
    // 12-point spacing (the negative \sl-240) at 12-point size (\fs24, in half-points).
    EXPECT_NE(kept.rtf.find("\\fi400 "), std::string::npos);
    EXPECT_NE(kept.rtf.find("\\sl-240\\fs24\\par"), std::string::npos);

    temp_folder hanging_folder;
    shape.first_line_indent = -20;
    const converted hanging = convert_and_read(hanging_folder, write_column_pdf(hanging_folder.file("in.pdf"), shape));
    EXPECT_EQ(hanging.words, expected_tokens(shape));
    // The lines under a hanging first line are indented as a whole.
    EXPECT_NE(hanging.rtf.find("\\li400 "), std::string::npos);
    // This restores the indent the first PDF was written with; the joined run converts that PDF
    // again.
    shape.first_line_indent = 20;

    temp_folder joined_folder;
    const converted joined = convert_and_read(joined_folder, pdf, {"--no_crlf"});
    EXPECT_EQ(joined.words, expected_tokens(shape));
    // Lines of a paragraph flow together: the reader sees whole paragraphs, not PDF lines.
    EXPECT_LT(joined.text_lines, kept.text_lines);
    // Fourteen lines in two paragraphs split by the gap may come back as no more than four text
    // lines.
    EXPECT_LE(joined.text_lines, 4);
}

TEST(region_round_trip, reading_quality_against_pdftotext)
{
    temp_folder folder;
    // The example shipped in the source tree, and a two-column page under a heading.
    const std::string sources[] = {std::string(FOLIVERT_SOURCE_DIR) + "/examples/example.pdf",
                                   write_column_pdf(folder.file("two.pdf"), {2, true})};
    for (const std::string& pdf : sources) {
        SCOPED_TRACE(pdf);
        temp_folder work;
        const std::vector<std::string> reference = words_of(pdf_text(pdf));
        const std::vector<std::string> got = convert_and_read(work, pdf).words;
        const double recall = word_recall(reference, got);
        const double order = word_order(reference, got);
        // RecordProperty stores the scores in gtest's XML report; printf shows them in the console
        // with the file name after the last slash.
        RecordProperty("recall", std::to_string(recall));
        RecordProperty("order", std::to_string(order));
        std::printf("quality %s: recall %.4f, order %.4f\n", pdf.substr(pdf.rfind('/') + 1).c_str(), recall, order);
        EXPECT_GE(recall, 0.99);
        EXPECT_GE(order, 0.97);
    }
}

namespace {

// A justified paragraph in 11-point Times whose lines end in words hyphenated by the
// typesetter, the last one before a name.
const std::vector<std::string> hyphenated_lines = {
    "Lorem ipsum dolor sit amet, consectetur elit sed", "do eiusmod tempor incididunt ut labore adip-",
    "iscing et dolore magna aliqua. Ut enim ad mini-",  "mim veniam, quis nostrud exercitation ullamco",
    "laboris nisi ut aliquip ex ea commodo Ant-",       "Werp aute irure dolor in reprehenderit in",
    "voluptate velit esse cillum dolore."};

std::string write_hyphenated_pdf(const std::string& path)
{
    pdf_writer writer;
    writer.add_font("Times-Roman", "F1");
    const std::size_t page = writer.add_page({0, 0, 612, 792});
    const double width = 260;
    std::string ops;
    double y = 700;
    for (std::size_t i = 0; i < hyphenated_lines.size(); ++i) {
        const std::string& line = hyphenated_lines[i];
        const auto spaces = std::count(line.begin(), line.end(), ' ');
        // Every line except the last gets word spacing (Tw) that stretches it to 260 points. For
        // example, the stretch is (260 - the line's 11-point width) divided by its spaces. The
        // last line keeps its natural width.
        const double stretch = i + 1 < hyphenated_lines.size() ? (width - times_roman_width(line, 11)) / spaces : 0;
        ops += "BT /F1 11 Tf " + std::to_string(stretch) + " Tw 72 " + std::to_string(y) + " Td (" + line + ") Tj ET\n";
        y -= 13;
    }
    writer.content(page).raw(ops);
    writer.save(path);
    return path;
}

} // namespace

TEST(region_round_trip, words_hyphenated_at_line_ends_read_whole)
{
    temp_folder folder;
    const std::string pdf = write_hyphenated_pdf(folder.file("in.pdf"));
    const converted flowing = convert_and_read(folder, pdf);
    // The reader keeps each optional hyphen as a soft hyphen, which shows only where it
    // breaks the word.
    for (const char* whole : {"adip\xC2\xADiscing", "mini\xC2\xADmim", "Ant-"})
        EXPECT_NE(std::find(flowing.words.begin(), flowing.words.end(), whole), flowing.words.end()) << whole;
    // Only adip- and mini- become optional hyphens; Ant- before the capitalised Werp stays a real
    // hyphen.
    EXPECT_EQ(count_of(flowing.rtf, "\\-"), 2);
    // Rendered by LibreOffice where the words are not broken, the soft hyphens do not show, so
    // pdftotext reads the words whole.
    const std::vector<std::string> shown = words_of(pdf_text(libreoffice_convert(folder, folder.file("out.doc"), "pdf")));
    for (const char* whole : {"adipiscing", "minimim"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), whole), shown.end()) << whole;

    temp_folder exact_folder;
    const converted exact = convert_and_read(exact_folder, pdf, {"--mode=1"});
    // The exact layout keeps each line as drawn, so no optional hyphen is written and adip- keeps
    // its visible hyphen.
    EXPECT_EQ(exact.rtf.find("\\-"), std::string::npos);
    EXPECT_NE(exact.rtf.find("adip-"), std::string::npos);
}

namespace {

// A one-page agenda whose item numbers stand apart from their three-line texts, or a
// report whose line numbers stand in the margin beside its lines and go on below them.
struct marked_page {
    // True puts an unpunctuated number at x 40 before every line and six more below the text.
    // False puts "N." at x 72 before each item's first line only.
    bool lineNumbers = false;
    int items = 12;
};

std::string item_token(int item, int line, int word)
{
    // item_token(2, 1, 5) is "i2l1w5".
    return "i" + std::to_string(item) + "l" + std::to_string(line) + "w" + std::to_string(word);
}

// The tokens are appended in the order they are drawn, which is the reading order the test expects
// back.
std::string write_marked_pdf(const std::string& path, const marked_page& shape, std::vector<std::string>& tokens)
{
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    const std::size_t page = writer.add_page({0, 0, 612, 792});
    std::string ops;
    double y = 740;
    int number = 1;
    // The lambda captures ops and y by reference, so each call writes at the current y.
    const auto text = [&](double x, const std::string& s) {
        ops += "BT /F1 11 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + s + ") Tj ET\n";
    };
    for (int item = 0; item < shape.items; ++item) {
        for (int line = 0; line < 3; ++line) {
            if (shape.lineNumbers || line == 0) {
                const std::string mark = std::to_string(number++) + (shape.lineNumbers ? "" : ".");
                text(shape.lineNumbers ? 40 : 72, mark);
                tokens.push_back(mark);
            }
            std::string words;
            for (int w = 0; w < 7; ++w) words += item_token(item, line, w) + " ";
            for (int w = 0; w < 7; ++w) tokens.push_back(item_token(item, line, w));
            text(92, words);
            y -= 14;
        }
        // Agenda items are set 8 points further apart; numbered lines keep an even 14-point step.
        y -= shape.lineNumbers ? 0 : 8;
    }
    for (int extra = 0; shape.lineNumbers && extra < 6; ++extra, y -= 14) {
        text(40, std::to_string(number));
        tokens.push_back(std::to_string(number++));
    }
    writer.content(page).raw(ops);
    writer.save(path);
    return path;
}

} // namespace

// The marks never make a column of their own, which readers set so narrow that the items'
// texts ran letter by letter onto further pages: the page stays one page, its text in order.
TEST(region_round_trip, list_numbers_and_line_numbers_stay_with_their_lines)
{
    for (const bool lineNumbers : {false, true}) {
        SCOPED_TRACE(lineNumbers ? "line numbers" : "numbered agenda");
        temp_folder folder;
        std::vector<std::string> tokens;
        const std::string pdf = write_marked_pdf(folder.file("in.pdf"), {lineNumbers}, tokens);
        for (const char* option : {"--no_graph", "--tab"}) {
            SCOPED_TRACE(option);
            const converted result = convert_and_read(folder, pdf, {option});
            EXPECT_EQ(result.words, tokens);
            // No \cols anywhere means the marks never became a section column.
            EXPECT_EQ(result.rtf.find("\\cols"), std::string::npos);
            EXPECT_EQ(page_count(libreoffice_convert(folder, folder.file("out.doc"), "pdf")), 1);
        }
    }
}
