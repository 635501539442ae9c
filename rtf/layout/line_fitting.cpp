// Fitting a line's text to the length the PDF draws it: spacing or scaling, within the
// shares that still read as the face.

#include "rtf/layout/line_fitting.h"

#include "TK/tk_numbers.h"
#include "rtf/layout/plan_parameters.h"
#include "rtf/model/TextLine.h"
#include "rtf/model/reading_axis.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace plan_parameters;

// The characters written from the line's first to its last visible one.
int visibleLength(const TextLine& line)
{
    int n = line.len;
    while (n > 0 && line.chars[n - 1] == ' ') --n;
    return n;
}

// What is to be fitted: the whole line, or, where its gaps are fitted one by one, its words.
struct fitted_span {
    double target = 0, written = 0;
    int gaps = 0; // between the characters that take the spacing
};

// A line and its words are as long as the PDF draws them along their reading direction,
// whatever their rotation.
double drawnLength(const TextLine& line)
{
    const reading_axis axis(line.rotation);
    return axis.alongMax(line) - axis.alongMin(line);
}

fitted_span lineSpan(const TextLine& line, double share)
{
    return {share * drawnLength(line), line.measure(), visibleLength(line) - 1};
}

fitted_span wordsSpan(const TextLine& line)
{
    const reading_axis axis(line.rotation);
    fitted_span span;
    for (const TextWord* w = line.firstWord; w != nullptr; w = w->next) {
        span.target += axis.alongMax(*w) - axis.alongMin(*w);
        span.written += w->measure();
        span.gaps += w->len - 1;
    }
    return span;
}

// Ideographs, kana and their full-width punctuation, which word processors set on a grid of
// their own.
bool isIdeographic(Unicode32 c)
{
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef) ||
           (c >= 0x20000 && c <= 0x3ffff);
}

bool mostlyIdeographic(const TextLine& line)
{
    return 2 * std::count_if(line.chars.begin(), line.chars.end(), isIdeographic) > line.len;
}

// A line narrower in the PDF than in the faces is spaced closer; one that would crowd its
// letters by more than a share of the size, or one wider in the PDF, is scaled instead (wide
// letter spacing reads as gaps, where readers split words), and spacing takes up what the
// whole per cent leaves. Matching metrics give neither.
line_fit fitSpan(const fitted_span& span, double size, bool placed, int leastScale = min_scale)
{
    line_fit fit;
    if (span.gaps < 1 || !(span.written > 0) || !(span.target > 0)) return fit;
    double perGap = (span.target - span.written) / span.gaps;
    if (perGap > 0 || perGap < -scaling_share * size) {
        fit.scale = std::clamp(tk_saturated_int(std::round(100 * span.target / span.written)), leastScale, max_scale);
        perGap = (span.target - span.written * fit.scale / 100) / span.gaps;
    }
    // Beyond the scales, the difference is no face's: a gap the line spans, letters the PDF
    // spreads. The spacing stays within the share that still reads as the face.
    perGap = std::clamp(perGap, -scaling_share * size, scaling_share * size);
    const double twentieths = 20 * perGap;
    fit.spacing = tk_saturated_int(placed ? std::round(twentieths) : std::floor(twentieths));
    return fit;
}

// How long the reader sets the whole line, its spaces plain, with the fit.
double setLength(const TextLine& line, const line_fit& fit)
{
    return line.measure() * fit.scale / 100 + std::max(0, visibleLength(line) - 1) * fit.spacing / 20.0;
}

// The line scaled down to its length in the PDF, where it is longer in the faces.
line_fit scaledDown(const TextLine& line, double share)
{
    line_fit fit;
    const double written = line.measure(), target = share * drawnLength(line);
    if (written > target && target > 0)
        fit.scale = std::max(min_squeezed_scale, tk_saturated_int(std::floor(100 * target / written)));
    return fit;
}

} // namespace

// A line placed on the page fits each gap between words on its own, and a justified line
// only its words, its spaces being the reader's to stretch, as long as its words with plain
// spaces still fit its length; other lines that flow in paragraphs come out a little
// shorter than in the PDF, never longer, so that the reader breaks them where the PDF does.
line_fit fitLine(const TextLine& line, bool placed, bool justified, bool squeezed)
{
    const double share = placed ? 1 : flowing_width_share;
    // Spacing would pull apart the joined letters of right-to-left scripts, and fight the
    // grid on which word processors set ideographs: such a line is only ever scaled down,
    // when squeezed.
    if (line.rightToLeft || mostlyIdeographic(line)) return squeezed ? scaledDown(line, share) : line_fit{};
    const double size = line.averageFontSize();
    if (placed && line.rotation == 0) {
        line_fit fit = fitSpan(wordsSpan(line), size, true);
        fit.ownGaps = true;
        return fit;
    }
    if (justified) {
        const line_fit fit = fitSpan(wordsSpan(line), size, placed);
        if (setLength(line, fit) <= share * drawnLength(line)) return fit;
    }
    return fitSpan(lineSpan(line, share), size, placed, squeezed ? min_squeezed_scale : min_scale);
}

// The spacing after the space before a word of a line whose gaps are fitted one by one:
// the previous word stands where the PDF has it and ends where its letters, scaled and
// spaced, take it; the space takes the rest of the way to where the PDF has this word.
int gapSpacing(const TextWord& previous, const TextWord& word, const line_fit& fit)
{
    const double scale = fit.scale / 100.0;
    const double previousEnd = previous.xMin + previous.measure() * scale + previous.len * fit.spacing / 20.0;
    return tk_saturated_int(std::round(20 * (word.xMin - previousEnd - word.measureSpace() * scale)));
}

double widestWordSet(const TextLine& line)
{
    const line_fit fit = fitLine(line, false, false);
    double widest = 0;
    for (const TextWord* w = line.firstWord; w != nullptr; w = w->next)
        if (w->len > 1) widest = std::max(widest, w->measure() * fit.scale / 100 + w->len * fit.spacing / 20.0);
    return widest;
}

double lineSet(const TextLine& line)
{
    return setLength(line, fitLine(line, false, false));
}

int bulletHalfPoints(const TextWord& word)
{
    return tk_saturated_int(bullet_half_points_per_size * word.effectiveSize());
}
