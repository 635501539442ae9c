// A page's margins in points, which the table finder and the blocks set and the page's
// writers write within.
#pragma once

class page_margins {
public:
    int left = 15;
    int right = 15;
    int top = 10;
    int bottom = 10;
    bool left_set = false;
    bool top_set = false;
};
