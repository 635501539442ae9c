#include "wizard/progress_page.h"

#include "GUI2/g_wiz_sh.h"

#include "TK/tk_except.h"
#include "conv/fv_conv.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

constexpr int timer_period_ms = 200;

} // namespace

conversion_thread::conversion_thread() : tk_thread(false) {}

tk_runnable* conversion_thread::create_runnable()
{
    return folivert_convertor::instance_ptr();
}

progress_page::progress_page()
    : wizard_page(back_next_buttons, "Schritt 3 von 3", "Dokumentumwandlung in Bearbeitung")
{
    auto* counter = new QLabel;
    counter->setAlignment(Qt::AlignCenter);
    auto* bar = new QProgressBar;
    bar->setRange(0, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Dokumentenumwandlung in Bearbeitung. Bitte warten Sie, bis der Assistent\n"
                                 "Ihr PDF-Dokument ins MS Word-Format umgewandelt hat."));
    layout->addStretch();
    layout->addWidget(counter);
    layout->addWidget(bar);
    layout->addStretch();
    add_ctrl(progress_bar, bar);
    add_ctrl(page_counter, counter);
}

progress_page::~progress_page()
{
    stop_worker();
}

bool progress_page::on_activate()
{
    // No way on or back while the conversion runs; Cancel stays.
    wizard_shell::instance().set_wizard_buttons(0);
    qobject_cast<QProgressBar*>(ctrl(progress_bar))->setValue(0);
    // The timer runs from the start, not from when the pages are known: a conversion may
    // fail before it knows them, and its end must still be seen.
    wizard_shell::instance().start_timer(timer_period_ms);
    worker.start();
    return true;
}

void progress_page::on_help()
{
    wizard_shell::instance().display_help();
}

void progress_page::on_timer()
{
    const folivert_convertor& converter = folivert_convertor::instance();
    const double percent = converter.progress_percent();
    // The document is complete only once the thread has closed it. A conversion that
    // failed leaves the way back open, so that its settings can be corrected.
    if (!worker.is_running() && (percent >= 100 || !converter.succeeded)) {
        wizard_shell::instance().stop_timer();
        if (converter.succeeded)
            wizard_shell::instance().show_next_page();
        else
            wizard_shell::instance().set_wizard_buttons(back_button);
    }
    qobject_cast<QProgressBar*>(ctrl(progress_bar))->setValue(static_cast<int>(percent));
    if (converter.page_count > 0)
        qobject_cast<QLabel*>(ctrl(page_counter))
            ->setText(QString::asprintf("Verarbeite Seite %u von %u", converter.current_page_index.load(),
                                        converter.page_count.load()));
}

// The converting thread may be waiting for a message box of this thread: events are
// answered until it has stopped at the end of its current page.
void progress_page::stop_worker()
{
    if (!worker.is_running()) return;
    folivert_convertor::instance().request_stop();
    wizard_shell::instance().stop_timer();
    while (worker.is_running()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
}
