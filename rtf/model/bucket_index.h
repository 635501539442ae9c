// A shortcut through the word list of one crowded pool bucket. An insert walks the list
// to the first word it does not follow; on a line of thousands of words drawn in random
// order that walk made the page quadratic. The index cuts the list into consecutive
// pieces, each with an upper bound of its words' primary starts, kept in a heap of the
// largest bounds, so the walk passes every run of pieces whose words the new word
// certainly follows in logarithmic time. A piece keeps its words and their starts in
// arrays, so the walk inside it reads adjacent memory rather than the scattered words.
#pragma once

#include "rtf/model/TextWord.h"

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

class bucket_index {
public:
    // Words a piece holds when it is made; a piece twice as long is cut in two.
    static constexpr std::size_t piece_words = 64;

    // Where a piece's words lie along the reading axis, in page coordinates: bounds of
    // their alongMin and of their alongMax (some may lie less far out).
    struct extent_bounds {
        double leastMin, mostMin, leastMax, mostMax;
    };

    // Indexes the list that starts at head (not empty).
    explicit bucket_index(TextWord* head);

    // The word after which word goes: the last word before the first one, from the
    // word after start (null: from the list's head), that word does not follow along
    // the reading direction; null for the head.
    TextWord* placeFor(const TextWord& word, TextWord* start) const;
    // The first word of the list for which fits holds, and the word before it (null: it
    // heads the list); passes over every piece for which noneFits(its bound of the
    // words' primary starts) holds.
    template <class NoneFits, class Fits>
    std::pair<TextWord*, TextWord*> find(const NoneFits& noneFits, const Fits& fits) const
    {
        TextWord* previous = nullptr;
        for (const int id : order) {
            const piece& p = pieces[static_cast<std::size_t>(id)];
            if (noneFits(p.mostStart)) {
                previous = p.words.back();
                continue;
            }
            for (TextWord* w : p.words) {
                if (fits(*w)) return {previous, w};
                previous = w;
            }
        }
        return {previous, nullptr};
    }
    // Does some word of the list pass test? Passes over every piece for which
    // mayHold(its extent bounds) does not hold.
    template <class MayHold, class Test> bool any(const MayHold& mayHold, const Test& test) const
    {
        for (const int id : order) {
            const piece& p = pieces[static_cast<std::size_t>(id)];
            if (!mayHold(p.extent)) continue;
            for (const TextWord* w : p.words)
                if (test(*w)) return true;
        }
        return false;
    }
    // Notes word, just linked into the list after previous (null: at its head).
    void linked(TextWord* previous, TextWord* word);
    // Notes that word leaves the list. False when the list is empty now.
    bool unlinking(TextWord* word);

private:
    struct piece {
        std::vector<TextWord*> words; // in list order
        std::vector<double> starts;   // their primary starts
        // No word of the piece starts further along (it may start less far).
        double mostStart = -std::numeric_limits<double>::infinity();
        extent_bounds extent{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};

        // Takes word, at index at, into the piece.
        void take(TextWord* word, std::size_t at);
        // Bounds the piece anew by its own words.
        void bound();
    };

    // Where word stands among its piece's words.
    std::size_t indexInPiece(const TextWord& word) const;
    std::size_t firstUnfollowed(const TextWord& word, std::size_t from) const;
    std::size_t firstUnfollowed(const TextWord& word, std::size_t from, std::size_t node, std::size_t lo,
                                std::size_t hi) const;
    void rebuildBounds();
    void setBound(int id);
    int addPiece(piece added, std::size_t position);
    void split(int id);
    void drop(int id);

    std::vector<piece> pieces;          // by id; ids stay while the index lives
    std::vector<int> order;             // the ids in list order
    std::vector<std::size_t> positions; // of each id in order
    std::size_t leaves = 1;             // of the bounds' heap: the pieces' count, rounded up to a power of two
    std::vector<double> bounds;         // the pieces' bounds in list order, and the largest below each node
};
