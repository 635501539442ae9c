// The current page's margins in points, shared by the document writer, the page
// writer and the table finder while a document is written.
#pragma once

#include "TK/tk_singl.h"

class page_margins : public tk_singleton<page_margins> {
public:
    int left = 15;
    int right = 15;
    int top = 10;
    int bottom = 10;
    bool left_set = false;
    bool top_set = false;
};
