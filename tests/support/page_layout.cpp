/*
 * Runs one page through the text device at 72 dots per inch, lets an optional hook change the
 * collected page, builds blocks, then copies the blocks, their lines and words, and the flows into
 * plain snapshot structs. The snapshots hold only strings and numbers, so they stay valid after
 * the document and device are gone.
 */
#include "tests/support/page_layout.h"

#include "PDFR/pdf_ulin.h"
#include "conv/fv_conv.h"
#include "conv/pdf_document.h"
#include "rtf/collection/RtfOutputDev.h"
#include "rtf/model/pdf_width_getter.h"
#include "tests/support/page_words.h"
#include "tests/support/test_support.h"

#include <optional>

namespace {

line_snapshot snapshot(const TextLine& line)
{
    // The empty braces stand for the per-word vectors, which are filled below.
    line_snapshot s{utf8(line.chars), line.baseline, line.xMin, line.xMax, line.yMin, line.yMax, {}, {}, {}, {}, {},
                    line.columnGroup, line.cellId, line.columns, line.endsWithHyphen, line.averageFontSize(),
                    line.measure(), line.fittedWidth()};
    // The per-word vectors run in parallel: index i in each refers to the i-th word in the line's
    // linked order.
    for (const TextWord* w = line.firstWord; w != nullptr; w = w->next) {
        s.words.push_back(utf8(w->chars));
        s.riseUp.push_back(w->riseUp);
        s.riseDown.push_back(w->riseDown);
        s.spaceFollows.push_back(w->spaceFollows);
        s.wordWidths.push_back(w->measure());
    }
    return s;
}

block_snapshot snapshot(const TextBlock& block)
{
    block_snapshot s{block.rotation, block.xMin, block.xMax, block.yMin, block.yMax, block.spanMin, block.spanMax,
                     block.firstColumn, block.columnCount, {}};
    for (const TextLine* line = block.firstLine; line != nullptr; line = line->next) s.lines.push_back(snapshot(*line));
    return s;
}

} // namespace

std::string block_snapshot::text() const
{
    std::string joined;
    // Lines "ab" and "cd" give "ab/cd"; a block with no lines gives "".
    for (const line_snapshot& line : lines) joined += (joined.empty() ? "" : "/") + line.text;
    return joined;
}

std::vector<std::string> layout_snapshot::blockTexts() const
{
    std::vector<std::string> texts;
    for (const block_snapshot& b : blocks) texts.push_back(b.text());
    return texts;
}

layout_snapshot page_layout(const std::string& pdf_path, const layout_options& options, int page)
{
    // A library owner is created only when none exists, and the optional releases it when the
    // function returns.
    std::optional<folivert_convertor> library_owner;
    if (!folivert_convertor::exists()) library_owner.emplace();
    pdf_uline_processor rules(options.tables);
    keep_fixture(pdf_path);
    const auto document = open_pdf_document(pdf_path, std::nullopt, std::nullopt);
    pdf_width_getter widths;
    RtfOutputDev device(false);
    // The rule processor is attached before the page is displayed, so rule lines are available
    // while text is collected.
    device.text().setRuleLines(&rules);
    // At 72 dots per inch, device units are points.
    document->displayPage(&device, page, 72, 72, 0, false, true, false);
    TextPage& text = device.text();
    // The hook sees the collected words before buildBlocks groups them.
    if (options.beforeBlocks) options.beforeBlocks(text);
    text.buildBlocks(false);

    // Blocks and flows start empty and are filled below; rotation and direction come from the page
    // content.
    layout_snapshot layout{{}, {}, text.content().mainRotation, text.content().leftToRight};
    for (const auto& block : text.blocks()) layout.blocks.push_back(snapshot(*block));
    for (const auto& flow : text.flows()) {
        layout.flows.emplace_back();
        // Each flow records its blocks' texts by following their next links from the first block.
        for (const TextBlock* b = flow->firstBlock; b != nullptr; b = b->next)
            layout.flows.back().push_back(snapshot(*b).text());
    }
    return layout;
}
