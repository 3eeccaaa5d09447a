#include "frmSplash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

frmSplash::frmSplash(const QPixmap &picture, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(picture)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen && screen->logicalDotsPerInch() > 0 ? screen->logicalDotsPerInch() : 96.0;
    const QSize size(qRound(widthTwips * dpi / 1440.0), qRound(heightTwips * dpi / 1440.0));
    setFixedSize(size);
    if (screen) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

void frmSplash::paintEvent(QPaintEvent *)
{
    // Stretched over the whole window whatever the picture's aspect ratio.
    QPainter painter(this);
    painter.drawPixmap(rect(), m_picture);
}
