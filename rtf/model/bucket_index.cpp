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
        const piece& p = pieces[order[position]];
        if (node == nullptr) {
            if (followsAll(word, p.mostStart)) {
                previous = p.last;
                continue;
            }
            node = p.first;
        }
        for (;; node = node->next) {
            if (word.compareAlong(*node) <= 0) return previous;
            previous = node;
            if (node == p.last) break;
        }
    }
    return previous;
}

void bucket_index::linked(TextWord* previous, TextWord* word)
{
    const int id = previous != nullptr ? previous->bucketPiece : order.front();
    piece& p = pieces[id];
    if (previous == nullptr) p.first = word;
    else if (previous == p.last) p.last = word;
    ++p.count;
    p.mostStart = std::max(p.mostStart, word->primaryStart());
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
}

void bucket_index::drop(int id)
{
    const std::size_t position = positions[id];
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(position));
    for (std::size_t i = position; i < order.size(); ++i) positions[order[i]] = i;
}
