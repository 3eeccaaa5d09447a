// The main window's client area: the frame lines, the logo box and the band
// between the left panel and the view area, which the user drags to size the
// panel.

#include "frmMarlowImpl.h"

// ---------------------------------------------------------------------------
// The client area

void MainViewArea::paintEvent(QPaintEvent *)
{
    if (!m_owner.d->laidOut)
        return;
    const MainWindowLayout &l = m_owner.d->layout;
    const double tpp = m_owner.twipsPerPixel();
    auto px = [tpp](double twips) { return twips / tpp; };
    QPainter p(this);
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    auto line = [&](const QColor &colour, double x1, double y1, double x2, double y2) {
        p.setPen(QPen(colour, 1));
        p.drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
    };
    // The logo box: white on three sides, black below.
    const QRectF box = l.logoBox;
    line(white, box.left(), box.top(), box.left(), box.bottom());
    line(white, box.right(), box.top(), box.right(), box.bottom());
    line(white, box.left(), box.top(), box.right(), box.top());
    line(black, box.left(), box.bottom(), box.right(), box.bottom());
    // The band (raised, or pressed while dragged) and the frame.
    line(panelDrag ? black : white, l.markX, l.topY, l.markX, l.bottomY);
    line(panelDrag ? white : black, l.leftX, l.topY, l.leftX, l.bottomY);
    line(black, l.leftX, l.topY, l.rightX, l.topY);
    line(white, l.rightX, l.topY, l.rightX, l.bottomY);
    line(white, l.leftX, l.bottomY, l.rightX + 20.0, l.bottomY);
}

void MainViewArea::resizeEvent(QResizeEvent *)
{
    m_owner.LayoutMainWindow(0);
}

void MainViewArea::mouseMoveEvent(QMouseEvent *event)
{
    const MainWindowLayout &l = m_owner.d->layout;
    const double tpp = m_owner.twipsPerPixel();
    double x = event->position().x() * tpp;
    const double y = event->position().y() * tpp;
    const bool overBand = l.topY < y && y < l.bottomY && l.markX < x && x < l.leftX;

    if (panelDrag && (x > l.leftX || x < l.markX)) {
        const double outerWidth = width() * tpp + windowChromeWidth;
        if (x > l.leftX && x > 0.2 * outerWidth) {
            x = 0.2 * outerWidth;
            endDrag();
        }
        m_owner.LayoutMainWindow(float(x));
    }
    if (overBand || panelDrag)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

void MainViewArea::mousePressEvent(QMouseEvent *)
{
    if (sizingPointer()) {
        panelDrag = true;
        update();
    }
}

void MainViewArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && panelDrag)
        endDrag();
}

void MainViewArea::endDrag()
{
    panelDrag = false;
    update();
}
