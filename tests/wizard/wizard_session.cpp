/*
 * Drives the program's wizard inside a test. A session points XDG_CONFIG_HOME at a test folder,
 * builds the converter and the five pages, shows the shell, and then clicks its buttons, flushing
 * events after each click so the page change has happened before the test looks. A box_answerer
 * polls for modal message boxes and clicks the planned or default button, so a box opened while a
 * click is handled does not block the test. Requests to open file and mailto addresses go to a
 * url_catcher, which appends them to opened_urls. Teardown runs in reverse order: the shell and
 * its pages go before the converter's serialize(true).
 */
#include "tests/wizard/wizard_session.h"

#include "tests/wizard/url_catcher.h"
#include "wizard/finish_page.h"
#include "wizard/progress_page.h"
#include "wizard/sel_file_page.h"
#include "wizard/settings_page.h"
#include "wizard/welcome_page.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

// The timer is started at once, and its timeouts are delivered by whatever event loop is running,
// including a modal box's own loop, so boxes are answered for the whole life of the answerer.
box_answerer::box_answerer() : poll(std::make_unique<QTimer>())
{
    QObject::connect(poll.get(), &QTimer::timeout, [this] { answer_open_box(); });
    poll->start(20);
}

box_answerer::~box_answerer() = default;

void box_answerer::answer_open_box()
{
    // Only a QMessageBox counts, so another modal widget or none makes this poll do nothing; the
    // visibility check skips a box that is not on screen.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    // Each box is recorded before it is clicked, so seen keeps the order the boxes appeared in.
    seen.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
    QAbstractButton* button = box->defaultButton();
    // Planned answers are used first in, first out, one per box; once the plan is empty, the box's
    // default button is clicked.
    if (!answers.empty()) {
        button = box->button(answers.front());
        answers.erase(answers.begin());
    }
    button->click();
}

std::string settings_file(const temp_folder& config)
{
    return config.file("Tessaly/Folivert.reg");
}

// Members are built in the header's declaration order, so config_home is set before the converter
// exists, and opened_urls exists before the catcher takes a reference to it.
wizard_session::wizard_session(const temp_folder& config)
    : config_home("XDG_CONFIG_HOME", config.path()),
      converter(std::make_unique<folivert_convertor>()),
      url_catcher(std::make_unique<::url_catcher>(opened_urls))
{
    // The slot is named by the string "open", which url_catcher declares as a slot; opening these
    // schemes then appends to opened_urls instead of reaching the desktop.
    for (const char* scheme : {"file", "mailto"})
        QDesktopServices::setUrlHandler(scheme, url_catcher.get(), "open");
    converter->serialize(false);
    shell = std::make_unique<wizard_shell>("Folivert 3.1 ", ":/fvwizard/icon.svg", ":/fvwizard/watermark.svg",
                                           ":/fvwizard/header.svg");
    shell->add_page(new welcome_page);
    shell->add_page(new sel_file_page);
    shell->add_page(new settings_page);
    shell->add_page(new progress_page);
    shell->add_page(new finish_page);
    shell->show();
    // Pending events are processed so the first page is shown before the constructor returns.
    QApplication::processEvents();
}

wizard_session::~wizard_session()
{
    // The shell and its pages are torn down while the converter still exists; only then does the
    // converter's serialize(true) run and the converter get released.
    shell->hide();
    shell->destroy_pages();
    shell.reset();
    converter->serialize(true);
    converter.reset();
    // Removing the handlers keeps later requests from reaching a catcher that no longer exists.
    for (const char* scheme : {"file", "mailto"}) QDesktopServices::unsetUrlHandler(scheme);
}

void wizard_session::next()
{
    const int id = current_id();
    // The last page shows Finish instead of Next, so from id 4 FinishButton is clicked, and from
    // ids 0 to 3 NextButton is clicked.
    const bool last = id == finish;
    shell->button(last ? QWizard::FinishButton : QWizard::NextButton)->click();
    QApplication::processEvents();
}

void wizard_session::back()
{
    shell->button(QWizard::BackButton)->click();
    QApplication::processEvents();
}

void wizard_session::cancel()
{
    // The answer is planned before the click because the cancel question comes up while the click
    // is handled, and the poll answers it Yes.
    boxes.plan(QMessageBox::Yes);
    shell->button(QWizard::CancelButton)->click();
    QApplication::processEvents();
}

bool wizard_session::wait_for(const std::function<bool()>& condition, int timeout_ms)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is checked every 20 ms while QTest::qWait keeps events flowing; the clock is
    // read only after a failed check, so a condition that already holds returns true even with a
    // timeout of 0.
    while (!condition()) {
        if (clock.elapsed() > timeout_ms) return false;
        QTest::qWait(20);
    }
    return true;
}

void choose_files(wizard_session& session, const std::string& source, const std::string& destination)
{
    // One next from the welcome page reaches the files page; a failing ASSERT_EQ returns only from
    // this helper, not from the calling test.
    session.next();
    ASSERT_EQ(session.current_id(), wizard_session::files);
    session.control<QLineEdit>(wizard_session::files, sel_file_page::source_edit)->setText(QString::fromStdString(source));
    session.control<QLineEdit>(wizard_session::files, sel_file_page::destination_edit)
        ->setText(QString::fromStdString(destination));
    // The second next leaves the files page with the two paths just typed and moves on to the
    // settings page.
    session.next();
}
