/*
 * Turns drawing calls given in user units into device-pixel primitives, which a derived back end
 * draws through its device functions. Shapes map their corners with toDevice, take pen and brush
 * from the current style numbers, and, pictures apart, move the print position that text and
 * LineTo continue from. The scale is an origin plus a signed width and height laid over the device
 * size, so a resize alters the mapping but leaves a user scale's numbers alone. Text is measured
 * through a cache of fonts, metrics and line widths tied to the device. A back end calls setDevice
 * before drawing, because the device size is not valid until then.
 */
#include "TwipsSurface.h"

#include "TextLines.h"
#include "VB.h"

#include <QStringList>

#include <cmath>
#include <numbers>

namespace {

constexpr int FullTurn16 = 360 * 16;

bool isFiniteValue(double v)
{
    return std::isfinite(v);
}

// Twips serve as the common unit between all the others. Only pixels depend on the resolution: at
// 96 dpi one pixel is 1440 / 96 = 15 twips. User has no fixed size, so ScaleX and ScaleY work it
// out themselves and do not ask here.
double twipsPerUnit(ScaleUnit unit, double dpi)
{
    switch (unit) {
    case ScaleUnit::Twips: return 1.0;
    case ScaleUnit::Points: return 20.0;
    case ScaleUnit::Pixels: return TwipsPerInch / dpi;
    case ScaleUnit::Inches: return TwipsPerInch;
    case ScaleUnit::Millimeters: return TwipsPerInch / 25.4;
    case ScaleUnit::Centimeters: return TwipsPerInch / 2.54;
    case ScaleUnit::User: break;
    }
    return 1.0;
}

Qt::BrushStyle brushStyleFor(int fillStyle)
{
    switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern; // upward diagonal: bottom-left to top-right
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush; // 1 transparent, and any unknown style
    }
}

Qt::PenStyle penStyleFor(int drawStyle, int width)
{
    // Tested before the width, so that style 5 stays invisible for wide pens too; the broken
    // styles below are reached only at width 1.
    if (drawStyle == 5)
        return Qt::NoPen;
    if (width > 1)
        return Qt::SolidLine;
    switch (drawStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

} // namespace

TwipsSurface::TwipsSurface() = default;
TwipsSurface::~TwipsSurface() = default;

void TwipsSurface::setDevice(double dpiX, double dpiY, const QSizeF &sizePixels)
{
    // A resolution that is zero, negative or NaN fails the comparison and becomes 96, which keeps
    // the divisions by dpi elsewhere finite.
    m_dpiX = dpiX > 0 ? dpiX : 96;
    m_dpiY = dpiY > 0 ? dpiY : 96;
    m_deviceSize = sizePixels;
    // Metrics and widths belong to the device's resolution.
    for (FontEntry &entry : m_fonts) {
        // The entries themselves stay in the list, so m_fontEntry still points at a live one;
        // metrics() fills the emptied values again on the next use.
        entry.metrics.reset();
        entry.widths.clear();
    }
}

PageGeometry TwipsSurface::pageGeometry() const
{
    PageGeometry g;
    g.physicalWidth = g.printableWidth = m_deviceSize.width();
    g.physicalHeight = g.printableHeight = m_deviceSize.height();
    return g;
}

// --- Scale -------------------------------------------------------------------

bool TwipsSurface::Scale(double x1, double y1, double x2, double y2)
{
    // Refusing equal corners here, and zero in the width and height setters, is what keeps a user
    // scale's width and height from being 0, so mappings may divide by them.
    if (!isFiniteValue(x1) || !isFiniteValue(y1) || !isFiniteValue(x2) || !isFiniteValue(y2) || x1 == x2 || y1 == y2)
        return false;
    m_userScale = true;
    m_scaleLeft = x1;
    m_scaleTop = y1;
    m_scaleWidth = x2 - x1;
    m_scaleHeight = y2 - y1;
    return true;
}

void TwipsSurface::ScaleTwips()
{
    // The stored width and height need no reset: ScaleWidth and ScaleHeight ignore them while
    // m_userScale is false. The print position keeps its numbers, which now count as twips.
    m_userScale = false;
    m_scaleLeft = 0;
    m_scaleTop = 0;
}

double TwipsSurface::ScaleWidth() const
{
    // Without a user scale the width follows the device: 800 pixels at 96 dpi give 800 * 15 =
    // 12000 twips. With one it is the stored value and may be negative.
    return m_userScale ? m_scaleWidth : m_deviceSize.width() * TwipsPerPixelX();
}

double TwipsSurface::ScaleHeight() const
{
    return m_userScale ? m_scaleHeight : m_deviceSize.height() * TwipsPerPixelY();
}

void TwipsSurface::setScaleLeft(double value)
{
    if (!isFiniteValue(value))
        return;
    // Both sizes are read before m_userScale is set. Under the twips scale they are computed from
    // the device, and after the switch the getters would return the stale stored members instead.
    // The other three setters keep the same order.
    const double w = ScaleWidth(), h = ScaleHeight();
    m_scaleLeft = value;
    m_scaleWidth = w;
    m_scaleHeight = h;
    m_userScale = true;
}

void TwipsSurface::setScaleTop(double value)
{
    if (!isFiniteValue(value))
        return;
    const double w = ScaleWidth(), h = ScaleHeight();
    m_scaleTop = value;
    m_scaleWidth = w;
    m_scaleHeight = h;
    m_userScale = true;
}

bool TwipsSurface::setScaleWidth(double value)
{
    if (!isFiniteValue(value) || value == 0)
        return false;
    const double h = ScaleHeight();
    m_scaleWidth = value;
    m_scaleHeight = h;
    m_userScale = true;
    return true;
}

bool TwipsSurface::setScaleHeight(double value)
{
    if (!isFiniteValue(value) || value == 0)
        return false;
    const double w = ScaleWidth();
    m_scaleWidth = w;
    m_scaleHeight = value;
    m_userScale = true;
    return true;
}

// Converts by way of twips. It handles lengths, not positions, so the scale's left edge plays no
// part. Example: 800 pixels at 96 dpi with a ScaleWidth of 200 give 4 pixels or 60 twips per user
// unit, so 1 inch becomes 1440 / 60 = 24 user units, and -24 if the width were -200.
double TwipsSurface::ScaleX(double value, ScaleUnit from, ScaleUnit to) const
{
    // Pixels per user unit, signed as the axis runs.
    const double w = ScaleWidth();
    const double pixelsPerUser = w != 0 ? m_deviceSize.width() / w : 0;
    const double twipsPerUser = pixelsPerUser * TwipsPerPixelX();
    const double twips = from == ScaleUnit::User ? value * twipsPerUser : value * twipsPerUnit(from, m_dpiX);
    if (to == ScaleUnit::User)
        return twipsPerUser != 0 ? twips / twipsPerUser : 0;
    return twips / twipsPerUnit(to, m_dpiX);
}

double TwipsSurface::ScaleY(double value, ScaleUnit from, ScaleUnit to) const
{
    const double h = ScaleHeight();
    const double pixelsPerUser = h != 0 ? m_deviceSize.height() / h : 0;
    const double twipsPerUser = pixelsPerUser * TwipsPerPixelY();
    const double twips = from == ScaleUnit::User ? value * twipsPerUser : value * twipsPerUnit(from, m_dpiY);
    if (to == ScaleUnit::User)
        return twipsPerUser != 0 ? twips / twipsPerUser : 0;
    return twips / twipsPerUnit(to, m_dpiY);
}

// Must give the same result as toDevice, or an overlay would drift from the drawing beneath it.
// Example: Scale(0, 100, 200, 0) on 800 x 500 pixels gives sx = 4 and sy = -5, so user point (50,
// 80) lands on pixel (200, 100).
QTransform TwipsSurface::userToDevice() const
{
    const double w = ScaleWidth(), h = ScaleHeight();
    const double sx = w != 0 ? m_deviceSize.width() / w : 0;
    const double sy = h != 0 ? m_deviceSize.height() / h : 0;
    // device = (user - scale origin) * pixels per unit
    return QTransform(sx, 0, 0, sy, -m_scaleLeft * sx, -m_scaleTop * sy);
}

QPointF TwipsSurface::toDevice(double x, double y) const
{
    const double w = ScaleWidth(), h = ScaleHeight();
    const double sx = w != 0 ? m_deviceSize.width() / w : 0;
    const double sy = h != 0 ? m_deviceSize.height() / h : 0;
    return QPointF((x - m_scaleLeft) * sx, (y - m_scaleTop) * sy);
}

// The inverse of toDevice. A device side of 0 has no inverse, and that coordinate then falls back
// to the scale's origin.
QPointF TwipsSurface::fromDevice(const QPointF &devicePoint) const
{
    const double dw = m_deviceSize.width(), dh = m_deviceSize.height();
    const double x = dw != 0 ? m_scaleLeft + devicePoint.x() * ScaleWidth() / dw : m_scaleLeft;
    const double y = dh != 0 ? m_scaleTop + devicePoint.y() * ScaleHeight() / dh : m_scaleTop;
    return QPointF(x, y);
}

// The twips count from the drawable area's top-left corner, whatever the user scale's origin is,
// so they become pixels first and then pass through the scale.
QPointF TwipsSurface::userFromTwips(const QPointF &twips) const
{
    return fromDevice(QPointF(twips.x() / TwipsPerPixelX(), twips.y() / TwipsPerPixelY()));
}

QPointF TwipsSurface::twipsFromUser(const QPointF &user) const
{
    const QPointF d = toDevice(user);
    return QPointF(d.x() * TwipsPerPixelX(), d.y() * TwipsPerPixelY());
}

// --- Font and text ---------------------------------------------------------------

void TwipsSurface::setFont(const FontSpec &spec)
{
    // An equal spec keeps the cached entry. Every single-property setter changes a copy and comes
    // through here, so m_fontEntry cannot outlive a change of m_font.
    if (spec == m_font)
        return;
    m_font = spec;
    m_fontEntry = nullptr;
}

void TwipsSurface::setFontName(const QString &name)
{
    FontSpec s = m_font;
    s.name = name;
    setFont(s);
}

void TwipsSurface::setFontSize(double points)
{
    if (!isFiniteValue(points))
        return;
    FontSpec s = m_font;
    s.size = points;
    setFont(s);
}

void TwipsSurface::setFontBold(bool value)
{
    FontSpec s = m_font;
    s.bold = value;
    setFont(s);
}

void TwipsSurface::setFontItalic(bool value)
{
    FontSpec s = m_font;
    s.italic = value;
    setFont(s);
}

void TwipsSurface::setFontUnderline(bool value)
{
    FontSpec s = m_font;
    s.underline = value;
    setFont(s);
}

void TwipsSurface::setFontStrikethru(bool value)
{
    FontSpec s = m_font;
    s.strikethru = value;
    setFont(s);
}

// Finds or makes the cache entry for m_font and remembers it until the font changes. The pointer
// relies on m_fonts being a deque, whose push_back does not move existing elements; a vector could
// leave it dangling.
TwipsSurface::FontEntry &TwipsSurface::fontEntry() const
{
    if (m_fontEntry)
        return *m_fontEntry;
    for (FontEntry &entry : m_fonts) {
        if (entry.spec == m_font)
            return *(m_fontEntry = &entry);
    }
    // A drawing that keeps making new sizes starts the list again.
    if (m_fonts.size() >= 64)
        m_fonts.clear();
    m_fonts.push_back({m_font, FontSubstitution::fontFor(m_font), std::nullopt, 0, 0, {}});
    return *(m_fontEntry = &m_fonts.back());
}

const QFont &TwipsSurface::deviceFont() const
{
    return fontEntry().font;
}

// Built on first use, since it needs the back end's metrics device. The line spacing and ascent
// are filled in the same step, so lineHeightPixels and ascentPixels can take present metrics as
// proof that both are valid.
const QFontMetricsF &TwipsSurface::metrics() const
{
    FontEntry &entry = fontEntry();
    if (!entry.metrics) {
        entry.metrics.emplace(entry.font, metricsDevice());
        entry.lineSpacing = entry.metrics->lineSpacing();
        entry.ascent = entry.metrics->ascent();
    }
    return *entry.metrics;
}

double TwipsSurface::lineWidthPixels(const QString &line) const
{
    FontEntry &entry = fontEntry();
    const auto known = entry.widths.constFind(line);
    if (known != entry.widths.constEnd())
        return *known;
    const double width = metrics().horizontalAdvance(line);
    // The limit bounds memory when the texts keep changing. The whole table is dropped at once,
    // and the new width is already held in a local by then.
    if (entry.widths.size() >= 4096)
        entry.widths.clear();
    entry.widths.insert(line, width);
    return width;
}

double TwipsSurface::lineHeightPixels() const
{
    FontEntry &entry = fontEntry();
    if (!entry.metrics)
        metrics();
    return entry.lineSpacing;
}

double TwipsSurface::ascentPixels() const
{
    FontEntry &entry = fontEntry();
    if (!entry.metrics)
        metrics();
    return entry.ascent;
}

double TwipsSurface::TextWidth(const QString &text) const
{
    // Most texts are one line: measured without being split.
    double widest = 0;
    if (!TextLines::hasLineBreak(text)) {
        widest = lineWidthPixels(text);
    } else {
        for (const QString &line : TextLines::split(text))
            widest = std::max(widest, lineWidthPixels(line));
    }
    const double w = ScaleWidth();
    // The scale's width may be negative, hence the absolute value. Example: 40 pixels on an 800
    // pixel device with a ScaleWidth of -200 measure 10 units.
    return m_deviceSize.width() != 0 ? std::abs(widest * w / m_deviceSize.width()) : 0;
}

double TwipsSurface::TextHeight(const QString &text) const
{
    const double pixels = lineHeightPixels() * double(TextLines::count(text));
    const double h = ScaleHeight();
    return m_deviceSize.height() != 0 ? std::abs(pixels * h / m_deviceSize.height()) : 0;
}

void TwipsSurface::Print(const QString &text, bool newLine)
{
    drawTextLines(text, newLine);
}

void TwipsSurface::drawTextLines(const QString &text, bool newLine)
{
    const QColor color = vb::colorFromLong(m_foreColor);
    const QColor background = m_fontTransparent ? QColor() : vb::colorFromLong(m_backColor);
    // The signed step moves the position down the page under either axis direction. Example: with
    // Scale(0, 100, 200, 0) on a height of 500 pixels, a 20 pixel line is 4 units high and the
    // step is -4, so y goes from 100 to 96.
    const double lineStep = TextHeight(QString()) * axisSignY();
    auto drawLine = [&](const QString &line, bool last) {
        // An empty line draws nothing, not even its background, but still moves the position
        // below, so blank lines keep their height.
        if (!line.isEmpty())
            deviceText(toDevice(m_currentX, m_currentY), line, deviceFont(), metrics(), color, background);
        if (!last || newLine) {
            m_currentX = m_scaleLeft;
            m_currentY += lineStep;
        } else {
            // TextWidth is a plain distance; the sign makes the position follow the text
            // rightwards on the device even where x grows to the left.
            m_currentX += TextWidth(line) * axisSignX();
        }
    };
    // A page prints hundreds of one-line texts: they are not split.
    if (!TextLines::hasLineBreak(text)) {
        drawLine(text, true);
        return;
    }
    const QStringList lines = TextLines::split(text);
    for (qsizetype i = 0; i < lines.size(); ++i)
        drawLine(lines[i], i + 1 == lines.size());
}

// --- Shapes ------------------------------------------------------------------

QPen TwipsSurface::currentPen(qint32 color) const
{
    const int width = std::max(1, m_drawWidth);
    QPen pen(vb::colorFromLong(color));
    pen.setWidth(width);
    pen.setStyle(penStyleFor(m_drawStyle, width));
    // Wide lines end round, as the pages were drawn; a one-pixel line ends
    // exactly at its end points.
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QBrush TwipsSurface::fillBrush() const
{
    const Qt::BrushStyle style = brushStyleFor(m_fillStyle);
    // Style 1 and unknown numbers give a default QBrush, which paints nothing, so a box or circle
    // shows only its outline.
    if (style == Qt::NoBrush)
        return QBrush();
    return QBrush(vb::colorFromLong(m_fillColor), style);
}

void TwipsSurface::Line(double x1, double y1, double x2, double y2, std::optional<qint32> color, LineBox box)
{
    if (!isFiniteValue(x1) || !isFiniteValue(y1) || !isFiniteValue(x2) || !isFiniteValue(y2))
        return;
    const qint32 c = color.value_or(m_foreColor);
    const QPointF a = toDevice(x1, y1);
    const QPointF b = toDevice(x2, y2);
    switch (box) {
    case LineBox::Line:
        deviceLine(QLineF(a, b), currentPen(c));
        break;
    case LineBox::Box:
        // Normalized because the corners may come in any order, and an upward y axis swaps top and
        // bottom in device pixels.
        deviceRect(QRectF(a, b).normalized(), currentPen(c), fillBrush());
        break;
    case LineBox::BoxFilled:
        deviceRect(QRectF(a, b).normalized(), currentPen(c), QBrush(vb::colorFromLong(c)));
        break;
    }
    m_currentX = x2;
    m_currentY = y2;
}

void TwipsSurface::LineTo(double x2, double y2, std::optional<qint32> color, LineBox box)
{
    Line(m_currentX, m_currentY, x2, y2, color, box);
}

void TwipsSurface::Circle(double x, double y, double radius, std::optional<qint32> color, std::optional<double> start,
                          std::optional<double> end, double aspect)
{
    if (!isFiniteValue(x) || !isFiniteValue(y) || !isFiniteValue(radius))
        return;
    if (!isFiniteValue(aspect) || aspect <= 0)
        aspect = 1.0;
    const QPointF centre = toDevice(x, y);
    const double w = ScaleWidth();
    // The radius is scaled by the horizontal axis alone, so a circle stays round when the two axes
    // have different scales. Aspect then shrinks one side and never enlarges the other: 40 pixels
    // with aspect 0.5 give rx 40 and ry 20, with aspect 2 rx 20 and ry 40.
    const double radiusPixels = m_deviceSize.width() != 0 ? std::abs(radius * m_deviceSize.width() / w) : 0;
    double rx = radiusPixels, ry = radiusPixels;
    if (aspect < 1)
        ry = radiusPixels * aspect;
    else if (aspect > 1)
        rx = radiusPixels / aspect;
    const QRectF rect(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    const QPen pen = currentPen(color.value_or(m_foreColor));

    m_currentX = x;
    m_currentY = y;
    if (!start && !end) {
        deviceEllipse(rect, pen, fillBrush(), 0, FullTurn16, false);
        return;
    }
    constexpr double turn = 2 * std::numbers::pi;
    const double a0 = start.value_or(0.0), a1 = end.value_or(turn);
    if (!isFiniteValue(a0) || !isFiniteValue(a1))
        return;
    // The sign only asks for a radius line; the angle itself is the absolute value. Negative zero
    // counts as negative, so a caller can ask for the radius at three o'clock by passing -0.0.
    const bool radius0 = a0 < 0 || (a0 == 0 && std::signbit(a0));
    const bool radius1 = a1 < 0 || (a1 == 0 && std::signbit(a1));
    const double from = std::fmod(std::abs(a0), turn);
    double to = std::fmod(std::abs(a1), turn);
    // The arc runs counter-clockwise from start to end, so an end at or before the start gets one
    // more turn. From 3π/2 to π/2 the span is π, or 2880 sixteenths of a degree. A start of 0 with
    // no end reduces to 0 and 0, and becomes a full turn of 5760.
    if (to <= from)
        to += turn;
    const int start16 = int(std::lround(from * 180.0 / std::numbers::pi * 16));
    const int span16 = int(std::lround((to - from) * 180.0 / std::numbers::pi * 16));
    const bool pie = radius0 && radius1;
    deviceEllipse(rect, pen, pie ? fillBrush() : QBrush(), start16, span16, pie);
    if (!pie) {
        // One radius alone: a line from the centre to that end of the arc.
        const auto edge = [&](double a) { return QPointF(centre.x() + rx * std::cos(a), centre.y() - ry * std::sin(a)); };
        if (radius0)
            deviceLine(QLineF(centre, edge(from)), pen);
        if (radius1)
            deviceLine(QLineF(centre, edge(to)), pen);
    }
}

void TwipsSurface::PSet(double x, double y, std::optional<qint32> color)
{
    if (!isFiniteValue(x) || !isFiniteValue(y))
        return;
    const QPointF p = toDevice(x, y);
    const double size = std::max(1, m_drawWidth);
    // Centres the dot on the pixel that starts at p: width 1 covers p to p + 1, and width 3 at x =
    // 10 covers 9 to 12. It is a filled square without a pen, since an outline would make it
    // larger.
    const QRectF dot(p.x() - (size - 1) / 2.0, p.y() - (size - 1) / 2.0, size, size);
    deviceRect(dot, QPen(Qt::NoPen), QBrush(vb::colorFromLong(color.value_or(m_foreColor))));
    m_currentX = x;
    m_currentY = y;
}

void TwipsSurface::PaintPicture(const QImage &picture, double x, double y, double width, double height)
{
    if (picture.isNull() || !isFiniteValue(x) || !isFiniteValue(y) || !isFiniteValue(width) || !isFiniteValue(height))
        return;
    const QPointF a = toDevice(x, y);
    const QPointF b = toDevice(x + width, y + height);
    // A box that runs right-to-left or bottom-to-top shows the picture
    // mirrored that way.
    const bool mirrorX = b.x() < a.x();
    const bool mirrorY = b.y() < a.y();
    const QImage shown = (mirrorX || mirrorY) ? picture.mirrored(mirrorX, mirrorY) : picture;
    deviceImage(QRectF(a, b).normalized(), shown);
}

void TwipsSurface::Cls()
{
    // Scale, font, pens and colours survive the clear. The position (0, 0) is in user units, so it
    // is the top-left corner only when the scale's origin is 0, 0.
    deviceClear(vb::colorFromLong(m_backColor));
    m_currentX = 0;
    m_currentY = 0;
}
