/*
 * Keeps the row test's baseline notes in segment trees over the lines, with leaves padded to a
 * power of two. note marks the few nodes covering a walked range with the first line's baseline,
 * and gives that first line the range's extreme baselines. spacing gathers the marks on a leaf's
 * path to the root. Empty leaves and unnoted nodes hold infinities that lose every min and max.
 */
#include "rtf/layout/row_spacing.h"

#include "TK/tk_numbers.h"
#include "rtf/layout/layout_parameters.h"
#include "rtf/model/TextLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double unnoted_low = std::numeric_limits<double>::infinity();
constexpr double unnoted_high = -std::numeric_limits<double>::infinity();

} // namespace

// With 5 lines there are 8 leaves: leaf j sits at 8 + j, node i's children at 2i and 2i+1, and the
// root at 1.
row_spacing::row_spacing(const std::vector<TextLine*>& linesArg) : lines(linesArg)
{
    while (leaves < lines.size()) leaves *= 2;
    lowest.assign(2 * leaves, unnoted_low);
    highest.assign(2 * leaves, unnoted_high);
    notedLow.assign(2 * leaves, unnoted_low);
    notedHigh.assign(2 * leaves, unnoted_high);
    for (std::size_t j = 0; j < lines.size(); ++j) lowest[leaves + j] = highest[leaves + j] = lines[j]->baseline;
    // Parents are filled bottom-up, so each node holds its leaves' baseline range.
    for (std::size_t node = leaves; node-- > 1;) {
        lowest[node] = std::min(lowest[2 * node], lowest[2 * node + 1]);
        highest[node] = std::max(highest[2 * node], highest[2 * node + 1]);
    }
}

void row_spacing::note(std::size_t k, std::size_t last)
{
    const double base = lines[k]->baseline;
    double low = base, high = base;
    // The half-open range [leaves+k, leaves+last+1) climbs one level per step; an odd bound node
    // lies wholly inside, so it is taken. For k=1, last=3 with 8 leaves: node 9, then node 5
    // (leaves 10 and 11).
    for (std::size_t lo = leaves + k, hi = leaves + last + 1; lo < hi; lo /= 2, hi /= 2) {
        if (lo % 2 == 1) {
            low = std::min(low, lowest[lo]), high = std::max(high, highest[lo]);
            notedLow[lo] = std::min(notedLow[lo], base), notedHigh[lo] = std::max(notedHigh[lo], base);
            ++lo;
        }
        if (hi % 2 == 1) {
            --hi;
            low = std::min(low, lowest[hi]), high = std::max(high, highest[hi]);
            notedLow[hi] = std::min(notedLow[hi], base), notedHigh[hi] = std::max(notedHigh[hi], base);
        }
    }
    notedLow[leaves + k] = std::min(notedLow[leaves + k], low);
    notedHigh[leaves + k] = std::max(notedHigh[leaves + k], high);
}

int row_spacing::spacing(std::size_t j) const
{
    double low = unnoted_low, high = unnoted_high;
    for (std::size_t node = leaves + j; node >= 1; node /= 2)
        low = std::min(low, notedLow[node]), high = std::max(high, notedHigh[node]);
    // No note on the path leaves low at +inf above high at -inf.
    if (low > high) return 0;
    // The distance grows with the noted baseline's distance either way, so the extremes hold it.
    const double base = lines[j]->baseline;
    const double farthest = std::max(std::fabs(base - low), std::fabs(base - high));
    return tk_saturated_int(farthest + layout_parameters::spacing_rounding);
}
