// Runs one page of a PDF through the text pass and block building and snapshots the
// blocks, lines and flows, so tests can check the page's structure.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TextPage;

struct line_snapshot {
    std::string text; // UTF-8, with the spaces between words
    double baseline;
    double xMin, xMax, yMin, yMax;
    std::vector<std::string> words;
    std::vector<int> riseUp, riseDown;
    std::vector<bool> spaceFollows;
    std::vector<double> wordWidths; // measured in the RTF face, points
    int columnGroup, cellId;
    std::vector<int> columns;
    bool endsWithHyphen;
    double averageFontSize, measured, fitted;
};

struct block_snapshot {
    int rotation;
    double xMin, xMax, yMin, yMax, spanMin, spanMax;
    int firstColumn, columnCount;
    std::vector<line_snapshot> lines;
    // The block's text: its lines joined by "/".
    std::string text() const;
};

struct layout_snapshot {
    std::vector<block_snapshot> blocks; // in the page's block array order
    std::vector<std::vector<std::string>> flows; // each flow's block texts in order
    int mainRotation;
    bool leftToRight;
    std::vector<std::string> blockTexts() const;
};

struct layout_options {
    bool tables = false;
    // Runs on the collected page before its blocks are built.
    std::function<void(TextPage&)> beforeBlocks;
};

layout_snapshot page_layout(const std::string& pdf_path, const layout_options& options = {}, int page = 1);
