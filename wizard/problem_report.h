// A problem report to the maker, handed to the desktop's mail program, and the clipboard.
#pragma once

#include <QUrl>

#include <string>

// The mail: to the support mailbox, subject "Bug report on " and the product, the text
// as its body.
QUrl problem_report_url(const std::string& product, const std::string& text);
void send_problem_report(const std::string& product, const std::string& text);
void copy_to_clipboard(const std::string& text);

// The program started with this option and a text keeps the text on the clipboard until
// another program takes the clipboard over, or ten minutes have passed.
inline constexpr const char* clipboard_keeper_option = "--keep-clipboard";
inline constexpr int clipboard_keeping_ms = 10 * 60 * 1000;
int keep_clipboard(int argc, char** argv);
