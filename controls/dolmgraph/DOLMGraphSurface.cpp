/*
 * Connects the control's drawing to a view and sends pointer input back. The owner is asked to
 * draw the paper, while the mouse handlers turn positions into page units and Qt's flags into
 * small bit codes before calling the owner. The outline is one overlay item, added in the
 * constructor and from then on only moved, shown or hidden through its id.
 */
#include "DOLMGraphSurface.h"

#include "ZRDDOLMGraph.h"

#include <QMouseEvent>

namespace dolmgraph {

namespace {

// The bits add up: left and middle held together give 1 + 4 = 5.
int graphButtonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
           | (buttons & Qt::MiddleButton ? 4 : 0);
}

int graphShiftCode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

DOLMGraphSurface::DOLMGraphSurface(ZRDDOLMGraph *owner)
    : TwipsView(owner)
    , m_owner(owner)
{
    setMouseTracking(true);
    // The view takes no focus itself; a press passes it to the owner.
    setFocusPolicy(Qt::NoFocus);
    OverlayItem mark;
    mark.kind = OverlayItem::Kind::Box;
    mark.color = QColor(255, 0, 0);
    mark.penWidth = 4;
    mark.visible = false;
    m_markId = overlay().add(mark);
}

void DOLMGraphSurface::setMark(bool visible, const QRectF &rect)
{
    overlay().setPoints(m_markId, rect.topLeft(), rect.bottomRight());
    overlay().setVisible(m_markId, visible);
    overlayChanged();
}

void DOLMGraphSurface::drawPaper(ImageSurface &paper)
{
    m_owner->drawOnPaper(paper);
}

void DOLMGraphSurface::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = toUser(event->position());
    m_owner->setFocus(Qt::MouseFocusReason);
    m_owner->pointerPressed(graphButtonCode(event->button()), graphShiftCode(event->modifiers()), float(p.x()),
                            float(p.y()));
    event->accept();
}

void DOLMGraphSurface::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = toUser(event->position());
    // A move reports the buttons held down, 0 for none, where a press reports just the button that
    // caused it.
    m_owner->pointerMoved(graphButtonCode(event->buttons()), graphShiftCode(event->modifiers()), float(p.x()),
                          float(p.y()));
}

} // namespace dolmgraph
