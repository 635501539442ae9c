/*
 * Implements wizard_shell, the QWizard frame that passes its events to the hooks of its
 * wizard_page objects. The constructor styles the frame and relabels its buttons. It also replaces
 * QWizard's direct Back handling with on_back_clicked and runs page changes, Help, F1 and timer
 * ticks through gui_guard, so an exception ends only that event. On each page change the new
 * page's OnSetActive sets the buttons and calls init_window, and a queued fit_watermark then
 * stretches the watermark of exterior pages to the page's height. A drop advances with next to the
 * first page that accepts the data.
 */
#include "GUI2/g_wiz_sh.h"

#include "GUI2/g_wiz_pg.h"
#include "GUI2/gui_guard.h"

#include "TK/tk_except.h"
#include "TK/tk_trace.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QShortcut>

#include <algorithm>

namespace {

// The buttons as a German desktop labels them.
void label_buttons(QWizard& wizard)
{
    wizard.setButtonText(QWizard::BackButton, "< &Zurück");
    wizard.setButtonText(QWizard::NextButton, "&Weiter >");
    wizard.setButtonText(QWizard::FinishButton, "Fertig stellen");
    wizard.setButtonText(QWizard::CancelButton, "Abbrechen");
    wizard.setButtonText(QWizard::HelpButton, "&Hilfe");
}

// The pictures are drawings: rendered for the screen's pixel ratio they stay sharp on a
// scaled desktop instead of being enlarged from their nominal size.
QPixmap screen_picture(const QString& path)
{
    if (path.isEmpty()) return {};
    // Example: at ratio 1.5, a picture of 164 x 314 pixels is decoded at 246 x 471 and then marked
    // with ratio 1.5, so its logical size stays 164 x 314.
    const qreal ratio = qApp->devicePixelRatio();
    QImageReader reader(path);
    // When the reader cannot tell the size in advance, the picture is read at its own resolution.
    if (reader.size().isValid()) reader.setScaledSize(reader.size() * ratio);
    QPixmap picture = QPixmap::fromImage(reader.read());
    picture.setDevicePixelRatio(ratio);
    return picture;
}

// The picture lengthened to the height by repeating its bottom row.
QPixmap lengthened(const QPixmap& picture, int height)
{
    const qreal ratio = picture.devicePixelRatio();
    // The width is already in device pixels, while the requested logical height is converted with
    // the picture's ratio.
    QPixmap longer(picture.width(), qRound(height * ratio));
    longer.setDevicePixelRatio(ratio);
    QPainter painter(&longer);
    const QSizeF size = picture.deviceIndependentSize();
    painter.drawPixmap(QPointF(0, 0), picture);
    // The last device row is stretched over the rest of the height. Example: a logical height of
    // 314 on a page 400 high fills the remaining 86 units with that row.
    painter.drawPixmap(QRectF(0, size.height(), size.width(), height - size.height()), picture,
                       QRectF(0, picture.height() - 1, picture.width(), 1));
    return longer;
}

void centre(QWidget& window)
{
    const QWidget* owner = window.parentWidget();
    // The window is centred on its owner's frame; without an owner it is centred on its screen's
    // available area, and without either its position is left alone.
    QRect area = owner != nullptr ? owner->frameGeometry() : QRect();
    if (area.isNull() && window.screen() != nullptr) area = window.screen()->availableGeometry();
    if (area.isNull()) return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(area.center());
    window.move(frame.topLeft());
}

} // namespace

wizard_shell::wizard_shell(const std::string& title, const QString& icon, const QString& watermark_path,
                           const QString& header)
    : title_(title), icon_path(icon), watermark(screen_picture(watermark_path))
{
    setWizardStyle(QWizard::ModernStyle);
    setOptions(QWizard::HaveHelpButton | QWizard::NoBackButtonOnStartPage);
    setAcceptDrops(true);
    if (!header.isEmpty()) setPixmap(QWizard::LogoPixmap, screen_picture(header));
    label_buttons(*this);

    // Back asks the page first; QWizard would otherwise go back unasked.
    disconnect(button(QWizard::BackButton), SIGNAL(clicked()), this, SLOT(back()));
    // The replacement gives the page a veto through on_wizard_back before QWizard::back runs.
    connect(button(QWizard::BackButton), &QAbstractButton::clicked, this, [this] {
        gui_guard([this] { on_back_clicked(); });
    });
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        gui_guard([this, id] { on_page_changed(id); });
    });
    connect(this, &QWizard::helpRequested, this, [this] { gui_guard([this] { help_requested(); }); });
    // F1 reaches the same handler as the Help button; the shortcut belongs to the frame as its
    // parent.
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [this] { gui_guard([this] { help_requested(); }); });
    connect(&progress_timer, &QTimer::timeout, this, [this] {
        gui_guard([this] {
            if (wizard_page* page = current_wizard_page()) page->on_timer();
        });
    });
}

wizard_shell::~wizard_shell()
{
    trace(1, "wizard_shell::dtor");
    // Cleared first, so is_initialized turns false and message boxes stop using the frame as their
    // owner and caption while it is being taken down.
    initialized = false;
    stop_timer();
    destroy_pages();
}

// Exterior pages (those without a header band) carry the watermark.
void wizard_shell::add_page(wizard_page* page)
{
    // A page without a header title counts as exterior and receives the watermark scaled for the
    // screen.
    if (page->title().isEmpty()) page->setPixmap(QWizard::WatermarkPixmap, watermark);
    addPage(page);
}

int wizard_shell::run_modal(QWidget* parent)
{
    // Passing the current windowFlags keeps the frame a top-level dialog; setParent without flags
    // would turn it into a child widget.
    if (parentWidget() == nullptr && parent != nullptr) setParent(parent, windowFlags());
    setModal(true);
    return exec();
}

void wizard_shell::destroy_pages()
{
    // Removing pages changes the current id; without this disconnect, on_page_changed would
    // activate pages that are about to be deleted.
    disconnect(this, &QWizard::currentIdChanged, nullptr, nullptr);
    QList<int> ids = pageIds();
    std::reverse(ids.begin(), ids.end());
    for (int id : ids) {
        QWizardPage* gone = page(id);
        // The page is removed from the wizard before it is deleted, so the wizard never holds a
        // pointer to a deleted page.
        removePage(id);
        delete gone;
    }
}

void wizard_shell::init_window()
{
    // Later activations return here, so the caption, icon and position are set only once.
    if (initialized) return;
    setWindowTitle(QString::fromStdString(title_));
    if (!icon_path.isEmpty()) setWindowIcon(QIcon(icon_path));
    centre(*this);
    initialized = true;
}

bool wizard_shell::is_initialized()
{
    // instance() is reached only once exists() holds.
    return exists() && instance().initialized;
}

void wizard_shell::start_timer(int period_ms)
{
    // Called by the converting thread; the timer belongs to the frame's thread.
    QMetaObject::invokeMethod(this, [this, period_ms] {
        // invokeMethod with the default connection runs this directly on the frame's thread and
        // queues it from any other thread.
        gui_guard([this, period_ms] { start_timer_here(period_ms); });
    });
}

void wizard_shell::start_timer_here(int period_ms)
{
    // Starting a timer that is already running fails the check instead of restarting the period.
    TK_CHECK(!progress_timer.isActive());
    progress_timer.start(period_ms);
    TK_CHECK(progress_timer.isActive());
}

void wizard_shell::stop_timer()
{
    progress_timer.stop();
}

void wizard_shell::set_wizard_buttons(int mask)
{
    // The call is queued even on the frame's thread, so the enable states are applied after the
    // current event has finished.
    QMetaObject::invokeMethod(this, [this, mask] {
        // The bits match wizard_page's back_button, next_button and finish_button: mask 3 enables
        // Back and Next and disables Finish.
        button(QWizard::BackButton)->setEnabled((mask & 1) != 0);
        button(QWizard::NextButton)->setEnabled((mask & 2) != 0);
        button(QWizard::FinishButton)->setEnabled((mask & 4) != 0);
    }, Qt::QueuedConnection);
}

void wizard_shell::enable_button(WizardButton which, bool enable)
{
    trace(2, "wizard_shell::enable_button(%08X)", static_cast<unsigned>(which));
    button(which)->setEnabled(enable);
}

void wizard_shell::show_next_page()
{
    // QWizard::next validates the current page first, so validatePage and on_wizard_next can still
    // keep the user on the page.
    next();
}

void wizard_shell::help_requested()
{
    if (wizard_page* page = current_wizard_page()) page->on_help();
}

// Cancel, Escape and the close box all land here: the page asks first.
void wizard_shell::reject()
{
    // If there is no wizard_page, or on_cancel throws and gui_guard reports the error, leave stays
    // true and the wizard closes.
    bool leave = true;
    gui_guard([this, &leave] {
        if (wizard_page* page = current_wizard_page()) leave = page->on_cancel();
    });
    if (leave) QWizard::reject();
}

void wizard_shell::on_page_changed(int)
{
    if (wizard_page* page = current_wizard_page()) page->OnSetActive();
    // This is queued so that it runs after the current event, with the new page already current.
    QMetaObject::invokeMethod(this, [this] { fit_watermark(); }, Qt::QueuedConnection);
}

void wizard_shell::on_back_clicked()
{
    wizard_page* page = current_wizard_page();
    // Pages that are not wizard_page objects go back at once; otherwise the frame goes back only
    // when on_wizard_back returns 0, and -1 keeps the page.
    if (page == nullptr || page->on_wizard_back() == 0) back();
}

void wizard_shell::dragEnterEvent(QDragEnterEvent* event)
{
    // Unless it is accepted, the drag shows as refused, and dropEvent is not reached.
    if (drop_target(event->mimeData()) != nullptr) event->acceptProposedAction();
}

// A drop on an earlier page goes on to the page that takes it, as Next would.
void wizard_shell::dropEvent(QDropEvent* event)
{
    gui_guard([this, event] {
        wizard_page* target = drop_target(event->mimeData());
        if (target == nullptr) return;
        // Each next() goes through the page's validation; if a page refuses, the id does not
        // change and the drop is dropped before it reaches the target.
        while (currentPage() != target) {
            const int before = currentId();
            next();
            if (currentId() == before) return;
        }
        target->on_drop(event->mimeData());
        event->acceptProposedAction();
    });
}

void wizard_shell::resizeEvent(QResizeEvent* event)
{
    QWizard::resizeEvent(event);
    QMetaObject::invokeMethod(this, [this] { fit_watermark(); }, Qt::QueuedConnection);
}

// A desktop font larger than the one the watermark was drawn for, or a window made taller,
// would leave a bare strip under the watermark.
void wizard_shell::fit_watermark()
{
    QWizardPage* shown = currentPage();
    if (watermark.isNull() || shown == nullptr || !shown->title().isEmpty()) return;
    const QPixmap& current = shown->pixmap(QWizard::WatermarkPixmap);
    // The watermark only grows: it is lengthened when the page is taller than the current picture
    // and is left as it is when the window shrinks.
    if (shown->height() <= current.deviceIndependentSize().height()) return;
    // The lengthened picture is always built from the original watermark, not from one that was
    // lengthened before.
    const QPixmap longer = lengthened(watermark, shown->height());
    // Every exterior page receives the same picture, so switching between them shows no jump.
    for (int id : pageIds())
        if (page(id)->title().isEmpty()) page(id)->setPixmap(QWizard::WatermarkPixmap, longer);
}

wizard_page* wizard_shell::drop_target(const QMimeData* data) const
{
    for (int id : pageIds()) {
        auto* candidate = qobject_cast<wizard_page*>(page(id));
        // The first page that accepts decides. Example: pages 0, 1 and 2, with 1 and 2 accepting
        // and page 2 current, give null, even though page 2 would take the data.
        if (candidate != nullptr && candidate->accepts_drop(data)) return id >= currentId() ? candidate : nullptr;
    }
    return nullptr;
}

wizard_page* wizard_shell::current_wizard_page() const
{
    // The result is null when the current page is a plain QWizardPage or when no page is shown.
    return qobject_cast<wizard_page*>(currentPage());
}
