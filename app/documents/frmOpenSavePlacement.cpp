#include "frmOpenSavePlacement.h"

#include "WindowFrame.h"
#include "ZRDRegistry.h"

#include <QRectF>
#include <QScreen>
#include <QWidget>

namespace frmOpenSavePlacement {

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
    // however long its texts): a smaller window would cut its panel.
    window.setMinimumSize(
        QSize(qRound(kMinimumTwips / tpp), qRound(kMinimumTwips / tpp)).expandedTo(window.minimumSizeHint()));
    const QSize design(qRound(ZRDRegistry::DialogBoxWidth / tpp), qRound(ZRDRegistry::DialogBoxHeight / tpp));
    placeWindow(window, QRectF(left / tpp, top / tpp, width / tpp, height / tpp), true,
                design.expandedTo(window.minimumSize()));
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
