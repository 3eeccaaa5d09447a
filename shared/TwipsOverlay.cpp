/*
 * Keeps a list of drawing items whose points are in user units, and maps those points to device
 * pixels through one shared mapping whenever the items are measured, hit-tested or painted. Adding
 * an item gives an id; the setters, the bounds queries and removal find the item again by it, and
 * a successful edit ends in changed(). List order is stacking order: painting runs forwards and
 * hit-testing backwards, so the item drawn last is found first. Text is measured in device pixels
 * and the measures are kept, so bounds, hits and painting agree as long as they are given the same
 * device.
 */
#include "TwipsOverlay.h"

#include "TextLines.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Projects p onto the line through a and b and clamps the foot to the segment, so beyond an end
// the distance is to that end. With a = (0,0), b = (10,0) and p = (13,4), t is 1.3, clamped to 1,
// and the result is 5. A segment of zero length keeps t at 0 and measures to a.
double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    double t = lengthSquared > 0 ? QPointF::dotProduct(p - a, ab) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

TwipsOverlay::TwipsOverlay() = default;
TwipsOverlay::~TwipsOverlay() = default;

TwipsOverlay::Slot *TwipsOverlay::slot(int id)
{
    // Ids rise with the list, so a binary search finds the slot.
    auto it = std::lower_bound(m_slots.begin(), m_slots.end(), id,
                               [](const Slot &s, int value) { return s.id < value; });
    // Removed ids leave gaps, so the slot found may be a later one: with ids 1, 2 and 5, a search
    // for 3 stops at 5 and must give null.
    return it != m_slots.end() && it->id == id ? &*it : nullptr;
}

const TwipsOverlay::Slot *TwipsOverlay::slot(int id) const
{
    return const_cast<TwipsOverlay *>(this)->slot(id);
}

int TwipsOverlay::add(const OverlayItem &item)
{
    Slot s;
    // Ids rise and slots are appended, which keeps the list sorted for slot(). The counter is not
    // turned back by remove() or clear(), so an old id does not come to name a newer item.
    s.id = m_nextId++;
    s.item = item;
    if (item.kind == OverlayItem::Kind::Text)
        s.font = FontSubstitution::fontFor(item.font);
    m_slots.append(s);
    changed();
    return s.id;
}

const OverlayItem *TwipsOverlay::item(int id) const
{
    const Slot *s = slot(id);
    // Points into the list itself: don't hold it across a call that adds or removes items.
    return s ? &s->item : nullptr;
}

bool TwipsOverlay::replace(int id, const OverlayItem &item)
{
    Slot *s = slot(id);
    if (!s)
        return false;
    // The resolved font is kept unless the item has just become a text or asks for another font.
    // The test compares with the old item, so it must run before the assignment below.
    if (item.kind == OverlayItem::Kind::Text && (s->item.kind != item.kind || !(s->item.font == item.font)))
        s->font = FontSubstitution::fontFor(item.font);
    s->item = item;
    changed();
    return true;
}

bool TwipsOverlay::setPoints(int id, const QPointF &p1, const QPointF &p2)
{
    Slot *s = slot(id);
    if (!s)
        return false;
    s->item.p1 = p1;
    s->item.p2 = p2;
    changed();
    return true;
}

bool TwipsOverlay::setPosition(int id, const QPointF &p1)
{
    Slot *s = slot(id);
    if (!s)
        return false;
    s->item.p1 = p1;
    changed();
    return true;
}

bool TwipsOverlay::setText(int id, const QString &text)
{
    Slot *s = slot(id);
    if (!s)
        return false;
    s->item.text = text;
    changed();
    return true;
}

bool TwipsOverlay::setColor(int id, const QColor &color)
{
    Slot *s = slot(id);
    if (!s)
        return false;
    s->item.color = color;
    changed();
    return true;
}

bool TwipsOverlay::setVisible(int id, bool visible)
{
    Slot *s = slot(id);
    if (!s)
        return false;
    s->item.visible = visible;
    changed();
    return true;
}

bool TwipsOverlay::remove(int id)
{
    Slot *s = slot(id);
    if (!s)
        return false;
    // The distance from the start of the list is the slot's index; later slots move down and the
    // id order holds.
    m_slots.remove(s - m_slots.data());
    changed();
    return true;
}

void TwipsOverlay::clear()
{
    m_slots.clear();
    changed();
}

int TwipsOverlay::count() const
{
    return int(m_slots.size());
}

QVector<int> TwipsOverlay::ids() const
{
    QVector<int> list;
    list.reserve(m_slots.size());
    for (const Slot &s : m_slots)
        list.append(s.id);
    return list;
}


void TwipsOverlay::setMapping(const QTransform &userToDevice)
{
    m_mapping = userToDevice;
    changed();
}

TwipsOverlay::TextMetrics TwipsOverlay::textMetrics(const Slot &s, const QPaintDevice *metricsDevice) const
{
    // Font, resolution and text together identify a measure, so a changed text or font simply
    // leads to another entry. The mapping is not part of the key because the measures are in
    // device pixels: setMapping() leaves them valid.
    const QString key = s.font.key() + QChar(0x1f)
                        + (metricsDevice ? QString::number(metricsDevice->logicalDpiX()) + QLatin1Char('x')
                                               + QString::number(metricsDevice->logicalDpiY())
                                         : QString())
                        + QChar(0x1f) + s.item.text;
    if (const auto found = m_textMetrics.constFind(key); found != m_textMetrics.cend())
        return *found;
    const QFontMetricsF fm = metricsDevice ? QFontMetricsF(s.font, metricsDevice) : QFontMetricsF(s.font);
    TextMetrics m{0, fm.lineSpacing(), fm.ascent(), 1};
    if (!TextLines::hasLineBreak(s.item.text)) {
        m.width = fm.horizontalAdvance(s.item.text);
    } else {
        const QStringList lines = TextLines::split(s.item.text);
        for (const QString &line : lines)
            m.width = std::max(m.width, fm.horizontalAdvance(line));
        m.lines = int(lines.size());
    }
    // Labels come and go as the user edits; the kept measures stay few.
    if (m_textMetrics.size() >= 2048)
        m_textMetrics.clear();
    m_textMetrics.insert(key, m);
    return m;
}

QRectF TwipsOverlay::textBox(const Slot &s, const QPaintDevice *metricsDevice) const
{
    return textBox(s, textMetrics(s, metricsDevice));
}

// The anchor is p1 mapped to the device, and the alignment says which part of the box lies on it.
// A text 40 wide and 12 high, anchored at (100,50) with AlignHCenter and AlignBottom, gets its
// top-left corner at (80,38). Without these flags the anchor is the top-left corner.
QRectF TwipsOverlay::textBox(const Slot &s, const TextMetrics &m) const
{
    const QSizeF size(m.width, m.lineSpacing * m.lines);
    const QPointF anchor = m_mapping.map(s.item.p1);
    double left = anchor.x(), top = anchor.y();
    if (s.item.align & Qt::AlignHCenter)
        left -= size.width() / 2;
    else if (s.item.align & Qt::AlignRight)
        left -= size.width();
    if (s.item.align & Qt::AlignVCenter)
        top -= size.height() / 2;
    else if (s.item.align & Qt::AlignBottom)
        top -= size.height();
    return QRectF(QPointF(left, top), size);
}

QRectF TwipsOverlay::deviceBounds(int id, const QPaintDevice *metricsDevice) const
{
    const Slot *s = slot(id);
    if (!s)
        return QRectF();
    const OverlayItem &it = s->item;
    switch (it.kind) {
    case OverlayItem::Kind::Text:
        return textBox(*s, metricsDevice);
    // A marker is centred on its mapped point and its size is in device pixels, so it does not
    // grow with the mapping.
    case OverlayItem::Kind::Marker: {
        const QPointF c = m_mapping.map(it.p1);
        const double half = it.markerSize / 2;
        return QRectF(c.x() - half, c.y() - half, it.markerSize, it.markerSize);
    }
    default:
        // The two points may be given in any order, and the mapping may flip an axis; normalizing
        // keeps width and height from being negative. Pen width is not counted.
        return QRectF(m_mapping.map(it.p1), m_mapping.map(it.p2)).normalized();
    }
}

QRectF TwipsOverlay::userBounds(int id, const QPaintDevice *metricsDevice) const
{
    const QRectF box = deviceBounds(id, metricsDevice);
    if (box.isNull() || !m_mapping.isInvertible())
        return QRectF();
    const QTransform back = m_mapping.inverted();
    return QRectF(back.map(box.topLeft()), back.map(box.bottomRight()));
}

int TwipsOverlay::itemAt(const QPointF &devicePoint, double tolerancePixels, const QPaintDevice *metricsDevice) const
{
    for (auto it = m_slots.crbegin(); it != m_slots.crend(); ++it) {
        if (!it->item.visible)
            continue;
        if (it->item.kind == OverlayItem::Kind::Line) {
            const QPointF a = m_mapping.map(it->item.p1), b = m_mapping.map(it->item.p2);
            // Half the pen width is added because the distance is to the line's centre: with a
            // tolerance of 3 and a pen of 2, a point up to 4 pixels away hits.
            if (distanceToSegment(devicePoint, a, b) <= tolerancePixels + it->item.penWidth / 2.0)
                return it->id;
            continue;
        }
        // Other kinds are hit anywhere in their bounding box, including the inside of an unfilled
        // box and the corners around an ellipse.
        const QRectF box = deviceBounds(it->id, metricsDevice)
                               .adjusted(-tolerancePixels, -tolerancePixels, tolerancePixels, tolerancePixels);
        if (box.contains(devicePoint))
            return it->id;
    }
    return -1;
}

// Points are mapped here, so a transform still set on the painter would be applied on top. The
// painter's pen, brush and font are left as the last items set them.
void TwipsOverlay::paint(QPainter &painter) const
{
    for (const Slot &s : m_slots) {
        const OverlayItem &it = s.item;
        if (!it.visible)
            continue;
        QPen pen(it.color);
        pen.setWidth(std::max(1, it.penWidth));
        pen.setStyle(it.penStyle);
        // A default brush paints nothing, so an invalid fill colour leaves the outline alone.
        const QBrush brush = it.fillColor.isValid() ? QBrush(it.fillColor) : QBrush();
        switch (it.kind) {
        case OverlayItem::Kind::Line:
            painter.setPen(pen);
            painter.drawLine(m_mapping.map(it.p1), m_mapping.map(it.p2));
            break;
        case OverlayItem::Kind::Box:
            painter.setPen(pen);
            painter.setBrush(brush);
            painter.drawRect(QRectF(m_mapping.map(it.p1), m_mapping.map(it.p2)).normalized());
            break;
        case OverlayItem::Kind::Ellipse:
            painter.setPen(pen);
            painter.setBrush(brush);
            painter.drawEllipse(QRectF(m_mapping.map(it.p1), m_mapping.map(it.p2)).normalized());
            break;
        case OverlayItem::Kind::Marker: {
            const QPointF c = m_mapping.map(it.p1);
            const double half = it.markerSize / 2;
            painter.fillRect(QRectF(c.x() - half, c.y() - half, it.markerSize, it.markerSize),
                             it.fillColor.isValid() ? it.fillColor : it.color);
            break;
        }
        case OverlayItem::Kind::Text: {
            const TextMetrics m = textMetrics(s, painter.device());
            const QRectF box = textBox(s, m);
            if (it.fillColor.isValid())
                painter.fillRect(box, it.fillColor);
            if (painter.font() != s.font)
                painter.setFont(s.font);
            painter.setPen(it.color);
            if (m.lines == 1) {
                // drawText() takes the baseline, hence the ascent added to the top of the box.
                painter.drawText(QPointF(box.left(), box.top() + m.ascent), it.text);
                break;
            }
            const QStringList lines = TextLines::split(it.text);
            for (qsizetype i = 0; i < lines.size(); ++i)
                painter.drawText(QPointF(box.left(), box.top() + m.ascent + i * m.lineSpacing), lines[i]);
            break;
        }
        }
    }
}
