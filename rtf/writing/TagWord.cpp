/*
 * Tracks the character formatting already written to the RTF output. With a word, getTagWord first
 * writes only what differs from the current state (delta) and then takes on the word's state
 * (setFrom). Without a word it writes the whole current state (full). Both paths use the written
 * font tag, so Symbol-font words are compared and written under the serif tag.
 */
#include "rtf/writing/TagWord.h"

#include "TK/tk_numbers.h"
#include "TK/tk_trace.h"
#include "rtf/model/TextWord.h"
#include "rtf/model/rtf_fonts.h"

#include <string>

namespace {

void append_number(std::string& text, const char* control, int value)
{
    text += control;
    text += std::to_string(value);
    text += ' ';
}

// These pick rows of the font table by position, so reordering the table changes which fonts they
// name.
constexpr const RtfFontEntry& serif_row = rtf_font_table[4];
constexpr const RtfFontEntry& symbol_row = rtf_font_table[9];

} // namespace

std::string_view writtenFontTag(const TextWord& word)
{
    return word.rtfFontTag == symbol_row.tag() ? serif_row.tag() : word.rtfFontTag;
}

void TagWord::setFrom(const TextWord* word, int colourIndex)
{
    if (word == nullptr) {
        reset();
        return;
    }
    colour = colourIndex;
    up = word->riseUp;
    down = word->riseDown;
    bold = word->isBold;
    italic = word->isItalic;
    rightToLeft = word->rightToLeft;
    fontTag = writtenFontTag(*word);
    // Sizes are kept in half points, as \fs takes them: a 10.5 pt word gives 21.
    size = 2 * word->writtenSize();
}

std::string TagWord::getTagWord(const TextWord* word, int colourIndex)
{
    trace(1, "TagWord::getTagWord");
    if (word == nullptr) return full();
    // The delta has to be taken before setFrom, because it compares the word against the old
    // state.
    std::string text = delta(*word, colourIndex);
    setFrom(word, colourIndex);
    return text;
}

std::string TagWord::delta(const TextWord& word, int colourIndex) const
{
    std::string text;
    if (word.rightToLeft != rightToLeft) text += word.rightToLeft ? "\\rtlch " : "\\ltrch ";
    std::string toggles;
    if (bold && !word.isBold) toggles += "\\b0";
    if (!bold && word.isBold) toggles += "\\b";
    if (italic && !word.isItalic) toggles += "\\i0";
    if (!italic && word.isItalic) toggles += "\\i";
    // The toggles share one trailing space: turning bold on and italic off writes "\b\i0 ".
    if (!toggles.empty()) text += toggles + ' ';
    if (word.riseDown != down) append_number(text, "\\dn", word.riseDown);
    if (word.riseUp != up) append_number(text, "\\up", word.riseUp);
    if (writtenFontTag(word) != fontTag) {
        text += '\\';
        text += writtenFontTag(word);
        text += ' ';
    }
    const double wordSize = 2 * word.writtenSize();
    // The comparison is exact on doubles; only the written value is converted to an int, with
    // saturation.
    if (wordSize != size) append_number(text, "\\fs", tk_saturated_int(wordSize));
    if (colourIndex != colour) append_number(text, "\\cf", colourIndex);
    return text;
}

std::string TagWord::full() const
{
    std::string text = rightToLeft ? "\\rtlch " : "";
    std::string toggles;
    if (bold) toggles += "\\b";
    if (italic) toggles += "\\i";
    if (!toggles.empty()) text += toggles + ' ';
    if (!fontTag.empty()) {
        text += '\\';
        text += fontTag;
        text += ' ';
    }
    // A size of 0 means no size has been set since reset, so no \fs is written. The colour is
    // always written, and \cf0 gives the automatic colour.
    if (size != 0) append_number(text, "\\fs", tk_saturated_int(size));
    append_number(text, "\\cf", colour);
    return text;
}
