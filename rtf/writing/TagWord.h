// The character formatting in force in the RTF output, so that each word writes only
// what changes.
#pragma once

#include <string>
#include <string_view>

class TextWord;

// The font a word's run is written in. Text is Unicode: under the Symbol font's own
// character set readers draw other glyphs ("a" as alpha) or none, so the Symbol font's
// runs are written in the serif face, whose fallback draws their symbols.
std::string_view writtenFontTag(const TextWord& word);

class TagWord {
public:
    void reset() { *this = TagWord(); }
    // Sets the state from the word (none: resets).
    void setFrom(const TextWord* word, int colourIndex);
    // With a word: the control words that change the state to the word's, after which the
    // state is the word's. Without one: the whole state, for a new frame or text box.
    std::string getTagWord(const TextWord* word, int colourIndex);

    int colour = 0;
    int up = 0;
    int down = 0;
    bool bold = false;
    bool italic = false;
    bool rightToLeft = false;
    double size = 0; // half points
    std::string_view fontTag;

private:
    std::string delta(const TextWord& word, int colourIndex) const;
    std::string full() const;
};
