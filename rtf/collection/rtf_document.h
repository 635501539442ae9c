// The RTF document of a conversion: a section with the paper size per page, the margins
// and text of every page in the order of the pages, and at the end the header with the
// font table and the colour table of every colour used before them, and the closing
// brace. Pages are collected apart from it, on any thread; it writes them one at a time.
#pragma once

#include "rtf/model/pdf_width_getter.h"
#include "rtf/writing/colour_palette.h"
#include "rtf/writing/page_margins.h"
#include "rtf/writing/page_writer.h"
#include "rtf/writing/paragraph_writer.h"
#include "rtf/writing/rtf_stream.h"

#include <string>

class TextPage;

class rtf_document : public page_writer {
public:
    rtf_document(const std::string& fileName, bool physLayout, bool append);
    ~rtf_document() override;

    bool isOk() const override { return ok; }
    rtf_stream& stream() override { return out; }

    // Opens the page's section at its paper size; the page's ruled tables push its left
    // and top margins out to them.
    void beginPage(const TextPage& page);
    // Opens the section of a page the document cannot show: it becomes an empty page of
    // the previous page's size.
    void beginUnreadablePage(TextPage& page);
    // Fits the page's margins to its blocks and writes them and the page's text.
    void finishPage(TextPage& page) override;
    // Writes the closing brace and puts the document in place. A document destroyed
    // without it leaves nothing behind.
    void finishDocument();

private:
    std::string header() const;
    void beginSection(double width, double height);
    void addColours(const TextPage& page);
    void writeMargins();

    // Measures text for every page, on whichever thread collects or writes it.
    pdf_width_getter widthGetter;
    rtf_stream out;
    bool physLayout;
    bool ok = false;
    colour_list colours;
    bool firstPage = true;
    // The paper of the page in progress, in points; A4 until a page tells otherwise.
    double paperWidth = 595, paperHeight = 842;
    page_margins pageMargins;
    // Section breaks and paragraph ends carry over from page to page.
    section_flags sections;
};
