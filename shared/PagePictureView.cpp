/*
 * Hands paper drawing to a callback and mouse presses and moves to signals; with tracking on,
 * moves arrive without a button held.
 */
#include "PagePictureView.h"

#include <QMouseEvent>

PagePictureView::PagePictureView(QWidget *parent) : TwipsView(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void PagePictureView::drawPaper(ImageSurface &paper)
{
    if (drawPage)
        drawPage(paper);
}

void PagePictureView::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event);
    event->accept();
}

void PagePictureView::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(event);
}
