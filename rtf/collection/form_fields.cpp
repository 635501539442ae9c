// A page's form fields read from the document's form: name, place, value or state.

#include "rtf/collection/form_fields.h"

#include "rtf/collection/RtfOutputDev.h"

#include <Annot.h>
#include <Form.h>
#include <Page.h>
#include <UTF.h>

#include <algorithm>
#include <cstdlib>

namespace {

bool isFillable(FormWidget& widget)
{
    switch (widget.getType()) {
    case formText:
    case formChoice:
        return true;
    case formButton:
        return static_cast<FormWidgetButton&>(widget).getButtonType() == formButtonCheck;
    default:
        return false;
    }
}

// A PDF text string (UTF-16 with its mark, or the document encoding) as characters; line
// breaks become spaces, as a one-line form field holds them.
form_field::text_t textOf(const GooString* s)
{
    if (s == nullptr) return {};
    Unicode* ucs4 = nullptr;
    const int length = TextStringToUCS4(s->toStr(), &ucs4);
    form_field::text_t text(ucs4, ucs4 + std::max(length, 0));
    gfree(ucs4);
    std::replace_if(text.begin(), text.end(), [](Unicode32 c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

void readChoice(FormWidgetChoice& widget, form_field& field)
{
    field.type = form_field::kind::choice;
    for (int i = 0; i < widget.getNumChoices(); ++i) {
        field.options.push_back(textOf(widget.getChoice(i)));
        if (widget.isSelected(i)) field.chosen = i;
    }
    // An edited value of a combo box is a choice of its own.
    const form_field::text_t edited = widget.isCombo() ? textOf(widget.getEditChoice()) : form_field::text_t{};
    if (!edited.empty() && std::find(field.options.begin(), field.options.end(), edited) == field.options.end()) {
        field.options.push_back(edited);
        field.chosen = static_cast<int>(field.options.size()) - 1;
    }
}

} // namespace

fillable_widgets findFillableWidgets(Page& page)
{
    fillable_widgets fillable;
    fillable.page = &page;
    const std::unique_ptr<FormPageWidgets> form = page.getFormWidgets();
    for (int i = 0; form != nullptr && i < form->getNumWidgets(); ++i) {
        FormWidget* widget = form->getWidget(i);
        if (widget == nullptr || !isFillable(*widget)) continue;
        fillable.widgets.push_back(widget);
        if (widget->getWidgetAnnotation() != nullptr) fillable.annotations.push_back(widget->getWidgetAnnotation());
    }
    return fillable;
}

bool drawsAnnotation(Annot* annot, void* fillable)
{
    const auto& annotations = static_cast<const fillable_widgets*>(fillable)->annotations;
    return std::find(annotations.begin(), annotations.end(), annot) == annotations.end();
}

void RtfOutputDev::processFormFields(const fillable_widgets& fillable, int turn)
{
    if (fillable.widgets.empty()) return;
    double ctm[6];
    fillable.page->getDefaultCTM(ctm, pageDpi, pageDpi, turn, false, true);
    for (FormWidget* widget : fillable.widgets) {
        form_field field;
        field.name = textOf(widget->getFullyQualifiedName());
        double x1, y1, x2, y2;
        widget->getRect(&x1, &y1, &x2, &y2);
        const double xs[] = {ctm[0] * x1 + ctm[2] * y1 + ctm[4], ctm[0] * x2 + ctm[2] * y2 + ctm[4]};
        const double ys[] = {ctm[1] * x1 + ctm[3] * y1 + ctm[5], ctm[1] * x2 + ctm[3] * y2 + ctm[5]};
        field.xMin = std::min(xs[0], xs[1]), field.xMax = std::max(xs[0], xs[1]);
        field.yMin = std::min(ys[0], ys[1]), field.yMax = std::max(ys[0], ys[1]);
        if (widget->getType() == formText) {
            field.value = textOf(static_cast<FormWidgetText*>(widget)->getContent());
        } else if (widget->getType() == formChoice) {
            readChoice(*static_cast<FormWidgetChoice*>(widget), field);
        } else {
            field.type = form_field::kind::check_box;
            field.checked = static_cast<FormWidgetButton*>(widget)->getState();
        }
        textPage->addFormField(std::move(field));
    }
}
