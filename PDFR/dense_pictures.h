// Pictures far denser than the page draws them: a label scanned at a hundred million pixels
// and drawn a few millimetres high, which a slide's form draws forty times. The rasteriser
// would scale every pixel of it for every drawing; instead such a picture is reduced once
// per page, averaging boxes of its pixels into a copy still twice as dense as drawn, and
// the copy is drawn.
#pragma once

#include <map>
#include <tuple>
#include <vector>

class GfxImageColorMap;
class GfxState;
class Object;
class Stream;

// A reduced copy: 8-bit RGB of a picture, or 8-bit grey of a soft mask.
struct reduced_picture {
    int width = 0, height = 0;
    std::vector<unsigned char> samples;
};

class dense_pictures {
public:
    // The reduced copy of the picture of the object ref (or of its soft mask), width x
    // height pixels coloured by the map, that the current transformation draws; none when it
    // is not large and dense enough to pay.
    const reduced_picture* reduced(const GfxState& state, Object* ref, bool mask, Stream* str, int width, int height,
                                   GfxImageColorMap* colorMap);
    // Copies belong to the page that draws them.
    void clear() { copies.clear(); }

private:
    // Object number and generation, mask, the side of the averaged boxes.
    std::map<std::tuple<int, int, bool, int>, reduced_picture> copies;
};
