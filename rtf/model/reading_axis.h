// Boxes seen along their reading direction, whatever their rotation (0 left to right,
// 1 downward, 2 upside down, 3 upward).
#pragma once

constexpr bool isHorizontal(int rotation)
{
    return rotation == 0 || rotation == 2;
}

// One rotation's view of boxes and points. Along the reading direction: start and end
// grow in reading order (a reversed direction is negated); alongMin and alongMax are page
// coordinates. Across it: acrossStart and acrossEnd grow from one line to the next;
// acrossMin and acrossMax are page coordinates.
class reading_axis {
public:
    explicit constexpr reading_axis(int rotationArg) : rotation(rotationArg) {}

    constexpr bool horizontal() const { return isHorizontal(rotation); }
    // Reading runs toward growing page coordinates.
    constexpr bool forward() const { return rotation == 0 || rotation == 1; }
    // The next line lies toward growing page coordinates.
    constexpr bool acrossForward() const { return rotation == 0 || rotation == 3; }

    constexpr double along(double x, double y) const { return horizontal() ? x : y; }
    constexpr double across(double x, double y) const { return horizontal() ? y : x; }

    template <class Box> constexpr double alongMin(const Box& b) const { return horizontal() ? b.xMin : b.yMin; }
    template <class Box> constexpr double alongMax(const Box& b) const { return horizontal() ? b.xMax : b.yMax; }
    template <class Box> constexpr double acrossMin(const Box& b) const { return horizontal() ? b.yMin : b.xMin; }
    template <class Box> constexpr double acrossMax(const Box& b) const { return horizontal() ? b.yMax : b.xMax; }

    // Where the box starts and ends in reading order.
    template <class Box> constexpr double start(const Box& b) const { return forward() ? alongMin(b) : -alongMax(b); }
    template <class Box> constexpr double end(const Box& b) const { return forward() ? alongMax(b) : -alongMin(b); }
    // Where the box starts across the reading direction, on the side of the lines before
    // it, and where it ends, on the side of the lines after it.
    template <class Box> constexpr double acrossStart(const Box& b) const
    {
        return acrossForward() ? acrossMin(b) : -acrossMax(b);
    }
    template <class Box> constexpr double acrossEnd(const Box& b) const
    {
        return acrossForward() ? acrossMax(b) : -acrossMin(b);
    }

    // The page coordinate of the box's edge where reading starts, and of the one where it ends.
    template <class Box> constexpr auto& nearEdge(Box& b) const
    {
        return horizontal() ? (forward() ? b.xMin : b.xMax) : (forward() ? b.yMin : b.yMax);
    }
    template <class Box> constexpr auto& farEdge(Box& b) const
    {
        return horizontal() ? (forward() ? b.xMax : b.xMin) : (forward() ? b.yMax : b.yMin);
    }

    int rotation;
};
