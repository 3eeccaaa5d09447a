#pragma once

// A drawing surface measured in twips (1440 to the inch of the device), with
// the drawing model every page and view of the program is written in: a
// scale that the caller may set to its own units (y may grow upwards), a
// print position that text advances, pens and fills chosen by number, and
// colours as 0x00BBGGRR longs. One surface type serves the screen (a backing
// image), the printer (and PDF) and tests (a recording); a view draws the
// same calls on all three.
//
// Conventions of the members:
// - Coordinates and lengths are in the current scale's units ("user
//   units"). Without a Scale call the scale is twips from the top-left
//   corner of the drawable area (for a printer: of the printable area).
// - Scale(x1, y1, x2, y2) puts (x1, y1) at the top-left and (x2, y2) at the
//   bottom-right corner; y2 < y1 makes y grow upwards. ScaleWidth and
//   ScaleHeight are then signed (x2 - x1, y2 - y1).
// - A text is placed by its top-left corner. TextWidth and TextHeight are
//   distances, never negative, measured with the font the device will draw
//   (its own resolution). Under an upward y axis a text reaches from its
//   top towards smaller y; the raw signed height some layouts want is
//   TextHeight(t) * axisSignY().
// - DrawWidth is in device pixels, as the pages were designed (a divider
//   of 8 is 8 printer dots); 0 or less draws 1 pixel.
// - Colours are longs 0x00BBGGRR (the top byte ignored); where a call takes
//   an optional colour, none means ForeColor.
// - FillStyle: 0 solid, 1 transparent (the start value), 2 horizontal
//   lines, 3 vertical lines, 4 upward diagonal, 5 downward diagonal,
//   6 cross, 7 diagonal cross.
// - DrawStyle: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
//   5 invisible, 6 inside solid (drawn solid). The broken styles apply only
//   at DrawWidth 1; wider pens draw solid.
// - Angles of Circle are radians, counter-clockwise from three o'clock as
//   seen on the device. A negative angle also draws the radius to that end.
// - Nothing throws. A call that cannot work (a zero-sized scale, a text on
//   a surface that lost its device) changes nothing and returns.

#include "FontSubstitution.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <deque>
#include <optional>

class QPaintDevice;

// Units of ScaleX and ScaleY.
enum class ScaleUnit : int {
    User = 0,
    Twips = 1,
    Points = 2,
    Pixels = 3,
    Inches = 5,
    Millimeters = 6,
    Centimeters = 7,
};

// What Line draws between its two corners: a line, a box outline (filled
// in FillColor by FillStyle), or a box filled solid in the line's colour.
enum class LineBox : int { Line = 0, Box = 1, BoxFilled = 2 };

inline constexpr double TwipsPerInch = 1440.0;

// The paper a printer offers, for page margins: sizes and offsets in device
// pixels. A surface that is not paper reports its own size with no offset.
struct PageGeometry
{
    double physicalWidth = 0;  // the whole sheet
    double physicalHeight = 0;
    double offsetX = 0;        // where the printable area starts on the sheet
    double offsetY = 0;
    double printableWidth = 0; // the printable area (the drawable area)
    double printableHeight = 0;
};

class TwipsSurface
{
public:
    virtual ~TwipsSurface();
    TwipsSurface(const TwipsSurface &) = delete;
    TwipsSurface &operator=(const TwipsSurface &) = delete;

    // --- The device -------------------------------------------------------
    // Device pixels per inch, and the drawable area in device pixels.
    double dpiX() const { return m_dpiX; }
    double dpiY() const { return m_dpiY; }
    QSizeF deviceSize() const { return m_deviceSize; }
    double TwipsPerPixelX() const { return TwipsPerInch / m_dpiX; }
    double TwipsPerPixelY() const { return TwipsPerInch / m_dpiY; }
    // True for a printer or PDF page.
    virtual bool isPaper() const { return false; }
    virtual PageGeometry pageGeometry() const;

    // --- Scale ------------------------------------------------------------
    // Sets the scale; false (and no change) when x1 == x2 or y1 == y2 or a
    // value is not finite.
    bool Scale(double x1, double y1, double x2, double y2);
    // Back to twips from the drawable area's top-left corner.
    void ScaleTwips();
    bool isUserScale() const { return m_userScale; }
    double ScaleLeft() const { return m_scaleLeft; }
    double ScaleTop() const { return m_scaleTop; }
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Each setter keeps the other three values and switches to a user
    // scale; a width or height of 0 is refused.
    void setScaleLeft(double value);
    void setScaleTop(double value);
    bool setScaleWidth(double value);
    bool setScaleHeight(double value);
    // +1 when y grows downwards on the device, -1 when it grows upwards.
    double axisSignX() const { return ScaleWidth() < 0 ? -1.0 : 1.0; }
    double axisSignY() const { return ScaleHeight() < 0 ? -1.0 : 1.0; }

    // A horizontal (ScaleX) or vertical (ScaleY) length from one unit to
    // another; User is the current scale, signed as its axis runs.
    double ScaleX(double value, ScaleUnit from, ScaleUnit to = ScaleUnit::User) const;
    double ScaleY(double value, ScaleUnit from, ScaleUnit to = ScaleUnit::User) const;

    // User units to device pixels and back; twips of the drawable area.
    QPointF toDevice(double x, double y) const;
    QPointF toDevice(const QPointF &p) const { return toDevice(p.x(), p.y()); }
    QPointF fromDevice(const QPointF &devicePoint) const;
    QPointF userFromTwips(const QPointF &twips) const;
    QPointF twipsFromUser(const QPointF &user) const;
    // The whole mapping, for an overlay that draws in the same units.
    QTransform userToDevice() const;

    // --- Print position ---------------------------------------------------
    double CurrentX() const { return m_currentX; }
    double CurrentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }

    // --- Pens, fills, colours ---------------------------------------------
    qint32 ForeColor() const { return m_foreColor; }
    void setForeColor(qint32 color) { m_foreColor = color; }
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 color) { m_backColor = color; }
    qint32 FillColor() const { return m_fillColor; }
    void setFillColor(qint32 color) { m_fillColor = color; }
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int style) { m_fillStyle = style; }
    int DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels) { m_drawWidth = pixels; }
    int DrawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style) { m_drawStyle = style; }
    // False paints the text's box in BackColor before the text.
    bool FontTransparent() const { return m_fontTransparent; }
    void setFontTransparent(bool value) { m_fontTransparent = value; }

    // --- Font ---------------------------------------------------------------
    // The name is kept as the caller gave it ("Arial"); the device draws its
    // substitute (FontSubstitution). Size in points.
    const FontSpec &font() const { return m_font; }
    void setFont(const FontSpec &spec);
    QString FontName() const { return m_font.name; }
    void setFontName(const QString &name);
    double FontSize() const { return m_font.size; }
    void setFontSize(double points);
    bool FontBold() const { return m_font.bold; }
    void setFontBold(bool value);
    bool FontItalic() const { return m_font.italic; }
    void setFontItalic(bool value);
    bool FontUnderline() const { return m_font.underline; }
    void setFontUnderline(bool value);
    bool FontStrikethru() const { return m_font.strikethru; }
    void setFontStrikethru(bool value);
    // The font as the device draws it.
    const QFont &deviceFont() const;

    // --- Text -------------------------------------------------------------
    // Width of the widest line and height of all lines ("\r\n", "\n" or "\r"
    // break lines), in user units, never negative. An empty text is one
    // line high and 0 wide.
    double TextWidth(const QString &text) const;
    double TextHeight(const QString &text) const;

    // Draws the text with its top-left corner at the print position, in
    // ForeColor. newLine true: the position then moves to the start of the
    // next line (x to ScaleLeft, y one line further down the page); false:
    // it stays right after the text, on the same line. A line break inside
    // the text starts its next line at ScaleLeft.
    void Print(const QString &text, bool newLine = true);

    // --- Shapes -------------------------------------------------------------
    // A line or box from (x1, y1) to (x2, y2); the print position moves to
    // (x2, y2).
    void Line(double x1, double y1, double x2, double y2, std::optional<qint32> color = std::nullopt,
              LineBox box = LineBox::Line);
    // The same from the print position.
    void LineTo(double x2, double y2, std::optional<qint32> color = std::nullopt, LineBox box = LineBox::Line);
    // A circle, ellipse or arc around (x, y). radius is in horizontal user
    // units. aspect is height / width on the device: below 1 the radius is
    // the horizontal one, above 1 the vertical one. A whole circle or a pie
    // (both angles negative) is filled by FillStyle. The print position
    // moves to the centre.
    void Circle(double x, double y, double radius, std::optional<qint32> color = std::nullopt,
                std::optional<double> start = std::nullopt, std::optional<double> end = std::nullopt,
                double aspect = 1.0);
    // One dot of DrawWidth at (x, y); the print position moves there.
    void PSet(double x, double y, std::optional<qint32> color = std::nullopt);
    // The picture stretched into the box from (x, y) of the given size in
    // user units. A size that runs towards smaller device x or y (a negative
    // width; a positive height under an upward y axis) shows the picture
    // mirrored that way. A null picture draws nothing.
    void PaintPicture(const QImage &picture, double x, double y, double width, double height);
    // Clears the drawable area to BackColor; the print position goes to
    // (0, 0), whatever the scale.
    void Cls();

    // Starts a new sheet (paper only; false elsewhere or when the printer
    // refuses). The print position goes to (ScaleLeft, ScaleTop).
    virtual bool NewPage() { return false; }

    // A surface that keeps what it drew (a recording, a tall page shown a
    // part at a time) can take back the end of its drawing, so that a view
    // draws its lower half again without drawing the top: drawingMark()
    // tells how far the drawing has come, rewindDrawing(mark) takes back
    // everything drawn after that mark (the pixels become what they were
    // then). A surface that keeps nothing answers -1 and false, as does a
    // mark from before a Cls or a resize.
    virtual int drawingMark() const { return -1; }
    // True when Cls only forgets what was drawn (a kept drawing without
    // pixels): a page then clears itself whole rather than painting a band.
    virtual bool clearsWithoutPainting() const { return false; }
    virtual bool rewindDrawing(int mark)
    {
        Q_UNUSED(mark);
        return false;
    }

protected:
    TwipsSurface();
    // Back ends call this when their device or its size changes.
    void setDevice(double dpiX, double dpiY, const QSizeF &sizePixels);

    // The device the text is measured on (its resolution gives the font's
    // pixel size). Never null once a back end is set up.
    virtual const QPaintDevice *metricsDevice() const = 0;

    // What the back ends draw, in device pixels.
    virtual void deviceLine(const QLineF &line, const QPen &pen) = 0;
    virtual void deviceRect(const QRectF &rect, const QPen &pen, const QBrush &brush) = 0;
    // spanAngle 5760 (a full turn, 1/16 degree) is a whole ellipse; pie
    // closes the arc to the centre.
    virtual void deviceEllipse(const QRectF &rect, const QPen &pen, const QBrush &brush, int startAngle16,
                               int spanAngle16, bool pie) = 0;
    // topLeft is the text box's corner; the baseline lies ascent below it.
    // metrics are the font's on the metrics device.
    virtual void deviceText(const QPointF &topLeft, const QString &text, const QFont &font,
                            const QFontMetricsF &metrics, const QColor &color, const QColor &background) = 0;
    virtual void deviceImage(const QRectF &target, const QImage &picture) = 0;
    virtual void deviceClear(const QColor &color) = 0;

    // The current font's line spacing and ascent on the metrics device, in
    // pixels: the metrics' own values, kept (asking the metrics looks the
    // font engine up each time, and a page asks for every text it prints).
    double lineHeightPixels() const;
    double ascentPixels() const;

private:
    QPen currentPen(qint32 color) const;
    QBrush fillBrush() const;
    const QFontMetricsF &metrics() const;
    void drawTextLines(const QString &text, bool newLine);

    double m_dpiX = 96;
    double m_dpiY = 96;
    QSizeF m_deviceSize;

    bool m_userScale = false;
    double m_scaleLeft = 0;
    double m_scaleTop = 0;
    double m_scaleWidth = 1;  // user scale only
    double m_scaleHeight = 1; // user scale only

    double m_currentX = 0;
    double m_currentY = 0;
    qint32 m_foreColor = 0x000000;
    qint32 m_backColor = 0xFFFFFF;
    qint32 m_fillColor = 0x000000;
    int m_fillStyle = 1;
    int m_drawWidth = 1;
    int m_drawStyle = 0;
    bool m_fontTransparent = true;

    // The fonts the surface has drawn with, each with its metrics on the
    // metrics device and the widths of the lines measured in it: a page
    // switches between a few fonts hundreds of times and measures the same
    // labels on every drawing, and finding a font or shaping a text costs
    // more than the rest of the page's arithmetic.
    struct FontEntry
    {
        FontSpec spec;
        QFont font;
        std::optional<QFontMetricsF> metrics;
        double lineSpacing = 0; // of the metrics, once made
        double ascent = 0;
        QHash<QString, double> widths;
    };
    FontEntry &fontEntry() const;
    double lineWidthPixels(const QString &line) const;

    FontSpec m_font;
    mutable std::deque<FontEntry> m_fonts;
    mutable FontEntry *m_fontEntry = nullptr; // of m_font, once looked up
};
