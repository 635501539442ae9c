#include "PDFR/pdf_ulin.h"

#include "TK/tk_trace.h"

pdf_uline_processor::pdf_uline_processor(bool tables_mode_arg) : tables_mode(tables_mode_arg)
{
    trace(2, "pdf_uline_processor::ctor");
}

int pdf_uline_processor::process_is_inCell(double, double, double, double) const
{
    return 0;
}
