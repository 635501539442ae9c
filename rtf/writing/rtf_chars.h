// Characters and hyperlinks in their RTF forms.
#pragma once

#include "rtf/model/TextWord.h"

#include <string>

class rtf_stream;

// Writes one character of the text model: a Windows-1252 byte, a ligature's letters or a
// Unicode escape in the run's font. Symbols are text too: a Symbol font field would show
// the symbol twice in one reader and as a Latin letter in its text, and not at all in another.
void dumpChar(rtf_stream& out, Unicode32 code);

// The opening of a hyperlink field around the following text, and its end.
std::string hyperlinkStart(const std::string& uri);
inline constexpr const char* hyperlink_end = "\n}}}";
