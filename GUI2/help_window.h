// The program's own help window: the help file in a text browser, with back, forward,
// contents and a search through the text. It needs no web browser on the desktop.
#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

class help_window : public QWidget {
    Q_OBJECT
public:
    // A window of its own that stays usable beside the modal wizard that owns it.
    explicit help_window(QWidget* owner);

    // Shows the help file at the anchor (an empty one: at its contents) and brings the
    // window to the front.
    void show_topic(const QString& file, const QString& anchor);
    QTextBrowser* browser() const { return text; }

private:
    void find_next(bool typing);

    QTextBrowser* text;
    QLineEdit* search;
    QLabel* search_result;
    QUrl contents;
};
