#include "PDFR/dense_pictures.h"

#include "TK/tk_trace.h"

#include <GfxState.h>
#include <Object.h>
#include <Stream.h>

#include <algorithm>
#include <cmath>

namespace {

// Only pictures this large, drawn with this many of their pixels to each device pixel, are
// reduced; photographs drawn at their usual sizes are left to the rasteriser.
constexpr double min_dense_pixels = 16e6;
constexpr double min_density = 64;
// The copy's pixels along each side of a device pixel.
constexpr double kept_density = 2;

double device_pixels(const GfxState& state)
{
    const double* m = state.getCTM();
    return std::fabs(m[0] * m[3] - m[1] * m[2]);
}

// Averages boxes of side x side pixels, band of rows by band of rows, in RGB or in grey.
reduced_picture reduce(Stream* str, int width, int height, GfxImageColorMap* colorMap, bool grey, int side)
{
    const int channels = grey ? 1 : 3;
    reduced_picture copy;
    copy.width = (width + side - 1) / side;
    copy.height = (height + side - 1) / side;
    copy.samples.resize(static_cast<std::size_t>(copy.width) * copy.height * channels);
    std::vector<unsigned long> sums(static_cast<std::size_t>(copy.width) * channels);
    std::vector<unsigned char> line(static_cast<std::size_t>(width) * channels);
    ImageStream pixels(str, width, colorMap->getNumPixelComps(), colorMap->getBits());
    pixels.reset();
    for (int band = 0; band < copy.height; ++band) {
        std::fill(sums.begin(), sums.end(), 0);
        const int rows = std::min(side, height - band * side);
        for (int row = 0; row < rows; ++row) {
            unsigned char* source = pixels.getLine();
            if (source == nullptr) break;
            if (grey) colorMap->getGrayLine(source, line.data(), width);
            else colorMap->getRGBLine(source, line.data(), width);
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < channels; ++c) sums[(x / side) * channels + c] += line[x * channels + c];
        }
        for (int x = 0; x < copy.width; ++x) {
            const unsigned long count = static_cast<unsigned long>(rows) * std::min(side, width - x * side);
            for (int c = 0; c < channels; ++c)
                copy.samples[(static_cast<std::size_t>(band) * copy.width + x) * channels + c] =
                    static_cast<unsigned char>(sums[x * channels + c] / count);
        }
    }
    pixels.close();
    return copy;
}

} // namespace

const reduced_picture* dense_pictures::reduced(const GfxState& state, Object* ref, bool mask, Stream* str, int width,
                                               int height, GfxImageColorMap* colorMap)
{
    const double pixels = static_cast<double>(width) * height;
    const double drawn = device_pixels(state);
    // A soft mask is grey by definition; a picture's colours need the library's lines.
    const bool convertible = colorMap != nullptr && (mask ? colorMap->getColorSpace()->getMode() == csDeviceGray
                                                          : colorMap->useRGBLine());
    if (ref == nullptr || !ref->isRef() || !convertible || pixels < min_dense_pixels || !(pixels > min_density * drawn))
        return nullptr;
    const int side = std::max(2, static_cast<int>(std::sqrt(pixels / drawn) / kept_density));
    const auto key = std::make_tuple(ref->getRefNum(), ref->getRefGen(), mask, side);
    auto found = copies.find(key);
    if (found == copies.end()) {
        trace(2, "A picture of %d x %d pixels is drawn from a copy reduced %d times", width, height, side);
        found = copies.emplace(key, reduce(str, width, height, colorMap, mask, side)).first;
    }
    return &found->second;
}
