// Words hyphenated across a line end, as typesetters break them.
#pragma once

#include "rtf/model/TextLine.h"

#include <string>
#include <unordered_set>

// The line ends in a hyphen after a letter and the next line goes on with the word: it
// lies under the line, in the same column, and starts with a lower-case letter, but not
// with a word that follows a suspended hyphen ("Schlacht- und Nutzvieh", "pre- and
// post-war"), where the hyphen and the space stay.
bool wordGoesOnAcross(const TextLine& line, const TextLine& next);

// The words of a page written with a hyphen inside ("public-sector", "state-of-the-art"):
// where a line end falls at such a hyphen, the hyphen is the word's own and stays.
class hyphenated_words {
public:
    void add(const TextLine& line);
    // The line ends in a hyphen that its word keeps: the word before it holds a hyphen
    // already, or the page writes the word with the next line's first word hyphenated.
    bool keepsHyphen(const TextLine& line, const TextLine& next) const;

private:
    std::unordered_set<std::u32string> words;
};
