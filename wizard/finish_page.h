// The last page: the conversion is complete; Finish may open the document.
#pragma once

#include "GUI2/g_wiz_pg.h"

class finish_page : public wizard_page {
    Q_OBJECT
public:
    enum { title_label = 1313, open_box = 1225 };

    finish_page();

    bool on_activate() override;
    bool on_wizard_finish() override;
};
