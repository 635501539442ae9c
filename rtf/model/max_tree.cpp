/*
 * Builds a bottom-up max segment tree, a sorted mapping of keys to its slots, and an interval
 * index over deduplicated endpoints. Each inner max-tree node holds the larger of its children, so
 * set repairs one path and largest climbs both range ends. The interval index turns intervals into
 * positions, then keeps per node a covering maximum and a reaching-in maximum.
 */
#include "rtf/model/max_tree.h"

#include <algorithm>

namespace {

constexpr double nothing = -std::numeric_limits<double>::infinity();

// The smallest power of two not below slots, so every inner node has two children: 5 gives 8,
// while 0 and 1 give 1.
std::size_t leavesFor(std::size_t slots)
{
    std::size_t leaves = 1;
    while (leaves < slots) leaves *= 2;
    return leaves;
}

} // namespace

template <class Value>
max_tree_of<Value>::max_tree_of(std::size_t slotCount)
    : slots(slotCount), leaves(leavesFor(slotCount)), values(2 * leaves, none)
{
}

template <class Value> void max_tree_of<Value>::set(std::size_t slot, Value value)
{
    // Leaves sit after the inner nodes; with 8 leaves, slot 3 refreshes nodes 11, 5, 2 and 1, and
    // halving 1 to 0 ends the loop.
    std::size_t node = leaves + slot;
    values[node] = value;
    for (node /= 2; node >= 1; node /= 2) values[node] = std::max(values[2 * node], values[2 * node + 1]);
}

template <class Value> Value max_tree_of<Value>::largest(std::size_t from, std::size_t to) const
{
    Value result = none;
    // An odd lo is a right child whose parent reaches left of the range, so it is taken alone and
    // lo steps right; an odd hi likewise yields hi - 1.
    for (std::size_t lo = from + leaves, hi = to + leaves; lo < hi; lo /= 2, hi /= 2) {
        if (lo % 2 == 1) result = std::max(result, values[lo++]);
        if (hi % 2 == 1) result = std::max(result, values[--hi]);
    }
    return result;
}

// The definitions live here, so only these two value types link.
template class max_tree_of<int>;
template class max_tree_of<double>;

key_slots::key_slots(std::vector<double> keys) : items(keys.size()), slots(keys.size())
{
    for (std::size_t i = 0; i < keys.size(); ++i) items[i] = i;
    // Ties broken by index give equal keys slots in item order: keys {3, 1, 3} give items {1, 0,
    // 2} and slots {1, 0, 2}.
    std::sort(items.begin(), items.end(),
              [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b] || (keys[a] == keys[b] && a < b); });
    for (std::size_t slot = 0; slot < items.size(); ++slot) {
        sortedKeys.push_back(keys[items[slot]]);
        slots[items[slot]] = slot;
    }
}

std::size_t key_slots::countBelow(double key) const
{
    // With sorted keys {1, 3, 3}, key 3 gives 1 here and 3 from countAtMost.
    return static_cast<std::size_t>(std::lower_bound(sortedKeys.begin(), sortedKeys.end(), key) - sortedKeys.begin());
}

std::size_t key_slots::countAtMost(double key) const
{
    return static_cast<std::size_t>(std::upper_bound(sortedKeys.begin(), sortedKeys.end(), key) - sortedKeys.begin());
}

interval_max_index::interval_max_index(const std::vector<interval>& all)
{
    for (const interval& i : all) {
        coordinates.push_back(i.lo);
        coordinates.push_back(i.hi);
    }
    std::sort(coordinates.begin(), coordinates.end());
    coordinates.erase(std::unique(coordinates.begin(), coordinates.end()), coordinates.end());
    // Coordinate r is position 2r and the gap after it 2r + 1; one leaf remains when there are no
    // intervals.
    leaves = leavesFor(std::max<std::size_t>(1, 2 * coordinates.size()));
    for (auto* tree : {&spanCover, &spanWithin, &pointCover, &pointWithin}) tree->assign(2 * leaves, nothing);
}

// The positions an interval holds: the gaps and coordinates strictly inside it, or its one
// coordinate. An empty range has first > last.
interval_max_index::positions interval_max_index::inside(interval i) const
{
    const auto rank = [this](double c) {
        return static_cast<std::size_t>(std::lower_bound(coordinates.begin(), coordinates.end(), c) - coordinates.begin());
    };
    // With coordinates {0, 2, 5}, point 2 is position 2 and (0, 5) holds positions 1 to 3;
    // reversed or NaN ends give the empty range.
    if (i.lo == i.hi) return {2 * rank(i.lo), 2 * rank(i.lo)};
    if (!(i.lo < i.hi)) return {1, 0};
    return {2 * rank(i.lo) + 1, 2 * rank(i.hi) - 1};
}

void interval_max_index::add(interval i, double value)
{
    const positions p = inside(i);
    if (p.first > p.last) return;
    if (i.lo == i.hi) add(1, 0, leaves, p, value, pointCover, pointWithin);
    else add(1, 0, leaves, p, value, spanCover, spanWithin);
}

double interval_max_index::largestMeeting(interval i) const
{
    const positions p = inside(i);
    if (p.first > p.last) return nothing;
    const double spans = largest(1, 0, leaves, p, spanCover, spanWithin);
    // A point asks only the span trees, so two points never meet, even equal ones.
    if (i.lo == i.hi) return spans;
    return std::max(spans, largest(1, 0, leaves, p, pointCover, pointWithin));
}

void interval_max_index::add(std::size_t node, std::size_t lo, std::size_t hi, positions p, double value,
                             std::vector<double>& cover, std::vector<double>& within)
{
    // Within grows on every node the interval reaches into; cover only where it spans the node
    // whole, and the descent stops there.
    if (hi <= p.first || lo > p.last) return;
    within[node] = std::max(within[node], value);
    if (p.first <= lo && hi - 1 <= p.last) {
        cover[node] = std::max(cover[node], value);
        return;
    }
    const std::size_t mid = (lo + hi) / 2;
    add(2 * node, lo, mid, p, value, cover, within);
    add(2 * node + 1, mid, hi, p, value, cover, within);
}

double interval_max_index::largest(std::size_t node, std::size_t lo, std::size_t hi, positions p,
                                   const std::vector<double>& cover, const std::vector<double>& within)
{
    if (hi <= p.first || lo > p.last) return nothing;
    // Any interval reaching into a node the query covers whole meets it; on partial overlap only a
    // covering interval surely does.
    if (p.first <= lo && hi - 1 <= p.last) return within[node];
    const std::size_t mid = (lo + hi) / 2;
    return std::max({cover[node], largest(2 * node, lo, mid, p, cover, within),
                     largest(2 * node + 1, mid, hi, p, cover, within)});
}
