// How the text pass of one page grows with its words: the words of a page double from run
// to run, and the time per word should stay level. Three pages: one-glyph words scattered
// at pseudo-random places, a grid of one-glyph words in rows and columns, each word a block
// of its own, and one-glyph words at pseudo-random places of one line; each runs once in
// the region layout and once in the exact one.
#include "conv/fv_conv.h"
#include "conv/pdf_document.h"
#include "bench/page_writing.h"

#include "pdf_writer.h"

#include <benchmark/benchmark.h>

#include <PDFDoc.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <unistd.h>

namespace {

constexpr const char* discarded_rtf = "/dev/null";
constexpr pdf_box page_box{0, 0, 1500, 1500};
constexpr double margin = 20, used = 1440;

// Courier at 6 points advances 3.6 points per glyph, above the device's tiny-glyph limit.
std::string scattered_words(int words)
{
    std::string text = "BT /F1 6 Tf\n";
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / (1u << 24) * used;
    };
    double x = 0, y = 0;
    for (int i = 0; i < words; ++i) {
        const double nx = margin + next(), ny = margin + next();
        text += pdf_number(nx - x) + " " + pdf_number(ny - y) + " Td(" + std::string(1, static_cast<char>('a' + i % 26)) +
                ")Tj\n";
        x = nx, y = ny;
    }
    return text + "ET\n";
}

// As many rows as columns, in 1-point type, so that rows lie far apart for their size. Its
// glyphs are tiny glyphs, of which a page keeps 50,000.
std::string grid_words(int words)
{
    const int columns = static_cast<int>(std::ceil(std::sqrt(words)));
    const double step = used / columns;
    std::string text = "BT /F1 1 Tf " + pdf_number(margin) + " " + pdf_number(margin + used) + " Td\n";
    for (int placed = 0; placed < words;) {
        text += "[";
        for (int column = 0; column < columns && placed < words; ++column, ++placed)
            text += "(" + std::string(1, static_cast<char>('a' + column % 26)) + ")" + pdf_number(-1000 * (step - 0.6));
        text += "] TJ 0 " + pdf_number(-step) + " Td\n";
    }
    return text + "ET\n";
}

// One-glyph words at pseudo-random places of one line, drawn out of order: they crowd one
// bucket of the word pool.
std::string line_words(int words)
{
    std::string text = "BT /F1 6 Tf 0 700 Td\n";
    std::uint32_t seed = 54321;
    double x = 0;
    for (int i = 0; i < words; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double nx = margin + static_cast<double>(seed >> 8) / (1u << 24) * used;
        text += pdf_number(nx - x) + " 0 Td(" + std::string(1, static_cast<char>('a' + i % 26)) + ")Tj\n";
        x = nx;
    }
    return text + "ET\n";
}

enum class page_kind { scattered, grid, line };

std::string page_words(page_kind kind, int words)
{
    switch (kind) {
    case page_kind::scattered:
        return scattered_words(words);
    case page_kind::grid:
        return grid_words(words);
    case page_kind::line:
        return line_words(words);
    }
    return {};
}

// Poppler's global state, and each page's document, written and opened on first use.
class growth_documents {
public:
    static PDFDoc& of(page_kind kind, int words)
    {
        static growth_documents documents;
        std::unique_ptr<PDFDoc>& document = documents.opened[{kind, words}];
        if (!document) document = open(kind, words);
        return *document;
    }

private:
    static std::unique_ptr<PDFDoc> open(page_kind kind, int words)
    {
        pdf_writer writer;
        writer.add_font("Courier", "F1");
        writer.content(writer.add_page(page_box)).raw(page_words(kind, words));
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("page_growth_bench-" + std::to_string(getpid()) + ".pdf");
        writer.save(path.string());
        std::unique_ptr<PDFDoc> document = open_pdf_document(path.string(), std::nullopt, std::nullopt);
        std::filesystem::remove(path);
        return document;
    }

    folivert_convertor libraryOwner;
    std::map<std::pair<page_kind, int>, std::unique_ptr<PDFDoc>> opened;
};

// The page's text pass as the converter runs it: intake, then the page built into blocks
// and written by the document. The counter per_word is the time of one word.
void text_pass(benchmark::State& state, page_kind kind, bool exact)
{
    const int words = static_cast<int>(state.range(0));
    PDFDoc& document = growth_documents::of(kind, words);
    rtf_document rtf(discarded_rtf, exact, false);
    RtfOutputDev device(false);
    device.setFlowingLayout(true, false, false);
    std::size_t blocks = 0;
    for (auto _ : state) {
        document.displayPage(&device, 1, 72, 72, 0, false, true, false);
        blocks = write_collected_page(device, rtf, exact)->blocks().size();
    }
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["per_word"] =
        benchmark::Counter(words, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Words doubling from 6,250 to 100,000 (the grid: from 3,125 to 50,000).
void word_sizes(benchmark::internal::Benchmark* b)
{
    for (int words = 6250; words <= 100000; words *= 2) b->Arg(words);
    b->Unit(benchmark::kMillisecond);
}

void grid_sizes(benchmark::internal::Benchmark* b)
{
    for (int words = 3125; words <= 50000; words *= 2) b->Arg(words);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(text_pass, scattered_regions, page_kind::scattered, false)->Apply(word_sizes);
BENCHMARK_CAPTURE(text_pass, scattered_exact, page_kind::scattered, true)->Apply(word_sizes);
BENCHMARK_CAPTURE(text_pass, grid_regions, page_kind::grid, false)->Apply(grid_sizes);
BENCHMARK_CAPTURE(text_pass, grid_exact, page_kind::grid, true)->Apply(grid_sizes);
BENCHMARK_CAPTURE(text_pass, line_regions, page_kind::line, false)->Apply(word_sizes);
BENCHMARK_CAPTURE(text_pass, line_exact, page_kind::line, true)->Apply(word_sizes);

} // namespace
