/*
 * Passes paper drawing to a callback and mouse events to signals; tracking is on so that moves
 * arrive without a pressed button.
 */
#include "StartPagePicture.h"

#include <QMouseEvent>

StartPagePicture::StartPagePicture(QWidget *parent) : TwipsView(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void StartPagePicture::drawPaper(ImageSurface &paper)
{
    if (drawPage)
        drawPage(paper);
}

void StartPagePicture::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event);
    event->accept();
}

void StartPagePicture::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(event);
}
