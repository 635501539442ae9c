#include "PDFR/rule_raster.h"

#include "PDFR/baseline_axis.h"
#include "PDFR/drawing_limits.h"
#include "PDFR/pdf_ulin.h"
#include "TK/tk_trace.h"

#include <GfxState.h>
#include <Stream.h>
#include <splash/Splash.h>
#include <splash/SplashClip.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Bars thinner than this (pixels) and, with tables, rules longer than the other bound.
constexpr int thin_pixels = 5;
constexpr int long_pixels = 10;
// Paths beyond this extent or position (pixels) are no rules; it keeps the pixel arithmetic
// in range.
constexpr double max_box_pixels = pdf_max_extent_pixels;

SplashColor paper_white = {255, 255, 255};

bool isOneSegment(const GfxPath& path)
{
    return path.getNumSubpaths() == 1 && path.getSubpath(0)->getNumPoints() == 2;
}

rule_paint paintOf(const GfxRGB& rgb, double opacity)
{
    rule_paint paint;
    paint.red = colToByte(rgb.r);
    paint.green = colToByte(rgb.g);
    paint.blue = colToByte(rgb.b);
    paint.opacity = opacity;
    return paint;
}

rule_paint strokePaint(GfxState* state)
{
    GfxRGB rgb;
    state->getStrokeRGB(&rgb);
    return paintOf(rgb, state->getStrokeOpacity());
}

rule_paint fillPaint(GfxState* state)
{
    GfxRGB rgb;
    state->getFillRGB(&rgb);
    return paintOf(rgb, state->getFillOpacity());
}

// Dashes beyond this many are no rule worth keeping out of the picture.
constexpr std::size_t max_dashes = 4096;

// The library does not let us test pixels against a clip path, so lines under one are
// drawn as they are, never withheld and repainted past the clip.
bool isRectangle(SplashClip& clip)
{
    return clip.getNumPaths() == 0;
}

// The stretches of the segment from (x0, y0) to (x1, y1) (pixels) that the stroke's dash
// pattern draws, as pixel ranges along the segment's longer side; none for a solid stroke.
// False when the pattern draws nothing or too many pieces to repaint.
bool dashStretches(GfxState* state, double x0, double y0, double x1, double y1, std::vector<pixel_range>& dashes)
{
    double phase = 0;
    const std::vector<double>& pattern = state->getLineDash(&phase);
    if (pattern.empty()) return true;
    std::vector<double> lengths;
    double total = 0;
    for (const double d : pattern) total += lengths.emplace_back(std::max(0.0, state->transformWidth(d)));
    const double length = std::hypot(x1 - x0, y1 - y0);
    if (!(total > 0) || !(length > 0)) return false;
    const bool alongX = std::fabs(x1 - x0) >= std::fabs(y1 - y0);
    const double from = alongX ? x0 : y0, to = alongX ? x1 : y1;

    // Where the pattern starts, as the rasteriser computes it: the phase within one period.
    double offset = std::fmod(std::max(0.0, state->transformWidth(phase)), total);
    std::size_t index = 0;
    bool on = true;
    while (offset > 0 && offset >= lengths[index]) {
        offset -= lengths[index];
        index = (index + 1) % lengths.size();
        on = !on;
    }
    for (double t = 0; t < length;) {
        const double end = std::min(length, t + lengths[index] - offset);
        if (on && end > t) {
            const double a = from + (to - from) * t / length, b = from + (to - from) * end / length;
            dashes.push_back({static_cast<int>(std::floor(std::min(a, b))), static_cast<int>(std::floor(std::max(a, b)))});
            if (dashes.size() > max_dashes) return false;
        }
        t = end;
        offset = 0;
        index = (index + 1) % lengths.size();
        on = !on;
    }
    return !dashes.empty();
}

// The box against the clip's rectangle (the library keeps its finer path test internal).
SplashClipResult placeInClip(SplashClip& clip, int xMin, int yMin, int xMax, int yMax)
{
    if (xMax < clip.getXMinI() || xMin > clip.getXMaxI() || yMax < clip.getYMinI() || yMin > clip.getYMaxI())
        return splashClipAllOutside;
    if (xMin >= clip.getXMinI() && xMax <= clip.getXMaxI() && yMin >= clip.getYMinI() && yMax <= clip.getYMaxI())
        return splashClipAllInside;
    return splashClipPartial;
}

} // namespace

rule_raster_device::rule_raster_device() : SplashOutputDev(splashModeRGB8, 1, false, paper_white, true)
{
    setFontAntialias(true);
    setVectorAntialias(true);
    // Text belongs to the text pass; Type 3 glyphs, being drawings, still appear.
    setSkipText(true, true);
}

// Text set at an angle to the page's axes is decoration that the text pass leaves out: the
// picture keeps it.
void rule_raster_device::drawChar(GfxState* state, double x, double y, double dx, double dy, double originX,
                                  double originY, CharCode code, int nBytes, const Unicode* u, int uLen)
{
    double m[4];
    state->getFontTransMat(&m[0], &m[1], &m[2], &m[3]);
    if (baselineOnAxis(m[0], m[1])) return;
    setSkipText(false, false);
    SplashOutputDev::drawChar(state, x, y, dx, dy, originX, originY, code, nBytes, u, uLen);
    setSkipText(true, true);
}

void rule_raster_device::stroke(GfxState* state)
{
    if (ruleLines != nullptr) {
        ruleLines->single_path = isOneSegment(*state->getPath());
        if (ruleLines->single_path && withholdStroke(state)) return;
    }
    SplashOutputDev::stroke(state);
}

void rule_raster_device::fill(GfxState* state)
{
    if (ruleLines != nullptr) {
        ruleLines->single_path = state->getPath()->getNumSubpaths() == 1;
        if (withholdPath(state)) return;
    }
    SplashOutputDev::fill(state);
}

void rule_raster_device::eoFill(GfxState* state)
{
    if (ruleLines != nullptr && withholdPath(state)) return;
    SplashOutputDev::eoFill(state);
}

// A path to fill, tested by the pixels it covers.
bool rule_raster_device::withholdPath(GfxState* state)
{
    const GfxPath& path = *state->getPath();
    if (path.getNumSubpaths() == 0) return false;
    double xMin = 1e300, yMin = 1e300, xMax = -1e300, yMax = -1e300;
    for (int i = 0; i < path.getNumSubpaths(); ++i) {
        const GfxSubpath& sub = *path.getSubpath(i);
        for (int j = 0; j < sub.getNumPoints(); ++j) {
            double x, y;
            state->transform(sub.getX(j), sub.getY(j), &x, &y);
            if (!(std::fabs(x) < max_box_pixels && std::fabs(y) < max_box_pixels)) return false;
            xMin = std::min(xMin, x), xMax = std::max(xMax, x);
            yMin = std::min(yMin, y), yMax = std::max(yMax, y);
        }
    }
    if (!(xMax - xMin < max_box_pixels && yMax - yMin < max_box_pixels)) return false;
    const pixel_box box{static_cast<int>(std::floor(xMin)), static_cast<int>(std::floor(yMin)),
                        static_cast<int>(std::floor(xMax)), static_cast<int>(std::floor(yMax))};
    return withholdFill(box, fillPaint(state));
}

void rule_raster_device::clip(GfxState* state)
{
    trace(1, "SplashOutputDev::clip");
    SplashOutputDev::clip(state);
}

// A single stroked segment: narrow ones are tested as segments, wider ones by the
// pixels of their outline.
bool rule_raster_device::withholdStroke(GfxState* state)
{
    const GfxSubpath& segment = *state->getPath()->getSubpath(0);
    double x0, y0, x1, y1;
    state->transform(segment.getX(0), segment.getY(0), &x0, &y0);
    state->transform(segment.getX(1), segment.getY(1), &x1, &y1);
    for (const double v : {x0, y0, x1, y1})
        if (!(std::fabs(v) < max_box_pixels)) return false;
    rule_paint paint = strokePaint(state);
    if (!dashStretches(state, x0, y0, x1, y1, paint.dashes)) return false;
    const double width = state->getTransformedLineWidth();
    if (width <= 1) return withholdNarrowSegment(x0, y0, x1, y1, std::move(paint));
    if (!(width < max_box_pixels)) return false;

    const double length = std::hypot(x1 - x0, y1 - y0);
    const double half = width / 2;
    const double nx = length > 0 ? -(y1 - y0) / length * half : 0, ny = length > 0 ? (x1 - x0) / length * half : half;
    const double cap = state->getLineCap() == 2 && length > 0 ? half / length : 0;
    const double ex = (x1 - x0) * cap, ey = (y1 - y0) * cap;
    const double xs[] = {x0 - ex + nx, x0 - ex - nx, x1 + ex + nx, x1 + ex - nx};
    const double ys[] = {y0 - ey + ny, y0 - ey - ny, y1 + ey + ny, y1 + ey - ny};
    const pixel_box box{static_cast<int>(std::floor(*std::min_element(xs, xs + 4))),
                        static_cast<int>(std::floor(*std::min_element(ys, ys + 4))),
                        static_cast<int>(std::floor(*std::max_element(xs, xs + 4))),
                        static_cast<int>(std::floor(*std::max_element(ys, ys + 4)))};
    return withholdFill(box, paint);
}

bool rule_raster_device::withholdNarrowSegment(double fx0, double fy0, double fx1, double fy1, rule_paint paint)
{
    pdf_uline_processor& rules = *ruleLines;
    const int x0 = static_cast<int>(std::floor(fx0)), y0 = static_cast<int>(std::floor(fy0));
    const int x1 = static_cast<int>(std::floor(fx1)), y1 = static_cast<int>(std::floor(fy1));
    const bool horizontal = y0 == y1;
    const bool steep = std::fabs(fx1 - fx0) <= std::fabs(fy1 - fy0);
    const bool verticalRule = rules.tables_mode && steep && std::abs(x1 - x0) < thin_pixels && std::abs(y1 - y0) > long_pixels;
    if (!horizontal && !verticalRule) return false;
    SplashClip& clip = *getSplash()->getClip();
    if (!isRectangle(clip)) return false;
    const pixel_box box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    const SplashClipResult placed = placeInClip(clip, box.xMin, box.yMin, box.xMax, box.yMax);
    if (placed == splashClipAllOutside) return false;
    paint.insideClip = placed == splashClipAllInside;
    paint.clipXMin = clip.getXMinI(), paint.clipYMin = clip.getYMinI();
    paint.clipXMax = clip.getXMaxI(), paint.clipYMax = clip.getYMaxI();
    rules.set_line(box.xMin, box.xMax, box.yMin, box.yMax, paint);
    rules.single_path = false;
    return true;
}

bool rule_raster_device::withholdFill(const pixel_box& found, const rule_paint& paint)
{
    trace(1, "Splash::fillWithPattern");
    pdf_uline_processor& rules = *ruleLines;
    SplashClip& clip = *getSplash()->getClip();
    if (!isRectangle(clip)) return false;
    pixel_box box = found;
    box.yMin = std::max(box.yMin, clip.getYMinI());
    box.yMax = std::min(box.yMax, clip.getYMaxI());
    if (box.yMax < box.yMin || placeInClip(clip, box.xMin, box.yMin, box.xMax, box.yMax) != splashClipAllInside)
        return false;
    const int w = box.xMax - box.xMin, h = box.yMax - box.yMin;
    const bool thinBar = !rules.tables_mode && rules.single_path && h < thin_pixels;
    const bool tableRule = rules.tables_mode && ((w < thin_pixels && h > long_pixels) || (h < thin_pixels && w > long_pixels));
    if (!thinBar && !tableRule) return false;
    rules.set_line(box.xMin, box.xMax, box.yMin, box.yMax, paint);
    rules.single_path = false;
    return true;
}

// Images and pattern fills whose extent no page can show are left out: the library would
// walk them pixel by pixel, or tile by tile, for minutes.
void rule_raster_device::startPage(int pageNum, GfxState* state, XRef* xref)
{
    densePictures.clear();
    SplashOutputDev::startPage(pageNum, state, xref);
}

void rule_raster_device::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                                       bool interpolate, bool inlineImg)
{
    if (pdf_image_is_absurd(*state)) return;
    SplashOutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
}

void rule_raster_device::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                   GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg)
{
    if (pdf_image_is_absurd(*state)) return;
    if (maskColors == nullptr && !inlineImg && drawReduced(state, ref, str, width, height, colorMap, interpolate))
        return;
    SplashOutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
}

namespace {

// A small picture drawn in one colour, as a colour filled through a large soft mask is: its
// colour, or none.
std::optional<GfxRGB> one_colour(Stream* str, int width, int height, GfxImageColorMap* colorMap)
{
    constexpr int max_pixels = 256;
    if (width * height > max_pixels) return std::nullopt;
    ImageStream pixels(str, width, colorMap->getNumPixelComps(), colorMap->getBits());
    pixels.reset();
    std::optional<GfxRGB> colour;
    bool uniform = true;
    for (int row = 0; row < height && uniform; ++row) {
        unsigned char* line = pixels.getLine();
        if (line == nullptr) break;
        for (int x = 0; x < width && uniform; ++x) {
            GfxRGB rgb;
            colorMap->getRGB(line + x * colorMap->getNumPixelComps(), &rgb);
            if (!colour) colour = rgb;
            uniform = *colour == rgb;
        }
    }
    pixels.close();
    return uniform ? colour : std::nullopt;
}

MemStream samples_stream(const reduced_picture& copy)
{
    return MemStream(reinterpret_cast<const char*>(copy.samples.data()), 0, static_cast<Goffset>(copy.samples.size()),
                     Object(objNull));
}

} // namespace

bool rule_raster_device::drawReduced(GfxState* state, Object* ref, Stream* str, int width, int height,
                                     GfxImageColorMap* colorMap, bool interpolate)
{
    const reduced_picture* copy = densePictures.reduced(*state, ref, false, str, width, height, colorMap);
    if (copy == nullptr) return false;
    Object decode(objNull);
    GfxImageColorMap rgb(8, &decode, new GfxDeviceRGBColorSpace());
    MemStream samples = samples_stream(*copy);
    SplashOutputDev::drawImage(state, nullptr, &samples, copy->width, copy->height, &rgb, interpolate, nullptr, false);
    return true;
}

// Only a picture of one colour is drawn through a reduced mask: its colour then needs no
// pixels of its own.
bool rule_raster_device::drawReducedMask(GfxState* state, Object* ref, Stream* str, int width, int height,
                                         GfxImageColorMap* colorMap, Stream* maskStr, int maskWidth, int maskHeight,
                                         GfxImageColorMap* maskColorMap, bool maskInterpolate)
{
    const reduced_picture* mask =
        densePictures.reduced(*state, ref, true, maskStr, maskWidth, maskHeight, maskColorMap);
    if (mask == nullptr) return false;
    const std::optional<GfxRGB> colour = one_colour(str, width, height, colorMap);
    if (!colour) return false;
    const unsigned char rgb[3] = {colToByte(colour->r), colToByte(colour->g), colToByte(colour->b)};
    MemStream pixel(reinterpret_cast<const char*>(rgb), 0, 3, Object(objNull));
    Object decode(objNull);
    GfxImageColorMap rgbMap(8, &decode, new GfxDeviceRGBColorSpace());
    GfxImageColorMap greyMap(8, &decode, new GfxDeviceGrayColorSpace());
    MemStream samples = samples_stream(*mask);
    SplashOutputDev::drawSoftMaskedImage(state, nullptr, &pixel, 1, 1, &rgbMap, false, &samples, mask->width,
                                         mask->height, &greyMap, maskInterpolate);
    return true;
}

void rule_raster_device::drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                         GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                                         int maskHeight, bool maskInvert, bool maskInterpolate)
{
    if (pdf_image_is_absurd(*state)) return;
    SplashOutputDev::drawMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                                     maskHeight, maskInvert, maskInterpolate);
}

void rule_raster_device::drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                             GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr,
                                             int maskWidth, int maskHeight, GfxImageColorMap* maskColorMap,
                                             bool maskInterpolate)
{
    if (pdf_image_is_absurd(*state)) return;
    if (drawReducedMask(state, ref, str, width, height, colorMap, maskStr, maskWidth, maskHeight, maskColorMap,
                        maskInterpolate))
        return;
    SplashOutputDev::drawSoftMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                                         maskHeight, maskColorMap, maskInterpolate);
}

// The library draws the cell once and repeats it where it can; where it cannot (a cell
// smaller than a pixel), it would interpret the cell once per tile.
bool rule_raster_device::tilingPatternFill(GfxState* state, Gfx* gfx, Catalog* catalog, GfxTilingPattern* tPat,
                                           const double* mat, int x0, int y0, int x1, int y1, double xStep,
                                           double yStep)
{
    if (SplashOutputDev::tilingPatternFill(state, gfx, catalog, tPat, mat, x0, y0, x1, y1, xStep, yStep)) return true;
    return pdf_tiling_is_absurd(x0, y0, x1, y1);
}
