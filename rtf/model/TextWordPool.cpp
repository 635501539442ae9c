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

void TextWordPool::insertWord(std::unique_ptr<TextWord> word)
{
    const int bucket = bucketOf(word->baseline);
    coverBucket(bucket);
    TextWord* previous = nullptr;
    TextWord* current = getPool(bucket);
    if (bucket == lastInsertedBucket && word->compareAlong(*lastInserted) > 0) {
        previous = lastInserted;
        current = lastInserted->next;
    }
    while (current != nullptr && word->compareAlong(*current) > 0) {
        previous = current;
        current = current->next;
    }
    lastInserted = linkIntoChain(buckets[bucket - firstBucket], previous, std::move(word));
    lastInsertedBucket = bucket;
    firstFilled = std::min(firstFilled, bucket);
}

int TextWordPool::clampedBucket(double baseline) const
{
    return std::clamp(bucketOf(baseline), firstBucket, lastBucket);
}

std::unique_ptr<TextWord> TextWordPool::unlink(int bucket, TextWord* previous, TextWord* word)
{
    if (word == lastInserted) forgetLastInsert();
    return unlinkFromChain(buckets[bucket - firstBucket], previous, word);
}

std::unique_ptr<TextWord> TextWordPool::takeStartWord()
{
    int start = std::max(firstBucket, firstFilled);
    while (start <= lastBucket && getPool(start) == nullptr) ++start;
    firstFilled = start;
    if (start > lastBucket) return nullptr;
    for (int bucket = start + 1; bucket <= std::min(start + 3, lastBucket); ++bucket) {
        const TextWord* head = getPool(bucket);
        if (head != nullptr && head->compareAlong(*getPool(start)) < 0) start = bucket;
    }
    return unlink(start, nullptr, getPool(start));
}
