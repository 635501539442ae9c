#include "rtf/model/TextBlock.h"

#include "rtf/model/line_rules.h"
#include "rtf/model/max_tree.h"
#include "rtf/model/model_parameters.h"
#include "rtf/model/owned_chain.h"
#include "rtf/model/reading_axis.h"
#include "rtf/model/right_to_left.h"
#include "rtf/model/text_order.h"
#include "rtf/model/unicode_direction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using namespace model_parameters;



bool same_text(const TextWord& a, const TextWord& b)
{
    return a.len == b.len && std::equal(a.chars.begin(), a.chars.end(), b.chars.begin());
}

bool is_duplicate(const TextWord& w0, const TextWord& w2)
{
    const double p = duplicate_along * w0.fontSize, q = duplicate_across * w0.fontSize;
    const bool horizontal = isHorizontal(w0.rotation);
    const double tx = horizontal ? p : q, ty = horizontal ? q : p;
    return std::fabs(w0.xMin - w2.xMin) < tx && std::fabs(w0.xMax - w2.xMax) < tx &&
           std::fabs(w0.yMin - w2.yMin) < ty && std::fabs(w0.yMax - w2.yMax) < ty && same_text(w0, w2);
}

// The gap from the far edge of earlier to the near edge of later along earlier's reading
// direction: at least 0 when later lies wholly after earlier.
double gapBetween(const TextLine& earlier, const TextLine& later)
{
    const reading_axis axis(earlier.rotation);
    return axis.start(later) - axis.end(earlier);
}

// The column of earlier's character under which later starts, or the column after
// earlier's end when later lies wholly beyond it.
int columnUnder(const TextLine& earlier, const TextLine& later)
{
    if (gapBetween(earlier, later) >= 0) return earlier.columns[earlier.len] + 1;
    const double edge = reading_axis(later.rotation).nearEdge(later);
    const bool forward = reading_axis(earlier.rotation).forward();
    int k = 0;
    for (; k < earlier.len; ++k) {
        const double middle = (earlier.edges[k] + earlier.edges[k + 1]) / 2;
        if (forward ? edge < middle : edge > middle) break;
    }
    return earlier.columns[k];
}

} // namespace

TextBlock::TextBlock(int rotationArg, double pageWidth)
    : rotation(rotationArg), spanMax(pageWidth)
{
}

TextBlock::~TextBlock()
{
    deleteChain(firstLine);
}

void TextBlock::insertWord(std::unique_ptr<TextWord> word)
{
    if (empty()) {
        xMin = word->xMin, xMax = word->xMax, yMin = word->yMin, yMax = word->yMax;
    } else {
        xMin = std::min(xMin, word->xMin);
        xMax = std::max(xMax, word->xMax);
        yMin = std::min(yMin, word->yMin);
        yMax = std::max(yMax, word->yMax);
    }
    pool.insertWord(std::move(word));
}

void TextBlock::dropEmptyLines()
{
    TextLine* previous = nullptr;
    TextLine* line = firstLine;
    while (line != nullptr) {
        TextLine* next = line->next;
        if (line->firstWord == nullptr) {
            if (currentLine == line) currentLine = previous;
            unlinkFromChain(firstLine, previous, line).reset();
            --lineCount;
        } else {
            previous = line;
        }
        line = next;
    }
}

void TextBlock::buildLines()
{
    removeDuplicates();
    while (std::unique_ptr<TextWord> start = pool.takeStartWord()) {
        TextLine* line = insertLine(buildLine(std::move(start)));
        line->joinWords();
        ++lineCount;
        charTotal += line->len;
        if (lineCount % line_stride == 0) indexLines();
        else noteLine(*line);
    }
    checkpoints.clear();
    assignColumns();
}

namespace {

// A key of a word's text: words of the same text have the same key.
std::uint64_t textKey(const TextWord& w)
{
    std::uint64_t key = 14695981039346656037u ^ static_cast<std::uint64_t>(w.len);
    for (const Unicode32 c : w.chars) key = (key ^ c) * 1099511628211u;
    return key;
}

// The words of a pool in scan order (by bucket, then along each bucket's list), with the
// links of their lists, and by their text and where they start along the reading
// direction: a copy of a word has its text and starts within its duplicate tolerance of it.
struct pool_scan {
    struct entry {
        TextWord* word;
        int bucket;
        std::uint64_t text;
        double start;

        bool before(std::uint64_t otherText, double otherStart) const
        {
            return text != otherText ? text < otherText : start < otherStart;
        }
    };
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

    explicit pool_scan(const TextWordPool& pool)
    {
        for (int bucket = pool.firstBucket; bucket <= pool.lastBucket; ++bucket)
            for (TextWord* w = pool.getPool(bucket); w != nullptr; w = w->next) {
                const bool follows = !entries.empty() && entries.back().bucket == bucket;
                before.push_back(follows ? entries.size() - 1 : none);
                entries.push_back({w, bucket, textKey(*w), w->primaryStart()});
            }
        after.assign(entries.size(), none);
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (before[i] != none) after[before[i]] = i;
        gone.assign(entries.size(), false);
        for (std::size_t i = 0; i < entries.size(); ++i) byText.push_back(i);
        std::sort(byText.begin(), byText.end(), [this](std::size_t a, std::size_t b) {
            return entries[a].before(entries[b].text, entries[b].start);
        });
    }

    // The first word after w0 in scan order, up to the bucket lastSearched, that repeats it.
    std::size_t firstCopy(std::size_t w0, int lastSearched) const
    {
        const TextWord& original = *entries[w0].word;
        const double reach = 2 * duplicate_along * original.fontSize;
        const std::uint64_t text = entries[w0].text;
        const double from = entries[w0].start - reach, to = entries[w0].start + reach;
        auto i = std::lower_bound(byText.begin(), byText.end(), from,
                                  [this, text](std::size_t e, double x) { return entries[e].before(text, x); });
        std::size_t first = none;
        for (; i != byText.end() && entries[*i].text == text && entries[*i].start <= to; ++i)
            if (*i > w0 && *i < first && !gone[*i] && entries[*i].bucket <= lastSearched &&
                is_duplicate(original, *entries[*i].word))
                first = *i;
        return first;
    }

    void remove(std::size_t i)
    {
        gone[i] = true;
        if (before[i] != none) after[before[i]] = after[i];
        if (after[i] != none) before[after[i]] = before[i];
    }

    std::vector<entry> entries;
    std::vector<std::size_t> before, after, byText; // byText: by text, then by start
    std::vector<bool> gone;
};

} // namespace

// Deletes words that repeat another word of the same text at nearly the same place,
// looking ahead only as far as such a copy's baseline may lie: for each word in scan
// order, the first copy after it, as long as there is one. Copies are looked up by where
// they start, not by walking the buckets.
void TextBlock::removeDuplicates()
{
    pool_scan scan(pool);
    for (std::size_t w0 = 0; w0 < scan.entries.size(); ++w0) {
        if (scan.gone[w0]) continue;
        const TextWord& original = *scan.entries[w0].word;
        const int bucket = scan.entries[w0].bucket;
        const double q = duplicate_across * original.fontSize;
        const double reach = reading_axis(rotation).acrossForward() ? original.baseline + q : original.baseline - q;
        const int lastSearched = std::max(bucket, std::min(TextWordPool::bucketOf(reach), pool.lastBucket));
        for (std::size_t copy; (copy = scan.firstCopy(w0, lastSearched)) != pool_scan::none;) {
            const std::size_t previous = scan.before[copy];
            pool.unlink(scan.entries[copy].bucket, previous != pool_scan::none ? scan.entries[previous].word : nullptr,
                        scan.entries[copy].word)
                .reset();
            scan.remove(copy);
        }
    }
}

namespace {

// Is w1 a smaller glyph raised or lowered into the last word's box, kerned back over it as
// the small "A" of the LaTeX logo is? It follows the word at its place, whatever the overlap.
//      ___
//     | A |      <- w1: smaller, baseline shifted, starting after the last word's start
//   |_|___|__
//   L        T
bool setInto(const TextWord& last, const TextWord& w1)
{
    return w1.fontSize < last.fontSize && std::fabs(w1.baseline - last.baseline) > min_rise &&
           w1.compareAlong(last) > 0;
}

} // namespace

double nextWordReach(const TextWord& last, double size)
{
    const double overlap = min_next_word_gap * size;
    if (last.len == 0 || !isStrongRightToLeft(last.chars[last.len - 1])) return overlap;
    const reading_axis axis(last.rotation);
    // A letter without advance may sit just before the last letter, touching it.
    return std::min(overlap, axis.start(last) - axis.end(last) - along_tolerance - narrow_letter_share * size);
}

bool takesNoPlace(const TextWord& w, double size)
{
    if (consistsOfMarks(w)) return true;
    const reading_axis axis(w.rotation);
    return axis.end(w) - axis.start(w) < narrow_letter_share * size &&
           std::all_of(w.chars.begin(), w.chars.end(), isStrongRightToLeft);
}

bool followsOnLine(const TextWord& last, const TextWord& w1, double size, double minBase, double maxBase,
                   double markReach)
{
    if (w1.baseline < minBase || w1.baseline > maxBase || w1.cellId != last.cellId) return false;
    const double gap = last.gapTo(w1);
    return !(gap < min_next_word_gap * size) || (gap >= markReach && takesNoPlace(w1, size)) || setInto(last, w1);
}

// Grows a line from its start word: each step takes, among the first fitting word of
// every bucket in the baseline range, the one that comes first along the line.
std::unique_ptr<TextLine> TextBlock::buildLine(std::unique_ptr<TextWord> start)
{
    auto line = std::make_unique<TextLine>(this, start->rotation, start->baseline);
    const double s = start->fontSize;
    const double range = (s > big_type_size ? big_type_line_range : line_range) * s;
    const double minBase = start->baseline - range, maxBase = start->baseline + range;
    const TextWord* last = start.get();
    line->appendWord(std::move(start));
    for (;;) {
        TextWord* best = nullptr;
        TextWord* bestPrevious = nullptr;
        int bestBucket = 0;
        // Words starting too far back to follow the last one, and not after its start,
        // are passed over in bulk.
        const double markReach = nextWordReach(*last, s);
        const auto behind = [last, markReach](double mostStart) {
            return last->gapToStart(mostStart) < markReach && !(mostStart - last->primaryStart() > along_tolerance);
        };
        const auto fits = [last, s, minBase, maxBase, markReach](const TextWord& w1) {
            return followsOnLine(*last, w1, s, minBase, maxBase, markReach);
        };
        for (int bucket = pool.clampedBucket(minBase); bucket <= pool.clampedBucket(maxBase); ++bucket) {
            const auto [previous, w1] = pool.firstFitting(bucket, behind, fits);
            if (w1 == nullptr) continue;
            if (last->gapTo(*w1) < max_word_gap * s && (best == nullptr || w1->compareAlong(*best) < 0)) {
                best = w1, bestPrevious = previous, bestBucket = bucket;
            }
        }
        if (best == nullptr) return line;
        line->appendWord(pool.unlink(bestBucket, bestPrevious, best));
        if (!takesNoPlace(*best, s)) last = best;
    }
}

namespace {

// Does the new horizontal line order after every line before the checkpoint? It does when
// all of them lie wholly above it and their baselines are too far above for any tolerance
// of compareLines to call them level.
bool followsAllBefore(const TextLine& line, double mostBottom, double mostBaseline, double mostSize)
{
    if (!isHorizontal(line.rotation) || !(mostBottom < line.yMin)) return false;
    const double d = line.baseline - mostBaseline;
    const double size = std::max({line.averageFontSize(), mostSize, default_line_size});
    return d > along_tolerance && d >= level_baseline_share * size;
}

} // namespace

TextLine* TextBlock::insertLine(std::unique_ptr<TextLine> line)
{
    TextLine* previous = nullptr;
    TextLine* current = firstLine;
    std::size_t nextCheckpoint = 0;
    if (currentLine != nullptr && compareReadingOrder(*line, *currentLine) > 0) {
        previous = currentLine;
        current = currentLine->next;
        nextCheckpoint = checkpointAfterCurrent;
    } else {
        // Checkpoints hold growing maxima, so the ones the line follows come first.
        const auto followed = std::partition_point(checkpoints.begin(), checkpoints.end(), [&line](const line_checkpoint& c) {
            return followsAllBefore(*line, c.mostBottom, c.mostBaseline, c.mostSize);
        });
        if (followed != checkpoints.begin()) {
            nextCheckpoint = static_cast<std::size_t>(followed - checkpoints.begin()) - 1;
            previous = checkpoints[nextCheckpoint].before;
            current = checkpoints[nextCheckpoint].line;
        }
    }
    while (current != nullptr && compareReadingOrder(*line, *current) > 0) {
        if (nextCheckpoint < checkpoints.size() && checkpoints[nextCheckpoint].line == current) ++nextCheckpoint;
        previous = current;
        current = current->next;
    }
    if (nextCheckpoint < checkpoints.size() && checkpoints[nextCheckpoint].line == current)
        checkpoints[nextCheckpoint].before = line.get();
    checkpointAfterCurrent = nextCheckpoint;
    currentLine = linkIntoChain(firstLine, previous, std::move(line));
    return currentLine;
}

// Makes every line_stride-th line of the list a checkpoint anew.
void TextBlock::indexLines()
{
    checkpoints.clear();
    double mostBottom = -std::numeric_limits<double>::infinity(), mostBaseline = mostBottom, mostSize = 0;
    bool afterCurrent = false;
    checkpointAfterCurrent = 0;
    int n = 0;
    for (TextLine *line = firstLine, *before = nullptr; line != nullptr; before = line, line = line->next, ++n) {
        if (n > 0 && n % line_stride == 0) {
            checkpoints.push_back({line, before, mostBottom, mostBaseline, mostSize});
            if (!afterCurrent) checkpointAfterCurrent = checkpoints.size();
        }
        if (line == currentLine) afterCurrent = true;
        mostBottom = std::max(mostBottom, line->yMax);
        mostBaseline = std::max(mostBaseline, line->baseline);
        mostSize = std::max(mostSize, line->averageFontSize());
    }
}

// The line just placed (and joined) lies before the checkpoints after it.
void TextBlock::noteLine(const TextLine& line)
{
    for (std::size_t c = checkpointAfterCurrent; c < checkpoints.size(); ++c) {
        line_checkpoint& checkpoint = checkpoints[c];
        checkpoint.mostBottom = std::max(checkpoint.mostBottom, line.yMax);
        checkpoint.mostBaseline = std::max(checkpoint.mostBaseline, line.baseline);
        checkpoint.mostSize = std::max(checkpoint.mostSize, line.averageFontSize());
    }
}

namespace {

// The largest column columnUnder can give from a line that later does not lie wholly beyond.
int mostColumns(const TextLine& line)
{
    return *std::max_element(line.columns.begin(), line.columns.end());
}

} // namespace

// Numbers each line's characters by the column of the earlier lines they stand under,
// so text set in columns inside the block keeps its alignment: the largest columnUnder
// over the earlier lines. The earlier lines are indexed by where they end, so those that
// end before the line starts give their best at once, and of the others only those that
// could beat the best so far are looked at.
void TextBlock::assignColumns()
{
    std::vector<TextLine*> lines;
    for (TextLine* line = firstLine; line != nullptr; line = line->next) lines.push_back(line);
    sortBy(lines, compareColumnOrder);
    const reading_axis axis(rotation);
    const std::size_t n = lines.size();
    std::vector<double> ends(n);
    for (std::size_t i = 0; i < n; ++i) ends[i] = axis.end(*lines[i]);
    const key_slots byEnd(ends);
    max_tree endedBefore(n), reachingInto(n);

    columnCount = 0;
    for (std::size_t i = 0; i < n; ++i) {
        TextLine& l0 = *lines[i];
        const std::size_t ended = byEnd.countAtMost(axis.start(l0));
        int col = std::max(0, endedBefore.largest(0, ended));
        reachingInto.visitAbove(ended, [&col] { return col; },
                                [&](std::size_t slot) { col = std::max(col, columnUnder(*lines[byEnd.itemAt(slot)], l0)); });
        for (int& column : l0.columns) column += col;
        columnCount = std::max(columnCount, l0.columns[l0.len]);
        endedBefore.set(byEnd.slotOf(i), l0.columns[l0.len] + 1);
        reachingInto.set(byEnd.slotOf(i), mostColumns(l0));
    }
}

TextFlow::TextFlow(TextBlock* first)
    : xMin(first->xMin),
      xMax(first->xMax),
      yMin(first->yMin),
      yMax(first->yMax),
      spanMin(first->spanMin),
      spanMax(first->spanMax),
      firstBlock(first),
      lastBlock(first)
{
    first->next = nullptr;
}

void TextFlow::addBlock(TextBlock* block)
{
    xMin = std::min(xMin, block->xMin);
    xMax = std::max(xMax, block->xMax);
    yMin = std::min(yMin, block->yMin);
    yMax = std::max(yMax, block->yMax);
    lastBlock->next = block;
    block->next = nullptr;
    lastBlock = block;
}
