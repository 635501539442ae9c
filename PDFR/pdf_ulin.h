// The rule lines of a page, gathered while the rasteriser draws it: thin lines are kept
// out of the page picture until the text pass has decided which of them underline words;
// the rest are painted back.
#pragma once

#include "PDFR/table_grid.h"

#include <cstddef>
#include <optional>
#include <vector>

class Splash;

// A stretch of pixels along a line, ends included.
struct pixel_range {
    int first, last;
};

// How a withheld line would have been painted.
struct rule_paint {
    unsigned char red = 0, green = 0, blue = 0;
    double opacity = 1;
    bool insideClip = true;
    // The clip's pixel bounds, which limit the repainting of a partly clipped line.
    int clipXMin = 0, clipYMin = 0, clipXMax = 0, clipYMax = 0;
    // What a dashed stroke draws, along the line's longer side (x for a line wider than
    // high, else y); empty for a solid line.
    std::vector<pixel_range> dashes;
};

// A candidate in raster pixels, or a confirmed underline in text-pass points.
struct rule_line {
    int tag = 0; // 0 = free, else 1000 x the number of the table that took it
    double xMin, xMax, yMin, yMax;
};

class pdf_uline_processor {
public:
    // Points per raster pixel at the page pictures' usual 150 dots per inch.
    static constexpr double standard_scale = 72.0 / 150;

    explicit pdf_uline_processor(bool tables_mode);

    // Records a withheld line, unless the same line is already recorded.
    void set_line(double x0, double x1, double y0, double y1, const rule_paint& paint);
    // Is a recorded line under the character from x0 to x1 on baseline y (points) in the
    // word's colour (0..257 per component)? A line found once serves the characters after.
    bool process_as_underline(double x0, double x1, double y, int r, int g, int b);
    // Paints every line that served neither as underline nor as table rule back into the raster.
    void undo_lines(Splash* raster);
    void flush();

    // With tables on, turns the page's ruled grids into table regions, before the text
    // pass; their lines are then neither underlines nor painted back.
    void tableBuilding();
    // The table cell holding the box: region number x 10000 + cell index, 0 for none.
    int process_is_inCell(double xMin, double xMax, double yMin, double yMax) const;
    // The page's table regions; region number t is regions()[t - 1].
    const std::vector<reg_item>& regions() const { return tables; }

    // Set while the painting operation in progress is one simple path.
    bool single_path = false;
    bool tables_mode;
    // Text-pass points per raster pixel: the text pass's resolution over the raster's. A page
    // shrunk to the paper has both shrunk alike; a huge raster is rendered at less still.
    double scale = standard_scale;

    const std::vector<rule_line>& candidates() const { return lines; }

private:
    bool matchesConfirmed(double x0, double x1, double y) const;

    // The table step's stages, in table_finder.cpp.
    void gatherRegions();
    void startRegion(std::size_t seed, int id);
    std::optional<std::size_t> growRegion(reg_item& region);
    void sortCandidates();
    void buildGrid(reg_item& region, std::size_t first, std::size_t end);
    void removeTableRules();

    std::vector<rule_line> lines;
    std::vector<rule_paint> paints;
    std::vector<rule_line> confirmed;
    std::vector<reg_item> tables;
};
