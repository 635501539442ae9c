// The rows of a page's lines in reading order, for region building. A line's row is the
// run of lines from it that stand level with it and do not start left of it; the rows
// of all lines are found in one pass from the last line back, each reusing the row of the
// line after it when that line stands at the same height and not left of it.
#pragma once

#include <cstddef>
#include <vector>

class TextLine;

class line_rows {
public:
    explicit line_rows(const std::vector<TextLine*>& lines);

    // The average font size of line j, or the default size when it has none.
    double size(std::size_t j) const { return sizes[j]; }
    // Does line m stand on the row of line ref, not left of the row's first line?
    bool staysOnRow(std::size_t m, std::size_t ref, std::size_t first) const;
    // The first line after k that leaves the row from k (staysOnRow(j, k, k)).
    std::size_t end(std::size_t k) const { return ends[k]; }
    // Do all lines of the row from k share k's baseline and y extent? Then any of them
    // may stand for k as the reference of the row test.
    bool level(std::size_t k) const { return sameHeightUntil[k] >= ends[k]; }

private:
    bool sameHeight(std::size_t a, std::size_t b) const;

    const std::vector<TextLine*>& lines;
    std::vector<double> sizes;
    std::vector<std::size_t> ends;
    std::vector<std::size_t> sameHeightUntil; // the first line after j of another height
};
