#include "rtf/layout/line_rows.h"

#include "rtf/layout/layout_parameters.h"
#include "rtf/model/TextLine.h"
#include "rtf/model/text_order.h"

#include <cmath>

using namespace layout_parameters;

line_rows::line_rows(const std::vector<TextLine*>& linesArg)
    : lines(linesArg), sizes(lines.size()), ends(lines.size()), sameHeightUntil(lines.size())
{
    for (std::size_t j = 0; j < lines.size(); ++j) {
        const double size = lines[j]->firstWord != nullptr ? lines[j]->averageFontSize() : 0;
        sizes[j] = size > 0 ? size : default_size;
    }
    for (std::size_t k = lines.size(); k-- > 0;) {
        const bool likeNext = k + 1 < lines.size() && sameHeight(k, k + 1);
        sameHeightUntil[k] = likeNext ? sameHeightUntil[k + 1] : k + 1;
        // A next line at the same height, not left of k, has a row that k's row holds whole:
        // k's row stands at its height and lets in all it lets in.
        std::size_t j = likeNext && lines[k]->xMin <= lines[k + 1]->xMin ? ends[k + 1] : k + 1;
        while (j < lines.size() && staysOnRow(j, k, k)) ++j;
        ends[k] = j;
    }
}

bool line_rows::staysOnRow(std::size_t m, std::size_t ref, std::size_t first) const
{
    const TextLine& line = *lines[m];
    const TextLine& reference = *lines[ref];
    const bool sameRow = std::fabs(line.baseline - reference.baseline) <= row_baseline_share * sizes[m] ||
                         overlapRatio(line.yMin, line.yMax, reference.yMin, reference.yMax) >= row_overlap;
    return sameRow && line.xMin >= lines[first]->xMin - row_left_slack;
}

bool line_rows::sameHeight(std::size_t a, std::size_t b) const
{
    return lines[a]->baseline == lines[b]->baseline && lines[a]->yMin == lines[b]->yMin &&
           lines[a]->yMax == lines[b]->yMax;
}
