#include "wizard/problem_report.h"

#include "TK/tk_trace.h"
#include "TK/tk_utils.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>

#ifndef FV_SUPPORT_ADDRESS
#error "FV_SUPPORT_ADDRESS names the maker's support mailbox (a build setting)"
#endif

QUrl problem_report_url(const std::string& product, const std::string& text)
{
    const auto encoded = [](const std::string& value) {
        return QUrl::toPercentEncoding(QString::fromStdString(value));
    };
    return QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(FV_SUPPORT_ADDRESS, "@") + "?subject=" +
                                 encoded("Bug report on " + product) + "&body=" + encoded(text),
                             QUrl::StrictMode);
}

void send_problem_report(const std::string& product, const std::string& text)
{
    const bool handed_over = QDesktopServices::openUrl(problem_report_url(product, text));
    trace(2, "lpfnMAPISendMail returns %d", handed_over ? 0 : 1);
}

// On X11 the clipboard is a promise of its owner, and the program ends right after the
// copy: a small copy of the program keeps the promise until another one owns the clipboard.
void copy_to_clipboard(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    if (QGuiApplication::platformName() == "xcb")
        QProcess::startDetached(QString::fromStdString(get_module_path()),
                                {clipboard_keeper_option, QString::fromStdString(text)});
}

int keep_clipboard(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromLocal8Bit(argv[2]));
    QCoreApplication::processEvents();
    QObject::connect(clipboard, &QClipboard::dataChanged, &application, &QCoreApplication::quit);
    QTimer::singleShot(clipboard_keeping_ms, &application, &QCoreApplication::quit);
    return application.exec();
}
