// Bold and italic as a PDF font's name spells them: the style words after the family
// ("Arial-BoldItalicMT", "MinionPro-BdIt", "NimbusRomNo9L-ReguItal") and the short suffixes
// of Linux Libertine and Biolinum ("LinLibertineTBI").
#pragma once

#include <string_view>

struct name_style {
    bool bold = false;
    bool italic = false;
};

name_style style_of_name(std::string_view name);
