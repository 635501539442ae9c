/*
 * Receives the library's drawing calls for a page and routes them into the current TextPage:
 * strings start words, characters become glyphs, images add to the covered share of the page, and
 * link annotations attach URIs. startPage resets the page at the capped paper size and its scale,
 * and endPage stores any word still open. A span of actual text swallows the glyphs drawn inside
 * it and enters its text as one glyph when it ends. takePage hands the finished page over and
 * starts a new one with the same layout flags.
 */
#include "rtf/collection/RtfOutputDev.h"

#include "PDFR/drawing_limits.h"
#include "PDFR/pdf_ulin.h"
#include "TK/tk_except.h"
#include "TK/tk_trace.h"

#include <Annot.h>
#include <GfxState.h>
#include <Link.h>

#include <algorithm>

namespace {

constexpr double points_per_inch = 72;
// A page shrunk to the largest paper may miss it by a rounding error.
constexpr double paper_rounding = 1e-9;

// Any side above the limit, or just below it by less than paper_rounding, becomes the limit: 2000
// and 1582.9999999999 both give 1583.
double capped_paper(double points)
{
    if (points > RtfOutputDev::max_paper_points - paper_rounding) return RtfOutputDev::max_paper_points;
    return points;
}

} // namespace

// textPage is declared after rawOrder and the three mode flags, so newPage sees them already
// initialised when it runs here.
RtfOutputDev::RtfOutputDev(bool rawOrderArg) : rawOrder(rawOrderArg), textPage(newPage()) {}

RtfOutputDev::~RtfOutputDev() = default;

// The flags go on the device, for pages newPage makes later, and on the page being collected now.
void RtfOutputDev::setFlowingLayout(bool noframe, bool noCrlf, bool tables)
{
    noframeMode = noframe;
    noCrlfMode = noCrlf;
    tablesMode = tables;
    textPage->noframeMode = noframe;
    textPage->noCrlfMode = noCrlf;
    textPage->tablesMode = tables;
}

std::unique_ptr<TextPage> RtfOutputDev::newPage() const
{
    auto page = std::make_unique<TextPage>(rawOrder);
    page->noframeMode = noframeMode;
    page->noCrlfMode = noCrlfMode;
    page->tablesMode = tablesMode;
    return page;
}

std::unique_ptr<TextPage> RtfOutputDev::takePage()
{
    // The device is never without a page: a fresh one with the current flags replaces the one
    // handed over.
    std::unique_ptr<TextPage> page = std::move(textPage);
    textPage = newPage();
    return page;
}

void RtfOutputDev::startPage(int, GfxState* state, XRef*)
{
    pageDpi = state->getHDPI();
    // At 72 dpi the scale is 1; a page rendered shrunk at 36 dpi gives 0.5 device points per point
    // of the page.
    textPage->beginPage(capped_paper(state->getPageWidth()), capped_paper(state->getPageHeight()),
                        pageDpi / points_per_inch);
    if (pdf_uline_processor* rules = textPage->rules(); rules != nullptr && rules->tables_mode) rules->tableBuilding();
    texGlyphs.clear();
    // A span the previous page left open ends with it.
    actualText.end();
    // The CTM is read as the page begins, so words added later without glyphs map back into this
    // page's user space.
    textPage->setUserSpace(state->getCTM());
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
    // Inside an actual-text span only the glyphs' positions and byte counts are kept; the span's
    // text takes their place at endActualText.
    if (actualText.active()) {
        actualText.add(x, y, dx, dy, nBytes);
        return;
    }
    // A TeX font glyph with a known correction enters as that single character instead of what the
    // library mapped.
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

// These images are not passed to the base device; only the area they cover is counted.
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
    // The corners (0,0), (1,0), (0,1) and (1,1) come from corner's low and high bit; their
    // extremes give the device box even for a rotated or flipped image.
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
    // A span that drew no glyph enters nothing; either way the span is closed.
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
    // Only URI actions are attached; every other kind of action is ignored.
    if (action == nullptr || !action->isOk() || action->getKind() != actionURI) return;
    double x1, y1, x2, y2;
    link->getRect(&x1, &y1, &x2, &y2);
    textPage->addLink(x1, y1, x2, y2, static_cast<const LinkURI*>(action)->getURI());
}

bool RtfOutputDev::tilingPatternFill(GfxState*, Gfx*, Catalog*, GfxTilingPattern*, const double*, int x0, int y0, int x1,
                                     int y1, double, double)
{
    // True tells the library the fill is done, so a fill with an absurd tile count draws nothing;
    // false lets it interpret the cells tile by tile.
    return pdf_tiling_is_absurd(x0, y0, x1, y1);
}
