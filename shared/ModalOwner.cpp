#include "ModalOwner.h"

#include "WindowFrame.h"
#include "XWindowSystem.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QRectF>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <limits>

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

void standOver(QWidget *window, QWidget *owner, bool show, QWidget *home);

// True when a modal window is up that the window does not belong to (Qt
// blocks the window).
bool blockedByModal(const QWidget *window)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && !belongsTo(window, modal);
}

// The window manager keeps a window above the one its WM_TRANSIENT_FOR
// names and raises the two together. Qt writes that only for dialogs, and
// only as it shows them, so to the window manager a lasting window stood
// over nothing: a click into the modal window it was opened from, or the
// next modal window opening, raised the main window over it, and it stayed
// out of sight until the last modal window had closed. It names the modal
// window the lasting window stands over, or its home while a modal window
// of others blocks it; with nothing modal up it names none, and the user
// stacks the window as any other.
void tellWindowManager(QWidget *window, const QWidget *home)
{
    xcb_connection_t *c = programXConnection();
    if (!c || !window->isVisible() || !window->windowHandle())
        return;
    QWidget *over = standsOver(window);
    if (over && home && over == home->window() && !blockedByModal(window))
        over = nullptr;
    const auto id = xcb_window_t(window->winId());
    if (over) {
        const auto parent = xcb_window_t(over->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &parent);
    } else {
        xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(c);
}

// Overlap of two boxes, in square pixels.
qint64 overlapOf(const QRect &a, const QRect &b)
{
    const QRect both = a & b;
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// Between a lasting window and the window it stands beside (pixels).
constexpr int kGap = 4;

} // namespace

QRect besidePlace(const QRect &asking, const QRect &area, const QMargins &frame, const QSize &preferred,
                  const QSize &readable, const QRect &buttons)
{
    if (area.isEmpty())
        return QRect();
    // Client sizes: the one the window would have, cut to the screen, and
    // the least at which it still serves.
    const QSize want = preferred.expandedTo(QSize(1, 1)).boundedTo(area.size().shrunkBy(frame));
    const QSize least = readable.expandedTo(QSize(1, 1)).boundedTo(want);
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    // A box of that client size with its outer top left corner there,
    // moved onto the area by the least move; the client area is returned.
    const auto onArea = [&](QPoint at, QSize client) {
        const QSize outer = client.grownBy(frame);
        at.setX(qBound(area.left(), at.x(), area.right() + 1 - outer.width()));
        at.setY(qBound(area.top(), at.y(), area.bottom() + 1 - outer.height()));
        return QRect(at + QPoint(frame.left(), frame.top()), client);
    };
    const auto outerOf = [&](const QRect &client) { return client.marginsAdded(frame); };

    enum Side { Right, Left, Below, Above };
    // The room on each side of the asking window, frame included, less a
    // gap between the two.
    const int room[] = {area.right() - asking.right() - kGap, asking.left() - area.left() - kGap,
                        area.bottom() - asking.bottom() - kGap, asking.top() - area.top() - kGap};
    // The box on a side for a client width (right, left) or height (below,
    // above), a gap off the asking window.
    const auto onSide = [&](Side side, int extent) {
        switch (side) {
        case Right:
            return onArea(QPoint(asking.right() + 1 + kGap, asking.top()), QSize(extent, want.height()));
        case Left:
            return onArea(QPoint(asking.left() - kGap - extent - frameWidth, asking.top()),
                          QSize(extent, want.height()));
        case Below:
            return onArea(QPoint(asking.left(), asking.bottom() + 1 + kGap), QSize(want.width(), extent));
        case Above:
        default:
            return onArea(QPoint(asking.left(), asking.top() - kGap - extent - frameHeight),
                          QSize(want.width(), extent));
        }
    };

    // Beside it where a side has room for the window at least as it still
    // serves: narrowed to that room, never wider than it would be. Of the
    // sides with room the one that leaves it largest; right before left
    // before below before above.
    QRect best;
    qint64 largest = 0;
    for (const Side side : {Right, Left, Below, Above}) {
        const bool across = side == Right || side == Left;
        const int extent =
            qMin(across ? want.width() : want.height(), room[side] - (across ? frameWidth : frameHeight));
        if (extent < (across ? least.width() : least.height()))
            continue;
        const QRect box = onSide(side, extent);
        const qint64 size = qint64(box.width()) * box.height();
        if (size > largest && overlapOf(outerOf(box), asking) == 0) {
            largest = size;
            best = box;
        }
    }
    if (!best.isEmpty())
        return best;

    // No side has room: narrowed to the least that serves, on the side
    // where it covers least; there it leaves the asking window's buttons
    // in view, shortened (or narrowed) to end short of them where it still
    // serves, since a window whose OK and Cancel lie under help cannot be
    // answered. Where it covers it wholly wherever it goes (the asking
    // window fills the screen) it stays as large as it would be, over the
    // middle.
    // The box of that client extent along the other axis, moved off the
    // buttons on their one side (before: above or left of them); empty
    // where too little room is left there.
    const auto offButtons = [&](const QRect &box, bool across, bool before) {
        const QRect outer = outerOf(box);
        if (across) {
            const int top = before ? area.top() : buttons.bottom() + 1 + kGap;
            const int bottom = before ? buttons.top() - 1 - kGap : area.bottom();
            const int height = qMin(want.height(), bottom - top + 1 - frameHeight);
            if (height < least.height())
                return QRect();
            const int outerTop = before ? qMin(outer.top(), bottom + 1 - height - frameHeight) : qMax(outer.top(), top);
            return onArea(QPoint(outer.left(), outerTop), QSize(box.width(), height));
        }
        const int left = before ? area.left() : buttons.right() + 1 + kGap;
        const int right = before ? buttons.left() - 1 - kGap : area.right();
        const int width = qMin(want.width(), right - left + 1 - frameWidth);
        if (width < least.width())
            return QRect();
        const int outerLeft = before ? qMin(outer.left(), right + 1 - width - frameWidth) : qMax(outer.left(), left);
        return onArea(QPoint(outerLeft, outer.top()), QSize(width, box.height()));
    };
    // Better: over none of the buttons, then covering less of the window.
    qint64 leastOnButtons = std::numeric_limits<qint64>::max();
    qint64 leastCovered = std::numeric_limits<qint64>::max();
    bool offIt = false;
    const auto consider = [&](const QRect &box) {
        if (box.isEmpty())
            return;
        const QRect outer = outerOf(box);
        const qint64 covered = overlapOf(outer, asking);
        const qint64 onButtons = buttons.isEmpty() ? 0 : overlapOf(outer, buttons);
        if (covered < qint64(outer.width()) * outer.height())
            offIt = true;
        if (onButtons < leastOnButtons || (onButtons == leastOnButtons && covered < leastCovered)) {
            leastOnButtons = onButtons;
            leastCovered = covered;
            best = box;
        }
    };
    for (const Side side : {Right, Left, Below, Above}) {
        const bool across = side == Right || side == Left;
        const QRect box = onSide(side, across ? least.width() : least.height());
        consider(box);
        if (!buttons.isEmpty() && overlapOf(outerOf(box), buttons) > 0) {
            consider(offButtons(box, across, true));
            consider(offButtons(box, across, false));
        }
    }
    if (!offIt) {
        const QSize outer = want.grownBy(frame);
        best = onArea(asking.center() - QPoint(outer.width() / 2, outer.height() / 2), want);
    }
    return best;
}

namespace {

// Where a lasting window comes up (besidePlace), on the free area of the
// screen of the window it is asked for in. Kept on the screen once the
// window manager has framed it, should its frame differ from the one
// counted here.
void placeBeside(QWidget *window, const QWidget *owner, const QSize &preferred, const QSize &readable)
{
    const QWidget *beside = owner ? owner->window() : nullptr;
    if (!beside || !beside->isVisible())
        return;
    const QMargins frame = windowFrameMargins(*window, beside);
    const QRect asking = windowBoxOnScreen(*beside, true);
    const QRect box = besidePlace(asking, freeAreaAt(QPointF(asking.center()), *beside), frame, preferred, readable,
                                  commandButtonsBox(*beside));
    if (box.isEmpty())
        return;
    placeWindow(*window, QRectF(box), true, box.size());
}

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
        window->installEventFilter(this);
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

    // The size the window comes up at: the one it has, unless that is the
    // one it was narrowed to when it came up last (beside a window with
    // less room), which the user has not changed since.
    QSize preferredSize() const
    {
        return m_window && m_window->size() != m_placedSize ? m_window->size() : m_preferredSize;
    }
    void placed(const QSize &preferred, const QSize &readable)
    {
        m_preferredSize = preferred;
        m_placedSize = m_window ? m_window->size() : QSize();
        m_readableSize = readable;
    }
    QSize readableSize() const { return m_readableSize; }
    void takeSizesOf(const OwnerWatcher &other)
    {
        m_preferredSize = other.m_preferredSize;
        m_placedSize = other.m_placedSize;
        m_readableSize = other.m_readableSize;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A modal window of others opening or closing while the window is
        // at home.
        const QEvent::Type type = event->type();
        if (watched == m_window && (type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked)) {
            tellWindowManager(m_window, m_home);
            return false;
        }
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
            standOver(m_window, next, false, m_home);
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
    QSize m_preferredSize;
    QSize m_placedSize;
    QSize m_readableSize;
    QPointer<QWindow> m_lastFocus;
    bool m_hadFocus = false;
};

OwnerWatcher *lastingWatcher(const QWidget *window)
{
    return window ? dynamic_cast<OwnerWatcher *>(
                        window->findChild<QObject *>(QString::fromLatin1(watcherName), Qt::FindDirectChildrenOnly))
                  : nullptr;
}

OwnerWatcher *watcherOf(QWidget *window, QWidget *home)
{
    auto *watcher = dynamic_cast<OwnerWatcher *>(
        window->findChild<QObject *>(QString::fromLatin1(watcherName), Qt::FindDirectChildrenOnly));
    // A window that belongs to another home now keeps the sizes it came up
    // at.
    if (watcher && watcher->home() != home) {
        auto *moved = new OwnerWatcher(window, home);
        moved->takeSizesOf(*watcher);
        delete watcher;
        return moved;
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
void standOver(QWidget *window, QWidget *owner, bool show, QWidget *home)
{
    if (show)
        window->show();
    QWindow *handle = window->windowHandle();
    QWindow *over = owner ? owner->window()->windowHandle() : nullptr;
    if (handle && handle->transientParent() != over)
        handle->setTransientParent(over);
    tellWindowManager(window, home);
    if (window->isVisible())
        window->raise();
}

} // namespace

QRect commandButtonsBox(const QWidget &window)
{
    QRect box;
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(&window) || button->window() != &window)
            continue;
        // A button on a page of the window acts on that page only.
        bool onPage = false;
        for (const QWidget *w = button->parentWidget(); w && w != &window && !onPage; w = w->parentWidget())
            onPage = qobject_cast<const QStackedWidget *>(w) != nullptr;
        if (!onPage)
            box |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    }
    return box;
}

QWidget *modalAwareOwner(QWidget *owner)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || belongsTo(owner, modal))
        return owner;
    return modal;
}

void showAboveModal(QWidget *window, QWidget *home, const QSize &readable)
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
    if (!window->isVisible()) {
        const QSize preferred = watcher->preferredSize();
        const QSize least = readable.expandedTo(window->minimumSizeHint());
        placeBeside(window, owner, preferred, least);
        watcher->placed(preferred, least);
    }
    standOver(window, owner, true, home);
    watcher->watch(owner != home ? owner : nullptr);
    window->activateWindow();
}

bool isLastingWindow(const QWidget *window)
{
    return lastingWatcher(window) != nullptr;
}

QWidget *lastingWindowHome(const QWidget *window)
{
    const OwnerWatcher *watcher = lastingWatcher(window);
    return watcher ? watcher->home() : nullptr;
}

void moveBesideIfCovered(QWidget *window, QWidget *asking)
{
    OwnerWatcher *watcher = lastingWatcher(window);
    if (!watcher || !window->isVisible() || !asking || !asking->isVisible()
        || !windowBoxOnScreen(*window, true).intersects(windowBoxOnScreen(*asking->window(), true)))
        return;
    const QSize preferred = watcher->preferredSize();
    placeBeside(window, asking, preferred, watcher->readableSize().expandedTo(window->minimumSizeHint()));
    watcher->placed(preferred, watcher->readableSize());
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
