// The indexes of the pairwise line and block passes give what the pairs give, compared on
// random data with the plain loops they replace.
#include "rtf/model/max_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace {

TEST(max_tree, largest_and_visits_match_a_plain_scan)
{
    std::mt19937 random(7);
    // The slot counts run from 1 to 100 and include both powers of two and other sizes.
    for (const std::size_t slots : {1u, 2u, 5u, 64u, 100u}) {
        max_tree tree(slots);
        // values mirrors the tree and starts every slot at none, so slots not yet set act as empty
        // in the plain scan.
        std::vector<int> values(slots, max_tree::none);
        for (int step = 0; step < 300; ++step) {
            const std::size_t slot = random() % slots;
            values[slot] = static_cast<int>(random() % 1000) - 500;
            tree.set(slot, values[slot]);
            // from ranges over 0 to slots and to over from to slots. Empty ranges therefore occur,
            // and for them largest must give none.
            const std::size_t from = random() % (slots + 1), to = from + random() % (slots + 1 - from);
            int largest = max_tree::none;
            for (std::size_t s = from; s < to; ++s) largest = std::max(largest, values[s]);
            EXPECT_EQ(tree.largest(from, to), largest);
            const int bound = static_cast<int>(random() % 1000) - 500;
            std::vector<std::size_t> visited, expected;
            // visitAbove takes its bound through a callable. It must visit, in rising order, every
            // slot from from onward whose value is strictly above the bound. firstAbove must give
            // the first of those slots, or slots if there is none.
            tree.visitAbove(from, [bound] { return bound; }, [&visited](std::size_t s) { visited.push_back(s); });
            for (std::size_t s = from; s < slots; ++s)
                if (values[s] > bound) expected.push_back(s);
            EXPECT_EQ(visited, expected);
            EXPECT_EQ(tree.firstAbove(from, bound), expected.empty() ? slots : expected.front());
        }
    }
}

// Intervals on a coarse grid, so that ends meet and one-point intervals occur.
TEST(interval_max_index, meets_the_intervals_the_pairwise_test_meets)
{
    std::mt19937 random(11);
    std::vector<interval_max_index::interval> all;
    for (int i = 0; i < 200; ++i) {
        // a ranges over 0 to 39 and b is a plus 0 to 5, so ends often meet and one-point intervals
        // with a == b occur.
        const double a = static_cast<double>(random() % 40), b = a + static_cast<double>(random() % 6);
        all.push_back({a, b});
    }
    interval_max_index index(all);
    std::vector<std::pair<interval_max_index::interval, double>> added;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // 37 and 200 share no factor, so i × 37 mod 200 queries each interval exactly once, in a
        // scattered order.
        const interval_max_index::interval q = all[(i * 37) % all.size()];
        double expected = -std::numeric_limits<double>::infinity();
        for (const auto& [o, value] : added)
            if (o.lo < q.hi && o.hi > q.lo) expected = std::max(expected, value);
        // The query comes before all[i] is added, so the index is compared only against the values
        // added so far.
        EXPECT_EQ(index.largestMeeting(q), expected) << "[" << q.lo << ", " << q.hi << "]";
        const double value = static_cast<double>(random() % 100);
        index.add(all[i], value);
        added.push_back({all[i], value});
    }
}

} // namespace
