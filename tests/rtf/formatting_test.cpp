#include "rtf/layout/plan_parameters.h"
#include "rtf/model/TextBlock.h"
#include "rtf/writing/TagWord.h"
#include "rtf/writing/frame_layout.h"
#include "rtf/writing/rtf_chars.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"
#include "tests/support/model_words.h"
#include "tests/support/test_support.h"

#include <cstdio>
#include <tuple>

#include <gtest/gtest.h>

TEST(tag_word, deltas_from_the_state_in_force)
{
    model_words make;
    TextWord* bold = make.word("Bold", 0, 100);
    bold->isBold = true;
    TextWord* bold2 = make.word("Again", 30, 100);
    bold2->isBold = true;
    TextWord* larger = make.word("Larger", 60, 100, 10.5);
    TextWord* italicRaised = make.word("x", 90, 100, 10.5);
    italicRaised->isItalic = true;
    italicRaised->riseUp = 4;
    italicRaised->riseDown = 2;

    TagWord tag;
    EXPECT_EQ(tag.getTagWord(bold, 0), "\\b \\f10 \\fs20 ");
    EXPECT_EQ(tag.getTagWord(bold2, 0), "");
    EXPECT_EQ(tag.getTagWord(larger, 181), "\\b0 \\fs21 \\cf181 ");
    EXPECT_EQ(tag.getTagWord(italicRaised, 181), "\\i \\dn2 \\up4 ");
    EXPECT_EQ(tag.getTagWord(nullptr, 0), "\\i \\f10 \\fs21 \\cf181 ");
    TagWord reset;
    EXPECT_EQ(reset.getTagWord(nullptr, 0), "\\cf0 ");
}

TEST(rtf_chars, characters_in_their_rtf_forms)
{
    const struct {
        Unicode32 code;
        std::string written;
    } cases[] = {
        {'a', "a"},
        // High bytes are escaped: a reader takes a ".doc" with raw ones for plain text.
        {233, "\\'e9"},
        {0x80, "\\'80"},
        {0xB4, "\\'b4"},
        {0xFF, "\\'ff"},
        {'{', "\\{"},
        {'}', "\\}"},
        {'\\', "\\\\"},
        {9, " "},
        {11, "ff"},
        {12, "fi"},
        {14, "ffi"},
        {17, "."},
        {24, "1"},
        {28, "9"},
        // Code page 1252 holds the typographic quotes, dashes, the euro and the bullet.
        {0x201C, "\\'93"},
        {0x201E, "\\'84"},
        {0x2019, "\\'92"},
        {0x2013, "\\'96"},
        {0x2014, "\\'97"},
        {0x20AC, "\\'80"},
        {0x2022, "\\'95"},
        {0x0178, "\\'9f"},
        // Every Latin ligature as its letters.
        {0xFB00, "ff"},
        {0xFB01, "fi"},
        {0xFB02, "fl"},
        {0xFB03, "ffi"},
        {0xFB04, "ffl"},
        {0xFB06, "st"},
        // Letters of any script are text in the run's font, never Symbol fields.
        {0x03B1, "\\u945\\'3f"},
        {0x03AD, "\\u941\\'3f"},
        {0x0416, "\\u1046\\'3f"},
        {0x2126, "\\u8486\\'3f"},
        {0x4E2D, "\\u20013\\'3f"},
        // Symbols are text too, for readers that evaluate no fields and for search.
        {0x2208, "\\u8712\\'3f"},
        {0x2264, "\\u8804\\'3f"},
        {0x00D7, "\\'d7"},
        {0xFFFF, "\\u65535\\'3f"},
        {0xD800, "\\u55296\\'3f"},
        // Beyond 16 bits: a surrogate pair, never the low bits alone.
        {0x1D400, "\\u55349\\'3f\\u56320\\'3f"},
        {0x10041, "\\u55296\\'3f\\u56385\\'3f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(captured_rtf([&](rtf_stream& out) { dumpChar(out, c.code); }), c.written);
    }
}

TEST(rtf_chars, hyperlink_fields_cannot_break_the_document)
{
    EXPECT_EQ(hyperlinkStart("https://example.org/a"),
              "{\\field{\\*\\fldinst {HYPERLINK \"https://example.org/a\"}}\n{\\fldrslt{");
    EXPECT_EQ(hyperlinkStart("x\"}}{\\rtf1 \xe4\n"), "{\\field{\\*\\fldinst {HYPERLINK \"x%22\\}\\}\\{\\\\rtf1 %E4%0A\"}}\n{\\fldrslt{");
    EXPECT_STREQ(hyperlink_end, "\n}}}");
}

namespace {

std::string dumped(const TextLine& line, writer_flags flags = {})
{
    TagWord tag;
    return captured_rtf([&](rtf_stream& out) { dumpLine(out, tag, colour_list(), line, flags); });
}

// The line's text and formatting, without what fits it to its width.
std::string dumpedText(const TextLine& line, writer_flags flags = {})
{
    return without_line_fit(dumped(line, flags));
}

} // namespace

TEST(dump_line, underlines_bullets_and_spaces)
{
    model_words make;
    TextWord* ab = make.word("ab", 0, 100);
    ab->underlined = true;
    EXPECT_EQ(dumpedText(*make.line({ab})), "\\f10 \\fs20 {\\ul a}{\\ul b} ");

    TextWord* bullet = make.word(std::vector<Unicode32>{0x2022}, 0, 100, 12);
    TextWord* item = make.word("Item", 20, 100, 12);
    writer_flags flags;
    flags.bulletPending = true;
    const std::string bulleted = dumpedText(*make.line({bullet, item}), flags);
    EXPECT_NE(bulleted.find("{\\f10\\fs36 \\bullet }\\f10 \\fs24  Item "), std::string::npos) << bulleted;
    EXPECT_EQ(bulleted.find("8226"), std::string::npos);

    TextWord* marked = make.word(std::vector<Unicode32>{'a', 2, 'b'}, 0, 100);
    EXPECT_EQ(dumped(*make.line({marked})).find('\x02'), std::string::npos);
}

TEST(dump_line, a_bullet_inside_the_first_word_keeps_the_next_words_formatting_in_place)
{
    model_words make;
    TextWord* item = make.word(std::vector<Unicode32>{0x2022, 'A', 'B'}, 0, 100);
    TextWord* bold = make.word("Cdef", 15, 100);
    bold->isBold = true;
    writer_flags flags;
    flags.bulletPending = true;
    const std::string written = dumpedText(*make.line({item, bold}), flags);
    EXPECT_NE(written.find("\\bullet }\\f10 \\fs20 AB\\b Cdef "), std::string::npos) << written;
}

TEST(dump_line, a_line_of_one_character_ends_with_a_space_like_any_line)
{
    model_words make;
    const std::string written = dumped(*make.line({make.word("7", 0, 100)}));
    EXPECT_EQ(written.substr(written.size() - 2), "7 ") << written;
}

// Each line is set as long as the PDF draws it in the reader's face, a little shorter when
// it flows: no spacing where the face's width matches, closer spacing for a line a little
// narrower in the PDF, scaling for one much narrower or any wider, within bounds. A placed
// line spaces each gap between words on its own.
TEST(dump_line, lines_are_as_long_as_in_the_pdf)
{
    model_words make;
    const struct {
        const char* what;
        double width; // of the line in the PDF, as a share of its width in the face
        int scale;
        int spacingSign;
    } cases[] = {
        {"matching metrics", 1.0005, 100, 0}, {"a little narrower", 0.98, 100, -1}, {"a little wider", 1.02, 102, 0},
        {"much narrower", 0.8, 80, 0},        {"much wider", 1.2, 120, 0},        {"far wider", 3, 130, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto line = make.line({make.word("Lorem", 72, 100), make.word("ipsum", 100, 100), make.word("dolor", 130, 100)});
        line->xMax = line->xMin + c.width * line->measure() / plan_parameters::flowing_width_share;
        const std::string written = dumped(*line);
        int spacing = 0, scale = 100;
        ASSERT_EQ(std::sscanf(written.c_str(), "\\expndtw%d \\charscalex%d", &spacing, &scale) >= 1, true) << written;
        EXPECT_EQ(scale, c.scale) << written;
        if (c.scale == 100) {
            EXPECT_EQ((spacing > 0) - (spacing < 0), c.spacingSign) << written;
        }
    }
    // A turned line is as long as the PDF draws it along its own direction.
    auto turned = make.line({make.word("Lorem", 72, 100), make.word("ipsum", 100, 100)});
    turned->rotation = 3;
    turned->yMax = turned->yMin + 0.8 * turned->measure() / plan_parameters::flowing_width_share;
    EXPECT_NE(dumped(*turned).find("\\charscalex80 "), std::string::npos) << dumped(*turned);
    auto spread = make.line({make.word("Lorem", 72, 100), make.word("ipsum", 140, 100)});
    writer_flags placed;
    placed.placedLines = true;
    EXPECT_NE(dumped(*spread, placed).find("Lorem{\\expndtw"), std::string::npos);
}

TEST(dump_line, consecutive_links_share_one_field_and_close_before_plain_words)
{
    model_words make;
    const std::string a = "https://a.example/", b = "https://b.example/";
    TextWord* first = make.word("one", 0, 100);
    TextWord* second = make.word("two", 30, 100);
    TextWord* plain = make.word("three", 60, 100);
    first->link = &a;
    second->link = &b;
    writer_flags flags;
    const std::string written = dumpedText(*make.line({first, second, plain}), flags);
    // After the field the formatting in force before it returns, so "three" states its own.
    EXPECT_EQ(written,
              hyperlinkStart(a) + "\\f10 \\fs20 one two" + hyperlink_end + "\\f10 \\fs20  three ");
}

TEST(exact_layout, line_frames_and_text_boxes)
{
    model_words make;
    auto line = make.line({make.word("text", 72, 110)});
    line->xMin = 72, line->xMax = 272, line->yMin = 100, line->yMax = 112;
    // The frame's top lies the reader's ascent of the face above the baseline.
    const double topPoints = line->baseline - line->readerAscent();
    const int top = twips(topPoints);
    ASSERT_GT(top, twips(line->baseline - line->averageFontSize()));
    ASSERT_LT(top, twips(line->baseline - line->averageFontSize() / 2));
    const std::string frame = "{\\phpg\\posx1440\\pvpg\\posy" + std::to_string(top) + "\\absw";
    const std::string height = "\\absh" + std::to_string(twips(112 - topPoints)) + " \\li-5\\ri-15 ";
    EXPECT_EQ(captured_rtf([&](rtf_stream& out) { exactLineFrame(out, *line, 612); }), frame + "4200" + height);
    line->xMax = 700;
    EXPECT_EQ(captured_rtf([&](rtf_stream& out) { exactLineFrame(out, *line, 612); }), frame + "12240" + height);

    // The geometry and the shape text are inside the shape instruction, and the shape has
    // no \shpz (see tests/roundtrip/rotated_text_test.cpp for what LibreOffice makes of
    // other forms). A horizontal line's box is widened like a frame.
    const auto opening = [](const std::string& top, const char* right, const char* bottom, const char* flow) {
        return "{\\shp{\\*\\shpinst\\shpleft1440\\shptop" + top + "\\shpright" + right + "\\shpbottom" +
               bottom + "\n"
               "\\shpfhdr0\\shpbxpage\\shpbypage\\shpwr3\\shpwrk0\\shpfblwtxt0\n"
               "{\\sp{\\sn fLine}{\\sv 0}}{\\sp{\\sn shapeType}{\\sv 202}}\n"
               "{\\sp{\\sn dxTextLeft}{\\sv 0}}{\\sp{\\sn dxTextRight}{\\sv 0}}\n"
               "{\\sp{\\sn dyTextTop}{\\sv 0}}{\\sp{\\sn dyTextBottom}{\\sv 0}}\n"
               "{\\sp{\\sn fFilled}{\\sv 0}}{\\sp{\\sn fFitShapeToText}{\\sv 1}}\n"
               "{\\sp{\\sn txflTextFlow}{\\sv " +
               flow + "}}{\\shptxt ";
    };
    // A turned line's box is longer than its glyphs' extent where its text ends: below a
    // line that reads downward, above one that reads upward.
    for (const auto& [rotation, boxTop, right, bottom, flow] :
         {std::tuple{0, std::to_string(top), "14628", "2240", "0"}, {1, std::string("2000"), "14000", "2252", "3"},
          {2, std::string("2000"), "14628", "2240", "0"}, {3, std::string("1988"), "14000", "2240", "2"}}) {
        line->rotation = rotation;
        EXPECT_EQ(captured_rtf([&](rtf_stream& out) { textBoxOpening(out, *line); }),
                  opening(boxTop, right, bottom, flow));
    }
}

namespace {

std::string framed(model_words& make, const std::vector<TextWord*>& words)
{
    TextBlock block(0, 612);
    for (TextWord* w : words) block.insertWord(make.take(w));
    block.buildLines();
    const colour_list colours;
    return captured_rtf([&](rtf_stream& out) { frame_writer(out, colours).writeBlock(planFramedBlock(block, false)); });
}

} // namespace

TEST(frame_layout, a_gap_of_three_lines_is_divided_into_line_spacing)
{
    model_words make;
    std::vector<TextWord*> words = {make.word("First", 0, 100, 12), make.word("line", 40, 100, 12),
                                    make.word("Second", 0, 136, 12)};
    for (TextWord* w : words) w->yMax = w->baseline + 4;
    const std::string written = framed(make, words);
    EXPECT_NE(written.find("\\li-5\\ri-15\\sl-0 "), std::string::npos);
    EXPECT_NE(written.find("\\li-5\\ri-15\\sl-360 "), std::string::npos) << written;
    EXPECT_EQ(brace_balance(written), 0);
}

TEST(frame_layout, a_leading_bullet_becomes_a_bullet_symbol)
{
    model_words make;
    const std::string written = framed(make, {make.word(std::vector<Unicode32>{1}, 0, 100), make.word("Item", 12, 100)});
    EXPECT_NE(written.find("\\bullet"), std::string::npos) << written;
    EXPECT_EQ(written.find('\x01'), std::string::npos);
}

TEST(frame_layout, a_fragment_further_along_the_line_is_reached_with_spaces)
{
    model_words make;
    const std::string written = framed(make, {make.word("Left", 0, 100), make.word("Right", 120, 100)});
    EXPECT_NE(written.find("{\\fs20 " + std::string(40, ' ') + "}"), std::string::npos) << written;
    EXPECT_EQ(brace_balance(written), 0);
}
