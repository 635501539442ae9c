// The wizard as the program builds it, shown off screen, with a private settings folder,
// and the means to press its buttons and answer its message boxes.
#pragma once

#include "tests/support/config_home.h"
#include "tests/support/test_support.h"
#include "wizard/dialog_error_handler.h"

#include "GUI2/g_wiz_pg.h"
#include "GUI2/g_wiz_sh.h"
#include "conv/fv_conv.h"

#include <QMessageBox>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class finish_page;
class progress_page;
class sel_file_page;
class settings_page;
class welcome_page;
class QTimer;

// A message box the test saw, and how it was answered.
struct seen_box {
    std::string caption;
    std::string text;
};

// Answers every modal message box that comes up with the next planned answer (OK or
// Yes/No); boxes beyond the plan are answered with their default button.
class box_answerer {
public:
    box_answerer();
    ~box_answerer();
    void plan(QMessageBox::StandardButton answer) { answers.push_back(answer); }
    std::vector<seen_box> seen;

private:
    void answer_open_box();

    std::unique_ptr<QTimer> poll;
    std::vector<QMessageBox::StandardButton> answers;
};

// The settings file of the folder's store.
std::string settings_file(const temp_folder& config);

class wizard_session {
public:
    // Loads the settings kept under config (an XDG_CONFIG_HOME) and shows the first page.
    explicit wizard_session(const temp_folder& config);
    // Stores the settings, as the program does at its end.
    ~wizard_session();

    void next();
    void back();
    // Cancels through the cancel question, answered Yes.
    void cancel();
    int current_id() const { return shell->currentId(); }
    // Processes events until the condition holds; false after the timeout.
    bool wait_for(const std::function<bool()>& condition, int timeout_ms = 60000);

    template <class T>
    T* control(int page, int id) const
    {
        return qobject_cast<T*>(static_cast<wizard_page*>(shell->page(page))->ctrl(id));
    }

    // Pages in their order: 0 welcome, 1 files, 2 settings, 3 progress, 4 finish.
    enum { welcome = 0, files = 1, settings = 2, progress = 3, finish = 4 };

    scoped_environment_variable config_home;
    box_answerer boxes;
    dialog_error_handler handler;
    std::unique_ptr<folivert_convertor> converter;
    std::unique_ptr<wizard_shell> shell;
    // What the wizard asked the desktop to open (documents, help pages, mail).
    std::vector<QUrl> opened_urls;

private:
    std::unique_ptr<QObject> url_catcher;
};

// Fills the files page and goes on to the settings page.
void choose_files(wizard_session& session, const std::string& source, const std::string& destination);
