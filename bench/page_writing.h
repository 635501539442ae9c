// The end of a page's text pass as the converter runs it, for the benchmarks: the page
// collected by the device is built into blocks and written into the document.
#pragma once

#include "rtf/collection/RtfOutputDev.h"
#include "rtf/collection/TextPage.h"
#include "rtf/collection/rtf_document.h"

#include <memory>

// Returns the written page, for counting its blocks.
inline std::unique_ptr<TextPage> write_collected_page(RtfOutputDev& device, rtf_document& document, bool physLayout)
{
    std::unique_ptr<TextPage> page = device.takePage();
    page->buildBlocks(physLayout);
    document.beginPage(*page);
    document.finishPage(*page);
    return page;
}
