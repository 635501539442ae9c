// The baseline distances the row test notes as it walks a row: each line passed takes the
// distance to the baseline of the row's first line, and the first line the largest distance
// to any of them. The notes are kept per range of lines in trees, so a long row costs a
// logarithmic number of steps, and a line's spacing is worked out when it is read.
#pragma once

#include <cstddef>
#include <vector>

class TextLine;

class row_spacing {
public:
    explicit row_spacing(const std::vector<TextLine*>& lines);

    // The row from line k was walked through line last (k <= last).
    void note(std::size_t k, std::size_t last);
    // The largest baseline distance noted for line j, truncated as its spacing count;
    // 0 when none was noted.
    int spacing(std::size_t j) const;

private:
    const std::vector<TextLine*>& lines;
    std::size_t leaves = 1;
    // Per node: the lowest and highest baseline of its lines, and of the baselines noted
    // for all of its lines.
    std::vector<double> lowest, highest, notedLow, notedHigh;
};
