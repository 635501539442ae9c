// The rows and the baseline notes of region building give what walking each row line by
// line gives, compared on random lines set on a coarse grid so that heights repeat, rows
// run level and lines start left of their row's first line.
#include "rtf/layout/layout_parameters.h"
#include "rtf/layout/line_rows.h"
#include "rtf/layout/row_spacing.h"
#include "rtf/model/TextLine.h"

#include "TK/tk_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// Owns the lines through owned and hands out raw pointers through lines; moving the unique_ptr
// leaves each TextLine where it is, so the pointers stay valid.
struct random_lines {
    std::vector<std::unique_ptr<TextLine>> owned;
    std::vector<TextLine*> lines;

    random_lines(unsigned seed, int count, bool byBaseline)
    {
        std::mt19937 random(seed);
        for (int i = 0; i < count; ++i) {
            // The baseline is a multiple of ten from 0 to 50, plus one point about one time in
            // three. Many lines therefore share a baseline and some sit one point off it: draws of
            // 4 and 0 give 40 + 1 = 41.
            const double baseline = 10.0 * static_cast<double>(random() % 6) + static_cast<double>(random() % 3 == 0);
            auto line = std::make_unique<TextLine>(nullptr, 0, baseline);
            // The top is 6 or 7 points above the baseline and the bottom is 2 below, so heights
            // are only 8 or 9 and repeat often.
            line->yMin = baseline - 6 - static_cast<double>(random() % 2);
            line->yMax = baseline + 2;
            // Left edges range over 0 to 19 with a width of 3, so many lines start left of the
            // first line of their row.
            line->xMin = static_cast<double>(random() % 20);
            line->xMax = line->xMin + 3;
            lines.push_back(line.get());
            owned.push_back(std::move(line));
        }
        // A stable sort by baseline keeps the drawing order among equal baselines, which is the
        // order line_rows is built on; the row_spacing test passes false and keeps the random
        // order.
        if (byBaseline)
            std::stable_sort(lines.begin(), lines.end(),
                             [](const TextLine* a, const TextLine* b) { return a->baseline < b->baseline; });
    }
};

TEST(line_rows, ends_and_levels_match_a_walk_of_each_row)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        const random_lines page(seed, 120, true);
        const line_rows rows(page.lines);
        for (std::size_t k = 0; k < page.lines.size(); ++k) {
            std::size_t end = k;
            bool level = true;
            // The walk moves end forward from k while staysOnRow holds with k as both reference
            // arguments. At the same time it tracks whether every line so far has k's baseline,
            // top and bottom; end(k) and level(k) must give the same results.
            for (; end < page.lines.size() && rows.staysOnRow(end, k, k); ++end) {
                const TextLine &m = *page.lines[end], &l = *page.lines[k];
                level = level && m.baseline == l.baseline && m.yMin == l.yMin && m.yMax == l.yMax;
            }
            EXPECT_EQ(rows.end(k), end) << "seed " << seed << ", line " << k;
            EXPECT_EQ(rows.level(k), level) << "seed " << seed << ", line " << k;
        }
    }
}

TEST(row_spacing, spacing_is_the_largest_distance_noted_by_walking_each_row)
{
    const random_lines page(5, 90, false);
    row_spacing spacing(page.lines);
    std::vector<int> walked(page.lines.size(), 0);
    std::mt19937 random(9);
    for (int step = 0; step < 400; ++step) {
        const std::size_t k = random() % page.lines.size();
        // The noted range runs from k to at most 11 lines further, clamped to the last index.
        const std::size_t last = std::min(page.lines.size() - 1, k + random() % 12);
        spacing.note(k, last);
        for (std::size_t j = k; j <= last; ++j) {
            const double apart = std::fabs(page.lines[j]->baseline - page.lines[k]->baseline);
            // Each distance is the baseline difference plus the rounding constant, saturated to
            // int. Every line of the range keeps the largest distance noted for it, and so does
            // the range's first line.
            const int distance = tk_saturated_int(apart + layout_parameters::spacing_rounding);
            walked[k] = std::max(walked[k], distance);
            walked[j] = std::max(walked[j], distance);
        }
        // A random line is read after every note, so the spacing must be correct at each point in
        // the sequence of notes, not only once all notes are made.
        const std::size_t read = random() % page.lines.size();
        EXPECT_EQ(spacing.spacing(read), walked[read]) << "step " << step << ", line " << read;
    }
}

} // namespace
