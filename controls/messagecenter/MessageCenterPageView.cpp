/*
 * Hands each press and move on through its signals and each paper to the drawPage callback;
 * tracking is on so moves arrive without a button held.
 */
#include "MessageCenterPageView.h"

#include <QMouseEvent>

MessageCenterPageView::MessageCenterPageView(QWidget *parent) : TwipsView(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void MessageCenterPageView::drawPaper(ImageSurface &paper)
{
    if (drawPage)
        drawPage(paper);
}

void MessageCenterPageView::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event);
    event->accept();
}

void MessageCenterPageView::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(event);
}
