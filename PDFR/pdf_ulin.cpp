/*
 * Keeps a page's withheld rule lines with how each would have been painted. set_line records them
 * in raster pixels, dropping near-duplicates. process_as_underline matches text-pass characters
 * against them and moves each match into the confirmed list, in points. undo_lines blends what
 * remains back into the bitmap with its colour, opacity, clip and dashes. lines and paints are
 * parallel vectors, kept in step by every insert and erase.
 */
#include "PDFR/pdf_ulin.h"

#include "TK/tk_except.h"
#include "TK/tk_trace.h"

#include <splash/Splash.h>
#include <splash/SplashBitmap.h>

#include <algorithm>
#include <cmath>

namespace {

// Recorded lines closer than these (pixels) are one line drawn twice.
constexpr double duplicate_x = 0.5;
constexpr double duplicate_y = 2;
// A character lies on a line when its ends are within this of the line's and the line's
// middle is within max_baseline_distance of its baseline (points).
constexpr double end_slack = 0.5;
constexpr double max_baseline_distance = 2;
// Components within this of each other count as one colour.
constexpr int colour_slack = 2;
// Vertical rules (pixels) are table borders, never underlines.
constexpr double vertical_max_width = 1.75;
constexpr double vertical_min_height = 11;

bool nearWhite(int c)
{
    // Word colours may run to 257, which is still within the slack of 255.
    return std::abs(c - 255) <= colour_slack;
}

bool coloursAgree(int r, int g, int b, const rule_paint& p)
{
    if (std::abs(r - p.red) <= colour_slack && std::abs(g - p.green) <= colour_slack &&
        std::abs(b - p.blue) <= colour_slack)
        return true;
    // Failing a close match, a word and a line agree when each has a near-white component, e.g.
    // word (255,0,0) and line (0,0,254).
    return (nearWhite(r) || nearWhite(g) || nearWhite(b)) && (nearWhite(p.red) || nearWhite(p.green) || nearWhite(p.blue));
}

void paintPixels(SplashBitmap& bitmap, int y, int x0, int x1, const rule_paint& paint)
{
    // A partly clipped line is repainted only inside the clip's rectangle.
    if (!paint.insideClip) {
        if (y < paint.clipYMin || y > paint.clipYMax) return;
        x0 = std::max(x0, paint.clipXMin);
        x1 = std::min(x1, paint.clipXMax);
    }
    if (y < 0 || y >= bitmap.getHeight()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, bitmap.getWidth() - 1);
    // Blends toward the paint by its opacity, rounding: at 0.5, white 255 under paint 0 becomes
    // 128.
    const double a = std::clamp(paint.opacity, 0.0, 1.0);
    // Pixels are three bytes, as in the RGB8 bitmap the device renders.
    unsigned char* row = bitmap.getDataPtr() + static_cast<std::ptrdiff_t>(y) * bitmap.getRowSize();
    for (int x = x0; x <= x1; ++x) {
        unsigned char* pixel = row + 3 * x;
        pixel[0] = static_cast<unsigned char>(pixel[0] * (1 - a) + paint.red * a + 0.5);
        pixel[1] = static_cast<unsigned char>(pixel[1] * (1 - a) + paint.green * a + 0.5);
        pixel[2] = static_cast<unsigned char>(pixel[2] * (1 - a) + paint.blue * a + 0.5);
    }
}

// A row of the line, only where its dashes are when it is dashed.
void paintSpan(SplashBitmap& bitmap, int y, int x0, int x1, const rule_paint& paint, bool alongX)
{
    if (paint.dashes.empty()) {
        paintPixels(bitmap, y, x0, x1, paint);
        return;
    }
    // Along x each dash narrows the span; across, a dash selects whole rows by y.
    for (const pixel_range& dash : paint.dashes) {
        if (alongX) paintPixels(bitmap, y, std::max(x0, dash.first), std::min(x1, dash.last), paint);
        else if (y >= dash.first && y <= dash.last) paintPixels(bitmap, y, x0, x1, paint);
    }
}

} // namespace

pdf_uline_processor::pdf_uline_processor(bool tables_mode_arg) : tables_mode(tables_mode_arg)
{
    trace(2, "pdf_uline_processor::ctor");
}

void pdf_uline_processor::set_line(double x0, double x1, double y0, double y1, const rule_paint& paint)
{
    trace(1, "pdf_uline_processor::set_line(%f,%f,%f,%f)", x0, x1, y0, y1);
    // Ends are ordered here, so every later test can assume min <= max.
    const rule_line line{0, std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1)};
    // Within half a pixel across and two down of a recorded line counts as the same line, so its
    // first paint is the one restored.
    for (const rule_line& known : lines) {
        if (std::fabs(known.xMax - line.xMax) < duplicate_x && std::fabs(known.xMin - line.xMin) < duplicate_x &&
            std::fabs(known.yMax - line.yMax) < duplicate_y && std::fabs(known.yMin - line.yMin) < duplicate_y)
            return;
    }
    paints.push_back(paint);
    lines.push_back(line);
}

bool pdf_uline_processor::matchesConfirmed(double x0, double x1, double y) const
{
    for (const rule_line& u : confirmed) {
        // Confirmed lines hold the matched baseline in both yMin and yMax, so m is that baseline.
        const double m = (u.yMin + u.yMax) / 2;
        trace(1, "Comparing with: %lg,%lg,%lg", u.xMin, u.xMax, m);
        if (x0 >= u.xMin - end_slack && x1 <= u.xMax + end_slack && std::fabs(m - y) <= max_baseline_distance) {
            trace(1, "GOT UNDERLINE (%lg,%lg,%lg)", u.xMin, u.xMax, m);
            return true;
        }
    }
    return false;
}

bool pdf_uline_processor::process_as_underline(double x0, double x1, double y, int r, int g, int b)
{
    trace(1, "pdf_uline_processor::process_as_underline");
    trace(1, "Text coordinates: %lg,%lg,%lg", x0, x1, y);
    if (matchesConfirmed(x0, x1, y)) return true;
    TK_CHECK(lines.size() == paints.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const rule_line& c = lines[i];
        // Tall thin rules, e.g. 1 pixel wide and 20 high, are skipped as table borders.
        if (c.xMax - c.xMin < vertical_max_width && c.yMax - c.yMin > vertical_min_height) continue;
        // Pixels to points: at the standard 0.48, a line from 100 to 300 pixels spans 48 to 144
        // points.
        const double X0 = c.xMin * scale, X1 = c.xMax * scale, m = (c.yMin + c.yMax) * scale / 2;
        trace(1, "Comparing with: %lg,%lg,%lg", X0, X1, m);
        if (x0 < X0 - end_slack || x1 > X1 + end_slack || std::fabs(m - y) > max_baseline_distance) continue;
        if (!coloursAgree(r, g, b, paints[i])) continue;
        trace(1, "GOT UNDERLINE (%lg,%lg,%lg)", X0, X1, y);
        // Kept at the character's baseline for the characters after, and dropped from the
        // candidates so undo_lines does not paint it back.
        confirmed.push_back({0, X0, X1, y, y});
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        paints.erase(paints.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

void pdf_uline_processor::undo_lines(Splash* raster)
{
    trace(1, "pdf_uline_processor::undo_lines");
    TK_CHECK(raster != nullptr && raster->getBitmap() != nullptr);
    // With the vectors out of step nothing is painted and both are kept.
    if (lines.size() != paints.size()) return;
    SplashBitmap& bitmap = *raster->getBitmap();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const rule_line& c = lines[i];
        const int x0 = static_cast<int>(c.xMin), x1 = static_cast<int>(c.xMax);
        // The same longer-side rule that the dash ranges follow.
        const bool alongX = c.xMax - c.xMin >= c.yMax - c.yMin;
        // The second test paints at least one row even when truncating yMin lands above yMax.
        for (int y = static_cast<int>(c.yMin); y <= c.yMax || y == static_cast<int>(c.yMin); ++y)
            paintSpan(bitmap, y, x0, x1, paints[i], alongX);
    }
    lines.clear();
    paints.clear();
}

void pdf_uline_processor::flush()
{
    trace(2, "pdf_uline_processor::flush");
    // Unlike undo_lines, also forgets confirmed underlines and table regions.
    paints.clear();
    lines.clear();
    confirmed.clear();
    tables.clear();
}
