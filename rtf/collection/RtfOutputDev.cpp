#include "rtf/collection/RtfOutputDev.h"

#include "PDFR/drawing_limits.h"
#include "PDFR/pdf_ulin.h"
#include "TK/tk_except.h"
#include "TK/tk_trace.h"
#include "rtf/collection/collection_parameters.h"
#include "rtf/model/rtf_fonts.h"
#include "rtf/writing/rtf_writing.h"

#include <Annot.h>
#include <GfxState.h>
#include <Link.h>

#include <algorithm>

namespace {

using namespace collection_parameters;

constexpr double no_block_min = 9999;


double capped_paper(double points)
{
    return std::min(points, RtfOutputDev::max_paper_points);
}

} // namespace

RtfOutputDev::RtfOutputDev(const std::string& fileName, bool physLayoutArg, bool rawOrder, bool append)
    : textPage(std::make_unique<TextPage>(rawOrder)), physLayout(physLayoutArg)
{
    ok = out.open(fileName, append);
}

RtfOutputDev::~RtfOutputDev() = default;

void RtfOutputDev::finishDocument()
{
    TK_CHECK(out.is_open());
    out.write("}\r\n");
    if (!out.close(header())) throw tk_exception(destination_unwritable_text, 1);
}

// Written last, before the pages, when every colour of the document is known.
std::string RtfOutputDev::header() const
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

void RtfOutputDev::startPage(int, GfxState* state, XRef*)
{
    beginSection(capped_paper(state->getPageWidth()), capped_paper(state->getPageHeight()));
    findTables();
    texGlyphs.clear();
    textPage->setUserSpace(state->getCTM());
}

void RtfOutputDev::startEmptyPage()
{
    beginSection(paperWidth, paperHeight);
}

void RtfOutputDev::beginSection(double width, double height)
{
    if (!out.is_open()) return;
    // Counted in points: a margin saturated at int's limit must not overflow.
    if (!firstPage)
        out.writef("\\sect\\sectd\\sbkpage\\margtsxn%d\\pard\r\n", twips(pageMargins.top - 4.0));
    out.writef("\\jexpand\\viewkind1\\paperw%d\\paperh%d\r\n", twips(width), twips(height));
    paperWidth = width;
    paperHeight = height;
    textPage->beginPage(width, height);
}

// The raster pass has recorded the page's rule lines by now; the grids among them become
// tables, which the page's left and top margins must take in.
void RtfOutputDev::findTables()
{
    pdf_uline_processor* rules = textPage->rules();
    if (rules == nullptr || !rules->tables_mode) return;
    rules->tableBuilding();
    for (const reg_item& region : rules->regions()) {
        if (region.id == 0) continue;
        if (region.xMin < pageMargins.left || !pageMargins.left_set) {
            pageMargins.left = tk_saturated_int(region.xMin);
            pageMargins.left_set = true;
        }
        if (region.yMin < pageMargins.top || !pageMargins.top_set) {
            pageMargins.top = tk_saturated_int(region.yMin);
            pageMargins.top_set = true;
        }
    }
}

void RtfOutputDev::updateFont(GfxState* state)
{
    textPage->selectFont(state);
    texGlyphs.selectFont(state->getFont());
}

void RtfOutputDev::beginString(GfxState* state, const GooString*)
{
    textPage->startWord(state, state->getCurX(), state->getCurY());
}

void RtfOutputDev::endString(GfxState* state)
{
    textPage->endString(state);
}

void RtfOutputDev::endPage()
{
    textPage->endPage();
}

void RtfOutputDev::drawChar(GfxState* state, double x, double y, double dx, double dy, double, double,
                            CharCode code, int nBytes, const Unicode* u, int uLen)
{
    if (actualText.active()) {
        actualText.add(x, y, dx, dy, nBytes);
        return;
    }
    if (const Unicode* corrected = texGlyphs.correct(code)) {
        u = corrected;
        uLen = 1;
    }
    textPage->addGlyph(state, x, y, dx, dy, code, nBytes, u, uLen);
}

void RtfOutputDev::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                                 bool interpolate, bool inlineImg)
{
    OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
    addImage(state);
}

void RtfOutputDev::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                             GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg)
{
    OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
    addImage(state);
}

void RtfOutputDev::drawMaskedImage(GfxState* state, Object*, Stream*, int, int, GfxImageColorMap*, bool, Stream*, int,
                                   int, bool, bool)
{
    addImage(state);
}

void RtfOutputDev::drawSoftMaskedImage(GfxState* state, Object*, Stream*, int, int, GfxImageColorMap*, bool, Stream*,
                                       int, int, GfxImageColorMap*, bool)
{
    addImage(state);
}

// An image fills the unit square of its transformation.
void RtfOutputDev::addImage(GfxState* state)
{
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    for (int corner = 0; corner < 4; ++corner) {
        double x, y;
        state->transform(corner & 1, corner >> 1, &x, &y);
        xMin = corner == 0 ? x : std::min(xMin, x);
        xMax = corner == 0 ? x : std::max(xMax, x);
        yMin = corner == 0 ? y : std::min(yMin, y);
        yMax = corner == 0 ? y : std::max(yMax, y);
    }
    textPage->addImage(xMin, yMin, xMax, yMax);
}

void RtfOutputDev::beginActualText(GfxState*, const GooString* text)
{
    if (text != nullptr) actualText.begin(*text);
}

// The span's text enters as one glyph over the span's glyphs, then ends like a string.
void RtfOutputDev::endActualText(GfxState* state)
{
    if (actualText.active() && actualText.hasGlyphs()) {
        const actual_text_span::glyph g = actualText.asGlyph();
        textPage->addGlyph(state, g.x, g.y, g.dx, g.dy, 0, g.nBytes, g.text.data(), static_cast<int>(g.text.size()));
        textPage->endString(state);
    }
    actualText.end();
}

void RtfOutputDev::processLink(AnnotLink* link)
{
    trace(1, "RtfOutputDev::drawLink");
    TK_CHECK(link != nullptr);
    // A link without a usable action is as good as none; damaged documents have them.
    const LinkAction* action = link->isOk() ? link->getAction() : nullptr;
    if (action == nullptr || !action->isOk() || action->getKind() != actionURI) return;
    double x1, y1, x2, y2;
    link->getRect(&x1, &y1, &x2, &y2);
    textPage->addLink(x1, y1, x2, y2, static_cast<const LinkURI*>(action)->getURI());
}

void RtfOutputDev::finishPage()
{
    TK_CHECK(out.is_open());
    layOutPage();
    addColours();
    writeMargins();
    textPage->dump(out, physLayout, colours, pageMargins);
    pageMargins.left_set = false;
    pageMargins.top_set = false;
    firstPage = false;
    // A full disk shows at once, not after the remaining pages.
    if (out.failed()) throw tk_exception(destination_unwritable_text, 1);
}

void RtfOutputDev::layOutPage()
{
    textPage->buildBlocks(physLayout);
    computeMargins();
}

// In the order the page's blocks hold its words, which is close to the order of writing,
// then the colours of its tables' rules.
void RtfOutputDev::addColours()
{
    for (const auto& block : textPage->blocks())
        for (const TextLine* line = block->firstLine; line != nullptr; line = line->next)
            for (const TextWord* word = line->firstWord; word != nullptr; word = word->next)
                colours.add(word->colorR, word->colorG, word->colorB);
    if (textPage->rules() == nullptr) return;
    for (const reg_item& table : textPage->rules()->regions())
        if (table.id != 0) colours.addRgb(table.red, table.green, table.blue);
}

// The margins follow the blocks' extent. A page without blocks keeps the margins in
// force (the previous page's, or the initial ones), so a blank page gets ordinary margins.
void RtfOutputDev::computeMargins()
{
    const auto& blocks = textPage->blocks();
    if (blocks.empty()) return;
    double minX = no_block_min, maxX = 0, minY = no_block_min, maxY = 0;
    for (const auto& block : blocks) {
        minX = std::min(minX, block->xMin);
        maxX = std::max(maxX, block->xMax);
        minY = std::min(minY, block->yMin);
        maxY = std::max(maxY, block->yMax);
    }
    if (minX < pageMargins.left || !pageMargins.left_set) {
        pageMargins.left = tk_saturated_int(minX);
        pageMargins.left_set = true;
    }
    if (minY < pageMargins.top || !pageMargins.top_set) {
        pageMargins.top = tk_saturated_int(minY * top_margin_share);
        pageMargins.top_set = true;
    }
    const double width = textPage->content().pageWidth;
    const double height = textPage->content().pageHeight;
    pageMargins.right = width > maxX ? tk_saturated_int((width - maxX) * right_margin_share) : 0;
    pageMargins.bottom = height > maxY ? tk_saturated_int((height - maxY) * bottom_margin_share) : 0;
}

void RtfOutputDev::writeMargins()
{
    out.writef("\\margt%d\\margb%d\\margr%d\\margl%d\r\n", twips(pageMargins.top),
               twips(pageMargins.bottom), twips(pageMargins.right), twips(pageMargins.left));
}

bool RtfOutputDev::tilingPatternFill(GfxState*, Gfx*, Catalog*, GfxTilingPattern*, const double*, int x0, int y0, int x1,
                                     int y1, double, double)
{
    return pdf_tiling_is_absurd(x0, y0, x1, y1);
}
