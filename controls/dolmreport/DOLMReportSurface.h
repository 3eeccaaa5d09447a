#pragma once

// The summary report's surface on screen: the paper the bands are drawn on,
// shown at the control's scroll position and painted only where it shows;
// over it, while the report is scrolled, the frozen heading strip, company
// column and corner (copies of the paper's top rows and left columns); the
// red outline of the current highlight. Mouse events go to the control in
// the paper's twips.

#include "TwipsView.h"

#include <QImage>

namespace dolmreport {

class ZRDDOLMReport;

class DOLMReportSurface : public TwipsView
{
public:
    explicit DOLMReportSurface(ZRDDOLMReport *owner);

    // The strips, taken from the paper after a draw: the heading rows (0 to
    // bottom, pixels), the company column (0 to right) and the corner over
    // the column from cornerTop down.
    void takeStrips(int bottom, int right, int cornerTop);
    void dropStrips();
    void setStripsShown(bool shown);
    bool stripsShown() const { return m_stripsShown && !m_columnStrip.isNull(); }
    // A red frame round the header part of the heading strip (height in
    // pixels); 0 for none.
    void setHeaderFrame(int height);
    int headerFrame() const { return m_headerFrame; }
    // The highlight outline, in paper twips.
    void setMark(bool visible, const QRectF &rect);
    // The paper point under a widget point (the strips' own part of the
    // paper over the strips).
    QPointF paperPointAt(const QPointF &widgetPos) const;

protected:
    void drawPaper(ImageSurface &paper) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    ZRDDOLMReport *m_owner;
    QImage m_columnStrip, m_rowStrip, m_corner;
    int m_cornerTop = 0;
    bool m_stripsShown = false;
    int m_headerFrame = 0;
    int m_markId = -1;
};

} // namespace dolmreport
