// What text recognition reads on a page image, in the image's pixels (origin top left).
#pragma once

#include <string>
#include <vector>

struct pixel_box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A character as the recogniser reads it, perhaps several code points (a ligature).
struct recognized_symbol {
    std::string utf8;
    pixel_box box;
};

struct recognized_word {
    std::string utf8;
    pixel_box box;
    float confidence = 0; // 0 to 100
    float inkShare = 0;   // of the box, dark
    std::vector<recognized_symbol> symbols;
};

// A line of text: its baseline from (x1, y1) to (x2, y2), the height from its descenders
// to its ascenders, how far its ascenders rise above its small letters and its descenders
// reach below the baseline (negative), and its words in reading order.
struct recognized_line {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float height = 0, ascenders = 0, descenders = 0;
    std::vector<recognized_word> words;
};
