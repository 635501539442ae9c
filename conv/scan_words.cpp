#include "conv/scan_words.h"

#include "TK/tk_trace.h"
#include "rtf/collection/TextPage.h"
#include "rtf/model/font_classify.h"
#include "rtf/model/pdf_width_getter.h"
#include "rtf/model/rtf_fonts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double min_confidence = 40;     // of 100: a word read with less stays in the picture
constexpr double height_share = 0.92;     // a line's height from descenders to ascenders, of its size
constexpr double common_size_spread = 0.1; // sizes this close to the page's usual size are that size
constexpr double min_size = 4;            // points
constexpr double precise_scale = 10;      // faces are compared at this many times the size
// The plain faces a scan's text is set in, the first where widths cannot tell.
constexpr int face_rows[] = {10, 20, 70}; // Arial, Times New Roman, Calibri
// Ascent and descent of those faces, of the size.
constexpr double face_ascent = 0.9;
constexpr double face_descent = -0.22;

// A word that is taken in, in points and straightened, with its characters.
struct scan_word {
    std::vector<Unicode32> chars;
    std::vector<double> lefts; // each character's start
    double right = 0;
    double width = 0;          // as scanned
    text_box box{};            // as scanned, unstraightened
};

struct scan_line {
    double baseline = 0;
    double size = 0;
    std::vector<scan_word> words;
};

std::vector<Unicode32> code_points(const std::string& utf8)
{
    std::vector<Unicode32> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        Unicode32 u = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k) u = (u << 6) | (utf8[i + k] & 0x3F);
        i += length;
        if (u > 0x20) points.push_back(u);
    }
    return points;
}

// Turns page points about the page's middle by the skew, so that lines run level.
class straightener {
public:
    straightener(double angle, double cx, double cy) : c(std::cos(angle)), s(std::sin(angle)), cx(cx), cy(cy) {}
    double x(double px, double py) const { return cx + (px - cx) * c + (py - cy) * s; }
    double y(double px, double py) const { return cy - (px - cx) * s + (py - cy) * c; }

private:
    double c, s, cx, cy;
};

// The median slope of the lines' baselines.
double skew_of(const std::vector<recognized_line>& lines)
{
    std::vector<double> angles;
    for (const recognized_line& line : lines)
        if (line.x2 > line.x1) angles.push_back(std::atan2(line.y2 - line.y1, line.x2 - line.x1));
    if (angles.empty()) return 0;
    std::nth_element(angles.begin(), angles.begin() + angles.size() / 2, angles.end());
    return angles[angles.size() / 2];
}

// The baseline's height at x, in the image's pixels.
double baseline_at(const recognized_line& line, double x)
{
    if (line.x2 == line.x1) return line.y1;
    return line.y1 + (x - line.x1) * (line.y2 - line.y1) / (line.x2 - line.x1);
}

scan_word word_of(const recognized_word& word, const recognized_line& line, double scale, const straightener& level)
{
    scan_word w;
    w.box = {word.box.left * scale, word.box.top * scale, word.box.right * scale, word.box.bottom * scale};
    w.width = w.box.xMax - w.box.xMin;
    const auto start = [&](int px) { return level.x(px * scale, baseline_at(line, px) * scale); };
    for (const recognized_symbol& symbol : word.symbols)
        for (Unicode32 u : code_points(symbol.utf8)) {
            w.chars.push_back(u);
            w.lefts.push_back(start(symbol.box.left));
        }
    if (w.chars.empty()) {
        w.chars = code_points(word.utf8);
        for (std::size_t i = 0; i < w.chars.size(); ++i)
            w.lefts.push_back(start(word.box.left + static_cast<int>((word.box.right - word.box.left) * i / w.chars.size())));
    }
    w.right = std::max(start(word.box.right), w.lefts.empty() ? 0 : w.lefts.back());
    return w;
}

std::vector<scan_line> lines_of(const std::vector<recognized_line>& lines, double scale, const straightener& level)
{
    std::vector<scan_line> taken;
    for (const recognized_line& line : lines) {
        scan_line l;
        const double mx = (line.x1 + line.x2) / 2.0 * scale, my = (line.y1 + line.y2) / 2.0 * scale;
        l.baseline = level.y(mx, my);
        l.size = std::max(min_size, std::round(2 * line.height * scale / height_share) / 2);
        for (const recognized_word& word : line.words) {
            if (word.confidence < min_confidence) continue;
            scan_word w = word_of(word, line, scale, level);
            if (!w.chars.empty()) l.words.push_back(std::move(w));
        }
        if (!l.words.empty()) taken.push_back(std::move(l));
    }
    return taken;
}

// Lines of body text measure a little differently each: those close to the page's usual
// size take it, so that one paragraph keeps one size.
void even_sizes(std::vector<scan_line>& lines)
{
    if (lines.empty()) return;
    std::vector<double> sizes;
    for (const scan_line& line : lines) sizes.push_back(line.size);
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    const double usual = sizes[sizes.size() / 2];
    for (scan_line& line : lines)
        if (std::fabs(line.size - usual) <= common_size_spread * usual) line.size = usual;
}

const RtfFontEntry& row_numbered(int number)
{
    for (const RtfFontEntry& row : rtf_font_table)
        if (row.number == number) return row;
    return rtf_font_table[0];
}

// The face in which the words measure closest to their scanned widths.
const RtfFontEntry& fitting_face(const std::vector<scan_line>& lines)
{
    pdf_width_getter& widths = pdf_width_getter::instance();
    const RtfFontEntry* best = &row_numbered(face_rows[0]);
    double bestMisfit = 0;
    for (int number : face_rows) {
        const RtfFontEntry& row = row_numbered(number);
        double measured = 0, scanned = 0;
        for (const scan_line& line : lines) {
            // Measured large, where whole pixels round off little.
            widths.set_font(row.face(), static_cast<float>(line.size * precise_scale), false, false);
            for (const scan_word& word : line.words) {
                measured += widths.get_width(word.chars.data(), word.chars.size()) * 72 / precise_scale;
                scanned += word.width;
            }
        }
        const double misfit = scanned > 0 ? std::fabs(measured / scanned - 1) : 0;
        if (number == face_rows[0] || misfit < bestMisfit) best = &row, bestMisfit = misfit;
    }
    return *best;
}

std::vector<placed_char> placed_chars(const scan_word& word, double baseline)
{
    std::vector<placed_char> chars;
    for (std::size_t i = 0; i < word.chars.size(); ++i) {
        const double next = i + 1 < word.chars.size() ? word.lefts[i + 1] : word.right;
        chars.push_back({word.chars[i], word.lefts[i], baseline, std::max(0.0, next - word.lefts[i]), 0});
    }
    return chars;
}

} // namespace

std::vector<text_box> add_recognized_words(const std::vector<recognized_line>& recognized, double dpi, TextPage& page,
                                           const std::function<rgb_colour(const text_box&)>& ink_of)
{
    const double scale = 72 / dpi;
    const straightener level(skew_of(recognized), page.content().pageWidth / 2, page.content().pageHeight / 2);
    std::vector<scan_line> lines = lines_of(recognized, scale, level);
    even_sizes(lines);
    std::vector<text_box> boxes;
    if (lines.empty()) return boxes;
    const RtfFontEntry& face = fitting_face(lines);
    trace(2, "Recognised %zu lines set in %.*s", lines.size(), static_cast<int>(face.face().size()), face.face().data());
    TextFontRef* font = page.fontOfClass({&face, false, false}, face_ascent, face_descent);
    for (const scan_line& line : lines)
        for (const scan_word& word : line.words) {
            word_origin origin;
            origin.x = word.lefts.front();
            origin.y = line.baseline;
            origin.fontRef = font;
            origin.fontSize = line.size;
            const rgb_colour ink = ink_of(word.box);
            origin.colorR = ink[0], origin.colorG = ink[1], origin.colorB = ink[2];
            page.addWord(origin, placed_chars(word, line.baseline));
            boxes.push_back(word.box);
        }
    return boxes;
}
