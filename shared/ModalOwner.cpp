#include "ModalOwner.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>
#include <QTimer>
#include <QWidget>

namespace {

const char *const watcherName = "modalOwnerWatcher";

// True when widget is window or one of its own: a child, or a window it
// owns directly or through its owned windows, a lasting window standing
// over it among them.
bool belongsTo(const QWidget *widget, const QWidget *window)
{
    const QWindow *handle = window ? window->windowHandle() : nullptr;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == window)
            return true;
        if (handle && w->isWindow() && w->windowHandle()
            && handle->isAncestorOf(w->windowHandle(), QWindow::IncludeTransients))
            return true;
    }
    return false;
}

void standOver(QWidget *window, QWidget *owner, bool show);

// Follows the modal window a lasting window stands over, and hands the
// lasting window on before that window closes.
class OwnerWatcher : public QObject
{
public:
    OwnerWatcher(QWidget *window, QWidget *home)
        : QObject(window)
        , m_window(window)
        , m_home(home)
    {
        setObjectName(QString::fromLatin1(watcherName));
        m_lastFocus = QGuiApplication::focusWindow();
        m_hadFocus = m_lastFocus != nullptr;
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *now) { focusMoved(now); });
    }

    void watch(QWidget *owner)
    {
        if (m_owner == owner)
            return;
        if (m_owner)
            m_owner->removeEventFilter(this);
        m_owner = owner;
        if (m_owner)
            m_owner->installEventFilter(this);
    }

    QWidget *home() const { return m_home; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A minimised window gets a hide event too, but stays visible to Qt
        // and keeps its modality.
        if (watched == m_owner && event->type() == QEvent::Hide && !m_owner->isVisible() && m_window) {
            QWidget *closing = m_owner;
            watch(nullptr);
            // By now the closing window no longer counts as modal: the next
            // one up, if any, takes the window over.
            QWidget *next = modalAwareOwner(m_home);
            if (!next || belongsTo(next, closing) || belongsTo(next, m_window))
                next = m_home;
            standOver(m_window, next, false);
            watch(next != m_home ? next : nullptr);
        }
        return false;
    }

private:
    // A window that closes hands the activation back to the window it
    // belonged to, and the window manager raises that one over everything,
    // the lasting window included: a help window opened from the welcome
    // window would vanish behind the main window as the welcome window
    // (or the next dialog after it) closes. The lasting window is raised
    // again when the activation comes to the window it stands over from a
    // window that has just gone; one the user activates by a click on it
    // stays where the user put it.
    void focusMoved(QWindow *now)
    {
        // Between a window that closes and the next one the program has
        // no focus for a moment.
        if (!now)
            return;
        // A window destroyed since it had the focus has gone as well.
        const bool beforeGone = m_hadFocus && (!m_lastFocus || !m_lastFocus->isVisible());
        const bool beforeWasWindow = m_window && m_lastFocus && m_lastFocus == m_window->windowHandle();
        m_lastFocus = now;
        m_hadFocus = true;
        if (!m_window || !m_window->isVisible() || m_window->isMinimized() || !m_window->windowHandle()
            || now != m_window->windowHandle()->transientParent())
            return;
        if (!beforeGone || beforeWasWindow)
            return;
        // After the window manager's own raise of that window, which the
        // activation follows.
        QTimer::singleShot(0, m_window, [window = m_window] {
            if (window && window->isVisible())
                window->raise();
        });
    }

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_home;
    QPointer<QWidget> m_owner;
    QPointer<QWindow> m_lastFocus;
    bool m_hadFocus = false;
};

OwnerWatcher *watcherOf(QWidget *window, QWidget *home)
{
    auto *watcher = dynamic_cast<OwnerWatcher *>(
        window->findChild<QObject *>(QString::fromLatin1(watcherName), Qt::FindDirectChildrenOnly));
    if (watcher && watcher->home() != home) {
        delete watcher;
        watcher = nullptr;
    }
    if (!watcher)
        watcher = new OwnerWatcher(window, home);
    return watcher;
}

// The window stays the child of its home and only changes the window it
// stands over. Made the child of the modal window, it would be hidden and
// shown anew: a window manager that has not yet seen it go then takes the
// new showing for the old one and leaves it off the screen for good, while
// Qt counts it as shown. The window it stands over is set once it is
// shown, as Qt sets it to the home's window at each showing.
void standOver(QWidget *window, QWidget *owner, bool show)
{
    if (show)
        window->show();
    QWindow *handle = window->windowHandle();
    QWindow *over = owner ? owner->window()->windowHandle() : nullptr;
    if (handle && handle->transientParent() != over)
        handle->setTransientParent(over);
    if (window->isVisible())
        window->raise();
}

} // namespace

QWidget *modalAwareOwner(QWidget *owner)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || belongsTo(owner, modal))
        return owner;
    return modal;
}

void showAboveModal(QWidget *window, QWidget *home)
{
    if (!window)
        return;
    QWidget *owner = modalAwareOwner(home);
    // A modal window of the window's own cannot own it.
    if (owner && belongsTo(owner, window))
        owner = home;
    OwnerWatcher *watcher = watcherOf(window, home);
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    standOver(window, owner, true);
    watcher->watch(owner != home ? owner : nullptr);
    window->activateWindow();
}

QWidget *standsOver(const QWidget *window)
{
    const QWindow *handle = window ? window->windowHandle() : nullptr;
    const QWindow *over = handle ? handle->transientParent() : nullptr;
    if (!over)
        return nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == over)
            return w;
    return nullptr;
}
