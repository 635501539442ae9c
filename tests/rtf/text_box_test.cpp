// Where and how the text boxes of rotated lines are written in each layout.
#include "pdf_writer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

enum class layout { exact, frames, regions };

// A linked word reading upward at the top left of an A4 page, above three lines of
// body text; in reading order the rotated word comes first.
std::string convert_page_with_rotated_link(layout mode)
{
    test_conversion c;
    pdf_writer writer;
    writer.add_font("Helvetica", "F1");
    const std::size_t page = writer.add_page({0, 0, 595.276, 841.89});
    writer.content(page).raw("BT /F1 24 Tf 0 1 -1 0 60 700 Tm (Sideways) Tj ET\n"
                             "BT /F1 12 Tf 100 650 Td (Body text one) Tj ET\n"
                             "BT /F1 12 Tf 100 630 Td (Body text two) Tj ET\n"
                             "BT /F1 12 Tf 100 610 Td (Body text three) Tj ET\n");
    writer.add_uri_link(page, {30, 690, 70, 820}, "https://example.org/side");
    writer.save(c.source);
    c.converter.physLayout_mode = mode == layout::exact;
    c.converter.noframe_mode = mode == layout::regions;
    const std::string rtf = c.run();
    EXPECT_TRUE(c.handler.texts.empty());
    return rtf;
}

// The group that starts at the given place, up to its closing brace; "" where none starts.
std::string group_at(const std::string& rtf, std::size_t start)
{
    if (start >= rtf.size() || rtf[start] != '{') return {};
    int depth = 0;
    for (std::size_t i = start; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') ++i;
        else if (rtf[i] == '{') ++depth;
        else if (rtf[i] == '}' && --depth == 0) return rtf.substr(start, i + 1 - start);
    }
    return {};
}

// The shape group of the first text box.
std::string first_text_box(const std::string& rtf)
{
    return group_at(rtf, rtf.find("{\\shp{\\*\\shpinst\\shpleft"));
}

} // namespace

// LibreOffice stacks frames and shapes without a \shpz in document order: the text box
// must come after the line frames (exact layout: one per line) or the framed blocks.
TEST(text_boxes, follow_the_frames)
{
    for (const layout mode : {layout::exact, layout::frames}) {
        SCOPED_TRACE(mode == layout::exact ? "exact" : "frames");
        const std::string rtf = convert_page_with_rotated_link(mode);
        ASSERT_EQ(count_of(rtf, "{\\shp{\\*\\shpinst\\shpleft"), 1);
        if (mode == layout::exact) ASSERT_EQ(count_of(rtf, "\\phpg"), 3);
        else ASSERT_GT(count_of(rtf, "\\phpg"), 0);
        EXPECT_LT(rtf.rfind("\\phpg"), rtf.find("{\\shp{\\*\\shpinst\\shpleft"));
        EXPECT_EQ(brace_balance(rtf), 0);
    }
}

// A hyperlink on the rotated word is a field inside the box's text, closed before the
// box's text ends, and so in the box's result; the body text stays outside the box.
TEST(text_boxes, close_the_link_of_a_rotated_word_inside_the_box)
{
    for (const layout mode : {layout::exact, layout::frames, layout::regions}) {
        SCOPED_TRACE(mode == layout::exact ? "exact" : mode == layout::frames ? "frames" : "regions");
        const std::string rtf = convert_page_with_rotated_link(mode);
        const std::string box = first_text_box(rtf);
        ASSERT_FALSE(box.empty()) << rtf;
        // The shape's text, and its result for readers that skip shapes, each hold the word
        // and its whole field.
        for (const char* part : {"{\\shptxt ", "{\\shprslt "}) {
            const std::string text = group_at(box, box.find(part));
            EXPECT_EQ(count_of(text, "HYPERLINK \"https://example.org/side\""), 1) << part << box;
            EXPECT_EQ(count_of(text, "Sideways"), 1) << part << box;
        }
        EXPECT_EQ(box.find("Body"), std::string::npos) << box;
        EXPECT_EQ(brace_balance(rtf), 0);
    }
}
