/*
 * Passes mouse presses, moves and wheel turns on as signals that carry the event pointer, so a
 * connected slot must use it before the handler returns.
 */
#include "ReportPageView.h"

#include <QMouseEvent>
#include <QWheelEvent>

ReportPageView::ReportPageView(QWidget *parent)
    : TwipsView(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void ReportPageView::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event);
    event->accept();
}

void ReportPageView::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(event);
}

void ReportPageView::wheelEvent(QWheelEvent *event)
{
    emit wheeled(event);
    event->accept();
}
