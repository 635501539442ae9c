// Runs one page through both passes with tables on, as the driver does, and keeps what
// the table step made of the page's rules.
#pragma once

#include "PDFR/table_grid.h"

#include <array>
#include <string>
#include <vector>

struct table_word {
    std::string text;
    double xMin, xMax, yMin, yMax; // points
    bool underlined;
    int cellId; // as block building asks the collector for it
};

struct table_run {
    int candidates = 0;     // rule lines the raster pass recorded
    int freeCandidates = 0; // those the tables left as candidates
    std::vector<reg_item> regions;
    std::vector<table_word> words;
    int marginLeft = 0, marginTop = 0;
    bool marginLeftSet = false, marginTopSet = false;
    std::vector<unsigned char> picture; // RGB rows once the free lines are painted back
    int pictureWidth = 0;

    // The picture's colour at a point of the page (user space, y upward).
    std::array<int, 3> colour(double x, double y, double pageHeight) const;
};

table_run run_table_page(const std::string& pdf_path);
