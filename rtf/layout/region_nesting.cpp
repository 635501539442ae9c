// Tables with rules, which become groups of their own, and the groups of columns nested in
// a region.
#include "rtf/layout/regions_builder.h"

#include "TK/tk_numbers.h"
#include "TK/tk_trace.h"

namespace region_building {

// The table region whose cell holds the line, when the region has that cell and whole
// rows of cells.
const reg_item* regions_builder::tableOf(const TextLine& l) const
{
    if (l.cellId < table_cell_id_base) return nullptr;
    const std::size_t t = static_cast<std::size_t>(tableNumberOf(l));
    if (t > tableRegions.size()) return nullptr;
    const reg_item& table = tableRegions[t - 1];
    if (table.columnLines < 2) return nullptr;
    const std::size_t columns = static_cast<std::size_t>(table.columnLines - 1);
    const std::size_t cell = static_cast<std::size_t>(cellIndexOf(l));
    if (table.cells.size() % columns != 0 || cell >= table.cells.size()) return nullptr;
    return &table;
}

// The table's lines make a group of their own, nested in the current group's region
// that holds the table across, or else written after the current group.
void regions_builder::placeTable(const TextLine& l, const reg_item& table)
{
    std::unique_ptr<RegionGroup> group = tableGroup(table);
    RegionGroup& placed = *group;
    PageRegion* holder = nullptr;
    if (current)
        for (const auto& r : current->regions)
            if (holder == nullptr && r->xMin <= table.xMin && table.xMax <= r->xMax) holder = r.get();
    if (holder != nullptr) {
        if (holder->nestedGroup) closeNested(*holder);
        group->nested = true;
        holder->nestedGroups.push_back(std::move(group));
    } else {
        if (current && !current->regions.empty()) outputCurrent();
        groups.push_back(std::move(group));
    }
    addTableLines(tableNumberOf(l), placed);
    if (holder != nullptr) widenHolder(placed);
    ++shape;
}

// A group over the table's box with one region per column, from the first row's cells.
std::unique_ptr<RegionGroup> regions_builder::tableGroup(const reg_item& table)
{
    auto group = std::make_unique<RegionGroup>(nextId++);
    const std::size_t columns = static_cast<std::size_t>(table.columnLines - 1);
    for (std::size_t j = 0; j < columns; ++j) {
        const table_cell& cell = table.cells[j];
        group->addRegion(std::make_unique<PageRegion>(cell.xMin, cell.xMax, cell.yMin, cell.yMax));
    }
    group->ruleWidth = std::max(min_rule_twips, tk_saturated_int(20 * table.ruleWidth));
    group->table = &table;
    group->xMin = table.xMin, group->xMax = table.xMax, group->yMin = table.yMin, group->yMax = table.yMax;
    return group;
}

// Every line of table t goes into the region of its cell's column and is marked placed; a
// line in a cell the table lacks stays an ordinary line.
void regions_builder::addTableLines(int t, RegionGroup& group) const
{
    const std::size_t columns = group.regions.size();
    for (std::size_t j = 0; j < lines.size(); ++j) {
        TextLine& line = *lines[j];
        if (line.cellId < table_cell_id_base || tableNumberOf(line) != t || tableOf(line) == nullptr) continue;
        group.regions[static_cast<std::size_t>(cellIndexOf(line)) % columns]->addLine(settled(j));
        line.cellId = -line.cellId;
    }
    for (const auto& region : group.regions)
        group.mostLines = std::max(group.mostLines, static_cast<int>(region->lines.size()));
}

// The region holding a nested table takes in the table's extent.
void regions_builder::widenHolder(const RegionGroup& table) const
{
    for (const auto& region : current->regions) {
        for (const auto& nested : region->nestedGroups) {
            if (nested.get() != &table) continue;
            region->widenTo(table);
            current->measure();
            return;
        }
    }
    trace(1, "A nested table's holding region was not found");
}

void regions_builder::placeInRegion(std::size_t k, PageRegion& r)
{
    if (r.nestedGroup) {
        placeNested(k, r);
        ++shape;
        return;
    }
    if (tables && spanTest(k, r) != 0) {
        openNested(k, r);
        ++shape;
        return;
    }
    const double xMin = r.xMin, xMax = r.xMax;
    r.addLine(settled(k));
    if (r.xMin != xMin || r.xMax != xMax) ++shape;
}

// The line joins the group nested in the region, unless it closes that group, when it
// joins the region anew.
void regions_builder::placeNested(std::size_t k, PageRegion& r)
{
    const TextLine& l = *lines[k];
    RegionGroup& n = *r.nestedGroup;
    bool touchesColumn = false;
    for (const auto& region : n.regions)
        if (xOverlap(l, region->xMin, region->xMax) > touches_region) touchesColumn = true;
    const double below = std::fabs(l.baseline - n.yMax);
    const bool close = n.regions.empty() || rowTest(k, n) || firstSpan(k, n) != 0 ||
                       (below > nested_near_gap && !touchesColumn) || below > nested_far_gap;
    if (close) {
        closeNested(r);
        if (tables && spanTest(k, r) != 0) openNested(k, r);
        else r.addLine(settled(k));
        return;
    }
    std::size_t j = 0;
    for (; j < n.regions.size() && !fits(l, *n.regions[j], j, n); ++j) {}
    if (j < n.regions.size()) n.regions[j]->addLine(settled(k));
    else n.addRegion(std::make_unique<PageRegion>(settled(k)));
    n.measure();
    r.widenTo(n);
}

// The line starts a group nested in the region.
void regions_builder::openNested(std::size_t k, PageRegion& r)
{
    r.nestedGroup = std::make_unique<RegionGroup>(static_cast<int>(r.nestedGroups.size()));
    r.nestedGroup->nested = true;
    r.nestedGroup->addRegion(std::make_unique<PageRegion>(settled(k)));
    r.widenTo(*r.nestedGroup);
}

// A nested group stays one when it forms real columns; otherwise its lines join the region.
void regions_builder::closeNested(PageRegion& r) const
{
    std::unique_ptr<RegionGroup> n = std::move(r.nestedGroup);
    finish(*n);
    const bool columns = n->regions.size() >= nested_min_regions && n->mostLines >= nested_min_lines;
    if (columns || n->ruleWidth != 0) {
        r.nestedGroups.push_back(std::move(n));
        return;
    }
    const std::vector<TextLine*> moved = allLines(*n);
    r.lines.insert(r.lines.end(), moved.begin(), moved.end());
    sortReadingOrder(r.lines);
}

} // namespace region_building
