/*
 * Three-way orderings of words, lines and blocks, each settling through signBeyond so that
 * differences within a tolerance count as level. Lines compare across the reading direction by the
 * overlap of their extents and the closeness of their baselines, and along it by their reading
 * start. The column, reading and cell orders chain these two tests with different priority. Block
 * orderings use the page's main rotation, not each block's own.
 */
#include "rtf/model/text_order.h"

#include "rtf/model/TextBlock.h"
#include "rtf/model/TextLine.h"
#include "rtf/model/model_parameters.h"
#include "rtf/model/reading_axis.h"

#include <cmath>

namespace {

using namespace model_parameters;

// Where a block stands across the reading direction, growing from one line to the next,
// measured at its edge of smaller y for horizontal text and of larger x for vertical text.
double blockAcrossKey(const TextBlock& block, const reading_axis& axis)
{
    // Negating the edge when lines advance toward smaller coordinates makes the key grow from line
    // to line.
    const double edge = axis.horizontal() ? block.yMin : block.xMax;
    return axis.acrossForward() ? edge : -edge;
}

int compareTwoKeys(double first, double second)
{
    if (const int decided = signBeyond(first, along_tolerance)) return decided;
    return signBeyond(second, along_tolerance);
}

} // namespace

int signBeyond(double difference, double tolerance)
{
    if (difference < -tolerance) return -1;
    if (difference > tolerance) return 1;
    return 0;
}

double overlapRatio(double a0, double a1, double b0, double b1)
{
    if (a0 > a1) std::swap(a0, a1);
    if (b0 > b1) std::swap(b0, b1);
    if (a0 == a1) return a0 >= b0 && a0 <= b1 ? 1 : 0;
    if (b0 == b1) return b0 >= a0 && b0 <= a1 ? 1 : 0;
    // Example: extents 0..10 and 5..20 give (10 - 5) / min(10, 15) = 0.5.
    return (std::min(a1, b1) - std::max(a0, b0)) / std::min(a1 - a0, b1 - b0);
}

int compareWordsForGroups(const TextWord& a, const TextWord& b)
{
    const double dx = a.xMin - b.xMin;
    if (std::fabs(dx) > group_x_tolerance) return dx < 0 ? -1 : 1;
    const double dy = a.yMin - b.yMin;
    return dy < 0 ? -1 : dy > 0 ? 1 : 0;
}

int compareAlong(const TextLine& a, const TextLine& b)
{
    const reading_axis axis(a.rotation);
    // Lines of different rotations share no reading start, so their smaller along coordinates in
    // a's axis are compared.
    if (a.rotation == b.rotation) return signBeyond(axis.start(a) - axis.start(b), along_tolerance);
    return signBeyond(axis.alongMin(a) - axis.alongMin(b), along_tolerance);
}

int compareAlong(const TextBlock& a, const TextBlock& b)
{
    const reading_axis axis(a.rotation);
    return signBeyond(axis.start(a) - axis.start(b), along_tolerance);
}

int compareLines(const TextLine& a, const TextLine& b)
{
    const double sa = a.averageFontSize(), sb = b.averageFontSize();
    const double ratio = std::max(sa, sb) > 0 ? std::min(sa, sb) / std::max(sa, sb) : 1;
    // b's size is taken only when it is larger and b's first word holds more than one character;
    // otherwise a's size, and default_line_size when that is zero.
    double size = sb > sa && b.firstWord != nullptr && b.firstWord->len > 1 ? sb : sa;
    if (size == 0) size = default_line_size;
    double d;
    if (!isHorizontal(a.rotation)) {
        if (overlapRatio(b.xMin, b.xMax, a.xMin, a.xMax) > vertical_row_overlap) return 0;
        // The difference is reversed, so the vertical line with the larger baseline comes first.
        d = b.baseline - a.baseline;
    } else {
        const double overlap = overlapRatio(a.yMin, a.yMax, b.yMin, b.yMax);
        // Similar and mixed sizes each have their own overlap threshold; the baseline test below
        // catches level lines whose boxes overlap too little.
        if (ratio >= similar_size_ratio && overlap > row_overlap) return 0;
        if (ratio < similar_size_ratio && overlap > mixed_size_row_overlap) return 0;
        if (ratio > close_size_ratio && std::fabs(a.baseline - b.baseline) < level_baseline_share * size) return 0;
        d = a.baseline - b.baseline;
    }
    return signBeyond(d, along_tolerance);
}

int compareColumnOrder(const TextLine& a, const TextLine& b)
{
    if (const int along = compareAlong(a, b)) return along;
    return compareLines(a, b);
}

int compareReadingOrder(const TextLine& a, const TextLine& b)
{
    if (const int across = compareLines(a, b)) return across;
    return compareAlong(a, b);
}

int compareCellOrder(const TextLine& a, const TextLine& b)
{
    const auto cellIndex = [](const TextLine& line) {
        const int id = std::abs(line.cellId);
        // Example: cellId -20003 gives id 20003 and index 20003 - 2 = 20001; the sign is ignored.
        return id - id / 10000;
    };
    const int ka = cellIndex(a), kb = cellIndex(b);
    if (ka != kb) return ka < kb ? -1 : 1;
    return compareReadingOrder(a, b);
}

int compareBlocksXY(const TextBlock& a, const TextBlock& b, int mainRotation)
{
    const reading_axis axis(mainRotation);
    return compareTwoKeys(axis.start(a) - axis.start(b), blockAcrossKey(a, axis) - blockAcrossKey(b, axis));
}

int compareBlocksYX(const TextBlock& a, const TextBlock& b, int mainRotation)
{
    const reading_axis axis(mainRotation);
    return compareTwoKeys(blockAcrossKey(a, axis) - blockAcrossKey(b, axis), axis.start(a) - axis.start(b));
}
