/*
 * Builds small PDFs with pdf_writer, turns them into a .doc through the converter or run_agent,
 * then has LibreOffice export that document to PDF, HTML or text and checks what comes back: words
 * and their order, bold, italic, colour, size, links, composed accents, symbols and ligatures. The
 * convert helper runs one conversion in exact or frames layout, and most tests loop over both.
 * document_of skips PDF input and writes lines straight through dumpLine, so awkward characters
 * and addresses are checked on their own. word_inside and font_numbers are plain string scans over
 * the exported HTML and the written RTF.
 */
#include "pdf_winansi.h"
#include "pdf_writer.h"
#include "rtf/writing/rtf_chars.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"
#include "tests/support/model_words.h"
#include "tests/support/test_support.h"

#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

// Quotation marks, braces, ampersand and backslash must each be escaped, both in the RTF and in
// the HTML the link becomes.
const std::string tricky_uri = "https://example.org/p?q=\"x\"&r={y}\\z";

// A page of plain, bold, italic, big, red and linked words, and a mathematical letter.
std::string write_formatted_pdf(const std::string& path)
{
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    writer.add_font("Helvetica-Bold", "F2");
    writer.add_font("Helvetica-Oblique", "F3");
    pdf_type3_font math = pdf_square_glyphs();
    // The glyph name u1D400 gives the code its Unicode value, so text taken from the page reads as
    // U+1D400; d1 declares a 1000 by 1000 box, and the rest fills an 800 by 800 square.
    math.glyphs.push_back({'M', "u1D400", 1000, "1000 0 0 0 1000 1000 d1 0 0 800 800 re f"});
    writer.add_type3_font(math, "T3");
    const std::size_t page = writer.add_page({0, 0, 595, 842});
    // Font switches inside a line (F2, F3, the red rg, the 18 Tf) put single words in their own
    // style for the formatting test, and 0 g sets the fill back to black before " size: ".
    writer.content(page).raw(
        "BT /F1 12 Tf 72 760 Td (Plain words first) Tj ET\n"
        "BT /F1 12 Tf 72 740 Td (then some ) Tj /F2 12 Tf (boldface) Tj /F1 12 Tf ( and ) Tj /F3 12 Tf (slanted) Tj ET\n"
        "BT /F1 12 Tf 72 720 Td (colour: ) Tj 1 0 0 rg (crimson) Tj 0 g ( size: ) Tj /F1 18 Tf (huge) Tj ET\n"
        "BT /F1 12 Tf 72 690 Td (visit homepage now) Tj ET\n"
        "BT /T3 6 Tf 72 660 Td (M) Tj ET\n");
    // The rectangle spans x 95 to 150 on the line at y 690; the formatting test expects it to take
    // in "homepage" but not "now".
    writer.add_uri_link(page, {95, 685, 150, 702}, tricky_uri);
    writer.save(path);
    return path;
}

// The mathematical letter is left out of this list and checked on its own.
const std::vector<std::string> formatted_words = {"Plain", "words", "first", "then", "some", "boldface", "and",
                                                  "slanted", "colour:", "crimson", "size:", "huge", "visit",
                                                  "homepage", "now"};
// U+1D400, which no installed font draws: it comes back through the document's text.
const std::string math_bold_a = "\xf0\x9d\x90\x80";

enum class layout { exact, frames };

std::string convert(const temp_folder& folder, const std::string& pdf, layout mode)
{
    test_conversion c;
    c.source = pdf;
    c.destination = folder.file(mode == layout::exact ? "exact.doc" : "frames.doc");
    // physLayout_mode is set only for exact, and noframe_mode stays off in both, so the two modes
    // differ only in that flag.
    c.converter.physLayout_mode = mode == layout::exact;
    c.converter.noframe_mode = false;
    c.run();
    // Any text the handler collected fails the check, but the destination is still returned so the
    // caller goes on.
    EXPECT_TRUE(c.handler.texts.empty());
    return c.destination;
}

// The text between the first opening tag whose element holds the word and its end.
bool word_inside(const std::string& html, const std::string& open, const std::string& close, const std::string& word)
{
    // Tries every occurrence of open, so a word inside any matching element counts. If close is
    // missing, end is npos and substr takes the rest of the HTML.
    for (auto at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const auto end = html.find(close, at);
        if (html.substr(at, end - at).find(word) != std::string::npos) return true;
    }
    return false;
}

} // namespace

TEST(text_round_trip, every_word_comes_back_in_order)
{
    for (const layout mode : {layout::exact, layout::frames}) {
        SCOPED_TRACE(mode == layout::exact ? "exact" : "frames");
        temp_folder folder;
        const std::string document = convert(folder, write_formatted_pdf(folder.file("in.pdf")), mode);
        const std::string pdf = libreoffice_convert(folder, document, "pdf");
        ASSERT_FALSE(pdf.empty());
        std::vector<std::string> words = words_of(pdf_text(pdf));
        // The exported text must run past the listed words; only the leading words are compared,
        // in order, and what follows is ignored.
        ASSERT_GT(words.size(), formatted_words.size()) << pdf_text(pdf);
        words.resize(formatted_words.size());
        EXPECT_EQ(words, formatted_words);
    }
}

TEST(text_round_trip, formatting_and_links_come_back)
{
    for (const layout mode : {layout::exact, layout::frames}) {
        SCOPED_TRACE(mode == layout::exact ? "exact" : "frames");
        temp_folder folder;
        const std::string document = convert(folder, write_formatted_pdf(folder.file("in.pdf")), mode);
        const std::string html_path = libreoffice_convert(folder, document, "html");
        ASSERT_FALSE(html_path.empty());
        const std::string html = read_file(html_path);
        EXPECT_TRUE(word_inside(html, "<b>", "</b>", "boldface"));
        // Negative checks make sure a style ends where its words do: a bold run that went on past
        // "boldface" would hold "and".
        EXPECT_FALSE(word_inside(html, "<b>", "</b>", "and"));
        EXPECT_TRUE(word_inside(html, "<i>", "</i>", "slanted"));
        EXPECT_FALSE(word_inside(html, "<i>", "</i>", "colour"));
        // 1 0 0 rg is full red, so the font colour must read #ff0000.
        EXPECT_TRUE(word_inside(html, "color=\"#ff0000\"", "</font>", "crimson"));
        EXPECT_TRUE(word_inside(html, "font-size: 18pt", "</font>", "huge"));
        EXPECT_FALSE(word_inside(html, "font-size: 18pt", "</font>", "visit"));
        // The address keeps its quotation marks, braces and backslash, and stays one link.
        EXPECT_TRUE(word_inside(html, "<a href=\"https://example.org/p?q=%22x%22&amp;r=%7By%7D%5Cz\"", "</a>", "homepage"));
        // "now" lies outside the rectangle, so the link must end before it.
        EXPECT_FALSE(word_inside(html, "<a href", "</a>", "now"));
        // The letter must reach the HTML as its four UTF-8 bytes, anywhere in the page.
        EXPECT_NE(html.find(math_bold_a), std::string::npos);
    }
}

// Colours keep their exact values: a brand blue and an orange do not turn navy and gold.
TEST(text_round_trip, colours_come_back_exactly)
{
    temp_folder folder;
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    const std::size_t page = writer.add_page({0, 0, 595, 842});
    // Times 255, 0.121569, 0.305882 and 0.47451 give 31, 78 and 121, that is #1f4e79; the orange
    // gives 237, 125 and 49, #ed7d31. Rounding to any nearby colour would change these strings.
    writer.content(page).raw("BT /F1 12 Tf 72 760 Td 0.121569 0.305882 0.47451 rg (Brand blue) Tj ET\n"
                             "BT /F1 12 Tf 72 740 Td 0.929412 0.490196 0.192157 rg (Warm orange) Tj ET\n");
    writer.save(folder.file("in.pdf"));
    const std::string document = convert(folder, folder.file("in.pdf"), layout::frames);
    const std::string html_path = libreoffice_convert(folder, document, "html");
    ASSERT_FALSE(html_path.empty());
    const std::string html = read_file(html_path);
    EXPECT_TRUE(word_inside(html, "color=\"#1f4e79\"", "</font>", "Brand"));
    EXPECT_TRUE(word_inside(html, "color=\"#ed7d31\"", "</font>", "orange"));
}

namespace {

// A small RTF document around lines written by dumpLine, for LibreOffice to read.
std::string document_of(const std::vector<const TextLine*>& lines)
{
    // The header declares font 10 and code page 1252; each line gets its own brace group and \par.
    // flags and tag carry over from line to line, so a link a line leaves open is closed before
    // its group ends, which keeps the braces balanced.
    return captured_rtf([&](rtf_stream& out) {
        out.write("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f10\\fswiss Arial;}}\r\n");
        writer_flags flags;
        TagWord tag;
        for (const TextLine* line : lines) {
            out.write("{\\pard ");
            dumpLine(out, tag, colour_list(), *line, flags);
            if (flags.linkOpen) closeLink(out, tag, flags);
            out.write("\\par}\r\n");
        }
        out.write("}\r\n");
    });
}

} // namespace

TEST(text_round_trip, awkward_characters_and_addresses_keep_the_document_valid)
{
    model_words make;
    // Ten thousand letters make the address very long, and its end carries the quote, braces and
    // backslash that RTF must escape.
    const std::string long_uri = "https://example.org/" + std::string(10000, 'a') + "\"}{\\";
    TextWord* linked = make.word("linked", 40, 100);
    linked->link = &long_uri;
    // Control characters 1, 7 and 0x1f sit between c and d; the word must end in "cd", so none of
    // them may come out as a character between the two.
    auto controls = make.line({make.word(std::vector<Unicode32>{'c', 1, 7, 0x1f, 'd'}, 0, 100)});
    // This word is never compared, but it takes index 1, so the indices checked below assume it
    // comes out as one word.
    auto surrogates = make.line({make.word(std::vector<Unicode32>{'s', 0xD800, 0xDFFF, 't'}, 0, 100)});
    auto supplementary = make.line({make.word(std::vector<Unicode32>{'m', 0x1D400, 0x1F600, 'n'}, 0, 100)});
    auto single = make.line({make.word("x", 0, 100)});
    auto braces = make.line({make.word("{b}\\", 0, 100), linked});
    // A line with no words goes through dumpLine like the others and must not stop LibreOffice
    // from reading the document.
    const TextLine empty(nullptr, 0, 0);

    temp_folder folder;
    const std::string path = folder.file("awkward.doc");
    write_file(path, document_of({controls.get(), surrogates.get(), supplementary.get(), single.get(), braces.get(), &empty}));
    const std::string text_path = libreoffice_convert(folder, path, "txt:Text");
    ASSERT_FALSE(text_path.empty());
    const std::vector<std::string> words = words_of(read_file(text_path));
    ASSERT_GE(words.size(), 6u);
    EXPECT_EQ(words[0].substr(words[0].size() - 2), "cd");
    // m, then U+1D400 and U+1F600 in UTF-8, then n: code points above U+FFFF must survive whole.
    EXPECT_EQ(words[2], "m\xf0\x9d\x90\x80\xf0\x9f\x98\x80n");
    EXPECT_EQ(words[3], "x");
    // Braces and backslash must come back as letters, not as RTF groups or control words.
    EXPECT_EQ(words[4], "{b}\\");
    EXPECT_EQ(words[5], "linked");
}

// A document whose only high bytes lie in 0x80-0xBF was taken for plain text when its
// bytes were written raw; accented letters beyond them hid that.
TEST(text_round_trip, accented_western_text_comes_back_from_the_doc_name)
{
    for (const std::string accented : {"«Zitat» ´ © § ± °", "Café über Straße «Zitat» ´ © §"}) {
        SCOPED_TRACE(accented);
        temp_folder folder;
        pdf_writer writer;
        writer.add_font("Helvetica", "F1");
        writer.add_page({0, 0, 595, 842});
        writer.content(0).text("F1", 12, 72, 760, pdf_winansi(accented));
        writer.save(folder.file("accents.pdf"));
        const std::string document = folder.file("accents.doc");
        // Unlike convert, this runs the whole program from its command-line flags; a status of 0
        // means it succeeded.
        ASSERT_EQ(run_agent({"--src=" + folder.file("accents.pdf"), "--dest=" + document, "--no_graph"}).status, 0);
        const std::string text = libreoffice_text(folder, document);
        ASSERT_FALSE(text.empty());
        // Had LibreOffice opened the .doc as plain text, the RTF source, starting with \rtf, would
        // show in the text.
        EXPECT_EQ(text.find("\\rtf"), std::string::npos) << "opened as plain text";
        EXPECT_EQ(words_of(text), words_of(accented));
    }
}

// TeX draws an accent as a glyph of its own over its letter: over lower-case letters on
// the baseline, over a capital raised. The reader gets the composed letters.
TEST(text_round_trip, accents_drawn_apart_come_back_composed)
{
    temp_folder folder;
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    writer.add_page({0, 0, 595, 842});
    // A number in a TJ array moves the next glyph left by that many thousandths of the font size.
    // 444.5 at 12 points is about 5.3 points, pulling the letter back under the mark just drawn.
    // 2.5 Ts raises the capital's mark, 0 Ts drops the rise again, and 500 pulls "Ecole" under the
    // mark.
    writer.content(0).raw("BT /F1 12 Tf 72 760 Td [(Paris M\\264) 444.5 (etro, Yucat\\264) 444.5 (an, )] TJ "
                          "2.5 Ts [(\\264)] TJ 0 Ts [500 (Ecole)] TJ ET");
    writer.save(folder.file("accents.pdf"));
    const std::string document = folder.file("accents.doc");
    ASSERT_EQ(run_agent({"--src=" + folder.file("accents.pdf"), "--dest=" + document, "--no_graph"}).status, 0);
    EXPECT_EQ(words_of(libreoffice_text(folder, document)), words_of("Paris Métro, Yucatán, École"));
}

namespace {

// The font numbers that a document's control words name (\f20, not \fs or \field).
std::set<int> font_numbers(const std::string& rtf)
{
    std::set<int> numbers;
    // Steps past the two matched characters. A \f preceded by another backslash is an escaped
    // backslash followed by the letter f, not a control word, so it is skipped.
    for (std::size_t at = rtf.find("\\f"); at != std::string::npos; at = rtf.find("\\f", at + 2)) {
        if (at > 0 && rtf[at - 1] == '\\') continue;
        const char* digits = rtf.c_str() + at + 2;
        // Only a digit right after \f counts, so \fs24 and \field are passed over; atoi stops at
        // the first non-digit, giving 20 from \f20\fs24.
        if (std::isdigit(static_cast<unsigned char>(*digits))) numbers.insert(std::atoi(digits));
    }
    return numbers;
}

} // namespace

// Typographic marks of code page 1252, ligatures, Cyrillic named by its glyph names, Greek
// and mathematical symbols of the Symbol font: a reader shows, finds and copies every one.
TEST(text_round_trip, scripts_symbols_and_ligatures_come_back_as_text)
{
    temp_folder folder;
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    writer.add_font("Symbol", "F2");
    // Differences renames codes 1 to 8, which the content reaches with the octal escapes \001 to
    // \010, so the ligatures and letters are known only by their glyph names.
    writer.add_raw_font("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding "
                        "/BaseEncoding /WinAnsiEncoding /Differences [1 /fl /ffl /uni041F /uni0440 /uni0438 "
                        "/uni0432 /uni0435 /uni0442] >> >>",
                        "F3");
    writer.add_page({0, 0, 595, 842});
    writer.content(0).raw("BT /F1 12 Tf 72 760 Td (" + pdf_winansi("„Zitat“ 1–3 € ") + ") Tj "
                          "/F3 12 Tf (Aus\\001ug Wa\\002e \\003\\004\\005\\006\\007\\010) Tj ET\n"
                          "BT /F2 12 Tf 72 740 Td (ab \\316 \\243\\264 g) Tj ET\n"
                          "BT /F1 12 Tf 72 720 Td (\\225 item) Tj ET\n");
    writer.save(folder.file("scripts.pdf"));
    const std::string document = folder.file("scripts.doc");
    ASSERT_EQ(run_agent({"--src=" + folder.file("scripts.pdf"), "--dest=" + document, "--no_graph"}).status, 0);

    EXPECT_EQ(words_of(libreoffice_text(folder, document)),
              words_of("„Zitat“ 1–3 € Ausflug Waffle Привет αβ ∈ ≤× γ • item"));
    const std::string rtf = read_file(document);
    // The font table is taken as everything up to the first brace followed by CR LF, the way the
    // header ends it.
    const std::string table = rtf.substr(0, rtf.find("}\r\n") + 1);
    const std::set<int> defined = font_numbers(table);
    // Every \f number used anywhere must be one the table defines.
    for (const int used : font_numbers(rtf)) EXPECT_TRUE(defined.count(used)) << "\\f" << used << " is not in the table";
    // The \deff number is read the same way and must name a defined font as well.
    EXPECT_TRUE(defined.count(std::atoi(rtf.c_str() + rtf.find("\\deff") + 5)));
}
