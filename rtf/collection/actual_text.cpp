/*
 * Holds a span's replacement text and its glyphs' extent, first origin to last far end; begin
 * resets it, add extends it, end clears it.
 */
#include "rtf/collection/actual_text.h"

#include <goo/GooString.h>
#include <UTF.h>
#include <goo/gmem.h>

#include <algorithm>

void actual_text_span::begin(const GooString& replacement)
{
    Unicode* ucs4 = nullptr;
    const int length = TextStringToUCS4(replacement.toStr(), &ucs4);
    // A negative length leaves the text empty.
    text.assign(ucs4, ucs4 + std::max(length, 0));
    gfree(ucs4);
    isActive = true;
    nBytes = 0;
}

void actual_text_span::add(double x, double y, double dx, double dy, int bytes)
{
    if (nBytes == 0) {
        x0 = x;
        y0 = y;
    }
    x1 = x + dx;
    y1 = y + dy;
    nBytes += bytes;
}

void actual_text_span::end()
{
    isActive = false;
    nBytes = 0;
    text.clear();
}
