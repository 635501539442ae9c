/*
 * Holds the collecting side of a page's text: resetting the state for each page, handing the
 * collected words to block building, and taking in words that no glyph drew, such as recognised
 * text, by mapping their device origin back to user space. beginPage resets that mapping to
 * identity, so setUserSpace has to follow it for addWord to use the page's own mapping.
 */
#include "rtf/collection/TextPage.h"
#include "rtf/collection/collection_parameters.h"
#include "rtf/layout/block_building.h"

#include <algorithm>
#include <cmath>

TextPage::TextPage(bool rawOrderArg) : rawOrder(rawOrderArg)
{
    beginPage(0, 0);
}

void TextPage::beginPage(double width, double height, double scale)
{
    pageText.pageWidth = width;
    pageText.pageHeight = height;
    pageScale = scale;
    pageText.formFields.clear();
    openWord.reset();
    streamPos = 0;
    currentFont = nullptr;
    currentFontSize = 0;
    nestedStarts = 0;
    tinyGlyphCount = 0;
    prevGlyphDuplicate = false;
    accentHeld = false;
    for (auto& pool : pageText.wordPools) pool = std::make_unique<TextWordPool>();
    fontRefs.clear();
    linkUris.clear();
    images.beginPage(width, height);
    userFromDevice = {1, 0, 0, 1, 0, 0};
    pageText.flowList.clear();
    pageText.blockArray.clear();
    pageText.mainRotation = -1;
    pageText.leftToRight = true;
}

void TextPage::buildBlocks(bool)
{
    // physLayout is not used here; blocks are built the same way for every layout, from the pools
    // and the page's rule lines.
    block_builder(pageText, ruleLines).buildBlocks();
}

void TextPage::setUserSpace(const double* ctm)
{
    // Inverts the affine CTM: for {2,0,0,2,0,0} the determinant is 4 and the inverse
    // {0.5,0,0,0.5,0,0}; a zero or NaN determinant keeps the previous mapping.
    const double det = ctm[0] * ctm[3] - ctm[1] * ctm[2];
    if (!(std::fabs(det) > 0)) return;
    userFromDevice = {ctm[3] / det, -ctm[1] / det, -ctm[2] / det, ctm[0] / det,
                      (ctm[2] * ctm[5] - ctm[3] * ctm[4]) / det, (ctm[1] * ctm[4] - ctm[0] * ctm[5]) / det};
}

bool TextPage::hasWords() const
{
    // A word still open counts, so a page whose only word has not been stored yet still has words.
    return openWord != nullptr ||
           std::any_of(pageText.wordPools.begin(), pageText.wordPools.end(), [](const auto& pool) { return !pool->empty(); });
}

int TextPage::turnedRotation() const
{
    // Vertical writing reads as it stands: it counts towards the page's text, in no rotation.
    std::array<int, 4> chars{};
    int upright = 0;
    for (int rotation = 0; rotation < 4; ++rotation) {
        const TextWordPool& pool = *pageText.wordPools[rotation];
        for (int bucket = pool.firstBucket; bucket <= pool.lastBucket; ++bucket)
            for (const TextWord* w = pool.getPool(bucket); w != nullptr; w = w->next)
                (w->upright() ? upright : chars[rotation]) += w->len;
    }
    const int all = chars[0] + chars[1] + chars[2] + chars[3] + upright;
    // Rotation 0 is not searched; a turned rotation wins only with at least turned_text_min_chars
    // characters and more than turned_text_share of all characters.
    const auto most = std::max_element(chars.begin() + 1, chars.end());
    if (*most < collection_parameters::turned_text_min_chars) return 0;
    if (*most <= collection_parameters::turned_text_share * all) return 0;
    return static_cast<int>(most - chars.begin());
}

TextFontRef* TextPage::fontOfClass(const font_class& font, double ascent, double descent)
{
    // Its own class stands for the source, so that no font of the PDF is taken for it.
    fontRefs.push_back(std::make_unique<TextFontRef>(std::make_shared<font_class>(font), font, ascent, descent));
    return fontRefs.back().get();
}

void TextPage::addWord(word_origin origin, const std::vector<placed_char>& chars)
{
    if (chars.empty()) return;
    const std::array<double, 6>& m = userFromDevice;
    // Applies x' = m0·x + m2·y + m4 and y' = m1·x + m3·y + m5, the same column layout the CTM
    // uses.
    origin.userX = m[0] * origin.x + m[2] * origin.y + m[4];
    origin.userY = m[1] * origin.x + m[3] * origin.y + m[5];
    origin.streamPos = streamPos;
    auto word = std::make_unique<TextWord>(origin);
    for (const placed_char& c : chars) addChar(*word, c.x, c.y, c.dx, c.dy, c.u);
    word->streamLen = static_cast<int>(chars.size());
    // A word of 5 characters at position 10 takes 10 to 14, and the next word starts at 16, one
    // position skipped.
    streamPos += word->streamLen + 1;
    storeWord(std::move(word));
}
