/*
 * Builds help_window: a QTextBrowser with tool buttons for back, forward and contents above it, an
 * incremental search field, and a line below for search results. show_topic points the browser at
 * an anchor of a local HTML file and remembers that file's contents anchor for the Contents
 * button. find_next searches forward from the current find, or from the top of the visible text,
 * and wraps once to the start of the document, reporting a miss in the result line. Shortcuts for
 * find, find next, back, forward and Escape duplicate the controls.
 */
#include "GUI2/help_window.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The anchor of the help file's table of contents.
constexpr const char* contents_anchor = "inhalt";

QToolButton* tool_button(QWidget& owner, const char* name, const QString& text, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(&owner);
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(owner.style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

} // namespace

help_window::help_window(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle("Hilfe");
    text = new QTextBrowser(this);
    text->setObjectName("help_text");
    // Links to other sites open in the desktop's browser, while links inside the help file stay in
    // this window.
    text->setOpenExternalLinks(true);
    QToolButton* back = tool_button(*this, "help_back", "&Zurück", QStyle::SP_ArrowBack);
    QToolButton* forward = tool_button(*this, "help_forward", "&Vorwärts", QStyle::SP_ArrowForward);
    QToolButton* home = tool_button(*this, "help_contents", "&Inhalt", QStyle::SP_DirHomeIcon);
    // Both buttons start disabled and follow the browser's history from then on through the
    // signals connected below.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, text, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, text, &QTextBrowser::forward);
    connect(text, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(text, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    connect(home, &QToolButton::clicked, this, [this] { text->setSource(contents); });
    connect(text, &QTextBrowser::sourceChanged, this, [this] {
        // The caption follows the loaded document's title and stays "Hilfe" when the document has
        // none.
        if (!text->documentTitle().isEmpty()) setWindowTitle(text->documentTitle());
    });

    search = new QLineEdit(this);
    search->setObjectName("help_search");
    search->setClearButtonEnabled(true);
    auto* search_label = new QLabel("&Suchen:", this);
    search_label->setBuddy(search);
    QToolButton* next = tool_button(*this, "help_find_next", "&Weitersuchen", QStyle::SP_ArrowDown);
    search_result = new QLabel(this);
    search_result->setObjectName("help_search_result");
    // textEdited fires only on the user's own typing; it searches with typing=true, so the current
    // find is kept while it still matches.
    connect(search, &QLineEdit::textEdited, this, [this] { find_next(true); });
    connect(search, &QLineEdit::returnPressed, this, [this] { find_next(false); });
    connect(next, &QToolButton::clicked, this, [this] { find_next(false); });
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        search->setFocus();
        search->selectAll();
    });
    connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, this, [this] { find_next(false); });
    connect(new QShortcut(QKeySequence::Back, this), &QShortcut::activated, text, &QTextBrowser::backward);
    connect(new QShortcut(QKeySequence::Forward, this), &QShortcut::activated, text, &QTextBrowser::forward);
    // close hides the window without deleting it, because WA_DeleteOnClose is not set, so
    // display_help can show it again with its history.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);

    auto* bar = new QHBoxLayout;
    for (QWidget* widget : {static_cast<QWidget*>(back), static_cast<QWidget*>(forward), static_cast<QWidget*>(home)})
        bar->addWidget(widget);
    bar->addStretch();
    bar->addWidget(search_label);
    bar->addWidget(search);
    bar->addWidget(next);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(text, 1);
    layout->addWidget(search_result);
    // The size scales with the font: 115 average characters wide and 42 lines high.
    resize(fontMetrics().averageCharWidth() * 115, fontMetrics().height() * 42);
}

void help_window::show_topic(const QString& file, const QString& anchor)
{
    // The contents URL is replaced on every call, so the Contents button always leads to the file
    // that was shown last.
    contents = QUrl::fromLocalFile(file);
    contents.setFragment(contents_anchor);
    QUrl topic = QUrl::fromLocalFile(file);
    topic.setFragment(anchor.isEmpty() ? QString(contents_anchor) : anchor);
    // When the browser already shows this exact URL, it scrolls to the anchor again instead of
    // setting the same source once more.
    if (text->source() == topic)
        text->scrollToAnchor(topic.fragment());
    else
        text->setSource(topic);
    show();
    // raise and activateWindow bring an already open window in front of the wizard.
    raise();
    activateWindow();
}

// Searches onwards from the current find and round the end; while the user types, the
// current find is kept as long as it still matches.
void help_window::find_next(bool typing)
{
    const QString wanted = search->text();
    search_result->clear();
    // An empty search field clears the result line and searches nothing.
    if (wanted.isEmpty()) return;
    QTextCursor cursor = text->textCursor();
    // A first search starts where the reader is, not at the top of the file.
    if (!cursor.hasSelection()) cursor = text->cursorForPosition(QPoint(0, 0));
    // While typing, the cursor falls back to the start of the current find. Example: with "Hil"
    // found at 120, typing "f" searches "Hilf" from 120 and keeps that place when it matches.
    if (typing) cursor.setPosition(cursor.selectionStart());
    text->setTextCursor(cursor);
    // find searches forward from the cursor and selects the match it finds.
    if (text->find(wanted)) return;
    // Wraps once to the start of the document; a second failure means the text does not occur at
    // all.
    cursor.movePosition(QTextCursor::Start);
    text->setTextCursor(cursor);
    if (!text->find(wanted)) search_result->setText(QString("„%1“ wurde nicht gefunden.").arg(wanted));
}
