// Indexes that answer the pairwise questions of lines and blocks in logarithmic time, so
// the passes over a page's lines and blocks grow with them, not with their pairs.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

// A fixed number of slots holding values (none at first), with the largest value over a
// range of slots.
template <class Value> class max_tree_of {
public:
    static constexpr Value none =
        std::numeric_limits<Value>::has_infinity ? -std::numeric_limits<Value>::infinity() : std::numeric_limits<Value>::min();
    static constexpr Value most =
        std::numeric_limits<Value>::has_infinity ? std::numeric_limits<Value>::infinity() : std::numeric_limits<Value>::max();

    explicit max_tree_of(std::size_t slots);

    void set(std::size_t slot, Value value);
    // The largest value in slots [from, to); none when they hold none.
    Value largest(std::size_t from, std::size_t to) const;
    // Calls visit(slot) for every slot from `from` on whose value exceeds bound(), which
    // the visits may raise; slots that cannot exceed it are skipped in bulk.
    template <class Bound, class Visit> void visitAbove(std::size_t from, const Bound& bound, const Visit& visit) const
    {
        visitAbove(1, 0, leaves, from, bound, visit);
    }
    // The first slot from `from` on whose value exceeds bound; the number of slots when none does.
    std::size_t firstAbove(std::size_t from, Value bound) const
    {
        const std::size_t none_found = slots;
        std::size_t found = none_found;
        const auto stillBound = [&found, none_found, bound] { return found == none_found ? bound : most; };
        visitAbove(from, stillBound, [&found](std::size_t slot) { found = slot; });
        return found;
    }

private:
    template <class Bound, class Visit>
    void visitAbove(std::size_t node, std::size_t lo, std::size_t hi, std::size_t from, const Bound& bound,
                    const Visit& visit) const
    {
        if (hi <= from || values[node] <= bound()) return;
        if (hi - lo == 1) {
            visit(lo);
            return;
        }
        const std::size_t mid = (lo + hi) / 2;
        visitAbove(2 * node, lo, mid, from, bound, visit);
        visitAbove(2 * node + 1, mid, hi, from, bound, visit);
    }

    std::size_t slots;
    std::size_t leaves = 1;
    std::vector<Value> values; // a heap of nodes: node n covers its children 2n and 2n + 1
};

using max_tree = max_tree_of<int>;

// Items ordered by a key, ties by their index: the slots of a max_tree indexed by that key.
class key_slots {
public:
    explicit key_slots(std::vector<double> keys);

    std::size_t slotOf(std::size_t item) const { return slots[item]; }
    std::size_t itemAt(std::size_t slot) const { return items[slot]; }
    // How many items have a key below key, or at most key: the slots before them.
    std::size_t countBelow(double key) const;
    std::size_t countAtMost(double key) const;

private:
    std::vector<double> sortedKeys;
    std::vector<std::size_t> items, slots;
};

// Open intervals on a line, each with a value, and the largest value among the intervals
// that meet a given one. Intervals of one point meet an interval that holds the point
// inside; two such points never meet. Every interval that is added or asked about must be
// among those the index was made for.
class interval_max_index {
public:
    struct interval {
        double lo, hi;
    };

    explicit interval_max_index(const std::vector<interval>& all);

    void add(interval i, double value);
    // The largest value among the added intervals that meet i; -infinity when none does.
    double largestMeeting(interval i) const;

private:
    // Positions: even ones are the coordinates, odd ones the gaps between them.
    struct positions {
        std::size_t first, last;
    };
    positions inside(interval i) const;
    void add(std::size_t node, std::size_t lo, std::size_t hi, positions p, double value, std::vector<double>& cover,
             std::vector<double>& within);
    static double largest(std::size_t node, std::size_t lo, std::size_t hi, positions p,
                          const std::vector<double>& cover, const std::vector<double>& within);

    std::vector<double> coordinates;
    std::size_t leaves = 1;
    // For the intervals of more than one point, and apart for those of one point: per
    // node, the largest value of an interval covering it whole, and of one reaching into it.
    std::vector<double> spanCover, spanWithin, pointCover, pointWithin;
};
