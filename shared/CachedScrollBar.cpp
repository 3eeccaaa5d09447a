#include "CachedScrollBar.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>

namespace {

// Rows the raster painter fills on the calling thread (more are split over
// worker threads).
constexpr int Band = 64;

} // namespace

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

void CachedScrollBar::paintEvent(QPaintEvent *event)
{
    // Under the pointer or held, the bar shows which part is hovered or
    // pressed: Qt paints it then, as it changes with every move.
    if (underMouse() || isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton) {
        m_picture = QImage();
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const qreal ratio = devicePixelRatio();
    // Everything of the option the style reads, and which style it is.
    QByteArray key;
    {
        QDataStream out(&key, QIODevice::WriteOnly);
        out << option.rect << int(option.state) << int(option.direction) << option.palette.cacheKey()
            << int(option.subControls) << int(option.activeSubControls) << int(option.orientation)
            << option.minimum << option.maximum << option.sliderPosition << option.sliderValue
            << option.singleStep << option.pageStep << option.upsideDown << ratio
            << quintptr(static_cast<const void *>(style()));
    }
    if (key != m_key || m_picture.isNull()) {
        m_key = key;
        m_picture = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        // Drawn a band of rows at a time, each on a picture of its own
        // height: the style's fills then stay on this thread (the painter
        // limits them to the picture, whatever clip the style sets).
        const int rows = m_picture.height();
        QImage part(m_picture.width(), std::min(rows, Band), QImage::Format_ARGB32_Premultiplied);
        part.setDevicePixelRatio(ratio);
        for (int top = 0; top < rows; top += Band) {
            part.fill(Qt::transparent);
            {
                QPainter painter(&part);
                painter.translate(0, -top / ratio);
                style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
            }
            const int height = std::min(Band, rows - top);
            for (int y = 0; y < height; ++y)
                std::memcpy(m_picture.scanLine(top + y), part.constScanLine(y), size_t(m_picture.bytesPerLine()));
        }
        ++m_pictures;
    }
    // In bands: a blend of more rows at once would be split over worker
    // threads again.
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QRect shown = event->rect();
    for (int top = shown.top(); top <= shown.bottom(); top += Band) {
        const QRect part(shown.left(), top, shown.width(), std::min(Band, shown.bottom() + 1 - top));
        painter.drawImage(part, m_picture, QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
    }
}

void CachedScrollBar::wheelEvent(QWheelEvent *event)
{
    const QPoint turn = event->angleDelta();
    // A wheel turned sideways moves a horizontal bar; either moves a bar
    // when the other is still.
    const int along = orientation() == Qt::Vertical ? (turn.y() ? turn.y() : turn.x())
                                                    : (turn.x() ? turn.x() : turn.y());
    if (along == 0 || !isEnabled()) {
        event->ignore();
        return;
    }
    // Turned towards the user (a negative angle): down, or to the right.
    triggerAction(along < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    event->accept();
}
