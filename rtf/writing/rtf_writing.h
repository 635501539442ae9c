// Helpers the page writers share.
#pragma once

#include "rtf/layout/page_plan.h"
#include "rtf/model/TextLine.h"
#include "rtf/writing/TagWord.h"
#include "rtf/writing/colour_palette.h"

#include <string>

class rtf_stream;

// What the page writers share with dumpLine while they write a page or a region. The
// formatting in force where a group opened comes back when it closes, so it is kept.
struct writer_flags {
    bool bulletPending = false; // the next line's leading bullet is written as \bullet
    bool linkOpen = false;      // a hyperlink field is open
    bool wordGroupOpen = false; // the caller opened a group for the line's first word
    bool optionalHyphenEnds = false; // the line's final hyphen is written optional, and no space follows it
    bool keptHyphenEnds = false;     // the line's final hyphen is its word's own: no space follows it
    int leaderStart = -1;       // the line's dot leader starts here: it is written as a tab, not as dots
    bool placedLines = false;   // lines stand where the page has them: their width is rounded to the nearest, not down
    bool scaled = false;        // the last line written was scaled horizontally
    bool justifiedLines = false; // the lines' paragraph is justified: the reader stretches their spaces
    bool squeezedLine = false;   // the line is scaled down as far as needed to stay one line
    TagWord linkBase;           // the formatting where the hyperlink field opened
    TagWord wordGroupBase;      // the formatting where the first word's group opened
};

// Writes one line as formatted runs; tag is the formatting in force in the output, and
// is kept up to date.
void dumpLine(rtf_stream& out, TagWord& tag, const colour_list& colours, const TextLine& line, writer_flags& flags);
// A line in a text box of its own, stating its formatting in full.
void dumpTextBoxLine(rtf_stream& out, const colour_list& colours, const TextLine& line, writer_flags& flags);

// The RTF colour index of a word's colour.
int wordColour(const colour_list& colours, const TextWord& word);

// Hyperlink fields and the first word's group around the words they hold; closing one
// brings back the formatting in force where it opened.
void openLink(rtf_stream& out, const std::string& uri, const TagWord& tag, writer_flags& flags);
void closeLink(rtf_stream& out, TagWord& tag, writer_flags& flags);
// Opens the group only when the word's formatting differs from the tag's.
void openWordGroup(rtf_stream& out, TagWord& tag, const TextWord& word, int colour, writer_flags& flags);
void closeWordGroup(rtf_stream& out, TagWord& tag, writer_flags& flags);

// Opens a borderless, unfilled text box around the line, whose text flow follows the
// line's rotation; leaves the shape, its instruction and its text group open.
void textBoxOpening(rtf_stream& out, const TextLine& line);

// Opens the positioned frame of one line of the exact layout.
void exactLineFrame(rtf_stream& out, const TextLine& line, double pageWidth);

