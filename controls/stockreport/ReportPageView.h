#pragma once

// The report's picture on screen: the page's kept drawing, scrolled by the
// control, of which only the part in view is painted, with the section
// outline over it. It draws nothing by itself (the control draws the page
// when something changed) and hands mouse events to the control.

#include "TwipsView.h"

class ReportPageView : public TwipsView
{
    Q_OBJECT

public:
    explicit ReportPageView(QWidget *parent = nullptr);

signals:
    void pressed(QMouseEvent *event);
    void moved(QMouseEvent *event);
    void wheeled(QWheelEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
