// Writing a page: the model is tidied, then the layout chosen for the conversion writes it.

#include "PDFR/pdf_ulin.h"
#include "TK/tk_trace.h"
#include "rtf/collection/TextPage.h"
#include "rtf/collection/collection_parameters.h"
#include "rtf/layout/page_fitting.h"
#include "rtf/writing/exact_layout.h"
#include "rtf/writing/form_writer.h"
#include "rtf/writing/frame_layout.h"
#include "rtf/writing/region_writer.h"
#include "rtf/writing/rtf_stream.h"

using collection_parameters::baseline_share_of_bottom;

void TextPage::dump(rtf_stream& out, bool physLayout, const colour_list& colours, const page_margins& margins,
                    section_flags& sections)
{
    trace(2, "TextPage::dump");
    cleanModel();
    if (writesRegions(physLayout)) {
        trace(1, "> \"undoing\" the layout");
        const page_plan plan = regionPlan(regionGroups(), margins);
        if (plan.fits) {
            region_writer(out, colours, sections).writePage(plan, pageText.formFields);
            return;
        }
        // No plan of its flowing text fits the page: it stands as the PDF draws it, which
        // keeps what follows on the pages that follow.
        trace(1, "the page's flowing text does not fit on it: its lines are placed");
        physLayout = true;
    }
    dumpLayout(out, physLayout, colours);
    // Form fields stand in text boxes over the page, anchored at its end: in the paragraph
    // that the page's text starts in, LibreOffice would move that text down.
    if (!pageText.formFields.empty()) {
        {
            const held_writes anchored(out);
            writeFormFields(out, pageText.formFields);
        }
        out.writeAnchorParagraph();
    }
}

void TextPage::dumpLayout(rtf_stream& out, bool physLayout, const colour_list& colours)
{
    if (physLayout || rawOrder) {
        dumpExact(out, colours, pageText, physLayout, rawOrder);
        return;
    }
    trace(1, "> \"undoing\" the layout");
    frame_writer(out, colours).writePage(framePlan());
}

bool TextPage::writesRegions(bool physLayout) const
{
    return !physLayout && !rawOrder && noframeMode;
}

std::vector<std::unique_ptr<RegionGroup>> TextPage::regionGroups() const
{
    const std::vector<reg_item> noTables;
    return PageRegionsBuilding(pageText.blockArray, tablesMode, ruleLines != nullptr ? ruleLines->regions() : noTables);
}

// The region layout writes from the page's top margin on, between its side margins, and
// within its bottom margin.
page_plan TextPage::regionPlan(const std::vector<std::unique_ptr<RegionGroup>>& groups,
                               const page_margins& margins) const
{
    const region_settings settings{noCrlfMode, tablesMode, pageText.mainRotation, currentFontSize};
    const page_edges edges{static_cast<double>(margins.top), static_cast<double>(margins.left),
                           pageText.pageWidth - margins.right};
    const double height = pageText.pageHeight - margins.top - margins.bottom;
    return planFittingRegions(pageText, settings, groups, {edges, height});
}

frame_plan TextPage::framePlan() const
{
    return planFramedPage(pageText, rawOrder);
}

// Drops lines without words and moves negative baselines into their line's box.
void TextPage::cleanModel()
{
    for (const auto& flow : pageText.flowList) {
        for (TextBlock* block = flow->firstBlock; block != nullptr; block = block->next) {
            block->dropEmptyLines();
            for (TextLine* line = block->firstLine; line != nullptr; line = line->next)
                if (line->baseline < 0)
                    line->baseline = baseline_share_of_bottom * line->yMax + (1 - baseline_share_of_bottom) * line->yMin;
        }
    }
}
