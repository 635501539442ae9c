// The output device of the text pass: it collects a page's glyphs, links and form fields
// into the page's text, which it then hands over to be laid out and written. Each thread
// that collects pages has its own.
#pragma once

#include "rtf/collection/TextPage.h"
#include "rtf/collection/actual_text.h"
#include "rtf/collection/tex_glyphs.h"

#include <OutputDev.h>

#include <memory>

struct fillable_widgets;

class RtfOutputDev : public OutputDev {
public:
    // Pages are never larger than this many points in the RTF paper size: word processors
    // take at most 22 inches a side. A larger page is rendered shrunk to fit.
    static constexpr double max_paper_points = 1583;

    // With rawOrder the page's words are written in the order they were drawn.
    explicit RtfOutputDev(bool rawOrder);
    ~RtfOutputDev() override;

    // The page collected last, handed over; the device collects the next one anew.
    std::unique_ptr<TextPage> takePage();

    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    // Pattern cells are interpreted tile by tile, unless the fill needs more tiles than any
    // page shows.
    bool useTilingPatternFill() override { return true; }
    bool tilingPatternFill(GfxState* state, Gfx* gfx, Catalog* catalog, GfxTilingPattern* tPat, const double* mat,
                           int x0, int y0, int x1, int y1, double xStep, double yStep) override;
    bool useShadedFills(int) override { return false; }
    bool interpretType3Chars() override { return false; }
    bool needNonText() override { return true; }
    // Begins the page's text at its paper size; the raster pass has recorded the page's rule
    // lines by now, and the grids among them become tables.
    void startPage(int pageNum, GfxState* state, XRef* xref) override;
    void endPage() override;
    void updateFont(GfxState* state) override;
    void beginString(GfxState* state, const GooString* s) override;
    void endString(GfxState* state) override;
    void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX,
                  double originY, CharCode code, int nBytes, const Unicode* u, int uLen) override;
    // Images count towards the share of the page they cover, by which a scan is known.
    void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert, bool interpolate,
                       bool inlineImg) override;
    void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                   bool interpolate, const int* maskColors, bool inlineImg) override;
    void drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                         bool interpolate, Stream* maskStr, int maskWidth, int maskHeight, bool maskInvert,
                         bool maskInterpolate) override;
    void drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                             GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                             int maskHeight, GfxImageColorMap* maskColorMap, bool maskInterpolate) override;
    void beginActualText(GfxState* state, const GooString* text) override;
    void endActualText(GfxState* state) override;
    // Attaches the page's URI links to the words they cover; reached through
    // PDFDoc::processLinks after the page's text.
    void processLink(AnnotLink* link) override;
    // Takes in the page's fillable form fields (form_fields.cpp), after the page's text
    // collected with the page turned clockwise by turn degrees.
    void processFormFields(const fillable_widgets& fillable, int turn);

    TextPage& text() { return *textPage; }
    // The flowing layout to write every page in: regions with sections and columns
    // (noframe) or frames, whether paragraphs keep their line breaks, and whether tables
    // are written.
    void setFlowingLayout(bool noframe, bool noCrlf, bool tables);

private:
    std::unique_ptr<TextPage> newPage() const;
    void addImage(GfxState* state);

    bool rawOrder;
    bool noframeMode = true;
    bool noCrlfMode = false;
    bool tablesMode = false;
    // The page's resolution: 72 dpi, less for a page shrunk to the paper.
    double pageDpi = 72;
    std::unique_ptr<TextPage> textPage;
    actual_text_span actualText;
    // Unicode for TeX's fonts where the library reads none.
    tex_glyphs texGlyphs;
};
