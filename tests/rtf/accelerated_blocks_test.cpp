// Block building's indexed passes against plain re-computations of the same decisions on
// many seeded random blocks and pages: the lines a block builds (words placed into lines
// through its pool, lines placed into its list, character columns numbered), and a page's
// block columns, narrowed spans and flows.
#include "TK/tk_numbers.h"
#include "rtf/layout/block_building.h"
#include "rtf/layout/layout_parameters.h"
#include "rtf/model/TextBlock.h"
#include "rtf/model/line_rules.h"
#include "rtf/model/model_parameters.h"
#include "rtf/model/page_text.h"
#include "rtf/model/reading_axis.h"
#include "rtf/model/right_to_left.h"
#include "rtf/model/text_order.h"
#include "tests/support/rotated_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace model_parameters;

std::size_t below(std::mt19937& random, std::size_t n)
{
    return static_cast<std::size_t>(random() % n);
}

double pick(std::mt19937& random, const std::vector<double>& values)
{
    return values[below(random, values.size())];
}

// A word to make: where it starts along its line, its baseline, its text and size.
struct word_spec {
    double along, across;
    std::string text;
    double size;
};

// A text no other word of the block has (a copy of a word would be removed as a
// duplicate): three letters that number the word, and up to three more.
std::string uniqueText(std::size_t i, std::mt19937& random)
{
    std::string text{static_cast<char>('a' + i % 26), static_cast<char>('a' + i / 26 % 26), static_cast<char>('a' + i / 676)};
    return text + std::string(below(random, 4), 'x');
}

// The words of one random block, in the order they are drawn. The shapes: many short lines
// (the list of lines grows long), a few lines of hundreds of words (the pool's buckets grow
// crowded), sub- and superscripts among big type, words piled at one spot, words set into a
// long one, rows of lines level within the tolerance, and a very large page.
std::vector<word_spec> randomBlockWords(std::mt19937& random, unsigned shape)
{
    std::vector<word_spec> words;
    const auto line = [&](double across, std::size_t count, double size, double step) {
        double along = static_cast<double>(below(random, 40)) * 0.5;
        for (std::size_t k = 0; k < count; ++k) {
            words.push_back({along, across, uniqueText(words.size(), random), size});
            along += step * static_cast<double>(1 + below(random, 8));
        }
    };
    switch (shape) {
    case 0:
        for (std::size_t k = 0, lines = 100 + below(random, 250); k < lines; ++k)
            line(20 + static_cast<double>(k) * 12 + static_cast<double>(below(random, 5)), 1 + below(random, 3),
                 pick(random, {6, 8, 10, 12}), 6);
        break;
    case 1:
        for (std::size_t k = 0, lines = 1 + below(random, 4); k < lines; ++k)
            line(100 + static_cast<double>(k) * 11, 100 + below(random, 300), 10, 1.5);
        break;
    case 2:
        for (std::size_t k = 0, lines = 1 + below(random, 20); k < lines; ++k) {
            const double size = pick(random, {10, 30, 40});
            line(200 + static_cast<double>(k) * size, 3 + below(random, 10), size, 0.3 * size);
            line(200 + static_cast<double>(k) * size + pick(random, {-6, -3, 3, 6}), 1 + below(random, 4), 0.6 * size,
                 0.3 * size);
        }
        break;
    case 3:
        for (std::size_t k = 0, count = 1 + below(random, 200); k < count; ++k)
            words.push_back({pick(random, {50, 50.5, 51, 60}), pick(random, {300, 300.5, 302}), uniqueText(k, random), 10});
        break;
    case 4: {
        // A long word with many smaller words set into it, raised within its baseline's
        // bucket (the small "A" of the LaTeX logo many times over), then the rest of its line.
        const double baseline = 401;
        words.push_back({0, baseline, uniqueText(0, random) + std::string(200, 'x'), 10});
        for (std::size_t k = 0, count = 64 + below(random, 200); k < count; ++k)
            words.push_back({2 + static_cast<double>(below(random, 900)),
                             baseline - 0.8 - static_cast<double>(below(random, 4)) * 0.05, uniqueText(words.size(), random),
                             6});
        line(baseline, 20 + below(random, 100), 10, 1.5);
        break;
    }
    case 5:
        // Rows of single-word lines at a few columns, their baselines staggered within the
        // level tolerance: a line is often placed before lines drawn earlier than it.
        for (std::size_t k = 0, rows = 40 + below(random, 80); k < rows; ++k)
            for (std::size_t i = 0, count = 1 + below(random, 4); i < count; ++i)
                words.push_back({pick(random, {0, 10, 150, 300}) + static_cast<double>(below(random, 3)),
                                 20 + static_cast<double>(k) * 24 + pick(random, {0, 3, 5, 8}), uniqueText(words.size(), random),
                                 pick(random, {8, 12})});
        // Below them a staircase of small lines, each starting further back than the one
        // above: the start word search runs down it, so its lines are built bottom up and
        // each is placed far back in the list, past the checkpoints of the rows above.
        for (std::size_t k = 0, steps = below(random, 150); k < steps; ++k)
            words.push_back(
                {500 - 2 * static_cast<double>(k), 3000 + 4 * static_cast<double>(k), uniqueText(words.size(), random), 3});
        break;
    default:
        for (std::size_t k = 0, count = below(random, 300); k < count; ++k)
            words.push_back({1e5 + static_cast<double>(below(random, 4000)) * 0.25,
                             1e5 + static_cast<double>(below(random, 60)) * 4, uniqueText(k, random),
                             pick(random, {5, 9, 14})});
        break;
    }
    std::shuffle(words.begin(), words.end(), random);
    return words;
}

int columnUnder(const TextLine& earlier, const TextLine& later)
{
    const reading_axis axis(earlier.rotation);
    if (axis.start(later) - axis.end(earlier) >= 0) return earlier.columns[earlier.len] + 1;
    const double edge = reading_axis(later.rotation).nearEdge(later);
    int k = 0;
    for (; k < earlier.len; ++k) {
        const double middle = (earlier.edges[k] + earlier.edges[k + 1]) / 2;
        if (axis.forward() ? edge < middle : edge > middle) break;
    }
    return earlier.columns[k];
}

// A block's lines built with no index: the pool's buckets as vectors walked from their
// heads, the list of lines walked from its head (or after the line placed last), and each
// line's columns taken over every line before it in column order.
class plain_block {
public:
    void insertWord(std::unique_ptr<TextWord> word)
    {
        const int bucket = TextWordPool::bucketOf(word->baseline);
        std::vector<std::unique_ptr<TextWord>>& list = buckets[bucket];
        std::size_t i = 0;
        if (bucket == lastBucket && word->compareAlong(*lastInserted) > 0) i = indexOf(list, lastInserted) + 1;
        while (i < list.size() && word->compareAlong(*list[i]) > 0) ++i;
        lastInserted = word.get();
        lastBucket = bucket;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), std::move(word));
    }

    void buildLines()
    {
        while (std::unique_ptr<TextWord> start = takeStartWord()) {
            TextLine& line = insertLine(buildLine(std::move(start)));
            line.joinWords();
            charTotal += line.len;
        }
        assignColumns();
    }

    std::vector<std::unique_ptr<TextLine>> lines;
    int charTotal = 0;
    int columnCount = 0;

private:
    static std::size_t indexOf(const std::vector<std::unique_ptr<TextWord>>& list, const TextWord* w)
    {
        return static_cast<std::size_t>(
            std::find_if(list.begin(), list.end(), [w](const auto& u) { return u.get() == w; }) - list.begin());
    }

    std::unique_ptr<TextWord> take(int bucket, std::size_t i)
    {
        std::vector<std::unique_ptr<TextWord>>& list = buckets[bucket];
        std::unique_ptr<TextWord> word = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return word;
    }

    const TextWord* head(int bucket) const
    {
        const auto found = buckets.find(bucket);
        return found == buckets.end() || found->second.empty() ? nullptr : found->second.front().get();
    }

    std::unique_ptr<TextWord> takeStartWord()
    {
        const auto filled = std::find_if(buckets.begin(), buckets.end(), [](const auto& b) { return !b.second.empty(); });
        if (filled == buckets.end()) return nullptr;
        int start = filled->first;
        // The three buckets looked at are those after the start found so far.
        for (int bucket = start + 1; bucket <= start + 3; ++bucket)
            if (head(bucket) != nullptr && head(bucket)->compareAlong(*head(start)) < 0) start = bucket;
        return take(start, 0);
    }

    std::unique_ptr<TextLine> buildLine(std::unique_ptr<TextWord> start)
    {
        auto line = std::make_unique<TextLine>(nullptr, start->rotation, start->baseline);
        const double s = start->fontSize;
        const double range = (s > big_type_size ? big_type_line_range : line_range) * s;
        const double minBase = start->baseline - range, maxBase = start->baseline + range;
        const TextWord* last = start.get();
        line->appendWord(std::move(start));
        for (;;) {
            const double markReach = nextWordReach(*last, s);
            const auto fits = [last, s, minBase, maxBase, markReach](const TextWord& w1) {
                return followsOnLine(*last, w1, s, minBase, maxBase, markReach);
            };
            const TextWord* best = nullptr;
            int bestBucket = 0;
            std::size_t bestIndex = 0;
            for (const auto& [bucket, list] : buckets) {
                const auto first = std::find_if(list.begin(), list.end(), [&fits](const auto& w) { return fits(*w); });
                if (first == list.end()) continue;
                const TextWord& w1 = **first;
                if (last->gapTo(w1) < max_word_gap * s && (best == nullptr || w1.compareAlong(*best) < 0))
                    best = &w1, bestBucket = bucket, bestIndex = static_cast<std::size_t>(first - list.begin());
            }
            if (best == nullptr) return line;
            line->appendWord(take(bestBucket, bestIndex));
            if (!takesNoPlace(*best, s)) last = best;
        }
    }

    TextLine& insertLine(std::unique_ptr<TextLine> line)
    {
        std::size_t i = 0;
        if (current < lines.size() && compareReadingOrder(*line, *lines[current]) > 0) i = current + 1;
        while (i < lines.size() && compareReadingOrder(*line, *lines[i]) > 0) ++i;
        current = i;
        return **lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), std::move(line));
    }

    void assignColumns()
    {
        std::vector<TextLine*> byColumn;
        for (const auto& line : lines) byColumn.push_back(line.get());
        sortBy(byColumn, compareColumnOrder);
        for (std::size_t i = 0; i < byColumn.size(); ++i) {
            TextLine& l0 = *byColumn[i];
            int col = 0;
            for (std::size_t j = 0; j < i; ++j) col = std::max(col, columnUnder(*byColumn[j], l0));
            for (int& column : l0.columns) column += col;
            columnCount = std::max(columnCount, l0.columns[l0.len]);
        }
    }

    std::map<int, std::vector<std::unique_ptr<TextWord>>> buckets;
    const TextWord* lastInserted = nullptr;
    int lastBucket = std::numeric_limits<int>::min();
    std::size_t current = std::numeric_limits<std::size_t>::max();
};

void expectSameLines(const TextBlock& block, const plain_block& plain)
{
    ASSERT_EQ(block.lineCount, static_cast<int>(plain.lines.size()));
    std::size_t i = 0;
    for (const TextLine* line = block.firstLine; line != nullptr; line = line->next, ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i << " of " << plain.lines.size());
        const TextLine& expected = *plain.lines[i];
        ASSERT_EQ(line->chars, expected.chars);
        ASSERT_EQ(line->baseline, expected.baseline);
        ASSERT_EQ(line->xMin, expected.xMin);
        ASSERT_EQ(line->yMin, expected.yMin);
        ASSERT_EQ(line->columns, expected.columns);
    }
    ASSERT_EQ(block.charTotal, plain.charTotal);
    ASSERT_EQ(block.columnCount, plain.columnCount);
}

// The same words, drawn in the same random order, built into lines by the block (its pool's
// bucket index, its checkpoints in the list of lines, its column index) and plainly.
TEST(accelerated_blocks, lines_are_built_as_without_the_indexes)
{
    rotated_words factory;
    for (unsigned seed = 0; seed < 280; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(1000 + seed);
        const unsigned shape = seed % 7;
        // Only horizontal text uses the checkpoints; the other shapes take every rotation.
        const int rotation = shape == 0 || shape == 5 ? 0 : static_cast<int>(seed / 7 % 4);
        const std::vector<word_spec> words = randomBlockWords(random, shape);
        if (words.empty()) continue;
        TextBlock block(rotation, 612);
        plain_block plain;
        for (const word_spec& w : words) {
            std::unique_ptr<TextWord> word = factory.word(rotation, w.along, w.across, w.text, w.size);
            plain.insertWord(std::make_unique<TextWord>(*word));
            block.insertWord(std::move(word));
        }
        block.buildLines();
        plain.buildLines();
        expectSameLines(block, plain);
    }
}

// A random page of blocks already built: stacks of blocks in a few columns with level
// edges, blocks of other rotations among them, and on some pages every block at one spot.
std::vector<std::unique_ptr<TextBlock>> randomBlocks(std::mt19937& random, int mainRotation, double pageWidth,
                                                     rotated_words& factory)
{
    std::vector<std::unique_ptr<TextBlock>> blocks;
    const bool piled = below(random, 8) == 0;
    const std::size_t count = below(random, 8) == 0 ? below(random, 3) : below(random, 120);
    for (std::size_t b = 0; b < count; ++b) {
        const int rotation = below(random, 10) == 0 ? static_cast<int>(below(random, 4)) : mainRotation;
        const reading_axis axis(rotation);
        const double size = pick(random, {8, 10, 12, 18});
        const double along = piled ? 100 : pageWidth * static_cast<double>(below(random, 3)) / 3 + pick(random, {20, 20, 40});
        double across = piled ? 300 : static_cast<double>(below(random, 200)) * 6;
        auto block = std::make_unique<TextBlock>(rotation, pageWidth);
        const double towardNext = axis.acrossForward() ? 1 : -1, forward = axis.forward() ? 1 : -1;
        for (std::size_t k = 0, lines = 1 + below(random, 4); k < lines; ++k, across += towardNext * 1.2 * size) {
            double at = along;
            for (std::size_t i = 0, words = 1 + below(random, 3); i < words; ++i) {
                const std::string text(1 + below(random, 8), static_cast<char>('a' + below(random, 26)));
                block->insertWord(factory.word(rotation, at, across, text, size));
                at += forward * (0.5 * size * static_cast<double>(text.size()) + 0.3 * size);
            }
        }
        block->buildLines();
        blocks.push_back(std::move(block));
    }
    return blocks;
}

int columnAfter(const TextBlock& b1, double near1, double far1, double near0)
{
    if (far1 < near0) return b1.firstColumn + b1.columnCount + layout_parameters::column_gap;
    if (near1 == far1) return b1.firstColumn;
    return b1.firstColumn + tk_saturated_int((near0 - near1) / (far1 - near1) * b1.columnCount);
}

// Each block's first column is the largest columnAfter over every block before it in the
// columns-first order.
void expectPlainBlockColumns(std::vector<TextBlock*> order, int mainRotation)
{
    sortBy(order, [mainRotation](const TextBlock& a, const TextBlock& b) { return compareBlocksXY(a, b, mainRotation); });
    const reading_axis axis(mainRotation);
    for (std::size_t i = 0; i < order.size(); ++i) {
        int col = 0;
        for (std::size_t j = 0; j < i; ++j)
            col = std::max(col, columnAfter(*order[j], axis.start(*order[j]), axis.end(*order[j]), axis.start(*order[i])));
        ASSERT_EQ(order[i]->firstColumn, col) << "block " << i << " in columns-first order";
    }
}

// Two open extents meet when they overlap; a one-point extent meets one that holds it inside.
bool meet(double lo0, double hi0, double lo1, double hi1)
{
    return lo0 < hi1 && hi0 > lo1;
}

// Each block's span reaches to the furthest end of the blocks level with it that start
// before it, and to the nearest start of those that end after it.
void expectPlainSpans(const std::vector<std::unique_ptr<TextBlock>>& blocks, int mainRotation, double pageWidth)
{
    const reading_axis axis(mainRotation);
    for (const auto& b : blocks) {
        double spanMin = 0, spanMax = pageWidth;
        for (const auto& o : blocks) {
            if (!meet(axis.acrossMin(*o), axis.acrossMax(*o), axis.acrossMin(*b), axis.acrossMax(*b))) continue;
            if (axis.alongMin(*o) < axis.alongMin(*b))
                spanMin = std::max(spanMin, std::min(axis.alongMax(*o), axis.alongMin(*b)));
            if (axis.alongMax(*o) > axis.alongMax(*b))
                spanMax = std::min(spanMax, std::max(axis.alongMin(*o), axis.alongMax(*b)));
        }
        ASSERT_EQ(b->spanMin, spanMin);
        ASSERT_EQ(b->spanMax, spanMax);
    }
}

// The flows built by scanning every block left, in the block array's order.
class plain_flows {
public:
    plain_flows(const std::vector<std::unique_ptr<TextBlock>>& blocksArg, int mainRotation)
        : blocks(blocksArg), left(blocks.size(), true), axis(mainRotation)
    {
        for (std::size_t first = firstOfFlow(); first != none; first = firstOfFlow()) {
            left[first] = false;
            flows.push_back({blocks[first].get()});
            const double spanMin = blocks[first]->spanMin, spanMax = blocks[first]->spanMax;
            std::vector<const TextBlock*> stack{blocks[first].get()};
            while (!stack.empty()) {
                const std::size_t below = blockBelow(*stack.back());
                if (below != none && fits(*blocks[below], *flows.back().back(), spanMin, spanMax)) {
                    left[below] = false;
                    flows.back().push_back(blocks[below].get());
                    stack.push_back(blocks[below].get());
                } else {
                    stack.pop_back();
                }
            }
        }
    }

    std::vector<std::vector<const TextBlock*>> flows;

private:
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

    std::size_t firstOfFlow() const
    {
        const auto first = std::find(left.begin(), left.end(), true);
        if (first == left.end()) return none;
        std::size_t best = static_cast<std::size_t>(first - left.begin());
        for (std::size_t i = best + 1; i < blocks.size(); ++i) {
            if (!left[i]) continue;
            if (secondaryGapBelow(*blocks[i], *blocks[best]) > 0) break;
            if (compareAlong(*blocks[i], *blocks[best]) < 0) best = i;
        }
        return best;
    }

    std::size_t blockBelow(const TextBlock& top) const
    {
        const double space = layout_parameters::flow_space * firstLineSize(top);
        std::size_t below = none;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (!left[i]) continue;
            const TextBlock& b = *blocks[i];
            if (secondaryGapBelow(b, top) > space) break;
            if (below != none && secondaryGapBelow(b, *blocks[below]) > 0) break;
            if (liesBelow(b, top) && (below == none || compareAlong(b, *blocks[below]) < 0)) below = i;
        }
        return below;
    }

    bool fits(const TextBlock& candidate, const TextBlock& last, double spanMin, double spanMax) const
    {
        return firstLineSize(candidate) <= firstLineSize(last) && axis.alongMin(candidate) >= spanMin &&
               axis.alongMax(candidate) <= spanMax;
    }

    const std::vector<std::unique_ptr<TextBlock>>& blocks;
    std::vector<bool> left;
    const reading_axis axis;
};

std::vector<std::vector<const TextBlock*>> builtFlows(const page_text& page)
{
    std::vector<std::vector<const TextBlock*>> flows;
    for (const auto& flow : page.flowList) {
        flows.emplace_back();
        for (const TextBlock* b = flow->firstBlock; b != nullptr; b = b->next) flows.back().push_back(b);
    }
    return flows;
}

// Pages of built blocks go through block building's page passes (the block column index,
// the extents across that narrow the spans, the trees of starts that flows scan), and the
// result is checked against each decision made over every pair of blocks.
TEST(accelerated_blocks, page_passes_decide_as_over_every_pair_of_blocks)
{
    rotated_words factory;
    for (unsigned seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(5000 + seed);
        const int mainRotation = seed % 4 == 3 ? static_cast<int>(below(random, 4)) : 0;
        const double pageWidth = seed % 10 == 9 ? 100000 : 612;
        page_text page;
        page.pageWidth = pageWidth;
        for (auto& pool : page.wordPools) pool = std::make_unique<TextWordPool>();
        page.blockArray = randomBlocks(random, mainRotation, pageWidth, factory);
        page.mainRotation = mainRotation;
        std::vector<TextBlock*> drawn;
        for (const auto& b : page.blockArray) drawn.push_back(b.get());

        block_builder(page).buildBlocks();

        expectPlainBlockColumns(drawn, mainRotation);
        expectPlainSpans(page.blockArray, mainRotation, pageWidth);
        ASSERT_EQ(builtFlows(page), plain_flows(page.blockArray, mainRotation).flows);
    }
}

} // namespace
