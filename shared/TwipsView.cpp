#include "TwipsView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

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
    m_overlayBoxes = overlayBoxes();
    m_overlayRevision = m_overlay.revision();
    // A draw made inside a paint event is being painted already.
    if (!m_drawing)
        update();
}

QHash<int, QRect> TwipsView::overlayBoxes() const
{
    QHash<int, QRect> boxes;
    for (int id : m_overlay.ids()) {
        const OverlayItem *item = m_overlay.item(id);
        if (!item || !item->visible)
            continue;
        // A pen's reach past the geometry, and a pixel for rounding.
        const int reach = std::max(1, item->penWidth) + 2;
        boxes.insert(id, m_overlay.deviceBounds(id, this).toAlignedRect().adjusted(-reach, -reach, reach, reach));
    }
    return boxes;
}

void TwipsView::overlayChanged()
{
    if (!isVisible()) {
        m_overlayBoxes = overlayBoxes();
        m_overlayRevision = m_overlay.revision();
        return;
    }
    // Only where changed items were and are: a drag step repaints a few
    // small boxes, not the page under them.
    const QHash<int, QRect> now = overlayBoxes();
    QRegion dirty;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto old = m_overlayBoxes.constFind(it.key());
        if (old == m_overlayBoxes.cend()) {
            dirty += it.value();
        } else if (old.value() != it.value() || m_overlay.itemRevision(it.key()) > m_overlayRevision) {
            dirty += it.value();
            dirty += old.value();
        }
    }
    for (auto it = m_overlayBoxes.cbegin(); it != m_overlayBoxes.cend(); ++it) {
        if (!now.contains(it.key()))
            dirty += it.value();
    }
    m_overlayBoxes = now;
    m_overlayRevision = m_overlay.revision();
    if (!dirty.isEmpty())
        update(dirty.translated(-m_scrollOffset));
}

void TwipsView::redraw()
{
    if (!isVisible()) {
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
    if (m_shownPartOnly && isVisible() && !m_pending && std::abs(delta.x()) < width()
        && std::abs(delta.y()) < height())
        scroll(delta.x(), delta.y());
    else
        update();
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
    redrawPaper(event->size());
}

void TwipsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Laid out by now: the draws asked for while hidden become one, at the
    // size the widget shows.
    drawPending();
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
