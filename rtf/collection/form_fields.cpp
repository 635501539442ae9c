// A page's form fields read from the document's form: name, place, value or state.

#include "rtf/collection/form_fields.h"

#include "rtf/collection/RtfOutputDev.h"

#include <Annot.h>
#include <Form.h>
#include <Page.h>
#include <UTF.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Far deeper than any real field tree; a malformed one (fields that are their own parents,
// or chains of thousands) is named by its nearest ancestors only.
constexpr int max_field_depth = 64;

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

// The field's partial name after those of its ancestors, joined by periods. The library's
// own qualified name follows the parents without end when they form a circle, and builds
// the name anew for every widget; here each ancestor is visited once.
form_field::text_t qualifiedName(FormWidget& widget)
{
    FormField* field = widget.getField();
    if (field == nullptr) return {};
    std::vector<form_field::text_t> names;
    std::vector<Ref> visited{field->getRef()};
    Object node = field->getObj()->copy();
    for (int depth = 0; node.isDict() && depth < max_field_depth; ++depth) {
        const Object partial = node.dictLookup("T");
        if (partial.isString()) names.push_back(textOf(partial.getString()));
        const Object parent = node.dictLookupNF("Parent").copy();
        if (parent.isRef() && std::find(visited.begin(), visited.end(), parent.getRef()) != visited.end()) break;
        if (parent.isRef()) visited.push_back(parent.getRef());
        node = node.dictLookup("Parent");
    }
    form_field::text_t name;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!name.empty()) name.push_back('.');
        name.insert(name.end(), it->begin(), it->end());
    }
    return name;
}

// The options the field's value names, by their export value where they have one, else by
// their text. The library takes a stale selection (/I) over the value, which readers show.
std::vector<int> valueChoices(FormWidgetChoice& widget)
{
    const Object* dict = widget.getField() != nullptr ? widget.getField()->getObj() : nullptr;
    if (dict == nullptr || !dict->isDict()) return {};
    const Object value = Form::fieldLookup(dict->getDict(), "V");
    std::vector<form_field::text_t> named;
    if (value.isString()) named.push_back(textOf(value.getString()));
    for (int i = 0; value.isArray() && i < value.arrayGetLength(); ++i) {
        const Object entry = value.arrayGet(i);
        if (entry.isString()) named.push_back(textOf(entry.getString()));
    }
    std::vector<int> chosen;
    for (int i = 0; !named.empty() && i < widget.getNumChoices(); ++i) {
        const GooString* key = widget.getExportVal(i) != nullptr ? widget.getExportVal(i) : widget.getChoice(i);
        if (std::find(named.begin(), named.end(), textOf(key)) != named.end()) chosen.push_back(i);
    }
    return chosen;
}

form_field::text_t joined(const std::vector<form_field::text_t>& options, const std::vector<int>& chosen)
{
    form_field::text_t text;
    for (const int i : chosen) {
        if (!text.empty()) text.insert(text.end(), {';', ' '});
        text.insert(text.end(), options[static_cast<std::size_t>(i)].begin(), options[static_cast<std::size_t>(i)].end());
    }
    return text;
}

// A drop-down list holds one choice. Several chosen entries of a list become a text field
// that holds them all, so that a reader sees what was chosen and can still edit it; a
// drop-down would show only one of them.
void readChoice(FormWidgetChoice& widget, form_field& field)
{
    field.type = form_field::kind::choice;
    for (int i = 0; i < widget.getNumChoices(); ++i) field.options.push_back(textOf(widget.getChoice(i)));
    std::vector<int> chosen = valueChoices(widget);
    if (chosen.empty())
        for (int i = 0; i < widget.getNumChoices(); ++i)
            if (widget.isSelected(i)) chosen.push_back(i);
    if (chosen.size() > 1) {
        field.type = form_field::kind::text;
        field.value = joined(field.options, chosen);
        return;
    }
    if (!chosen.empty()) field.chosen = chosen.front();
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
        field.name = qualifiedName(*widget);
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
