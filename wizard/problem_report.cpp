/*
 * Gets an error report out of the program in one of three ways: by mail through the desktop's
 * mailto handler, as a saved text file, or on the clipboard. The recipient is the "support
 * address" kept under the settings key, or else the build's FV_SUPPORT_ADDRESS. Mailing is skipped
 * when both are empty. On xcb, copying starts a detached second instance of the program with
 * clipboard_keeper_option. fv_shel_main routes that instance to keep_clipboard, which holds the
 * text until another program takes the clipboard or clipboard_keeping_ms pass.
 */
#include "wizard/problem_report.h"

#include "GUI2/g_f_dlg.h"
#include "GUI2/g_wiz_sh.h"

#include "TK/tk_regk.h"
#include "TK/tk_trace.h"
#include "TK/tk_utils.h"
#include "conv/fv_conv.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>

#include <vector>

#ifndef FV_SUPPORT_ADDRESS
#error "FV_SUPPORT_ADDRESS names the maker's support mailbox (a build setting, may be empty)"
#endif

namespace {

// The mail subject and the first line of a saved report share this wording.
std::string subject_of(const std::string& product)
{
    return "Bug report on " + product;
}

// Any failure to open the key or read the value, and an empty value, give an empty string, so the
// built-in address is used. The first get_value passes no buffer and asks only for the size; the
// second fills a buffer of that size.
std::string kept_support_address()
{
    tk_reg_key key;
    if (key.create(tk_reg_root::current_user, settings_key_path) != 0) return {};
    uint32_t size = 0;
    if (key.get_value("support address", nullptr, &size) != 0 || size == 0) return {};
    std::vector<char> address(size);
    if (key.get_value("support address", address.data(), &size) != 0) return {};
    return address.data();
}

} // namespace

std::string problem_report_recipient()
{
    const std::string kept = kept_support_address();
    // A kept address takes precedence over the built-in one.
    return kept.empty() ? FV_SUPPORT_ADDRESS : kept;
}

QUrl problem_report_url(const std::string& recipient, const std::string& product, const std::string& text)
{
    // With no characters exempted, everything but unreserved characters is escaped, so '&', '=' or
    // line ends in the text cannot break the query: "a&b" becomes "a%26b".
    const auto encoded = [](const std::string& value) {
        return QUrl::toPercentEncoding(QString::fromStdString(value));
    };
    // Only '@' is left unescaped in the address. StrictMode makes a malformed encoding yield an
    // invalid URL instead of a guessed one.
    return QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(QString::fromStdString(recipient), "@") +
                                 "?subject=" + encoded(subject_of(product)) + "&body=" + encoded(text),
                             QUrl::StrictMode);
}

void send_problem_report(const std::string& product, const std::string& text)
{
    const std::string recipient = problem_report_recipient();
    // An empty recipient skips openUrl entirely. A true result means only that a handler was
    // started, not that the mail was sent.
    const bool handed_over =
        !recipient.empty() && QDesktopServices::openUrl(problem_report_url(recipient, product, text));
    trace(2, "lpfnMAPISendMail returns %d", handed_over ? 0 : 1);
}

bool save_problem_report(QWidget* owner, const std::string& product, const std::string& text)
{
    // The filters come in name and pattern pairs; the proposed file lies in the user's documents
    // folder.
    save_file_dialog dialog(owner, {"Textdateien (.txt)", "*.txt", "Alle Dateien (*.*)", "*.*"},
                            "Fehlermeldung speichern", documents_folder() + "/Fehlermeldung.txt", "txt");
    dialog.confirm_overwrite();
    if (!dialog.do_modal()) return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(dialog.path());
    const std::string report = subject_of(product) + "\n\n" + text + "\n";
    // A short write counts as a failure, like a failed open or commit.
    if (file.open(QIODevice::WriteOnly) && file.write(report.data(), qint64(report.size())) == qint64(report.size()) &&
        file.commit())
        return true;
    wizard_shell::error("Die Fehlermeldung konnte nicht gespeichert werden:\n" + file.errorString().toStdString());
    return false;
}

// On X11 the clipboard is a promise of its owner, and the program ends right after the
// copy: a small copy of the program keeps the promise until another one owns the clipboard.
void copy_to_clipboard(const std::string& text)
{
    // Set on every platform; the keeper below is added only on xcb.
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    // The text travels as a command-line argument, and startDetached lets the helper outlive this
    // process.
    if (QGuiApplication::platformName() == "xcb")
        QProcess::startDetached(QString::fromStdString(get_module_path()),
                                {clipboard_keeper_option, QString::fromStdString(text)});
}

int keep_clipboard(int argc, char** argv)
{
    // A QGuiApplication is enough, because the helper shows no widgets.
    QGuiApplication application(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromLocal8Bit(argv[2]));
    // Lets the events caused by this process's own setText pass before the quit connection exists,
    // so they do not end the helper at once.
    QCoreApplication::processEvents();
    // The next clipboard change, another program taking ownership, ends the helper.
    QObject::connect(clipboard, &QClipboard::dataChanged, &application, &QCoreApplication::quit);
    // The timer ends the helper after clipboard_keeping_ms even if nobody takes the clipboard.
    QTimer::singleShot(clipboard_keeping_ms, &application, &QCoreApplication::quit);
    return application.exec();
}
