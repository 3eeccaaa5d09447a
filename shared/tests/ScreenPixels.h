#pragma once

// What the screen shows of a widget, against a fresh paint of it. A widget
// that moves pixels on the screen to scroll (and paints only what comes
// into view) shows what its paint would show only if every pixel it moved
// belongs where it went; a fresh paint (QWidget::grab) draws everything
// anew. On the X server of run-on-desktop.sh the screen is the server's
// pixels; on the offscreen platform it is the window's backing store as the
// program last painted it, which takes the same moves.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

// The screen's pixels under the widget (RGB), null when they cannot be
// read (not shown, not on one window's exposed area).
inline QImage screenPixelsOf(QWidget *widget)
{
    if (!widget || !widget->isVisible() || !widget->window()->windowHandle()
        || !widget->window()->windowHandle()->isExposed())
        return QImage();
    QCoreApplication::processEvents();
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QImage();
    return screen->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// "" when the screen shows what a fresh paint of the widget shows, else how
// many pixels differ and where the first is. With a folder, both pictures
// are saved there as <name>-screen.png and <name>-fresh.png.
inline std::string screenAgainstFreshPaint(QWidget *widget, const QString &folder = QString(),
                                           const QString &name = QString())
{
    const QImage shown = screenPixelsOf(widget);
    if (shown.isNull())
        return "the screen under the widget could not be read";
    const QImage fresh = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (!folder.isEmpty() && !name.isEmpty()) {
        shown.save(QDir(folder).filePath(name + QStringLiteral("-screen.png")));
        fresh.save(QDir(folder).filePath(name + QStringLiteral("-fresh.png")));
    }
    if (shown.size() != fresh.size())
        return "the screen shows " + std::to_string(shown.width()) + "x" + std::to_string(shown.height())
               + ", the widget is " + std::to_string(fresh.width()) + "x" + std::to_string(fresh.height());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < fresh.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(fresh.constScanLine(y));
        for (int x = 0; x < fresh.width(); ++x) {
            if (a[x] != b[x]) {
                if (!differing)
                    first = QPoint(x, y);
                ++differing;
            }
        }
    }
    if (!differing)
        return std::string();
    return std::to_string(differing) + " pixels differ from a fresh paint, the first at " + std::to_string(first.x())
           + "," + std::to_string(first.y());
}

// The keys (VB key codes) of a scroll right to the end and back left, a
// step a key, then a few turns down and up among them: each picture they
// leave must be what a fresh paint shows.
inline std::vector<int> scrollThereAndBackKeys(int maximum, int singleStep)
{
    std::vector<int> keys;
    for (int at = 0; at < maximum; at += std::max(1, singleStep))
        keys.push_back(39);
    keys.insert(keys.end(), keys.size(), 37);
    keys.insert(keys.end(), {40, 39, 39, 40, 37, 38, 37});
    return keys;
}
