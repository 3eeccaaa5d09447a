#pragma once

// The message center's page picture: it draws the page whenever its paper is
// made anew (a new page, a new size) and hands the mouse to the control.

#include "TwipsView.h"

#include <functional>

class MessageCenterPageView : public TwipsView
{
    Q_OBJECT

public:
    explicit MessageCenterPageView(QWidget *parent = nullptr);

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
