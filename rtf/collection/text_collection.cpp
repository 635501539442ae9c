// Glyphs to words: the page's collection side, fed by the output device's callbacks.

#include "PDFR/baseline_axis.h"
#include "PDFR/pdf_ulin.h"
#include "rtf/collection/TextPage.h"
#include "rtf/collection/collection_parameters.h"
#include "rtf/model/accents.h"
#include "rtf/model/model_parameters.h"
#include "rtf/model/reading_axis.h"

#include <GfxFont.h>
#include <GfxState.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace collection_parameters;
using model_parameters::default_ascent;
using model_parameters::default_descent;

// Within the limit; not a number is not.
bool within(double value, double limit)
{
    return std::fabs(value) <= limit;
}

// Type 3 fonts state their size in their own units: guess the scale from the width of
// an 'm', of a single letter, or of any glyph. The widths are in text space, where a font
// matrix that flips x makes them negative: the scale is their size.
double type3_size_factor(const Gfx8BitFont& font)
{
    const auto width = [&font](int code) { return std::fabs(font.getWidth(static_cast<unsigned char>(code))); };
    int m_code = -1, letter_code = -1, any_code = -1;
    for (int code = 0; code < 256; ++code) {
        const char* name = font.getCharName(code);
        if (name == nullptr) continue;
        if (name[0] == 'm' && name[1] == '\0') m_code = code;
        const bool single_letter = ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')) && name[1] == '\0';
        if (letter_code < 0 && single_letter) letter_code = code;
        if (any_code < 0 && width(code) > 0) any_code = code;
    }
    double factor = 1;
    double w = 0;
    if (m_code >= 0 && (w = width(m_code)) > 0) factor = w / generic_m_width;
    else if (letter_code >= 0 && (w = width(letter_code)) > 0) factor = w / generic_letter_width;
    else if (any_code >= 0 && (w = width(any_code)) > 0) factor = w / generic_letter_width;
    const double* matrix = font.getFontMatrix();
    if (matrix[0] != 0) factor *= std::fabs(matrix[3] / matrix[0]);
    return factor;
}

// The font transformation, which for Type 3 fonts includes the font matrix.
std::array<double, 4> font_transform(GfxState* state, const GfxFont* font)
{
    std::array<double, 4> m;
    state->getFontTransMat(&m[0], &m[1], &m[2], &m[3]);
    if (font != nullptr && font->getType() == fontType3) {
        const double* f = font->getFontMatrix();
        return {f[0] * m[0] + f[1] * m[2], f[0] * m[1] + f[1] * m[3], f[2] * m[0] + f[3] * m[2],
                f[2] * m[1] + f[3] * m[3]};
    }
    return m;
}

// The rotation quadrant from the font transformation. (m[0], m[1]) is where the glyphs
// advance on the page, (m[2], m[3]) where their tops point (y grows downward). A font
// matrix that flips the glyphs (browsers' Type 3 fonts) sets the two against each other:
// such text reads the way it advances, so only glyphs that both advance and stand
// against the page's reading direction read upside down (or upward).
int rotation_of(GfxState* state, const GfxFont* font)
{
    const std::array<double, 4> m = font_transform(state, font);
    if (std::fabs(m[0] * m[3]) > std::fabs(m[1] * m[2])) return m[0] > 0 || m[3] < 0 ? 0 : 2;
    return m[1] > 0 || m[2] > 0 ? 1 : 3;
}

// Upright glyphs of a vertical font set down the page: they read as text turned downward.
bool is_upright_vertical(GfxState* state, const GfxFont* font)
{
    return font != nullptr && font->getWMode() == 1 && rotation_of(state, font) == 0;
}

// The direction the glyphs read in on the page.
int reading_rotation_of(GfxState* state, const GfxFont* font)
{
    return is_upright_vertical(state, font) ? 1 : rotation_of(state, font);
}

// The baseline is the text space's x axis on the page.
bool baseline_on_axis(GfxState* state)
{
    const std::array<double, 4> m = font_transform(state, state->getFont().get());
    return baselineOnAxis(m[0], m[1]);
}

// Does an advance run against the reading direction of the rotation?
bool runs_backward(int rotation, double w1, double h1)
{
    const reading_axis axis(rotation);
    return axis.forward() ? axis.along(w1, h1) < 0 : axis.along(w1, h1) > 0;
}

font_facts facts_of(const GfxFont& font)
{
    font_facts facts;
    if (font.getName()) facts.base = *font.getName();
    if (const GooString* embedded = font.getEmbeddedFontName()) facts.embedded = embedded->toStr();
    facts.fixed_width = font.isFixedWidth();
    facts.serif = font.isSerif();
    facts.bold = font.isBold();
    facts.italic = font.isItalic();
    return facts;
}

// The font's classification and extent, worked out once per page; text drawn without a
// font is Arial with a generous extent.
std::unique_ptr<TextFontRef> font_ref_of(const std::shared_ptr<GfxFont>& font)
{
    if (!font) return std::make_unique<TextFontRef>(nullptr, classify_font(nullptr), default_ascent, default_descent);
    const font_facts facts = facts_of(*font);
    return std::make_unique<TextFontRef>(font, classify_font(&facts), font->getAscent(), font->getDescent());
}

} // namespace

void TextPage::selectFont(GfxState* state)
{
    const std::shared_ptr<GfxFont>& font = state->getFont();
    currentFont = nullptr;
    for (const auto& ref : fontRefs)
        if (ref->is(font.get())) currentFont = ref.get();
    if (currentFont == nullptr) {
        fontRefs.push_back(font_ref_of(font));
        currentFont = fontRefs.back().get();
    }
    currentFontSize = state->getTransformedFontSize();
    if (font && font->getType() == fontType3)
        currentFontSize *= type3_size_factor(static_cast<const Gfx8BitFont&>(*font));
}

void TextPage::startWord(GfxState* state, double x0, double y0)
{
    if (openWord) {
        if (!stringHeld) {
            ++nestedStarts;
        } else {
            nextStringStarted = true;
            nextStringX = x0;
            nextStringY = y0;
        }
        return;
    }
    if (currentFont == nullptr) selectFont(state);
    word_origin origin;
    state->transform(x0, y0, &origin.x, &origin.y);
    if (!within(currentFontSize, max_font_size) || !within(origin.x, max_coordinate) ||
        !within(origin.y, max_coordinate))
        return;
    origin.rotation = reading_rotation_of(state, state->getFont().get());
    origin.upright = is_upright_vertical(state, state->getFont().get());
    origin.userX = x0;
    origin.userY = y0;
    origin.streamPos = streamPos;
    origin.fontRef = currentFont;
    origin.fontSize = currentFontSize;
    GfxRGB rgb;
    state->getFillRGB(&rgb);
    origin.colorR = rgb.r / 255;
    origin.colorG = rgb.g / 255;
    origin.colorB = rgb.b / 255;
    origin.invisible = (state->getRender() & 3) == 3;
    openWord = std::make_unique<TextWord>(origin);
}

void TextPage::finishWord()
{
    if (nestedStarts > 0) {
        --nestedStarts;
        return;
    }
    accentHeld = false;
    stringHeld = false;
    nextStringStarted = false;
    if (openWord) storeWord(std::move(openWord));
}

void TextPage::endString(GfxState* state)
{
    if (nestedStarts > 0 || !openWord || openWord->len == 0) {
        finishWord();
        return;
    }
    accentHeld = isSpacingAccent(openWord->chars[openWord->len - 1]);
    stringHeld = true;
    nextStringStarted = false;
    state->getFillRGB(&heldColour);
}

void TextPage::endPage()
{
    if (stringHeld) finishWord();
}

// The next string goes on with the held word only where nothing but the gap could part
// them: the same font, size, colour and direction.
bool TextPage::continuesHeldWord(GfxState* state) const
{
    GfxRGB colour;
    state->getFillRGB(&colour);
    return currentFont == openWord->fontRef && currentFontSize == openWord->fontSize && colour == heldColour &&
           reading_rotation_of(state, state->getFont().get()) == openWord->rotation;
}

void TextPage::storeWord(std::unique_ptr<TextWord> word)
{
    if (word->len == 0) return;
    pageText.wordPools[word->rotation]->insertWord(std::move(word));
}

// The break tests between the open word and a glyph at device (x1, y1).
bool TextPage::glyphEndsWord(double x1, double y1)
{
    const TextWord& w = *openWord;
    const double e = w.edges[w.len - 1];
    const reading_axis axis(w.rotation);
    const double along = axis.along(x1, y1), b = axis.across(x1, y1);
    const double delta = axis.forward() ? along - e : e - along;
    const double gap = axis.forward() ? along - axis.farEdge(w) : axis.farEdge(w) - along;
    const double s = w.fontSize;
    const double shift = std::fabs(b - w.baseline);
    if (std::fabs(delta) < duplicate_max_along * s && shift < duplicate_max_across * s) {
        prevGlyphDuplicate = true;
        return true;
    }
    const bool ends = prevGlyphDuplicate || gap < -max_overlap_gap * s || gap > word_break_gap * s ||
                      shift > max_baseline_shift;
    prevGlyphDuplicate = false;
    return ends;
}

// A glyph at text-space (x, y) and device (devX, devY), with its advance without the
// character and word spacing in text space (dx, dy) and on the device (w, h).
struct TextPage::placed_glyph {
    double x, y, devX, devY, dx, dy, w, h;
};

TextPage::placed_glyph TextPage::placeGlyph(GfxState* state, double x, double y, double dx, double dy, CharCode code)
{
    placed_glyph g{x, y, 0, 0, dx, dy, 0, 0};
    state->transform(x, y, &g.devX, &g.devY);
    double spacing = state->getCharSpace();
    if (code == 0x20) spacing += state->getWordSpace();
    double sx, sy;
    state->textTransformDelta(spacing * state->getHorizScaling(), 0, &sx, &sy);
    g.dx -= sx;
    g.dy -= sy;
    state->transformDelta(g.dx, g.dy, &g.w, &g.h);
    return g;
}

// Glyphs off the page, with numbers beyond any page, and tiny glyphs beyond the cap are dropped.
bool TextPage::keepsGlyph(const placed_glyph& g)
{
    if (!(g.devX >= 0 && g.devX <= pageText.pageWidth && g.devY >= 0 && g.devY <= pageText.pageHeight)) return false;
    if (!within(g.w, max_coordinate) || !within(g.h, max_coordinate) || !within(currentFontSize, max_font_size))
        return false;
    // Tiny on the page, not only on a page shrunk to the paper.
    const double tiny = tiny_glyph_size * pageScale;
    return !(std::fabs(g.w) < tiny && std::fabs(g.h) < tiny && ++tinyGlyphCount > max_tiny_glyphs);
}

void TextPage::addGlyph(GfxState* state, double x, double y, double dx, double dy, CharCode code, int nBytes,
                        const Unicode* u, int uLen)
{
    const placed_glyph g = placeGlyph(state, x, y, dx, dy, code);
    if (!keepsGlyph(g) || !baseline_on_axis(state)) {
        streamPos += nBytes;
        return;
    }
    if (uLen == 1 && u[0] == 0x20) {
        if (stringHeld) finishWord();
        if (openWord) ++openWord->streamLen;
        streamPos += nBytes;
        finishWord();
        return;
    }
    if (openWord && openWord->len > 0) {
        // A word held for an accent's letter ends unless this glyph is the letter; any
        // other glyph starts its string's word afresh.
        const bool accent = accentHeld, held = stringHeld;
        if (accent || glyphEndsWord(g.devX, g.devY) || (held && !continuesHeldWord(state))) {
            if (foldsAccent(g, nBytes, u, uLen)) return;
            endWordAt(state, held);
            if (accent) prevGlyphDuplicate = false;
        }
        stringHeld = accentHeld = false;
    } else {
        prevGlyphDuplicate = false;
    }
    if (uLen > 0) appendGlyph(state, g, code, u, uLen);
    if (openWord) openWord->streamLen += nBytes;
    streamPos += nBytes;
}

// Ends the open word; after a held word the next one starts where its string began.
void TextPage::endWordAt(GfxState* state, bool held)
{
    const bool started = held && nextStringStarted;
    const double x0 = nextStringX, y0 = nextStringY;
    finishWord();
    if (started) startWord(state, x0, y0);
}

// An accent drawn apart overlaps its letter, which would end the word: the two fold into
// the composed letter instead.
bool TextPage::foldsAccent(const placed_glyph& g, int nBytes, const Unicode* u, int uLen)
{
    if (uLen != 1 || !openWord->foldAccent(g.devX, g.devY, g.w, g.h, u[0])) return false;
    accentHeld = stringHeld = false;
    prevGlyphDuplicate = false;
    openWord->streamLen += nBytes;
    streamPos += nBytes;
    return true;
}

// Adds the glyph's characters to the open word, opening one where none is; a glyph that
// advances against the reading direction starts a new word at its far end.
void TextPage::appendGlyph(GfxState* state, placed_glyph g, CharCode code, const Unicode* u, int uLen)
{
    if (!openWord) startWord(state, g.x, g.y);
    if (openWord && runs_backward(openWord->rotation, g.w, g.h)) {
        finishWord();
        startWord(state, g.x + g.dx, g.y + g.dy);
        g.devX += g.w;
        g.devY += g.h;
        g.w = -g.w;
        g.h = -g.h;
    }
    // No word opens at a start beyond any page or with a font size beyond reason.
    if (!openWord) return;
    const double w = g.w / uLen, h = g.h / uLen;
    if (openWord->len == 0 && isListBullet(code) && isListBullet(u[0])) openWord->startsWithBullet = true;
    for (int i = 0; i < uLen; ++i) addChar(*openWord, g.devX + i * w, g.devY + i * h, w, h, u[i]);
}

void TextPage::addChar(TextWord& word, double x, double y, double dx, double dy, Unicode32 u)
{
    word.addChar(x, y, dx, dy, u);
    if (ruleLines != nullptr &&
        ruleLines->process_as_underline(std::min(x, word.xMin), x + dx, y, word.colorR, word.colorG, word.colorB))
        word.underlined = true;
}

void TextPage::addLink(double x1, double y1, double x2, double y2, const std::string& uri)
{
    linkUris.push_back(uri);
    const std::string* link = &linkUris.back();
    for (const auto& pool : pageText.wordPools) {
        for (int bucket = pool->firstBucket; bucket <= pool->lastBucket; ++bucket) {
            for (TextWord* word = pool->getPool(bucket); word != nullptr; word = word->next) {
                if (word->startX >= x1 && word->startX <= x2 && word->startY >= y1 && word->startY <= y2)
                    word->link = link;
            }
        }
    }
}
