/*
 * Resets the page model between pages; the constructor starts an empty page of zero size, so that
 * every rotation's word pool exists before the first glyph.
 */
#include "rtf/TextPage.h"

TextPage::TextPage(bool rawOrderArg) : rawOrder(rawOrderArg)
{
    beginPage(0, 0);
}

void TextPage::beginPage(double width, double height)
{
    pageWidth = width;
    pageHeight = height;
    openWord.reset();
    streamPos = 0;
    currentFont = nullptr;
    currentFontSize = 0;
    nestedStarts = 0;
    tinyGlyphCount = 0;
    prevGlyphDuplicate = false;
    for (auto& pool : wordPools) pool = std::make_unique<TextWordPool>();
    fontRefs.clear();
    linkUris.clear();
    flowList.clear();
    blockArray.clear();
    mainRotation = -1;
    leftToRight = true;
}
