#pragma once

// The report's surface on screen: the paper the bands are drawn on, shown
// at the control's scroll position, with the frozen heading strips (copies
// of the top rows and the left columns of the paper) over it while the
// report is scrolled, and the highlight mark as an overlay. Mouse events go
// to the control in surface units.

#include "TwipsView.h"

#include <QImage>

class ReportControl;

class ReportSurfaceView : public TwipsView
{
public:
    explicit ReportSurfaceView(ReportControl *owner);

    // The strips, taken from the paper after a draw: the heading rows
    // (0 to bottom, pixels) and the label columns (0 to right), and the
    // corner over the labels from cornerTop down.
    void takeStrips(int bottom, int right, int cornerTop);
    void dropStrips();
    void setStripsShown(bool shown);
    bool stripsShown() const { return m_stripsShown && !m_columnStrip.isNull(); }
    // A red frame round the header part of the heading strip (height in
    // pixels), 0 for none.
    void setHeaderFrame(int height);

protected:
    void drawPaper(ImageSurface &paper) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    ReportControl *m_owner;
    QImage m_columnStrip, m_rowStrip, m_corner;
    int m_cornerTop = 0;
    bool m_stripsShown = false;
    int m_headerFrame = 0;
};
