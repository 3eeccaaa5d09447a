#include "TwipsView.h"

#include <QPainter>
#include <QResizeEvent>

TwipsView::TwipsView(QWidget *parent)
    : QWidget(parent)
    , m_paper(QSize(1, 1))
{
    // The paper covers the whole widget: nothing below needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TwipsView::~TwipsView() = default;

void TwipsView::paperChanged()
{
    m_overlay.setMapping(m_paper.userToDevice());
    update();
}

void TwipsView::overlayChanged()
{
    update();
}

void TwipsView::setFixedPaperSize(const QSize &sizePixels)
{
    m_fixedPaperSize = sizePixels.isEmpty() ? QSize() : sizePixels;
    // A paper that follows the widget shows whole.
    if (!m_fixedPaperSize.isValid())
        m_paper.dropWindow();
    redrawPaper(m_fixedPaperSize.isValid() ? m_fixedPaperSize : size());
}

void TwipsView::setScrollOffset(const QPoint &offset)
{
    if (offset == m_scrollOffset)
        return;
    m_scrollOffset = offset;
    followShownPart();
    update();
}

void TwipsView::setPaintShownPartOnly(bool on)
{
    if (on == m_shownPartOnly)
        return;
    m_shownPartOnly = on;
    if (on)
        followShownPart();
    else
        m_paper.dropWindow();
    update();
}

void TwipsView::followShownPart()
{
    if (!m_shownPartOnly || !m_fixedPaperSize.isValid())
        return;
    const QRect shown = QRect(m_scrollOffset, size()) & QRect(QPoint(0, 0), m_fixedPaperSize);
    m_paper.setWindow(shown.isEmpty() ? QRect(m_scrollOffset, QSize(0, 0)) : shown);
}

QPointF TwipsView::toTwips(const QPointF &widgetPos) const
{
    const QPointF p = paperPoint(widgetPos);
    return QPointF(p.x() * m_paper.TwipsPerPixelX(), p.y() * m_paper.TwipsPerPixelY());
}

QPointF TwipsView::toUser(const QPointF &widgetPos) const
{
    return m_paper.fromDevice(paperPoint(widgetPos));
}

int TwipsView::overlayItemAt(const QPointF &widgetPos, double tolerancePixels) const
{
    return m_overlay.itemAt(paperPoint(widgetPos), tolerancePixels, this);
}

void TwipsView::redrawPaper(const QSize &sizePixels)
{
    m_paper.resize(sizePixels);
    followShownPart();
    drawPaper(m_paper);
    ++m_paperDraws;
    emit paperResized();
    paperChanged();
}

void TwipsView::drawPaper(ImageSurface &)
{
}

void TwipsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_fixedPaperSize.isValid()) {
        followShownPart();
        return;
    }
    redrawPaper(event->size());
}

void TwipsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Outside a fixed paper the view is white.
    if (m_fixedPaperSize.isValid())
        painter.fillRect(rect(), Qt::white);
    painter.translate(-m_scrollOffset);
    painter.drawImage(QPointF(m_paper.window().topLeft()), m_paper.image());
    m_overlay.paint(painter);
}
