// The rule lines of a page, gathered while the rasteriser draws it: which words they
// underline and which table cells they form.
#pragma once

#include "TK/tk_singl.h"

class pdf_uline_processor : public tk_singleton<pdf_uline_processor> {
public:
    explicit pdf_uline_processor(bool tables_mode);

    // The table cell holding the box: region number x 10000 + cell index, 0 for none.
    int process_is_inCell(double xMin, double xMax, double yMin, double yMax) const;

    bool tables_mode;
};
