/*
 * Keeps each bucket's chain ordered as words arrive, widens the bucket range on either side when a
 * baseline falls outside it, and hands out start words from the earliest filled buckets. A bucket
 * whose insert or search walks bucket_index::piece_words words or more gets a bucket_index, which
 * learns of each word after it is linked and before it is unlinked. The last insert is remembered
 * so words arriving in reading order resume their walk from it.
 */
#include "rtf/model/TextWordPool.h"

#include "rtf/model/owned_chain.h"

#include <algorithm>

TextWordPool::~TextWordPool()
{
    for (TextWord* head : buckets) deleteChain(head);
}

void TextWordPool::coverBucket(int bucket)
{
    if (empty()) {
        // A first word gets first_margin buckets on each side: a baseline of 100 is bucket 25, so
        // buckets 21 to 29.
        firstBucket = bucket - first_margin;
        lastBucket = bucket + first_margin;
        buckets.assign(lastBucket - firstBucket + 1, nullptr);
        return;
    }
    const int margin = std::max(first_margin, static_cast<int>(buckets.size()));
    if (bucket < firstBucket) {
        // Grows past the word's bucket by at least the pool's size: with buckets 10 to 18 and a
        // word in bucket 8, a margin of 9 makes added 11 and the range start at -1.
        const int added = firstBucket - (bucket - margin);
        buckets.insert(buckets.begin(), added, nullptr);
        if (!indexes.empty()) {
            indexes.resize(buckets.size());
            // The new empty slots were appended, so rotating moves them to the front and each
            // existing index keeps its bucket.
            std::rotate(indexes.begin(), indexes.end() - added, indexes.end());
        }
        firstBucket -= added;
    } else if (bucket > lastBucket) {
        const int added = bucket + margin - lastBucket;
        buckets.insert(buckets.end(), added, nullptr);
        if (!indexes.empty()) indexes.resize(buckets.size());
        lastBucket += added;
    }
}

void TextWordPool::insertWord(std::unique_ptr<TextWord> word)
{
    const int bucket = bucketOf(word->baseline);
    coverBucket(bucket);
    TextWord* start = nullptr;
    if (bucket == lastInsertedBucket && word->compareAlong(*lastInserted) > 0) start = lastInserted;
    bucket_index* index = indexOf(bucket);
    TextWord* previous = start;
    bool crowded = false;
    if (index != nullptr) {
        previous = index->placeFor(*word, start);
    } else {
        std::size_t walked = 0;
        for (TextWord* current = start != nullptr ? start->next : getPool(bucket);
             current != nullptr && word->compareAlong(*current) > 0; current = current->next, ++walked)
            previous = current;
        crowded = walked >= bucket_index::piece_words;
    }
    lastInserted = linkIntoChain(buckets[bucket - firstBucket], previous, std::move(word));
    lastInsertedBucket = bucket;
    firstFilled = std::min(firstFilled, bucket);
    if (index != nullptr) index->linked(previous, lastInserted);
    else if (crowded) makeIndex(bucket);
}

// A bucket whose inserts walk far gets an index from then on.
void TextWordPool::makeIndex(int bucket)
{
    if (indexes.empty()) indexes.resize(buckets.size());
    indexes[static_cast<std::size_t>(bucket - firstBucket)] = std::make_unique<bucket_index>(getPool(bucket));
}

int TextWordPool::clampedBucket(double baseline) const
{
    return std::clamp(bucketOf(baseline), firstBucket, lastBucket);
}

std::unique_ptr<TextWord> TextWordPool::unlink(int bucket, TextWord* previous, TextWord* word)
{
    if (word == lastInserted) forgetLastInsert();
    if (bucket_index* index = indexOf(bucket); index != nullptr && !index->unlinking(word))
        indexes[static_cast<std::size_t>(bucket - firstBucket)].reset();
    return unlinkFromChain(buckets[bucket - firstBucket], previous, word);
}

std::unique_ptr<TextWord> TextWordPool::takeStartWord()
{
    int start = std::max(firstBucket, firstFilled);
    while (start <= lastBucket && getPool(start) == nullptr) ++start;
    firstFilled = start;
    if (start > lastBucket) return nullptr;
    // The bound is read again each turn, so moving start moves the look-ahead: with start 5, a
    // head further back in bucket 7 lets the loop run on to bucket 10.
    for (int bucket = start + 1; bucket <= std::min(start + 3, lastBucket); ++bucket) {
        const TextWord* head = getPool(bucket);
        if (head != nullptr && head->compareAlong(*getPool(start)) < 0) start = bucket;
    }
    return unlink(start, nullptr, getPool(start));
}
