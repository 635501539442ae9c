// The RTF colour table of a document: black for the rules of tables, then the colours
// of the text, each once, in the order the pages first use them. Maps a word's colour
// to its table index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct rtf_colour {
    int red;
    int green;
    int blue;
};

// A word's colour component (the PDF library's 0..65535 divided by 255, so 0..257) on
// the RTF scale 0..255.
int rtf_component(int component);

class colour_list {
public:
    colour_list();

    // Takes in a word's colour (components 0..257) unless it is black or already listed.
    void add(int red, int green, int blue);
    // The RTF colour index (position + 1; 0 is the automatic colour, which black text
    // keeps) of a word's colour; 0 for a colour not listed.
    int index(int red, int green, int blue) const;

    // A rule's colour (components 0..255), taken in and looked up; black is the first entry.
    void addRgb(int red, int green, int blue);
    int rgbIndex(int red, int green, int blue) const;

    std::size_t size() const { return colours.size(); }
    std::vector<rtf_colour>::const_iterator begin() const { return colours.begin(); }
    std::vector<rtf_colour>::const_iterator end() const { return colours.end(); }

private:
    void addColour(const rtf_colour& colour);

    std::vector<rtf_colour> colours;
    std::unordered_map<std::uint32_t, int> indices;
};

// The RTF colour index of a word's colour, as colour_list::index.
int colour_index(const colour_list& colours, int red, int green, int blue);
