#include "rtf/writing/colour_palette.h"

#include <cstdlib>

namespace {

constexpr int palette_step = 50;
constexpr int exact_tolerance = 2;

int find_within(const colour_list& colours, int red, int green, int blue, int tolerance)
{
    for (std::size_t p = 0; p < colours.size(); ++p) {
        const rtf_colour& c = colours[p];
        if (std::abs(c.red - red) < tolerance && std::abs(c.green - green) < tolerance &&
            std::abs(c.blue - blue) < tolerance)
            return static_cast<int>(p) + 1;
    }
    return 0;
}

} // namespace

colour_list make_colour_palette()
{
    colour_list colours;
    colours.reserve(216);
    for (int red = 0; red <= 250; red += palette_step)
        for (int green = 0; green <= 250; green += palette_step)
            for (int blue = 0; blue <= 250; blue += palette_step) colours.push_back({red, green, blue});
    return colours;
}

int colour_index(const colour_list& colours, int red, int green, int blue)
{
    if (red == 0 && green == 0 && blue == 0) return 0;
    if (const int exact = find_within(colours, red, green, blue, exact_tolerance)) return exact;
    return find_within(colours, red, green, blue, palette_step);
}
