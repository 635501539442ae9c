// Words and lines of the text model made directly, without a PDF, and RTF output
// captured as a string: for byte-level tests of the writers.
#pragma once

#include "rtf/model/TextFontRef.h"
#include "rtf/model/TextLine.h"
#include "rtf/model/model_parameters.h"
#include "rtf/model/pdf_width_getter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class rtf_stream;

class model_words {
public:

    // A word in Arial at (x, baseline) in device points; each character advances by
    // 0.5 x size. The factory keeps the word until it is handed over (take, line).
    TextWord* word(const std::string& text, double x, double baseline, double size = 10);
    TextWord* word(const std::vector<Unicode32>& chars, double x, double baseline, double size = 10);
    std::unique_ptr<TextWord> take(TextWord* word);
    // A line of the words, joined as block building joins them.
    std::unique_ptr<TextLine> line(std::vector<TextWord*> words);

private:
    pdf_width_getter widths;
    TextFontRef noFont{nullptr, classify_font(nullptr), model_parameters::default_ascent,
                       model_parameters::default_descent};
    int streamPos = 0;
    std::vector<std::unique_ptr<TextWord>> kept;
};

// Written RTF without the spacing and scale that fit each line to its width in the PDF.
std::string without_line_fit(const std::string& rtf);

// Everything fn writes into an RTF stream.
std::string captured_rtf(const std::function<void(rtf_stream&)>& fn);
