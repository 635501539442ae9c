// The cost of one page picture, split into its stages: rasterising the page at 150 dpi,
// compressing it to JPEG at quality 100, and writing the JPEG as hexadecimal text; the
// page's text pass for comparison. The page is the first of the benchmark document given
// as the first argument (make_bench_pdf writes one).
#include "PDFR/pdf_ulin.h"
#include "PDFR/rule_raster.h"
#include "conv/fv_conv.h"
#include "conv/jpeg_write.h"
#include "conv/pdf_document.h"
#include "bench/page_writing.h"
#include "rtf/writing/rtf_stream.h"

#include <benchmark/benchmark.h>

#include <PDFDoc.h>
#include <splash/SplashBitmap.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// main sets this before the benchmarks run; each page_fixture opens it when it is built.
std::string document_path;

// Members are built in declaration order: library before the document is opened, rules before
// raster is given their address.
struct page_fixture {
    folivert_convertor library;
    pdf_uline_processor rules{false};
    std::unique_ptr<PDFDoc> document = open_pdf_document(document_path, std::nullopt, std::nullopt);
    rule_raster_device raster;

    page_fixture()
    {
        raster.startDoc(document.get());
        raster.setRuleLines(&rules);
        // Rendering once here fills bitmap(), which compress and write_hex use without rendering
        // again.
        document->displayPage(&raster, 1, 150, 150, 0, false, true, false);
    }
    SplashBitmap& bitmap() { return *raster.getBitmap(); }
};

std::vector<unsigned char> jpeg_of(SplashBitmap& bitmap)
{
    // The temporary file collects the JPEG; ftell then gives its size, and a short read back
    // leaves an empty vector.
    std::FILE* file = std::tmpfile();
    jpeg_write_rgb(bitmap.getWidth(), bitmap.getHeight(), jpeg_max_sample, jpeg_layout_rgb, bitmap.getDataPtr(), file);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::ftell(file)));
    std::rewind(file);
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) bytes.clear();
    std::fclose(file);
    return bytes;
}

void rasterise(benchmark::State& state)
{
    page_fixture page;
    for (auto _ : state) {
        page.document->displayPage(&page.raster, 1, 150, 150, 0, false, true, false);
        page.rules.flush();
    }
}

void compress(benchmark::State& state)
{
    page_fixture page;
    std::size_t bytes = 0;
    // Only the last run's size is kept, for the jpeg_bytes counter.
    for (auto _ : state) bytes = jpeg_of(page.bitmap()).size();
    state.counters["jpeg_bytes"] = static_cast<double>(bytes);
}

void write_hex(benchmark::State& state)
{
    page_fixture page;
    const std::vector<unsigned char> jpeg = jpeg_of(page.bitmap());
    rtf_stream out;
    out.open("/dev/null", false);
    for (auto _ : state) out.hex_bytes(jpeg.data(), jpeg.size());
    // The rate counts JPEG bytes read, not the hexadecimal characters written, which are twice as
    // many.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * jpeg.size()));
}

void text_pass(benchmark::State& state)
{
    page_fixture page;
    rtf_document rtf("/dev/null", false, false);
    RtfOutputDev device(false);
    for (auto _ : state) {
        // Text is collected at 72 dpi, links are added, and then the page is built and written.
        page.document->displayPage(&device, 1, 72, 72, 0, false, true, false);
        page.document->processLinks(&device, 1);
        write_collected_page(device, rtf, false);
    }
}

BENCHMARK(rasterise)->Unit(benchmark::kMillisecond);
BENCHMARK(compress)->Unit(benchmark::kMillisecond);
BENCHMARK(write_hex)->Unit(benchmark::kMillisecond);
BENCHMARK(text_pass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s document.pdf [benchmark options]\n", argv[0]);
        return 2;
    }
    document_path = argv[1];
    // Removes the document path, so that benchmark::Initialize sees only its own options: "bench
    // doc.pdf --benchmark_filter=x" becomes "bench --benchmark_filter=x", and argc goes from 3 to
    // 2.
    for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
    --argc;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
