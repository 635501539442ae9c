#include "rtf/model/right_to_left.h"

#include "rtf/model/TextLine.h"
#include "rtf/model/line_rules.h"
#include "rtf/model/model_parameters.h"
#include "rtf/model/owned_chain.h"
#include "rtf/model/presentation_forms.h"
#include "rtf/model/reading_axis.h"
#include "rtf/model/unicode_direction.h"

#include <algorithm>
#include <vector>

namespace {

using namespace model_parameters;

enum class direction { neutral, left_to_right, right_to_left };

// Numbers keep their order inside right-to-left text, Arabic-Indic digits too.
bool readsRightToLeft(Unicode32 c)
{
    return isStrongRightToLeft(c) && !isDigit(c);
}

bool readsLeftToRight(Unicode32 c)
{
    return isStrongLeftToRight(c) || isDigit(c);
}

// The majority of the word's characters that have a direction.
direction directionOf(const TextWord& w)
{
    int rtl = 0, ltr = 0;
    for (const Unicode32 c : w.chars) {
        if (readsRightToLeft(c)) ++rtl;
        else if (readsLeftToRight(c)) ++ltr;
    }
    if (rtl > ltr) return direction::right_to_left;
    return ltr > 0 ? direction::left_to_right : direction::neutral;
}

// Turns characters from page order into reading order: all of them reversed, then each
// run of left-to-right characters (with the neutral ones between them) back again.
void reverseToReadingOrder(std::vector<Unicode32>& chars, std::vector<double>& edges)
{
    std::reverse(chars.begin(), chars.end());
    std::reverse(edges.begin(), edges.end());
    const auto end = chars.end();
    for (auto i = chars.begin(); i != end;) {
        if (!readsLeftToRight(*i)) {
            ++i;
            continue;
        }
        auto runEnd = std::find_if(i, end, readsRightToLeft);
        while (!readsLeftToRight(*(runEnd - 1))) --runEnd;
        std::reverse(i, runEnd);
        i = runEnd;
    }
}

// A mark that leads the word belongs after the letter it sits on.
void moveLeadingMarks(std::vector<Unicode32>& chars)
{
    const auto letter = std::find_if_not(chars.begin(), chars.end(), isCombiningMark);
    if (letter != chars.begin() && letter != chars.end()) std::rotate(chars.begin(), letter, letter + 1);
}

// Presentation forms become the letters they present, sharing their width.
void expandPresentationForms(std::vector<Unicode32>& chars, std::vector<double>& edges)
{
    const bool any = std::any_of(chars.begin(), chars.end(), [](Unicode32 c) { return !presentedLetters(c).empty(); });
    if (!any) return;
    std::vector<Unicode32> letters;
    std::vector<double> letterEdges;
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const std::span<const uint16_t> presented = presentedLetters(chars[k]);
        if (presented.empty()) {
            letters.push_back(chars[k]);
            letterEdges.push_back(edges[k]);
            continue;
        }
        const double step = (edges[k + 1] - edges[k]) / static_cast<double>(presented.size());
        for (std::size_t i = 0; i < presented.size(); ++i) {
            letters.push_back(presented[i]);
            letterEdges.push_back(edges[k] + static_cast<double>(i) * step);
        }
    }
    letterEdges.push_back(edges.back());
    chars = std::move(letters);
    edges = std::move(letterEdges);
}

// Is the gap between the run and w covered by a letter without advance? Line building
// puts such a letter after the letters on both sides of it.
bool gapCovered(const TextWord& w, double runEnd, double space)
{
    const reading_axis axis(w.rotation);
    for (const TextWord* v = w.next; v != nullptr && takesNoPlace(*v, w.fontSize); v = v->next)
        if (axis.start(*v) - runEnd < space && axis.end(*v) - axis.start(w) > -space) return true;
    return false;
}

// Marks drawn right after their letter belong to it, however far they hang over the gap
// beside it: w's marks after a letter of the run, or the run's marks after w.
bool marksOfLetter(const TextWord& w, const std::vector<TextWord*>& run)
{
    const auto after = [](const TextWord& mark, const TextWord& letter) {
        return letter.streamPos + letter.streamLen == mark.streamPos;
    };
    if (consistsOfMarks(w))
        return std::any_of(run.begin(), run.end(), [&](const TextWord* p) { return after(w, *p); });
    return std::all_of(run.begin(), run.end(), [](const TextWord* p) { return consistsOfMarks(*p); }) &&
           std::any_of(run.begin(), run.end(), [&](const TextWord* p) { return after(*p, w); });
}

// The run of words from first that touch or overlap one another and read right to left.
std::vector<TextWord*> rightToLeftRun(TextWord* first)
{
    const reading_axis axis(first->rotation);
    const double space = word_space_share * first->fontSize;
    std::vector<TextWord*> run{first};
    double runEnd = axis.end(*first);
    for (TextWord* w = first->next; w != nullptr; w = w->next) {
        if (directionOf(*w) != direction::right_to_left) break;
        if (!consistsOfMarks(*w) && (w->fontRef != first->fontRef || w->fontSize != first->fontSize)) break;
        if (axis.start(*w) - runEnd >= space && !gapCovered(*w, runEnd, space) && !marksOfLetter(*w, run)) break;
        run.push_back(w);
        runEnd = std::max(runEnd, axis.end(*w));
    }
    return run;
}

// Were the pieces, in the order of the content stream, drawn from left to right? Within a
// piece the letters advance, so each letter after its first counts as a step to the right;
// between pieces the step goes where the next piece starts. The majority of the steps
// decides, so that words drawn one after another each from right to left read as such.
bool drawnLeftToRight(const std::vector<TextWord*>& pieces)
{
    const reading_axis axis(pieces.front()->rotation);
    int rightward = 0, leftward = 0;
    const TextWord* previous = nullptr;
    for (const TextWord* w : pieces) {
        const auto letters = std::count_if(w->chars.begin(), w->chars.end(), [](Unicode32 c) { return !isCombiningMark(c); });
        if (letters == 0) continue;
        rightward += static_cast<int>(letters) - 1;
        if (previous != nullptr) (axis.start(*w) < axis.start(*previous) ? leftward : rightward) += 1;
        previous = w;
    }
    return previous == nullptr || rightward > leftward;
}

// The run's characters in the order of the content stream, read right to left: producers
// that draw glyph by glyph from right to left give the reading order, those that draw
// from left to right (marks before their letters) the reverse of it.
void collectInReadingOrder(std::vector<TextWord*> run, std::vector<Unicode32>& chars, std::vector<double>& edges)
{
    std::stable_sort(run.begin(), run.end(), [](const TextWord* a, const TextWord* b) { return a->streamPos < b->streamPos; });
    for (const TextWord* w : run) {
        chars.insert(chars.end(), w->chars.begin(), w->chars.end());
        edges.insert(edges.end(), w->edges.begin(), w->edges.begin() + w->len);
    }
    edges.push_back(run.back()->edges[run.back()->len]);
    if (drawnLeftToRight(run)) reverseToReadingOrder(chars, edges);
    moveLeadingMarks(chars);
}

// Makes the run one word, in reading order, in the place of its first word.
TextWord* gatherRun(TextLine& line, TextWord* before, const std::vector<TextWord*>& run)
{
    std::vector<Unicode32> chars;
    std::vector<double> edges;
    collectInReadingOrder(run, chars, edges);
    expandPresentationForms(chars, edges);
    TextWord* word = run.front();
    for (std::size_t i = 1; i < run.size(); ++i) {
        const TextWord& piece = *run[i];
        word->xMin = std::min(word->xMin, piece.xMin);
        word->xMax = std::max(word->xMax, piece.xMax);
        word->yMin = std::min(word->yMin, piece.yMin);
        word->yMax = std::max(word->yMax, piece.yMax);
        word->streamPos = std::min(word->streamPos, piece.streamPos);
        word->streamLen += piece.streamLen;
        word->underlined = word->underlined || piece.underlined;
        unlinkFromChain(line.firstWord, word, run[i]).reset();
    }
    word->chars = std::move(chars);
    word->edges = std::move(edges);
    word->len = static_cast<int>(word->chars.size());
    word->rightToLeft = true;
    if (before == nullptr) line.firstWord = word;
    return word;
}

// The direction each word reads in on a line: its own, or for a word without one (digits
// count as left to right), that of the words on both sides when they agree, else the line's.
std::vector<direction> resolveDirections(const std::vector<TextWord*>& words, direction lineDirection)
{
    std::vector<direction> own(words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
        own[i] = words[i]->rightToLeft ? direction::right_to_left : directionOf(*words[i]);
    std::vector<direction> resolved = own;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (own[i] != direction::neutral) continue;
        std::size_t after = i;
        while (after < words.size() && own[after] == direction::neutral) ++after;
        direction previous = lineDirection, next = lineDirection;
        for (std::size_t j = i; j-- > 0;)
            if (own[j] != direction::neutral) {
                previous = own[j];
                break;
            }
        if (after < words.size()) next = own[after];
        resolved[i] = previous == next ? previous : lineDirection;
    }
    return resolved;
}

// The words' indices in reading order: a right-to-left line is read from its right end, its left-to-right runs each from their
// own left end; a left-to-right line reads its right-to-left runs from their right end.
std::vector<std::size_t> readingOrder(const std::vector<direction>& directions, direction lineDirection)
{
    const std::size_t n = directions.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = lineDirection == direction::right_to_left ? n - 1 - i : i;
    const direction turned =
        lineDirection == direction::right_to_left ? direction::left_to_right : direction::right_to_left;
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i;
        while (end < n && directions[order[end]] == turned) ++end;
        std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(end));
        i = end == i ? i + 1 : end;
    }
    return order;
}

direction lineDirectionOf(const std::vector<TextWord*>& words)
{
    int rtl = 0, ltr = 0;
    for (const TextWord* w : words)
        for (const Unicode32 c : w->chars) {
            if (readsRightToLeft(c)) ++rtl;
            else if (isStrongLeftToRight(c)) ++ltr;
        }
    return rtl > ltr ? direction::right_to_left : direction::left_to_right;
}

// Relinks the line's words in the given order; a space follows a word where one followed
// it on the page, and between words that were not neighbours there.
void relink(TextLine& line, const std::vector<TextWord*>& words, const std::vector<std::size_t>& order)
{
    std::vector<bool> spaceAfter(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) spaceAfter[i] = words[i]->spaceFollows;
    for (std::size_t k = 0; k < order.size(); ++k) {
        TextWord* w = words[order[k]];
        if (k + 1 == order.size()) {
            w->next = nullptr;
            w->spaceFollows = spaceAfter.back();
            continue;
        }
        const std::size_t a = order[k], b = order[k + 1];
        w->next = words[b];
        w->spaceFollows = a + 1 == b ? spaceAfter[a] : b + 1 == a ? spaceAfter[b] : true;
    }
    line.firstWord = words[order.front()];
    line.lastWord = words[order.back()];
}

} // namespace

bool consistsOfMarks(const TextWord& word)
{
    return word.len > 0 && std::all_of(word.chars.begin(), word.chars.end(), isCombiningMark);
}

void gatherRightToLeftWords(TextLine& line)
{
    TextWord* before = nullptr;
    for (TextWord* w = line.firstWord; w != nullptr; before = w, w = w->next)
        if (directionOf(*w) == direction::right_to_left) w = gatherRun(line, before, rightToLeftRun(w));
    TextWord* last = line.firstWord;
    while (last != nullptr && last->next != nullptr) last = last->next;
    line.lastWord = last;
}

void orderRightToLeftLine(TextLine& line)
{
    // Most lines hold no right-to-left word: they cost one walk and no allocation.
    bool anyRightToLeft = false;
    for (const TextWord* w = line.firstWord; w != nullptr && !anyRightToLeft; w = w->next)
        anyRightToLeft = w->rightToLeft;
    if (!anyRightToLeft) return;
    std::vector<TextWord*> words;
    for (TextWord* w = line.firstWord; w != nullptr; w = w->next) words.push_back(w);
    const direction lineDirection = lineDirectionOf(words);
    line.rightToLeft = lineDirection == direction::right_to_left;
    const std::vector<direction> directions = resolveDirections(words, lineDirection);
    for (std::size_t i = 0; i < words.size(); ++i) {
        TextWord& w = *words[i];
        if (directions[i] != direction::right_to_left || w.rightToLeft) continue;
        w.rightToLeft = true;
        reverseToReadingOrder(w.chars, w.edges);
    }
    relink(line, words, readingOrder(directions, lineDirection));
}
