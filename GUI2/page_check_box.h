// A check box that does not tick itself: its page decides, with wizard_page::invert_chbox.
#pragma once

#include <QCheckBox>

class page_check_box : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};
