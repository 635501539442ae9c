// A problem report to the maker, handed to the desktop's mail program, saved as a file or
// put on the clipboard.
#pragma once

#include <QUrl>

#include <string>

class QWidget;

// The support mailbox: the settings' "support address", or else the one the program was
// built with; empty when neither names one, and then no report can be mailed.
std::string problem_report_recipient();

// The mail: to the recipient, subject "Bug report on " and the product, the text as its body.
QUrl problem_report_url(const std::string& recipient, const std::string& product, const std::string& text);
void send_problem_report(const std::string& product, const std::string& text);
// Asks for a file and writes the report's subject and text into it; false when the user
// cancelled or the file could not be written (which is said).
bool save_problem_report(QWidget* owner, const std::string& product, const std::string& text);
void copy_to_clipboard(const std::string& text);

// The program started with this option and a text keeps the text on the clipboard until
// another program takes the clipboard over, or ten minutes have passed.
inline constexpr const char* clipboard_keeper_option = "--keep-clipboard";
inline constexpr int clipboard_keeping_ms = 10 * 60 * 1000;
int keep_clipboard(int argc, char** argv);
