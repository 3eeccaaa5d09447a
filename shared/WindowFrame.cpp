#include "WindowFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointF>
#include <QRectF>
#include <QScreen>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

// Far beyond any screen, yet safe to round to an int.
constexpr double kFarAway = 1e7;

bool usableNumber(double value)
{
    return std::isfinite(value) && std::abs(value) < kFarAway;
}

const QWidget *ownerOf(const QWidget &window)
{
    return window.parentWidget() ? window.parentWidget()->window() : nullptr;
}

QMargins shownFrameOf(const QWidget &window)
{
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

QSize leastSizeOf(const QWidget &window)
{
    return window.minimumSize().expandedTo(window.minimumSizeHint());
}

// The top left corner of a box of that size centred on the area; one
// larger than the area keeps its top left corner on it.
QPoint centredOn(const QRect &area, const QSize &size)
{
    return QPoint(qMax(area.left(), area.left() + (area.width() - size.width()) / 2),
                  qMax(area.top(), area.top() + (area.height() - size.height()) / 2));
}

// The box moved onto the area by the least move; of a box larger than the
// area the top and left edges stay on it, so that its title bar does.
QRect pulledOnto(const QRect &area, QRect box)
{
    if (box.right() > area.right())
        box.moveRight(area.right());
    if (box.bottom() > area.bottom())
        box.moveBottom(area.bottom());
    if (box.left() < area.left())
        box.moveLeft(area.left());
    if (box.top() < area.top())
        box.moveTop(area.top());
    return box;
}

// Keeps an open window wholly on the screen's free area (KeepOnScreen).
class OnScreenKeeper : public QObject
{
public:
    OnScreenKeeper(QWidget &window, const QMargins &counted, KeepOnScreen keep)
        : QObject(&window), m_counted(counted), m_keep(keep)
    {
        setObjectName(QStringLiteral("OnScreenKeeper"));
        window.installEventFilter(this);
    }

    static OnScreenKeeper *of(QWidget &window)
    {
        for (QObject *child : window.children()) {
            if (child->objectName() == QLatin1String("OnScreenKeeper"))
                return static_cast<OnScreenKeeper *>(child);
        }
        return nullptr;
    }

    void keep(const QMargins &counted, KeepOnScreen keep)
    {
        m_counted = counted;
        m_keep = keep;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        const QEvent::Type type = event->type();
        const Qt::WindowStates notPlaced = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        if (!window || !window->isVisible() || (window->windowState() & notPlaced)
            || (type != QEvent::Resize && type != QEvent::Move && type != QEvent::WindowActivate
                && type != QEvent::Show))
            return false;
        // At its showing the window may have grown since it was placed (its
        // layout is done then, a font may have come in late), while hidden,
        // where no resize reaches this; the window manager has not framed
        // it yet, so the frame counted at its placing stands. For a moment
        // after its showing every move is the window manager's placing it
        // (one that reads the asked place as its frame's corner puts it a
        // title bar lower), none the user's.
        const bool shown = type == QEvent::Show;
        if (shown) {
            const int showing = ++m_showing;
            QTimer::singleShot(kPlacingTime, this, [this, showing] {
                if (m_showing == showing)
                    m_placing = false;
            });
            m_placing = true;
        }
        QMargins frame = shownFrameOf(*window);
        if (shown && frame.isNull())
            frame = m_counted;
        const bool grew = type == QEvent::Resize && m_keep == KeepOnScreen::AlsoWhenItGrows;
        const bool framed = frame != m_counted;
        m_counted = frame;
        const QRect outer = window->geometry().marginsAdded(frame);
        // The screen it is on, which the user may have moved it to.
        const QRect area = freeAreaAt(QPointF(outer.center()), *window);
        if (area.isEmpty() || area.contains(outer))
            return false;
        // A title bar above the free area is out of the user's reach, so no
        // move of the user's put it there: a window resized while the window
        // manager frames it may be put at the screen's corner by the X
        // server, with its title bar above the screen.
        const bool titleBarLost = frame.top() > 0 && outer.top() < area.top();
        if (!m_placing && !grew && !framed && !titleBarLost)
            return false;
        // Pulled back by the least move, not centred: the window is open
        // where the user sees it. One larger than the area is cut to it.
        const QSize size = window->size().boundedTo(area.size().shrunkBy(frame)).expandedTo(leastSizeOf(*window));
        const QRect box = pulledOnto(area, QRect(outer.topLeft(), size.grownBy(frame)));
        window->setGeometry(QRect(box.topLeft() + QPoint(frame.left(), frame.top()), size));
        return false;
    }

private:
    static constexpr int kPlacingTime = 1000; // ms
    QMargins m_counted;
    KeepOnScreen m_keep;
    bool m_placing = false;
    int m_showing = 0;
};

} // namespace

QMargins windowFrameMargins(QWidget &window, const QWidget *standIn)
{
    // The window's own handle, made now if it has none yet, and only its
    // own: by default Qt then gives a handle of their own to the other
    // children of the window's parent too, that is to the owner's widgets,
    // and a translucent widget laid over the owner's area (drawn over its
    // neighbours) shows stale pixels once it is a window of its own.
    const bool siblings = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    window.winId();
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, siblings);
    QMargins margins = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    if (margins.isNull() && standIn && standIn->isVisible()) {
        const QRect outer = standIn->frameGeometry();
        const QRect inner = standIn->geometry();
        margins = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    }
    return margins;
}

WindowPlacement placeStoredWindow(const QRectF &stored, bool keepsSize, const QSize &design, const QSize &minimum,
                                  const QMargins &frame, const QRect &area)
{
    WindowPlacement placed;
    const QSize least = minimum.expandedTo(QSize(1, 1));
    // The largest client area that fits the free area with its frame.
    const QSize room = area.isEmpty() ? QSize(int(kFarAway), int(kFarAway)) : area.size().shrunkBy(frame);
    const double width = stored.width();
    const double height = stored.height();
    QSize size = design;
    // A size that is a number above 0 is the user's, cut to the room the
    // screen has for it; only one that is none of these is no size at all.
    if (keepsSize && std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0) {
        size = QSize(qRound(qMin(width, double(room.width()))), qRound(qMin(height, double(room.height()))));
        placed.storedSize = true;
    }
    size = size.boundedTo(room).expandedTo(least);

    const double left = stored.left();
    const double top = stored.top();
    const bool placeGiven = std::isfinite(left) && std::isfinite(top) && !(left == 0 && top == 0);
    // Far beyond any screen the least move onto it is the same.
    const QPoint storedAt = placeGiven ? QPoint(qRound(qBound(-kFarAway, left, kFarAway)),
                                                qRound(qBound(-kFarAway, top, kFarAway)))
                                       : QPoint();
    if (area.isEmpty()) {
        placed.client = QRect(storedAt, size);
        return placed;
    }
    const QPoint corner(frame.left(), frame.top());
    const QSize outer = size.grownBy(frame);
    // A window never placed (0,0, or no number) is centred; one placed
    // where it does not lie wholly on the free area, as on a larger screen,
    // comes back onto it by the least move, its title bar on it.
    const QPoint outerTopLeft =
        placeGiven ? pulledOnto(area, QRect(storedAt - corner, outer)).topLeft() : centredOn(area, outer);
    placed.client = QRect(outerTopLeft + corner, size);
    return placed;
}

QRect freeAreaAt(const QPointF &point, const QWidget &window)
{
    const QScreen *screen = nullptr;
    if (usableNumber(point.x()) && usableNumber(point.y()))
        screen = QGuiApplication::screenAt(point.toPoint());
    if (!screen) {
        const QWidget *owner = ownerOf(window);
        screen = owner && owner->screen() ? owner->screen() : window.screen();
    }
    if (!screen && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

int frameWidthForTitle(const QWidget &window, const QString &title)
{
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    constexpr int titleBarParts = 4;
    return fm.horizontalAdvance(title) + titleBarParts * (fm.height() + 10) + 2 * fm.averageCharWidth();
}

bool placeWindow(QWidget &window, const QRectF &stored, bool keepsSize, const QSize &design, KeepOnScreen keep)
{
    const QMargins frame = windowFrameMargins(window, ownerOf(window));
    const WindowPlacement placed = placeStoredWindow(stored, keepsSize, design, leastSizeOf(window), frame,
                                                     freeAreaAt(stored.topLeft(), window));
    window.setGeometry(placed.client);
    if (OnScreenKeeper *keeper = OnScreenKeeper::of(window))
        keeper->keep(frame, keep);
    else
        new OnScreenKeeper(window, frame, keep);
    return placed.storedSize;
}
