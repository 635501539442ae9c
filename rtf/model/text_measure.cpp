// Widths of words and lines in their RTF faces, which the writers compare with the
// widths the text has in the PDF.

#include "rtf/model/TextLine.h"
#include "rtf/model/model_parameters.h"
#include "rtf/model/pdf_width_getter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace model_parameters;

// Faces are measured at this size and scaled, so small sizes keep their precision.
constexpr float reference_size = 192;

measured_font face_of(const TextWord& word)
{
    return {word.faceName, reference_size, word.isBold, word.isItalic};
}

// Points at the given size from inches at the reference size.
double scaled(double inches, double size)
{
    return inches * size / reference_size * 72;
}

// A space at the given size in the word's face.
double space_width(const TextWord& word, double size)
{
    return scaled(pdf_width_getter::instance().get_width(face_of(word), " "), size);
}

// The gap between neighbours of a line on the page; words in the order of right-to-left
// reading follow one another leftward.
double gapOnPage(const TextWord& previous, const TextWord& w)
{
    const bool leftward = (previous.rightToLeft || w.rightToLeft) && w.xMin < previous.xMin;
    return leftward ? previous.xMin - w.xMax : w.xMin - previous.xMax;
}

} // namespace

double TextWord::measure() const
{
    return scaled(pdf_width_getter::instance().get_width(face_of(*this), chars.data(), chars.size()), writtenSize());
}

double TextWord::measureSpace() const
{
    return space_width(*this, writtenSize());
}

double TextLine::measure() const
{
    double width = 0;
    int p = 0;
    double previousRight = 0;
    bool previousSpace = false;
    const TextWord* last = nullptr;
    for (const TextWord* w = firstWord; w != nullptr && p < len; w = w->next) {
        if (previousRight != 0) {
            if (chars[p] == ' ') {
                width += space_width(*w, w->writtenSize());
                ++p;
            } else {
                double gap = gapOnPage(*last, *w);
                if (gap > wide_gap_share * w->fontSize && previousSpace) gap = space_width(*w, w->writtenSize());
                width += gap;
            }
        }
        width += w->measure();
        previousRight = w->xMax;
        previousSpace = w->spaceFollows;
        p += w->len;
        last = w;
    }
    return width;
}

double TextLine::readerAscent() const
{
    double ascent = 0;
    for (const TextWord* w = firstWord; w != nullptr; w = w->next)
        ascent = std::max(ascent, pdf_width_getter::instance().ascent(face_of(*w)) * w->writtenSize());
    return ascent;
}

double TextLine::fittedWidth() const
{
    double width = 0;
    const TextWord* previous = nullptr;
    for (const TextWord* w = firstWord; w != nullptr; w = w->next) {
        width += w->measure();
        if (previous != nullptr) width += gapOnPage(*previous, *w);
        previous = w;
    }
    if (lastWord != nullptr && lastWord->spaceFollows) width += lastWord->spaceWidth * lastWord->fontSize;
    if (len >= short_line_chars || len <= 0) return width;
    return width * std::pow(short_line_base / len, 1 / short_line_root);
}
