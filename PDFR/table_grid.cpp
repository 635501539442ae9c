#include "PDFR/table_grid.h"

#include "PDFR/extent_overlap.h"
#include "TK/tk_trace.h"

#include <algorithm>

namespace {

// Words this close outside a box (points) still belong to it.
constexpr double cell_margin = 2.5;
// A word reaching across a cell's side belongs to it when it overlaps it more than this.
constexpr double straddle_overlap = 0.5;
// A cell's side is ruled when stretches of rule cover at least this share of it.
constexpr double ruled_share = 0.5;

bool within(double wMin, double wMax, double boxMin, double boxMax)
{
    return boxMin - cell_margin < wMin && boxMax + cell_margin > wMax;
}

bool covered(const grid_lines::stretches& rules, double from, double to)
{
    double length = 0;
    for (const auto& [start, end] : rules) length += std::max(0.0, std::min(end, to) - std::max(start, from));
    return length >= ruled_share * (to - from);
}

} // namespace

int reg_item::is_inCell(double wxMin, double wxMax, double wyMin, double wyMax) const
{
    trace(1, "reg_item::is_inCell(%lg,%lg,%lg,%lg) in region %d", wxMin, wxMax, wyMin, wyMax, id);
    if (!within(wyMin, wyMax, yMin, yMax) || !within(wxMin, wxMax, xMin, xMax)) return -1;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (cells[k].joinsLeft || cells[k].joinsAbove) continue;
        const table_cell c = mergedBox(k);
        if (!within(wyMin, wyMax, c.yMin, c.yMax)) continue;
        if (within(wxMin, wxMax, c.xMin, c.xMax) || extentOverlap(wxMin, wxMax, c.xMin, c.xMax) > straddle_overlap)
            return static_cast<int>(k);
    }
    return -1;
}

table_cell reg_item::mergedBox(std::size_t k) const
{
    const std::size_t n = static_cast<std::size_t>(columnLines - 1);
    table_cell box = cells[k];
    std::size_t right = k;
    while ((right + 1) % n != 0 && cells[right + 1].joinsLeft) ++right;
    std::size_t bottom = k;
    while (bottom + n < cells.size() && cells[bottom + n].joinsAbove) bottom += n;
    box.xMax = cells[right].xMax;
    box.yMax = cells[bottom].yMax;
    return box;
}

void reg_item::cellsBuilding(const grid_lines& grid, double scale)
{
    trace(1, "pdf_uline_processor::reg_item::cellsBuilding");
    const std::vector<double>& rows = grid.rows;
    const std::vector<double>& columns = grid.columns;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        for (std::size_t j = 0; j + 1 < columns.size(); ++j) {
            table_cell cell{columns[j] * scale, columns[j + 1] * scale, rows[i] * scale, rows[i + 1] * scale};
            cell.ruledTop = covered(grid.rowRules[i], columns[j], columns[j + 1]);
            cell.ruledBottom = covered(grid.rowRules[i + 1], columns[j], columns[j + 1]);
            cell.ruledLeft = covered(grid.columnRules[j], rows[i], rows[i + 1]);
            cell.ruledRight = covered(grid.columnRules[j + 1], rows[i], rows[i + 1]);
            cells.push_back(cell);
            trace(1, "Cell%d_%d: xMin=%.2f,yMin=%.2f xMax=%.2f,yMax%.2f \n", static_cast<int>(i), static_cast<int>(j),
                  columns[j], rows[i], columns[j + 1], rows[i + 1]);
        }
    }
    xMin *= scale;
    xMax *= scale;
    yMin *= scale;
    yMax *= scale;
    findMerges();
}

// Neighbours without a rule between them are one cell. A cell joins the one above only
// where both rows merge alike across it, so that merged cells stay rectangles.
void reg_item::findMerges()
{
    const std::size_t n = static_cast<std::size_t>(columnLines - 1);
    for (std::size_t k = 0; k < cells.size(); ++k)
        if (k % n != 0) cells[k].joinsLeft = !cells[k].ruledLeft && !cells[k - 1].ruledRight;
    for (std::size_t k = n; k < cells.size(); ++k) {
        const table_cell& above = cells[k - n];
        const bool sameRight = (k + 1) % n == 0 || cells[k + 1].joinsLeft == cells[k + 1 - n].joinsLeft;
        cells[k].joinsAbove = !cells[k].ruledTop && !above.ruledBottom && cells[k].joinsLeft == above.joinsLeft && sameRight;
    }
}
