// The exact layout: every horizontal line in its own positioned frame, every rotated
// line in a text box.
#pragma once

#include "rtf/model/page_text.h"
#include "rtf/writing/colour_palette.h"

class rtf_stream;

void dumpExact(rtf_stream& out, const colour_list& colours, const page_text& page, bool physLayout, bool rawOrder);
