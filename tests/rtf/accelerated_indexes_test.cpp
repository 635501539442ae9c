// The model's indexes against the plain scans they stand for, on many seeded random
// inputs: a crowded bucket's index against a walk along its list, the max trees against
// loops over their slots, the row spacing trees against noting every line of every row.
#include "TK/tk_numbers.h"
#include "rtf/layout/layout_parameters.h"
#include "rtf/layout/row_spacing.h"
#include "rtf/model/TextLine.h"
#include "rtf/model/bucket_index.h"
#include "rtf/model/max_tree.h"
#include "tests/support/rotated_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

double uniform(std::mt19937& random, double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(random);
}

std::size_t below(std::mt19937& random, std::size_t n)
{
    return static_cast<std::size_t>(random() % n);
}

// A bucket's list kept as a vector and searched by walking it.
struct plain_bucket {
    std::vector<TextWord*> words;

    std::size_t at(const TextWord* w) const
    {
        return static_cast<std::size_t>(std::find(words.begin(), words.end(), w) - words.begin());
    }
    TextWord* placeFor(const TextWord& word, TextWord* start) const
    {
        TextWord* previous = start;
        for (std::size_t i = start != nullptr ? at(start) + 1 : 0; i < words.size() && word.compareAlong(*words[i]) > 0; ++i)
            previous = words[i];
        return previous;
    }
    template <class Fits> std::pair<TextWord*, TextWord*> find(const Fits& fits) const
    {
        TextWord* previous = nullptr;
        for (TextWord* w : words) {
            if (fits(*w)) return {previous, w};
            previous = w;
        }
        return {previous, nullptr};
    }
    template <class Test> bool any(const Test& test) const
    {
        return std::any_of(words.begin(), words.end(), [&test](const TextWord* w) { return test(*w); });
    }
    void link(TextWord* previous, TextWord* word)
    {
        words.insert(words.begin() + static_cast<std::ptrdiff_t>(previous != nullptr ? at(previous) + 1 : 0), word);
    }
    void unlink(TextWord* word) { words.erase(words.begin() + static_cast<std::ptrdiff_t>(at(word))); }
    // The list's head, its words chained through next as the index reads them.
    TextWord* chained() const
    {
        for (std::size_t i = 0; i < words.size(); ++i) words[i]->next = i + 1 < words.size() ? words[i + 1] : nullptr;
        return words.front();
    }
};

// Where the words of one random bucket lie along its line: all level, on a half-point grid
// (many within the along tolerance of each other), or spread over a very large page.
struct bucket_layout {
    int rotation;
    double spread, grid;

    double start(std::mt19937& random) const
    {
        const double at = uniform(random, 0, spread);
        return grid > 0 ? std::round(at / grid) * grid : at;
    }
};

// The questions block building asks of a bucket, each asked of the index and of the walk.
void expectSameAnswers(const bucket_index& index, const plain_bucket& plain, const reading_axis& axis,
                       std::mt19937& random, const bucket_layout& layout)
{
    const double least = layout.start(random) - layout.spread * 0.05;
    const auto fits = [least](const TextWord& w) { return w.primaryStart() >= least && w.streamPos % 3 != 0; };
    const auto noneFits = [least](double mostStart) { return mostStart < least; };
    ASSERT_EQ(index.find(noneFits, fits), plain.find(fits)) << "first start from " << least;

    const double edge = layout.start(random), reach = uniform(random, 0, 30);
    const auto after = [&](const TextWord& w) { return axis.alongMin(w) >= edge && axis.alongMin(w) < edge + reach; };
    const auto mayFollow = [&](const bucket_index::extent_bounds& p) {
        return !(p.mostMin < edge) && !(p.leastMin >= edge + reach);
    };
    ASSERT_EQ(index.any(mayFollow, after), plain.any(after)) << "a word within " << reach << " after " << edge;
    const auto before = [&](const TextWord& w) { return axis.alongMax(w) <= edge && axis.alongMax(w) > edge - reach; };
    const auto mayPrecede = [&](const bucket_index::extent_bounds& p) {
        return !(p.mostMax <= edge - reach) && !(p.leastMax > edge);
    };
    ASSERT_EQ(index.any(mayPrecede, before), plain.any(before)) << "a word within " << reach << " before " << edge;
}

// Inserts where the index places a word (from the head or after a given word), inserts
// anywhere (lists out of order), takes words out until the list empties, and indexes
// lists of every length anew; after each step the index must answer as the walk does.
TEST(accelerated_indexes, bucket_index_answers_as_the_walk_along_the_list)
{
    const bucket_layout layouts[] = {{0, 0, 0}, {0, 300, 0.5}, {1, 300, 0.5}, {2, 300, 0.5},
                                     {3, 300, 0.5}, {0, 100000, 0}, {2, 40, 0.25}, {3, 2000, 0}};
    rotated_words factory;
    for (unsigned seed = 0; seed < 48; ++seed) {
        std::mt19937 random(seed);
        const bucket_layout& layout = layouts[seed % std::size(layouts)];
        const reading_axis axis(layout.rotation);
        std::vector<std::unique_ptr<TextWord>> owned;
        const auto newWord = [&] {
            const double size = 4 + static_cast<double>(below(random, 20));
            const std::string text(1 + below(random, 6), static_cast<char>('a' + below(random, 26)));
            return owned.emplace_back(factory.word(layout.rotation, layout.start(random), 300, text, size)).get();
        };
        plain_bucket plain;
        std::optional<bucket_index> index;
        // Lists of about one piece, of a few, and of many, so that pieces split and part.
        const std::size_t initial = std::vector<std::size_t>{1, 2, 63, 64, 65, 127, 128, 500}[seed % 8];
        for (std::size_t i = 0; i < initial; ++i) plain.link(nullptr, newWord());
        for (int step = 0; step < 700; ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << step);
            if (!index) index.emplace(plain.chained());
            const std::size_t op = below(random, 10);
            if (op < 5) {
                TextWord* w = newWord();
                TextWord* start = below(random, 2) == 0 ? nullptr : plain.words[below(random, plain.words.size())];
                TextWord* previous = plain.placeFor(*w, start);
                ASSERT_EQ(index->placeFor(*w, start), previous);
                plain.link(previous, w);
                index->linked(previous, w);
            } else if (op < 7) {
                TextWord* w = newWord();
                const std::size_t at = below(random, plain.words.size() + 1);
                TextWord* previous = at == 0 ? nullptr : plain.words[at - 1];
                plain.link(previous, w);
                index->linked(previous, w);
            } else {
                TextWord* w = plain.words[below(random, plain.words.size())];
                plain.unlink(w);
                ASSERT_EQ(index->unlinking(w), !plain.words.empty());
                if (plain.words.empty()) {
                    index.reset();
                    plain.link(nullptr, newWord());
                    continue;
                }
            }
            // An index made anew now holds the same words as the one kept up to date.
            if (step % 97 == 0) index.emplace(plain.chained());
            expectSameAnswers(*index, plain, axis, random, layout);
        }
    }
}

// Values with many ties and the infinite ends, a bound that the visits raise as the
// column passes raise theirs, and ranges of every length, down to no slots at all.
TEST(accelerated_indexes, max_tree_of_doubles_matches_loops_over_the_slots)
{
    using tree = max_tree_of<double>;
    for (unsigned seed = 0; seed < 40; ++seed) {
        std::mt19937 random(100 + seed);
        const std::size_t slots = std::vector<std::size_t>{0, 1, 2, 3, 7, 8, 9, 100}[seed % 8];
        tree index(slots);
        std::vector<double> values(slots, tree::none);
        for (int step = 0; step < 300; ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << step);
            if (slots > 0) {
                const std::size_t slot = below(random, slots);
                const std::size_t kind = below(random, 10);
                values[slot] = kind == 0 ? tree::none : kind == 1 ? tree::most : static_cast<double>(below(random, 8)) * 0.5;
                index.set(slot, values[slot]);
            }
            const std::size_t from = below(random, slots + 1), to = from + below(random, slots + 1 - from);
            double largest = tree::none;
            for (std::size_t s = from; s < to; ++s) largest = std::max(largest, values[s]);
            ASSERT_EQ(index.largest(from, to), largest) << "[" << from << ", " << to << ")";

            // Each visit raises the bound to a value of its own, as a column pass raises its best.
            const auto raisedTo = [](std::size_t s) { return static_cast<double>((s * 7) % 5) * 0.75; };
            double bound = static_cast<double>(below(random, 8)) * 0.5 - 1;
            double plainBound = bound;
            std::vector<std::size_t> visited, expected;
            index.visitAbove(from, [&bound] { return bound; }, [&](std::size_t s) {
                visited.push_back(s);
                bound = std::max(bound, raisedTo(s));
            });
            for (std::size_t s = from; s < slots; ++s)
                if (values[s] > plainBound) {
                    expected.push_back(s);
                    plainBound = std::max(plainBound, raisedTo(s));
                }
            ASSERT_EQ(visited, expected) << "from " << from;

            const double fixed = static_cast<double>(below(random, 8)) * 0.5;
            const auto first = std::find_if(values.begin() + static_cast<std::ptrdiff_t>(from), values.end(),
                                            [fixed](double v) { return v > fixed; });
            ASSERT_EQ(index.firstAbove(from, fixed), static_cast<std::size_t>(first - values.begin()));
        }
    }
}

// The slots of equal keys go by item; the counts are those of a count over all keys.
TEST(accelerated_indexes, key_slots_order_and_count_as_a_plain_count)
{
    for (unsigned seed = 0; seed < 60; ++seed) {
        std::mt19937 random(200 + seed);
        const std::size_t n = below(random, 40);
        std::vector<double> keys(n);
        for (double& key : keys) key = static_cast<double>(below(random, 6)) - 2;
        const key_slots slots(keys);
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t before = 0;
            for (std::size_t j = 0; j < n; ++j) before += keys[j] < keys[i] || (keys[j] == keys[i] && j < i);
            ASSERT_EQ(slots.slotOf(i), before) << "seed " << seed << ", item " << i;
            ASSERT_EQ(slots.itemAt(before), i);
        }
        for (double key = -3.5; key <= 4; key += 0.5) {
            const auto count = [&keys](auto counted) {
                return static_cast<std::size_t>(std::count_if(keys.begin(), keys.end(), counted));
            };
            ASSERT_EQ(slots.countBelow(key), count([key](double k) { return k < key; })) << key;
            ASSERT_EQ(slots.countAtMost(key), count([key](double k) { return k <= key; })) << key;
        }
    }
}

// Many small sets, some all one-point intervals or all the same interval, and values that tie.
TEST(accelerated_indexes, interval_max_index_matches_the_pairwise_overlap_test)
{
    using interval = interval_max_index::interval;
    for (unsigned seed = 0; seed < 120; ++seed) {
        std::mt19937 random(300 + seed);
        const std::size_t n = 1 + below(random, 30);
        const std::size_t shape = seed % 4; // mixed, points only, one interval repeated, wide coordinates
        std::vector<interval> all;
        for (std::size_t i = 0; i < n; ++i) {
            const double a = static_cast<double>(below(random, 12)) * (shape == 3 ? 1000.5 : 1);
            const double length = shape == 1 ? 0 : static_cast<double>(below(random, 4)) * (shape == 3 ? 777 : 1);
            all.push_back(shape == 2 ? interval{3, 5} : interval{a, a + length});
        }
        interval_max_index index(all);
        std::vector<std::pair<interval, double>> added;
        for (std::size_t step = 0; step < 3 * n; ++step) {
            const interval q = all[below(random, n)];
            double expected = -std::numeric_limits<double>::infinity();
            for (const auto& [o, value] : added)
                if (o.lo < q.hi && o.hi > q.lo) expected = std::max(expected, value);
            ASSERT_EQ(index.largestMeeting(q), expected) << "seed " << seed << ": [" << q.lo << ", " << q.hi << "]";
            const interval a = all[below(random, n)];
            const double value = static_cast<double>(below(random, 5));
            index.add(a, value);
            added.push_back({a, value});
        }
    }
}

// The spacing of one line as the row walk defines it: every row noted through the line
// gives it the distance to the row's first baseline, and a row's first line the distance
// to every baseline of its row.
struct plain_spacing {
    std::vector<double> baselines;
    std::vector<double> farthest; // negative: none noted

    void note(std::size_t k, std::size_t last)
    {
        for (std::size_t j = k; j <= last; ++j) {
            const double d = std::fabs(baselines[j] - baselines[k]);
            farthest[j] = std::max(farthest[j], d);
            farthest[k] = std::max(farthest[k], d);
        }
    }
    int spacing(std::size_t j) const
    {
        return farthest[j] < 0 ? 0 : tk_saturated_int(farthest[j] + layout_parameters::spacing_rounding);
    }
};

// Rows of every length noted in any order, asked between the notes: level baselines,
// baselines in and out of order, and baselines far down a large page.
TEST(accelerated_indexes, row_spacing_matches_noting_every_line_of_every_row)
{
    for (unsigned seed = 0; seed < 80; ++seed) {
        std::mt19937 random(400 + seed);
        const std::size_t n = std::vector<std::size_t>{1, 2, 3, 16, 17, 64, 100, 257}[seed % 8];
        std::vector<std::unique_ptr<TextLine>> owned;
        std::vector<TextLine*> lines;
        plain_spacing plain;
        for (std::size_t j = 0; j < n; ++j) {
            const double baseline = seed % 3 == 0   ? static_cast<double>(below(random, 5)) * 12
                                    : seed % 3 == 1 ? 20 + static_cast<double>(j) * 11.5 + uniform(random, -8, 8)
                                                    : uniform(random, 0, 50000);
            lines.push_back(owned.emplace_back(std::make_unique<TextLine>(nullptr, 0, baseline)).get());
            plain.baselines.push_back(baseline);
        }
        plain.farthest.assign(n, -1);
        row_spacing spacing(lines);
        for (std::size_t step = 0; step < 2 * n + 5; ++step) {
            const std::size_t k = below(random, n), last = k + below(random, n - k);
            spacing.note(k, last);
            plain.note(k, last);
            const std::size_t j = below(random, n);
            ASSERT_EQ(spacing.spacing(j), plain.spacing(j)) << "seed " << seed << ", line " << j << " after step " << step;
        }
        for (std::size_t j = 0; j < n; ++j) ASSERT_EQ(spacing.spacing(j), plain.spacing(j)) << "seed " << seed << ", line " << j;
    }
}

} // namespace
