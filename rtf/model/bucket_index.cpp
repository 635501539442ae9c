#include "rtf/model/bucket_index.h"

#include "rtf/model/TextWord.h"
#include "rtf/model/model_parameters.h"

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

bucket_index::bucket_index(TextWord* head)
{
    for (TextWord* w = head; w != nullptr;) {
        const int id = static_cast<int>(pieces.size());
        TextWord* first = w;
        TextWord* last = w;
        int count = 0;
        double mostStart = nothing;
        for (; w != nullptr && count < piece_words; w = w->next, ++count) {
            last = w;
            w->bucketPiece = id;
            mostStart = std::max(mostStart, w->primaryStart());
        }
        addPiece(first, last, count, order.size());
        pieces[id].mostStart = mostStart;
    }
    rebuildBounds();
}

TextWord* bucket_index::placeFor(const TextWord& word, TextWord* start) const
{
    std::size_t position = 0;
    TextWord* node = nullptr;
    if (start != nullptr) {
        position = positions[start->bucketPiece];
        if (start == pieces[order[position]].last) ++position;
        else node = start->next;
    }
    TextWord* previous = start;
    for (; position < order.size(); ++position, node = nullptr) {
        if (node == nullptr) {
            const std::size_t unfollowed = firstUnfollowed(word, position);
            if (unfollowed > position) previous = pieces[order[unfollowed - 1]].last;
            position = unfollowed;
            if (position == order.size()) break;
            node = pieces[order[position]].first;
        }
        const piece& p = pieces[order[position]];
        for (;; node = node->next) {
            if (word.compareAlong(*node) <= 0) return previous;
            previous = node;
            if (node == p.last) break;
        }
    }
    return previous;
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
    const int id = previous != nullptr ? previous->bucketPiece : order.front();
    piece& p = pieces[id];
    if (previous == nullptr) p.first = word;
    else if (previous == p.last) p.last = word;
    ++p.count;
    p.mostStart = std::max(p.mostStart, word->primaryStart());
    setBound(id);
    word->bucketPiece = id;
    if (p.count >= 2 * piece_words) split(id);
}

bool bucket_index::unlinking(TextWord* previous, TextWord* word)
{
    piece& p = pieces[word->bucketPiece];
    if (p.count == 1) {
        drop(word->bucketPiece);
        return !order.empty();
    }
    // The piece keeps other words, so the neighbours named here are its own.
    if (word == p.first) p.first = word->next;
    if (word == p.last) p.last = previous;
    --p.count;
    return true;
}

int bucket_index::addPiece(TextWord* first, TextWord* last, int count, std::size_t position)
{
    const int id = static_cast<int>(pieces.size());
    pieces.push_back({first, last, count, nothing});
    positions.push_back(position);
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(position), id);
    for (std::size_t i = position + 1; i < order.size(); ++i) positions[order[i]] = i;
    return id;
}

// Cuts a piece in two halves, each bounded anew by its own words.
void bucket_index::split(int id)
{
    const int kept = pieces[id].count / 2;
    TextWord* last = pieces[id].first;
    double keptMost = last->primaryStart();
    for (int i = 1; i < kept; ++i) {
        last = last->next;
        keptMost = std::max(keptMost, last->primaryStart());
    }
    const piece whole = pieces[id];
    pieces[id].last = last;
    pieces[id].count = kept;
    pieces[id].mostStart = keptMost;
    const int second = addPiece(last->next, whole.last, whole.count - kept, positions[id] + 1);
    double secondMost = nothing;
    for (TextWord* w = last->next;; w = w->next) {
        w->bucketPiece = second;
        secondMost = std::max(secondMost, w->primaryStart());
        if (w == whole.last) break;
    }
    pieces[second].mostStart = secondMost;
    rebuildBounds();
}

void bucket_index::drop(int id)
{
    const std::size_t position = positions[id];
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(position));
    for (std::size_t i = position; i < order.size(); ++i) positions[order[i]] = i;
    rebuildBounds();
}
