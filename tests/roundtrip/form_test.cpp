#include "pdf_writer.h"
#include "tests/support/page_image.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A form of a text field, a ticked check box and a combo box, each beside its label and
// framed in red, which the fields' drawn appearance shows.
std::string write_form_pdf(const std::string& path)
{
    pdf_writer writer;
    writer.add_font("Helvetica", "Helv");
    const std::size_t page = writer.add_page({0, 0, 612, 792});
    writer.content(page).raw("BT /Helv 11 Tf 72 700 Td (Name:) Tj 0 -40 Td (Newsletter:) Tj 0 -40 Td (Country:) Tj ET");
    const std::string look = " /DA (/Helv 10 Tf 0 g) /MK << /BC [1 0 0] >> /BS << /W 2 /S /S >>";
    writer.add_form_field(page, {180, 695, 380, 715}, "/FT /Tx /T (Customer name) /V (Erika Mustermann)" + look);
    writer.add_form_field(page, {180, 655, 194, 669}, "/FT /Btn /T (News) /V /Yes /AS /Yes" + look);
    writer.add_form_field(page, {180, 615, 300, 635},
                          "/FT /Ch /Ff 131072 /T (Country) /Opt [(Germany) (Austria) (Switzerland)] /V (Austria)" + look);
    writer.save(path);
    return path;
}

bool red(rgb c)
{
    return c.r > 180 && c.g < 110 && c.b < 110;
}

} // namespace

TEST(form_round_trip, the_fields_of_a_form_stay_fillable_fields_at_their_place)
{
    temp_folder folder;
    const std::string pdf = write_form_pdf(folder.file("form.pdf"));
    const std::string document = folder.file("form.doc");
    ASSERT_EQ(run_agent({"--src=" + pdf, "--dest=" + document}).status, 0);
    const std::string rtf = read_file(document);
    EXPECT_NE(rtf.find("{FORMTEXT {\\*\\formfield{\\fftype0\\ffname Customer_name\\ffdeftext Erika Mustermann}}}"),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("{FORMCHECKBOX {\\*\\formfield{\\fftype1\\ffres25\\fftypetxt0\\ffhps"), std::string::npos);
    EXPECT_NE(rtf.find("\\ffdefres1\\ffname News}"), std::string::npos);
    EXPECT_NE(rtf.find("\\ffres1\\fftypetxt0\\ffdefres1\\ffname Country{\\*\\ffl Germany}{\\*\\ffl Austria}"),
              std::string::npos);
    // The value is the field's, not loose text of the page as well.
    EXPECT_EQ(count_of(rtf, "Erika Mustermann"), 3); // default text, result, and the shape's result

    const std::string odt = libreoffice_convert(folder, document, "odt");
    ASSERT_FALSE(odt.empty());
    const run_result content = run_program({"/usr/bin/unzip", "-p", odt, "content.xml"});
    for (const char* type : {"FORMTEXT", "FORMCHECKBOX", "FORMDROPDOWN"})
        EXPECT_NE(content.out.find(std::string("field:type=\"vnd.oasis.opendocument.field.") + type + "\""),
                  std::string::npos)
            << type;
    EXPECT_NE(content.out.find("field:name=\"Checkbox_Checked\" field:value=\"true\""), std::string::npos);
    EXPECT_NE(content.out.find("field:name=\"Dropdown_Selected\" field:value=\"1\""), std::string::npos);

    // The fields' red frames are not in the page's picture.
    const std::string rendered = libreoffice_convert(folder, document, "pdf");
    const page_image image(folder, rendered, 1);
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image.count({170, 70, 390, 185}, red), 0);
}
