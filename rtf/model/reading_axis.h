// Boxes seen along their reading direction, whatever their rotation (0 left to right,
// 1 downward, 2 upside down, 3 upward): positions along it grow in reading order, and
// positions across it grow from one line to the next.
#pragma once

inline bool isHorizontal(int rotation)
{
    return rotation == 0 || rotation == 2;
}

// Where the box starts in reading order.
template <class Box>
double readingStart(const Box& box, int rotation)
{
    switch (rotation) {
    case 0: return box.xMin;
    case 1: return box.yMin;
    case 2: return -box.xMax;
    default: return -box.yMax;
    }
}

// Where the box ends in reading order.
template <class Box>
double readingEnd(const Box& box, int rotation)
{
    switch (rotation) {
    case 0: return box.xMax;
    case 1: return box.yMax;
    case 2: return -box.xMin;
    default: return -box.yMin;
    }
}

// Where the box starts across the reading direction, on the side of the lines before it.
template <class Box>
double acrossStart(const Box& box, int rotation)
{
    switch (rotation) {
    case 0: return box.yMin;
    case 1: return -box.xMax;
    case 2: return -box.yMax;
    default: return box.xMin;
    }
}

// Where the box ends across the reading direction, on the side of the lines after it.
template <class Box>
double acrossEnd(const Box& box, int rotation)
{
    switch (rotation) {
    case 0: return box.yMax;
    case 1: return -box.xMin;
    case 2: return -box.yMin;
    default: return box.xMax;
    }
}
