/*
 * Builds the nine controls of the file-selection page, pairs each with its number from
 * sel_file_page, and places them on a grid that belongs to the page. lay_out_file_page creates the
 * widgets and the list of pairs. place_controls then looks each control up by its number and puts
 * it in its row and column. The page receives the same list and registers every pair under its
 * number. Column 1 takes extra width, so the edits grow with the window, and row 11 takes extra
 * height, so the controls stay at the top.
 */
#include "wizard/file_page_layout.h"

#include "wizard/sel_file_page.h"

#include "GUI2/page_check_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The label spans all three columns; the buddy lets its & mnemonic move focus to the field.
QLabel* add_label(QGridLayout& grid, int row, const char* text, QWidget* buddy)
{
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setBuddy(buddy);
    grid.addWidget(label, row, 0, 1, 3);
    return label;
}

// Linear search over the nine pairs; an unknown number gives nullptr.
QWidget* control(const file_page_controls& controls, int id)
{
    for (const auto& [number, widget] : controls)
        if (number == id) return widget;
    return nullptr;
}

// The places, row by row, as on the page's template.
void place_controls(QWidget& page, const file_page_controls& controls)
{
    const auto at = [&controls](int id) { return control(controls, id); };
    // Made with the page as parent, the grid becomes the page's layout, and every widget added to
    // it is reparented to the page, which then owns it.
    auto* grid = new QGridLayout(&page);
    grid->addWidget(new QLabel("Geben Sie den Quell- und Zieldateinamen ein. Klicken Sie auf ''Durchsuchen'',\n"
                               "um eine Datei innerhalb der Dateiverzeichnisse zu suchen."),
                    0, 0, 1, 3);
    // Rows 1, 5 and 8 stay empty, as 8-pixel gaps between the groups.
    grid->setRowMinimumHeight(1, 8);
    add_label(*grid, 2, "&PDF-Dokument:", at(sel_file_page::source_edit));
    // The source field spans columns 0 and 1, and its browse button sits in column 2 of the same
    // row.
    grid->addWidget(at(sel_file_page::source_edit), 3, 0, 1, 2);
    grid->addWidget(at(sel_file_page::browse_source_button), 3, 2);
    // The password check box and its field share row 4.
    grid->addWidget(at(sel_file_page::password_box), 4, 0);
    grid->addWidget(at(sel_file_page::password_edit), 4, 1);
    grid->setRowMinimumHeight(5, 8);
    add_label(*grid, 6, "MS Word-&Dokument:", at(sel_file_page::destination_edit));
    grid->addWidget(at(sel_file_page::destination_edit), 7, 0, 1, 2);
    grid->addWidget(at(sel_file_page::browse_destination_button), 7, 2);
    grid->setRowMinimumHeight(8, 8);
    grid->addWidget(at(sel_file_page::graphics_box), 9, 0);
    grid->addWidget(at(sel_file_page::tables_box), 9, 1);
    grid->addWidget(at(sel_file_page::no_crlf_box), 10, 0, 1, 2);
    // Row 11 is empty and takes all spare height.
    grid->setRowStretch(11, 1);
    grid->setColumnStretch(1, 1);
}

} // namespace

// The widgets are created without a parent; placing them on the page's grid gives them their
// owner.
file_page_controls lay_out_file_page(QWidget& page)
{
    auto* source = new QLineEdit;
    auto* browse_source = new QPushButton("Durchsuchen...");
    auto* use_password = new page_check_box("Passwort &verwenden:");
    auto* password = new QLineEdit;
    // Typed characters are masked.
    password->setEchoMode(QLineEdit::Password);
    auto* destination = new QLineEdit;
    auto* browse_destination = new QPushButton("Durchsuchen...");
    auto* graphics = new page_check_box("PDF-&Grafik konvertieren");
    auto* no_crlf = new page_check_box("Geben Sie keine Zeilen&umbrüche ein");
    auto* tables = new page_check_box("&Tabellen konvertieren");
    const file_page_controls controls{{sel_file_page::source_edit, source},
                                      {sel_file_page::browse_source_button, browse_source},
                                      {sel_file_page::password_box, use_password},
                                      {sel_file_page::password_edit, password},
                                      {sel_file_page::destination_edit, destination},
                                      {sel_file_page::browse_destination_button, browse_destination},
                                      {sel_file_page::graphics_box, graphics},
                                      {sel_file_page::no_crlf_box, no_crlf},
                                      {sel_file_page::tables_box, tables}};
    // Once placed, the widgets belong to the page; the returned pairs only point to them.
    place_controls(page, controls);
    return controls;
}
