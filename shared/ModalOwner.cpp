#include "ModalOwner.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>
#include <QTimer>
#include <QWidget>

namespace {

const char *const watcherName = "modalOwnerWatcher";
const char *const shownProperty = "modalOwnerShown";

// True when widget is window or one of its own: a child, or a window it
// owns directly or through its owned windows.
bool belongsTo(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == window)
            return true;
    return false;
}

void rehome(QWidget *window, QWidget *home, bool show);

// Follows the modal window a lasting window belongs to, and takes the
// lasting window back before that window's close could take it along.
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
        if (watched == m_owner && event->type() == QEvent::Hide && !m_owner->isVisible() && m_window
            && m_window->parentWidget() == m_owner) {
            QWidget *closing = m_owner;
            watch(nullptr);
            // By now the closing window no longer counts as modal: the next
            // one up, if any, takes the window over.
            QWidget *next = modalAwareOwner(m_home);
            if (!next || belongsTo(next, closing) || belongsTo(next, m_window))
                next = m_home;
            rehome(m_window, next, m_window->isVisible());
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
    // again when the activation comes to its home from a window that has
    // just gone; one the user activates by a click on it stays where the
    // user put it.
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
        if (!m_window || !m_window->isVisible() || m_window->isMinimized() || !m_home
            || now != m_home->windowHandle() || m_window->parentWidget() != m_home.data())
            return;
        if (!beforeGone || beforeWasWindow)
            return;
        // After the window manager's own raise of the home, which the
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

void rehome(QWidget *window, QWidget *owner, bool show)
{
    if (window->parentWidget() != owner) {
        // A new owner hides the window: it comes back where it stood, as
        // large as it was (maximised too).
        const QRect place = window->normalGeometry();
        const Qt::WindowStates state = window->windowState();
        const bool placed = window->property(shownProperty).toBool();
        window->setParent(owner, window->windowFlags() | Qt::Window);
        if (placed) {
            window->setGeometry(place);
            window->setWindowState(state);
        }
    }
    if (show) {
        window->show();
        window->raise();
        window->setProperty(shownProperty, true);
    }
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
    rehome(window, owner, true);
    watcher->watch(owner != home ? owner : nullptr);
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->activateWindow();
}
