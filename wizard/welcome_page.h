// The first page: what the wizard does.
#pragma once

#include "GUI2/g_wiz_pg.h"

class welcome_page : public wizard_page {
    Q_OBJECT
public:
    enum { title_label = 1337 };

    welcome_page();

    bool on_activate() override;
    void on_help() override;
};
