// Step 3: the conversion runs on a thread of its own while the page shows its progress;
// when every page is done and the thread has ended, the wizard moves to the last page.
#pragma once

#include "GUI2/g_wiz_pg.h"

#include "TK/tk_threa.h"

class QLabel;
class QProgressBar;

// Runs the process's converter, which it does not own.
class conversion_thread : public tk_thread {
public:
    conversion_thread();
    tk_runnable* create_runnable() override;
};

class progress_page : public wizard_page {
    Q_OBJECT
public:
    enum { progress_bar = 1321, page_counter = 1323 };

    progress_page();
    ~progress_page() override;

    bool on_activate() override;
    void on_help() override;
    void on_timer() override;

private:
    void stop_worker();

    conversion_thread worker;
};
