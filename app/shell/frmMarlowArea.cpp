// The main window's client area: the frame lines, the logo box and the band
// between the left panel and the view area, which the user drags to size the
// panel.

#include "frmMarlowImpl.h"

// ---------------------------------------------------------------------------
// The client area

void MainViewArea::paintEvent(QPaintEvent *)
{
    // Until the first layout has run, the layout holds no positions worth drawing.
    if (!m_owner.d->laidOut)
        return;
    const MainWindowLayout &l = m_owner.d->layout;
    const double tpp = m_owner.twipsPerPixel();
    // The layout is in twips and the painter in pixels: at 96 dpi a pixel is 15 twips, so 300
    // twips become 20 pixels.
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
    // Runs 20 twips past the right edge, a little over one pixel at 96 dpi.
    line(white, l.leftX, l.bottomY, l.rightX + 20.0, l.bottomY);

    // The keyboard focus's frame round the view or the message center that
    // holds it: these draw no focus of their own.
    const int width = focusFrameWidth();
    // The panel and frame are recorded as they are drawn, because updateFocusFrame compares
    // against them to know which old frame to erase.
    m_owner.d->framedPanel = m_owner.panelWithFocus();
    const QRect frame = m_owner.d->framedPanel ? focusFrameAround(m_owner.d->framedPanel->geometry(), width) : QRect();
    m_owner.d->focusFrame = frame;
    if (!frame.isEmpty()) {
        for (const QRect &r : focusFrameRegion(frame, width))
            p.fillRect(r, palette().color(QPalette::Highlight));
    }
}

// ---------------------------------------------------------------------------
// The keyboard focus in the view area

QWidget *frmMarlow::panelWithFocus() const
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != this)
        return nullptr;
    QWidget *panel = focus;
    // Climbs from the focused widget to the direct child of the view area that contains it; a
    // focus outside the area ends at null.
    while (panel && panel->parentWidget() != d->area)
        panel = panel->parentWidget();
    if (!panel || panel->isHidden())
        return nullptr;
    if (panel == d->messageCenterWidget)
        return panel;
    for (const auto &[kind, widget] : d->viewWidgets) {
        if (widget == panel)
            return panel;
    }
    return nullptr;
}

// Only schedules the repaint; paintEvent stores the new frame. With a width of 3, a 200 by 100
// panel at (100, 50) gets a 206 by 106 frame at (97, 47), and just the rings of the old and new
// frames are redrawn, not the views inside them.
void frmMarlow::updateFocusFrame()
{
    const int width = d->area->focusFrameWidth();
    QWidget *panel = panelWithFocus();
    const QRect next = panel ? MainViewArea::focusFrameAround(panel->geometry(), width) : QRect();
    if (next == d->focusFrame)
        return;
    d->area->update(MainViewArea::focusFrameRegion(d->focusFrame, width)
                    + MainViewArea::focusFrameRegion(next, width));
}

void frmMarlow::followMessageCenterCover()
{
    const bool covered = d->messageCenterWidget && !d->messageCenterWidget->isHidden();
    // Acts only when the cover changes, so repeated calls do not pull the focus about.
    if (covered == m_listBar->isCovered())
        return;
    m_listBar->setCovered(covered);
    QWidget *focus = QApplication::focusWidget();
    if (covered && focus && m_listBar->isAncestorOf(focus))
        d->messageCenterWidget->setFocus(Qt::OtherFocusReason);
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

    // Inside the band the pointer moves nothing; the panel follows once it passes either edge. To
    // the right the panel stops at a fifth of the outer width and the drag ends there: with 15000
    // twips outside, a pointer at 3200 gives a panel of 3000.
    if (panelDrag && (x > l.leftX || x < l.markX)) {
        const double outerWidth = width() * tpp + windowChromeWidth;
        if (x > l.leftX && x > 0.2 * outerWidth) {
            x = 0.2 * outerWidth;
            endDrag();
        }
        m_owner.LayoutMainWindow(float(x));
    }
    // The cursor is also state: mousePressEvent starts a drag only while this sizing shape is set.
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
    // A drag already ended at the width limit leaves nothing to do here.
    if (event->button() == Qt::LeftButton && panelDrag)
        endDrag();
}

void MainViewArea::endDrag()
{
    panelDrag = false;
    // Repaints the band in its raised colours.
    update();
}
