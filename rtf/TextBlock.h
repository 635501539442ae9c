// A block of lines on a page: its bounding box in points, y growing downward.
#pragma once

struct TextBlock {
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
};
