/*
 * Builds one line from the words of a block and turns them into text. appendWord is called once
 * per word in order along the line; it links the word into the chain the line owns, widens the
 * box, sets rises between neighbours and keeps character-weighted size sums. joinWords is then
 * called once: it marks spaces, merges touching words, orders right-to-left text and fills chars,
 * edges and columns, which are only valid after it has run.
 */
#include "rtf/model/TextLine.h"

#include "TK/tk_numbers.h"
#include "rtf/model/model_parameters.h"
#include "rtf/model/owned_chain.h"
#include "rtf/model/reading_axis.h"
#include "rtf/model/right_to_left.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

using namespace model_parameters;

constexpr Unicode32 space_char = 0x20;
constexpr Unicode32 hyphen_minus = 0x2d;

} // namespace

TextLine::TextLine(TextBlock* blockArg, int rotationArg, double baselineArg)
    : block(blockArg), rotation(rotationArg), baseline(baselineArg)
{
}

TextLine::~TextLine()
{
    deleteChain(firstWord);
}

// The smaller of two neighbouring words of different sizes on shifted baselines is raised
// or lowered against the other, by the baseline difference in half points.
void apply_rise_rule(TextWord& word, TextWord& previous)
{
    const double shift = std::fabs(word.baseline - previous.baseline);
    if (shift <= min_rise || previous.riseUp != 0 || previous.riseDown != 0) return;
    if (shift >= std::min(word.fontSize, previous.fontSize)) return;
    if (word.fontSize == previous.fontSize) return;
    // With the across axis running forward, a smaller baseline value lies higher.
    const bool wordHigher = reading_axis(word.rotation).acrossForward() ? word.baseline < previous.baseline
                                                                         : word.baseline > previous.baseline;
    // A shift of 3 gives 6.5 before conversion.
    const int halfPoints = tk_saturated_int(2 * shift + 0.5);
    // Only the smaller word is set. When previous is the smaller one, its direction is the reverse
    // of word's.
    if (word.fontSize < previous.fontSize) (wordHigher ? word.riseUp : word.riseDown) = halfPoints;
    else (wordHigher ? previous.riseDown : previous.riseUp) = halfPoints;
}

void TextLine::appendWord(std::unique_ptr<TextWord> owned)
{
    TextWord* word = owned.get();
    if (lastWord != nullptr) {
        // A drop letter or a bullet does not set the line's baseline.
        if (firstWord == lastWord && firstWord->len == 1 && word->len > 1) baseline = word->baseline;
    } else {
        // Only the first word sets cellId.
        cellId = word->cellId;
    }
    linkIntoChain(firstWord, lastWord, std::move(owned));
    // The first nonzero column group seen becomes the line's, and later words without a group take
    // it.
    if (columnGroup == 0) columnGroup = word->columnGroup;
    // Must run before lastWord moves on, since extendBox treats lastWord as the previous word and
    // a null lastWord as the first word.
    extendBox(word);
    lastWord = word;
    if (word->columnGroup == 0) word->columnGroup = columnGroup;
    // Sizes are weighted by characters: 4 letters at 10 and 1 at 20 average 12.
    sizeSum += word->effectiveSize() * word->len;
    sizeChars += word->len;
}

void TextLine::extendBox(TextWord* word)
{
    if (lastWord == nullptr) {
        xMin = word->xMin, xMax = word->xMax, yMin = word->yMin, yMax = word->yMax;
        return;
    }
    xMin = std::min(xMin, word->xMin);
    xMax = std::max(xMax, word->xMax);
    apply_rise_rule(*word, *lastWord);
    yMin = std::min(yMin, word->yMin);
    yMax = std::max(yMax, word->yMax);
}

// Letter-spaced text made of one-letter words gets a threshold of 1.3 times its
// narrowest letter gap; other lines a tenth of the first word's size.
double TextLine::spaceThreshold() const
{
    const TextWord* first = firstWord;
    const double fallback = word_space_share * first->fontSize;
    // Needs at least two words, which joinWords ensures. If the first or second word has more than
    // one letter, the fallback is used.
    if (first->len > 1 || first->next->len > 1) return fallback;
    double minSpace = first->gapTo(*first->next);
    for (const TextWord* w = first->next; minSpace > 0 && w->next != nullptr; w = w->next) {
        // A longer word later in the line sets minSpace to 0, which ends the loop and gives the
        // fallback. Gaps of 2 and 1.5 give 1.95.
        if (w->next->len > 1) minSpace = 0;
        minSpace = std::min(minSpace, w->gapTo(*w->next));
    }
    return minSpace > 0 ? letter_space_factor * minSpace : fallback;
}

void TextLine::joinWords()
{
    if (firstWord != nullptr) gatherRightToLeftWords(*this);
    if (firstWord != nullptr && firstWord->next != nullptr) {
        const double space = spaceThreshold();
        const double mergeSizeDelta = merge_size_share * firstWord->fontSize;
        TextWord* w0 = firstWord;
        while (w0->next != nullptr) {
            TextWord* w1 = w0->next;
            if (w0->gapTo(*w1) >= space) {
                w0->spaceFollows = true;
                w0 = w1;
            } else if (!w0->rightToLeft && !w1->rightToLeft && w0->fontRef == w1->fontRef && std::fabs(w0->fontSize - w1->fontSize) < mergeSizeDelta &&
                       w1->streamPos == w0->streamPos + w0->streamLen) {
                w0->merge(*w1);
                unlinkFromChain(firstWord, w0, w1).reset();
            } else {
                w0 = w1;
            }
        }
        // Merges may have removed the old last word.
        lastWord = w0;
    }
    orderRightToLeftLine(*this);
    buildText();
    // Merges changed the word lengths, so the sums are rebuilt.
    sumSizes();
}

void TextLine::sumSizes()
{
    sizeSum = 0;
    sizeChars = 0;
    for (const TextWord* w = firstWord; w != nullptr; w = w->next) {
        sizeSum += w->effectiveSize() * w->len;
        sizeChars += w->len;
    }
}

void TextLine::buildText()
{
    std::size_t total = 0;
    // One extra slot per word allows for a following space.
    for (const TextWord* w = firstWord; w != nullptr; w = w->next) total += w->len + 1;
    chars.clear();
    edges.clear();
    chars.reserve(total);
    edges.reserve(total + 1);
    for (const TextWord* w = firstWord; w != nullptr; w = w->next) {
        chars.insert(chars.end(), w->chars.begin(), w->chars.end());
        edges.insert(edges.end(), w->edges.begin(), w->edges.begin() + w->len);
        if (w->spaceFollows) {
            chars.push_back(space_char);
            // A space takes its word's end edge, so edges has one entry per character plus the
            // line's end.
            edges.push_back(w->edges[w->len]);
        }
    }
    edges.push_back(lastWord != nullptr ? lastWord->edges[lastWord->len] : 0);
    len = static_cast<int>(chars.size());

    // Text is kept as Unicode, one column per character.
    columns.resize(len + 1);
    // The columns count 0 to len; assignColumns later shifts them.
    std::iota(columns.begin(), columns.end(), 0);
    encodedLen = len;
    endsWithHyphen = len > 0 && chars[len - 1] == hyphen_minus;
}

double TextLine::averageFontSize() const
{
    // A line without characters has size 0.
    return sizeChars > 0 ? sizeSum / sizeChars : 0;
}

bool TextLine::fixedPitch() const
{
    for (const TextWord* w = firstWord; w != nullptr; w = w->next)
        if (!w->fixedPitch) return false;
    // A line with no words is not fixed pitch.
    return firstWord != nullptr;
}
