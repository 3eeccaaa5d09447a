#pragma once

// The back ends of TwipsSurface that really draw, through QPainter:
// - ImageSurface: a backing image, the paper of a view on screen (and the
//   picture a test renders). Its resolution is the screen's logical one.
//   A page much larger than the screen can hold pixels for a window of it
//   only (setWindow).
// - PrinterSurface: a QPrinter (a real printer or a PDF file). It opens the
//   document when it is made and closes it with finish(), which tells
//   whether the page reached the printer. While a PrintJob runs on the
//   printer, the surface draws into the job's document from a new page and
//   finish() leaves that document open for the next form.
// - PainterSurface: over a QPainter someone else holds (a widget's paint
//   event, a picture); the caller keeps the painter active while drawing.

#include "TwipsSurface.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QVector>

#include <deque>
#include <memory>
#include <optional>

class PrintJob;
class QPrinter;

class PainterSurface : public TwipsSurface
{
public:
    // The painter must be active on its device; the surface draws in the
    // device's pixels with the painter's own transform left as it is.
    explicit PainterSurface(QPainter *painter);
    ~PainterSurface() override;

protected:
    PainterSurface();
    // The painter to draw with, null when there is none (nothing is drawn).
    virtual QPainter *activePainter() { return m_painter; }
    const QPaintDevice *metricsDevice() const override;
    void setMetricsDevice(const QPaintDevice *device) { m_metricsDevice = device; }

    void deviceLine(const QLineF &line, const QPen &pen) override;
    void deviceRect(const QRectF &rect, const QPen &pen, const QBrush &brush) override;
    void deviceEllipse(const QRectF &rect, const QPen &pen, const QBrush &brush, int startAngle16, int spanAngle16,
                       bool pie) override;
    void deviceText(const QPointF &topLeft, const QString &text, const QFont &font, const QFontMetricsF &metrics,
                    const QColor &color, const QColor &background) override;
    void deviceImage(const QRectF &target, const QImage &picture) override;
    void deviceClear(const QColor &color) override;

private:
    QPainter *m_painter = nullptr;
    const QPaintDevice *m_metricsDevice = nullptr;
};

class ImageSurface : public PainterSurface
{
public:
    // A white image of the size in pixels at the resolution given (0 takes
    // the primary screen's logical resolution, 96 without a screen).
    explicit ImageSurface(const QSize &sizePixels = QSize(1, 1), double dpi = 0);
    ~ImageSurface() override;

    // A new white image of that size; the scale, pens, font and print
    // position stay.
    void resize(const QSize &sizePixels);
    // The picture drawn so far (drawing may go on afterwards).
    const QImage &image();

    // The primary screen's logical resolution, 96 without a screen.
    static double screenDpi();

    // A page larger than what shows of it. Once a window is set (device
    // pixels), the surface keeps everything drawn as a list of painter
    // operations, each with the box it may touch, and its image holds the
    // window only: image() is the window's picture, and an operation that
    // misses the window costs no painting. Moving the window paints the
    // part newly shown from the list without the page being drawn again.
    // Inside the window the pixels are those of the whole device painted
    // at once and cut to the window. An empty window holds no pixels.
    // dropWindow() goes back to one image of the whole device, painted from
    // the list, and stops keeping. Cls starts the list anew; resize empties
    // it (the window stays).
    void setWindow(const QRect &window);
    void dropWindow();
    bool hasWindow() const { return m_keeping; }
    // The window, or the whole device when none is set.
    QRect window() const;
    // The picture of any part of the device (pixels), also outside the
    // window: painted from the kept drawing while a window is held, cut from
    // the image otherwise. Parts beyond the device are white.
    QImage partImage(const QRect &area);

    // Keeps the drawing as its list only, with no pixels at all (an empty
    // window): a view paints the part it shows straight from the list
    // (paintKept), so its memory follows the window on screen, not the page.
    void keepDrawingOnly() { setWindow(QRect()); }
    // Paints the kept operations that touch the area (device pixels) with
    // the painter, clipped to the area, over white (or the colour of the Cls
    // the list starts with). The painter's transform maps device pixels to
    // its own device; its pen, brush, font and clip are given back as they
    // were. Nothing without a kept list.
    void paintKept(QPainter &painter, const QRect &area) const;
    // A larger device that keeps what was drawn: the kept list, or the
    // pixels of a whole image (the new part white). A smaller or equal size
    // changes nothing; false then.
    bool extend(const QSize &sizePixels);
    // Kept operations (tests and diagnostics).
    int keptCount() const { return int(m_kept.size()); }
    struct Operation;

    int drawingMark() const override;
    bool rewindDrawing(int mark) override;
    bool clearsWithoutPainting() const override { return m_keeping && m_window.isEmpty(); }

protected:
    QPainter *activePainter() override;

    void deviceLine(const QLineF &line, const QPen &pen) override;
    void deviceRect(const QRectF &rect, const QPen &pen, const QBrush &brush) override;
    void deviceEllipse(const QRectF &rect, const QPen &pen, const QBrush &brush, int startAngle16, int spanAngle16,
                       bool pie) override;
    void deviceText(const QPointF &topLeft, const QString &text, const QFont &font, const QFontMetricsF &metrics,
                    const QColor &color, const QColor &background) override;
    void deviceImage(const QRectF &target, const QImage &picture) override;
    void deviceClear(const QColor &color) override;

public:
    // One kept painter operation in device pixels.
    struct Operation
    {
        enum class Kind { Line, Rect, Ellipse, Text, Image, Clear };
        Kind kind = Kind::Line;
        QRectF box;        // every pixel it may touch lies inside
        QLineF line;
        QRectF rect;       // box, ellipse bounds, image target, text background
        QPen pen;
        QBrush brush;
        int startAngle16 = 0;
        int spanAngle16 = 0;
        bool pie = false;
        QPointF topLeft;   // text
        QString text;
        // Text only: a font made by default, or an empty layout, would cost
        // every line and box of a page a look-up of the application font.
        std::optional<QFont> font;
        // The text laid out in its font once, when first painted, and
        // shared by every kept text of the same words and font; none for a
        // text shaped each time it is painted.
        std::optional<QStaticText> shaped;
        qreal ascent = 0;
        QColor color;      // text colour; the Clear colour
        QColor background; // invalid: transparent text
        QImage picture;
    };
    // The kept operations in drawing order (tests and diagnostics: what a
    // view drew where, its texts with their boxes; a page as it stands on
    // the screen).
    const std::deque<Operation> &keptOperations() const { return m_kept; }

private:
    void endPainting();
    void keep(Operation &&operation);
    // Paints the kept operations that touch the rectangle (device pixels),
    // clipped to it, over white, into the window's image.
    void repaint(const QRect &area);
    static void paint(QPainter &painter, const Operation &operation);

    QImage m_image;
    QPainter m_painter;
    bool m_keeping = false;
    QRect m_window;
    // A deque never moves what it holds as it grows (a QList would copy
    // every pen, font and text of a long page each time it grows).
    std::deque<Operation> m_kept;
    int m_dropped = 0; // operations before the first kept one, for marks

    // Texts already laid out, by font and words. A page is drawn again with
    // the same labels (another company, a redraw after an edit): painting
    // them then costs no shaping. Kept across Cls and resizes; the
    // resolution, which the layouts depend on, never changes. A page uses a
    // few fonts, each the same font object many times over: the font is
    // found by comparing (at once when it is the one last used), the words
    // by their hash.
    struct ShapedFont
    {
        QFont font;
        QHash<QString, QStaticText> texts;
    };
    const QStaticText &shapedText(const QString &text, const QFont &font);
    std::deque<ShapedFont> m_shapedFonts;
    ShapedFont *m_lastShapedFont = nullptr;
    qsizetype m_shapedCount = 0;
};

class PrinterSurface : public PainterSurface
{
public:
    // Opens the printer's document, or the next page of the print job
    // running on the printer. isActive() is false when the printer refuses
    // (no such printer, a PDF file that cannot be written).
    explicit PrinterSurface(QPrinter &printer);
    ~PrinterSurface() override;

    bool isActive() const { return m_active != nullptr; }
    bool isPaper() const override { return true; }
    PageGeometry pageGeometry() const override;
    bool NewPage() override;
    // Ends the document. True when every page went to the printer.
    bool finish();

protected:
    QPainter *activePainter() override;

private:
    QPrinter &m_printer;
    QPainter m_painter;
    PrintJob *m_job = nullptr;
    QPainter *m_active = nullptr; // m_painter or the job's; null once finished
    bool m_failed = false;
};
