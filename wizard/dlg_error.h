// The dialogs of the wizard's error handler: an internal error with the offer to report
// it, and a warning that lets the user decide whether the operation goes on.
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;

class dlg_error_ex : public QDialog {
    Q_OBJECT
public:
    enum { text_label = 1320, ok_button = 1, copy_button = 1108, send_button = 1112 };

    explicit dlg_error_ex(const std::string& text, QWidget* owner = nullptr);

protected:
    // Only the three buttons end the dialog; Escape and the close box do nothing.
    void reject() override {}

private:
    std::string text;
};

class dlg_error_continue : public QDialog {
    Q_OBJECT
public:
    enum { stop_button = 1, continue_button = 2 };

    explicit dlg_error_continue(const std::string& text, QWidget* owner = nullptr);

    // Whether "no further messages" was ticked when the dialog ended.
    bool check_state() const;

private:
    QCheckBox* quiet_box;
};

// "Error", or the program's title and " Error" once the wizard is up.
QString error_dialog_caption();
