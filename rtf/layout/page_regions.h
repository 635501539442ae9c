// The page divided for the region layout: regions (columns, table columns, areas of
// vertical text) collected into groups, each written as a section with newspaper columns,
// a table or a plain run of paragraphs.
#pragma once

#include "PDFR/table_grid.h"

#include <memory>
#include <vector>

class TextBlock;
class TextLine;
struct RegionGroup;

// A line in a ruled table's cell has the cellId table number x this + cell index, made
// negative once the line is placed in its table's group.
inline constexpr int table_cell_id_base = 10000;

// The table number and the cell index that a line's cellId, placed or not, stands for.
int tableNumberOf(const TextLine& line);
int cellIndexOf(const TextLine& line);

struct PageRegion {
    double xMin = 0, xMax = 0;
    double yMin = 0, yMax = 0;
    int columnGroup = 0;
    int spacedLines = 0;
    std::unique_ptr<RegionGroup> nestedGroup;               // being built inside the region
    std::vector<std::unique_ptr<RegionGroup>> nestedGroups; // finished, in order
    std::vector<TextLine*> lines;                           // in reading order

    explicit PageRegion(TextLine* first);
    // An empty region over a box: a ruled table's column, before its lines come.
    PageRegion(double xMin_, double xMax_, double yMin_, double yMax_);
    void addLine(TextLine* line);
    // Takes in the extent of a group built inside the region.
    void widenTo(const RegionGroup& group);
};

struct RegionGroup {
    int id;
    bool nested = false;
    bool vertical = false; // the page's vertical text, which goes into text boxes
    std::vector<std::unique_ptr<PageRegion>> regions; // ordered by x once finished
    int mostLines = 0;
    int ruleWidth = 0;               // twips, for a ruled table
    const reg_item* table = nullptr; // the ruled table's region, whose cells the table's lines are in
    double yMin = 0, yMax = 0, xMin = 0, xMax = 0;

    explicit RegionGroup(int id_) : id(id_) {}
    // The group of the page's vertical text, apart from the numbered groups of the flow.
    static std::unique_ptr<RegionGroup> vertical_text();
    void addRegion(std::unique_ptr<PageRegion> region);
    // Recomputes the extent and the most lines of the regions.
    void measure();
    // Takes in a region that grew, or one just added.
    void include(const PageRegion& r);
};

// Divides the page's blocks into groups, in the order they are to be written; vertical
// text comes first. With tables on, nested groups of columns arise inside regions, and
// the lines in the cells of a ruled table (tables, region number t at t - 1) make a group
// of their own, nested in the column that holds it.
std::vector<std::unique_ptr<RegionGroup>> PageRegionsBuilding(const std::vector<std::unique_ptr<TextBlock>>& blocks,
                                                              bool tablesMode, const std::vector<reg_item>& tables);

// Reading order of lines, for a region's or a group's lines.
void sortReadingOrder(std::vector<TextLine*>& lines);
