// Whether what a page's content unpacks to stays within its limits, found without drawing
// it: its content streams and the forms of its resources are read through, its pictures
// measured by the pixels they declare. Reading stops as soon as a limit is passed, so it
// costs no more than the limit; a form is measured once for all the pages that hold it.
#pragma once

#include "conv/page_budget.h"

#include <Object.h>

#include <map>

class Dict;
class Page;
class Stream;

class content_size {
public:
    explicit content_size(const page_limits& limits) : limits(limits) {}

    // Content packed with a picture's filter (JPEG, JPEG 2000, JBIG2, fax) cannot be read
    // without decoding a whole picture at once, and counts as beyond the limits.
    bool within(Page& page);

private:
    // Reads the stream through; false once it goes beyond what is left, which it takes.
    bool readWithin(Stream& stream, std::uint64_t& left) const;
    bool resourcesWithin(Dict* resources, int depth);
    bool xobjectWithin(const Object& ref, Stream& stream, int depth);
    bool formWithin(Stream& form, int depth);

    const page_limits limits;
    // The forms measured so far, and whether each fits with all it holds.
    std::map<Ref, bool> forms;
};
