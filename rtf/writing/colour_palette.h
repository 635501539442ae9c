// The 216-colour palette that forms the RTF colour table, and the mapping of a
// word's colour to its table index.
#pragma once

#include <vector>

struct rtf_colour {
    int red;
    int green;
    int blue;
};

using colour_list = std::vector<rtf_colour>;

// Every combination of 0, 50, ... 250, red varying slowest and blue fastest.
colour_list make_colour_palette();

// The RTF colour index (palette position + 1; 0 is the automatic colour) of a colour
// whose components run 0..257.
int colour_index(const colour_list& colours, int red, int green, int blue);
