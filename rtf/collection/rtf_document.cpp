#include "rtf/collection/rtf_document.h"

#include "PDFR/pdf_ulin.h"
#include "TK/tk_except.h"
#include "rtf/collection/TextPage.h"
#include "rtf/collection/margin_fitting.h"
#include "rtf/model/rtf_fonts.h"
#include "rtf/writing/rtf_writing.h"

rtf_document::rtf_document(const std::string& fileName, bool physLayoutArg, bool append) : physLayout(physLayoutArg)
{
    ok = out.open(fileName, append);
}

rtf_document::~rtf_document() = default;

void rtf_document::finishDocument()
{
    TK_CHECK(out.is_open());
    out.write("}\r\n");
    if (!out.close(header())) throw tk_exception(destination_unwritable_text, 1);
}

// Written last, before the pages, when every colour of the document is known.
std::string rtf_document::header() const
{
    std::string text = "{\\rtf \\ansi\\ansicpg1252\\deff10\r\n{\\fonttbl";
    for (const RtfFontEntry& font : rtf_font_table) text += font.entry;
    text += "}\r\n{\\colortbl;";
    for (const rtf_colour& c : colours)
        text += "\\red" + std::to_string(c.red) + "\\green" + std::to_string(c.green) + "\\blue" +
                std::to_string(c.blue) + ";";
    text += "}\r\n";
    return text;
}

void rtf_document::beginPage(const TextPage& page)
{
    beginSection(page.content().pageWidth, page.content().pageHeight);
    take_table_margins(pageMargins, page);
}

void rtf_document::beginUnreadablePage(TextPage& page)
{
    beginSection(paperWidth, paperHeight);
    page.beginPage(paperWidth, paperHeight);
}

void rtf_document::beginSection(double width, double height)
{
    if (!out.is_open()) return;
    // Counted in points: a margin saturated at int's limit must not overflow.
    if (!firstPage) {
        out.writef("\\sect\\sectd\\sbkpage\\margtsxn%d\\pard\r\n", twips(pageMargins.top - 4.0));
        // The page's columns need no section break of their own before its first text.
        sections.sectionStarted = true;
    }
    out.writef("\\jexpand\\viewkind1\\paperw%d\\paperh%d\r\n", twips(width), twips(height));
    paperWidth = width;
    paperHeight = height;
}

void rtf_document::finishPage(TextPage& page)
{
    TK_CHECK(out.is_open());
    fit_margins(pageMargins, page);
    addColours(page);
    writeMargins();
    page.dump(out, physLayout, colours, pageMargins, sections);
    pageMargins.left_set = false;
    pageMargins.top_set = false;
    firstPage = false;
    // A full disk shows at once, not after the remaining pages.
    if (out.failed()) throw tk_exception(destination_unwritable_text, 1);
}

// In the order the page's blocks hold its words, which is close to the order of writing,
// then the colours of its tables' rules.
void rtf_document::addColours(const TextPage& page)
{
    for (const auto& block : page.blocks())
        for (const TextLine* line = block->firstLine; line != nullptr; line = line->next)
            for (const TextWord* word = line->firstWord; word != nullptr; word = word->next)
                colours.add(word->colorR, word->colorG, word->colorB);
    if (page.rules() == nullptr) return;
    for (const reg_item& table : page.rules()->regions())
        if (table.id != 0) colours.addRgb(table.red, table.green, table.blue);
}

void rtf_document::writeMargins()
{
    out.writef("\\margt%d\\margb%d\\margr%d\\margl%d\r\n", twips(pageMargins.top),
               twips(pageMargins.bottom), twips(pageMargins.right), twips(pageMargins.left));
}
