#pragma once

// Layout checks over a recorded drawing: which text boxes overlap each
// other and which leave the page. A view or printed form is drawn on a
// RecordingSurface at the widths and papers a user has, and the test
// asserts that both lists are empty. The lists name the texts, so a failure
// says what collided.

#include "PainterSurface.h"
#include "RecordingSurface.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <functional>

// A text's box shrunk by a tolerance (device pixels) on every side: glyph
// boxes carry leading and side bearings, so boxes of neighbouring lines set
// at their natural spacing touch without the letters doing so.
inline QRectF layoutInkBox(const DrawItem &item, double tolerance)
{
    QRectF box = item.rect.adjusted(tolerance, tolerance, -tolerance, -tolerance);
    return box.isValid() ? box : QRectF(item.rect.center(), QSizeF(0, 0));
}

// Texts that are drawn and not blank.
inline QVector<DrawItem> layoutTexts(const QVector<DrawItem> &items)
{
    QVector<DrawItem> texts;
    for (const DrawItem &item : items) {
        if (item.kind == DrawItem::Kind::Text && !item.text.trimmed().isEmpty())
            texts.push_back(item);
    }
    return texts;
}

// Every pair of text boxes that overlap by more than the tolerance, as
// "'a' [box] overlaps 'b' [box]". allowed(a, b) may excuse a pair the form
// overlaps on purpose (a strike-out drawn over its figure, a text drawn
// twice for emphasis). Only texts of the same page are compared: pass the
// items of one page.
inline QStringList overlappingTexts(const QVector<DrawItem> &items, double tolerance = 1.0,
                                    const std::function<bool(const DrawItem &, const DrawItem &)> &allowed = {})
{
    const QVector<DrawItem> texts = layoutTexts(items);
    QStringList found;
    for (int i = 0; i < texts.size(); ++i) {
        const QRectF a = layoutInkBox(texts[i], tolerance);
        for (int j = i + 1; j < texts.size(); ++j) {
            const QRectF b = layoutInkBox(texts[j], tolerance);
            if (!a.intersects(b))
                continue;
            if (texts[i].rect == texts[j].rect && texts[i].text == texts[j].text)
                continue; // the same text drawn again in place
            if (allowed && allowed(texts[i], texts[j]))
                continue;
            found << QStringLiteral("'%1' [%2,%3 %4x%5] overlaps '%6' [%7,%8 %9x%10]")
                         .arg(texts[i].text).arg(texts[i].rect.x()).arg(texts[i].rect.y())
                         .arg(texts[i].rect.width()).arg(texts[i].rect.height())
                         .arg(texts[j].text).arg(texts[j].rect.x()).arg(texts[j].rect.y())
                         .arg(texts[j].rect.width()).arg(texts[j].rect.height());
        }
    }
    return found;
}

// Every text whose box leaves the page rectangle (device pixels) by more
// than the tolerance.
inline QStringList textsOffPage(const QVector<DrawItem> &items, const QRectF &page, double tolerance = 1.0)
{
    const QRectF bounds = page.adjusted(-tolerance, -tolerance, tolerance, tolerance);
    QStringList found;
    for (const DrawItem &item : layoutTexts(items)) {
        if (!bounds.contains(item.rect))
            found << QStringLiteral("'%1' [%2,%3 %4x%5] leaves the page")
                         .arg(item.text).arg(item.rect.x()).arg(item.rect.y())
                         .arg(item.rect.width()).arg(item.rect.height());
    }
    return found;
}

// Every text that a line, or an edge of an unfilled box, crosses (a grid
// line through a label), as "'text' [box] crossed by (x1,y1)-(x2,y2)". A
// line drawn before a filled box that covers the text (a label on a patch
// of its own) is hidden under it and does not count. Only lines that
// counts(line) accepts are looked at (all without it).
inline QStringList textsCrossedByLines(const QVector<DrawItem> &items, double tolerance = 1.0,
                                       const std::function<bool(const DrawItem &)> &counts = {})
{
    QVector<QLineF> lines;
    QVector<int> drawnAt;
    for (int i = 0; i < items.size(); ++i) {
        const DrawItem &item = items[i];
        if (counts && !counts(item))
            continue;
        if (item.kind == DrawItem::Kind::Line) {
            lines << QLineF(item.p1, item.p2);
            drawnAt << i;
        } else if (item.kind == DrawItem::Kind::Box && item.fillStyle == Qt::NoBrush) {
            const QRectF r = item.rect;
            for (const QLineF &edge : {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                                       QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())}) {
                lines << edge;
                drawnAt << i;
            }
        }
    }
    QStringList found;
    for (int t = 0; t < items.size(); ++t) {
        const DrawItem &text = items[t];
        if (text.kind != DrawItem::Kind::Text || text.text.trimmed().isEmpty())
            continue;
        const QRectF box = layoutInkBox(text, tolerance);
        // The last patch laid under the text before it was printed.
        int coveredUpTo = -1;
        for (int i = 0; i < t; ++i) {
            const DrawItem &patch = items[i];
            if (patch.kind == DrawItem::Kind::Box && patch.fillStyle != Qt::NoBrush && patch.rect.contains(box))
                coveredUpTo = i;
        }
        const QLineF sides[] = {QLineF(box.topLeft(), box.topRight()), QLineF(box.topRight(), box.bottomRight()),
                                QLineF(box.bottomRight(), box.bottomLeft()), QLineF(box.bottomLeft(), box.topLeft())};
        for (int n = 0; n < lines.size(); ++n) {
            if (drawnAt[n] < coveredUpTo)
                continue;
            const QLineF &line = lines[n];
            bool crosses = box.contains(line.p1()) || box.contains(line.p2());
            for (const QLineF &side : sides)
                crosses = crosses || line.intersects(side, nullptr) == QLineF::BoundedIntersection;
            if (crosses) {
                found << QStringLiteral("'%1' [%2,%3 %4x%5] crossed by (%6,%7)-(%8,%9)")
                             .arg(text.text).arg(text.rect.x()).arg(text.rect.y())
                             .arg(text.rect.width()).arg(text.rect.height())
                             .arg(line.x1()).arg(line.y1()).arg(line.x2()).arg(line.y2());
                break;
            }
        }
    }
    return found;
}

// The items of each page of a recording (paper surfaces start a page at
// each NewPage).
inline QVector<QVector<DrawItem>> splitPages(const RecordingSurface &surface)
{
    const QVector<DrawItem> &items = surface.items();
    const QVector<int> starts = surface.pageStarts();
    QVector<QVector<DrawItem>> pages;
    for (int p = 0; p < starts.size(); ++p) {
        const int from = starts[p];
        const int to = p + 1 < starts.size() ? starts[p + 1] : int(items.size());
        pages.push_back(items.mid(from, to - from));
    }
    return pages;
}

// What a view's paper on screen holds, as the items a recording would have
// made of the same drawing (device pixels): the paper keeps its drawing as
// painter operations, and a text's box is measured here as the recording
// measures it. Only what the paper kept counts (a paper that keeps nothing
// gives no items). ink: a text's box is its letters' own outline instead
// (no leading above the capitals, no room for descenders a text lacks), for
// asking whether a line runs through the letters themselves where it
// passes in the gap between two lines of text.
inline QVector<DrawItem> keptDrawing(const ImageSurface &paper, bool ink = false)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(int(std::lround(paper.dpiX() / 0.0254)));
    device.setDotsPerMeterY(int(std::lround(paper.dpiY() / 0.0254)));
    QVector<DrawItem> items;
    for (const ImageSurface::Operation &o : paper.keptOperations()) {
        DrawItem item;
        item.color = o.pen.color();
        item.penWidth = std::max(1, int(o.pen.width()));
        item.penStyle = o.pen.style();
        switch (o.kind) {
        case ImageSurface::Operation::Kind::Line:
            item.kind = DrawItem::Kind::Line;
            item.p1 = o.line.p1();
            item.p2 = o.line.p2();
            item.rect = QRectF(item.p1, item.p2).normalized();
            break;
        case ImageSurface::Operation::Kind::Rect:
        case ImageSurface::Operation::Kind::Ellipse:
            item.kind = o.kind == ImageSurface::Operation::Kind::Rect ? DrawItem::Kind::Box : DrawItem::Kind::Ellipse;
            item.rect = o.rect.normalized();
            item.p1 = item.rect.topLeft();
            item.p2 = item.rect.bottomRight();
            item.fillStyle = o.brush.style();
            item.fillColor = o.brush.style() == Qt::NoBrush ? QColor() : o.brush.color();
            break;
        case ImageSurface::Operation::Kind::Text: {
            item.kind = DrawItem::Kind::Text;
            const QFont font = o.font.value_or(QFont());
            const QFontMetricsF metrics(font, &device);
            item.p1 = o.topLeft;
            item.rect = QRectF(o.topLeft, QSizeF(metrics.horizontalAdvance(o.text), metrics.lineSpacing()));
            if (ink)
                item.rect = metrics.tightBoundingRect(o.text).translated(
                    o.topLeft + QPointF(0, o.ascent > 0 ? o.ascent : metrics.ascent()));
            item.p2 = item.rect.bottomRight();
            item.text = o.text;
            item.family = font.family();
            item.font.name = font.family();
            item.font.size = font.pointSizeF();
            item.color = o.color;
            item.background = o.background;
            break;
        }
        case ImageSurface::Operation::Kind::Image:
            item.kind = DrawItem::Kind::Picture;
            item.rect = o.rect;
            break;
        case ImageSurface::Operation::Kind::Clear:
            item.kind = DrawItem::Kind::Clear;
            item.fillColor = o.color;
            item.rect = QRectF(QPointF(0, 0), paper.deviceSize());
            break;
        }
        items.push_back(item);
    }
    return items;
}

// A company name of 300 letters, longer than any header has room for: the
// forms cut it with an ellipsis where it would run into its neighbours.
inline QString longCompanyName()
{
    return QStringLiteral("Consolidated Amalgamated Holdings ").repeated(9).left(300).trimmed();
}

// The drawn text that shows the long company name (its start), or null.
inline const DrawItem *longNameText(const QVector<DrawItem> &items)
{
    for (const DrawItem &item : items) {
        if (item.kind == DrawItem::Kind::Text && item.text.trimmed().startsWith(QStringLiteral("Consolidated Amal")))
            return &item;
    }
    return nullptr;
}
