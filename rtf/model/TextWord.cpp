#include "rtf/model/TextWord.h"

#include "TK/tk_trace.h"
#include "rtf/model/TextFontRef.h"
#include "rtf/model/accents.h"
#include "rtf/model/model_parameters.h"
#include "rtf/model/reading_axis.h"
#include "rtf/model/unicode_direction.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace model_parameters;

// Room for most words at once; longer ones grow geometrically.
constexpr std::size_t initial_chars = 16;

} // namespace

bool isListBullet(Unicode32 c)
{
    switch (c) {
    case 1: case 2: case 3: case 4: case 128: case 149: case 150: case 165: case 183: case 216: case 8226:
        return true;
    default:
        return false;
    }
}

TextWord::TextWord(const word_origin& origin)
    : rotation(origin.rotation),
      startX(origin.userX),
      startY(origin.userY),
      streamPos(origin.streamPos),
      fontRef(origin.fontRef),
      fontSize(origin.fontSize),
      colorR(origin.colorR),
      colorG(origin.colorG),
      colorB(origin.colorB),
      invisible(origin.invisible)
{
    classify();
    setSecondaryBounds(origin.x, origin.y, fontRef->ascent() * fontSize, fontRef->descent() * fontSize);
    if (origin.upright && rotation == 1) {
        xMin = origin.x;
        xMax = origin.x + fontSize;
        textFlow = 1;
    }
}

void TextWord::classify()
{
    const font_class& font = fontRef->classification();
    rtfFontTag = font.row->tag();
    faceName = font.row->face();
    fixedPitch = font.row->fixedPitch();
    isBold = font.isBold;
    isItalic = font.isItalic;
    spaceWidth = fontRef->spaceWidthAt(fontSize);
}

// The bounds across the reading direction; level bounds become one point thick.
void TextWord::setSecondaryBounds(double x, double y, double ascent, double descent)
{
    const reading_axis axis(rotation);
    baseline = axis.across(x, y);
    // Glyphs ascend against the direction in which the next line lies.
    double low = axis.acrossForward() ? baseline - ascent : baseline + descent;
    double high = axis.acrossForward() ? baseline - descent : baseline + ascent;
    if (low == high) low = baseline, high = baseline + 1;
    // A font whose ascent lies below its descent still gives an ordered box.
    if (low > high) std::swap(low, high);
    if (axis.horizontal()) {
        yMin = low;
        yMax = high;
    } else {
        xMin = low;
        xMax = high;
        textFlow = rotation == 1 ? 3 : 2;
    }
}

void TextWord::addChar(double x, double y, double dx, double dy, Unicode32 u)
{
    if (chars.capacity() == 0) {
        chars.reserve(initial_chars);
        edges.reserve(initial_chars + 1);
    }
    chars.push_back(u);
    edges.resize(len + 2);
    const reading_axis axis(rotation);
    const double near = axis.along(x, y), far = near + axis.along(dx, dy);
    edges[len] = near;
    edges[len + 1] = far;
    // Right-to-left text drawn glyph by glyph puts a letter after its mark, before the
    // mark's place: the box starts where the letter does. And a mark without advance,
    // drawn inside its letter, does not pull the box's end back.
    const double sign = axis.forward() ? 1 : -1;
    if (len == 0) {
        axis.nearEdge(*this) = near;
        axis.farEdge(*this) = far;
    } else {
        if (sign * near < sign * axis.nearEdge(*this) && std::all_of(chars.begin(), chars.end() - 1, isCombiningMark))
            axis.nearEdge(*this) = near;
        if (!isCombiningMark(u) || sign * far > sign * axis.farEdge(*this)) axis.farEdge(*this) = far;
    }
    ++len;
    trace(1, "TextWord::addChar(x=%lg, y=%lg, y_base=%f, c='%c', c16='%x%x') ", x, y, baseline,
          static_cast<char>(u), (u >> 8) & 0xff, u & 0xff);
}

// TeX draws "é" as an acute accent, then an "e" moved back under it; other producers draw
// the letter first. The accent's middle lies over the letter:
//
//      ´          accent: the word's last character, or the glyph
//     [e]         letter: the other one
bool TextWord::foldAccent(double x, double y, double dx, double dy, Unicode32 u)
{
    if (len == 0) return false;
    const bool accentFirst = isSpacingAccent(chars[len - 1]);
    if (!accentFirst && !isSpacingAccent(u)) return false;
    const Unicode32 letter = accentFirst ? u : chars[len - 1], accent = accentFirst ? chars[len - 1] : u;
    const Unicode32 composed = composeAccent(letter, accent);
    const Unicode32 mark = composed == 0 && isStrongLeftToRight(letter) ? combiningAccent(accent) : 0;
    if (composed == 0 && mark == 0) return false;
    const reading_axis axis(rotation);
    const double near = axis.along(x, y), far = near + axis.along(dx, dy);
    const double accentMiddle = accentFirst ? (edges[len - 1] + edges[len]) / 2 : (near + far) / 2;
    const double letterNear = accentFirst ? near : edges[len - 1], letterFar = accentFirst ? far : edges[len];
    if (accentMiddle <= std::min(letterNear, letterFar) || accentMiddle >= std::max(letterNear, letterFar)) return false;
    if (!(std::fabs(axis.across(x, y) - baseline) <= accent_max_shift * fontSize)) return false;
    chars[len - 1] = composed != 0 ? composed : letter;
    if (accentFirst) {
        edges[len - 1] = near;
        axis.farEdge(*this) = edges[len] = far;
        // A word that began with the accent takes the letter's place and baseline.
        if (len == 1) {
            axis.nearEdge(*this) = near;
            moveAcross(axis.across(x, y) - baseline);
        }
    }
    if (mark != 0) appendMark(mark);
    return true;
}

// A combining mark takes no room: it ends where its letter ends.
void TextWord::appendMark(Unicode32 mark)
{
    chars.push_back(mark);
    edges.push_back(edges[len]);
    ++len;
}

void TextWord::moveAcross(double shift)
{
    baseline += shift;
    if (reading_axis(rotation).horizontal()) {
        yMin += shift;
        yMax += shift;
    } else {
        xMin += shift;
        xMax += shift;
    }
}

void TextWord::merge(const TextWord& other)
{
    trace(1, "TextWord::merge");
    xMin = std::min(xMin, other.xMin);
    xMax = std::max(xMax, other.xMax);
    yMin = std::min(yMin, other.yMin);
    yMax = std::max(yMax, other.yMax);
    if (len < other.len) {
        isBold = other.isBold;
        isItalic = other.isItalic;
        underlined = other.underlined;
    }
    if (colorR == 0 && colorG == 0 && colorB == 0) {
        colorR = other.colorR;
        colorG = other.colorG;
        colorB = other.colorB;
    }
    chars.insert(chars.end(), other.chars.begin(), other.chars.end());
    edges.resize(len);
    edges.insert(edges.end(), other.edges.begin(), other.edges.end());
    len += other.len;
    streamLen += other.streamLen;
}

double TextWord::primaryStart() const
{
    return reading_axis(rotation).start(*this);
}

int TextWord::compareAlong(const TextWord& other) const
{
    const double d = primaryStart() - other.primaryStart();
    if (d < -along_tolerance) return -1;
    if (d > along_tolerance) return 1;
    return 0;
}

double TextWord::gapTo(const TextWord& other) const
{
    const reading_axis axis(rotation);
    return axis.start(other) - axis.end(*this);
}

double TextWord::gapToStart(double start) const
{
    return start - reading_axis(rotation).end(*this);
}
