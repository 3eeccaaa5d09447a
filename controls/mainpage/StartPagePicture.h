#pragma once

// The start page's picture: the page drawn at the widget's size whenever it
// is made anew (a resize), and the mouse handed to the control.

#include "TwipsView.h"

#include <functional>

class StartPagePicture : public TwipsView
{
    Q_OBJECT

public:
    explicit StartPagePicture(QWidget *parent = nullptr);

    std::function<void(ImageSurface &paper)> drawPage;

signals:
    void pressed(QMouseEvent *event);
    void moved(QMouseEvent *event);

protected:
    void drawPaper(ImageSurface &paper) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
