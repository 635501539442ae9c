#include "TK/tk_except.h"
#include "TK/tk_trace.h"
#include "TK/tk_utils.h"
#include "conv/fv_conv.h"

#include <algorithm>
#include <cstdlib>

namespace {

// No PDF reader opens documents of more pages (the format's implementation limit); a
// larger number would only make the list of pages exhaust the memory.
constexpr long max_page_number = 8388607;

// A decimal number as atoi reads it: blanks, a sign, digits; no digits read as 0. A number
// beyond any document also reads as 0, which makes its item invalid.
uint32_t page_number(const std::string& text)
{
    const long number = std::strtol(text.c_str(), nullptr, 10);
    return number > max_page_number ? 0 : static_cast<uint32_t>(number);
}

} // namespace

void folivert_convertor::set_page_range(const std::string& text)
{
    trace(1, "folivert_convertor::set_page_range(%s)", text.c_str());
    page_list.clear();
    pages = text;
    for (const std::string& raw_item : tk_split(text, ',')) {
        const std::string item = tk_trim(raw_item);
        if (item.find('-') == std::string::npos) {
            const uint32_t page = page_number(item);
            if (page == 0) throw tk_exception(page_range_error_text, 1);
            trace(1, "Store page #%d", static_cast<int>(page));
            page_list.push_back(page);
            continue;
        }
        trace(1, "Got page range: %s", item.c_str());
        const std::vector<std::string> parts = tk_split(item, '-');
        if (parts.size() != 2) throw tk_exception(page_range_error_text, 1);
        const uint32_t first = page_number(parts[0]);
        const uint32_t last = page_number(parts[1]);
        if (first == 0 || last == 0 || first >= last) throw tk_exception(page_range_error_text, 1);
        for (uint32_t page = first; page <= last; ++page) {
            trace(1, "Store page #%d", static_cast<int>(page));
            page_list.push_back(page);
        }
    }
}

std::string page_ranges_text(std::vector<int> pages)
{
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    std::string text;
    for (std::size_t first = 0, last = 0; first < pages.size(); first = last + 1) {
        last = first;
        while (last + 1 < pages.size() && pages[last + 1] == pages[last] + 1) ++last;
        if (!text.empty()) text += ", ";
        text += std::to_string(pages[first]);
        if (last > first) text += "-" + std::to_string(pages[last]);
    }
    return text;
}
