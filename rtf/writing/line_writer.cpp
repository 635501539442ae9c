// One line of text as RTF runs: character spacing, bullets, formatting changes,
// hyperlinks and underlines.

#include "TK/tk_numbers.h"
#include "TK/tk_trace.h"
#include "rtf/model/reading_axis.h"
#include "rtf/writing/rtf_chars.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"
#include "rtf/writing/writing_parameters.h"

#include <cmath>

namespace {

using namespace writing_parameters;

// The line's character spacing in twentieths of a point: the PDF width against the
// RTF fonts' width, damped for big differences and for widening. The difference per
// character is taken in quarter points, and five of them make the twentieths.
int characterSpacing(const TextLine& line)
{
    const double a = (line.xMax - line.xMin - measure_widening * line.measure()) * 4 / line.len;
    const double f = line.averageFontSize();
    double c = a;
    if (f > 0 && std::fabs(a) / f > spacing_damping_share)
        c = (std::sqrt(std::fabs(a) - spacing_damping_share * f) + spacing_damping_base * f) * (a < 0 ? -1 : 1);
    if (std::fabs(c) > short_line_spacing_limit && f < short_line_size && line.len < short_line_length)
        c = c < 0 ? -short_line_spacing_limit : short_line_spacing_limit;
    if (c > 0) c *= widening_share;
    return tk_saturated_int(c * 5);
}

constexpr Unicode32 never_written = 2;

void writeChar(rtf_stream& out, Unicode32 c, bool underlined)
{
    if (underlined) out.write("{\\ul ");
    dumpChar(out, c);
    if (underlined) out.put('}');
}

void writeBullet(rtf_stream& out, const colour_list& colours, const TextWord& first)
{
    out.put('{');
    if (const int colour = wordColour(colours, first)) out.writef("\\cf%d ", colour);
    out.writef("\\f0\\fs%d %s }", tk_saturated_int(bullet_half_points_per_size * first.effectiveSize()), "\\bullet");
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
    if (isHorizontal(line.rotation)) out.writef("\\expndtw%d ", characterSpacing(line));

    const TextWord* w = line.firstWord;
    int k = 0;
    bool firstWord = true;
    for (int i = 0; i < line.len && w != nullptr; ++i, ++k) {
        if (w == line.firstWord && i == 0 && flags.bulletPending) {
            writeBullet(out, colours, *w);
            flags.bulletPending = false;
            continue;
        }
        bool wordStart = false;
        if (k + 1 > w->len) {
            w = w->next;
            k = 0;
            wordStart = true;
        } else if (w == line.firstWord && firstWord) {
            k = 0;
            wordStart = true;
        }
        if (w == nullptr) break;
        const bool underlined = w->underlined && w->textFlow == 0;
        if (wordStart) {
            trace(1, "Word length=%d", w->len);
            if (flags.wordGroupOpen && w != line.firstWord) closeWordGroup(out, tag, flags);
            if (w->link != nullptr && !flags.linkOpen) openLink(out, *w->link, tag, flags);
            else if (w->link == nullptr && flags.linkOpen) closeLink(out, tag, flags);
            const std::string formatting = tag.getTagWord(w, wordColour(colours, *w));
            if (!formatting.empty()) out.write(formatting);
            firstWord = false;
            if (line.chars[i] == ' ') {
                trace(1, "Drawing spaces #2");
                writeChar(out, ' ', underlined);
                if (++i >= line.len) break;
            }
        }
        if (line.chars[i] == never_written) continue;
        trace(1, "Word length=%d", w->len);
        writeChar(out, line.chars[i], underlined);
    }
    if (line.len > 1 && line.chars[line.len - 1] != ' ') {
        trace(1, "Drawing spaces #3");
        out.put(' ');
    }
    if (flags.wordGroupOpen) closeWordGroup(out, tag, flags);
}
