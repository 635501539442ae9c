/*
 * Keeps words in buckets by baseline, each bucket a singly linked list sorted by compareAlong; the
 * pool owns its words and deletes them when destroyed.
 */
#include "rtf/TextWordPool.h"

TextWordPool::~TextWordPool()
{
    for (TextWord* head : buckets) {
        while (head != nullptr) {
            TextWord* next = head->next;
            delete head;
            head = next;
        }
    }
}

// Widens the range to take in bucket with growth spare buckets beyond it on that side; with growth
// 2, an empty pool and bucket 10 give buckets 8 to 12.
void TextWordPool::coverBucket(int bucket)
{
    if (empty()) {
        firstBucket = bucket - growth;
        lastBucket = bucket + growth;
        buckets.assign(lastBucket - firstBucket + 1, nullptr);
    } else if (bucket < firstBucket) {
        const int added = firstBucket - (bucket - growth);
        buckets.insert(buckets.begin(), added, nullptr);
        firstBucket -= added;
    } else if (bucket > lastBucket) {
        const int added = bucket + growth - lastBucket;
        buckets.insert(buckets.end(), added, nullptr);
        lastBucket += added;
    }
}

void TextWordPool::insertWord(TextWord* word)
{
    const int bucket = bucketOf(word->baseline);
    coverBucket(bucket);
    TextWord* previous = nullptr;
    TextWord* current = getPool(bucket);
    // When the new word sorts past the last one inserted in the same bucket, the scan starts
    // there, so words arriving in order along a line are placed without rescanning.
    if (bucket == lastInsertedBucket && word->compareAlong(*lastInserted) > 0) {
        previous = lastInserted;
        current = lastInserted->next;
    }
    while (current != nullptr && word->compareAlong(*current) > 0) {
        previous = current;
        current = current->next;
    }
    word->next = current;
    if (previous != nullptr) previous->next = word;
    else setPool(bucket, word);
    lastInserted = word;
    lastInsertedBucket = bucket;
}
