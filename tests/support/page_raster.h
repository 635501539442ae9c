// Runs one page through both passes as the driver does (raster with rule-line
// collection, text pass, lines painted back) and keeps what tests check.
#pragma once

#include "tests/support/page_words.h"

#include <string>
#include <vector>

struct raster_run {
    int width = 0, height = 0;
    std::vector<unsigned char> beforeUndo; // RGB rows of the raster before lines are painted back
    std::vector<unsigned char> afterUndo;
    int candidates = 0;                    // rule lines recorded by the raster pass
    std::vector<word_snapshot> words;      // with their underline marks

    // The colour of the raster pixel at a point of the page (user space, y upward).
    struct rgb {
        int r, g, b;
    };
    rgb before(double x, double y, double pageHeight) const { return at(beforeUndo, x, y, pageHeight); }
    rgb after(double x, double y, double pageHeight) const { return at(afterUndo, x, y, pageHeight); }

private:
    rgb at(const std::vector<unsigned char>& pixels, double x, double y, double pageHeight) const;
};

raster_run run_both_passes(const std::string& pdf_path, bool tables, int page = 1);
