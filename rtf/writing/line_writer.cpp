// One line of text as RTF runs: character spacing, bullets, formatting changes,
// hyperlinks and underlines.

#include "TK/tk_numbers.h"
#include "TK/tk_trace.h"
#include "rtf/layout/line_fitting.h"
#include "rtf/writing/rtf_chars.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Unicode32 never_written = 2;

void writeChar(rtf_stream& out, Unicode32 c, bool underlined)
{
    if (underlined) out.write("{\\ul ");
    dumpChar(out, c);
    if (underlined) out.put('}');
}

void writeOptionalHyphen(rtf_stream& out, bool underlined)
{
    out.write(underlined ? "{\\ul \\-}" : "\\-");
}

void writeBullet(rtf_stream& out, const colour_list& colours, const TextWord& first)
{
    out.put('{');
    if (const int colour = wordColour(colours, first)) out.writef("\\cf%d ", colour);
    // The bullet keeps the word's font: every font the body names is in the font table.
    const std::string_view font = writtenFontTag(first);
    out.writef("\\%.*s\\fs%d \\bullet }", static_cast<int>(font.size()), font.data(), bulletHalfPoints(first));
}

// Where the writing is along a line: the word, the character's place in it, and whether
// the line's first word has begun.
struct word_cursor {
    const TextWord* word;
    int k = 0;
    bool firstWordPending = true;
    const TextWord* previous = nullptr;
};

// Moves on to the next word once the current one's characters are used up; true when a
// word begins at this character (the line's first word begins at its first written one).
bool enterWord(word_cursor& cursor, const TextLine& line)
{
    if (cursor.k + 1 > cursor.word->len) {
        cursor.previous = cursor.word;
        cursor.word = cursor.word->next;
        cursor.k = 0;
        return true;
    }
    // The first word's place in it keeps step with the line's: a bullet written in its
    // place has taken its first character.
    if (cursor.word == line.firstWord && cursor.firstWordPending) return true;
    return false;
}

// At the start of a word: the first word's group ends, the hyperlink field opens or
// closes with the word's link, and the word's formatting changes are written.
void startWord(rtf_stream& out, TagWord& tag, const colour_list& colours, const TextLine& line, const TextWord& word,
               writer_flags& flags)
{
    trace(1, "Word length=%d", word.len);
    if (flags.wordGroupOpen && &word != line.firstWord) closeWordGroup(out, tag, flags);
    if (word.link != nullptr && !flags.linkOpen) openLink(out, *word.link, tag, flags);
    else if (word.link == nullptr && flags.linkOpen) closeLink(out, tag, flags);
    const std::string formatting = tag.getTagWord(&word, wordColour(colours, word));
    if (!formatting.empty()) out.write(formatting);
}

// The line's characters word by word: a pending bullet in place of the first, each
// word's formatting where it starts, and its leading space.
void writeCharacters(rtf_stream& out, TagWord& tag, const colour_list& colours, const TextLine& line,
                     writer_flags& flags, const line_fit& fit)
{
    word_cursor cursor{line.firstWord};
    const int optionalHyphen = flags.optionalHyphenEnds ? line.len - 1 : -1;
    const int end = flags.leaderStart >= 0 ? flags.leaderStart : line.len;
    for (int i = 0; i < end && cursor.word != nullptr; ++i, ++cursor.k) {
        if (cursor.word == line.firstWord && i == 0 && flags.bulletPending) {
            writeBullet(out, colours, *cursor.word);
            flags.bulletPending = false;
            continue;
        }
        const bool wordStart = enterWord(cursor, line);
        if (cursor.word == nullptr) break;
        const TextWord& w = *cursor.word;
        const bool underlined = w.underlined && w.textFlow == 0;
        if (wordStart) {
            startWord(out, tag, colours, line, w, flags);
            cursor.firstWordPending = false;
            if (line.chars[i] == ' ') {
                trace(1, "Drawing spaces #2");
                if (fit.ownGaps && cursor.previous != nullptr) {
                    out.writef("{\\expndtw%d ", gapSpacing(*cursor.previous, w, fit));
                    writeChar(out, ' ', underlined);
                    out.put('}');
                } else {
                    writeChar(out, ' ', underlined);
                }
                if (++i >= end) break;
            }
        }
        if (line.chars[i] == never_written) continue;
        trace(1, "Word length=%d", w.len);
        if (i == optionalHyphen) writeOptionalHyphen(out, underlined);
        else writeChar(out, line.chars[i], underlined);
    }
}

} // namespace

void openLink(rtf_stream& out, const std::string& uri, const TagWord& tag, writer_flags& flags)
{
    out.write(hyperlinkStart(uri));
    flags.linkBase = tag;
    flags.linkOpen = true;
}

void closeLink(rtf_stream& out, TagWord& tag, writer_flags& flags)
{
    out.write(hyperlink_end);
    tag = flags.linkBase;
    flags.linkOpen = false;
}

void openWordGroup(rtf_stream& out, TagWord& tag, const TextWord& word, int colour, writer_flags& flags)
{
    const TagWord base = tag;
    const std::string formatting = tag.getTagWord(&word, colour);
    if (formatting.empty()) return;
    out.put('{');
    out.write(formatting);
    flags.wordGroupBase = base;
    flags.wordGroupOpen = true;
}

void closeWordGroup(rtf_stream& out, TagWord& tag, writer_flags& flags)
{
    out.put('}');
    tag = flags.wordGroupBase;
    flags.wordGroupOpen = false;
}

int wordColour(const colour_list& colours, const TextWord& word)
{
    return colour_index(colours, word.colorR, word.colorG, word.colorB);
}

void dumpLine(rtf_stream& out, TagWord& tag, const colour_list& colours, const TextLine& line, writer_flags& flags)
{
    trace(1, "dumpLine(xmin=%lg,xmax=%lg)", line.xMin, line.xMax);
    if (line.firstWord == nullptr) return;
    // The spacing of a line cut before its leader would spread the leader's gaps over the text.
    const bool cut = flags.leaderStart >= 0;
    // A turned line in its text box is fitted too: readers wrap a box's line that runs longer
    // than the box, parting its words.
    const line_fit fit = !cut ? fitLine(line, flags.placedLines, flags.justifiedLines, flags.squeezedLine) : line_fit{};
    out.writef("\\expndtw%d ", fit.spacing);
    // The scale is the line's own: the next line may go on in the same group.
    if (fit.scale != 100 || flags.scaled) out.writef("\\charscalex%d ", fit.scale);
    flags.scaled = fit.scale != 100;
    writeCharacters(out, tag, colours, line, flags, fit);
    if (line.len > 0 && line.chars[line.len - 1] != ' ' && !flags.optionalHyphenEnds && !flags.keptHyphenEnds &&
        !cut) {
        trace(1, "Drawing spaces #3");
        out.put(' ');
    }
    flags.optionalHyphenEnds = false;
    flags.keptHyphenEnds = false;
    flags.leaderStart = -1;
    if (flags.wordGroupOpen) closeWordGroup(out, tag, flags);
}
