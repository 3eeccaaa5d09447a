#pragma once

// A TwipsSurface that draws nothing and keeps every call as an item: the
// device geometry it would have drawn, the same geometry in the user units
// of the moment, and the pen, fill, colour and font. Tests check a page or
// view against it ("the label 2005 is printed centred on x = 9"), and text is
// measured exactly as on an image of the same resolution.

#include "TwipsSurface.h"

#include <QImage>
#include <QVector>

struct DrawItem
{
    enum class Kind { Line, Box, Ellipse, Text, Picture, Clear };
    Kind kind = Kind::Line;

    // Device pixels: the end points of a line; the box, the ellipse's
    // bounding box, the picture's target or the text's box (its top-left
    // corner and measured size).
    QPointF p1;
    QPointF p2;
    QRectF rect;
    // The same points in the user units of the surface when the call was
    // made (a text's top-left corner is user1).
    QPointF user1;
    QPointF user2;

    QColor color;                      // pen or text colour
    int penWidth = 1;                  // device pixels
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor fillColor;                  // invalid: not filled
    Qt::BrushStyle fillStyle = Qt::NoBrush;

    int startAngle16 = 0;              // ellipse and arc, 1/16 degree
    int spanAngle16 = 360 * 16;
    bool pie = false;

    QString text;
    FontSpec font;                     // as the drawing asked for it
    QString family;                    // the family drawn
    QColor background;                 // invalid: transparent text
    QSize pictureSize;
};

class RecordingSurface : public TwipsSurface
{
public:
    // A drawable area of that many device pixels at the resolution given.
    // paper: the surface answers as a printer would (isPaper, NewPage).
    explicit RecordingSurface(const QSizeF &sizePixels = QSizeF(1920, 1080), double dpi = 96, bool paper = false);
    ~RecordingSurface() override;

    bool isPaper() const override { return m_paper; }
    bool NewPage() override;
    // The mark is the number of items so far; rewinding drops later items.
    int drawingMark() const override { return int(m_items.size()); }
    bool rewindDrawing(int mark) override;

    const QVector<DrawItem> &items() const { return m_items; }
    void clear() { m_items.clear(); m_pageStarts = {0}; m_pages = 1; }
    int pageCount() const { return m_pages; }
    // The index of each page's first item (the first page starts at 0).
    QVector<int> pageStarts() const { return m_pageStarts; }

    // Items of one kind, in drawing order.
    QVector<DrawItem> itemsOf(DrawItem::Kind kind) const;
    // The texts printed, in order.
    QStringList texts() const;
    // The first text item with exactly that text; null when none.
    const DrawItem *findText(const QString &text) const;

protected:
    const QPaintDevice *metricsDevice() const override { return &m_metricsImage; }
    void deviceLine(const QLineF &line, const QPen &pen) override;
    void deviceRect(const QRectF &rect, const QPen &pen, const QBrush &brush) override;
    void deviceEllipse(const QRectF &rect, const QPen &pen, const QBrush &brush, int startAngle16, int spanAngle16,
                       bool pie) override;
    void deviceText(const QPointF &topLeft, const QString &text, const QFont &font, const QFontMetricsF &metrics,
                    const QColor &color, const QColor &background) override;
    void deviceImage(const QRectF &target, const QImage &picture) override;
    void deviceClear(const QColor &color) override;

private:
    DrawItem shaped(DrawItem::Kind kind, const QPointF &p1, const QPointF &p2, const QPen &pen,
                    const QBrush &brush) const;

    QImage m_metricsImage;
    bool m_paper = false;
    int m_pages = 1;
    QVector<int> m_pageStarts{0};
    QVector<DrawItem> m_items;
};
