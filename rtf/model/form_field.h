// A fillable field of a page's form, as a word processor's form field takes it: its name,
// its place, and its value (a text), state (a check box) or options and choice.
#pragma once

#include "rtf/model/TextWord.h"

#include <vector>

struct form_field {
    enum class kind { text, check_box, choice };
    using text_t = std::vector<Unicode32>;

    kind type = kind::text;
    text_t name;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0; // points on the page, from its top left
    text_t value;                                   // a text field's
    bool checked = false;                           // a check box's
    std::vector<text_t> options;                    // a choice's, and which is chosen
    int chosen = 0;
};
