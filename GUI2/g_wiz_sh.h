// The wizard frame: a QWizard in its modern style that owns the caption, the message
// boxes of the program, the help file and the progress timer, and hands the frame's
// events (activation, Back, Next, Finish, Help, Cancel, timer ticks) to its pages.
#pragma once

#include "TK/tk_singl.h"

#include <QTimer>
#include <QWizard>

#include <string>

class help_window;
class QMimeData;
class wizard_page;

class wizard_shell : public QWizard, public tk_singleton<wizard_shell> {
    Q_OBJECT
public:
    // The pictures are resource paths; an empty one leaves that picture out.
    wizard_shell(const std::string& title, const QString& icon, const QString& watermark,
                 const QString& header);
    ~wizard_shell() override;

    void add_page(wizard_page* page);
    int run_modal(QWidget* parent);
    // Destroys the pages, last first, without showing another page on the way.
    void destroy_pages();
    // Caption, icon and centring, once, on the first activation of a page.
    void init_window();
    // False before the frame exists or before its first page was shown.
    static bool is_initialized();
    const std::string& title() const { return title_; }

    // Message boxes; they work before the frame exists and from any thread.
    static void error(const std::string& text);
    static void message(const std::string& text);
    // True when the answer was Yes; No is the default button.
    static bool question(const std::string& text);

    // Shows the help file, at a topic when one is given.
    void display_help(int topic = 0);
    // The help window once help was asked for, or null.
    help_window* help_shown() const { return help; }

    // The progress timer; start_timer may be called from the converting thread.
    void start_timer(int period_ms);
    void stop_timer();

    // Which of Back (1), Next (2) and Finish (4) may be pressed on the current page. The
    // request is queued, so the last one asked for on an activation wins.
    void set_wizard_buttons(int mask);
    void enable_button(WizardButton which, bool enable);
    // Moves on to the next page as if Next had been pressed.
    void show_next_page();

    // The page's Help, shared by the Help button and F1.
    void help_requested();

protected:
    void reject() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void on_page_changed(int id);
    void on_back_clicked();
    wizard_page* current_wizard_page() const;
    wizard_page* drop_target(const QMimeData* data) const;
    void fit_watermark();
    void start_timer_here(int period_ms);

    std::string title_;
    QString icon_path;
    QPixmap watermark;
    QTimer progress_timer;
    help_window* help = nullptr;
    bool initialized = false;
};
