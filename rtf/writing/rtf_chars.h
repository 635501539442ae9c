// Characters and hyperlinks in their RTF forms.
#pragma once

#include "rtf/model/TextWord.h"

#include <string>

class rtf_stream;

// Writes one character of the text model: a Windows-1252 byte, a replacement, a Symbol
// font field or a Unicode escape.
void dumpChar(rtf_stream& out, Unicode32 code);

// The Symbol font code that draws the character, 0 when none does.
int symbolCode(Unicode32 c);

// The opening of a hyperlink field around the following text, and its end.
std::string hyperlinkStart(const std::string& uri);
inline constexpr const char* hyperlink_end = "\n}}}";
