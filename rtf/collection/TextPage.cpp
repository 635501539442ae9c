#include "rtf/collection/TextPage.h"
#include "rtf/layout/block_building.h"

TextPage::TextPage(bool rawOrderArg) : rawOrder(rawOrderArg)
{
    beginPage(0, 0);
}

void TextPage::beginPage(double width, double height)
{
    pageText.pageWidth = width;
    pageText.pageHeight = height;
    pageText.formFields.clear();
    openWord.reset();
    streamPos = 0;
    currentFont = nullptr;
    currentFontSize = 0;
    nestedStarts = 0;
    tinyGlyphCount = 0;
    prevGlyphDuplicate = false;
    accentHeld = false;
    for (auto& pool : pageText.wordPools) pool = std::make_unique<TextWordPool>();
    fontRefs.clear();
    linkUris.clear();
    pageText.flowList.clear();
    pageText.blockArray.clear();
    pageText.mainRotation = -1;
    pageText.leftToRight = true;
}

void TextPage::buildBlocks(bool)
{
    block_builder(pageText).buildBlocks();
}
