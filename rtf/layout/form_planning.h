// The size of a form field's text, from the height of its box.
#pragma once

struct form_field;

// Half-points: a share of the box's height, within a least and a most size.
int formFieldHalfPoints(const form_field& field);
