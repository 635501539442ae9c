// The page divided for the region layout: regions (columns, areas of vertical text)
// collected into groups, each written as a section with newspaper columns or as a plain
// run of paragraphs.
#pragma once

#include <memory>
#include <vector>

class TextBlock;
class TextLine;
struct RegionGroup;

struct PageRegion {
    double xMin = 0, xMax = 0;
    double firstBase = 0, lastBase = 0;
    double yMin = 0, yMax = 0;
    int columnGroup = 0;
    int spacedLines = 0;
    std::unique_ptr<RegionGroup> nestedGroup;               // being built inside the region
    std::vector<std::unique_ptr<RegionGroup>> nestedGroups; // finished, in order
    std::vector<TextLine*> lines;                           // in reading order

    explicit PageRegion(TextLine* first);
    void addLine(TextLine* line);
    // Takes in the extent of a group built inside the region.
    void widenTo(const RegionGroup& group);
};

struct RegionGroup {
    static constexpr int vertical_text_id = 100000;

    int id;
    bool nested = false;
    std::vector<std::unique_ptr<PageRegion>> regions; // ordered by x once finished
    int mostLines = 0;
    int ruleWidth = 0; // twips, for a ruled table
    double firstBase = 0, lastBase = 0, yMin = 0, yMax = 0, xMin = 0, xMax = 0;

    explicit RegionGroup(int id_) : id(id_) {}
    void addRegion(std::unique_ptr<PageRegion> region);
    // Recomputes the extent and the most lines of a region.
    void measure();
    int lineCount() const;
};

// Divides the page's blocks into groups, in the order they are to be written; vertical
// text comes first. Nested groups of columns inside a region arise with tables on.
std::vector<std::unique_ptr<RegionGroup>> PageRegionsBuilding(const std::vector<std::unique_ptr<TextBlock>>& blocks,
                                                              bool tablesMode);

// Reading order of lines, for a region's or a group's lines.
void sortReadingOrder(std::vector<TextLine*>& lines);
