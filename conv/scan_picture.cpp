#include "conv/scan_picture.h"

#include <splash/SplashBitmap.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr int ring_width = 2;          // pixels of paper sampled around a word
constexpr double ink_share = 0.4;      // of the way from the darkest pixel to the paper: still ink
constexpr int black_ink_level = 100;   // channels below this, close together, are black ink
constexpr int black_ink_spread = 48;
constexpr int ink_distance = 64;        // a channel this far from the paper is ink, not grain
constexpr double letter_reach = 0.6;    // of the word box's height: where its letters may still reach
constexpr int min_letter_reach = 2;     // pixels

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

// A word's pixels: its box with a pixel around it, how far its letters may reach beyond it
// (another program's text layer measures the box from its own font, not from the scan's
// letters) and the paper around it.
struct word_pixels {
    pixel_rect word, reach;
    rgb_colour paper;
};

word_pixels pixels_of_word(SplashBitmap& bitmap, double dpi, const text_box& box)
{
    word_pixels w;
    w.word = pixels_of(bitmap, dpi, box, 1);
    const int reach = std::max(min_letter_reach, static_cast<int>(letter_reach * (w.word.bottom - w.word.top)));
    w.reach = pixels_of(bitmap, dpi, box, 1 + reach);
    w.paper = paper_around(bitmap, w.word);
    return w;
}

pixel_rect grown(const pixel_rect& r, int by, SplashBitmap& bitmap)
{
    return {std::max(0, r.left - by), std::max(0, r.top - by), std::min(bitmap.getWidth(), r.right + by),
            std::min(bitmap.getHeight(), r.bottom + by)};
}

bool inside(const pixel_rect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool is_ink(const unsigned char* p, const rgb_colour& paper)
{
    int distance = 0;
    for (int c = 0; c < 3; ++c) distance = std::max(distance, std::abs(p[c] - paper[c]));
    return distance > ink_distance;
}

// The strokes around the words, sorted into their letters and what is no letter. A stroke
// (a connected run of ink) that stays where the words' letters reach is a letter, or a dot
// or accent of one, also where it runs through the boxes of several words (letters that
// touch, words set letter by letter); one that runs on beyond (a ruled line, a signature, a
// stamp) is not, and stays. Either takes the pixel around it that its edge shades.
//
//      reach  +--------------------------+
//      word   |  +--------------------+  |
//             |  |  W o r d           |  |    letters: painted out
//   ----------|--|--------------------|--|--  a ruled line: stays
//             |  +--------------------+  |
//             +--------------------------+
class stroke_map {
public:
    enum mark : unsigned char { paper_pixel, ink, letter, letter_edge, kept, halo };

    stroke_map(SplashBitmap& bitmap, const std::vector<word_pixels>& words)
        : area(bounds(bitmap, words)), width(std::max(0, area.right - area.left)),
          marks(static_cast<std::size_t>(width) * std::max(0, area.bottom - area.top), paper_pixel)
    {
        for (const word_pixels& w : words) find_ink(bitmap, w);
    }

    void sort_out()
    {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (kind(x, y) == ink) follow_stroke(x, y);
        mark_edges(kept, halo);
        mark_edges(letter, letter_edge);
    }

    // Pixels of the word's box are painted out unless a stroke that is no letter keeps
    // them; beyond the box, only the letters' own pixels.
    bool painted_out(int x, int y, const word_pixels& w)
    {
        const mark m = kind(x, y);
        if (m == kept || m == halo) return false;
        return m == letter || m == letter_edge || inside(w.word, x, y);
    }

private:
    static constexpr unsigned char reached = 0x80; // a flag beside the mark: within a word's reach

    static pixel_rect bounds(SplashBitmap& bitmap, const std::vector<word_pixels>& words)
    {
        pixel_rect all{bitmap.getWidth(), bitmap.getHeight(), 0, 0};
        for (const word_pixels& w : words) {
            const pixel_rect r = grown(w.reach, 1, bitmap);
            all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                   std::max(all.bottom, r.bottom)};
        }
        return all;
    }

    unsigned char& at(int x, int y)
    {
        return marks[static_cast<std::size_t>(y - area.top) * width + (x - area.left)];
    }
    mark kind(int x, int y) { return static_cast<mark>(at(x, y) & ~reached); }
    void set(int x, int y, mark m) { at(x, y) = static_cast<unsigned char>((at(x, y) & reached) | m); }

    // Ink is told from the paper around each word, and a ring a pixel wide beyond its reach
    // shows where a stroke runs on.
    void find_ink(SplashBitmap& bitmap, const word_pixels& w)
    {
        const pixel_rect ring = grown(w.reach, 1, bitmap);
        for (int y = ring.top; y < ring.bottom; ++y)
            for (int x = ring.left; x < ring.right; ++x) {
                if (kind(x, y) == paper_pixel && is_ink(pixel(bitmap, x, y), w.paper)) set(x, y, ink);
                if (inside(w.reach, x, y)) at(x, y) |= reached;
            }
    }

    void follow_stroke(int x, int y)
    {
        stroke.clear();
        stroke.emplace_back(x, y);
        set(x, y, letter);
        bool beyond = false;
        for (std::size_t next = 0; next < stroke.size(); ++next) {
            const auto [px, py] = stroke[next];
            beyond = beyond || !(at(px, py) & reached);
            for (int ny = py - 1; ny <= py + 1; ++ny)
                for (int nx = px - 1; nx <= px + 1; ++nx)
                    if (inside(area, nx, ny) && kind(nx, ny) == ink) {
                        set(nx, ny, letter);
                        stroke.emplace_back(nx, ny);
                    }
        }
        if (beyond)
            for (const auto& [px, py] : stroke) set(px, py, kept);
    }

    // The pixels around a stroke that its edge shades, too faint to count as ink, go with it.
    void mark_edges(mark stroke_mark, mark edge)
    {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                if (kind(x, y) != stroke_mark) continue;
                for (int ny = y - 1; ny <= y + 1; ++ny)
                    for (int nx = x - 1; nx <= x + 1; ++nx)
                        if (inside(area, nx, ny) && kind(nx, ny) == paper_pixel) set(nx, ny, edge);
            }
    }

    const pixel_rect area;
    const int width;
    std::vector<unsigned char> marks;
    std::vector<std::pair<int, int>> stroke;
};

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

void paint_out(SplashBitmap& bitmap, double dpi, const std::vector<text_box>& boxes)
{
    std::vector<word_pixels> words;
    words.reserve(boxes.size());
    for (const text_box& box : boxes) words.push_back(pixels_of_word(bitmap, dpi, box));
    stroke_map strokes(bitmap, words);
    strokes.sort_out();
    for (const word_pixels& w : words) {
        const pixel_rect r = grown(w.reach, 1, bitmap);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                if (!strokes.painted_out(x, y, w)) continue;
                unsigned char* p = pixel(bitmap, x, y);
                for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(w.paper[c]);
            }
    }
}
