// The output device of the text pass and the RTF document it writes: a section with the
// paper size per page, the margins and text of every page, and at the end the header with
// the font table and the colour table of every colour used before them, and the closing brace.
#pragma once

#include "rtf/collection/TextPage.h"
#include "rtf/collection/actual_text.h"
#include "rtf/collection/tex_glyphs.h"
#include "rtf/model/pdf_width_getter.h"
#include "rtf/writing/colour_palette.h"
#include "rtf/writing/page_margins.h"
#include "rtf/writing/page_writer.h"
#include "rtf/writing/rtf_stream.h"

#include <OutputDev.h>

#include <memory>
#include <string>

struct fillable_widgets;

class RtfOutputDev : public page_writer, public OutputDev {
public:
    // Pages are never larger than this many points in the RTF paper size.
    static constexpr double max_paper_points = 1583;

    RtfOutputDev(const std::string& fileName, bool physLayout, bool rawOrder, bool append);
    ~RtfOutputDev() override;

    bool isOk() const override { return ok; }
    void finishPage() override;
    // The collected page built into blocks and flows, and its margins fitted to them: what
    // the page's writers take.
    void layOutPage();
    // Writes the closing brace and puts the document in place. A device destroyed without
    // it leaves no document behind.
    void finishDocument();

    rtf_stream& stream() override { return out; }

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
    void startPage(int pageNum, GfxState* state, XRef* xref) override;
    // A page the document cannot show: an empty page of the previous page's size.
    void startEmptyPage();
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
    // Takes in the page's fillable form fields (form_fields.cpp), after the page's text.
    void processFormFields(const fillable_widgets& fillable);

    TextPage& text() { return *textPage; }
    // The flowing layout to write: regions with sections and columns (noframe) or frames,
    // whether paragraphs keep their line breaks, and whether tables are written.
    void setFlowingLayout(bool noframe, bool noCrlf, bool tables)
    {
        textPage->noframeMode = noframe;
        textPage->noCrlfMode = noCrlf;
        textPage->tablesMode = tables;
    }
    const page_margins& margins() const { return pageMargins; }

private:
    std::string header() const;
    void beginSection(double width, double height);
    void findTables();
    void addImage(GfxState* state);
    void addColours();
    void computeMargins();
    void writeMargins();

    pdf_width_getter widthGetter;
    rtf_stream out;
    std::unique_ptr<TextPage> textPage;
    actual_text_span actualText;
    // Unicode for TeX's fonts where the library reads none.
    tex_glyphs texGlyphs;
    bool physLayout;
    bool ok = false;
    colour_list colours;
    bool firstPage = true;
    // The paper of the page in progress, in points; A4 until a page tells otherwise.
    double paperWidth = 595, paperHeight = 842;
    page_margins pageMargins;
};
