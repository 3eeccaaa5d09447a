#pragma once

// A page's picture for a control that draws its whole page itself (the start
// page, the message center): it draws the page whenever its paper is made
// anew (a new page, a new size) and hands the mouse to the control.

#include "TwipsView.h"

#include <functional>

class PagePictureView : public TwipsView
{
    Q_OBJECT

public:
    explicit PagePictureView(QWidget *parent = nullptr);

    // Draws the page on the paper; unset, the paper stays blank.
    std::function<void(ImageSurface &paper)> drawPage;

signals:
    void pressed(QMouseEvent *event);
    void moved(QMouseEvent *event);

protected:
    void drawPaper(ImageSurface &paper) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
