#include "frmOpenSavePlacement.h"

#include "WindowFrame.h"
#include "ZRDRegistry.h"

#include <QEvent>
#include <QRectF>
#include <QScreen>
#include <QWidget>

namespace frmOpenSavePlacement {

namespace {

// No smaller than kMinimumTwips nor than the window's layout needs.
QSize leastSize(const QWidget &window, double twipsPerPixel)
{
    const int least = qRound(kMinimumTwips / twipsPerPixel);
    return QSize(least, least).expandedTo(window.minimumSizeHint());
}

// Keeps an open window no smaller than its layout needs: its company list,
// refilled or with a column widened for a row scrolled into view, may need
// more than the window took when it was placed, and a window held to that
// would cut its panel at the right.
class LeastSizeKeeper : public QObject
{
public:
    explicit LeastSizeKeeper(QWidget &window) : QObject(&window)
    {
        setObjectName(QStringLiteral("LeastSizeKeeper"));
        window.installEventFilter(this);
    }

    static void keep(QWidget &window)
    {
        if (!window.findChild<QObject *>(QStringLiteral("LeastSizeKeeper"), Qt::FindDirectChildrenOnly))
            new LeastSizeKeeper(window);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window smaller than its new minimum grows to it (the window is
        // kept on the screen as it grows, placeWindow below). A minimum is
        // only ever raised here: a window may keep a larger one of its own.
        if (event->type() == QEvent::LayoutRequest && watched->isWidgetType()) {
            auto &window = *static_cast<QWidget *>(watched);
            window.setMinimumSize(window.minimumSize().expandedTo(leastSize(window, twipsPerPixel(window))));
        }
        return false;
    }
};

} // namespace

double twipsPerPixel(const QWidget &window)
{
    const QScreen *screen = window.screen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void restore(QWidget &window, ZRDRegistry &settings, qint32 key, QString &columnWidths, QString &folder,
             QString &secondColumnWidths)
{
    float left = 0, top = 0, width = 0, height = 0;
    settings.GetOpenSavePos(key, left, top, width, height, columnWidths, folder, secondColumnWidths);
    const double tpp = twipsPerPixel(window);
    // No smaller than its layout needs (the columns of a company list whole,
    // however long its texts), now and while it is open: a smaller window
    // would cut its panel.
    window.setMinimumSize(leastSize(window, tpp));
    LeastSizeKeeper::keep(window);
    const QSize design(qRound(ZRDRegistry::DialogBoxWidth / tpp), qRound(ZRDRegistry::DialogBoxHeight / tpp));
    placeWindow(window, QRectF(left / tpp, top / tpp, width / tpp, height / tpp), true,
                design.expandedTo(window.minimumSize()), KeepOnScreen::AlsoWhenItGrows);
}

void moveClientTo(QWidget &window, float left, float top)
{
    const double tpp = twipsPerPixel(window);
    window.adjustSize();
    placeWindow(window, QRectF(left / tpp, top / tpp, 0, 0), false, window.size());
}

void store(const QWidget &window, ZRDRegistry &settings, qint32 key, const QString &columnWidths,
           const QString &folder, const QString *secondColumnWidths)
{
    const double tpp = twipsPerPixel(window);
    const QRect box = window.geometry();
    const float left = float(box.x() * tpp);
    const float top = float(box.y() * tpp);
    const float width = float(box.width() * tpp);
    const float height = float(box.height() * tpp);
    if (secondColumnWidths)
        settings.SetOpenSavePos(key, left, top, width, height, columnWidths, folder, *secondColumnWidths);
    else
        settings.SetOpenSavePos(key, left, top, width, height, columnWidths, folder);
}

} // namespace frmOpenSavePlacement
