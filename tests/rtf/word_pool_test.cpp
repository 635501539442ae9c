// A crowded pool bucket, once indexed, keeps the order and finds the words that the plain
// walk along its list keeps and finds, also when it passes over pieces by their bounds:
// words drawn out of order on one line, some taken out again, against a list kept by the
// rule itself.
#include "rtf/model/TextWordPool.h"
#include "tests/support/model_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// The pool's insert rule on a plain list: before the first word the new one does not
// follow, searching after the last inserted word when the new one follows it.
struct reference_list {
    std::vector<TextWord*> words;
    TextWord* lastInserted = nullptr;

    void insert(TextWord* w)
    {
        std::size_t i = 0;
        if (lastInserted != nullptr && w->compareAlong(*lastInserted) > 0)
            i = static_cast<std::size_t>(std::find(words.begin(), words.end(), lastInserted) - words.begin()) + 1;
        while (i < words.size() && w->compareAlong(*words[i]) > 0) ++i;
        words.insert(words.begin() + static_cast<std::ptrdiff_t>(i), w);
        lastInserted = w;
    }
    void remove(TextWord* w)
    {
        if (w == lastInserted) lastInserted = nullptr;
        words.erase(std::find(words.begin(), words.end(), w));
    }
};

std::vector<TextWord*> bucketWords(const TextWordPool& pool, int bucket)
{
    std::vector<TextWord*> words;
    for (TextWord* w = pool.getPool(bucket); w != nullptr; w = w->next) words.push_back(w);
    return words;
}

TEST(word_pool, crowded_bucket_keeps_the_order_and_finds_what_the_walk_finds)
{
    model_words factory;
    TextWordPool pool;
    reference_list reference;
    std::mt19937 random(3);
    const double baseline = 400;
    const int bucket = TextWordPool::bucketOf(baseline);
    for (int step = 0; step < 3000; ++step) {
        const bool removes = step % 3 == 2 && !reference.words.empty();
        if (removes) {
            // Taken out as block building takes words: with the word before it.
            const std::size_t i = random() % reference.words.size();
            TextWord* w = reference.words[i];
            pool.unlink(bucket, i > 0 ? reference.words[i - 1] : nullptr, w).reset();
            reference.remove(w);
        } else {
            // Starts on a half-point grid, so that many lie within the along tolerance.
            const double x = 20 + 0.5 * static_cast<double>(random() % 2000);
            TextWord* w = factory.word(std::string(1, static_cast<char>('a' + step % 26)), x, baseline);
            pool.insertWord(factory.take(w));
            reference.insert(w);
        }
        ASSERT_EQ(bucketWords(pool, bucket), reference.words) << "after step " << step;

        const double least = 20 + 0.5 * static_cast<double>(random() % 2000);
        const auto fits = [least](const TextWord& w) { return w.primaryStart() >= least && w.chars[0] % 2 == 0; };
        const auto [previous, found] = pool.firstFitting(bucket, [least](double most) { return most < least; }, fits);
        const auto expected = std::find_if(reference.words.begin(), reference.words.end(), [&](TextWord* w) { return fits(*w); });
        ASSERT_EQ(found, expected != reference.words.end() ? *expected : nullptr) << "after step " << step;
        if (expected != reference.words.end()) {
            ASSERT_EQ(previous, expected == reference.words.begin() ? nullptr : *(expected - 1));
        }

        const auto near = [least](const TextWord& w) { return w.xMin >= least && w.xMin < least + 3; };
        const auto mayHold = [least](const bucket_index::extent_bounds& piece) {
            return !(piece.mostMin < least) && !(piece.leastMin >= least + 3);
        };
        ASSERT_EQ(pool.anyWord(bucket, mayHold, near), std::any_of(reference.words.begin(), reference.words.end(),
                                                                    [&](TextWord* w) { return near(*w); }))
            << "after step " << step;
    }
}

} // namespace
