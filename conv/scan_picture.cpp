#include "conv/scan_picture.h"

#include <splash/SplashBitmap.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int ring_width = 2;          // pixels of paper sampled around a word
constexpr double ink_share = 0.4;      // of the way from the darkest pixel to the paper: still ink
constexpr int black_ink_level = 100;   // channels below this, close together, are black ink
constexpr int black_ink_spread = 48;

// A rectangle of pixels, its right and bottom excluded.
struct pixel_rect {
    int left, top, right, bottom;
};

pixel_rect pixels_of(SplashBitmap& bitmap, double dpi, const text_box& box, int pad)
{
    const double scale = dpi / 72;
    const auto clamp_x = [&](double x) { return static_cast<int>(std::clamp(x, 0.0, double(bitmap.getWidth()))); };
    const auto clamp_y = [&](double y) { return static_cast<int>(std::clamp(y, 0.0, double(bitmap.getHeight()))); };
    return {clamp_x(std::floor(box.xMin * scale) - pad), clamp_y(std::floor(box.yMin * scale) - pad),
            clamp_x(std::ceil(box.xMax * scale) + pad), clamp_y(std::ceil(box.yMax * scale) + pad)};
}

unsigned char* pixel(SplashBitmap& bitmap, int x, int y)
{
    return bitmap.getDataPtr() + static_cast<std::ptrdiff_t>(y) * bitmap.getRowSize() + 3 * x;
}

int luminance(const unsigned char* p)
{
    return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
}

// The median of each channel over the ring of pixels just outside the rectangle.
rgb_colour paper_around(SplashBitmap& bitmap, const pixel_rect& r)
{
    std::array<std::vector<int>, 3> channels;
    const pixel_rect outer{std::max(0, r.left - ring_width), std::max(0, r.top - ring_width),
                           std::min(bitmap.getWidth(), r.right + ring_width),
                           std::min(bitmap.getHeight(), r.bottom + ring_width)};
    for (int y = outer.top; y < outer.bottom; ++y)
        for (int x = outer.left; x < outer.right; ++x) {
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) continue;
            for (int c = 0; c < 3; ++c) channels[c].push_back(pixel(bitmap, x, y)[c]);
        }
    rgb_colour paper{255, 255, 255};
    for (int c = 0; c < 3; ++c) {
        std::vector<int>& v = channels[c];
        if (v.empty()) continue;
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        paper[c] = v[v.size() / 2];
    }
    return paper;
}

} // namespace

rgb_colour ink_colour(SplashBitmap& bitmap, double dpi, const text_box& box)
{
    const pixel_rect r = pixels_of(bitmap, dpi, box, 0);
    int darkest = 255;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) darkest = std::min(darkest, luminance(pixel(bitmap, x, y)));
    const rgb_colour paper = paper_around(bitmap, r);
    const unsigned char paper_pixel[3] = {static_cast<unsigned char>(paper[0]), static_cast<unsigned char>(paper[1]),
                                          static_cast<unsigned char>(paper[2])};
    const int limit = darkest + static_cast<int>(ink_share * (luminance(paper_pixel) - darkest));
    long sum[3] = {0, 0, 0}, count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const unsigned char* p = pixel(bitmap, x, y);
            if (luminance(p) > limit) continue;
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            ++count;
        }
    if (count == 0) return {0, 0, 0};
    const rgb_colour ink{static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count),
                         static_cast<int>(sum[2] / count)};
    const auto [low, high] = std::minmax({ink[0], ink[1], ink[2]});
    if (high < black_ink_level && high - low < black_ink_spread) return {0, 0, 0};
    return ink;
}

void paint_out(SplashBitmap& bitmap, double dpi, const text_box& box)
{
    const pixel_rect r = pixels_of(bitmap, dpi, box, 1);
    const rgb_colour paper = paper_around(bitmap, r);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            unsigned char* p = pixel(bitmap, x, y);
            for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(paper[c]);
        }
}
