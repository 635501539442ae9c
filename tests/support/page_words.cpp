/*
 * Runs one page of a PDF through the RTF device's text pass and copies every pooled word into a
 * plain word_snapshot that tests can keep after the device is gone. page_words shows the page,
 * resolves its links, then walks each rotation's pool bucket by bucket and each bucket's word
 * chain. page_word_texts reduces those snapshots to their texts.
 */
#include "tests/support/page_words.h"

#include "conv/fv_conv.h"
#include "conv/pdf_document.h"
#include "rtf/collection/RtfOutputDev.h"
#include "rtf/model/pdf_width_getter.h"
#include "rtf/model/utf8_text.h"
#include "tests/support/test_support.h"

#include <optional>

std::string utf8(const std::vector<Unicode32>& chars)
{
    return utf8_text(chars);
}

namespace {

word_snapshot snapshot(const TextWord& w)
{
    return {utf8(w.chars),
            w.rotation,
            w.xMin,
            w.xMax,
            w.yMin,
            w.yMax,
            w.baseline,
            w.fontSize,
            w.spaceWidth,
            std::string(w.rtfFontTag),
            std::string(w.faceName),
            w.isBold,
            w.isItalic,
            w.startsWithBullet,
            w.streamLen,
            w.link != nullptr ? *w.link : std::string(),
            w.colorR,
            w.colorG,
            w.colorB,
            w.textFlow,
            w.edges,
            w.underlined};
}

} // namespace

std::vector<word_snapshot> page_words(const std::string& pdf_path, int page)
{
    // A converter is made only when none exists yet, so the library is set up for this call; one
    // made here is destroyed on return.
    std::optional<folivert_convertor> library_owner;
    if (!folivert_convertor::exists()) library_owner.emplace();
    keep_fixture(pdf_path);
    const auto document = open_pdf_document(pdf_path, std::nullopt, std::nullopt);
    pdf_width_getter widths;
    RtfOutputDev device(false);
    // At 72 dpi one device pixel is one point, so the snapshot coordinates are page units.
    document->displayPage(&device, page, 72, 72, 0, false, true, false);
    // Links are processed on the same device after the page is shown; snapshot copies a word's
    // link, or "" when it has none.
    document->processLinks(&device, page);
    std::vector<word_snapshot> words;
    // Pool order: rotations 0 to 3, each pool's buckets from firstBucket to lastBucket, then the
    // next chain inside a bucket.
    for (int rotation = 0; rotation < 4; ++rotation) {
        const TextWordPool& pool = device.text().pool(rotation);
        for (int bucket = pool.firstBucket; bucket <= pool.lastBucket; ++bucket)
            for (const TextWord* w = pool.getPool(bucket); w != nullptr; w = w->next) words.push_back(snapshot(*w));
    }
    return words;
}

// Same run and order as page_words, keeping only each word's UTF-8 text.
std::vector<std::string> page_word_texts(const std::string& pdf_path, int page)
{
    std::vector<std::string> texts;
    for (const word_snapshot& w : page_words(pdf_path, page)) texts.push_back(w.text);
    return texts;
}
