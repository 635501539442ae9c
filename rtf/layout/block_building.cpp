#include "PDFR/pdf_ulin.h"
#include "TK/tk_numbers.h"
#include "rtf/layout/block_building.h"
#include "rtf/layout/layout_parameters.h"
#include "rtf/model/max_tree.h"
#include "rtf/model/model_parameters.h"
#include "rtf/model/reading_axis.h"
#include "rtf/model/text_order.h"
#include "rtf/model/unicode_direction.h"


#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

using namespace layout_parameters;

// The block's neighbourhood along the primary axis, widened on both sides.
bool overlapsAlong(const TextWord& w, const TextBlock& b, double widen)
{
    const reading_axis axis(b.rotation);
    return axis.alongMin(w) < axis.alongMax(b) + widen && axis.alongMax(w) > axis.alongMin(b) - widen;
}

// Is the word just before (left) or just after (right) the block along the primary axis?
bool besideBlock(const TextWord& w, const TextBlock& b, bool left, double reach)
{
    const reading_axis axis(b.rotation);
    if (left) return axis.alongMax(w) <= axis.alongMin(b) && axis.alongMax(w) > axis.alongMin(b) - reach;
    return axis.alongMin(w) >= axis.alongMax(b) && axis.alongMin(w) < axis.alongMax(b) + reach;
}

// The primary start beyond which no word reaches back to the block's far edge plus reach;
// bucket lists run along the reading direction, so a scan may stop there.
double alongLimit(const TextBlock& b, double reach)
{
    return reading_axis(b.rotation).end(b) + reach;
}

// One stacking pass of left-aligned words: a run restarts at a big baseline jump unless the
// right edges align too, and becomes a group with more than three words or aligned ends.
void markColumnGroups(std::vector<TextWord*>& words)
{
    sortBy(words, compareWordsForGroups);
    int group = 0;
    std::size_t u = 0;
    while (u < words.size()) {
        const TextWord& w = *words[u];
        const double x0 = w.xMin, x1 = w.xMax, size = w.effectiveSize();
        double previousBase = w.baseline;
        std::size_t n = 1;
        bool sameRight = false;
        while (u + n < words.size() && std::fabs(words[u + n]->xMin - x0) < model_parameters::group_x_tolerance) {
            const TextWord& x = *words[u + n];
            sameRight = std::fabs(x.xMax - x1) < model_parameters::group_x_tolerance;
            if (std::fabs(x.baseline - previousBase) > group_break_sizes * size && !sameRight && n < group_run_words) {
                u += n;
                n = 1;
            } else {
                ++n;
            }
            previousBase = x.baseline;
        }
        if (n >= group_run_words || sameRight) {
            ++group;
            for (std::size_t i = u; i < u + n; ++i) words[i]->columnGroup = group;
        }
        u += n;
    }
}

std::vector<TextWord*> allWords(const TextWordPool& pool)
{
    std::vector<TextWord*> words;
    for (int bucket = pool.firstBucket; bucket <= pool.lastBucket; ++bucket)
        for (TextWord* w = pool.getPool(bucket); w != nullptr; w = w->next) words.push_back(w);
    return words;
}

} // namespace

double secondaryGapBelow(const TextBlock& b1, const TextBlock& b)
{
    const reading_axis axis(b.rotation);
    return axis.acrossStart(b1) - axis.acrossEnd(b);
}

bool liesBelow(const TextBlock& b, const TextBlock& top)
{
    const reading_axis axis(top.rotation);
    return axis.alongMin(b) >= top.spanMin && axis.alongMax(b) <= top.spanMax && axis.acrossStart(b) > axis.acrossStart(top);
}

double firstLineSize(const TextBlock& b)
{
    return b.firstLine != nullptr ? b.firstLine->averageFontSize() : 0;
}

block_builder::block_builder(page_text& pageArg, const pdf_uline_processor* rulesArg) : page(pageArg), rules(rulesArg)
{
}

void block_builder::buildBlocks()
{
    markTableHints();
    int charCounts[4] = {0, 0, 0, 0};
    for (int rotation = 0; rotation < 4; ++rotation) buildRotationBlocks(rotation, charCounts);
    decideReadingDirection();
    std::stable_sort(page.blockArray.begin(), page.blockArray.end(),
                     [this](const auto& a, const auto& b) { return compareBlocksXY(*a, *b, page.mainRotation) < 0; });
    assignBlockColumns();
    std::stable_sort(page.blockArray.begin(), page.blockArray.end(),
                     [this](const auto& a, const auto& b) { return compareBlocksYX(*a, *b, page.mainRotation) < 0; });
    narrowSpans();
    buildFlows();
}

void block_builder::markTableHints()
{
    if (rules == nullptr || !rules->tables_mode) return;
    for (const auto& pool : page.wordPools) {
        std::vector<TextWord*> words = allWords(*pool);
        for (TextWord* w : words) w->cellId = rules->process_is_inCell(w->xMin, w->xMax, w->yMin, w->yMax);
        if (static_cast<int>(words.size()) >= min_group_words) markColumnGroups(words);
    }
}

void block_builder::buildRotationBlocks(int rotation, int (&charCounts)[4])
{
    TextWordPool& pool = *page.wordPools[rotation];
    while (std::unique_ptr<TextWord> start = pool.takeStartWord()) {
        auto block = std::make_unique<TextBlock>(rotation, page.pageWidth);
        const double size = start->fontSize;
        // Vertical writing leaves room for reading aids between its columns.
        const double lineShare = start->upright() ? upright_line_space : line_space;
        block->insertWord(std::move(start));
        growBlock(*block, pool, size, lineShare);
        block->buildLines();
        charCounts[rotation] += block->charTotal;
        if (page.mainRotation < 0 || charCounts[rotation] > charCounts[page.mainRotation]) page.mainRotation = rotation;
        page.blockArray.push_back(std::move(block));
    }
}

namespace {

// The block being grown: the pool it takes words from, the start word's font size s, the
// baselines its lines span so far, and the reaches of growth in points.
struct block_growth {
    TextBlock& block;
    TextWordPool& pool;
    double s;
    double minBase, maxBase;
    double lineSpace, intraLineSpace, colSpace1, colSpace2;
};

// The start word's baseline: that of the first word of the block's last non-empty bucket.
double startBaseline(const TextBlock& block)
{
    double minBase = 0;
    for (int bucket = block.pool.firstBucket; bucket <= block.pool.lastBucket; ++bucket)
        if (const TextWord* w = block.pool.getPool(bucket)) minBase = w->baseline;
    return minBase;
}

// Moves every word of buckets [from, to] (walked in the given direction) that passes the
// test into the block; returns the last one taken. No word further along than reach past
// the block's far edge passes.
template <typename Test>
const TextWord* takeWords(block_growth& g, int from, int to, const Test& passes, bool firstOnly, double reach)
{
    const TextWord* lastTaken = nullptr;
    const int step = from <= to ? 1 : -1;
    for (int bucket = from; bucket != to + step; bucket += step) {
        TextWord* previous = nullptr;
        TextWord* w = g.pool.getPool(bucket);
        while (w != nullptr && w->primaryStart() < alongLimit(g.block, reach)) {
            TextWord* next = w->next;
            if (!passes(*w)) {
                previous = w;
                w = next;
                continue;
            }
            g.block.insertWord(g.pool.unlink(bucket, previous, w));
            lastTaken = w;
            if (firstOnly) break;
            w = next;
        }
    }
    return lastTaken;
}

// The lines just above: words of about the start size within a line space above the top
// baseline, overlapping the block along; the top baseline moves to the last one taken.
bool takeLinesAbove(block_growth& g)
{
    const double aboveLimit = g.minBase - g.lineSpace;
    const auto above = [&g, aboveLimit](const TextWord& x) {
        return x.baseline < g.minBase && x.baseline >= aboveLimit && overlapsAlong(x, g.block, 0) &&
               std::fabs(x.fontSize - g.s) < line_size_share * g.s;
    };
    const TextWord* w =
        takeWords(g, g.pool.clampedBucket(g.minBase), g.pool.clampedBucket(aboveLimit), above, false, 0);
    if (w == nullptr) return false;
    g.minBase = w->baseline;
    return true;
}

// The lines just below, the same way; the bottom baseline moves to the last one taken.
bool takeLinesBelow(block_growth& g)
{
    const double belowLimit = g.maxBase + g.lineSpace;
    const auto below = [&g, belowLimit](const TextWord& x) {
        return x.baseline > g.maxBase && x.baseline <= belowLimit && overlapsAlong(x, g.block, 0) &&
               std::fabs(x.fontSize - g.s) < line_size_share * g.s;
    };
    const TextWord* w =
        takeWords(g, g.pool.clampedBucket(g.maxBase), g.pool.clampedBucket(belowLimit), below, false, 0);
    if (w == nullptr) return false;
    g.maxBase = w->baseline;
    return true;
}

// The words of the block's own lines: near its baselines, close to it along, of a size not
// far from the start size.
bool takeOwnLineWords(block_growth& g)
{
    const double low = g.minBase - g.intraLineSpace, high = g.maxBase + g.intraLineSpace;
    const auto ownLine = [&g, low, high](const TextWord& x) {
        return x.baseline >= low && x.baseline <= high && overlapsAlong(x, g.block, g.colSpace1) &&
               std::fabs(x.fontSize - g.s) < same_line_size_share * g.s;
    };
    return takeWords(g, g.pool.clampedBucket(low), g.pool.clampedBucket(high), ownLine, false, g.colSpace1) != nullptr;
}

// Is the word an outlying one on the given side: on the block's lines, just beside it, of
// nearly the start size?
bool outlying(const block_growth& g, const TextWord& x, bool left)
{
    return x.baseline >= g.minBase - g.intraLineSpace && x.baseline <= g.maxBase + g.intraLineSpace &&
           besideBlock(x, g.block, left, g.colSpace2) && std::fabs(x.fontSize - g.s) < side_size_share * g.s;
}

// Can a word of a crowded bucket's piece within these bounds lie just beside the block?
bool mayLieBeside(const block_growth& g, const bucket_index::extent_bounds& piece, bool left)
{
    const reading_axis axis(g.block.rotation);
    if (left) return !(piece.mostMax <= axis.alongMin(g.block) - g.colSpace2) && !(piece.leastMax > axis.alongMin(g.block));
    return !(piece.mostMin < axis.alongMax(g.block)) && !(piece.leastMin >= axis.alongMax(g.block) + g.colSpace2);
}

// How many buckets from first on, through the block's lines, hold an outlying word on the side.
int countSideLines(const block_growth& g, int first, bool left)
{
    const auto mayHold = [&g, left](const bucket_index::extent_bounds& piece) { return mayLieBeside(g, piece, left); };
    const auto beside = [&g, left](const TextWord& w) { return outlying(g, w, left); };
    int lines = 0;
    for (int bucket = first; bucket <= g.pool.clampedBucket(g.maxBase + g.intraLineSpace); ++bucket)
        if (g.pool.anyWord(bucket, mayHold, beside)) ++lines;
    return lines;
}

// The side rule on one side: when a few lines have an outlying word there, takes the first
// such word of each, widening the baselines to it.
bool takeSideWords(block_growth& g, bool left)
{
    const int first = g.pool.clampedBucket(g.minBase - g.intraLineSpace);
    const int lines = countSideLines(g, first, left);
    if (lines < 1 || lines > max_side_lines) return false;
    const auto side = [&g, left](const TextWord& x) { return outlying(g, x, left); };
    bool found = false;
    for (int bucket = first; bucket <= g.pool.clampedBucket(g.maxBase + g.intraLineSpace); ++bucket) {
        if (const TextWord* w = takeWords(g, bucket, bucket, side, true, g.colSpace2)) {
            if (w->baseline < g.minBase) g.minBase = w->baseline;
            else if (w->baseline > g.maxBase) g.maxBase = w->baseline;
            found = true;
        }
    }
    return found;
}

} // namespace

// Takes into the block the lines just above and below it, the words of its own lines,
// and, when nothing else joined, a few outlying words at its sides.
void block_builder::growBlock(TextBlock& block, TextWordPool& pool, double s, double lineShare)
{
    block_growth g{.block = block,
                   .pool = pool,
                   .s = s,
                   .minBase = startBaseline(block),
                   .maxBase = 0,
                   .lineSpace = lineShare * s,
                   .intraLineSpace = intra_line_space * s,
                   .colSpace1 = col_space_near * s,
                   .colSpace2 = col_space_side * s};
    g.maxBase = g.minBase;
    bool found;
    do {
        found = false;
        if (pool.empty()) break;
        // Each step runs whatever the ones before it took.
        if (takeLinesAbove(g)) found = true;
        if (takeLinesBelow(g)) found = true;
        if (takeOwnLineWords(g)) found = true;
        if (found) continue;
        for (const bool left : {true, false})
            if (takeSideWords(g, left)) found = true;
    } while (found);
}

void block_builder::decideReadingDirection()
{
    int direction = 0;
    for (const auto& block : page.blockArray)
        for (const TextLine* line = block->firstLine; line != nullptr; line = line->next)
            for (const TextWord* w = line->firstWord; w != nullptr; w = w->next)
                for (Unicode32 c : w->chars) {
                    if (isStrongLeftToRight(c)) ++direction;
                    else if (isStrongRightToLeft(c)) --direction;
                }
    page.leftToRight = direction >= 0;
}

namespace {

// A block's column from one earlier block b1, with near and far its start and end in
// reading order: past b1's columns when b1 ends before the block starts, else b1's first
// column plus the share of b1's width by which the block starts further along.
int columnAfter(const TextBlock& b1, double near1, double far1, double near0)
{
    if (far1 < near0) return b1.firstColumn + b1.columnCount + column_gap;
    if (near1 == far1) return b1.firstColumn;
    return b1.firstColumn + tk_saturated_int((near0 - near1) / (far1 - near1) * b1.columnCount);
}

// The largest value columnAfter can give for a block that b1 does not end before: the
// share is at most 1 when b1's end is not before its start.
int mostColumnsFrom(const TextBlock& b1, double near1, double far1)
{
    if (far1 < near1) return std::numeric_limits<int>::max();
    return b1.firstColumn + std::max(b1.columnCount, 0);
}

// What columnAfter and mostColumnsFrom see of an earlier block.
struct column_source {
    int firstColumn, columnCount;
    double near, far;

    bool operator==(const column_source&) const = default;
};

struct column_source_hash {
    std::size_t operator()(const column_source& s) const
    {
        const std::size_t h = std::hash<double>()(s.near) * 31 + std::hash<double>()(s.far);
        return (h * 31 + static_cast<std::size_t>(s.firstColumn)) * 31 + static_cast<std::size_t>(s.columnCount);
    }
};

} // namespace

// Places each block's character columns after, or under, those of the blocks before it:
// the largest columnAfter over them. The earlier blocks are indexed by where they end, so
// those that end before the block give their best at once, and of the others only those
// that could beat the best so far are looked at; a block that gives what one already
// indexed gives is not indexed again.
void block_builder::assignBlockColumns()
{
    const reading_axis axis(page.mainRotation);
    const std::size_t n = page.blockArray.size();
    std::vector<double> near(n), far(n);
    for (std::size_t i = 0; i < n; ++i) {
        near[i] = axis.start(*page.blockArray[i]);
        far[i] = axis.end(*page.blockArray[i]);
    }
    const key_slots byEnd(far);
    max_tree endedBefore(n), reachingInto(n);
    std::unordered_set<column_source, column_source_hash> indexed;

    for (std::size_t i = 0; i < n; ++i) {
        TextBlock& b0 = *page.blockArray[i];
        const std::size_t ended = byEnd.countBelow(near[i]);
        int col = std::max(0, endedBefore.largest(0, ended));
        reachingInto.visitAbove(ended, [&col] { return col; }, [&](std::size_t slot) {
            const std::size_t j = byEnd.itemAt(slot);
            col = std::max(col, columnAfter(*page.blockArray[j], near[j], far[j], near[i]));
        });
        b0.firstColumn = col;
        for (TextLine* line = b0.firstLine; line != nullptr; line = line->next)
            for (int& column : line->columns) column += col;
        endedBefore.set(byEnd.slotOf(i), b0.firstColumn + b0.columnCount + column_gap);
        if (indexed.insert({b0.firstColumn, b0.columnCount, near[i], far[i]}).second)
            reachingInto.set(byEnd.slotOf(i), mostColumnsFrom(b0, near[i], far[i]));
    }
}

namespace {

// The blocks' extents across the main rotation's reading direction.
std::vector<interval_max_index::interval> acrossExtents(const std::vector<std::unique_ptr<TextBlock>>& blocks,
                                                        const reading_axis& axis)
{
    std::vector<interval_max_index::interval> extents;
    for (const auto& b : blocks) extents.push_back({axis.acrossMin(*b), axis.acrossMax(*b)});
    return extents;
}

// Blocks in the order of a key, as groups of equal keys.
template <class Key>
std::vector<std::vector<TextBlock*>> groupedBy(const std::vector<std::unique_ptr<TextBlock>>& blocks, const Key& key)
{
    std::vector<TextBlock*> sorted;
    for (const auto& b : blocks) sorted.push_back(b.get());
    std::sort(sorted.begin(), sorted.end(),
              [&key](const TextBlock* a, const TextBlock* b) { return key(*a) < key(*b); });
    std::vector<std::vector<TextBlock*>> groups;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i == 0 || key(*sorted[i - 1]) < key(*sorted[i])) groups.emplace_back();
        groups.back().push_back(sorted[i]);
    }
    return groups;
}

} // namespace

// Each block's free extent along the primary axis ends at the nearest block beside it: at
// the furthest end of the blocks level with it that start before it, and at the nearest
// start of those that end after it. Blocks are swept by their start (and then by their
// end, backwards), the ones passed indexed by their extent across.
void block_builder::narrowSpans()
{
    const reading_axis axis(page.mainRotation);
    const std::vector<interval_max_index::interval> extents = acrossExtents(page.blockArray, axis);
    const auto across = [&axis](const TextBlock& b) {
        return interval_max_index::interval{axis.acrossMin(b), axis.acrossMax(b)};
    };

    interval_max_index startedBefore(extents);
    for (const auto& level : groupedBy(page.blockArray, [&axis](const TextBlock& b) { return axis.alongMin(b); })) {
        for (TextBlock* b : level) {
            const double furthestEnd = startedBefore.largestMeeting(across(*b));
            if (furthestEnd > -std::numeric_limits<double>::infinity())
                b->spanMin = std::max(b->spanMin, std::min(furthestEnd, axis.alongMin(*b)));
        }
        for (TextBlock* b : level) startedBefore.add(across(*b), axis.alongMax(*b));
    }

    interval_max_index endedAfter(extents);
    for (const auto& level : groupedBy(page.blockArray, [&axis](const TextBlock& b) { return -axis.alongMax(b); })) {
        for (TextBlock* b : level) {
            const double nearestStart = -endedAfter.largestMeeting(across(*b));
            if (nearestStart < std::numeric_limits<double>::infinity())
                b->spanMax = std::min(b->spanMax, std::max(nearestStart, axis.alongMax(*b)));
        }
        for (TextBlock* b : level) endedAfter.add(across(*b), -axis.alongMin(*b));
    }
}

namespace {

// The blocks not yet in a flow, in the order of the block array. A scan for a flow looks
// only at the blocks that can end it or be taken: those that start further across than a
// bound, or further back along than another, found in logarithmic time. The bounds are in
// the view of the first block's rotation; a block of another rotation is always looked
// at, and a scan from one sees all blocks.
class blocks_left {
public:
    static constexpr std::size_t end = std::numeric_limits<std::size_t>::max();
    static constexpr double everything = -std::numeric_limits<double>::infinity();

    explicit blocks_left(const std::vector<std::unique_ptr<TextBlock>>& blocks)
        : axis(blocks.empty() ? 0 : blocks.front()->rotation), acrossStarts(blocks.size()), backStarts(blocks.size())
    {
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const TextBlock& b = *blocks[i];
            all.push_back(blocks[i].get());
            const bool seen = b.rotation == axis.rotation;
            acrossStarts.set(i, seen ? axis.acrossStart(b) : max_tree_of<double>::most);
            backStarts.set(i, seen ? -axis.start(b) : max_tree_of<double>::most);
        }
    }

    const reading_axis axis;

    TextBlock& operator[](std::size_t i) const { return *all[i]; }
    // Can a scan from block b bound the blocks it looks at?
    bool bounds(const TextBlock& b) const { return b.rotation == axis.rotation; }
    std::size_t first() const { return next(0, everything, everything); }
    // The first block left from i on that starts further across than acrossBeyond or further
    // back along than alongBefore; end when there is none.
    std::size_t next(std::size_t i, double acrossBeyond, double alongBefore) const
    {
        const std::size_t slot = std::min(acrossStarts.firstAbove(i, acrossBeyond), backStarts.firstAbove(i, -alongBefore));
        return slot < all.size() ? slot : end;
    }

    TextBlock* take(std::size_t i)
    {
        acrossStarts.set(i, max_tree_of<double>::none);
        backStarts.set(i, max_tree_of<double>::none);
        return all[i];
    }

private:
    std::vector<TextBlock*> all;
    max_tree_of<double> acrossStarts, backStarts; // per block left: acrossStart, and -start
};

// The largest across start for which a block does not start further than space below end,
// as acrossStart - end > space tests it (or one short of it): a block that starts no
// further across passes neither test.
double furthestWithin(double end, double space)
{
    double x = end + space;
    while (x - end > space) x = std::nextafter(x, -std::numeric_limits<double>::infinity());
    return x;
}

// A flow's first block: scanning the blocks left in order until one starts below the best
// so far, the first along.
std::size_t firstOfFlow(const blocks_left& remaining)
{
    std::size_t best = remaining.first();
    const auto after = [&remaining, &best](std::size_t i) {
        const TextBlock& b = remaining[best];
        if (!remaining.bounds(b)) return remaining.next(i + 1, blocks_left::everything, blocks_left::everything);
        return remaining.next(i + 1, remaining.axis.acrossEnd(b), remaining.axis.start(b));
    };
    for (std::size_t i = after(best); i != blocks_left::end; i = after(i)) {
        if (secondaryGapBelow(remaining[i], remaining[best]) > 0) break;
        if (compareAlong(remaining[i], remaining[best]) < 0) best = i;
    }
    return best;
}

// The block below the stack's top: the first along among the nearest blocks left that lie
// below it within the flow space; end when there is none.
std::size_t blockBelow(const blocks_left& remaining, const TextBlock& top)
{
    const double space = flow_space * firstLineSize(top);
    const double beyondSpace = furthestWithin(remaining.axis.acrossEnd(top), space);
    std::size_t below = blocks_left::end;
    // Until a block is found, only one starting further across than the top may be taken;
    // after that, one starting further back than the found one, or beyond it, which ends the scan.
    const auto after = [&](std::size_t i) {
        const reading_axis& axis = remaining.axis;
        if (!remaining.bounds(top)) return remaining.next(i, blocks_left::everything, blocks_left::everything);
        if (below == blocks_left::end)
            return remaining.next(i, std::min(axis.acrossStart(top), beyondSpace), blocks_left::everything);
        const TextBlock& found = remaining[below];
        if (!remaining.bounds(found)) return remaining.next(i, blocks_left::everything, blocks_left::everything);
        return remaining.next(i, std::min(axis.acrossEnd(found), beyondSpace), axis.start(found));
    };
    for (std::size_t i = after(0); i != blocks_left::end; i = after(i + 1)) {
        const TextBlock& b = remaining[i];
        if (secondaryGapBelow(b, top) > space) break;
        if (below != blocks_left::end && secondaryGapBelow(b, remaining[below]) > 0) break;
        if (liesBelow(b, top) && (below == blocks_left::end || compareAlong(b, remaining[below]) < 0)) below = i;
    }
    return below;
}

// The fit test: a block joins the flow when its first line is no larger than the flow's
// last block's and it lies within the flow's span along the primary axis.
bool fitsFlow(const TextBlock& candidate, const TextFlow& flow, const reading_axis& axis)
{
    return firstLineSize(candidate) <= firstLineSize(*flow.lastBlock) && axis.alongMin(candidate) >= flow.spanMin &&
           axis.alongMax(candidate) <= flow.spanMax;
}

} // namespace

// Chains blocks into columns of text: each flow starts at the first block left, and
// keeps taking the nearest block below its last one that fits under it.
void block_builder::buildFlows()
{
    blocks_left remaining(page.blockArray);
    const reading_axis axis(page.mainRotation);

    while (remaining.first() != blocks_left::end) {
        TextBlock* first = remaining.take(firstOfFlow(remaining));
        page.flowList.push_back(std::make_unique<TextFlow>(first));
        TextFlow& flow = *page.flowList.back();
        TextBlock* stack = first;
        first->stackLink = nullptr;

        while (stack != nullptr) {
            const std::size_t below = blockBelow(remaining, *stack);
            if (below != blocks_left::end && fitsFlow(remaining[below], flow, axis)) {
                TextBlock* taken = remaining.take(below);
                flow.addBlock(taken);
                taken->stackLink = stack;
                stack = taken;
                continue;
            }
            stack = stack->stackLink;
        }
    }
}
