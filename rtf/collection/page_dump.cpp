// Writing a page: the model is tidied, then the layout chosen for the conversion writes it.

#include "TK/tk_trace.h"
#include "rtf/collection/TextPage.h"
#include "rtf/collection/collection_parameters.h"
#include "rtf/writing/exact_layout.h"
#include "rtf/writing/form_writer.h"
#include "rtf/writing/frame_layout.h"
#include "rtf/writing/page_margins.h"
#include "rtf/writing/rtf_stream.h"

using collection_parameters::baseline_share_of_bottom;

void TextPage::dump(rtf_stream& out, bool physLayout, const colour_list& colours)
{
    trace(2, "TextPage::dump");
    cleanModel();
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
    page_margins::instance().flow_top = page_margins::instance().top;
    if (noframeMode) {
        const region_settings settings{noCrlfMode, tablesMode, pageText.mainRotation, currentFontSize};
        region_writer(out, colours, sections, settings).dumpRegions(pageText);
        return;
    }
    frame_writer(out, colours, rawOrder).dumpFramedPage(pageText);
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
