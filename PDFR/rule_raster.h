// The rasteriser of the picture pass: it draws the page's graphics without its text and
// keeps thin painted lines out of the picture, handing them to the rule-line collector.
#pragma once

#include "PDFR/dense_pictures.h"

#include <SplashOutputDev.h>

// Forward declarations are enough here because the header uses pdf_uline_processor only through a
// pointer and rule_paint only in member declarations, so their full definitions are needed only
// where the members are defined.
class pdf_uline_processor;
struct rule_paint;

// The class derives from poppler's Splash rasteriser and overrides its drawing callbacks, so every
// path, clip, image, glyph and tiling fill of the page passes through this class.
class rule_raster_device : public SplashOutputDev {
public:
    rule_raster_device();
    // The page's rule-line collector, which takes the thin lines; none: every line is painted.
    void setRuleLines(pdf_uline_processor* rules) { ruleLines = rules; }

    void startPage(int pageNum, GfxState* state, XRef* xref) override;
    void stroke(GfxState* state) override;
    // Poppler calls fill for the nonzero winding rule and eoFill for the even-odd rule.
    void fill(GfxState* state) override;
    void eoFill(GfxState* state) override;
    void clip(GfxState* state) override;
    // Poppler's image callbacks are split by masking: a stencil mask painted in the fill colour, a
    // plain image, an image with a separate one-bit mask stream, and an image with a greyscale
    // soft mask.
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
    void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX, double originY,
                  CharCode code, int nBytes, const Unicode* u, int uLen) override;
    // The return value tells Gfx whether the pattern was drawn, and on false Gfx draws the tiles
    // itself.
    bool tilingPatternFill(GfxState* state, Gfx* gfx, Catalog* catalog, GfxTilingPattern* tPat, const double* mat,
                           int x0, int y0, int x1, int y1, double xStep, double yStep) override;

private:
    // Integer raster bounds of a painted area, which withholdFill takes.
    struct pixel_box {
        int xMin, yMin, xMax, yMax;
    };

    bool withholdPath(GfxState* state);
    bool withholdStroke(GfxState* state);
    bool withholdNarrowSegment(double x0, double y0, double x1, double y1, rule_paint paint);
    bool withholdFill(const pixel_box& box, const rule_paint& paint);
    bool drawReduced(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                     bool interpolate);
    bool drawReducedMask(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                         Stream* maskStr, int maskWidth, int maskHeight, GfxImageColorMap* maskColorMap,
                         bool maskInterpolate);

    // The device only stores this pointer and its implicit destructor never frees it, so the
    // caller keeps ownership and the collector must outlive the drawing.
    pdf_uline_processor* ruleLines = nullptr;
    dense_pictures densePictures;
};
