#include "PDFR/table_grid.h"

int reg_item::is_inCell(double, double, double, double) const
{
    return -1;
}

void reg_item::cellsBuilding(const std::vector<double>&, const std::vector<double>&, double)
{
}
