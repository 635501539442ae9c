// The fillable fields of a page's form (text fields, check boxes, choices): written as the
// word processor's form fields, so the passes leave their widgets undrawn.
#pragma once

#include <vector>

class Annot;
class Page;

// The widget annotations of the page's fillable fields.
std::vector<const Annot*> fillableWidgets(Page& page);

// The passes' choice of annotations to draw: every one but the fillable widgets given as
// the data (a std::vector<const Annot*>).
bool drawsAnnotation(Annot* annot, void* fillable);
