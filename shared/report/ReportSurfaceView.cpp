/*
 * Shows a report's paper in a scrolling view and turns mouse input into calls on the owner. The
 * base view paints the scrolled paper, then the frozen strips go over it; pointer positions take
 * the reverse way, through paperPointAt, before the owner sees them. The strips are snapshots, so
 * they have to be taken again after a redraw of the paper to match it. The owner is called without
 * a null check and must outlive the view.
 */
#include "ReportSurfaceView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// Serves both a press, with its one button, and a move, with all the buttons held: left and middle
// together give 1 + 4 = 5.
int buttonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
           | (buttons & Qt::MiddleButton ? 4 : 0);
}

int shiftCode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

ReportSurfaceView::ReportSurfaceView(QWidget *ownerWidget, ReportSurfaceOwner *owner, bool focusOnPress)
    : TwipsView(ownerWidget)
    , m_ownerWidget(ownerWidget)
    , m_owner(owner)
    , m_focusOnPress(focusOnPress)
{
    // Tracking delivers moves with no button down as well; the owner then gets button code 0.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // The surface is several screens wide and tall: only the part on screen
    // is painted, and scrolling paints from the kept drawing.
    setPaintShownPartOnly(true);
    // The mark is added once, hidden, and its id kept; setMark only moves it and switches it on or
    // off.
    OverlayItem mark;
    mark.kind = OverlayItem::Kind::Box;
    mark.color = QColor(255, 0, 0);
    mark.penWidth = 4;
    mark.visible = false;
    m_markId = overlay().add(mark);
}

void ReportSurfaceView::drawPaper(ImageSurface &paper)
{
    m_owner->drawOnPaper(paper);
}

QRegion ReportSurfaceView::fixedRegion() const
{
    if (!stripsShown())
        return QRegion();
    // The label columns stay put across, the heading rows down.
    return QRegion(0, 0, m_rowStrip.width(), height()) + QRegion(0, 0, width(), m_columnStrip.height());
}

void ReportSurfaceView::takeStrips(int bottom, int right, int cornerTop)
{
    const QSize size = fixedPaperSize().isValid() ? fixedPaperSize() : this->size();
    bottom = std::clamp(bottom, 0, size.height());
    right = std::clamp(right, 0, size.width());
    // Clamped against the already clamped bottom, so the corner's height cannot go negative: on a
    // paper 800 high, a bottom of 900 and a cornerTop of 850 both become 800 and the corner is
    // empty.
    cornerTop = std::clamp(cornerTop, 0, bottom);
    m_columnStrip = paper().partImage(QRect(0, 0, size.width(), bottom));
    m_rowStrip = paper().partImage(QRect(0, 0, right, size.height()));
    m_corner = paper().partImage(QRect(0, cornerTop, right, bottom - cornerTop));
    m_cornerTop = cornerTop;
    update();
}

void ReportSurfaceView::dropStrips()
{
    // A null column strip alone makes stripsShown() false. The wish in m_stripsShown survives, so
    // the next takeStrips can bring the strips back by itself.
    m_columnStrip = m_rowStrip = m_corner = QImage();
    update();
}

void ReportSurfaceView::setStripsShown(bool shown)
{
    if (shown == m_stripsShown)
        return;
    m_stripsShown = shown;
    update();
}

void ReportSurfaceView::setHeaderFrame(int height)
{
    m_headerFrame = height;
    update();
}

void ReportSurfaceView::outlineOnColumnStrip(const QRect &rect, const QColor &color, int penWidth)
{
    if (m_columnStrip.isNull())
        return;
    QPainter p(&m_columnStrip);
    QPen pen(color, penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen runs inside the rectangle, so that a frame round the strip's
    // foot shows all four sides.
    const QRect inside = rect.intersected(m_columnStrip.rect());
    // The pen is centred on its path, so moving in by half its width keeps it within the
    // rectangle: a width of 4 moves each side in by 2.
    const int half = penWidth / 2;
    p.drawRect(QRectF(inside).adjusted(half, half, -half, -half));
    p.end();
    update();
}

void ReportSurfaceView::paintEvent(QPaintEvent *event)
{
    TwipsView::paintEvent(event);
    if (!stripsShown())
        return;
    QPainter p(this);
    const QPoint offset = scrollOffset();
    // Later images cover earlier ones. The row strip follows only the vertical scroll, the column
    // strip only the horizontal one, and the corner, painted last, follows neither. At an offset
    // of (200, 500) they start at (0, -500), (-200, 0) and (0, m_cornerTop).
    p.drawImage(QPoint(0, -offset.y()), m_rowStrip);
    p.drawImage(QPoint(-offset.x(), 0), m_columnStrip);
    if (m_headerFrame > 0) {
        p.setPen(QPen(Qt::red, 4));
        p.drawRect(QRect(-offset.x() + 2, 2, m_columnStrip.width() - 4, m_headerFrame - 4));
    }
    p.drawImage(QPoint(0, m_cornerTop), m_corner);
}

void ReportSurfaceView::setMark(bool visible, const QRectF &rect)
{
    overlay().setPoints(m_markId, rect.topLeft(), rect.bottomRight());
    overlay().setVisible(m_markId, visible);
    overlayChanged();
}

QPointF ReportSurfaceView::paperPointAt(const QPointF &pos) const
{
    const QPoint offset = scrollOffset();
    QPointF device = pos + QPointF(offset);
    // A strip ignores the scroll in its frozen direction, and so must the point. With a column
    // strip 60 high, a row strip 100 wide and an offset of (200, 500), (300, 30) maps to (500,
    // 30), (50, 200) to (50, 700) and (300, 200) to (500, 700).
    if (stripsShown()) {
        const bool inColumn = pos.y() < m_columnStrip.height();
        const bool inRow = pos.x() < m_rowStrip.width();
        if (inColumn && inRow)
            device = pos;
        else if (inColumn)
            device = QPointF(pos.x() + offset.x(), pos.y());
        else if (inRow)
            device = QPointF(pos.x(), pos.y() + offset.y());
    }
    return paperSurface().fromDevice(device);
}

void ReportSurfaceView::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = paperPointAt(event->position());
    if (m_focusOnPress)
        m_ownerWidget->setFocus(Qt::MouseFocusReason);
    m_owner->pointerPressed(buttonCode(event->button()), shiftCode(event->modifiers()), float(p.x()), float(p.y()));
    event->accept();
}

void ReportSurfaceView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = paperPointAt(event->position());
    // A move event carries no single button, hence buttons() here where the press uses button().
    m_owner->pointerMoved(buttonCode(event->buttons()), shiftCode(event->modifiers()), float(p.x()), float(p.y()));
}

void ReportSurfaceView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends a double click in place of the second press. Unless the owner takes it, it is
    // passed on as a press, so fast clicking loses none.
    if (event->button() != Qt::LeftButton || !m_owner->pointerDoubleClicked())
        mousePressEvent(event);
    event->accept();
}

void ReportSurfaceView::wheelEvent(QWheelEvent *event)
{
    // An ignored wheel event travels on to the parent widget.
    if (m_owner->wheelTurned(event->angleDelta().y()))
        event->accept();
    else
        event->ignore();
}
