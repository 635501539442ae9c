// A form field's text fits its box: smaller than the box, never tiny, never large.

#include "rtf/layout/form_planning.h"

#include "TK/tk_numbers.h"
#include "rtf/layout/plan_parameters.h"
#include "rtf/model/form_field.h"

#include <algorithm>

int formFieldHalfPoints(const form_field& field)
{
    using namespace plan_parameters;
    const double size = std::clamp(field_size_share * (field.yMax - field.yMin), min_field_size, max_field_size);
    return tk_saturated_int(2 * size);
}
