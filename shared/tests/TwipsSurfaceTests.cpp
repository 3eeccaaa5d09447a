// The twips drawing surface: scales (y up), the print position, text
// measured on the device, shapes in the right device pixels, and the same
// calls on a recording, an image and a PDF.

#include "GuiTestApp.h"
#include "PainterSurface.h"
#include "QtPrinters.h"
#include "RecordingSurface.h"
#include "TwipsView.h"

#include <QCoreApplication>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

void expectPoint(const QPointF &actual, double x, double y, const char *what)
{
    EXPECT_NEAR(actual.x(), x, 1e-6) << what;
    EXPECT_NEAR(actual.y(), y, 1e-6) << what;
}

constexpr qint32 Red = 0x0000FF;
constexpr qint32 Blue = 0xFF0000;

} // namespace

TEST(TwipsSurface, TwipsUntilScaledThenUserUnitsWithYUp)
{
    guiTestApp();
    RecordingSurface s(QSizeF(1000, 500), 96);
    // Twips from the top-left corner: 1440 twips are 96 pixels.
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 15000);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 7500);
    s.Line(0, 0, 1440, 720);
    expectPoint(s.items().back().p2, 96, 48, "twips line end");

    // x from -1 to 9, y from 10 at the top down to 0 at the bottom.
    ASSERT_TRUE(s.Scale(-1, 10, 9, 0));
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), -10);
    EXPECT_DOUBLE_EQ(s.axisSignY(), -1);
    expectPoint(s.toDevice(-1, 10), 0, 0, "top-left");
    expectPoint(s.toDevice(9, 0), 1000, 500, "bottom-right");
    expectPoint(s.toDevice(4, 5), 500, 250, "middle");
    expectPoint(s.fromDevice(QPointF(100, 450)), 0, 1, "back to user units");
    expectPoint(s.userToDevice().map(QPointF(0, 0)), 100, 500, "mapping for an overlay");
    expectPoint(s.twipsFromUser(QPointF(0, 10)), 1500, 0, "user to twips");

    s.Line(0, 0, 9, 10, Red);
    const DrawItem line = s.items().back();
    EXPECT_EQ(line.kind, DrawItem::Kind::Line);
    expectPoint(line.p1, 100, 500, "line start");
    expectPoint(line.p2, 1000, 0, "line end");
    expectPoint(line.user2, 9, 10, "line end in user units");
    EXPECT_EQ(line.color, QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(s.CurrentX(), 9);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 10);

    // A box outline filled by FillStyle, and one filled in its own colour.
    s.setFillStyle(0);
    s.setFillColor(Blue);
    s.Line(0, 0, 1, 1, Red, LineBox::Box);
    const DrawItem box = s.items().back();
    EXPECT_EQ(box.kind, DrawItem::Kind::Box);
    EXPECT_EQ(box.rect, QRectF(100, 450, 100, 50));
    EXPECT_EQ(box.fillColor, QColor(0, 0, 255));
    s.Line(0, 0, 1, 1, Red, LineBox::BoxFilled);
    EXPECT_EQ(s.items().back().fillColor, QColor(255, 0, 0));

    // A scale without extent is refused and the old one stays.
    EXPECT_FALSE(s.Scale(0, 0, 0, 1));
    EXPECT_FALSE(s.Scale(0, 0, 1, std::nan("")));
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 10);

    s.ScaleTwips();
    expectPoint(s.toDevice(1440, 1440), 96, 96, "twips again");
}

TEST(TwipsSurface, PrintAdvancesThePositionAndMeasuresOnTheDevice)
{
    guiTestApp();
    RecordingSurface s(QSizeF(1000, 500), 96);
    s.Scale(-1, 10, 9, 0);
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(12);

    // The width and height the device's font metrics give, in user units
    // (10 units are 1000 pixels across and 500 pixels down).
    QFont font = FontSubstitution::fontFor(s.font());
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    device.setDotsPerMeterX(int(std::lround(96 / 0.0254)));
    device.setDotsPerMeterY(int(std::lround(96 / 0.0254)));
    const QFontMetricsF fm(font, &device);
    EXPECT_NEAR(s.TextWidth(QStringLiteral("2005")), fm.horizontalAdvance(QStringLiteral("2005")) / 100, 1e-9);
    EXPECT_NEAR(s.TextHeight(QStringLiteral("2005")), fm.lineSpacing() / 50, 1e-9);
    EXPECT_GT(s.TextHeight(QStringLiteral("0")), 0) << "a distance even under an upward axis";
    EXPECT_NEAR(s.TextHeight(QStringLiteral("a\r\nb")), 2 * s.TextHeight(QStringLiteral("a")), 1e-9);
    EXPECT_NEAR(s.TextWidth(QStringLiteral("WW")), 2 * s.TextWidth(QStringLiteral("W")), 1e-9);
    EXPECT_DOUBLE_EQ(s.TextWidth(QString()), 0);

    // Printing on the same line moves right by the text's width.
    s.setCurrentX(2);
    s.setCurrentY(8);
    s.Print(QStringLiteral("2005"), false);
    const DrawItem *text = s.findText(QStringLiteral("2005"));
    ASSERT_NE(text, nullptr);
    expectPoint(text->user1, 2, 8, "text top-left");
    expectPoint(text->p1, 300, 100, "text top-left on the device");
    EXPECT_EQ(text->family, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(text->font.name, QStringLiteral("Arial"));
    EXPECT_NEAR(s.CurrentX(), 2 + s.TextWidth(QStringLiteral("2005")), 1e-9);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 8);

    // A new line starts at the left edge one line further down the page,
    // which under this scale is towards smaller y.
    const double line = s.TextHeight(QStringLiteral("X"));
    s.Print(QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(s.CurrentX(), -1);
    EXPECT_NEAR(s.CurrentY(), 8 - line, 1e-9);
    s.Print(QStringLiteral("B\r\nC"));
    EXPECT_NEAR(s.findText(QStringLiteral("C"))->user1.y(), 8 - 2 * line, 1e-9);
    EXPECT_DOUBLE_EQ(s.findText(QStringLiteral("C"))->user1.x(), -1);
    EXPECT_NEAR(s.CurrentY(), 8 - 3 * line, 1e-9);
}

TEST(TwipsSurface, FontsAreSubstitutedInOnePlace)
{
    guiTestApp();
    struct Case { const char *asked; const char *drawn; };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"arial narrow", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif"},
        {" MS Sans Serif ", "DejaVu Sans"},
        {"Comic Sans MS", "DejaVu Sans"}, // whatever other faces the machine has
        {"DejaVu Serif", "DejaVu Serif"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FontSubstitution::familyFor(QString::fromLatin1(c.asked)), QString::fromLatin1(c.drawn)) << c.asked;

    RecordingSurface s(QSizeF(1000, 1000), 96);
    s.setFont(FontSpec{QStringLiteral("Arial"), 12, false, false, false, false});
    const double regular = s.TextWidth(QStringLiteral("2005 2006 2007"));
    s.setFontName(QStringLiteral("Arial Narrow"));
    EXPECT_LT(s.TextWidth(QStringLiteral("2005 2006 2007")), 0.9 * regular);
    s.setFontBold(true);
    s.setFontSize(24);
    EXPECT_GT(s.TextHeight(QStringLiteral("A")), s.ScaleY(24, ScaleUnit::Points, ScaleUnit::User));
}

TEST(TwipsSurface, CirclesArcsPensAndPictures)
{
    guiTestApp();
    RecordingSurface s(QSizeF(1000, 500), 96);
    s.Scale(0, 10, 10, 0); // 100 pixels per unit across, 50 down

    s.Circle(5, 5, 1);
    DrawItem c = s.items().back();
    EXPECT_EQ(c.kind, DrawItem::Kind::Ellipse);
    EXPECT_EQ(c.rect, QRectF(400, 150, 200, 200)) << "round on the device, radius in x units";
    EXPECT_EQ(c.spanAngle16, 5760);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 5);

    s.Circle(5, 5, 1, std::nullopt, std::nullopt, std::nullopt, 0.5);
    EXPECT_EQ(s.items().back().rect, QRectF(400, 200, 200, 100));
    s.Circle(5, 5, 1, std::nullopt, std::nullopt, std::nullopt, 2);
    EXPECT_EQ(s.items().back().rect, QRectF(450, 150, 100, 200));

    // A quarter pie: both angles negative.
    s.setFillStyle(0);
    s.Circle(5, 5, 1, Red, -0.0001, -std::numbers::pi / 2);
    c = s.items().back();
    EXPECT_TRUE(c.pie);
    EXPECT_NEAR(c.spanAngle16, 90 * 16, 1);
    EXPECT_TRUE(c.fillColor.isValid());
    // An arc with one radius: the arc, then the line to its start.
    const auto before = s.items().size();
    s.Circle(5, 5, 1, Red, -std::numbers::pi, 1.5 * std::numbers::pi);
    ASSERT_EQ(s.items().size(), before + 2);
    EXPECT_FALSE(s.items()[before].pie);
    expectPoint(s.items().back().p2, 400, 250, "radius to the arc's start");

    // Pens: width in device pixels; broken styles only one pixel wide.
    s.setDrawStyle(1);
    s.Line(0, 0, 1, 1);
    EXPECT_EQ(s.items().back().penStyle, Qt::DashLine);
    s.setDrawWidth(8);
    s.Line(0, 0, 1, 1);
    EXPECT_EQ(s.items().back().penStyle, Qt::SolidLine);
    EXPECT_EQ(s.items().back().penWidth, 8);

    QImage logo(10, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    s.PaintPicture(logo, 1, 9, 2, -2);
    EXPECT_EQ(s.items().back().rect, QRectF(100, 50, 200, 100));
    EXPECT_EQ(s.items().back().pictureSize, QSize(10, 20));
    s.PaintPicture(QImage(), 1, 9, 2, -2);
    EXPECT_EQ(s.items().back().kind, DrawItem::Kind::Picture);
    EXPECT_EQ(s.items().back().pictureSize, QSize(10, 20)) << "a null picture draws nothing";
}

TEST(TwipsSurface, UnitConversions)
{
    guiTestApp();
    RecordingSurface s(QSizeF(960, 480), 96);
    s.Scale(0, 0, 10, -5); // 96 pixels per unit both ways, y up
    EXPECT_DOUBLE_EQ(s.ScaleX(1440, ScaleUnit::Twips, ScaleUnit::Pixels), 96);
    EXPECT_DOUBLE_EQ(s.ScaleX(1, ScaleUnit::User, ScaleUnit::Twips), 1440);
    EXPECT_DOUBLE_EQ(s.ScaleY(1440, ScaleUnit::Twips, ScaleUnit::User), -1);
    EXPECT_DOUBLE_EQ(s.ScaleX(72, ScaleUnit::Points, ScaleUnit::Inches), 1);
    EXPECT_NEAR(s.ScaleX(25.4, ScaleUnit::Millimeters, ScaleUnit::Twips), 1440, 1e-9);
    expectPoint(s.userFromTwips(QPointF(1440, 1440)), 1, -1, "twips to user");
}

TEST(TwipsSurface, ScreenImageHasTheShapesWhereTheScaleSays)
{
    guiTestApp();
    ImageSurface s(QSize(200, 100), 96);
    s.Scale(0, 10, 20, 0);
    s.setFillStyle(0);
    s.setFillColor(0x000000);
    s.Line(2, 2, 4, 4, 0x000000, LineBox::Box); // device (20,60)-(40,80)
    s.setDrawWidth(1);
    s.Line(10, 0, 10, 10, Red);                 // device x 100
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(10);
    s.setCurrentX(14);
    s.setCurrentY(9);
    s.Print(QStringLiteral("WWW"));

    const QImage &image = s.image();
    EXPECT_EQ(image.pixelColor(30, 70), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(50, 70), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::red));
    // Some ink right of and below the text's corner (140, 10).
    bool ink = false;
    for (int x = 140; x < 180 && !ink; ++x) {
        for (int y = 10; y < 30 && !ink; ++y)
            ink = image.pixelColor(x, y) != QColor(Qt::white);
    }
    EXPECT_TRUE(ink);

    // Drawing goes on after the image was read; Cls paints the back colour.
    s.setBackColor(Blue);
    s.Cls();
    EXPECT_EQ(s.image().pixelColor(30, 70), QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
}

namespace {

// A scene of everything a page draws, much of it across the windows' edges:
// slanted and wide lines, filled and hatched boxes, circles and arcs, texts
// with and without a background, a picture. part 0 draws the first half,
// part 1 the second, part 2 a different second half.
void drawScene(TwipsSurface &s, int part)
{
    if (part == 0) {
        s.setBackColor(0xFFFFEE);
        s.Cls();
        s.Scale(0, 0, 40, 60);
        s.setFontName(QStringLiteral("Arial"));
        s.setFontSize(11);
        for (int i = 0; i < 12; ++i) {
            s.setDrawWidth(1 + i % 3);
            s.Line(1 + i, 2 + 4 * i, 38 - i, 5 + 3 * i, 0x000000 + 0x150000 * i);
            s.setCurrentX(2 + i);
            s.setCurrentY(4.7 * i);
            s.setFontTransparent(i % 2 == 0);
            s.setFontBold(i % 3 == 0);
            s.Print(QStringLiteral("Row %1 of the page, gjpqy").arg(i));
        }
        return;
    }
    s.setFillStyle(part == 1 ? 0 : 6);
    s.setFillColor(0x33CC99);
    s.Line(5, 30, 30, 44, Red, LineBox::Box);
    s.setDrawWidth(3);
    s.Circle(20, 35, 9, Blue);
    s.Circle(12, 50, 6, 0x008800, 0.5, 2.5);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkMagenta);
    s.PaintPicture(picture, 28, 20 + part, 6, 5);
    s.setFontSize(part == 1 ? 14 : 9);
    s.setCurrentX(3);
    s.setCurrentY(57);
    s.Print(QStringLiteral("The last line runs across the bottom window"));
}

} // namespace

// A page shown a window at a time: the window's pixels are the whole
// image's, after moving the window and after taking back part of the
// drawing; the same surface without a window keeps nothing.
TEST(TwipsSurface, WindowOfAKeptDrawingIsCutFromTheWholePicture)
{
    guiTestApp();
    const QSize page(400, 600);
    ImageSurface whole(page, 96), changed(page, 96), windowed(page, 96);
    drawScene(whole, 0);
    drawScene(whole, 1);
    drawScene(changed, 0);
    drawScene(changed, 2);

    windowed.setWindow(QRect(10, 90, 300, 170));
    drawScene(windowed, 0);
    const int half = windowed.drawingMark();
    drawScene(windowed, 1);
    const auto cut = [&](const QImage &from, const char *step) {
        const QRect w = windowed.window();
        EXPECT_TRUE(windowed.image() == from.copy(w)) << step << " at " << w.x() << "," << w.y();
    };
    cut(whole.image(), "drawn");
    for (const QRect &w : {QRect(10, 150, 300, 170), QRect(60, 120, 300, 170), QRect(0, 430, 400, 170),
                           QRect(0, 0, 400, 170)}) {
        windowed.setWindow(w);
        cut(whole.image(), "moved");
    }
    windowed.setWindow(QRect(0, 300, 400, 300));
    ASSERT_TRUE(windowed.rewindDrawing(half));
    drawScene(windowed, 2);
    cut(changed.image(), "second half taken back and drawn anew");
    windowed.setWindow(QRect(0, 130, 400, 300));
    cut(changed.image(), "moved after taking back");

    // A mark from before a Cls is gone; back to one image of the device.
    windowed.Cls();
    EXPECT_FALSE(windowed.rewindDrawing(half));
    drawScene(windowed, 0);
    drawScene(windowed, 1);
    windowed.dropWindow();
    EXPECT_FALSE(windowed.hasWindow());
    EXPECT_EQ(windowed.window(), QRect(QPoint(0, 0), page));
    EXPECT_TRUE(windowed.image() == whole.image());
    EXPECT_EQ(windowed.drawingMark(), -1);
    EXPECT_FALSE(windowed.rewindDrawing(0));
}

// A page kept as its drawing lays each text out once and paints it from
// that layout, also when the page is drawn again (another company, the same
// labels) at other places, in other colours and after a resize: every time
// the pixels are those of the same texts drawn straight onto an image.
TEST(TwipsSurface, KeptTextsLaidOutOncePaintAsDrawnDirectly)
{
    guiTestApp();
    const auto drawTexts = [](TwipsSurface &s, int pass) {
        s.setBackColor(0xFFFFFF);
        s.Cls();
        s.Scale(0, 0, 40, 60);
        const struct
        {
            const char *name;
            double size;
            bool bold, italic, underline;
        } fonts[] = {{"Arial Narrow", 8.25, false, false, false},
                     {"Arial Narrow", 9.5, true, false, false},
                     {"Times New Roman", 11, true, true, false},
                     {"Arial", 10, false, false, true},
                     {"MS Sans Serif", 8.25, false, true, false}};
        for (int i = 0; i < 20; ++i) {
            const auto &f = fonts[(i + pass) % 5];
            s.setFontName(QString::fromLatin1(f.name));
            s.setFontSize(f.size);
            s.setFontBold(f.bold);
            s.setFontItalic(f.italic);
            s.setFontUnderline(f.underline);
            s.setFontTransparent(i % 4 != 1);
            s.setForeColor(pass == 0 ? 0x000000 : 0x1030A0 * (i % 3));
            s.setCurrentX(0.37 * i + 0.11 * pass);
            s.setCurrentY(2.93 * i + 0.7 * pass);
            s.Print(QStringLiteral("Label %1 of the page, gjpqy").arg(i % 7), false);
            s.Print(QStringLiteral(" 12.5%"));
        }
    };
    ImageSurface direct(QSize(420, 640), 96), kept(QSize(420, 640), 96);
    kept.keepDrawingOnly();
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 2) {
            direct.resize(QSize(380, 700));
            kept.resize(QSize(380, 700));
        }
        drawTexts(direct, pass);
        drawTexts(kept, pass);
        const QRect all(QPoint(0, 0), direct.deviceSize().toSize());
        EXPECT_TRUE(kept.partImage(all) == direct.image()) << "pass " << pass;
        // A band painted alone, its texts cut at its edges.
        const QRect band(0, 97 + 31 * pass, all.width(), 113);
        EXPECT_TRUE(kept.partImage(band) == direct.image().copy(band)) << "band, pass " << pass;
    }
}

TEST(TwipsSurface, PdfThroughThePrinterCarriesTheText)
{
    guiTestApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setOutputFileName(path);
    {
        PrinterSurface s(printer);
        ASSERT_TRUE(s.isActive());
        EXPECT_TRUE(s.isPaper());
        EXPECT_DOUBLE_EQ(s.dpiX(), 600);
        EXPECT_DOUBLE_EQ(s.TwipsPerPixelX(), 2.4);
        const PageGeometry g = s.pageGeometry();
        EXPECT_GT(g.physicalWidth, g.printableWidth);
        EXPECT_DOUBLE_EQ(g.printableWidth, s.deviceSize().width());

        s.setFontName(QStringLiteral("Times New Roman"));
        s.setFontSize(14);
        s.setFontBold(true);
        s.setCurrentX(1440);
        s.setCurrentY(1440);
        s.Print(QStringLiteral("Growth graph of Tessel"));
        s.Scale(-1, 10, 15, 0);
        s.setDrawWidth(8);
        s.Line(9, 0, 9, 5);
        ASSERT_TRUE(s.NewPage());
        s.setFontName(QStringLiteral("Arial"));
        s.setCurrentX(0);
        s.setCurrentY(5);
        s.Print(QStringLiteral("Second sheet"));
        EXPECT_TRUE(s.finish());
        EXPECT_FALSE(s.finish()) << "a finished document takes no more";
    }
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 1000);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed; the PDF was checked for its header only";
    QProcess run;
    run.start(pdftotext, {path, QStringLiteral("-")});
    ASSERT_TRUE(run.waitForFinished(5000));
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Growth graph of Tessel"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Second sheet"))) << text.toStdString();
}

TEST(TwipsSurface, PrinterThatCannotWriteReportsFailure)
{
    guiTestApp();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/page.pdf"));
    PrinterSurface s(printer);
    EXPECT_FALSE(s.isActive());
    s.Print(QStringLiteral("nothing")); // draws nothing, does not crash
    EXPECT_FALSE(s.NewPage());
    EXPECT_FALSE(s.finish());
}

TEST(TwipsOverlay, ItemsInUserUnitsFollowTheMapping)
{
    guiTestApp();
    TwipsOverlay overlay;
    overlay.setMapping(QTransform(100, 0, 0, -50, 100, 500)); // x 100/unit, y up 50/unit
    OverlayItem line;
    line.kind = OverlayItem::Kind::Line;
    line.p1 = QPointF(0, 0);
    line.p2 = QPointF(9, 10);
    const int lineId = overlay.add(line);
    OverlayItem marker;
    marker.kind = OverlayItem::Kind::Marker;
    marker.p1 = QPointF(9, 10);
    const int markerId = overlay.add(marker);
    OverlayItem label;
    label.kind = OverlayItem::Kind::Text;
    label.text = QStringLiteral("12.5%");
    label.font.name = QStringLiteral("Arial");
    label.p1 = QPointF(4, 2);
    label.align = Qt::AlignHCenter | Qt::AlignTop;
    const int labelId = overlay.add(label);

    EXPECT_EQ(overlay.deviceBounds(markerId, nullptr), QRectF(996.5, -3.5, 7, 7));
    const QRectF userBox = overlay.userBounds(markerId, nullptr);
    EXPECT_DOUBLE_EQ(userBox.left(), 8.965);
    EXPECT_DOUBLE_EQ(userBox.top(), 10.07) << "under the upward axis the top has the larger y";
    EXPECT_DOUBLE_EQ(userBox.bottom(), 9.93);
    const QRectF box = overlay.deviceBounds(labelId, nullptr);
    EXPECT_NEAR(box.center().x(), 500, 1e-9);
    EXPECT_DOUBLE_EQ(box.top(), 400);

    // The topmost item wins; lines count by their distance.
    EXPECT_EQ(overlay.itemAt(QPointF(1000, 0), 1, nullptr), markerId);
    EXPECT_EQ(overlay.itemAt(QPointF(550, 250), 1, nullptr), lineId);
    EXPECT_EQ(overlay.itemAt(box.center(), 0, nullptr), labelId);
    EXPECT_EQ(overlay.itemAt(QPointF(900, 450), 1, nullptr), -1);

    // A drag step moves the end; a hidden item is not hit.
    const quint64 revision = overlay.revision();
    EXPECT_TRUE(overlay.setPoints(lineId, QPointF(0, 0), QPointF(9, 0)));
    EXPECT_GT(overlay.revision(), revision);
    EXPECT_EQ(overlay.itemAt(QPointF(550, 250), 1, nullptr), -1);
    overlay.setVisible(markerId, false);
    EXPECT_EQ(overlay.itemAt(QPointF(1000, 0), 1, nullptr), -1);
    EXPECT_TRUE(overlay.remove(markerId));
    EXPECT_EQ(overlay.item(markerId), nullptr);
    EXPECT_FALSE(overlay.setText(markerId, QStringLiteral("x")));
    EXPECT_EQ(overlay.item(labelId)->text, QStringLiteral("12.5%"));
}

// A label of several lines is as wide as its widest line and as high as its
// lines, whichever break ends them.
TEST(TwipsOverlay, TextOfSeveralLinesTakesItsLines)
{
    guiTestApp();
    TwipsOverlay overlay;
    OverlayItem label;
    label.kind = OverlayItem::Kind::Text;
    label.font.name = QStringLiteral("Arial");
    label.text = QStringLiteral("High = $42.00");
    const QRectF one = overlay.deviceBounds(overlay.add(label), nullptr);
    for (const char *text : {"High = $42.00\nLow", "High = $42.00\rLow", "High = $42.00\r\nLow"}) {
        label.text = QString::fromLatin1(text);
        const QRectF two = overlay.deviceBounds(overlay.add(label), nullptr);
        EXPECT_DOUBLE_EQ(two.height(), 2 * one.height()) << text;
        EXPECT_DOUBLE_EQ(two.width(), one.width()) << text;
    }
}

namespace {

class GridView : public TwipsView
{
protected:
    void drawPaper(ImageSurface &paper) override
    {
        paper.Scale(0, 10, 10, 0);
        paper.setFillStyle(0);
        paper.setFillColor(0x000000);
        paper.Line(0, 0, 5, 5, 0x000000, LineBox::Box);
    }
};

} // namespace

TEST(TwipsView, OverlayRepaintsWithoutDrawingThePaper)
{
    guiTestApp();
    GridView view;
    view.resize(200, 100);
    view.show();
    QCoreApplication::processEvents();
    const int draws = view.paperDrawCount();
    EXPECT_EQ(draws, 1);
    expectPoint(view.toUser(QPointF(100, 50)), 5, 5, "widget middle in user units");
    expectPoint(view.toTwips(QPointF(96, 48)), 96 * view.paperSurface().TwipsPerPixelX(),
                48 * view.paperSurface().TwipsPerPixelY(), "widget to twips");

    OverlayItem line;
    line.kind = OverlayItem::Kind::Line;
    line.color = Qt::red;
    line.p1 = QPointF(8, 0);
    line.p2 = QPointF(8, 10);
    const int id = view.overlay().add(line);
    view.overlayChanged();
    QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(50, 75), QColor(Qt::black)) << "paper";
    EXPECT_EQ(shot.pixelColor(160, 50), QColor(Qt::red)) << "overlay over the paper";
    EXPECT_EQ(view.overlayItemAt(QPointF(161, 50)), id);

    view.overlay().setPoints(id, QPointF(9, 0), QPointF(9, 10));
    view.overlayChanged();
    shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(160, 50), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(180, 50), QColor(Qt::red));
    EXPECT_EQ(view.paperDrawCount(), draws);

    view.resize(400, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.paperDrawCount(), draws + 1);
    EXPECT_EQ(view.grab().toImage().pixelColor(360, 100), QColor(Qt::red)) << "overlay follows the new scale";

    // A page twice the view's height, scrolled to its lower half.
    view.setFixedPaperSize(QSize(400, 400));
    EXPECT_EQ(view.paperDrawCount(), draws + 2);
    view.setScrollOffset(QPoint(0, 200));
    expectPoint(view.toUser(QPointF(200, 0)), 5, 5, "scrolled view top is the paper's middle");
    shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(Qt::black)) << "the filled lower-left quarter";
    EXPECT_EQ(shot.pixelColor(360, 100), QColor(Qt::red));
    view.resize(300, 100);
    EXPECT_EQ(view.paperDrawCount(), draws + 2) << "a fixed paper is not drawn again on resize";
}

// A paper several views tall painted where the view shows it: scrolling and
// resizing paint from the kept drawing, never by drawing the paper again,
// the paper holds no pixels, and the view shows what a view holding the
// whole paper as one image shows.
TEST(TwipsView, ShownPartOfATallPaperScrollsWithoutDrawingItAgain)
{
    guiTestApp();
    GridView shown, whole;
    EXPECT_TRUE(shown.paintsShownPartOnly()) << "the start";
    whole.setPaintShownPartOnly(false);
    for (GridView *v : {&shown, &whole}) {
        v->resize(300, 100);
        v->show();
        v->setFixedPaperSize(QSize(400, 700));
    }
    EXPECT_TRUE(shown.paperSurface().window().isEmpty());
    EXPECT_GT(shown.paperSurface().keptCount(), 0);
    const int draws = shown.paperDrawCount();
    for (const QPoint &offset : {QPoint(0, 330), QPoint(0, 360), QPoint(100, 600), QPoint(0, 0)}) {
        shown.setScrollOffset(offset);
        whole.setScrollOffset(offset);
        EXPECT_TRUE(shown.grab().toImage() == whole.grab().toImage()) << offset.x() << "," << offset.y();
    }
    shown.resize(400, 300);
    whole.resize(400, 300);
    EXPECT_TRUE(shown.grab().toImage() == whole.grab().toImage()) << "resized";
    EXPECT_EQ(shown.paperDrawCount(), draws);

    // Off again: one whole picture.
    shown.setPaintShownPartOnly(false);
    EXPECT_EQ(shown.paper().image().size(), QSize(400, 700));
    EXPECT_TRUE(shown.grab().toImage() == whole.grab().toImage()) << "whole again";
}

// Draws asked for while the view is hidden (a load, a layout at a size it
// will not keep) become one draw when it is shown, at the size it then has,
// with the overlay placed for that size; the show then paints once, and a
// moved overlay item repaints only where it was and where it is.
TEST(TwipsView, HiddenViewDrawsOnceWhenShownAndPaintsOnce)
{
    guiTestApp();
    // The view inside a control its host has hidden (a view not switched to).
    QWidget control;
    control.resize(300, 200);
    control.show();
    control.hide();
    auto *owned = new GridView;
    owned->setParent(&control);
    GridView &view = *owned;
    view.resize(120, 60);
    view.redraw();
    view.redraw();
    view.resize(200, 100);
    EXPECT_EQ(view.paperDrawCount(), 0);
    EXPECT_TRUE(view.paperPending());
    OverlayItem line;
    line.kind = OverlayItem::Kind::Line;
    line.color = Qt::red;
    line.p1 = QPointF(8, 0);
    line.p2 = QPointF(8, 10);
    const int id = view.overlay().add(line);
    view.overlayChanged();

    control.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.paperDrawCount(), 1);
    EXPECT_FALSE(view.paperPending());
    EXPECT_EQ(view.paperSurface().deviceSize().toSize(), QSize(200, 100));
    EXPECT_EQ(view.paintCount(), 1);
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(160, 50), QColor(Qt::red)) << "overlay at x = 8 of 10 on the shown width";
    EXPECT_EQ(shot.pixelColor(50, 75), QColor(Qt::black)) << "paper";

    // Moving the line repaints two thin boxes, not the view.
    struct Areas : QObject
    {
        QRegion painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent *>(event)->region();
            return false;
        }
    } areas;
    view.installEventFilter(&areas);
    view.overlay().setPoints(id, QPointF(9, 0), QPointF(9, 10));
    view.overlayChanged();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    view.removeEventFilter(&areas);
    EXPECT_FALSE(areas.painted.isEmpty());
    EXPECT_TRUE(areas.painted.contains(QPoint(160, 50)) && areas.painted.contains(QPoint(180, 50)));
    EXPECT_FALSE(areas.painted.contains(QPoint(100, 50))) << "the paper between stays as it was";
    EXPECT_EQ(view.paperDrawCount(), 1);
}

// A font as stored properties keep it comes back the same; what is no such
// line gives the fallback.
TEST(FontSubstitution, FontsTravelAsStoredText)
{
    FontSpec f;
    f.name = QStringLiteral("Arial Narrow");
    f.size = 8.25;
    f.bold = true;
    f.strikethru = true;
    EXPECT_EQ(FontSubstitution::specText(f), QStringLiteral("Arial Narrow,8.25,1,0,0,1"));
    EXPECT_EQ(FontSubstitution::specFromText(FontSubstitution::specText(f), FontSpec()), f);
    // Every size comes back exactly, however many digits it has.
    for (const double size : {8.123456789, 0.5222222222222222, 12.0, 199.99999999}) {
        f.size = size;
        EXPECT_EQ(FontSubstitution::specFromText(FontSubstitution::specText(f), FontSpec()).size, size) << size;
    }
    FontSpec fallback;
    fallback.name = QStringLiteral("Times New Roman");
    for (const char *bad : {"", "Arial", ",8,0,0,0,0", "Arial,0,0,0,0,0,0", "Arial,x,0,0,0,0"}) {
        const FontSpec read = FontSubstitution::specFromText(QString::fromLatin1(bad), fallback);
        EXPECT_TRUE(read == fallback || read.size == fallback.size) << bad;
    }
    EXPECT_EQ(FontSubstitution::specFromText(QStringLiteral("Arial,500,0,0,0,0"), fallback).size, fallback.size);
}

// A tall patterned box is filled a band of rows at a time: its pattern is
// the one a single fill of the whole box gives, row for row.
TEST(TwipsSurface, TallPatternedBoxFillsAsOneFill)
{
    guiTestApp();
    ImageSurface s(QSize(240, 480), 96);
    s.Scale(0, 0, 240, 480);
    s.setFillStyle(5);
    s.setFillColor(0xFF0000); // blue in the VB colour order
    s.Line(10.3, 5.7, 200.2, 470.6, 0x0000FF, LineBox::Box);
    const QImage drawn = s.image().convertToFormat(QImage::Format_RGB32);

    QImage whole(drawn.size(), QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        QPainter p(&whole);
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(QColor(0, 0, 255), Qt::FDiagPattern));
        p.drawRect(QRectF(10.3, 5.7, 200.2 - 10.3, 470.6 - 5.7));
    }
    // The inside of the box (its outline aside).
    const QRect inside = QRectF(10.3, 5.7, 200.2 - 10.3, 470.6 - 5.7).toAlignedRect().adjusted(3, 3, -3, -3);
    int differing = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            differing += drawn.pixel(x, y) != whole.pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
    // The pattern is there at all: blue lines on white.
    int blue = 0, white = 0;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        blue += drawn.pixel(x, inside.center().y()) == qRgb(0, 0, 255);
        white += drawn.pixel(x, inside.center().y()) == qRgb(255, 255, 255);
    }
    EXPECT_GT(blue, 10);
    EXPECT_GT(white, 10);
}
