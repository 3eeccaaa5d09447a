#include "StartWindowsInFront.h"

#include "ModalOwner.h"
#include "frmSplash.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

StartWindowsInFront::StartWindowsInFront(QWidget *mainWindow) : m_home(mainWindow)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || !m_home)
        return;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != m_home && window->isVisible() && isLastingWindow(window))
            keep(window);
    qApp->installEventFilter(this);
    // The main window has just come up over them.
    arrived(m_home);
}

StartWindowsInFront::~StartWindowsInFront()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void StartWindowsInFront::keep(QWidget *window)
{
    for (const QPointer<QWidget> &kept : std::as_const(m_kept))
        if (kept == window)
            return;
    m_kept << window;
}

void StartWindowsInFront::arrived(QWidget *window)
{
    m_arriving.removeIf([window](const Arrival &a) { return !a.window || a.window == window; });
    m_arriving.append({window});
    if (window->windowHandle() && window->windowHandle()->isExposed())
        exposed(m_arriving.last());
}

void StartWindowsInFront::exposed(Arrival &arrival)
{
    if (arrival.exposed)
        return;
    arrival.exposed = true;
    bringToFrontSoon();
}

bool StartWindowsInFront::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        // From the user's first key or click on, the user puts the windows
        // where they want them.
        m_arriving.clear();
        return false;
    case QEvent::Expose:
        // The window manager maps a window in its own time, and raises it
        // and gives it the keyboard as it does. Stood over before that, a
        // window it does not manage yet, a kept window counts for it as a
        // window of its own, and the window's coming up takes the front
        // over it: the kept windows come to the front once the window is
        // on the screen.
        for (Arrival &arrival : m_arriving)
            if (arrival.window && arrival.window->windowHandle() == watched && arrival.window->windowHandle()->isExposed())
                exposed(arrival);
        return false;
    case QEvent::Show:
        if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow() || watched == m_home)
            return false;
        if (QWidget *window = static_cast<QWidget *>(watched); isLastingWindow(window)) {
            // One shown meanwhile stands over the window it was asked for
            // in, and later windows come up in front of it, as at any time;
            // one asked for in no window belongs to the main window, so
            // that it is not left under it once the window it stands over
            // closes.
            if (!isKept(window) && lastingWindowHome(window) != m_home)
                QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(window)] {
                    if (shown && shown->isVisible() && m_home)
                        showAboveModal(shown, m_home);
                });
        } else if (frmSplash::asksTheUser(window)) {
            arrived(window);
        }
        return false;
    case QEvent::WindowActivate:
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
        return false;
    // A window that comes up is made the active one by Qt as it shows, by
    // the window manager once it has mapped it (at times only a moment
    // after the kept windows were brought over it), and by Qt again as the
    // window it blocks (the main window) loses the keyboard: each would
    // leave the keyboard, and the front, to a window the kept windows
    // stand over. Such an activation once the window is on the screen is
    // taken back, until the user's first key or click; a few times at
    // most, should a window manager insist.
    for (Arrival &arrival : m_arriving) {
        if (arrival.window == watched && arrival.exposed && arrival.taken < 4) {
            ++arrival.taken;
            bringToFrontSoon();
        }
    }
    return false;
}

bool StartWindowsInFront::isKept(const QWidget *window) const
{
    for (const QPointer<QWidget> &kept : m_kept)
        if (kept == window)
            return true;
    return false;
}

void StartWindowsInFront::bringToFrontSoon()
{
    // The window that shows is the top modal window only once its show is
    // done, and its own loop then turns.
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        bringToFront();
    });
}

void StartWindowsInFront::bringToFront()
{
    if (!m_home)
        return;
    m_kept.removeIf([](const QPointer<QWidget> &kept) { return !kept; });
    // A window that asks the user, on the screen now, is not to be hidden
    // by them: they move beside it, once, as a window asked for in it
    // comes up.
    QWidget *asking = QApplication::activeModalWidget();
    // Not before the window that asks is on the screen: its exposure
    // brings them.
    for (const Arrival &arrival : std::as_const(m_arriving))
        if (arrival.window == asking && !arrival.exposed)
            return;
    for (Arrival &arrival : m_arriving) {
        if (arrival.exposed && !arrival.besideIt && arrival.window == asking && asking != m_home) {
            arrival.besideIt = true;
            for (const QPointer<QWidget> &kept : std::as_const(m_kept))
                moveBesideIfCovered(kept, asking);
        }
    }
    for (const QPointer<QWidget> &kept : std::as_const(m_kept))
        if (kept->isVisible())
            showAboveModal(kept, m_home);
}
