// The fillable fields of a page's form (text fields, check boxes, choices): written as the
// word processor's form fields, so the passes leave their widgets undrawn.
#pragma once

#include <vector>

class Annot;
class FormWidget;
class Page;

// A page's fillable widgets, found once for both passes and the writing of the fields.
struct fillable_widgets {
    Page* page = nullptr;
    std::vector<FormWidget*> widgets;
    std::vector<const Annot*> annotations; // the widgets' annotations, which the passes do not draw
};

fillable_widgets findFillableWidgets(Page& page);

// The passes' choice of annotations to draw: every one but the fillable widgets given as
// the data (a fillable_widgets).
bool drawsAnnotation(Annot* annot, void* fillable);
