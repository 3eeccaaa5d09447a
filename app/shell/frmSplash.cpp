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

void frmSplash::setStatus(const QString &text)
{
    if (text == m_status)
        return;
    m_status = text;
    update();
}

void frmSplash::paintEvent(QPaintEvent *)
{
    // Stretched over the whole window whatever the picture's aspect ratio.
    QPainter painter(this);
    if (m_picture.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(rect(), m_picture);
    if (m_status.isEmpty())
        return;
    // Light text on a dark band across the foot, where the picture says
    // what the start does, which reads on any picture: a fifth of the
    // window, or as tall as the wrapped text needs.
    const int margin = fontMetrics().height() / 2;
    const QRect room = rect().adjusted(2 * margin, 0, -2 * margin, 0);
    const QRect needed = fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, m_status);
    const int height = qMin(qMax(needed.height() + 2 * margin, this->height() / 5), this->height());
    const QRect band(0, this->height() - height, width(), height);
    painter.fillRect(band, QColor(0, 0, 0, 230));
    painter.setPen(Qt::white);
    painter.drawText(band.adjusted(2 * margin, margin, -2 * margin, -margin), Qt::AlignCenter | Qt::TextWordWrap,
                     m_status);
}
