#pragma once

// A report's surface on screen: the paper the report is drawn on, shown at
// the control's scroll position; over it, while the report is scrolled,
// the frozen heading strips (copies of the paper's top rows and left
// columns) when the report takes them, and the red outline of the current
// highlight as an overlay. Mouse events go to the owner in the paper's
// twips.

#include "TwipsView.h"

#include <QImage>

class QWidget;

// What the surface asks of the control that owns it.
class ReportSurfaceOwner
{
public:
    // Draws the whole paper (the view's drawing).
    virtual void drawOnPaper(ImageSurface &paper) = 0;
    // The pointer at a paper position: a move or a press (1 left, 2 right,
    // 4 middle; shift 1, ctrl 2, alt 4).
    virtual void pointerPressed(int button, int shift, float x, float y) = 0;
    virtual void pointerMoved(int button, int shift, float x, float y) = 0;
    // A left double click after the press that found the area under it;
    // false lets the view take it as one more press.
    virtual bool pointerDoubleClicked() { return false; }
    // The wheel turned by angleDelta (120 a notch, up above 0); false leaves
    // the event to the parent widgets.
    virtual bool wheelTurned(int angleDelta)
    {
        Q_UNUSED(angleDelta);
        return false;
    }

protected:
    ~ReportSurfaceOwner() = default;
};

class ReportSurfaceView : public TwipsView
{
public:
    // focusOnPress: a press gives the owner widget the keyboard focus.
    ReportSurfaceView(QWidget *ownerWidget, ReportSurfaceOwner *owner, bool focusOnPress = true);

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
    int headerFrame() const { return m_headerFrame; }
    // Draws the outline of a rectangle (pixels of the paper) on the heading
    // strip itself, the pen inside the rectangle's part on the strip; it
    // stays until the next takeStrips.
    void outlineOnColumnStrip(const QRect &rect, const QColor &color, int penWidth);
    const QImage &columnStrip() const { return m_columnStrip; }
    const QImage &rowStrip() const { return m_rowStrip; }
    // The highlight outline, in paper twips.
    void setMark(bool visible, const QRectF &rect);
    // The paper point under a widget point (over the strips, the strips'
    // own part of the paper).
    QPointF paperPointAt(const QPointF &widgetPos) const;

protected:
    void drawPaper(ImageSurface &paper) override;
    QRegion fixedRegion() const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QWidget *m_ownerWidget;
    ReportSurfaceOwner *m_owner;
    bool m_focusOnPress;
    QImage m_columnStrip, m_rowStrip, m_corner;
    int m_cornerTop = 0;
    bool m_stripsShown = false;
    int m_headerFrame = 0;
    int m_markId = -1;
};
