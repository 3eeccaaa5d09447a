/*
 * Records drawing as a list of DrawItem values instead of painting it, so that the result can be
 * searched afterwards. The device methods each append one item to m_items, in drawing order, with
 * its place in device coordinates and, but for a clear, in user coordinates too. Page starts and
 * rewind marks are positions in that same list.
 */
#include "RecordingSurface.h"

#include <QStringList>

#include <cmath>

RecordingSurface::RecordingSurface(const QSizeF &sizePixels, double dpi, bool paper)
    : m_metricsImage(1, 1, QImage::Format_ARGB32_Premultiplied)
    , m_paper(paper)
{
    // A resolution of zero or less falls back to 96. The image wants dots per metre, and an inch
    // is 0.0254 m: 96 / 0.0254 is 3779.5, rounded to 3780.
    const double resolution = dpi > 0 ? dpi : 96;
    const int dpm = int(std::lround(resolution / 0.0254));
    m_metricsImage.setDotsPerMeterX(dpm);
    m_metricsImage.setDotsPerMeterY(dpm);
    setDevice(resolution, resolution, sizePixels);
}

RecordingSurface::~RecordingSurface() = default;

bool RecordingSurface::NewPage()
{
    if (!m_paper)
        return false;
    ++m_pages;
    // The index the page's first item will get: with 12 items recorded so far, the new page starts
    // at 12.
    m_pageStarts.push_back(int(m_items.size()));
    setCurrentX(ScaleLeft());
    setCurrentY(ScaleTop());
    return true;
}

bool RecordingSurface::rewindDrawing(int mark)
{
    // A mark is an item count taken earlier; with five items, a mark of 3 drops the last two, and
    // 5 drops none.
    if (mark < 0 || mark > m_items.size())
        return false;
    m_items.resize(mark);
    return true;
}

QVector<DrawItem> RecordingSurface::itemsOf(DrawItem::Kind kind) const
{
    QVector<DrawItem> found;
    for (const DrawItem &item : m_items) {
        if (item.kind == kind)
            found.append(item);
    }
    return found;
}

QStringList RecordingSurface::texts() const
{
    QStringList found;
    for (const DrawItem &item : m_items) {
        if (item.kind == DrawItem::Kind::Text)
            found.append(item.text);
    }
    return found;
}

// Matches the whole text exactly and gives the first one drawn. The pointer leads into m_items, so
// use it before anything more is drawn or rewound.
const DrawItem *RecordingSurface::findText(const QString &text) const
{
    for (const DrawItem &item : m_items) {
        if (item.kind == DrawItem::Kind::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

DrawItem RecordingSurface::shaped(DrawItem::Kind kind, const QPointF &p1, const QPointF &p2, const QPen &pen,
                                  const QBrush &brush) const
{
    DrawItem item;
    item.kind = kind;
    item.p1 = p1;
    item.p2 = p2;
    // p1 and p2 keep the direction of drawing, while rect is normalized: a line from (10, 8) to
    // (2, 3) gets a rect at (2, 3), 8 wide and 5 high.
    item.rect = QRectF(p1, p2).normalized();
    // Converted now, with the scale in force while drawing, so a later change of scale leaves the
    // item as it was.
    item.user1 = fromDevice(p1);
    item.user2 = fromDevice(p2);
    item.color = pen.color();
    item.penWidth = pen.width();
    item.penStyle = pen.style();
    if (brush.style() != Qt::NoBrush) {
        item.fillColor = brush.color();
        item.fillStyle = brush.style();
    }
    return item;
}

void RecordingSurface::deviceLine(const QLineF &line, const QPen &pen)
{
    m_items.append(shaped(DrawItem::Kind::Line, line.p1(), line.p2(), pen, QBrush()));
}

void RecordingSurface::deviceRect(const QRectF &rect, const QPen &pen, const QBrush &brush)
{
    m_items.append(shaped(DrawItem::Kind::Box, rect.topLeft(), rect.bottomRight(), pen, brush));
}

void RecordingSurface::deviceEllipse(const QRectF &rect, const QPen &pen, const QBrush &brush, int startAngle16,
                                     int spanAngle16, bool pie)
{
    DrawItem item = shaped(DrawItem::Kind::Ellipse, rect.topLeft(), rect.bottomRight(), pen, brush);
    item.startAngle16 = startAngle16;
    item.spanAngle16 = spanAngle16;
    item.pie = pie;
    m_items.append(item);
}

void RecordingSurface::deviceText(const QPointF &topLeft, const QString &text, const QFont &font,
                                  const QFontMetricsF &fm, const QColor &color, const QColor &background)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.p1 = topLeft;
    // The extent comes from the metrics handed in: an advance of 40 and a line spacing of 15 at
    // (10, 20) put p2 at (50, 35).
    item.rect = QRectF(topLeft, QSizeF(fm.horizontalAdvance(text), fm.lineSpacing()));
    item.p2 = item.rect.bottomRight();
    item.user1 = fromDevice(item.p1);
    item.user2 = fromDevice(item.p2);
    item.color = color;
    item.text = text;
    // The parameter hides the method of the same name, hence this->; the family below is taken
    // from the font passed in.
    item.font = this->font();
    item.family = font.family();
    item.background = background;
    m_items.append(item);
}

void RecordingSurface::deviceImage(const QRectF &target, const QImage &picture)
{
    DrawItem item = shaped(DrawItem::Kind::Picture, target.topLeft(), target.bottomRight(), QPen(Qt::NoPen), QBrush());
    // Only the picture's size is kept, not its pixels.
    item.pictureSize = picture.size();
    m_items.append(item);
}

void RecordingSurface::deviceClear(const QColor &color)
{
    // A clear is one more item; those recorded before it stay in the list.
    DrawItem item;
    item.kind = DrawItem::Kind::Clear;
    item.fillColor = color;
    item.rect = QRectF(QPointF(0, 0), deviceSize());
    m_items.append(item);
}
