// The lines read on a scanned page become the page's words, through the same intake as the
// words of a PDF's own text.
#pragma once

#include "conv/recognized_text.h"
#include "conv/scan_picture.h"

#include <functional>
#include <vector>

class TextPage;

// Takes in the words of the lines, read on an image of the page at dpi: straightened by the
// page's skew, each line at the size its measured height gives (corrected by the words'
// widths), in a plain sans serif or serif face as the ascenders tell, bold where the line's
// ink is much darker than the page's, in the colour ink_of gives for a word's box. Words
// read with too little confidence stay in the picture only. Gives the boxes of the words
// taken in.
std::vector<text_box> add_recognized_words(const std::vector<recognized_line>& lines, double dpi, TextPage& page,
                                           const std::function<rgb_colour(const text_box&)>& ink_of);
