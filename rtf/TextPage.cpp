#include "rtf/TextPage.h"

TextPage::TextPage(bool rawOrderArg) : rawOrder(rawOrderArg) {}

void TextPage::beginPage(double width, double height)
{
    pageWidth = width;
    pageHeight = height;
    blockArray.clear();
}

void TextPage::buildBlocks(bool) {}

void TextPage::dump(void*, rtf_write_fn, bool, const colour_list&) {}
