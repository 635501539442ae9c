// The settings page: the layout buttons and the page selection.
#include "tests/wizard/wizard_session.h"

#include "wizard/settings_page.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Each test starts with a fresh session already on the settings page, with a PDF and a destination
// chosen.
struct settings_fixture : ::testing::Test {
    temp_folder config, files;
    std::unique_ptr<wizard_session> session;

    void SetUp() override
    {
        session = std::make_unique<wizard_session>(config);
        choose_files(*session, write_simple_pdf(files.file("in.pdf")), files.file("out.doc"));
        // A failing ASSERT in SetUp stops the test before its body runs.
        ASSERT_EQ(session->current_id(), wizard_session::settings);
    }
    void TearDown() override { session.reset(); }

    QRadioButton* radio(int id) const { return session->control<QRadioButton>(wizard_session::settings, id); }
    QLineEdit* pages() const { return session->control<QLineEdit>(wizard_session::settings, settings_page::pages_edit); }
    std::string explanation() const
    {
        return session->control<QLabel>(wizard_session::settings, settings_page::mode_explanation)->text().toStdString();
    }
};

} // namespace

// The first run selects flowing text; choosing exact and pressing Next sets physLayout_mode and
// clears noframe_mode.
TEST_F(settings_fixture, the_layout_buttons_set_the_mode_and_explain_it)
{
    EXPECT_TRUE(radio(settings_page::flowing_radio)->isChecked()) << "a first run flows";
    EXPECT_TRUE(explanation().starts_with("Textfluss erhalten."));
    radio(settings_page::exact_radio)->click();
    EXPECT_TRUE(explanation().starts_with("Ursprüngliches Layout"));
    session->next();
    EXPECT_TRUE(session->converter->physLayout_mode);
    EXPECT_FALSE(session->converter->noframe_mode);
}

// Choosing some pages enables and focuses the field, and the layout radios sit in a separate
// group. Back turns "2-4" into the page list 2, 3, 4.
TEST_F(settings_fixture, the_page_field_is_usable_only_for_chosen_pages)
{
    EXPECT_TRUE(radio(settings_page::all_pages_radio)->isChecked());
    EXPECT_FALSE(pages()->isEnabled());
    radio(settings_page::some_pages_radio)->click();
    EXPECT_TRUE(pages()->isEnabled());
    EXPECT_TRUE(pages()->hasFocus());
    radio(settings_page::exact_radio)->click();
    EXPECT_TRUE(pages()->isEnabled()) << "the mode leaves the page field alone";
    EXPECT_TRUE(radio(settings_page::some_pages_radio)->isChecked()) << "the two choices are apart";
    pages()->setText("2-4");
    session->back();
    EXPECT_EQ(session->converter->pages, "2-4");
    EXPECT_EQ(session->converter->page_list, (std::vector<uint32_t>{2, 3, 4}));
}

// The open range "3-" and "0" are both refused on Next and on Back, one box each, which makes four
// boxes for two selections.
TEST_F(settings_fixture, an_invalid_selection_keeps_the_page_on_next_and_on_back)
{
    radio(settings_page::some_pages_radio)->click();
    for (const char* selection : {"3-", "0"}) {
        pages()->setText(selection);
        session->next();
        session->back();
        EXPECT_EQ(session->current_id(), wizard_session::settings) << selection;
    }
    ASSERT_EQ(session->boxes.seen.size(), 4u);
    for (const seen_box& box : session->boxes.seen) EXPECT_EQ(box.text, "Ungültiger Seitenbereich");
}

// An empty selection under some pages is stored as all pages, so the next visit shows the
// all-pages radio ticked.
TEST_F(settings_fixture, an_empty_selection_means_all_pages_on_the_next_visit)
{
    radio(settings_page::some_pages_radio)->click();
    pages()->setText("");
    session->back();
    session->next();
    EXPECT_EQ(session->current_id(), wizard_session::settings);
    EXPECT_TRUE(radio(settings_page::all_pages_radio)->isChecked());
}
