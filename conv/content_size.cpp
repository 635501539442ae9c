#include "conv/content_size.h"

#include "TK/tk_trace.h"

#include <Page.h>
#include <Stream.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Forms nested deeper than this are not drawn by the library either.
constexpr int max_form_depth = 100;
constexpr int read_chunk = 1 << 16;
// Beyond any limit, and within what the count holds.
constexpr double max_counted_pixels = 1e18;

bool packedAsPicture(const Stream& stream)
{
    for (const Stream* s = &stream; s != nullptr; s = s->getNextStream()) {
        switch (s->getKind()) {
        case strDCT:
        case strJPX:
        case strJBIG2:
        case strCCITTFax:
            return true;
        default:
            break;
        }
    }
    return false;
}

// A picture's side as the library reads it: a whole or real number, under its name or its
// abbreviation.
double side(Dict& image, const char* name, const char* abbreviation)
{
    Object value = image.lookup(name);
    if (value.isNull()) value = image.lookup(abbreviation);
    return value.isNum() ? std::max(value.getNum(), 0.0) : 0;
}

std::uint64_t declaredPixels(Dict& image)
{
    const double pixels = side(image, "Width", "W") * side(image, "Height", "H");
    // An endless side by an empty one: a picture the library does not draw.
    if (std::isnan(pixels)) return 0;
    return static_cast<std::uint64_t>(std::min(pixels, max_counted_pixels));
}

} // namespace

bool content_size::within(Page& page)
{
    std::uint64_t left = limits.contentBytes;
    const Object contents = page.getContents();
    bool fits = !contents.isStream() || readWithin(*contents.getStream(), left);
    for (int i = 0; fits && contents.isArray() && i < contents.arrayGetLength(); ++i) {
        const Object part = contents.arrayGet(i);
        fits = !part.isStream() || readWithin(*part.getStream(), left);
    }
    fits = fits && resourcesWithin(page.getResourceDict(), 0);
    if (!fits) trace(2, "Page %d unpacks beyond its limits", page.getNum());
    return fits;
}

bool content_size::readWithin(Stream& stream, std::uint64_t& left) const
{
    if (packedAsPicture(stream)) return false;
    std::array<unsigned char, read_chunk> chunk;
    stream.reset();
    bool fits = true;
    for (int n; fits && (n = stream.doGetChars(read_chunk, chunk.data())) > 0;) {
        fits = static_cast<std::uint64_t>(n) <= left;
        if (fits) left -= static_cast<std::uint64_t>(n);
    }
    stream.close();
    return fits;
}

bool content_size::resourcesWithin(Dict* resources, int depth)
{
    if (resources == nullptr || depth > max_form_depth) return true;
    const Object xobjects = resources->lookup("XObject");
    for (int i = 0; xobjects.isDict() && i < xobjects.dictGetLength(); ++i) {
        const Object xobject = xobjects.dictGetVal(i);
        if (xobject.isStream() && !xobjectWithin(xobjects.dictGetValNF(i), *xobject.getStream(), depth)) return false;
    }
    return true;
}

bool content_size::xobjectWithin(const Object& ref, Stream& stream, int depth)
{
    Dict& dict = *stream.getDict();
    const Object subtype = dict.lookup("Subtype");
    if (subtype.isName("Image")) return declaredPixels(dict) <= limits.picturePixels;
    if (!subtype.isName("Form")) return true;
    if (!ref.isRef()) return formWithin(stream, depth);
    const Ref id = ref.getRef();
    if (forms.count(id) == 0) {
        // A form that holds itself is taken as fitting while it is measured.
        forms[id] = true;
        forms[id] = formWithin(stream, depth);
    }
    return forms[id];
}

bool content_size::formWithin(Stream& form, int depth)
{
    std::uint64_t left = limits.contentBytes;
    if (!readWithin(form, left)) return false;
    const Object resources = form.getDict()->lookup("Resources");
    return !resources.isDict() || resourcesWithin(resources.getDict(), depth + 1);
}
