// The base of every wizard page: the frame's events become hooks, the page sets the
// frame's buttons when it is shown, asks before the wizard is cancelled, and finds its
// controls by their numbers.
#pragma once

#include <QFont>
#include <QHash>
#include <QWizardPage>

#include <memory>

class QMimeData;

class wizard_page : public QWizardPage {
    Q_OBJECT
public:
    // Which of the frame's buttons the page offers: Back 1, Next 2, Finish 4.
    enum button_mask { back_button = 1, next_button = 2, back_next_buttons = 3, finish_button = 4 };

    // Without a header title the page is an exterior one, with the watermark.
    wizard_page(int button_mask, const QString& header_title = {}, const QString& header_subtitle = {});
    ~wizard_page() override;

    // The frame shows this page.
    bool OnSetActive();

    virtual bool on_activate() { return true; }
    // 0 lets the frame go to the next or previous page, -1 keeps this one.
    virtual int on_wizard_next() { return 0; }
    virtual int on_wizard_back() { return 0; }
    // True lets the frame close.
    virtual bool on_wizard_finish() { return true; }
    virtual void on_help() {}
    virtual bool on_cancel();
    virtual void on_timer() {}
    // Files dragged onto the window go to the first page that accepts them, as long as
    // the user has not gone past it.
    virtual bool accepts_drop(const QMimeData*) const { return false; }
    virtual void on_drop(const QMimeData*) {}

    // Enabling a control also gives it the keyboard focus.
    void enable_ctrl(int id, bool enable);
    // Toggles a check box; returns whether it is ticked now.
    bool invert_chbox(int id);
    void set_title_font(int id);

    QWidget* ctrl(int id) const;

protected:
    // Registers a control under its number, for the helpers above and for tests.
    void add_ctrl(int id, QWidget* control);
    bool validatePage() override;

private:
    int button_mask_;
    QHash<int, QWidget*> controls;
    std::unique_ptr<QFont> title_font;
};
