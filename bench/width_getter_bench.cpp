// Warm costs of text measurement, the part of the conversion that every word goes through.
#include "rtf/model/pdf_width_getter.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> words = {
    "The",    "quarterly", "report", "shows", "that",         "revenue", "grew",  "by",
    "twelve", "percent,",  "while",  "costs", "remained",     "flat",    "across", "all",
    "three",  "regions;",  "see",    "Table", "characteristic", "4.2",   "for",   "details."};

const std::vector<measured_font> fonts = {
    {"Times New Roman", 10, false, false}, {"Times New Roman", 10, true, false},
    {"Arial", 9, false, false},            {"Arial", 12, false, true},
    {"Courier New", 8, false, false},      {"Garamond", 11, false, false},
    {"Arial Narrow", 14, true, false},     {"Verdana", 10.5, false, false}};

std::size_t characters_in(const std::vector<std::string>& texts)
{
    std::size_t count = 0;
    for (const std::string& text : texts) count += text.size();
    return count;
}

// Opens every face and builds every advance table once, so the loops measure warm paths.
void warm_up(pdf_width_getter& getter)
{
    for (const measured_font& font : fonts) getter.get_width(font, " ");
}

void get_width_of_words(benchmark::State& state)
{
    pdf_width_getter getter;
    warm_up(getter);
    const measured_font times{"Times New Roman", 10, false, false};
    for (auto _ : state)
        for (const std::string& word : words) benchmark::DoNotOptimize(getter.get_width(times, word));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * characters_in(words)));
}
BENCHMARK(get_width_of_words);

// The pattern of a page: the font changes before each word.
void measure_word_in_changing_fonts(benchmark::State& state)
{
    pdf_width_getter getter;
    warm_up(getter);
    for (auto _ : state)
        for (std::size_t i = 0; i < words.size(); ++i)
            benchmark::DoNotOptimize(getter.get_width(fonts[i % fonts.size()], words[i]));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * characters_in(words)));
}
BENCHMARK(measure_word_in_changing_fonts);

} // namespace
