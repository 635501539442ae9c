// The orderings of words, lines and blocks that block building and the writers share.
// Each returns -1 when its first argument comes first, 1 when it comes after, and 0 when
// the two are level within the ordering's tolerance.
#pragma once

#include <algorithm>
#include <vector>

class TextWord;
class TextLine;
class TextBlock;

// -1 below -tolerance, 1 above tolerance, else 0.
int signBeyond(double difference, double tolerance);

// How much two extents (each given in either order) overlap, as a share of the shorter:
// negative when they are apart; a single point counts 1 inside the other and 0 outside.
double overlapRatio(double a0, double a1, double b0, double b1);

// By xMin (level within 0.1), then by yMin: stacks of left-aligned words.
int compareWordsForGroups(const TextWord& a, const TextWord& b);

// Along the reading direction, level within 1.1 points.
int compareAlong(const TextLine& a, const TextLine& b);
int compareAlong(const TextBlock& a, const TextBlock& b);

// Across the reading direction: which line stands above the other.
int compareLines(const TextLine& a, const TextLine& b);

int compareColumnOrder(const TextLine& a, const TextLine& b);  // along, then across
int compareReadingOrder(const TextLine& a, const TextLine& b); // across, then along
int compareCellOrder(const TextLine& a, const TextLine& b);    // cell, then reading order

// Blocks by columns first (XY) or by rows first (YX), for the page's main rotation.
int compareBlocksXY(const TextBlock& a, const TextBlock& b, int mainRotation);
int compareBlocksYX(const TextBlock& a, const TextBlock& b, int mainRotation);

// Sorts pointers by a three-way ordering. A stable merge sort, because tolerance-based
// orderings are not transitive and a quicksort may run past the range on them.
template <class T, class Compare>
void sortBy(std::vector<T*>& items, Compare compare)
{
    std::stable_sort(items.begin(), items.end(), [&compare](const T* a, const T* b) { return compare(*a, *b) < 0; });
}
