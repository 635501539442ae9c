// Form fields as the document's form holds them: a choice shows the entries its value names,
// several chosen entries all of them, and a field tree that loops is named once per field.
#include "pdf_writer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string converted_field(const std::string& entries)
{
    test_conversion c;
    pdf_writer writer;
    writer.add_font("Helvetica", "Helv");
    const std::size_t page = writer.add_page({0, 0, 612, 792});
    writer.add_form_field(page, {180, 615, 300, 635}, entries + " /DA (/Helv 10 Tf 0 g)");
    writer.save(c.source);
    const std::string rtf = c.run();
    EXPECT_TRUE(c.handler.texts.empty());
    return rtf;
}

} // namespace

TEST(form_fields, a_choice_shows_the_entries_its_value_names)
{
    const char* const countries = "/Opt [(Austria) (Spain) (Germany)]";
    const struct {
        const char* what;
        std::string entries;
        std::string expected;
    } cases[] = {
        {"value over a stale selection", std::string("/FT /Ch /Ff 131072 /T (Country) /V (Spain) /I [0] ") + countries,
         "{FORMDROPDOWN {\\*\\formfield{\\fftype2\\ffres1\\fftypetxt0\\ffdefres1\\ffname Country{\\*\\ffl Austria}"},
        {"value by export value", "/FT /Ch /Ff 131072 /T (Country) /V (ES) /Opt [[(AT) (Austria)] [(ES) (Spain)]]",
         "\\ffres1\\fftypetxt0\\ffdefres1\\ffname Country"},
        {"selection without a value", std::string("/FT /Ch /T (Country) /I [2] ") + countries,
         "\\ffres2\\fftypetxt0\\ffdefres2\\ffname Country"},
        {"several chosen entries",
         "/FT /Ch /Ff 2097152 /T (Languages) /Opt [(German) (French) (Italian)] /V [(German) (Italian)] /I [0 2]",
         "{FORMTEXT {\\*\\formfield{\\fftype0\\ffname Languages\\ffdeftext German; Italian}}}}{\\fldrslt German; Italian}"},
    };
    for (const auto& [what, entries, expected] : cases) {
        SCOPED_TRACE(what);
        const std::string rtf = converted_field(entries);
        EXPECT_NE(rtf.find(expected), std::string::npos) << rtf.substr(rtf.find("\\shptxt"), 400);
    }
    EXPECT_NE(converted_field(std::string("/FT /Ch /Ff 131072 /T (Country) /V (Spain) /I [0] ") + countries)
                  .find("{\\fldrslt Spain}"),
              std::string::npos);
}

// Every field's parent is the next field, the last one's the first: each is named and
// keeps its value.
TEST(form_fields, a_field_tree_that_loops_keeps_every_field)
{
    test_conversion c;
    c.source = FOLIVERT_SOURCE_DIR "/tests/regression/field_tree_loop.pdf";
    const std::string rtf = c.run();
    EXPECT_TRUE(c.handler.texts.empty());
    EXPECT_EQ(count_of(rtf, "{FORMTEXT "), 100);
    for (const char* value : {"\\ffdeftext Value 0}", "\\ffdeftext Value 57}", "\\ffdeftext Value 99}"})
        EXPECT_NE(rtf.find(value), std::string::npos) << value;
}
