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

QPointF TwipsView::toTwips(const QPointF &widgetPos) const
{
    return QPointF(widgetPos.x() * m_paper.TwipsPerPixelX(), widgetPos.y() * m_paper.TwipsPerPixelY());
}

QPointF TwipsView::toUser(const QPointF &widgetPos) const
{
    return m_paper.fromDevice(widgetPos);
}

int TwipsView::overlayItemAt(const QPointF &widgetPos, double tolerancePixels) const
{
    return m_overlay.itemAt(widgetPos, tolerancePixels, this);
}

void TwipsView::drawPaper(ImageSurface &)
{
}

void TwipsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_paper.resize(event->size());
    drawPaper(m_paper);
    ++m_paperDraws;
    emit paperResized();
    paperChanged();
}

void TwipsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_paper.image());
    m_overlay.paint(painter);
}
