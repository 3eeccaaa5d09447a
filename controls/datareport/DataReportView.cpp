/*
 * Turns the view's paint and mouse events into a callback and three signals, so its owner decides
 * what is drawn and what a press, move or wheel turn does.
 */
#include "DataReportView.h"

#include <QMouseEvent>
#include <QWheelEvent>

DataReportView::DataReportView(QWidget *parent)
    : TwipsView(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void DataReportView::drawPaper(ImageSurface &paper)
{
    if (m_painter)
        m_painter(paper);
}

void DataReportView::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event);
    event->accept();
}

void DataReportView::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(event);
}

void DataReportView::wheelEvent(QWheelEvent *event)
{
    emit wheeled(event);
    event->accept();
}
