// Words of any rotation made directly, without a PDF: for tests that feed the model's
// indexes and block building with many generated words.
#pragma once

#include "rtf/model/TextFontRef.h"
#include "rtf/model/TextWord.h"
#include "rtf/model/model_parameters.h"
#include "rtf/model/pdf_width_getter.h"
#include "rtf/model/reading_axis.h"

#include <memory>
#include <string>

class rotated_words {
public:
    // A word whose first character starts at `along` on the reading axis (a page
    // coordinate) and whose baseline lies at `across`; each character advances by
    // 0.5 x size in the reading direction.
    std::unique_ptr<TextWord> word(int rotation, double along, double across, const std::string& text, double size = 10)
    {
        const reading_axis axis(rotation);
        word_origin origin;
        origin.rotation = rotation;
        origin.x = origin.userX = axis.horizontal() ? along : across;
        origin.y = origin.userY = axis.horizontal() ? across : along;
        origin.streamPos = streamPos;
        origin.fontRef = &font;
        origin.fontSize = size;
        auto w = std::make_unique<TextWord>(origin);
        const double advance = (axis.forward() ? 0.5 : -0.5) * size;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const double at = along + static_cast<double>(i) * advance;
            if (axis.horizontal()) w->addChar(at, across, advance, 0, static_cast<unsigned char>(text[i]));
            else w->addChar(across, at, 0, advance, static_cast<unsigned char>(text[i]));
        }
        w->streamLen = static_cast<int>(text.size());
        streamPos += w->streamLen + 1;
        return w;
    }

private:
    pdf_width_getter widths; // the words' space widths are measured on making them
    TextFontRef font{nullptr, classify_font(nullptr), model_parameters::default_ascent,
                     model_parameters::default_descent};
    int streamPos = 0;
};
