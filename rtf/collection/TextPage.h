// One page's text: words collected from the page's glyphs, then built into blocks by
// layout analysis and handed to the writer of the chosen layout.
#pragma once

#include "rtf/layout/frame_planning.h"
#include "rtf/layout/page_plan.h"
#include "rtf/layout/page_regions.h"
#include "rtf/model/TextFontRef.h"
#include "rtf/model/TextWord.h"
#include "rtf/model/image_coverage.h"
#include "rtf/model/page_text.h"
#include "rtf/writing/colour_palette.h"
#include "rtf/writing/page_margins.h"
#include "rtf/writing/region_writer.h"

#include <CharTypes.h>
#include <GfxState.h>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class pdf_uline_processor;
class rtf_stream;

class TextPage {
public:
    explicit TextPage(bool rawOrder);

    // Clears the previous page's model; the sizes are in device points, of which a point of
    // the page is scale (less than 1 for a page shrunk to the paper).
    void beginPage(double width, double height, double scale = 1);
    void selectFont(GfxState* state);
    void startWord(GfxState* state, double x0, double y0);
    void addGlyph(GfxState* state, double x, double y, double dx, double dy, CharCode code, int nBytes,
                  const Unicode* u, int uLen);
    void finishWord();
    // The end of a string does not end its word: the next string may go on with it, as
    // string arrays with kerning do (spreadsheet exports draw each number so). A word that
    // ends in a spacing accent stays open for the letter that the next string may draw
    // under the accent, as TeX does.
    void endString(GfxState* state);
    // Stores a word still held open at the end of its string.
    void endPage();
    // Attaches a URI to every pooled word that started inside the rectangle.
    void addLink(double x1, double y1, double x2, double y2, const std::string& uri);
    void addFormField(form_field field) { pageText.formFields.push_back(std::move(field)); }
    // The page's user space as the device sees it (the page's transformation matrix), for
    // words that no glyph placed.
    void setUserSpace(const double* ctm);
    void addImage(double xMin, double yMin, double xMax, double yMax) { images.addImage(xMin, yMin, xMax, yMax); }
    // The share of the page under images, 0 to 1.
    double imageShare() const { return images.share(); }
    bool hasWords() const;
    // The rotation in which the collected page's text reads as a whole (1 down, 2 upside
    // down, 3 up), or 0 when it reads left to right or in no one rotation.
    int turnedRotation() const;
    // A font for words that no PDF font drew (recognised text), of the given class; ascent
    // and descent are shares of the font size.
    TextFontRef* fontOfClass(const font_class& font, double ascent, double descent);
    // Takes in a word that no glyph drew, placed by its origin and characters. The origin's
    // place in user space and its position in the stream are the page's to give.
    void addWord(word_origin origin, const std::vector<placed_char>& chars);

    // The page's rule lines: underlines, and with tables on the ruled tables. None: no
    // word is underlined and no table is ruled.
    void setRuleLines(pdf_uline_processor* rules) { ruleLines = rules; }
    pdf_uline_processor* rules() const { return ruleLines; }

    void buildBlocks(bool physLayout);
    // Makes the built model ready to be written: drops lines without words and moves
    // negative baselines into their line's box.
    void cleanModel();
    // The cleaned page divided for the region layout, ruled tables taken from its rule lines.
    std::vector<std::unique_ptr<RegionGroup>> regionGroups() const;
    // What the region layout writes of the page so divided, and what the frame layout writes.
    // The region layout writes the page, and anchors its form fields itself.
    bool writesRegions(bool physLayout) const;
    page_plan regionPlan(const std::vector<std::unique_ptr<RegionGroup>>& groups, const page_margins& margins) const;
    frame_plan framePlan() const;
    // Writes the page in the exact layout, the region layout (noframeMode) or in frames,
    // within the page's margins; the region layout goes on from the sections and paragraphs
    // the pages before left.
    void dump(rtf_stream& out, bool physLayout, const colour_list& colours, const page_margins& margins,
              section_flags& sections);

    bool noframeMode = true;
    bool noCrlfMode = false;
    bool tablesMode = false;

    const page_text& content() const { return pageText; }
    // In rows-first (YX) order once blocks are built.
    const std::vector<std::unique_ptr<TextBlock>>& blocks() const { return pageText.blockArray; }
    const std::vector<std::unique_ptr<TextFlow>>& flows() const { return pageText.flowList; }
    const TextWordPool& pool(int rotation) const { return *pageText.wordPools[rotation]; }

private:
    struct placed_glyph;
    static placed_glyph placeGlyph(GfxState* state, double x, double y, double dx, double dy, CharCode code);
    bool keepsGlyph(const placed_glyph& g);
    void appendGlyph(GfxState* state, placed_glyph g, CharCode code, const Unicode* u, int uLen);
    void storeWord(std::unique_ptr<TextWord> word);
    bool glyphEndsWord(double x1, double y1);
    bool foldsAccent(const placed_glyph& g, int nBytes, const Unicode* u, int uLen);
    bool continuesHeldWord(GfxState* state) const;
    void endWordAt(GfxState* state, bool held);
    // Adds a character to the word, which a rule line under it in the word's colour underlines.
    void addChar(TextWord& word, double x, double y, double dx, double dy, Unicode32 u);
    void dumpLayout(rtf_stream& out, bool physLayout, const colour_list& colours);

    page_text pageText;
    pdf_uline_processor* ruleLines = nullptr;
    bool rawOrder;
    std::unique_ptr<TextWord> openWord;
    int streamPos = 0;
    TextFontRef* currentFont = nullptr;
    double currentFontSize = 0;
    int nestedStarts = 0;
    int tinyGlyphCount = 0;
    double pageScale = 1;
    bool prevGlyphDuplicate = false;
    bool accentHeld = false; // the open word ends a string with a spacing accent
    // The open word ended its string: the next string goes on with it only in the same
    // font, size and colour.
    bool stringHeld = false;
    GfxRGB heldColour{};
    // Where the string after a held word began: a word that does not go on starts there.
    bool nextStringStarted = false;
    double nextStringX = 0, nextStringY = 0;
    std::vector<std::unique_ptr<TextFontRef>> fontRefs;
    std::deque<std::string> linkUris;
    image_coverage images;
    // From device points back to user space.
    std::array<double, 6> userFromDevice{1, 0, 0, 1, 0, 0};
};
