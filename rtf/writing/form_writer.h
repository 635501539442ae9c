// Form fields written as the word processor's own: a text input with its value, a check box
// with its state, a drop-down list with its options and choice, each named as in the PDF and
// standing in a text box at its place.
#pragma once

#include "rtf/model/form_field.h"

#include <vector>

class rtf_stream;

void writeFormFields(rtf_stream& out, const std::vector<form_field>& fields);
