#pragma once

// The back ends of TwipsSurface that really draw, through QPainter:
// - ImageSurface: a backing image, the paper of a view on screen (and the
//   picture a test renders). Its resolution is the screen's logical one.
// - PrinterSurface: a QPrinter (a real printer or a PDF file). It opens the
//   document when it is made and closes it with finish(), which tells
//   whether the page reached the printer.
// - PainterSurface: over a QPainter someone else holds (a widget's paint
//   event, a picture); the caller keeps the painter active while drawing.

#include "TwipsSurface.h"

#include <QImage>
#include <QPainter>

#include <memory>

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

protected:
    QPainter *activePainter() override;

private:
    void endPainting();

    QImage m_image;
    QPainter m_painter;
};

class PrinterSurface : public PainterSurface
{
public:
    // Opens the printer's document. isActive() is false when the printer
    // refuses (no such printer, a PDF file that cannot be written).
    explicit PrinterSurface(QPrinter &printer);
    ~PrinterSurface() override;

    bool isActive() const { return m_painter.isActive(); }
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
    bool m_failed = false;
};
