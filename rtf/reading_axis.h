// Boxes seen along their reading direction, whatever their rotation (0 left to right,
// 1 downward, 2 upside down, 3 upward): positions along it grow in reading order.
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
