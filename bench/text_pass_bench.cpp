// Costs of the text pass: glyphs into words (the device's intake during displayPage), and
// the page's words into blocks, lines and flows (buildBlocks), on generated text-heavy pages.
#include "conv/fv_conv.h"
#include "conv/pdf_document.h"
#include "bench/page_writing.h"
#include "rtf/model/pdf_width_getter.h"

#include "pdf_winansi.h"
#include "pdf_writer.h"
#include "text_layout.h"

#include <benchmark/benchmark.h>

#include <PDFDoc.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

// The benchmarks never look at the RTF, only at the device's text model.
constexpr const char* discarded_rtf = "/dev/null";

// Short everyday words, so that twenty thousand of them fit on one page.
constexpr std::array<const char*, 12> sentences = {
    "Der Plan für das neue Jahr steht, und wir sind bereit.",
    "Sales rose in all parts of the north, and costs fell a bit.",
    "Die Preise für Öl und Gas sind im Mai kaum noch gestiegen.",
    "The board met on the first day of the month and cut the budget.",
    "Wir bauen ein neues Werk im Süden, das im Herbst fertig ist.",
    "Most of our clients are glad, but some wait too long for goods.",
    "Zwei Lieferanten fielen aus, und so kam es zu Verzögerungen.",
    "A new test cut the rate of returns by a fifth in one year.",
    "Die Zahl der Mitarbeiter blieb fast gleich, es gab weniger Wechsel.",
    "We will keep up our work on software and on training staff.",
    "Größere Risiken liegen vor allem bei den Kursen des Dollars.",
    "The view for the rest of the year is good, if not yet bright.",
};

double courier_width(std::string_view bytes, double size)
{
    return static_cast<double>(bytes.size()) * 0.6 * size;
}

struct text_font {
    const char* base_font;
    double (*width)(std::string_view bytes, double size);
};

const text_font times{"Times-Roman", times_roman_width};
const text_font courier{"Courier", courier_width};

// Columns of left-aligned paragraphs, filled top to bottom and left to right until each
// page holds its words or the columns are full.
struct page_layout {
    std::size_t pages;
    pdf_box media;
    text_font font;
    double size;
    double leading;
    // Between paragraphs, in lines; half a line is further than the block builder reaches.
    double paragraph_space;
    int columns;
    double column_width;
    double gutter;
    double top;
    double bottom;
    std::size_t words;
};

constexpr pdf_box a4{0, 0, 595, 842};
constexpr pdf_box largest_paper{0, 0, 1580, 1580};

const page_layout reading_pages{.pages = 20, .media = a4, .font = times, .size = 12, .leading = 14.4,
                                .paragraph_space = 0.5, .columns = 2, .column_width = 250, .gutter = 15,
                                .top = 790, .bottom = 50, .words = 600};

// Courier at 5.1 points advances 3.06 points per glyph, just above the device's tiny-glyph
// limit of 3, so no glyph of these pages is dropped however many there are.
const page_layout dense_two_columns{.pages = 1, .media = a4, .font = courier, .size = 5.1, .leading = 5.8,
                                    .paragraph_space = 0.5, .columns = 2, .column_width = 262, .gutter = 15,
                                    .top = 815, .bottom = 25, .words = 3000};
const page_layout twenty_thousand_words{.pages = 1, .media = largest_paper, .font = courier, .size = 5.1,
                                        .leading = 5.8, .paragraph_space = 0.5, .columns = 6,
                                        .column_width = 250, .gutter = 12, .top = 1560, .bottom = 15,
                                        .words = 20000};
// The same words without paragraph spacing: every column is one tall block.
const page_layout twenty_thousand_words_unbroken{.pages = 1, .media = largest_paper, .font = courier,
                                                 .size = 5.1, .leading = 5.8, .paragraph_space = 0, .columns = 6,
                                                 .column_width = 250, .gutter = 12, .top = 1560, .bottom = 15,
                                                 .words = 20000};

// Five sentences per paragraph; the stride is coprime with the pool size, so neighbouring
// paragraphs read differently.
std::vector<std::string> paragraph_words(std::size_t seed)
{
    std::vector<std::string> words;
    for (std::size_t i = 0; i < 5; ++i) {
        std::istringstream sentence(pdf_winansi(sentences[(seed + 5 * i) % sentences.size()]));
        for (std::string word; sentence >> word;) words.push_back(word);
    }
    return words;
}

std::vector<std::string> wrap(const std::vector<std::string>& words, const page_layout& layout)
{
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : words) {
        const std::string candidate = line.empty() ? word : line + ' ' + word;
        if (!line.empty() && layout.font.width(candidate, layout.size) > layout.column_width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The left edge of a column; the columns are centred on the page.
double column_x(const page_layout& layout, int column)
{
    const double page_width = layout.media.x1 - layout.media.x0;
    const double columns_width = layout.columns * layout.column_width + (layout.columns - 1) * layout.gutter;
    return layout.media.x0 + (page_width - columns_width) / 2 + column * (layout.column_width + layout.gutter);
}

void fill_page(pdf_content& page, const std::string& font, const page_layout& layout, std::size_t seed)
{
    int column = 0;
    double y = layout.top;
    std::size_t written = 0;
    for (std::size_t p = seed; written < layout.words; ++p) {
        std::vector<std::string> words = paragraph_words(p);
        if (words.size() > layout.words - written) words.resize(layout.words - written);
        for (const std::string& line : wrap(words, layout)) {
            if (y < layout.bottom) {
                if (++column == layout.columns) return;
                y = layout.top;
            }
            page.text(font, layout.size, column_x(layout, column), y, line);
            y -= layout.leading;
        }
        written += words.size();
        y -= layout.paragraph_space * layout.leading;
    }
}

// Poppler's global state, and each layout's document, written and opened on first use.
class bench_documents {
public:
    static PDFDoc& of(const page_layout& layout)
    {
        static bench_documents documents;
        std::unique_ptr<PDFDoc>& document = documents.opened[&layout];
        if (!document) document = open(layout);
        return *document;
    }

private:
    static std::unique_ptr<PDFDoc> open(const page_layout& layout)
    {
        pdf_writer writer;
        const std::string font = writer.add_font(layout.font.base_font);
        for (std::size_t n = 0; n < layout.pages; ++n)
            fill_page(writer.content(writer.add_page(layout.media)), font, layout, 3 * n);
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("text_pass_bench-" + std::to_string(getpid()) + ".pdf");
        writer.save(path.string());
        std::unique_ptr<PDFDoc> document = open_pdf_document(path.string(), std::nullopt, std::nullopt);
        // The open document keeps reading its file after the name is gone.
        std::filesystem::remove(path);
        return document;
    }

    folivert_convertor libraryOwner;
    std::map<const page_layout*, std::unique_ptr<PDFDoc>> opened;
};

void read_page(PDFDoc& document, RtfOutputDev& device, int page)
{
    document.displayPage(&device, page, 72, 72, 0, false, true, false);
}

struct text_counts {
    std::int64_t words = 0;
    std::int64_t chars = 0;
};

text_counts pooled(const TextPage& text)
{
    text_counts counts;
    for (int rotation = 0; rotation < 4; ++rotation) {
        const TextWordPool& pool = text.pool(rotation);
        for (int bucket = pool.firstBucket; bucket <= pool.lastBucket; ++bucket)
            for (const TextWord* w = pool.getPool(bucket); w != nullptr; w = w->next) {
                ++counts.words;
                counts.chars += w->len;
            }
    }
    return counts;
}

void report(benchmark::State& state, const text_counts& counts)
{
    const auto iterations = static_cast<std::int64_t>(state.iterations());
    state.SetItemsProcessed(iterations * counts.words);
    state.counters["chars/s"] =
        benchmark::Counter(static_cast<double>(iterations * counts.chars), benchmark::Counter::kIsRate);
    state.counters["words"] = static_cast<double>(counts.words);
}

// Every page of the twenty-page document into words.
void glyph_intake(benchmark::State& state)
{
    PDFDoc& document = bench_documents::of(reading_pages);
    pdf_width_getter widths;
    RtfOutputDev device(false);
    text_counts counts;
    for (int page = 1; page <= document.getNumPages(); ++page) {
        read_page(document, device, page);
        const text_counts page_counts = pooled(device.text());
        counts.words += page_counts.words;
        counts.chars += page_counts.chars;
    }
    for (auto _ : state)
        for (int page = 1; page <= document.getNumPages(); ++page) read_page(document, device, page);
    report(state, counts);
}
BENCHMARK(glyph_intake)->Unit(benchmark::kMillisecond);

// One page into words, the intake half of the page's text pass.
void page_intake(benchmark::State& state, const page_layout& layout)
{
    PDFDoc& document = bench_documents::of(layout);
    pdf_width_getter widths;
    RtfOutputDev device(false);
    read_page(document, device, 1);
    const text_counts counts = pooled(device.text());
    for (auto _ : state) read_page(document, device, 1);
    report(state, counts);
}
BENCHMARK_CAPTURE(page_intake, dense_two_columns, dense_two_columns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(page_intake, twenty_thousand_words, twenty_thousand_words)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(page_intake, twenty_thousand_words_unbroken, twenty_thousand_words_unbroken)
    ->Unit(benchmark::kMillisecond);

// The page's words into blocks, lines and flows; building empties the pools, so each run
// collects the page again outside the timed region.
void build_blocks(benchmark::State& state, const page_layout& layout)
{
    PDFDoc& document = bench_documents::of(layout);
    pdf_width_getter widths;
    RtfOutputDev device(false);
    read_page(document, device, 1);
    const text_counts counts = pooled(device.text());
    for (auto _ : state) {
        state.PauseTiming();
        read_page(document, device, 1);
        state.ResumeTiming();
        device.text().buildBlocks(false);
    }
    report(state, counts);
    state.counters["blocks"] = static_cast<double>(device.text().blocks().size());
    state.counters["flows"] = static_cast<double>(device.text().flows().size());
}
BENCHMARK_CAPTURE(build_blocks, dense_two_columns, dense_two_columns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(build_blocks, twenty_thousand_words, twenty_thousand_words)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(build_blocks, twenty_thousand_words_unbroken, twenty_thousand_words_unbroken)
    ->Unit(benchmark::kMillisecond);

// The whole text pass of the page as the converter runs it: intake, then the page built
// into blocks and written by the document.
void text_pass(benchmark::State& state, const page_layout& layout)
{
    PDFDoc& document = bench_documents::of(layout);
    rtf_document rtf(discarded_rtf, false, false);
    RtfOutputDev device(false);
    read_page(document, device, 1);
    const text_counts counts = pooled(device.text());
    for (auto _ : state) {
        read_page(document, device, 1);
        write_collected_page(device, rtf, false);
    }
    report(state, counts);
}
BENCHMARK_CAPTURE(text_pass, dense_two_columns, dense_two_columns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(text_pass, twenty_thousand_words, twenty_thousand_words)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(text_pass, twenty_thousand_words_unbroken, twenty_thousand_words_unbroken)
    ->Unit(benchmark::kMillisecond);

} // namespace
