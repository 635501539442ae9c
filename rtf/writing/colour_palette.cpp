#include "rtf/writing/colour_palette.h"

#include <algorithm>

namespace {

constexpr int word_full_scale = 257;
constexpr int rtf_full_scale = 255;
// The PDF library scales a component f to floor(f * 65536), and words divide that by 255.
constexpr long library_scale = 65536;
constexpr long word_divisor = 255;

std::uint32_t key_of(const rtf_colour& c)
{
    return static_cast<std::uint32_t>(c.red) << 16 | static_cast<std::uint32_t>(c.green) << 8 |
           static_cast<std::uint32_t>(c.blue);
}

rtf_colour rtf_colour_of(int red, int green, int blue)
{
    return {rtf_component(red), rtf_component(green), rtf_component(blue)};
}

} // namespace

// A word's w comes from every 255 * f in [w * 65025 / 65536, (w + 1) * 65025 / 65536), a
// range shorter than 1, so the one whole number in it, if any, is its lower end rounded
// up: each colour of 8-bit components comes back as it was.
int rtf_component(int component)
{
    const long w = std::clamp(component, 0, word_full_scale);
    const long span = rtf_full_scale * word_divisor;
    return static_cast<int>(std::min<long>((w * span + library_scale - 1) / library_scale, rtf_full_scale));
}

colour_list::colour_list()
{
    colours.push_back({0, 0, 0});
}

void colour_list::add(int red, int green, int blue)
{
    addColour(rtf_colour_of(red, green, blue));
}

void colour_list::addRgb(int red, int green, int blue)
{
    addColour({red, green, blue});
}

void colour_list::addColour(const rtf_colour& colour)
{
    if (key_of(colour) == 0) return;
    if (indices.emplace(key_of(colour), static_cast<int>(colours.size()) + 1).second) colours.push_back(colour);
}

int colour_list::rgbIndex(int red, int green, int blue) const
{
    const std::uint32_t key = key_of({red, green, blue});
    if (key == 0) return 1;
    const auto found = indices.find(key);
    return found == indices.end() ? 1 : found->second;
}

int colour_list::index(int red, int green, int blue) const
{
    const auto found = indices.find(key_of(rtf_colour_of(red, green, blue)));
    return found == indices.end() ? 0 : found->second;
}

int colour_index(const colour_list& colours, int red, int green, int blue)
{
    return colours.index(red, green, blue);
}
