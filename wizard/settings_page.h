// Step 2: the layout of the document, the pages to convert and whether scanned pages are
// recognised.
#pragma once

#include "GUI2/g_wiz_pg.h"

class QGroupBox;
class folivert_convertor;

class settings_page : public wizard_page {
    Q_OBJECT
public:
    enum {
        pages_edit = 1003,
        exact_radio = 1329,
        flowing_radio = 1330,
        all_pages_radio = 1331,
        some_pages_radio = 1332,
        mode_explanation = 1403,
        ocr_box = 1410,
    };

    settings_page();

    bool on_activate() override;
    int on_wizard_next() override;
    int on_wizard_back() override;
    void on_help() override;

private:
    QGroupBox* mode_group();
    QGroupBox* range_group();
    void on_radio(int id);
    // Stores the mode and the page selection; -1 when the selection is invalid.
    int save_controls();
    void save_recognition(folivert_convertor& settings) const;
    bool range_within_document();
    bool selected(int id) const;
    void select(int id);
    void explain_mode(int id);
};
