// Words of one rotation kept in baseline buckets of four points, each bucket a list
// ordered along the reading direction. The pool owns its words.
#pragma once

#include "TK/tk_numbers.h"
#include "rtf/model/TextWord.h"
#include "rtf/model/bucket_index.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

class TextWordPool {
public:
    static constexpr double buckets_per_point = 0.25;
    // Buckets on either side of a new pool's first word. A word outside the present range
    // adds at least as many buckets as the pool has, so a block's small pool stays small
    // and a page's grows in few steps.
    static constexpr int first_margin = 4;

    TextWordPool() = default;
    ~TextWordPool();
    TextWordPool(const TextWordPool&) = delete;
    TextWordPool& operator=(const TextWordPool&) = delete;

    static int bucketOf(double baseline) { return tk_saturated_int(baseline * buckets_per_point); }

    // Inserts before the first word it does not follow, so among level words the newest
    // comes first; words arriving in reading order take the last-insert shortcut.
    void insertWord(std::unique_ptr<TextWord> word);

    int firstBucket = 0;
    int lastBucket = -1;
    TextWord* getPool(int bucket) const { return buckets[bucket - firstBucket]; }
    bool empty() const { return lastBucket < firstBucket; }
    // The bucket of a baseline, clamped to the buckets present.
    int clampedBucket(double baseline) const;
    // Unlinks word from bucket, where it follows previous (null: it heads the bucket).
    [[nodiscard]] std::unique_ptr<TextWord> unlink(int bucket, TextWord* previous, TextWord* word);
    // The first word of the bucket for which fits holds, and the word before it (null: it
    // heads the bucket); a crowded bucket passes over runs of words for which noneFits(an
    // upper bound of their primary starts) holds. A long walk indexes the bucket.
    template <class NoneFits, class Fits>
    std::pair<TextWord*, TextWord*> firstFitting(int bucket, const NoneFits& noneFits, const Fits& fits)
    {
        if (const bucket_index* index = indexOf(bucket)) return index->find(noneFits, fits);
        TextWord* previous = nullptr;
        TextWord* w = getPool(bucket);
        std::size_t walked = 0;
        for (; w != nullptr && !fits(*w); previous = w, w = w->next) ++walked;
        if (walked >= bucket_index::piece_words) makeIndex(bucket);
        return {previous, w};
    }
    // Does some word of the bucket pass test? A crowded bucket passes over the pieces for
    // which mayHold(their extent bounds) does not hold. A long walk indexes the bucket.
    template <class MayHold, class Test> bool anyWord(int bucket, const MayHold& mayHold, const Test& test)
    {
        if (const bucket_index* index = indexOf(bucket)) return index->any(mayHold, test);
        std::size_t walked = 0;
        bool found = false;
        for (const TextWord* w = getPool(bucket); w != nullptr && !found; w = w->next, ++walked) found = test(*w);
        if (walked >= bucket_index::piece_words) makeIndex(bucket);
        return found;
    }
    // Takes the first word of the first non-empty bucket, unless a bucket up to three after
    // the start so far begins further back along the reading direction: that bucket becomes
    // the start, and the look-ahead moves on with it. Null when no word is left.
    std::unique_ptr<TextWord> takeStartWord();

private:
    void coverBucket(int bucket);
    // The crowded bucket's index, or null.
    bucket_index* indexOf(int bucket) const
    {
        return indexes.empty() ? nullptr : indexes[static_cast<std::size_t>(bucket - firstBucket)].get();
    }
    void makeIndex(int bucket);
    void forgetLastInsert()
    {
        lastInserted = nullptr;
        lastInsertedBucket = -1;
    }

    std::vector<TextWord*> buckets;
    // Per bucket, the index of a crowded one; empty while no bucket is crowded.
    std::vector<std::unique_ptr<bucket_index>> indexes;
    TextWord* lastInserted = nullptr;
    int lastInsertedBucket = -1;
    // No bucket before this one holds a word: the start-word search begins here.
    int firstFilled = std::numeric_limits<int>::max();
};
