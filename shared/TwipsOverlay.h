#pragma once

// What a view shows above its paper: labels, markers, lines and boxes the
// user moves, kept as one small list of items in the paper's user units
// (plot units) and painted over the paper each frame. A drag step
// changes an item and repaints the list; the paper is not drawn again.
//
// Items are drawn in the order they were added (later ones on top). An id
// stays valid until the item is removed or the list cleared; ids are not
// reused while the overlay lives.

#include "FontSubstitution.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QVector>

class QFontMetricsF;
class QPainter;
class QPaintDevice;

struct OverlayItem
{
    enum class Kind { Line, Text, Marker, Box, Ellipse };
    Kind kind = Kind::Line;
    bool visible = true;

    // User units. Line, Box, Ellipse: the two corners (end points). Text:
    // the anchor point, placed as align says. Marker: its centre.
    QPointF p1;
    QPointF p2;

    QColor color = Qt::black;          // pen and text colour
    int penWidth = 1;                  // device pixels
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor fillColor;                  // invalid: not filled

    QString text;
    FontSpec font;
    // Which point of the text's box lies on p1: AlignLeft/AlignHCenter/
    // AlignRight with AlignTop/AlignVCenter/AlignBottom.
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;

    double markerSize = 7;             // device pixels, a filled square
    int tag = 0;                       // the owner's code for the item
};

class TwipsOverlay
{
public:
    TwipsOverlay();
    ~TwipsOverlay();

    int add(const OverlayItem &item);
    // Null for an id that is not (or no longer) in the list.
    const OverlayItem *item(int id) const;
    bool replace(int id, const OverlayItem &item);
    bool setPoints(int id, const QPointF &p1, const QPointF &p2);
    bool setPosition(int id, const QPointF &p1);
    bool setText(int id, const QString &text);
    bool setColor(int id, const QColor &color);
    bool setVisible(int id, bool visible);
    bool remove(int id);
    void clear();
    int count() const;
    // The ids in drawing order.
    QVector<int> ids() const;
    // Grows by one at every change, so a view can tell whether to repaint.
    quint64 revision() const { return m_revision; }


    // User units to the pixels of the device painted on (a view takes its
    // paper surface's userToDevice()).
    void setMapping(const QTransform &userToDevice);
    const QTransform &mapping() const { return m_mapping; }

    void paint(QPainter &painter) const;

    // The item's box in device pixels (text measured on the device given,
    // which sets the font's resolution). Empty for an unknown id.
    QRectF deviceBounds(int id, const QPaintDevice *metricsDevice) const;
    // The same box in user units (the corners ordered as the user axes run:
    // under an upward y axis the box's top has the larger y).
    QRectF userBounds(int id, const QPaintDevice *metricsDevice) const;
    // The topmost visible item whose box, grown by tolerance pixels on every
    // side, holds the device point; -1 when none. Lines count by their
    // distance from the point.
    int itemAt(const QPointF &devicePoint, double tolerancePixels, const QPaintDevice *metricsDevice) const;

private:
    struct Slot
    {
        int id = -1;
        OverlayItem item;
        QFont font; // the substituted font of a text item
    };
    Slot *slot(int id);
    const Slot *slot(int id) const;
    // A text of several lines (CR or LF between them) is as wide as its
    // widest line and as high as its lines.
    struct TextMetrics
    {
        double width = 0;
        double lineSpacing = 0;
        double ascent = 0;
        int lines = 1;
    };
    // A text's measure on a device, kept: a view asks for its labels' boxes
    // at every change of the overlay and shaping the same words again is
    // most of that work.
    TextMetrics textMetrics(const Slot &s, const QPaintDevice *metricsDevice) const;
    QRectF textBox(const Slot &s, const TextMetrics &m) const;
    QRectF textBox(const Slot &s, const QPaintDevice *metricsDevice) const;
    void changed() { ++m_revision; }

    QVector<Slot> m_slots;
    int m_nextId = 1;
    quint64 m_revision = 0;
    QTransform m_mapping;
    mutable QHash<QString, TextMetrics> m_textMetrics;
};
