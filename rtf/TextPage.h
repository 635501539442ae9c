// One page's text model: collected while the page is drawn, built into blocks when it
// ends, then written.
#pragma once

#include "rtf/TextBlock.h"
#include "rtf/colour_palette.h"

#include <memory>
#include <vector>

using rtf_write_fn = void (*)(void* stream, const char* bytes, int length);

class TextPage {
public:
    explicit TextPage(bool rawOrder);

    // Clears the previous page's model; the sizes are in points.
    void beginPage(double width, double height);
    void buildBlocks(bool physLayout);
    void dump(void* stream, rtf_write_fn write, bool physLayout, const colour_list& colours);

    const std::vector<std::unique_ptr<TextBlock>>& blocks() const { return blockArray; }
    double pageWidth = 0;
    double pageHeight = 0;

private:
    bool rawOrder;
    std::vector<std::unique_ptr<TextBlock>> blockArray;
};
