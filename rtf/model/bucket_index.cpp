/*
 * Cuts a crowded bucket's chain into pieces of consecutive words, each keeping its words, their
 * primary starts and bounds of their starts and along extents, so searches can pass a whole piece
 * on its bounds. order lists piece ids in chain order and positions maps an id back to its place
 * there; ids are never reused, and a dropped piece stays as an empty slot. A heap over the
 * positions holds the largest start bound beneath each node. The pool reports each link and
 * unlink, and pieces that reach twice piece_words are split.
 */
#include "rtf/model/bucket_index.h"

#include "rtf/model/TextWord.h"
#include "rtf/model/model_parameters.h"
#include "rtf/model/reading_axis.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double nothing = -std::numeric_limits<double>::infinity();

// Does word follow every word that starts no further along than mostStart? The same
// arithmetic as TextWord::compareAlong, which rounds monotonically.
bool followsAll(const TextWord& word, double mostStart)
{
    return word.primaryStart() - mostStart > model_parameters::along_tolerance;
}

} // namespace

void bucket_index::piece::take(TextWord* word, std::size_t at)
{
    const double start = word->primaryStart();
    words.insert(words.begin() + static_cast<std::ptrdiff_t>(at), word);
    starts.insert(starts.begin() + static_cast<std::ptrdiff_t>(at), start);
    // Values are only widened here: removals leave mostStart and the extent as they were, so they
    // stay bounds rather than exact values until bound() recomputes them.
    mostStart = std::max(mostStart, start);
    const reading_axis axis(word->rotation);
    const double alongMin = axis.alongMin(*word), alongMax = axis.alongMax(*word);
    extent.leastMin = std::min(extent.leastMin, alongMin), extent.mostMin = std::max(extent.mostMin, alongMin);
    extent.leastMax = std::min(extent.leastMax, alongMax), extent.mostMax = std::max(extent.mostMax, alongMax);
}

void bucket_index::piece::bound()
{
    const std::vector<TextWord*> own = std::move(words);
    *this = piece{};
    for (TextWord* w : own) take(w, words.size());
}

bucket_index::bucket_index(TextWord* head)
{
    for (TextWord* w = head; w != nullptr;) {
        piece cut;
        // Pieces of piece_words words in chain order, the last one possibly shorter; each is
        // appended at the end of order.
        for (; w != nullptr && cut.words.size() < piece_words; w = w->next) cut.take(w, cut.words.size());
        const int id = addPiece(std::move(cut), order.size());
        for (TextWord* member : pieces[id].words) member->bucketPiece = id;
    }
    rebuildBounds();
}

TextWord* bucket_index::placeFor(const TextWord& word, TextWord* start) const
{
    const double wordStart = word.primaryStart();
    std::size_t position = 0;
    std::size_t from = 0; // the first word of the piece at position to compare with
    if (start != nullptr) {
        position = positions[start->bucketPiece];
        // The search resumes just after the last inserted word, inside its piece, without
        // consulting the heap for that first piece.
        from = indexInPiece(*start) + 1;
    }
    TextWord* previous = start;
    for (; position < order.size(); ++position, from = 0) {
        if (from == 0) {
            const std::size_t unfollowed = firstUnfollowed(word, position);
            // Each skipped piece ends with a word the new one follows, so the last of them becomes
            // previous.
            if (unfollowed > position) previous = pieces[order[unfollowed - 1]].words.back();
            position = unfollowed;
            if (position == order.size()) break;
        }
        // The same arithmetic as TextWord::compareAlong.
        const piece& p = pieces[order[position]];
        for (std::size_t i = from; i < p.words.size(); ++i) {
            if (!(wordStart - p.starts[i] > model_parameters::along_tolerance)) return previous;
            previous = p.words[i];
        }
    }
    return previous;
}

std::size_t bucket_index::indexInPiece(const TextWord& word) const
{
    const std::vector<TextWord*>& words = pieces[word.bucketPiece].words;
    return static_cast<std::size_t>(std::find(words.begin(), words.end(), &word) - words.begin());
}

// The first position from `from` on whose piece holds a word that word may not follow;
// the pieces' count when there is none. Subtrees of pieces it follows are passed whole.
std::size_t bucket_index::firstUnfollowed(const TextWord& word, std::size_t from) const
{
    return firstUnfollowed(word, from, 1, 0, leaves);
}

std::size_t bucket_index::firstUnfollowed(const TextWord& word, std::size_t from, std::size_t node, std::size_t lo,
                                          std::size_t hi) const
{
    // Padding leaves hold minus infinity, which every word follows, so they are never returned;
    // subtrees lying wholly before from count as passed.
    if (hi <= from || followsAll(word, bounds[node])) return order.size();
    if (hi - lo == 1) return lo;
    const std::size_t mid = (lo + hi) / 2;
    const std::size_t left = firstUnfollowed(word, from, 2 * node, lo, mid);
    return left != order.size() ? left : firstUnfollowed(word, from, 2 * node + 1, mid, hi);
}

// The bounds of the pieces in list order, in a heap whose inner nodes hold the largest
// bound below them.
void bucket_index::rebuildBounds()
{
    // leaves rounds the piece count up to a power of two: five pieces give 8 leaves at
    // bounds[8..12], with 13 to 15 left at minus infinity and node 1 as the root.
    leaves = 1;
    while (leaves < order.size()) leaves *= 2;
    bounds.assign(2 * leaves, nothing);
    for (std::size_t i = 0; i < order.size(); ++i) bounds[leaves + i] = pieces[order[i]].mostStart;
    for (std::size_t node = leaves - 1; node >= 1; --node) bounds[node] = std::max(bounds[2 * node], bounds[2 * node + 1]);
}

void bucket_index::setBound(int id)
{
    std::size_t node = leaves + positions[id];
    bounds[node] = pieces[id].mostStart;
    for (node /= 2; node >= 1; node /= 2) bounds[node] = std::max(bounds[2 * node], bounds[2 * node + 1]);
}

void bucket_index::linked(TextWord* previous, TextWord* word)
{
    // A word that heads the bucket joins the first piece at its front; order.front() needs a
    // piece, and unlinking reports when the last one goes so the pool can discard the index.
    const int id = previous != nullptr ? previous->bucketPiece : order.front();
    const std::size_t at = previous != nullptr ? indexInPiece(*previous) + 1 : 0;
    piece& p = pieces[id];
    p.take(word, at);
    setBound(id);
    word->bucketPiece = id;
    if (p.words.size() >= 2 * piece_words) split(id);
}

bool bucket_index::unlinking(TextWord* word)
{
    const int id = word->bucketPiece;
    piece& p = pieces[id];
    // The last word of a piece takes the piece with it; false means no piece is left and the pool
    // drops the whole index.
    if (p.words.size() == 1) {
        drop(id);
        return !order.empty();
    }
    const auto at = static_cast<std::ptrdiff_t>(indexInPiece(*word));
    p.words.erase(p.words.begin() + at);
    p.starts.erase(p.starts.begin() + at);
    return true;
}

int bucket_index::addPiece(piece added, std::size_t position)
{
    const int id = static_cast<int>(pieces.size());
    pieces.push_back(std::move(added));
    positions.push_back(position);
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(position), id);
    for (std::size_t i = position + 1; i < order.size(); ++i) positions[order[i]] = i;
    return id;
}

// Cuts a piece in two halves, each bounded anew by its own words.
void bucket_index::split(int id)
{
    // A piece of 2*piece_words words keeps the first piece_words and passes the rest to a new
    // piece right after it.
    const auto kept = static_cast<std::ptrdiff_t>(pieces[id].words.size() / 2);
    piece second;
    second.words.assign(pieces[id].words.begin() + kept, pieces[id].words.end());
    second.bound();
    pieces[id].words.resize(static_cast<std::size_t>(kept));
    pieces[id].bound();
    const int added = addPiece(std::move(second), positions[id] + 1);
    for (TextWord* w : pieces[added].words) w->bucketPiece = added;
    // The piece count changed, so the whole heap is laid out again rather than updated by
    // setBound.
    rebuildBounds();
}

void bucket_index::drop(int id)
{
    const std::size_t position = positions[id];
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(position));
    for (std::size_t i = position; i < order.size(); ++i) positions[order[i]] = i;
    // The slot stays so the ids other words hold in bucketPiece remain valid; only its contents
    // are emptied.
    pieces[id] = piece{};
    rebuildBounds();
}
