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
constexpr double common_size_spread = 0.1; // sizes this close to the page's usual size are that size
constexpr double min_size = 4;            // points
// A gap of this many line heights parts a recognised line: the recogniser joins the lines of
// blocks side by side (an address beside a letter's reference block) into one.
constexpr double split_gap = 2.5;
constexpr double precise_scale = 10;      // words are measured at this many times the size
constexpr double max_width_correction = 0.2; // widths correct the sizes by at most this share
// A line whose words are this much darker than the page's words is bold. Single words vary
// too much with their letters to tell.
constexpr double bold_ink_ratio = 1.35;
// The plain faces a scan's text is set in: a sans serif face, whose ascenders rise little
// above its large small letters, or a serif face. The recogniser measures a line's height
// from its descenders to its ascenders at about these shares of the size; the words' widths
// then correct the sizes of the page.
struct scan_face {
    int row;
    double heightShare;
};
constexpr scan_face sans_face{10, 0.95};  // Arial
constexpr scan_face serif_face{20, 0.915}; // Times New Roman
constexpr double sans_ascender_share = 0.43; // ascenders over small letters' height, below: sans serif
// Ascent and descent of those faces, of the size.
constexpr double face_ascent = 0.9;
constexpr double face_descent = -0.22;

// A word that is taken in, in points and straightened, with its characters.
struct scan_word {
    std::vector<Unicode32> chars;
    std::vector<double> lefts; // each character's start
    double right = 0;
    std::vector<double> bottoms; // each character's bottom
    double inkShare = 0;         // of its box, dark
    text_box box{};              // as scanned, unstraightened
};

struct scan_line {
    double baseline = 0;
    double height = 0;     // from descenders to ascenders, as the recogniser measures it
    double ascenders = 0;  // over the height of its small letters
    double size = 0;
    bool split = false; // a part of a recognised line that held words of several lines
    bool bold = false;
    std::vector<scan_word> words;
};

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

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
    return angles.empty() ? 0 : median(angles);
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
    w.inkShare = word.inkShare;
    const auto start = [&](int px) { return level.x(px * scale, baseline_at(line, px) * scale); };
    for (const recognized_symbol& symbol : word.symbols) {
        const double middle = (symbol.box.left + symbol.box.right) / 2.0;
        w.bottoms.push_back(level.y(middle * scale, symbol.box.bottom * scale));
        for (Unicode32 u : code_points(symbol.utf8)) {
            w.chars.push_back(u);
            w.lefts.push_back(start(symbol.box.left));
        }
    }
    if (w.chars.empty()) {
        w.chars = code_points(word.utf8);
        for (std::size_t i = 0; i < w.chars.size(); ++i)
            w.lefts.push_back(start(word.box.left + static_cast<int>((word.box.right - word.box.left) * i / w.chars.size())));
    }
    w.right = std::max(start(word.box.right), w.lefts.empty() ? 0 : w.lefts.back());
    return w;
}

// Most characters sit on the baseline; the few that descend or float do not move the median
// of their bottoms. Without symbols, the recogniser's baseline under the middle.
double baseline_of(const scan_line& line, double fallback)
{
    std::vector<double> bottoms;
    for (const scan_word& word : line.words) bottoms.insert(bottoms.end(), word.bottoms.begin(), word.bottoms.end());
    return bottoms.empty() ? fallback : median(bottoms);
}

double ascender_share(const recognized_line& line)
{
    const double smallLetters = line.height - line.ascenders + line.descenders;
    return smallLetters > 0 ? line.ascenders / smallLetters : 0;
}

std::vector<scan_line> lines_of(const std::vector<recognized_line>& lines, double scale, const straightener& level)
{
    std::vector<scan_line> taken;
    for (const recognized_line& line : lines) {
        const double mx = (line.x1 + line.x2) / 2.0 * scale, my = (line.y1 + line.y2) / 2.0 * scale;
        const std::size_t first = taken.size();
        int lastRight = 0;
        for (const recognized_word& word : line.words) {
            if (word.confidence < min_confidence) continue;
            scan_word w = word_of(word, line, scale, level);
            if (w.chars.empty()) continue;
            if (taken.size() == first || word.box.left - lastRight > split_gap * line.height)
                taken.push_back({0, line.height * scale, ascender_share(line), 0, false, false, {}});
            taken.back().words.push_back(std::move(w));
            lastRight = word.box.right;
        }
        for (std::size_t i = first; i < taken.size(); ++i) {
            taken[i].baseline = baseline_of(taken[i], level.y(mx, my));
            taken[i].split = taken.size() - first > 1;
        }
    }
    return taken;
}

// The size in half points that gives the line's measured height in the face, corrected by
// the page's widths.
double size_for(const scan_line& line, const scan_face& face, double correction)
{
    return std::max(min_size, std::round(2 * correction * line.height / face.heightShare) / 2);
}

const RtfFontEntry& row_numbered(int number)
{
    for (const RtfFontEntry& row : rtf_font_table)
        if (row.number == number) return row;
    return rtf_font_table[0];
}

// The width from a word's first character to its last, as scanned and as the face sets
// it: both from the start of one ink to the start of another, so that the bearings of the
// letters, which the scan does not show, cancel out.
struct word_span {
    double scanned = 0, measured = 0;
};

word_span span_in(const scan_word& word, const RtfFontEntry& row, double size, bool bold)
{
    if (word.chars.size() < 3) return {};
    // Measured large, where whole pixels round off little.
    const measured_font font{row.face(), static_cast<float>(size * precise_scale), bold, false};
    return {word.lefts.back() - word.lefts.front(),
            pdf_width_getter::instance().get_width(font, word.chars.data(), word.chars.size() - 1) * 72 / precise_scale};
}

// Bold are the lines whose words are much darker than the page's words.
void mark_bold(std::vector<scan_line>& lines)
{
    std::vector<double> page;
    for (const scan_line& line : lines)
        for (const scan_word& word : line.words) page.push_back(word.inkShare);
    const double usual = median(page);
    for (scan_line& line : lines) {
        std::vector<double> shares;
        for (const scan_word& word : line.words) shares.push_back(word.inkShare);
        line.bold = median(shares) > bold_ink_ratio * usual;
    }
}

// Sans serif where most words' lines have the short ascenders of sans serif faces.
const scan_face& face_of(const std::vector<scan_line>& lines)
{
    std::size_t sans = 0, words = 0;
    for (const scan_line& line : lines) {
        words += line.words.size();
        if (line.ascenders < sans_ascender_share) sans += line.words.size();
    }
    return 2 * sans > words ? sans_face : serif_face;
}

// How much larger the words are than their heights make them in the face: the scanned
// widths over the widths the face sets them in.
double width_correction(const std::vector<scan_line>& lines, const scan_face& face)
{
    const RtfFontEntry& row = row_numbered(face.row);
    word_span page;
    for (const scan_line& line : lines)
        for (const scan_word& word : line.words) {
            const word_span span = span_in(word, row, line.height / face.heightShare, line.bold);
            page.scanned += span.scanned;
            page.measured += span.measured;
        }
    const double correction = page.measured > 0 ? page.scanned / page.measured : 1;
    return std::clamp(correction, 1 - max_width_correction, 1 + max_width_correction);
}

// Each line takes the size its height gives in the face. Lines of body text measure a little
// differently each: those close to the page's usual size take it, so that one paragraph
// keeps one size. So do the parts of a recognised line that the recogniser joined from
// several.
void set_sizes(std::vector<scan_line>& lines, const scan_face& face)
{
    const double correction = width_correction(lines, face);
    for (scan_line& line : lines) line.size = size_for(line, face, correction);
    std::vector<double> sizes;
    for (const scan_line& line : lines) sizes.push_back(line.size);
    const double usual = median(sizes);
    // The height of a line joined from several measures them all, not one.
    for (scan_line& line : lines)
        if (line.split || std::fabs(line.size - usual) <= common_size_spread * usual) line.size = usual;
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
    std::vector<text_box> boxes;
    if (lines.empty()) return boxes;
    mark_bold(lines);
    const scan_face& face = face_of(lines);
    set_sizes(lines, face);
    const RtfFontEntry& row = row_numbered(face.row);
    trace(2, "Recognised %zu lines set in %.*s", lines.size(), static_cast<int>(row.face().size()), row.face().data());
    TextFontRef* regular = page.fontOfClass({&row, false, false}, face_ascent, face_descent);
    TextFontRef* bold = page.fontOfClass({&row, true, false}, face_ascent, face_descent);
    for (const scan_line& line : lines)
        for (const scan_word& word : line.words) {
            word_origin origin;
            origin.x = word.lefts.front();
            origin.y = line.baseline;
            origin.fontRef = line.bold ? bold : regular;
            origin.fontSize = line.size;
            const rgb_colour ink = ink_of(word.box);
            origin.colorR = ink[0], origin.colorG = ink[1], origin.colorB = ink[2];
            page.addWord(origin, placed_chars(word, line.baseline));
            boxes.push_back(word.box);
        }
    return boxes;
}
