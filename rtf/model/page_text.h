// One page's text: the words collected into per-rotation pools, then the blocks and
// flows built from them. Collection fills it, layout analysis builds on it, the writers
// read it.
#pragma once

#include "rtf/model/TextBlock.h"
#include "rtf/model/form_field.h"
#include "rtf/model/TextWordPool.h"

#include <array>
#include <memory>
#include <vector>

struct page_text {
    double pageWidth = 0; // points
    double pageHeight = 0;
    std::array<std::unique_ptr<TextWordPool>, 4> wordPools;
    // In rows-first (YX) order once blocks are built.
    std::vector<std::unique_ptr<TextBlock>> blockArray;
    std::vector<std::unique_ptr<TextFlow>> flowList;
    int mainRotation = -1;
    bool leftToRight = true;
    std::vector<form_field> formFields;
};
