/*
 * Shows the report and keeps its header and left columns in place while the rest scrolls. The
 * owner draws on the paper; strips cut from that paper are then painted over the scrolled view.
 * Pointer positions are turned back into paper coordinates, strips included, before the owner gets
 * them. The strips are separate images, so a changed drawing shows in them only after they are
 * taken again.
 */
#include "DOLMReportSurface.h"

#include "ZRDDOLMReportControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace dolmreport {

namespace {

// One bit per button: a press passes a single button, while a move passes all that are held, so
// left and right together give 1 + 2 = 3.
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

DOLMReportSurface::DOLMReportSurface(ZRDDOLMReport *owner)
    : TwipsView(owner)
    , m_owner(owner)
{
    // Without tracking, moves would arrive only while a button is held down.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // Fifty companies make a surface several screens tall and wide: only
    // the part on screen is painted, and scrolling paints from the kept
    // drawing without drawing the report again.
    setPaintShownPartOnly(true);
    OverlayItem mark;
    mark.kind = OverlayItem::Kind::Box;
    mark.color = QColor(255, 0, 0);
    mark.penWidth = 4;
    mark.visible = false;
    m_markId = overlay().add(mark);
}

void DOLMReportSurface::drawPaper(ImageSurface &paper)
{
    m_owner->drawOnPaper(paper);
}

void DOLMReportSurface::takeStrips(int bottom, int right, int cornerTop)
{
    const QSize size = fixedPaperSize().isValid() ? fixedPaperSize() : this->size();
    bottom = std::clamp(bottom, 0, size.height());
    right = std::clamp(right, 0, size.width());
    // Limited by the bottom already clamped, so the corner's height cannot go negative: bottom 120
    // and cornerTop 150 give 120 and height 0.
    cornerTop = std::clamp(cornerTop, 0, bottom);
    m_columnStrip = paper().partImage(QRect(0, 0, size.width(), bottom));
    m_rowStrip = paper().partImage(QRect(0, 0, right, size.height()));
    m_corner = paper().partImage(QRect(0, cornerTop, right, bottom - cornerTop));
    m_cornerTop = cornerTop;
    update();
}

void DOLMReportSurface::dropStrips()
{
    m_columnStrip = m_rowStrip = m_corner = QImage();
    update();
}

void DOLMReportSurface::setStripsShown(bool shown)
{
    if (shown == m_stripsShown)
        return;
    m_stripsShown = shown;
    update();
}

void DOLMReportSurface::setHeaderFrame(int height)
{
    m_headerFrame = height;
    update();
}

void DOLMReportSurface::setMark(bool visible, const QRectF &rect)
{
    overlay().setPoints(m_markId, rect.topLeft(), rect.bottomRight());
    overlay().setVisible(m_markId, visible);
    overlayChanged();
}

// A strip ignores scrolling along the axis it is pinned on, so that offset is left out. With
// strips 60 high and 200 wide and an offset of (300, 500), (250, 30) becomes (550, 30), (50, 100)
// becomes (50, 600) and (250, 100) becomes (550, 600).
QPointF DOLMReportSurface::paperPointAt(const QPointF &pos) const
{
    const QPoint offset = scrollOffset();
    QPointF device = pos + QPointF(offset);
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

void DOLMReportSurface::paintEvent(QPaintEvent *event)
{
    TwipsView::paintEvent(event);
    if (!stripsShown())
        return;
    QPainter p(this);
    const QPoint offset = scrollOffset();
    // The order matters where the strips overlap: the column strip covers the row strip, and the
    // corner, painted last, covers both and the header frame.
    p.drawImage(QPoint(0, -offset.y()), m_rowStrip);
    p.drawImage(QPoint(-offset.x(), 0), m_columnStrip);
    if (m_headerFrame > 0) {
        p.setPen(QPen(Qt::red, 4));
        // The inset of 2 is half the pen width, which keeps the whole stroke inside the frame's
        // area.
        p.drawRect(QRect(-offset.x() + 2, 2, m_columnStrip.width() - 4, m_headerFrame - 4));
    }
    p.drawImage(QPoint(0, m_cornerTop), m_corner);
}

void DOLMReportSurface::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = paperPointAt(event->position());
    // The surface itself takes no focus, so a press hands it to the owner.
    m_owner->setFocus(Qt::MouseFocusReason);
    m_owner->pointerPressed(buttonCode(event->button()), shiftCode(event->modifiers()), float(p.x()), float(p.y()));
    event->accept();
}

void DOLMReportSurface::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = paperPointAt(event->position());
    m_owner->pointerMoved(buttonCode(event->buttons()), shiftCode(event->modifiers()), float(p.x()), float(p.y()));
}

void DOLMReportSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click comes after a press that found the area under it.
    if (event->button() == Qt::LeftButton)
        m_owner->pointerDoubleClicked();
    else
        mousePressEvent(event);
    event->accept();
}

void DOLMReportSurface::wheelEvent(QWheelEvent *event)
{
    // Each wheel event gives one key step, however large its angle.
    int key = event->angleDelta().y() < 0 ? 40 : 38;
    m_owner->UserControl_KeyDown(key, 0);
    event->accept();
}

} // namespace dolmreport
