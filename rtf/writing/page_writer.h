// How the conversion driver hands pages to the RTF document: the single instance
// that writes each finished page.
#pragma once

#include "TK/tk_singl.h"

class rtf_stream;
class TextPage;

inline constexpr const char* destination_unwritable_text =
    "Das Zieldokument kann nicht geschrieben werden.\nBitte überprüfen Sie den Zielpfad und die "
    "Zugriffsrechte.";

class page_writer : public tk_singleton<page_writer> {
public:
    virtual ~page_writer() = default;
    virtual bool isOk() const = 0;
    // Writes the collected page's text.
    virtual void finishPage(TextPage& page) = 0;
    // The document, for what the driver writes into a page itself (its picture).
    virtual rtf_stream& stream() = 0;
};
