// Helpers the page writers share.
#pragma once

#include "rtf/TextLine.h"
#include "rtf/colour_palette.h"

class rtf_stream;

// The RTF colour index of a word's colour.
int wordColour(const colour_list& colours, const TextWord& word);

// Opens a borderless text box around the line, whose text flow follows the line's
// rotation; leaves the shape and its text group open for the caller to close with "}}".
void textBoxOpening(rtf_stream& out, const TextLine& line);

// Twips from points, truncated toward zero.
inline int twips(double points)
{
    return static_cast<int>(points * 20);
}
