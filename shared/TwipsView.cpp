#include "TwipsView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

TwipsView::TwipsView(QWidget *parent)
    : QWidget(parent)
    , m_paper(QSize(1, 1))
{
    // The paper covers the whole widget: nothing below needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_paper.keepDrawingOnly();
}

TwipsView::~TwipsView() = default;

void TwipsView::paperChanged()
{
    m_overlay.setMapping(m_paper.userToDevice());
    m_overlayShapes = overlayShapes();
    // A draw made inside a paint event is being painted already.
    if (!m_drawing)
        update();
}

QVector<TwipsView::OverlayShape> TwipsView::overlayShapes() const
{
    QVector<OverlayShape> shapes;
    for (int id : m_overlay.ids()) {
        const OverlayItem *item = m_overlay.item(id);
        if (!item || !item->visible)
            continue;
        OverlayShape shape;
        // A pen's reach past the geometry, and a pixel for rounding.
        const int reach = std::max(1, item->penWidth) + 2;
        if (item->kind == OverlayItem::Kind::Line) {
            // A long sloping line covers a thin band, not its whole box:
            // short pieces of it, each with its own box.
            const QPointF a = m_overlay.mapping().map(item->p1), b = m_overlay.mapping().map(item->p2);
            const int pieces = std::clamp(int(QLineF(a, b).length() / 24), 1, 64);
            for (int n = 0; n < pieces; ++n) {
                const QPointF from = a + (b - a) * (double(n) / pieces), to = a + (b - a) * (double(n + 1) / pieces);
                shape.area += QRectF(from, to).normalized().toAlignedRect().adjusted(-reach, -reach, reach, reach);
            }
        } else {
            shape.area = m_overlay.deviceBounds(id, this).toAlignedRect().adjusted(-reach, -reach, reach, reach);
        }
        shape.look = qHashMulti(0, int(item->kind), item->p1.x(), item->p1.y(), item->p2.x(), item->p2.y(),
                                item->color.rgba(), item->penWidth, int(item->penStyle), item->fillColor.rgba(),
                                item->text, item->font.name, item->font.size, item->font.bold, item->font.italic,
                                int(item->align), item->markerSize);
        shapes.append(shape);
    }
    return shapes;
}

void TwipsView::overlayChanged()
{
    // Items are compared in drawing order (an owner that fills its overlay
    // anew after a change gives the same order): a drag step repaints where
    // the moved items were and are, not the page under the rest.
    const QVector<OverlayShape> now = overlayShapes();
    if (isVisible()) {
        QRegion dirty;
        const qsizetype common = std::min(now.size(), m_overlayShapes.size());
        for (qsizetype i = 0; i < common; ++i) {
            if (now[i].look != m_overlayShapes[i].look || now[i].area != m_overlayShapes[i].area)
                dirty += now[i].area + m_overlayShapes[i].area;
        }
        for (qsizetype i = common; i < now.size(); ++i)
            dirty += now[i].area;
        for (qsizetype i = common; i < m_overlayShapes.size(); ++i)
            dirty += m_overlayShapes[i].area;
        if (!dirty.isEmpty())
            update(dirty.translated(-m_scrollOffset));
    }
    m_overlayShapes = now;
}

void TwipsView::redraw()
{
    if (!shownInWindow()) {
        m_pending = true;
        return;
    }
    drawNow();
}

void TwipsView::setFixedPaperSize(const QSize &sizePixels)
{
    m_fixedPaperSize = sizePixels.isEmpty() ? QSize() : sizePixels;
    redrawPaper(m_fixedPaperSize.isValid() ? m_fixedPaperSize : size());
}

bool TwipsView::extendFixedPaper(const QSize &sizePixels)
{
    if (!m_fixedPaperSize.isValid() || !m_paper.extend(sizePixels))
        return false;
    m_fixedPaperSize = m_paper.deviceSize().toSize();
    update();
    return true;
}

void TwipsView::setScrollOffset(const QPoint &offset)
{
    if (offset == m_scrollOffset)
        return;
    const QPoint delta = m_scrollOffset - offset;
    m_scrollOffset = offset;
    // What stays on screen moves; only the band newly shown is painted.
    // The parts that stay put (frozen headings) are left out of the move:
    // moved with the rest, their pixels would land beside them, over the
    // columns coming back into view, where nothing paints them again. They
    // are painted anew, as they show another part of their strip.
    const QRegion fixed = fixedRegion();
    const QRegion moving = QRegion(rect()) - fixed;
    if (!m_shownPartOnly || !isVisible() || m_pending || std::abs(delta.x()) >= width()
        || std::abs(delta.y()) >= height() || moving.rectCount() != 1) {
        update();
        return;
    }
    if (fixed.isEmpty()) {
        scroll(delta.x(), delta.y());
        return;
    }
    const QRect part = moving.boundingRect();
    if (std::abs(delta.x()) < part.width() && std::abs(delta.y()) < part.height())
        scroll(delta.x(), delta.y(), part);
    else
        update(part);
    update(fixed);
}

void TwipsView::setPaintShownPartOnly(bool on)
{
    if (on == m_shownPartOnly)
        return;
    m_shownPartOnly = on;
    if (on) {
        // The whole image kept no list: the paper is drawn again.
        m_paper.keepDrawingOnly();
        redrawPaper(m_paper.deviceSize().toSize());
    } else {
        m_paper.dropWindow();
        update();
    }
}

QPointF TwipsView::toTwips(const QPointF &widgetPos) const
{
    const QPointF p = paperPoint(widgetPos);
    return QPointF(p.x() * m_paper.TwipsPerPixelX(), p.y() * m_paper.TwipsPerPixelY());
}

QPointF TwipsView::toUser(const QPointF &widgetPos) const
{
    return m_paper.fromDevice(paperPoint(widgetPos));
}

int TwipsView::overlayItemAt(const QPointF &widgetPos, double tolerancePixels) const
{
    return m_overlay.itemAt(paperPoint(widgetPos), tolerancePixels, this);
}

void TwipsView::redrawPaper(const QSize &sizePixels)
{
    m_paper.resize(sizePixels);
    redraw();
}

void TwipsView::drawNow()
{
    m_pending = false;
    // A widget placed while hidden has its resize event only when shown:
    // the paper takes the size the widget has now, so that this draw is
    // what then shows.
    if (!m_fixedPaperSize.isValid() && !size().isEmpty() && m_paper.deviceSize().toSize() != size())
        m_paper.resize(size());
    drawPaper(m_paper);
    ++m_paperDraws;
    emit paperResized();
    paperChanged();
}

void TwipsView::drawPending()
{
    if (!m_pending)
        return;
    drawNow();
    drawnWhenShown();
}

void TwipsView::drawPaper(ImageSurface &)
{
}

void TwipsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_fixedPaperSize.isValid())
        return;
    // Drawn at this size already (placed and drawn while hidden).
    if (!m_pending && m_paperDraws > 0 && m_paper.deviceSize().toSize() == event->size())
        return;
    // An owner lays its views out and then draws them: the new size is drawn
    // once, by the owner's draw or else before the next paint.
    m_paper.resize(event->size());
    m_pending = true;
    queuePendingDraw();
}

void TwipsView::redrawLater()
{
    m_pending = true;
    queuePendingDraw();
}

bool TwipsView::windowSettling() const
{
    const QWidget *top = window();
    const QWindow *handle = top->windowHandle();
    return top->isVisible() && handle && !handle->isExposed();
}

void TwipsView::queuePendingDraw()
{
    // A window still taking its place on the screen paints once it is
    // there, and the paint draws what waits.
    if (m_queued || !shownInWindow() || windowSettling())
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_queued = false;
            if (!windowSettling())
                drawPending();
        },
        Qt::QueuedConnection);
}

void TwipsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The draws asked for while hidden become one, once the owner has had
    // its own show and laid the view out for the size it shows (an owner
    // that draws meanwhile takes the pending draw with it), and before the
    // first paint.
    if (m_pending)
        queuePendingDraw();
}

void TwipsView::paintEvent(QPaintEvent *event)
{
    // A picture taken of a widget never shown (render, grab) still shows
    // its paper.
    if (m_pending) {
        m_drawing = true;
        drawPending();
        m_drawing = false;
    }
    QPainter painter(this);
    painter.translate(-m_scrollOffset);
    const QRect shown = event->rect().translated(m_scrollOffset);
    const QRect paper(QPoint(0, 0), m_paper.deviceSize().toSize());
    // Outside the paper the view is white.
    for (const QRect &outside : QRegion(shown) - QRegion(paper))
        painter.fillRect(outside, Qt::white);
    if (m_shownPartOnly)
        m_paper.paintKept(painter, shown & paper);
    else
        painter.drawImage(QPointF(m_paper.window().topLeft()), m_paper.image());
    m_overlay.paint(painter);
    ++m_paints;
}
