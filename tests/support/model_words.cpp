/*
 * Builds text-model words from a string or code points and a position, holding each in an owning
 * list until a test takes it alone or gathers several into a joined line. It also writes RTF into
 * a file in a temporary folder and reads it back as a string, and strips the line-fitting control
 * words from RTF text. Each new word starts one stream position past the end of the previous one,
 * so words from one factory never share a stream position.
 */
#include "tests/support/model_words.h"

#include "rtf/writing/rtf_stream.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <cctype>

TextWord* model_words::word(const std::string& text, double x, double baseline, double size)
{
    std::vector<Unicode32> chars;
    // Each byte becomes one code point without UTF-8 decoding, so a byte above 127 stands for
    // itself.
    for (unsigned char c : text) chars.push_back(c);
    return word(chars, x, baseline, size);
}

TextWord* model_words::word(const std::vector<Unicode32>& chars, double x, double baseline, double size)
{
    word_origin origin;
    // Device and user coordinates are the same here, as no transform is applied.
    origin.x = origin.userX = x;
    origin.y = origin.userY = baseline;
    origin.streamPos = streamPos;
    origin.fontRef = &noFont;
    origin.fontSize = size;
    TextWord* w = kept.emplace_back(std::make_unique<TextWord>(origin)).get();
    // At size 10 the advance is 5, so "abc" at x = 20 puts its characters at 20, 25 and 30, each 5
    // wide.
    const double advance = 0.5 * size;
    for (std::size_t i = 0; i < chars.size(); ++i) w->addChar(x + i * advance, baseline, advance, 0, chars[i]);
    w->streamLen = static_cast<int>(chars.size());
    // A word of length 3 at position 0 covers 0 to 2 and the next word starts at 4.
    streamPos += w->streamLen + 1;
    return w;
}

std::unique_ptr<TextWord> model_words::take(TextWord* word)
{
    // The word must still be held by this factory; taking it moves ownership out and drops it from
    // the list.
    const auto owner = std::find_if(kept.begin(), kept.end(), [word](const auto& w) { return w.get() == word; });
    std::unique_ptr<TextWord> taken = std::move(*owner);
    kept.erase(owner);
    return taken;
}

std::unique_ptr<TextLine> model_words::line(std::vector<TextWord*> words)
{
    // The line takes its baseline from the first word, so the list must not be empty.
    auto line = std::make_unique<TextLine>(nullptr, 0, words.front()->baseline);
    for (TextWord* w : words) line->appendWord(take(w));
    line->joinWords();
    return line;
}

std::string captured_rtf(const std::function<void(rtf_stream&)>& fn)
{
    temp_folder folder;
    const std::string path = folder.file("out.rtf");
    {
        rtf_stream out;
        out.open(path, false);
        fn(out);
        out.close();
    }
    return read_file(path);
}

std::string without_line_fit(const std::string& rtf)
{
    std::string text;
    for (std::size_t i = 0; i < rtf.size();) {
        std::size_t end = std::string::npos;
        // A control word is dropped only when an optional minus, at least one digit and a space
        // follow it: "\expndtw-12 x" becomes "x", while "\expndtw x" is kept whole.
        for (const std::string word : {"\\expndtw", "\\charscalex"}) {
            if (rtf.compare(i, word.size(), word) != 0) continue;
            std::size_t j = i + word.size();
            if (j < rtf.size() && rtf[j] == '-') ++j;
            const std::size_t digits = j;
            while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j]))) ++j;
            if (j > digits && j < rtf.size() && rtf[j] == ' ') end = j + 1;
        }
        if (end != std::string::npos) {
            i = end;
        } else {
            text += rtf[i++];
        }
    }
    return text;
}
