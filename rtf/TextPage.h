// One page's text model: words collected from the page's glyphs into per-rotation
// pools, then built into blocks, then written.
#pragma once

#include "rtf/TagWord.h"
#include "rtf/TextBlock.h"
#include "rtf/TextFontRef.h"
#include "rtf/TextWord.h"
#include "rtf/TextWordPool.h"
#include "rtf/colour_palette.h"

#include <CharTypes.h>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class GfxState;
struct RegionGroup;
class UnicodeMap;

class rtf_stream;

// What the page writers share with dumpLine while they write a page or a region. The
// formatting in force where a group opened comes back when it closes, so it is kept.
struct writer_flags {
    bool bulletPending = false; // the next line's leading bullet is written as \bullet
    bool linkOpen = false;      // a hyperlink field is open
    bool wordGroupOpen = false; // the caller opened a group for the line's first word
    TagWord linkBase;           // the formatting where the hyperlink field opened
    TagWord wordGroupBase;      // the formatting where the first word's group opened
};

class TextPage {
public:
    // Beyond this many tiny glyphs on a page, further tiny glyphs are dropped.
    static constexpr int max_tiny_glyphs = 50000;

    explicit TextPage(bool rawOrder);

    // Clears the previous page's model; the sizes are in points.
    void beginPage(double width, double height);
    void selectFont(GfxState* state);
    void startWord(GfxState* state, double x0, double y0);
    void addGlyph(GfxState* state, double x, double y, double dx, double dy, CharCode code, int nBytes,
                  const Unicode* u, int uLen);
    void finishWord();
    // Attaches a URI to every pooled word that started inside the rectangle.
    void addLink(double x1, double y1, double x2, double y2, const std::string& uri);

    void buildBlocks(bool physLayout);
    // Writes the page in the exact layout, the region layout (noframeMode) or in frames.
    void dump(rtf_stream& out, bool physLayout, const colour_list& colours);
    // Writes one line as formatted runs; tag is the formatting in force in the output,
    // and is kept up to date.
    void dumpLine(rtf_stream& out, TagWord& tag, const colour_list& colours, const TextLine& line,
                  writer_flags& flags) const;

    // The frame-based flowing layout of one block: positioned frames whose lines flow.
    void dumpFramedBlock(rtf_stream& out, const colour_list& colours, const TextBlock& block);

    // The region layout: the page's groups with their sections and columns, and the lines
    // of one region as reflowing paragraphs.
    void dumpRegions(rtf_stream& out, const colour_list& colours);
    void dumpRegionGroup(rtf_stream& out, const RegionGroup& group, double flowTop, double leftEdge,
                         double rightEdge, const colour_list& colours);
    void dumpRegionLines(rtf_stream& out, double top, double leftEdge, double regionLeft, double rightEdge,
                         const colour_list& colours, const std::vector<TextLine*>& lines, bool inTable);
    // Empty paragraphs that fill the vertical distance from..to; returns how many.
    static int dumpBlankLines(rtf_stream& out, double from, double to);

    bool noframeMode = true;
    bool noCrlfMode = false;
    bool tablesMode = false;
    // No text since the last section break, and a \par closes the text so far; both
    // carry over from page to page.
    bool sectionStarted = true;
    bool paragraphEnded = true;

    // In rows-first (YX) order once blocks are built.
    const std::vector<std::unique_ptr<TextBlock>>& blocks() const { return blockArray; }
    const std::vector<std::unique_ptr<TextFlow>>& flows() const { return flowList; }
    const TextWordPool& pool(int rotation) const { return *wordPools[rotation]; }

    double pageWidth = 0;
    double pageHeight = 0;
    int mainRotation = -1;
    bool leftToRight = true;

private:
    void storeWord(std::unique_ptr<TextWord> word);
    bool glyphEndsWord(double x1, double y1);

    void markTableHints();
    void buildRotationBlocks(int rotation, const UnicodeMap* encodingMap, int (&charCounts)[4]);
    void growBlock(TextBlock& block, TextWordPool& pool, double size);
    void decideReadingDirection();
    void assignBlockColumns();
    void narrowSpans();
    void buildFlows();

    void cleanModel();
    void dumpExact(rtf_stream& out, const colour_list& colours, bool physLayout);
    // A line of rotated text in a text box of its own, stating its formatting in full.
    void dumpTextBoxLine(rtf_stream& out, const colour_list& colours, const TextLine& line);

    TagWord pageTag;
    writer_flags pageFlags;
    bool rawOrder;
    std::unique_ptr<TextWord> openWord;
    int streamPos = 0;
    TextFontRef* currentFont = nullptr;
    double currentFontSize = 0;
    int nestedStarts = 0;
    int tinyGlyphCount = 0;
    bool prevGlyphDuplicate = false;
    std::array<std::unique_ptr<TextWordPool>, 4> wordPools;
    std::vector<std::unique_ptr<TextFontRef>> fontRefs;
    std::deque<std::string> linkUris;
    std::vector<std::unique_ptr<TextBlock>> blockArray;
    std::vector<std::unique_ptr<TextFlow>> flowList;
};
