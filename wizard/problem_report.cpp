#include "wizard/problem_report.h"

#include "TK/tk_trace.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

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

void copy_to_clipboard(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}
