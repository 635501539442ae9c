// Step 1: the source PDF, its password, the destination document and three options.
#pragma once

#include "GUI2/g_wiz_pg.h"

#include <string>

class QLineEdit;

class sel_file_page : public wizard_page {
    Q_OBJECT
public:
    enum {
        source_edit = 1003,
        destination_edit = 1004,
        password_edit = 1005,
        browse_destination_button = 1104,
        browse_source_button = 1107,
        graphics_box = 1202,
        no_crlf_box = 1203,
        tables_box = 1204,
        password_box = 1222,
    };

    sel_file_page();

    bool on_activate() override;
    int on_wizard_next() override;
    int on_wizard_back() override;
    void on_help() override;
    // A local PDF file dropped anywhere on the window becomes the source.
    bool accepts_drop(const QMimeData* data) const override;
    void on_drop(const QMimeData* data) override;

    // Proposes a destination: the source's base name with ".doc", in the destination's folder.
    void update_destination(const std::string& source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save_controls();
    void on_checkbox(int id);
    void browse_source();
    void browse_destination();
    // Steps of Next that open the source and check the destination; raise what fails.
    bool check_files();
    QLineEdit* edit(int id) const;
};
