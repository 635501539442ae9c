// Text boxes of the page's form fields, each holding a \field with its \*\formfield.

#include "rtf/writing/form_writer.h"

#include "rtf/layout/form_planning.h"
#include "rtf/writing/rtf_chars.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"

#include <string>

namespace {

// Word processors take field and bookmark names of letters, digits and underlines, starting
// with a letter, up to this long.
constexpr std::size_t max_name_length = 20;
// A check box's state where the shape's result stands for the field.
constexpr Unicode32 ballot_box = 0x2610, ballot_box_checked = 0x2612;

std::string fieldName(const form_field& field, std::size_t index)
{
    std::string name;
    for (const Unicode32 c : field.name) {
        if (name.size() == max_name_length) break;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? static_cast<char>(c) : '_';
    }
    if (name.empty() || !((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z')))
        name = ("F" + std::to_string(index + 1) + name).substr(0, max_name_length);
    return name;
}

void writeText(rtf_stream& out, const form_field::text_t& text)
{
    for (const Unicode32 c : text) dumpChar(out, c);
}

// What the field shows: a text's value, a check box's mark, a choice's chosen option.
void writeResult(rtf_stream& out, const form_field& field)
{
    switch (field.type) {
    case form_field::kind::text:
        writeText(out, field.value);
        break;
    case form_field::kind::check_box:
        dumpChar(out, field.checked ? ballot_box_checked : ballot_box);
        break;
    case form_field::kind::choice:
        if (field.chosen >= 0 && static_cast<std::size_t>(field.chosen) < field.options.size())
            writeText(out, field.options[static_cast<std::size_t>(field.chosen)]);
        break;
    }
}

// The field's instruction and its result, which readers that do not evaluate fields show.
void writeField(rtf_stream& out, const form_field& field, const std::string& name, int halfPoints)
{
    switch (field.type) {
    case form_field::kind::text:
        out.writef("{\\field{\\*\\fldinst {FORMTEXT {\\*\\formfield{\\fftype0\\ffname %s\\ffdeftext ", name.c_str());
        writeText(out, field.value);
        out.write("}}}}{\\fldrslt ");
        writeResult(out, field);
        out.write("}}");
        break;
    case form_field::kind::check_box:
        out.writef("{\\field{\\*\\fldinst {FORMCHECKBOX {\\*\\formfield{\\fftype1\\ffres25\\fftypetxt0\\ffhps%d"
                   "\\ffdefres%d\\ffname %s}}}}{\\fldrslt }}",
                   halfPoints, field.checked ? 1 : 0, name.c_str());
        break;
    case form_field::kind::choice:
        out.writef("{\\field{\\*\\fldinst {FORMDROPDOWN {\\*\\formfield{\\fftype2\\ffres%d\\fftypetxt0\\ffdefres%d"
                   "\\ffname %s",
                   field.chosen, field.chosen, name.c_str());
        for (const form_field::text_t& option : field.options) {
            out.write("{\\*\\ffl ");
            writeText(out, option);
            out.put('}');
        }
        out.write("}}}}{\\fldrslt ");
        writeResult(out, field);
        out.write("}}");
        break;
    }
}

// A borderless, unfilled text box over the field's box, its text the field in a bookmark of
// its name, as word processors name their form fields.
void writeFormField(rtf_stream& out, const form_field& field, std::size_t index)
{
    const std::string name = fieldName(field, index);
    const int halfPoints = formFieldHalfPoints(field);
    out.writef("{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\n", twips(field.xMin),
               twips(field.yMin), twips(field.xMax), twips(field.yMax));
    out.write("\\shpfhdr0\\shpbxpage\\shpbypage\\shpwr3\\shpwrk0\\shpfblwtxt0\n");
    out.write("{\\sp{\\sn fLine}{\\sv 0}}{\\sp{\\sn shapeType}{\\sv 202}}{\\sp{\\sn fFilled}{\\sv 0}}\n");
    out.write("{\\sp{\\sn dxTextLeft}{\\sv 0}}{\\sp{\\sn dyTextTop}{\\sv 0}}{\\sp{\\sn dxTextRight}{\\sv 0}}"
              "{\\sp{\\sn dyTextBottom}{\\sv 0}}\n");
    // No paragraph ends in the box: LibreOffice would end the paragraph that anchors it too.
    // Readers that skip shapes show the result, a word of its own.
    out.writef("{\\shptxt\\plain\\f10\\fs%d {\\*\\bkmkstart %s}", halfPoints, name.c_str());
    writeField(out, field, name, halfPoints);
    out.writef("{\\*\\bkmkend %s}}}{\\shprslt \\plain\\f10\\fs%d ", name.c_str(), halfPoints);
    writeResult(out, field);
    out.write(" }}\n");
}

} // namespace

void writeFormFields(rtf_stream& out, const std::vector<form_field>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) writeFormField(out, fields[i], i);
}
