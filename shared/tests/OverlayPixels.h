#pragma once

// What the screen shows where a translucent widget is laid over a view (a
// child of the view's window drawn over its neighbours, such as the
// assistant's character and its speech balloon): outside the overlay's
// boxes the view exactly as the view renders itself, with no stale pixels
// of an earlier place of the overlay, and inside them the overlay's own
// picture over the view, not a copy of some other part of the screen.
//
// For the programs made with tessel_add_desktop_test (DesktopChecks.h): the
// pixels are read back from the X server. Typical use:
//
//     const OverlayPixels seen = overlayPixelsOver(view, overlay);
//     EXPECT_TRUE(seen.outside.matches()) << seen.outside.describe();
//     EXPECT_TRUE(seen.inside.matches(seen.inside.compared / 50)) << seen.inside.describe();
//
// or, with boxes and a reference of one's own, compareOutside(...).

#include "DesktopChecks.h"

#include <QDir>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>

// The outcome of comparing the screen with what it should show.
struct PixelComparison
{
    int compared = 0;  // pixels looked at
    int differing = 0; // of those, the ones that differ beyond the tolerance
    QPoint first;      // the first that differs (view pixels), with its two colours
    QRgb onScreen = 0;
    QRgb expected = 0;
    QRect spread;      // the box round all that differ

    // No more than `allowed` pixels differ, and something was compared.
    bool matches(int allowed = 0) const { return compared > 0 && differing <= allowed; }
    std::string describe() const
    {
        if (compared == 0)
            return "no pixels compared (no real desktop, or nothing on the screen there)";
        return QStringLiteral("%1 of %2 pixels differ, within %3,%4 %5x%6; the first at %7,%8: screen #%9, "
                              "expected #%10")
            .arg(differing)
            .arg(compared)
            .arg(spread.x())
            .arg(spread.y())
            .arg(spread.width())
            .arg(spread.height())
            .arg(first.x())
            .arg(first.y())
            .arg(onScreen & 0xffffff, 6, 16, QLatin1Char('0'))
            .arg(expected & 0xffffff, 6, 16, QLatin1Char('0'))
            .toStdString();
    }
};

// Paints now everything the widget's window has waiting to be painted and
// sends it to the X server, without painting anything that was not asked
// for: a pixel nobody asked to repaint stays as stale as it was. The
// screen read afterwards shows the widgets as they stand now.
inline void paintWaitingNow(QWidget *widget)
{
    QWidget *window = widget ? widget->window() : nullptr;
    if (!window || !window->isVisible())
        return;
    // A repaint at once paints every region waiting in the window, then
    // flushes the window to the server; one pixel of the frame's corner
    // is all it adds.
    window->repaint(QRect(0, 0, 1, 1));
    // The server handles requests in order: a screen read after this sees
    // the pixels just sent.
    if (xcb_connection_t *c = desktopConnection())
        xcb_flush(c);
}

// The pixels `area` (widget coordinates) of the widget shows on the screen;
// a null image where not on a real desktop.
inline QImage screenOver(const QWidget *widget, const QRect &area)
{
    if (!widget)
        return QImage();
    return desktopPixels(QRect(widget->mapToGlobal(area.topLeft()), area.size()));
}

// Compares two pictures of the same size pixel by pixel inside `where`
// (their coordinates); a pixel differs when a colour channel differs by
// more than `tolerance`.
inline PixelComparison comparePixels(const QImage &screen, const QImage &expected, const QRegion &where,
                                     int tolerance = 0)
{
    PixelComparison result;
    if (screen.isNull() || expected.isNull() || screen.size() != expected.size())
        return result;
    const QImage a = screen.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    for (const QRect &part : where & QRegion(a.rect())) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = part.left(); x <= part.right(); ++x) {
                ++result.compared;
                const QRgb p = rowA[x], q = rowB[x];
                if (std::abs(qRed(p) - qRed(q)) <= tolerance && std::abs(qGreen(p) - qGreen(q)) <= tolerance
                    && std::abs(qBlue(p) - qBlue(q)) <= tolerance)
                    continue;
                if (result.differing++ == 0) {
                    result.first = QPoint(x, y);
                    result.onScreen = p;
                    result.expected = q;
                }
                result.spread |= QRect(x, y, 1, 1);
            }
        }
    }
    return result;
}

// The screen over the view (as grabbed, the view's size) against the view's
// own rendering (`reference`, as view->grab() makes it), everywhere but
// inside `boxes` (view coordinates: the boxes an overlay covers now).
inline PixelComparison compareOutside(const QImage &screen, const QImage &reference, const QRegion &boxes)
{
    return comparePixels(screen, reference, QRegion(screen.rect()) - boxes);
}

// The view's own rendering, as it paints itself in its window: drawn at its
// place on a picture of the window's size (a line that runs past the view
// is cut at the same edges as on the screen, which sets its pixels), and
// cut out.
inline QImage ownRendering(QWidget *view)
{
    QWidget *window = view->window();
    const QPoint at = view->mapTo(window, QPoint(0, 0));
    QImage whole(window->size() * window->devicePixelRatio(), QImage::Format_RGB32);
    whole.setDevicePixelRatio(window->devicePixelRatio());
    whole.fill(Qt::white);
    view->render(&whole, at, QRegion(view->rect()), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return whole.copy(QRect(at * window->devicePixelRatio(), view->size() * window->devicePixelRatio()));
}

// The boxes a widget covers, in the coordinates of `in`: its mask's
// rectangles where it has one, else its rectangle; empty while it is hidden.
inline QRegion coveredBoxes(const QWidget *overlay, const QWidget *in)
{
    if (!overlay || !overlay->isVisible() || !in)
        return QRegion();
    const QRegion own = overlay->mask().isEmpty() ? QRegion(overlay->rect()) : overlay->mask();
    return own.translated(in->mapFromGlobal(overlay->mapToGlobal(QPoint(0, 0))));
}

// The reference with the overlay's own picture (as overlay->grab() makes
// it, transparent where it paints nothing) laid over it at `at`.
inline QImage composedOver(const QImage &reference, const QImage &overlayPicture, const QPoint &at)
{
    QImage out = reference.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&out);
    painter.drawImage(at, overlayPicture);
    return out;
}

struct OverlayPixels
{
    // Outside the overlay's boxes: the view's own rendering, pixel for pixel.
    PixelComparison outside;
    // Inside them: the overlay's picture over the view's rendering, within
    // the tolerance of the edges that the two ways of blending round
    // apart. Nothing compared while the overlay is hidden or off the view.
    PixelComparison inside;
    QImage screen;
    QImage expected;
};

// Everything at once, as the screen stands after the waiting paints: the
// screen over the whole view against the view's own rendering outside the
// overlay's boxes, and against that rendering with the overlay's picture
// over it inside them. With TESSEL_SCREENSHOT_DIR set and `name` given, the
// screen is saved there (name-screen.png), and on a mismatch the expected
// picture beside it (name-expected.png).
inline OverlayPixels overlayPixelsOver(QWidget *view, QWidget *overlay, const QString &name = QString(),
                                       int insideTolerance = 48)
{
    OverlayPixels seen;
    if (!view || !view->isVisible())
        return seen;
    paintWaitingNow(view);
    seen.screen = screenOver(view, view->rect());
    const QImage reference = ownRendering(view);
    const QRegion boxes = coveredBoxes(overlay, view) & QRegion(view->rect());
    seen.expected = reference;
    if (!boxes.isEmpty())
        seen.expected = composedOver(reference, overlay->grab().toImage(),
                                     view->mapFromGlobal(overlay->mapToGlobal(QPoint(0, 0))));
    seen.outside = compareOutside(seen.screen, reference, boxes);
    seen.inside = comparePixels(seen.screen, seen.expected, boxes, insideTolerance);
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (!name.isEmpty() && !folder.isEmpty()) {
        QDir().mkpath(folder);
        seen.screen.save(QDir(folder).filePath(name + QStringLiteral("-screen.png")));
        if (seen.outside.differing > 0 || seen.inside.differing > 0)
            seen.expected.save(QDir(folder).filePath(name + QStringLiteral("-expected.png")));
    }
    return seen;
}
