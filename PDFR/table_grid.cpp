#include "PDFR/table_grid.h"

#include "PDFR/extent_overlap.h"
#include "TK/tk_trace.h"

namespace {

// Words this close outside a box (points) still belong to it.
constexpr double cell_margin = 2.5;
// A word reaching across a cell's side belongs to it when it overlaps it more than this.
constexpr double straddle_overlap = 0.5;

bool within(double wMin, double wMax, double boxMin, double boxMax)
{
    return boxMin - cell_margin < wMin && boxMax + cell_margin > wMax;
}

} // namespace

int reg_item::is_inCell(double wxMin, double wxMax, double wyMin, double wyMax) const
{
    trace(1, "reg_item::is_inCell(%lg,%lg,%lg,%lg) in region %d", wxMin, wxMax, wyMin, wyMax, id);
    if (!within(wyMin, wyMax, yMin, yMax) || !within(wxMin, wxMax, xMin, xMax)) return -1;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const table_cell& c = cells[k];
        if (!within(wyMin, wyMax, c.yMin, c.yMax)) continue;
        if (within(wxMin, wxMax, c.xMin, c.xMax) || extentOverlap(wxMin, wxMax, c.xMin, c.xMax) > straddle_overlap)
            return static_cast<int>(k);
    }
    return -1;
}

void reg_item::cellsBuilding(const std::vector<double>& rows, const std::vector<double>& columns, double scale)
{
    trace(1, "pdf_uline_processor::reg_item::cellsBuilding");
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        for (std::size_t j = 0; j + 1 < columns.size(); ++j) {
            cells.push_back({columns[j] * scale, columns[j + 1] * scale, rows[i] * scale, rows[i + 1] * scale});
            trace(1, "Cell%d_%d: xMin=%.2f,yMin=%.2f xMax=%.2f,yMax%.2f \n", static_cast<int>(i), static_cast<int>(j),
                  columns[j], rows[i], columns[j + 1], rows[i + 1]);
        }
    }
    xMin *= scale;
    xMax *= scale;
    yMin *= scale;
    yMax *= scale;
}
