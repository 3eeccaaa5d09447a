#pragma once

// A window the program opens from a modal window, as the user meets it on a
// real desktop (the test programs of tessel_add_desktop_test): it comes up
// above the modal window, takes the user's keys and clicks there, and is
// still shown in front once the modal window has closed.
//
//   EXPECT_TRUE(opensAboveModal(helpWindow, welcome));   // while it is up
//   ... the welcome window closes ...
//   EXPECT_TRUE(staysInFront(helpWindow, mainWindow));   // afterwards
//
// Both wait (up to ms) for the X server and the window manager to settle,
// and explain a failure by the stacking order they saw. Off a real desktop
// they fail: call them only where onRealDesktop() holds.
//
// And what the window manager was told a window stands over
// (desktopStandsOver), whether the user still sees a window once another
// was raised over it (inSightAbove), and where the user clicks into a
// window to work on there (pointToWorkIn), and whether a window that came
// up for another stands beside it rather than over it (standsBeside).

#include "DesktopChecks.h"
#include "PlacementChecks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace stackingChecks {

// Counts the probes that reach a window and stops them there, so that
// nothing in the window acts on them.
class InputProbe : public QObject
{
public:
    int keys = 0;
    int clicks = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_F35) {
                ++keys;
                return true;
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            ++clicks;
            return true;
        default:
            return false;
        }
    }
};

inline QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->objectName();
    // Qt's and the X server's word on whether it is shown tell a window the
    // program hid from one the window manager has not taken on.
    QString shown = w->isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden");
    if (xcb_connection_t *c = desktopConnection(); c && w->windowHandle()) {
        xcb_get_window_attributes_reply_t *a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(w->winId())), nullptr);
        if (a) {
            shown += a->map_state == XCB_MAP_STATE_VIEWABLE ? QStringLiteral(", mapped")
                                                             : QStringLiteral(", unmapped");
            std::free(a);
        }
    }
    return QStringLiteral("%1 \"%2\" (%3) at %4 of the stack")
        .arg(name, w->windowTitle(), shown)
        .arg(desktopStackPosition(w));
}

} // namespace stackingChecks

// True when a key and a click made through the window system reach the
// window. Qt drops them before any widget sees them when a modal window
// blocks the window, as it drops the user's. The probes (the key F35, a
// click in the middle) are stopped at the window, so nothing in it acts.
inline bool desktopTakesInput(QWidget *window)
{
    if (!window || !window->isVisible() || !window->windowHandle())
        return false;
    QWindow *handle = window->windowHandle();
    stackingChecks::InputProbe probe;
    handle->installEventFilter(&probe);
    QTest::keyClick(handle, Qt::Key_F35);
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() / 2, window->height() / 2));
    handle->removeEventFilter(&probe);
    return probe.keys == 2 && probe.clicks == 2;
}

// The window opened from the modal window, while that is still up: shown,
// managed by the window manager above the modal window, the active window
// (what the user types goes there), and taking keys and clicks.
inline ::testing::AssertionResult opensAboveModal(QWidget *opened, QWidget *modal, int ms = 15000)
{
    using stackingChecks::describe;
    if (!opened)
        return ::testing::AssertionFailure() << "nothing opened";
    if (!waitOnDesktop([&] { return opened->isVisible() && desktopStacksAbove(opened, modal); }, ms))
        return ::testing::AssertionFailure() << qPrintable(describe(opened)) << " is not above "
                                             << qPrintable(describe(modal));
    if (!waitOnDesktop([&] { return QApplication::activeWindow() == opened; }, ms))
        return ::testing::AssertionFailure() << qPrintable(describe(opened)) << " is not the active window ("
                                             << qPrintable(describe(QApplication::activeWindow())) << " is)";
    if (!desktopTakesInput(opened))
        return ::testing::AssertionFailure() << qPrintable(describe(opened)) << " takes no input (blocked by "
                                             << qPrintable(describe(QApplication::activeModalWidget())) << ")";
    return ::testing::AssertionSuccess();
}

// The window after the modal window it was opened from has closed: still
// shown, not minimised, managed by the window manager above below (the
// window the modal one stood over, as the main window), and taking keys
// and clicks.
inline ::testing::AssertionResult staysInFront(QWidget *opened, QWidget *below, int ms = 15000)
{
    using stackingChecks::describe;
    if (!opened)
        return ::testing::AssertionFailure() << "the window is gone";
    if (!waitOnDesktop([&] { return opened->isVisible() && !opened->isMinimized()
                                    && desktopStacksAbove(opened, below); }, ms))
        return ::testing::AssertionFailure() << qPrintable(describe(opened)) << " is not shown above "
                                             << qPrintable(describe(below));
    if (!desktopTakesInput(opened))
        return ::testing::AssertionFailure() << qPrintable(describe(opened)) << " takes no input (blocked by "
                                             << qPrintable(describe(QApplication::activeModalWidget())) << ")";
    return ::testing::AssertionSuccess();
}

// The window the window manager keeps the window above (WM_TRANSIENT_FOR on
// the X server), 0 for none; 0 as well where not on a real desktop.
inline quint32 desktopStandsOver(const QWidget *window)
{
    xcb_connection_t *c = desktopConnection();
    if (!c || !window || !window->windowHandle())
        return 0;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    quint32 over = 0;
    if (reply && xcb_get_property_value_length(reply) == int(sizeof(xcb_window_t)))
        over = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return over;
}

// The share of the window (frame included) that no shown window of the
// program stacked above it covers.
inline double desktopShareInSight(const QWidget *window)
{
    const QRect frame = desktopFrameGeometry(window);
    const int at = desktopStackPosition(window);
    if (frame.isEmpty() || at < 0)
        return 0;
    QRegion seen(frame);
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && desktopStackPosition(other) > at)
            seen -= desktopFrameGeometry(other);
    qint64 area = 0;
    for (const QRect &r : seen)
        area += qint64(r.width()) * r.height();
    return double(area) / (qint64(frame.width()) * frame.height());
}

// The window as the user sees it: shown, wholly on the screen's free area,
// stacked above each window of below, and no less than a quarter of it
// uncovered. For a window another one may be raised over (help, once the
// user clicks into the modal window beside it).
inline ::testing::AssertionResult inSightAbove(QWidget *window, std::initializer_list<const QWidget *> below)
{
    using stackingChecks::describe;
    if (!window || !window->isVisible())
        return ::testing::AssertionFailure() << "the window is not shown";
    const QString placed = placementFault(window);
    if (!placed.isEmpty())
        return ::testing::AssertionFailure() << qPrintable(placed);
    for (const QWidget *w : below)
        if (!desktopStacksAbove(window, w))
            return ::testing::AssertionFailure() << qPrintable(describe(window)) << " is under "
                                                 << qPrintable(describe(w));
    const double share = desktopShareInSight(window);
    if (share < 0.25)
        return ::testing::AssertionFailure() << "only " << int(share * 100) << " % of " << qPrintable(describe(window))
                                             << " is in sight";
    return ::testing::AssertionSuccess();
}

// A point of the window where the user clicks to go on working there: on
// the window itself, a label or a frame of it, not on a control (nothing
// acts on the click) and not under the window lying over it. In screen
// coordinates; null where there is none.
inline QPoint pointToWorkIn(QWidget *window, const QWidget *lyingOver)
{
    const QRect over = lyingOver ? desktopFrameGeometry(lyingOver) : QRect();
    const auto plain = [window](const QPoint &at) {
        for (QWidget *w = window->childAt(at); w && w != window; w = w->parentWidget()) {
            if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                || qobject_cast<QTabBar *>(w) || w->cursor().shape() != Qt::ArrowCursor)
                return false;
        }
        return true;
    };
    for (int y = 6; y < window->height() - 6; y += 5)
        for (int x = 6; x < window->width() - 6; x += 5) {
            const QPoint at(x, y);
            if (!over.contains(window->mapToGlobal(at)) && plain(at))
                return window->mapToGlobal(at);
        }
    return QPoint();
}

// A window that came up for the asking window (help), as the user sees the
// two, frames included: beside it, covering none of it, where a side of
// the screen's free area has room for the window at its readable size
// (and then at least that large); where none has, covering no more of it
// than the readable size on the side with the most room must, and none of
// its buttons (OK, Cancel, Help: those outside its pages), which the user
// must still reach to answer it. A window asked for in one that fills the
// screen both ways may stand anywhere on the screen.
inline ::testing::AssertionResult standsBeside(const QWidget *window, const QWidget *asking, const QSize &readable)
{
    if (!window || !window->isVisible() || !asking)
        return ::testing::AssertionFailure() << "the window is not shown";
    const QString placed = placementFault(window);
    if (!placed.isEmpty())
        return ::testing::AssertionFailure() << qPrintable(placed);
    const QScreen *screen = asking->screen() ? asking->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QRect a = desktopFrameGeometry(asking);
    const QRect w = desktopFrameGeometry(window);
    const QSize frame = w.size() - window->size();
    const int needWidth = readable.width() + frame.width();
    const int needHeight = readable.height() + frame.height();
    const int across = qMax(area.right() - a.right(), a.left() - area.left());
    const int down = qMax(area.bottom() - a.bottom(), a.top() - area.top());
    const QRect covered = w & a;
    const auto box = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    const std::string seen = "it stands at " + box(w) + ", the window it was asked for in at " + box(a)
                             + " on the free area " + box(area);
    // A few pixels of slack for the gap the window keeps off the other.
    constexpr int slack = 8;
    if (across >= needWidth + slack || down >= needHeight + slack) {
        if (!covered.isEmpty())
            return ::testing::AssertionFailure() << "it covers " << box(covered) << " though the screen has room "
                                                 << "beside: " << seen;
        if (window->width() < readable.width() - 1 || window->height() < qMin(readable.height(), a.height()) - 1)
            return ::testing::AssertionFailure() << "it is smaller than its readable " << readable.width() << "x"
                                                 << readable.height() << ": " << seen;
        return ::testing::AssertionSuccess();
    }
    if (a.contains(area))
        return ::testing::AssertionSuccess();
    for (const QPushButton *button : asking->findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(asking) || button->window() != asking)
            continue;
        bool onPage = false;
        for (const QWidget *w = button->parentWidget(); w && w != asking && !onPage; w = w->parentWidget())
            onPage = qobject_cast<const QStackedWidget *>(w) != nullptr;
        const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (!onPage && w.intersects(shown))
            return ::testing::AssertionFailure() << "it covers the button \"" << qPrintable(button->text())
                                                 << "\" at " << box(shown) << ": " << seen;
    }
    // The least it must cover: the readable width (or height) less the
    // widest room beside.
    if (covered.isEmpty() || covered.width() <= needWidth - across + 2 || covered.height() <= needHeight - down + 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "it covers " << box(covered) << ", more than the "
                                         << needWidth - qMax(across, 0) << " pixels its readable width needs: "
                                         << seen;
}
