// A marked-content span whose replacement text (/ActualText) stands for the glyphs drawn
// inside it. Word processors' exports draw a cluster of Arabic letters and vowel marks, or
// a ligature, as glyphs whose own Unicode is missing or partial; the span holds the text.
#pragma once

#include <CharTypes.h>

#include <vector>

class GooString;

class actual_text_span {
public:
    void begin(const GooString& text);
    bool active() const { return isActive; }
    // A glyph inside the span: only its place, advance and bytes count.
    void add(double x, double y, double dx, double dy, int nBytes);

    // The span as one glyph: from the first glyph's origin to the last one's far end.
    struct glyph {
        double x, y, dx, dy;
        int nBytes;
        const std::vector<Unicode>& text;
    };
    bool hasGlyphs() const { return nBytes > 0; }
    glyph asGlyph() const { return {x0, y0, x1 - x0, y1 - y0, nBytes, text}; }
    void end();

private:
    bool isActive = false;
    std::vector<Unicode> text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int nBytes = 0;
};
