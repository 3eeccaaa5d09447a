#pragma once

// The data report's picture on screen: the report surface, scrolled by the
// control, with the red band outline over it. It draws through the
// control's pass when its paper is made anew and hands mouse events to the
// control.

#include "TwipsView.h"

#include <functional>

class DataReportView : public TwipsView
{
    Q_OBJECT

public:
    explicit DataReportView(QWidget *parent = nullptr);

    // Draws the whole paper (the control's screen pass).
    void setPainter(std::function<void(ImageSurface &)> painter) { m_painter = std::move(painter); }

signals:
    void pressed(QMouseEvent *event);
    void moved(QMouseEvent *event);
    void wheeled(QWheelEvent *event);

protected:
    void drawPaper(ImageSurface &paper) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    std::function<void(ImageSurface &)> m_painter;
};
