#include "ReportSurfaceView.h"

#include "ReportControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

ReportSurfaceView::ReportSurfaceView(ReportControl *owner)
    : TwipsView(owner)
    , m_owner(owner)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // The surface is several screens wide and tall: only the part on screen
    // is painted, and scrolling paints from the kept drawing.
    setPaintShownPartOnly(true);
}

void ReportSurfaceView::drawPaper(ImageSurface &paper)
{
    m_owner->drawOnPaper(paper);
}

void ReportSurfaceView::takeStrips(int bottom, int right, int cornerTop)
{
    const QSize size = fixedPaperSize().isValid() ? fixedPaperSize() : this->size();
    bottom = std::clamp(bottom, 0, size.height());
    right = std::clamp(right, 0, size.width());
    cornerTop = std::clamp(cornerTop, 0, bottom);
    m_columnStrip = paper().partImage(QRect(0, 0, size.width(), bottom));
    m_rowStrip = paper().partImage(QRect(0, 0, right, size.height()));
    m_corner = paper().partImage(QRect(0, cornerTop, right, bottom - cornerTop));
    m_cornerTop = cornerTop;
    update();
}

void ReportSurfaceView::dropStrips()
{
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

void ReportSurfaceView::paintEvent(QPaintEvent *event)
{
    TwipsView::paintEvent(event);
    if (!stripsShown())
        return;
    QPainter p(this);
    const QPoint offset = scrollOffset();
    p.drawImage(QPoint(0, -offset.y()), m_rowStrip);
    p.drawImage(QPoint(-offset.x(), 0), m_columnStrip);
    if (m_headerFrame > 0) {
        p.setPen(QPen(Qt::red, 4));
        p.drawRect(QRect(-offset.x() + 2, 2, m_columnStrip.width() - 4, m_headerFrame - 4));
    }
    p.drawImage(QPoint(0, m_cornerTop), m_corner);
}

// What the user sees at a widget point: over the strips the strips' own
// part of the surface, elsewhere the scrolled surface.
static QPointF surfacePixel(const ReportSurfaceView &view, const QPointF &pos, const QSize &column,
                            const QSize &row, bool strips)
{
    const QPoint offset = view.scrollOffset();
    if (strips) {
        if (pos.x() < row.width() && pos.y() < column.height())
            return pos;
        if (pos.y() < column.height())
            return QPointF(pos.x() + offset.x(), pos.y());
        if (pos.x() < row.width())
            return QPointF(pos.x(), pos.y() + offset.y());
    }
    return pos + QPointF(offset);
}

static int buttonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
           | (buttons & Qt::MiddleButton ? 4 : 0);
}

static int shiftCode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

void ReportSurfaceView::mousePressEvent(QMouseEvent *event)
{
    const QPointF device = surfacePixel(*this, event->position(), m_columnStrip.size(), m_rowStrip.size(), stripsShown());
    const QPointF p = paperSurface().fromDevice(device);
    m_owner->setFocus(Qt::MouseFocusReason);
    m_owner->pointerPressed(buttonCode(event->button()), shiftCode(event->modifiers()), float(p.x()), float(p.y()));
    event->accept();
}

void ReportSurfaceView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF device = surfacePixel(*this, event->position(), m_columnStrip.size(), m_rowStrip.size(), stripsShown());
    const QPointF p = paperSurface().fromDevice(device);
    m_owner->pointerMoved(buttonCode(event->buttons()), shiftCode(event->modifiers()), float(p.x()), float(p.y()));
}

void ReportSurfaceView::wheelEvent(QWheelEvent *event)
{
    int key = event->angleDelta().y() < 0 ? 40 : 38;
    m_owner->UserControl_KeyDown(key, 0);
    event->accept();
}
