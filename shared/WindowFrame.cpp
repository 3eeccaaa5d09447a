#include "WindowFrame.h"

#include "XWindowSystem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QGuiApplication>
#include <QPointF>
#include <QRectF>
#include <QScreen>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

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
        const QRect outer = windowBoxOnScreen(*window, false).marginsAdded(frame);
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
        const QSize size =
            outer.size().shrunkBy(frame).boundedTo(area.size().shrunkBy(frame)).expandedTo(leastSizeOf(*window));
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

// The frame the window manager put, or will put, round the window: its
// _NET_FRAME_EXTENTS (left, right, top, bottom); empty while it has none.
QMargins publishedFrame(xcb_connection_t *c, xcb_window_t id, xcb_atom_t extents)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    QMargins frame;
    if (reply && xcb_get_property_value_length(reply) == 4 * int(sizeof(quint32))) {
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(reply));
        frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(reply);
    return frame;
}

// The frame the window manager will put round a window it has not yet
// shown, as it answers when asked (_NET_REQUEST_FRAME_EXTENTS): a window
// with no owner to go by (the main window) is then placed with its own
// frame from its first showing, its title bar on the screen. The question
// is put for a stand-in window of the same kind (its flags, and whether
// it keeps a fixed size), never the window itself: a window manager may
// answer it with a configure notice of the window's size and place as
// they were, which would undo the place given to the window after it.
// Each kind is asked once a run. Empty off the X platform, under a window
// manager that does not answer such requests, and when none answers in a
// moment.
QMargins askedFrameMargins(const QWidget &window)
{
    xcb_connection_t *c = programXConnection();
    if (!c)
        return QMargins();
    const Qt::WindowFlags flags = window.windowFlags();
    const bool fixed = window.minimumSize() == window.maximumSize();
    // The window manager's answers, by display and kind of window: they
    // hold for the run, and asking costs a window and a few round trips.
    static QHash<QPair<quintptr, QPair<int, bool>>, QMargins> known;
    const QPair<quintptr, QPair<int, bool>> kind(quintptr(c), QPair<int, bool>(int(flags), fixed));
    if (const auto it = known.constFind(kind); it != known.constEnd())
        return *it;

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t request = atomNamed(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atomNamed(c, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE || !windowManagerSupports(c, request))
        return QMargins();

    QWidget standIn(nullptr, flags);
    standIn.setWindowTitle(window.windowTitle());
    if (fixed)
        standIn.setFixedSize(window.minimumSize().expandedTo(QSize(1, 1)));
    else
        standIn.resize(window.size());
    // Its own handle only (see windowFrameMargins).
    const bool siblings = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    const auto id = xcb_window_t(standIn.winId());
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, siblings);
    xcb_client_message_event_t ask = {};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = id;
    ask.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&ask));
    xcb_flush(c);
    // The window manager answers at once; no more than a moment is waited,
    // and nothing of the program's own events is handled meanwhile.
    QMargins frame;
    for (int tries = 0; tries < 40 && frame.isNull(); ++tries) {
        if (tries > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame = publishedFrame(c, id, extents);
    }
    if (!frame.isNull())
        known.insert(kind, frame);
    return frame;
}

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
    if (margins.isNull() && !window.isVisible())
        margins = askedFrameMargins(window);
    if (margins.isNull() && standIn && standIn->isVisible()) {
        const QRect outer = standIn->frameGeometry();
        const QRect inner = standIn->geometry();
        margins = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    }
    return margins;
}

WindowPlacement placeStoredWindow(const QRectF &stored, bool keepsSize, const QSize &design, const QSize &minimum,
                                  const QMargins &frame, const QRect &area, const QSize &needs)
{
    WindowPlacement placed;
    const QSize least = minimum.expandedTo(QSize(1, 1));
    // The largest client area that fits the free area with its frame.
    const QSize room = area.isEmpty() ? QSize(int(kFarAway), int(kFarAway)) : area.size().shrunkBy(frame);
    const double width = stored.width();
    const double height = stored.height();
    QSize size = design;
    // A size that is a number above 0 is the user's, cut to the room the
    // screen has for it; one that is none of these, or too small for the
    // window to be of use (a window of 1 x 1 twips no user finds), is no
    // size at all.
    const bool ofUse = !needs.isValid() || (width >= needs.width() && height >= needs.height());
    if (keepsSize && std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0 && ofUse) {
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

bool placeWindow(QWidget &window, const QRectF &stored, bool keepsSize, const QSize &design, KeepOnScreen keep,
                 const QSize &needs)
{
    const QMargins frame = windowFrameMargins(window, ownerOf(window));
    const WindowPlacement placed = placeStoredWindow(stored, keepsSize, design, leastSizeOf(window), frame,
                                                     freeAreaAt(stored.topLeft(), window), needs);
    window.setGeometry(placed.client);
    if (OnScreenKeeper *keeper = OnScreenKeeper::of(window))
        keeper->keep(frame, keep);
    else
        new OnScreenKeeper(window, frame, keep);
    return placed.storedSize;
}

QRect windowBoxOnScreen(const QWidget &window, bool withFrame)
{
    xcb_connection_t *c = programXConnection();
    if (!c || !window.windowHandle())
        return withFrame ? window.frameGeometry() : window.geometry();
    const auto id = xcb_window_t(window.winId());
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
    const bool held = tree && tree->parent != tree->root;
    const xcb_window_t root = tree ? tree->root : xcb_window_t(0);
    std::free(tree);
    if (!held)
        return withFrame ? window.frameGeometry() : window.geometry();
    xcb_translate_coordinates_reply_t *at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    xcb_get_geometry_reply_t *size = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    QRect box = at && size ? QRect(at->dst_x, at->dst_y, size->width, size->height) : window.geometry();
    std::free(at);
    std::free(size);
    if (withFrame) {
        QMargins frame = publishedFrame(c, id, atomNamed(c, "_NET_FRAME_EXTENTS"));
        if (frame.isNull())
            frame = shownFrameOf(window);
        box = box.marginsAdded(frame);
    }
    return box;
}
