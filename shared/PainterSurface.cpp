#include "PainterSurface.h"

#include "PrintJob.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPrinter>
#include <QRegion>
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

// The painter calls of each device operation. A kept drawing is painted
// again through the very same calls, so its pixels cannot differ.
void paintLine(QPainter &p, const QLineF &line, const QPen &pen)
{
    p.setPen(pen);
    p.drawLine(line);
}

void paintRect(QPainter &p, const QRectF &rect, const QPen &pen, const QBrush &brush)
{
    // A patterned fill of many rows is split by the raster painter over
    // worker threads, whose wake-ups cost more than the fill: it is filled
    // a band of rows at a time (the pattern keeps to the painter's origin,
    // so the pixels are the same), then outlined.
    constexpr int Band = 64;
    const Qt::BrushStyle style = brush.style();
    const QTransform transform = p.transform();
    const QRect device = transform.mapRect(rect).toAlignedRect();
    if (style != Qt::NoBrush && style != Qt::SolidPattern && transform.type() <= QTransform::TxScale
        && device.height() > Band && p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster) {
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        for (int top = device.top(); top <= device.bottom(); top += Band) {
            p.save();
            // The band in device pixels, whole rows.
            p.resetTransform();
            p.setClipRect(QRect(device.left() - 1, top, device.width() + 2, Band), Qt::IntersectClip);
            p.setTransform(transform);
            p.drawRect(rect);
            p.restore();
        }
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect);
        return;
    }
    p.setPen(pen);
    p.setBrush(brush);
    p.drawRect(rect);
}

void paintEllipse(QPainter &p, const QRectF &rect, const QPen &pen, const QBrush &brush, int startAngle16,
                  int spanAngle16, bool pie)
{
    p.setPen(pen);
    p.setBrush(brush);
    if (spanAngle16 >= 360 * 16)
        p.drawEllipse(rect);
    else if (pie)
        p.drawPie(rect, startAngle16, spanAngle16);
    else
        p.drawArc(rect, startAngle16, spanAngle16);
}

// backRect: the box painted in the background colour first (an invalid
// colour paints none).
void paintText(QPainter &p, const QPointF &topLeft, qreal ascent, const QString &text, const QFont &font,
               const QColor &color, const QRectF &backRect, const QColor &background)
{
    if (p.font() != font)
        p.setFont(font);
    if (background.isValid())
        p.fillRect(backRect, background);
    p.setPen(color);
    p.drawText(QPointF(topLeft.x(), topLeft.y() + ascent), text);
}

// A kept text from its layout made once. The layout puts the first line's
// baseline its ascent below the top, as paintText does.
void paintShapedText(QPainter &p, const QPointF &topLeft, const QStaticText &text, const QFont &font,
                     const QColor &color, const QRectF &backRect, const QColor &background)
{
    if (p.font() != font)
        p.setFont(font);
    if (background.isValid())
        p.fillRect(backRect, background);
    p.setPen(color);
    p.drawStaticText(topLeft, text);
}

void paintClear(QPainter &p, const QColor &color)
{
    QPaintDevice *device = p.device();
    p.save();
    p.resetTransform();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(0, 0, device->width(), device->height()), color);
    p.restore();
}

QRectF textBackground(const QPointF &topLeft, const QString &text, const QFontMetricsF &fm, const QColor &background)
{
    return background.isValid() ? QRectF(topLeft, QSizeF(fm.horizontalAdvance(text), fm.lineSpacing())) : QRectF();
}

// A box grown by a pen's reach past its geometry, and a pixel more for
// rounding.
QRectF grown(const QRectF &box, const QPen &pen)
{
    const qreal reach = std::max<qreal>(1, pen.widthF()) / 2 + 2;
    return box.normalized().adjusted(-reach, -reach, reach, reach);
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
    if (QPainter *p = activePainter())
        paintLine(*p, line, pen);
}

void PainterSurface::deviceRect(const QRectF &rect, const QPen &pen, const QBrush &brush)
{
    if (QPainter *p = activePainter())
        paintRect(*p, rect, pen, brush);
}

void PainterSurface::deviceEllipse(const QRectF &rect, const QPen &pen, const QBrush &brush, int startAngle16,
                                   int spanAngle16, bool pie)
{
    if (QPainter *p = activePainter())
        paintEllipse(*p, rect, pen, brush, startAngle16, spanAngle16, pie);
}

void PainterSurface::deviceText(const QPointF &topLeft, const QString &text, const QFont &font,
                                const QFontMetricsF &fm, const QColor &color, const QColor &background)
{
    if (QPainter *p = activePainter())
        paintText(*p, topLeft, fm.ascent(), text, font, color, textBackground(topLeft, text, fm, background),
                  background);
}

void PainterSurface::deviceImage(const QRectF &target, const QImage &picture)
{
    if (QPainter *p = activePainter())
        p->drawImage(target, picture);
}

void PainterSurface::deviceClear(const QColor &color)
{
    if (QPainter *p = activePainter())
        paintClear(*p, color);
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
        // The image holds the window: device pixels move by its corner.
        if (m_keeping)
            m_painter.translate(-m_window.topLeft());
    }
    return &m_painter;
}

void ImageSurface::resize(const QSize &sizePixels)
{
    endPainting();
    const double resolution = dpiX();
    const QSize device = sizePixels.expandedTo(QSize(1, 1));
    m_dropped += int(m_kept.size());
    m_kept.clear();
    m_image = whiteImage(m_keeping ? m_window.size() : device, resolution);
    setMetricsDevice(&m_image);
    setDevice(resolution, resolution, QSizeF(device));
}

const QImage &ImageSurface::image()
{
    endPainting();
    return m_image;
}

// --- Kept drawing and its window -------------------------------------------------

QRect ImageSurface::window() const
{
    return m_keeping ? m_window : QRect(QPoint(0, 0), deviceSize().toSize());
}

void ImageSurface::setWindow(const QRect &window)
{
    const QRect area = window.isEmpty() ? QRect(window.topLeft(), QSize(0, 0)) : window;
    if (m_keeping && area == m_window)
        return;
    endPainting();
    const QImage old = m_image;
    const QRect oldWindow = m_window;
    const bool hadWindow = m_keeping;
    m_keeping = true;
    m_window = area;
    m_image = whiteImage(area.size(), dpiX());
    setMetricsDevice(&m_image);
    // What both windows show is copied; only the part newly shown is
    // painted from the kept operations.
    QRegion fresh(area);
    if (hadWindow && !oldWindow.isEmpty() && oldWindow.intersects(area)) {
        QPainter copy(&m_image);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(oldWindow.topLeft() - area.topLeft(), old);
        copy.end();
        fresh -= QRegion(oldWindow);
    }
    for (const QRect &part : fresh)
        repaint(part);
}

void ImageSurface::dropWindow()
{
    if (!m_keeping)
        return;
    endPainting();
    m_window = QRect(QPoint(0, 0), deviceSize().toSize());
    m_image = whiteImage(m_window.size(), dpiX());
    setMetricsDevice(&m_image);
    repaint(m_window);
    endPainting();
    m_keeping = false;
    m_dropped += int(m_kept.size());
    m_kept.clear();
}

int ImageSurface::drawingMark() const
{
    return m_keeping ? m_dropped + int(m_kept.size()) : -1;
}

bool ImageSurface::rewindDrawing(int mark)
{
    const int keep = mark - m_dropped;
    if (!m_keeping || keep < 0 || size_t(keep) > m_kept.size())
        return false;
    // The pixels the dropped operations may have touched are painted again
    // from the operations that stay.
    QRectF touched;
    for (size_t i = size_t(keep); i < m_kept.size(); ++i)
        touched |= m_kept[i].box;
    m_kept.erase(m_kept.begin() + keep, m_kept.end());
    const QRect area = touched.toAlignedRect() & m_window;
    if (!area.isEmpty())
        repaint(area);
    return true;
}

void ImageSurface::repaint(const QRect &area)
{
    if (area.isEmpty())
        return;
    if (QPainter *p = activePainter())
        paintKept(*p, area);
}

void ImageSurface::paintKept(QPainter &painter, const QRect &area) const
{
    if (area.isEmpty() || !m_keeping)
        return;
    // Everything before the last Cls lies under it (the list starts there
    // anyway); without one the area starts white.
    size_t first = m_kept.size();
    while (first > 0 && m_kept[first - 1].kind != Operation::Kind::Clear)
        --first;
    if (first > 0)
        --first;
    painter.save();
    preparePainter(painter);
    painter.setClipRect(area, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (m_kept.empty() || m_kept[first].kind != Operation::Kind::Clear)
        painter.fillRect(area, Qt::white);
    const QRectF box(area);
    for (size_t i = first; i < m_kept.size(); ++i) {
        if (m_kept[i].box.intersects(box))
            paint(painter, m_kept[i]);
    }
    painter.restore();
}

bool ImageSurface::extend(const QSize &sizePixels)
{
    const QSize now = deviceSize().toSize();
    const QSize device = sizePixels.expandedTo(now);
    if (device == now)
        return false;
    endPainting();
    const double resolution = dpiX();
    if (!m_keeping) {
        // The pixels drawn so far stay where they were.
        const QImage old = m_image;
        m_image = whiteImage(device, resolution);
        QPainter copy(&m_image);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(QPoint(0, 0), old);
    }
    setMetricsDevice(&m_image);
    setDevice(resolution, resolution, QSizeF(device));
    return true;
}

QImage ImageSurface::partImage(const QRect &area)
{
    endPainting();
    QImage part = whiteImage(area.size().expandedTo(QSize(1, 1)), dpiX());
    if (area.isEmpty())
        return part;
    QPainter p(&part);
    if (!m_keeping) {
        p.drawImage(QPoint(0, 0), m_image, area);
        return part;
    }
    preparePainter(p);
    p.translate(-area.topLeft());
    size_t first = m_kept.size();
    while (first > 0 && m_kept[first - 1].kind != Operation::Kind::Clear)
        --first;
    if (first > 0)
        --first;
    const QRectF box(area);
    for (size_t i = first; i < m_kept.size(); ++i) {
        if (m_kept[i].box.intersects(box))
            paint(p, m_kept[i]);
    }
    return part;
}

void ImageSurface::keep(Operation &&operation)
{
    if (operation.kind == Operation::Kind::Clear) {
        m_dropped += int(m_kept.size());
        m_kept.clear();
    }
    m_kept.push_back(std::move(operation));
    const Operation &kept = m_kept.back();
    if (kept.box.intersects(QRectF(m_window))) {
        if (QPainter *p = activePainter())
            paint(*p, kept);
    }
}

void ImageSurface::paint(QPainter &p, const Operation &o)
{
    switch (o.kind) {
    case Operation::Kind::Line: paintLine(p, o.line, o.pen); break;
    case Operation::Kind::Rect: paintRect(p, o.rect, o.pen, o.brush); break;
    case Operation::Kind::Ellipse: paintEllipse(p, o.rect, o.pen, o.brush, o.startAngle16, o.spanAngle16, o.pie); break;
    case Operation::Kind::Text:
        if (o.shaped)
            paintShapedText(p, o.topLeft, *o.shaped, *o.font, o.color, o.rect, o.background);
        else
            paintText(p, o.topLeft, o.ascent, o.text, *o.font, o.color, o.rect, o.background);
        break;
    case Operation::Kind::Image: p.drawImage(o.rect, o.picture); break;
    case Operation::Kind::Clear: paintClear(p, o.color); break;
    }
}

void ImageSurface::deviceLine(const QLineF &line, const QPen &pen)
{
    if (!m_keeping)
        return PainterSurface::deviceLine(line, pen);
    Operation o;
    o.kind = Operation::Kind::Line;
    o.box = grown(QRectF(line.p1(), line.p2()), pen);
    o.line = line;
    o.pen = pen;
    keep(std::move(o));
}

void ImageSurface::deviceRect(const QRectF &rect, const QPen &pen, const QBrush &brush)
{
    if (!m_keeping)
        return PainterSurface::deviceRect(rect, pen, brush);
    Operation o;
    o.kind = Operation::Kind::Rect;
    o.box = grown(rect, pen);
    o.rect = rect;
    o.pen = pen;
    o.brush = brush;
    keep(std::move(o));
}

void ImageSurface::deviceEllipse(const QRectF &rect, const QPen &pen, const QBrush &brush, int startAngle16,
                                 int spanAngle16, bool pie)
{
    if (!m_keeping)
        return PainterSurface::deviceEllipse(rect, pen, brush, startAngle16, spanAngle16, pie);
    Operation o;
    o.kind = Operation::Kind::Ellipse;
    o.box = grown(rect, pen);
    o.rect = rect;
    o.pen = pen;
    o.brush = brush;
    o.startAngle16 = startAngle16;
    o.spanAngle16 = spanAngle16;
    o.pie = pie;
    keep(std::move(o));
}

void ImageSurface::deviceText(const QPointF &topLeft, const QString &text, const QFont &font,
                              const QFontMetricsF &fm, const QColor &color, const QColor &background)
{
    if (!m_keeping)
        return PainterSurface::deviceText(topLeft, text, font, fm, color, background);
    Operation o;
    o.kind = Operation::Kind::Text;
    // Measuring the text would cost as much as painting it: the box runs
    // from a line before the text to the device's right edge, and a line
    // above and below it, which holds any glyph's overhang.
    // The metrics are those of the current font, whose values the surface
    // keeps.
    const qreal line = std::max<qreal>(1, lineHeightPixels());
    const qreal right = std::max(topLeft.x(), deviceSize().width()) + line;
    o.box = QRectF(QPointF(topLeft.x() - line, topLeft.y() - line), QPointF(right, topLeft.y() + 2 * line));
    o.rect = textBackground(topLeft, text, fm, background);
    if (background.isValid())
        o.box |= o.rect.adjusted(-2, -2, 2, 2);
    o.topLeft = topLeft;
    o.ascent = ascentPixels();
    o.text = text;
    // A laid-out text draws its underline or strike-through a pixel longer
    // or shorter depending on where the page is scrolled to: such a text is
    // shaped each time it is painted, so that every part of the page shows
    // the same pixels however it was reached.
    if (!font.underline() && !font.strikeOut())
        o.shaped = shapedText(text, font);
    o.font = font;
    o.color = color;
    o.background = background;
    keep(std::move(o));
}

const QStaticText &ImageSurface::shapedText(const QString &text, const QFont &font)
{
    if (!m_lastShapedFont || !(m_lastShapedFont->font == font)) {
        m_lastShapedFont = nullptr;
        for (ShapedFont &known : m_shapedFonts) {
            if (known.font == font) {
                m_lastShapedFont = &known;
                break;
            }
        }
    }
    // A drawing that keeps making new texts or sizes (values typed, pages
    // of many companies) starts the store again.
    if (!m_lastShapedFont && m_shapedFonts.size() >= 64) {
        m_shapedFonts.clear();
        m_shapedCount = 0;
    }
    if (m_shapedCount >= 8192) {
        for (ShapedFont &known : m_shapedFonts)
            known.texts.clear();
        m_shapedCount = 0;
    }
    if (!m_lastShapedFont)
        m_lastShapedFont = &m_shapedFonts.emplace_back(ShapedFont{font, {}});
    QHash<QString, QStaticText> &texts = m_lastShapedFont->texts;
    auto found = texts.find(text);
    if (found == texts.end()) {
        QStaticText shaped(text);
        shaped.setTextFormat(Qt::PlainText);
        found = texts.insert(text, shaped);
        ++m_shapedCount;
    }
    return *found;
}

void ImageSurface::deviceImage(const QRectF &target, const QImage &picture)
{
    if (!m_keeping)
        return PainterSurface::deviceImage(target, picture);
    Operation o;
    o.kind = Operation::Kind::Image;
    o.box = target.normalized().adjusted(-2, -2, 2, 2);
    o.rect = target;
    o.picture = picture;
    keep(std::move(o));
}

void ImageSurface::deviceClear(const QColor &color)
{
    if (!m_keeping)
        return PainterSurface::deviceClear(color);
    Operation o;
    o.kind = Operation::Kind::Clear;
    o.box = QRectF(QPointF(-1, -1), deviceSize() + QSizeF(2, 2));
    o.color = color;
    keep(std::move(o));
}

// --- PrinterSurface --------------------------------------------------------------

PrinterSurface::PrinterSurface(QPrinter &printer)
    : m_printer(printer)
{
    // Within a print job the form joins the job's document.
    m_job = PrintJob::running(printer);
    if (m_job)
        m_active = m_job->beginForm();
    else if (m_painter.begin(&m_printer))
        m_active = &m_painter;
    if (m_active)
        preparePainter(*m_active);
    setMetricsDevice(&m_printer);
    setDevice(m_printer.logicalDpiX(), m_printer.logicalDpiY(), QSizeF(m_printer.width(), m_printer.height()));
}

PrinterSurface::~PrinterSurface()
{
    finish();
}

QPainter *PrinterSurface::activePainter()
{
    return m_active;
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
    if (!m_active)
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
    if (!m_active)
        return false;
    m_active = nullptr;
    if (m_job) {
        // The job's document stays open for the next form.
        m_job->endForm();
        return !m_failed && !m_job->failed() && m_printer.printerState() != QPrinter::Error;
    }
    const bool ended = m_painter.end();
    return ended && !m_failed && m_printer.printerState() != QPrinter::Error;
}
