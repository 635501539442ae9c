// Runs one page of a PDF through the RTF device's text pass and snapshots the words it
// pooled, so tests can check collection without the later stages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct word_snapshot {
    std::string text; // UTF-8
    int rotation;
    double xMin, xMax, yMin, yMax, baseline;
    double fontSize, spaceWidth;
    std::string fontTag, faceName;
    bool bold, italic, bullet;
    int streamLen;
    std::string link;
    int r, g, b;
    int textFlow;
    std::vector<double> edges;
    bool underlined = false;
};

// UTF-8 of Unicode values.
std::string utf8(const std::vector<uint32_t>& chars);

// Words in pool order: rotation, then bucket, then along the line.
std::vector<word_snapshot> page_words(const std::string& pdf_path, int page = 1);

// The texts alone, in pool order.
std::vector<std::string> page_word_texts(const std::string& pdf_path, int page = 1);
