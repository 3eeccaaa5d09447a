#include "frmSplash.h"

#include <QCoreApplication>
#include <QEvent>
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
    // Every window's show passes here while the splash lives: the splash
    // hides before a window that asks the user is put on the screen.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        m_watching = true;
    }
}

frmSplash::~frmSplash()
{
    stopWatching();
}

bool frmSplash::asksTheUser(const QWidget *window)
{
    if (!window || !window->isWindow())
        return false;
    if (window->isModal())
        return true;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Dialog || type == Qt::Sheet;
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    // The show event comes before the window is mapped, so the window
    // manager never stacks it under the splash.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()
        && asksTheUser(static_cast<QWidget *>(watched))) {
        stopWatching();
        hide();
    }
    return false;
}

void frmSplash::stopWatching()
{
    if (!m_watching)
        return;
    m_watching = false;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void frmSplash::paintEvent(QPaintEvent *)
{
    // Stretched over the whole window whatever the picture's aspect ratio.
    QPainter painter(this);
    painter.drawPixmap(rect(), m_picture);
}
