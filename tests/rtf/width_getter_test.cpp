#include "TK/tk_except.h"
#include "rtf/model/pdf_width_getter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// At 1536 points the em is 2048 pixels, so for the 2048-unit Liberation fonts every
// advance in pixels equals the advance in design units.
constexpr float design_unit_size = 1536;

struct measure_case {
    const char* family;
    bool bold;
    bool italic;
    std::string text;
    int units;
};

// Liberation's metrics, which match Arial, Times New Roman and Courier New. Neighbouring
// rows differ only in style so a cache keyed too coarsely returns the previous row's face.
const std::vector<measure_case> liberation_cases = {
    {"Arial", false, false, "A", 1366},
    {"Arial", true, false, "A", 1479},
    {"Arial", false, false, " ", 569},
    {"Arial", false, false, "i", 455},
    {"Arial", true, false, "i", 569},
    {"Arial", false, false, "W", 1933},
    {"Arial Narrow", false, false, "A", 1120},
    {"Times New Roman", false, false, "A", 1479},
    {"Times New Roman", true, false, "A", 1479},
    {"Times New Roman", false, true, "A", 1251},
    {"Times New Roman", false, false, " ", 512},
    {"Times New Roman", false, false, "m", 1593},
    {"Times New Roman", true, false, "m", 1706},
    {"Times New Roman", false, true, "m", 1479},
    {"Courier New", false, false, "A", 1229},
    {"Courier New", true, true, "iW m", 4 * 1229},
};

// Bytes that Windows-1252 and Latin-1 read differently, and characters with no glyph.
const std::vector<measure_case> code_page_cases = {
    {"Arial", false, false, "\x80", 1139},           // euro sign
    {"Arial", false, false, "\x95", 717},            // bullet
    {"Arial", false, false, "\x97", 2048},           // em dash
    {"Times New Roman", false, false, "\x91", 682},  // left single quotation mark
    {"Times New Roman", false, false, "\x8C", 1821}, // OE ligature
    {"Arial", false, false, "\xE4", 1139},           // a with diaeresis
    {"Times New Roman", false, false, "\xE4", 909},
    {"Arial", false, false, "\xA0", 569},            // no-break space
};

void expect_units(pdf_width_getter& getter, const std::vector<measure_case>& cases)
{
    for (const measure_case& c : cases) {
        EXPECT_DOUBLE_EQ(getter.get_width({c.family, design_unit_size, c.bold, c.italic}, c.text), c.units / 96.0)
            << c.family << (c.bold ? " bold" : "") << (c.italic ? " italic" : "") << " \"" << c.text << '"';
    }
}

} // namespace

TEST(width_getter, measures_liberation_design_units)
{
    pdf_width_getter getter;
    expect_units(getter, liberation_cases);
}

TEST(width_getter, reads_bytes_as_windows_1252)
{
    pdf_width_getter getter;
    expect_units(getter, code_page_cases);
    EXPECT_EQ(getter.get_width({"Arial", 10, false, false}, ""), 0.0);
}

// A byte the code page leaves undefined, a zero byte and a character the face has no glyph
// for are all measured as the face's missing-glyph box, whatever its width in this release.
TEST(width_getter, characters_without_a_glyph_measure_as_the_missing_glyph)
{
    pdf_width_getter getter;
    const measured_font arial{"Arial", design_unit_size, false, false};
    const double missing = getter.get_width(arial, "\x81");
    EXPECT_GT(missing, 0);
    EXPECT_DOUBLE_EQ(getter.get_width(arial, std::string(1, '\0')), missing);
    EXPECT_DOUBLE_EQ(getter.get_width(arial, "\x01"), missing);
    EXPECT_DOUBLE_EQ(getter.get_width(arial, "A\x01"), getter.get_width(arial, "A") + missing);
}

// The em is truncated to whole pixels: 10 points is 13 (from 13.33), 11 points 14 (from
// 14.67), 7.5 points exactly 10.
TEST(width_getter, rounds_each_glyph_to_whole_pixels)
{
    struct pixel_case {
        float size;
        const char* text;
        int pixels;
    };
    const pixel_case cases[] = {
        {10, "i", 3},           // 455 * 13 / 2048 = 2.89, rounded up
        {10, "iiiiiiiiii", 30}, // not the 28.9 of the unrounded sum
        {10, "W", 12},          // 12.27 rounded down; a 13.33 em would give 13
        {11, "W", 13},          // 13.21; a 15 em would give 14
        {7.5, "W", 9},          // 9.44
        {10, "Wim", 12 + 3 + 11},
    };
    pdf_width_getter getter;
    for (const pixel_case& c : cases) {
        EXPECT_DOUBLE_EQ(getter.get_width({"Arial", c.size, false, false}, c.text), c.pixels / 96.0) << c.size << " pt \"" << c.text << '"';
    }
}

// Office documents' Calibri and Cambria measure as their metric twins Carlito (2048 units
// to the em) and Caladea (1000 units), not as a fallback face of other widths.
TEST(width_getter, calibri_and_cambria_have_their_own_widths)
{
    pdf_width_getter getter;
    expect_units(getter, {{"Calibri", false, false, "A", 1185},
                          {"Calibri", true, false, "A", 1241},
                          {"Calibri", false, false, " m", 463 + 1636}});
    constexpr float thousand_pixel_em = 750;
    EXPECT_DOUBLE_EQ(getter.get_width({"Cambria", thousand_pixel_em, false, false}, "A m"), (599 + 220 + 813) / 96.0);
    EXPECT_DOUBLE_EQ(getter.get_width({"Cambria", thousand_pixel_em, false, true}, "A"), 578 / 96.0);
}

TEST(width_getter, every_family_the_program_asks_for_yields_a_face)
{
    const char* families[] = {"Arial Narrow",    "Arial",       "Franklin Gothic",   "Verdana",
                              "Times New Roman", "Garamond",    "Palatino Linotype", "Courier New",
                              "Lucida Console",  "Symbol",      "Haettenschweiler",  "Calibri",
                              "Cambria"};
    pdf_width_getter getter;
    for (const char* family : families)
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) {
                EXPECT_GT(getter.get_width({family, 12, bold, italic}, "abc"), 0) << family << ' ' << bold << ' ' << italic;
            }
}

TEST(width_getter, is_a_single_instance)
{
    pdf_width_getter getter;
    EXPECT_THROW(pdf_width_getter{}, tk_mail_assertion);
    EXPECT_GT(getter.get_width({"Arial", 10, false, false}, "abc"), 0);
}

// A character the face lacks is measured in the face fontconfig falls back to for it,
// whichever characters were measured before: a page measures alike on its own and after
// other pages.
TEST(width_getter, a_fallback_does_not_depend_on_what_was_measured_before)
{
    const std::vector<std::uint32_t> characters = {0x2212, 0x0302, 0x03bb, 0x2211, 0x4e2d, 0x0628, 0x05d0,
                                                   0x0416, 0x2260, 0x222b, 0x0177, 0x21d2, 0x3042, 0x2153};
    const measured_font times{"Times New Roman", design_unit_size, false, false};
    std::vector<double> alone;
    for (const std::uint32_t c : characters) {
        pdf_width_getter getter;
        alone.push_back(getter.get_width(times, &c, 1));
    }
    for (const bool reversed : {false, true}) {
        pdf_width_getter getter;
        for (std::size_t k = 0; k < characters.size(); ++k) {
            const std::size_t i = reversed ? characters.size() - 1 - k : k;
            EXPECT_DOUBLE_EQ(getter.get_width(times, &characters[i], 1), alone[i]) << std::hex << characters[i];
        }
    }
}
