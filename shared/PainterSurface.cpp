#include "PainterSurface.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>

#include <cmath>

namespace {

// QImage keeps its resolution as dots per metre.
int dotsPerMeter(double dpi)
{
    return int(std::lround(dpi / 0.0254));
}

QImage whiteImage(const QSize &size, double dpi)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(dotsPerMeter(dpi));
    image.setDotsPerMeterY(dotsPerMeter(dpi));
    image.fill(Qt::white);
    return image;
}

void preparePainter(QPainter &painter)
{
    // Lines stay crisp, as on the pages they were laid out for; text is
    // smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

} // namespace

// --- PainterSurface ------------------------------------------------------------

PainterSurface::PainterSurface() = default;

PainterSurface::PainterSurface(QPainter *painter)
    : m_painter(painter)
{
    QPaintDevice *device = painter ? painter->device() : nullptr;
    if (device) {
        m_metricsDevice = device;
        setDevice(device->logicalDpiX(), device->logicalDpiY(), QSizeF(device->width(), device->height()));
    }
}

PainterSurface::~PainterSurface() = default;

const QPaintDevice *PainterSurface::metricsDevice() const
{
    if (m_metricsDevice)
        return m_metricsDevice;
    // A surface without a device still measures text at its resolution.
    static const QImage fallback = whiteImage(QSize(1, 1), 96);
    return &fallback;
}

void PainterSurface::deviceLine(const QLineF &line, const QPen &pen)
{
    QPainter *p = activePainter();
    if (!p)
        return;
    p->setPen(pen);
    p->drawLine(line);
}

void PainterSurface::deviceRect(const QRectF &rect, const QPen &pen, const QBrush &brush)
{
    QPainter *p = activePainter();
    if (!p)
        return;
    p->setPen(pen);
    p->setBrush(brush);
    p->drawRect(rect);
}

void PainterSurface::deviceEllipse(const QRectF &rect, const QPen &pen, const QBrush &brush, int startAngle16,
                                   int spanAngle16, bool pie)
{
    QPainter *p = activePainter();
    if (!p)
        return;
    p->setPen(pen);
    p->setBrush(brush);
    if (spanAngle16 >= 360 * 16)
        p->drawEllipse(rect);
    else if (pie)
        p->drawPie(rect, startAngle16, spanAngle16);
    else
        p->drawArc(rect, startAngle16, spanAngle16);
}

void PainterSurface::deviceText(const QPointF &topLeft, const QString &text, const QFont &font,
                                const QFontMetricsF &fm, const QColor &color, const QColor &background)
{
    QPainter *p = activePainter();
    if (!p)
        return;
    if (p->font() != font)
        p->setFont(font);
    if (background.isValid())
        p->fillRect(QRectF(topLeft, QSizeF(fm.horizontalAdvance(text), fm.lineSpacing())), background);
    p->setPen(color);
    p->drawText(QPointF(topLeft.x(), topLeft.y() + fm.ascent()), text);
}

void PainterSurface::deviceImage(const QRectF &target, const QImage &picture)
{
    if (QPainter *p = activePainter())
        p->drawImage(target, picture);
}

void PainterSurface::deviceClear(const QColor &color)
{
    QPainter *p = activePainter();
    if (!p)
        return;
    QPaintDevice *device = p->device();
    p->save();
    p->resetTransform();
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(0, 0, device->width(), device->height()), color);
    p->restore();
}

// --- ImageSurface ----------------------------------------------------------------

double ImageSurface::screenDpi()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return screen->logicalDotsPerInchX();
    }
    return 96;
}

ImageSurface::ImageSurface(const QSize &sizePixels, double dpi)
{
    const double resolution = dpi > 0 ? dpi : screenDpi();
    m_image = whiteImage(sizePixels, resolution);
    setMetricsDevice(&m_image);
    setDevice(resolution, resolution, QSizeF(m_image.size()));
}

ImageSurface::~ImageSurface()
{
    endPainting();
}

void ImageSurface::endPainting()
{
    if (m_painter.isActive())
        m_painter.end();
}

QPainter *ImageSurface::activePainter()
{
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&m_image))
            return nullptr;
        preparePainter(m_painter);
    }
    return &m_painter;
}

void ImageSurface::resize(const QSize &sizePixels)
{
    endPainting();
    const double resolution = dpiX();
    m_image = whiteImage(sizePixels, resolution);
    setMetricsDevice(&m_image);
    setDevice(resolution, resolution, QSizeF(m_image.size()));
}

const QImage &ImageSurface::image()
{
    endPainting();
    return m_image;
}

// --- PrinterSurface --------------------------------------------------------------

PrinterSurface::PrinterSurface(QPrinter &printer)
    : m_printer(printer)
{
    if (m_painter.begin(&m_printer))
        preparePainter(m_painter);
    setMetricsDevice(&m_printer);
    setDevice(m_printer.logicalDpiX(), m_printer.logicalDpiY(), QSizeF(m_printer.width(), m_printer.height()));
}

PrinterSurface::~PrinterSurface()
{
    finish();
}

QPainter *PrinterSurface::activePainter()
{
    return m_painter.isActive() ? &m_painter : nullptr;
}

PageGeometry PrinterSurface::pageGeometry() const
{
    PageGeometry g;
    const QRectF paper = m_printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = m_printer.pageRect(QPrinter::DevicePixel);
    g.physicalWidth = paper.width();
    g.physicalHeight = paper.height();
    g.offsetX = page.left() - paper.left();
    g.offsetY = page.top() - paper.top();
    g.printableWidth = page.width();
    g.printableHeight = page.height();
    return g;
}

bool PrinterSurface::NewPage()
{
    if (!m_painter.isActive())
        return false;
    if (!m_printer.newPage()) {
        m_failed = true;
        return false;
    }
    setCurrentX(ScaleLeft());
    setCurrentY(ScaleTop());
    return true;
}

bool PrinterSurface::finish()
{
    if (!m_painter.isActive())
        return false;
    const bool ended = m_painter.end();
    return ended && !m_failed && m_printer.printerState() != QPrinter::Error;
}
