/*
 * Maps a presentation form to its letters by binary search over a table sorted by code, returning
 * a slice of the shared letters array.
 */
#include "rtf/model/presentation_forms.h"

#include "rtf/model/presentation_forms_table.h"

#include <algorithm>
#include <iterator>

std::span<const uint16_t> presentedLetters(uint32_t c)
{
    using namespace presentation_forms_table;
    // Codes outside the table's first and last entries return empty before searching.
    if (c < std::begin(forms)->code || c > std::prev(std::end(forms))->code) return {};
    const auto* form = std::lower_bound(std::begin(forms), std::end(forms), c,
                                        [](const auto& f, uint32_t code) { return f.code < code; });
    if (form == std::end(forms) || form->code != c) return {};
    return {letters + form->first, form->count};
}
