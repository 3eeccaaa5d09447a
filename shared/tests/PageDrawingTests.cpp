// The printed page frame and the cell and box helpers, checked on a
// recording in twips.

#include "GuiTestApp.h"
#include "LayoutChecks.h"
#include "QtPrinters.h"
#include "RecordingSurface.h"
#include "mdlKDFMiscDraw.h"
#include "mdlPrint.h"

#include <gtest/gtest.h>

namespace {

// A page at 1440 dots per inch, so device pixels are twips.
RecordingSurface twipsPage(double width = 12000, double height = 15000)
{
    return RecordingSurface(QSizeF(width, height), 1440, true);
}

} // namespace

TEST(PrintableArea, MarginsFromTheSheet)
{
    struct Case { double offset, printable, scaleWidth; qint32 left; };
    const Case cases[] = {
        // left 130 is raised to 3 % of 5760 (173); the right margin (240)
        // is larger, and both take it.
        {100, 4800, 5760, 240},
        // left 370 is above 3 % and larger than the right margin.
        {300, 4600, 5520, 370},
    };
    for (const Case &c : cases) {
        PageGeometry page;
        page.physicalWidth = 5100;
        page.physicalHeight = 6600;
        page.offsetX = c.offset;
        page.offsetY = 50;
        page.printableWidth = c.printable;
        page.printableHeight = 6400;
        const mdlPrint::PrintMargins m = mdlPrint::PrintableArea(page, 1.2, 1.2, c.scaleWidth);
        EXPECT_EQ(m.left, c.left) << c.offset;
        EXPECT_EQ(m.right, c.left) << c.offset;
        EXPECT_EQ(m.top, 70);
        EXPECT_EQ(m.bottom, 7920 - 7680 - 70 + 10);
    }
}

TEST(PrintPageFrame, BoxDividerLogoAndFooter)
{
    guiTestApp();
    RecordingSurface page = twipsPage();
    qint32 left = 0, right = 0, top = 0, bottom = 0;
    mdlPrint::GetPrintableArea(&page, left, right, top, bottom);
    EXPECT_EQ(left, 360) << "3 % of 12000 on a sheet without unprintable edge";
    EXPECT_EQ(top, 10);

    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    page.setFillStyle(0);
    mdlPrint::PrintPageFrame(2120, 0x000080, &logo, &page);
    const auto boxes = page.itemsOf(DrawItem::Kind::Box);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].rect, QRectF(QPointF(360, 10), QPointF(12000 - 360, 2130)));
    EXPECT_FALSE(boxes[0].fillColor.isValid()) << "an outline only";
    EXPECT_EQ(boxes[0].penWidth, 5);
    EXPECT_EQ(page.FillStyle(), 0);
    const auto lines = page.itemsOf(DrawItem::Kind::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].p1, QPointF(3360, 10));
    EXPECT_EQ(lines[0].p2, QPointF(3360, 2130));
    const auto pictures = page.itemsOf(DrawItem::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1);
    // A tenth of the quarter (3000 / 30 = 100 a step) and of the height
    // (2120 / 30 = 71) on each side.
    EXPECT_EQ(pictures[0].rect, QRectF(360 + 300, 10 + 213, 2400, 24 * 71));

    page.clear();
    mdlPrint::PrintPageFrame(0, 0, nullptr, &page);
    ASSERT_EQ(page.itemsOf(DrawItem::Kind::Box).size(), 1);
    EXPECT_EQ(page.itemsOf(DrawItem::Kind::Box)[0].rect.height(), 0);
    EXPECT_TRUE(page.itemsOf(DrawItem::Kind::Picture).isEmpty());

    page.clear();
    mdlPrint::PrintFooter(QStringLiteral("Tessel study"), QStringLiteral("\u00A9 Tessel"), 0x000080, &page);
    const DrawItem *leftText = page.findText(QStringLiteral("Tessel study"));
    const DrawItem *rightText = page.findText(QStringLiteral("\u00A9 Tessel"));
    ASSERT_NE(leftText, nullptr);
    ASSERT_NE(rightText, nullptr);
    EXPECT_TRUE(leftText->font.bold && leftText->font.italic);
    EXPECT_EQ(leftText->font.size, 8);
    EXPECT_EQ(leftText->family, QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(leftText->p1.x(), 360);
    EXPECT_NEAR(leftText->rect.bottom(), 15000 - 10, 1e-6);
    EXPECT_FALSE(rightText->font.bold || rightText->font.italic);
    EXPECT_EQ(rightText->font.size, 6);
    EXPECT_NEAR(rightText->rect.right(), 12000 - 360, 1e-6) << "ends at the right margin";
    EXPECT_DOUBLE_EQ(rightText->p1.y(), leftText->p1.y()) << "on the left text's line";

    // A margin of the caller's own, on both sides.
    page.clear();
    mdlPrint::PrintFooter(QStringLiteral("Tessel study"), QStringLiteral("\u00A9 Tessel"), 0x000080, &page, 288);
    EXPECT_DOUBLE_EQ(page.findText(QStringLiteral("Tessel study"))->p1.x(), 288);
    EXPECT_NEAR(page.findText(QStringLiteral("\u00A9 Tessel"))->rect.right(), 12000 - 288, 1e-6);

    page.clear();
    mdlPrint::PrintFooter(QString(), QString(), 0, &page);
    EXPECT_TRUE(page.items().isEmpty());
    mdlPrint::PrintFooter(QStringLiteral("x"), QString(), 0, nullptr); // no printer: nothing
}

TEST(PrintInCell, AlignsCentresAndCuts)
{
    guiTestApp();
    RecordingSurface page = twipsPage();
    page.setFontName(QStringLiteral("Arial"));
    page.setFontSize(10);
    const QString text = QStringLiteral("Sales");
    const double w = page.TextWidth(text), h = page.TextHeight(text);

    struct Case { qint32 align; double left; };
    const Case cases[] = {{0, 1000}, {1, 1000 + 3000 - w}, {2, 1000 + (3000 - w) / 2}};
    for (const Case &c : cases) {
        page.clear();
        mdlKDFMisc::PrintInCell(text, 3000, 600, 1000, 2000, page, c.align, true, false);
        ASSERT_EQ(page.items().size(), 1);
        EXPECT_NEAR(page.items()[0].p1.x(), c.left, 0.01) << c.align;
        EXPECT_NEAR(page.items()[0].p1.y(), 2000 + (600 - h) / 2, 0.01);
    }
    EXPECT_DOUBLE_EQ(page.CurrentX(), 0) << "a new line starts at the left edge";

    // Without a new line the position stays after the text.
    page.clear();
    mdlKDFMisc::PrintInCell(text, 3000, 600, 1000, 2000, page, 0, false, false);
    EXPECT_NEAR(page.CurrentX(), 1000 + w, 0.01);

    // Cut to fit: the second word goes, and with it the blank before it.
    page.clear();
    const double first = page.TextWidth(QStringLiteral("Revenue"));
    mdlKDFMisc::PrintInCell(QStringLiteral("Revenue growth"), float(first + 10), 600, 0, 0, page, 2, true, true);
    EXPECT_EQ(page.texts(), QStringList{QStringLiteral("Revenue")});
    // The position was worked out from the whole text (centred, so left of
    // the cell).
    EXPECT_LT(page.items()[0].p1.x(), 0);
    page.clear();
    mdlKDFMisc::PrintInCell(QStringLiteral("WWW"), 1, 600, 0, 0, page, 0, true, true);
    EXPECT_EQ(page.texts(), QStringList{QStringLiteral("W")}) << "one character is always left";
}

// A figure stays inside its cell whatever its size: one that fits is
// printed as PrintInCell prints it; a wider one is set smaller down to the
// floor, then loses its end to an ellipsis; the font is back afterwards.
TEST(PrintFigureInCell, ShrinksToTheFloorThenCutsWithAnEllipsis)
{
    guiTestApp();
    RecordingSurface page = twipsPage();
    page.setFontName(QStringLiteral("Arial"));
    page.setFontSize(10);
    const QString small = QStringLiteral("12.50  ");
    const QString wide = QStringLiteral("12,345,678,901,234,567,890.00  ");
    const QString huge = QStringLiteral("300,000,000,000,000,000,000,000,000,000,000,000,000.00  ");
    const double cell = page.TextWidth(QStringLiteral("1,234,567.00  "));
    struct Case
    {
        const char *name;
        QString text;
        double cellWidth;
        bool whole;       // printed without a cut
        bool smaller;     // in a smaller font
    };
    const Case cases[] = {
        {"fits", small, cell, true, false},
        {"shrinks", wide, page.TextWidth(wide) * 0.8, true, true},
        {"cut", huge, cell, false, true},
    };
    for (const Case &c : cases) {
        for (qint32 align : {0, 1, 2}) {
            page.clear();
            const QString shown =
                mdlKDFMisc::PrintFigureInCell(c.text, float(c.cellWidth), 300, 1000, 2000, page, align, false);
            ASSERT_EQ(page.items().size(), 1) << c.name;
            const DrawItem &item = page.items()[0];
            EXPECT_EQ(item.text, shown) << c.name;
            EXPECT_GE(item.user1.x(), 1000 - 0.5) << c.name << " " << align;
            EXPECT_LE(item.user1.x() + page.ScaleX(item.rect.width(), ScaleUnit::Pixels), 1000 + c.cellWidth + 0.5)
                << c.name << " " << align;
            EXPECT_EQ(shown == c.text, c.whole) << c.name << ": " << shown.toStdString();
            EXPECT_EQ(item.font.size < 10, c.smaller) << c.name;
            EXPECT_GE(item.font.size, 6 - 1e-9) << c.name << ": the floor is 0.6 of the size";
            EXPECT_DOUBLE_EQ(page.FontSize(), 10) << c.name << ": the size is given back";
            if (!c.whole) {
                EXPECT_TRUE(shown.startsWith(QStringLiteral("300,000"))) << shown.toStdString();
                EXPECT_TRUE(shown.endsWith(QStringLiteral("\u2026  "))) << "the margin stays: " << shown.toStdString();
            }
        }
    }
    // A unit after the figure stays after the ellipsis.
    page.clear();
    const QString withUnit = QStringLiteral("23,999,999,073,606,200,000.00 M");
    const QString cut = mdlKDFMisc::PrintFigureInCell(withUnit, float(cell), 300, 0, 0, page, 1, false);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("23,9")) && cut.endsWith(QStringLiteral("\u2026 M"))) << cut.toStdString();
    // A cell too narrow for even the ellipsis prints nothing.
    page.clear();
    EXPECT_EQ(mdlKDFMisc::PrintFigureInCell(huge, 1, 300, 0, 0, page, 1, false), QString());
}

// A heading stays inside its box: one that fits keeps its size; one too
// wide for the cell less its margins, or taller than the pitch it is
// stacked at, is set smaller, to half its size at the least; what is still
// too wide is cut with an ellipsis. The size is given back.
TEST(PrintCaptionInCell, SetsSmallerToTheBoxThenCuts)
{
    guiTestApp();
    RecordingSurface page = twipsPage();
    page.setFontName(QStringLiteral("Arial"));
    page.setFontSize(10);
    const QString caption = QStringLiteral("% CHANGE");
    const double wide = page.TextWidth(caption);
    const double tall = page.TextHeight(caption);
    struct Case
    {
        const char *name;
        double cellWidth, lineHeight;
        bool smaller, cut;
    };
    const Case cases[] = {
        {"fits", wide + 200, 0, false, false},
        {"too wide", 0.8 * wide + 100, 0, true, false},
        {"too tall", wide + 200, 0.7 * tall, true, false},
        {"far too wide", 0.3 * wide + 100, 0, true, true},
    };
    for (const Case &c : cases) {
        page.clear();
        const QString shown = mdlKDFMisc::PrintCaptionInCell(caption, float(c.cellWidth), float(tall), 1000, 2000,
                                                             page, 2, 50, float(c.lineHeight));
        ASSERT_EQ(page.items().size(), 1) << c.name;
        const DrawItem &item = page.items()[0];
        EXPECT_EQ(item.text, shown) << c.name;
        EXPECT_EQ(item.font.size < 10, c.smaller) << c.name;
        EXPECT_GE(item.font.size, 5 - 1e-9) << c.name;
        EXPECT_EQ(shown.endsWith(QChar(0x2026)), c.cut) << c.name << ": " << shown.toStdString();
        // Inside the cell less its margins, and no taller than the pitch.
        EXPECT_GE(item.user1.x(), 1000 + 50 - 0.5) << c.name;
        EXPECT_LE(item.user1.x() + page.ScaleX(item.rect.width(), ScaleUnit::Pixels), 1000 + c.cellWidth - 50 + 0.5)
            << c.name;
        if (c.lineHeight > 0) {
            EXPECT_LE(page.ScaleY(item.rect.height(), ScaleUnit::Pixels), c.lineHeight + 0.5) << c.name;
        }
        EXPECT_DOUBLE_EQ(page.FontSize(), 10) << c.name;
    }
}

// The lines of a stacked heading keep the pitch the form gives when the
// font's lines fit it; taller lines move a line's height apart, inside the
// box; a box too low for them sets all lines smaller, in one size.
TEST(PrintStackedCaption, LinesNeverRunIntoEachOtherOrOutOfTheBox)
{
    guiTestApp();
    RecordingSurface page = twipsPage();
    page.setFontName(QStringLiteral("Arial"));
    page.setFontSize(10);
    const double lh = page.TextHeight(QStringLiteral("A"));
    const QStringList lines{QStringLiteral("INCOME"), QStringLiteral("TAX"), QStringLiteral("RATE")};
    struct Case
    {
        const char *name;
        double pitch, boxHeight;
        bool smaller;
    };
    const Case cases[] = {
        {"the form's pitch", 1.2 * lh, 4 * lh, false},
        {"a line's height", 0.6 * lh, 4 * lh, false},
        {"a low box", 0.6 * lh, 2.4 * lh, true},
    };
    for (const Case &c : cases) {
        page.clear();
        const double top = 1000, bottom = top + c.boxHeight, middle = top + c.boxHeight / 2;
        mdlKDFMisc::PrintStackedCaption(lines, 3000, 0, float(middle), float(c.pitch), float(top), float(bottom), page,
                                        100);
        ASSERT_EQ(page.items().size(), 3) << c.name;
        double previousBottom = top;
        for (const DrawItem &item : page.items()) {
            const double itemTop = item.user1.y();
            const double itemHeight = page.ScaleY(item.rect.height(), ScaleUnit::Pixels);
            EXPECT_GE(itemTop, previousBottom - 0.5) << c.name << " " << item.text.toStdString();
            previousBottom = itemTop + itemHeight;
            EXPECT_EQ(item.font.size < 10, c.smaller) << c.name;
            EXPECT_DOUBLE_EQ(item.font.size, page.items()[0].font.size) << c.name;
        }
        EXPECT_LE(previousBottom, bottom + 0.5) << c.name;
        // With room to spare the middle line stays on the middle.
        const DrawItem &tax = page.items()[1];
        if (!c.smaller) {
            EXPECT_NEAR(tax.user1.y() + page.ScaleY(tax.rect.height(), ScaleUnit::Pixels) / 2, middle, 1) << c.name;
        }
        if (c.pitch > lh) {
            EXPECT_NEAR(tax.user1.y() - page.items()[0].user1.y(), c.pitch, 1) << c.name;
        }
        EXPECT_DOUBLE_EQ(page.FontSize(), 10) << c.name;
    }
}

TEST(ElideToWidth, CutsTheEndWithAnEllipsisAndKeepsABracketedTail)
{
    guiTestApp();
    RecordingSurface page = twipsPage();
    page.setFontName(QStringLiteral("Arial"));
    page.setFontSize(10);
    const QString more(QChar(0x2026));
    auto width = [&page](const QString &text) { return page.TextWidth(text); };
    struct Case
    {
        const char *text;
        const char *room; // the text whose width is the room
        QString expected;
    };
    const Case cases[] = {
        {"Acme Tools", "Acme Tools", QStringLiteral("Acme Tools")},                 // fits exactly
        {"Consolidated Holdings", "Consolidated Ho…", QStringLiteral("Consolidated Ho") + more},
        {"Consolidated Holdings", "Consolidated …", QStringLiteral("Consolidated") + more}, // no blank before
        {"Consolidated Holdings (CHX)", "Consolida… (CHX)", QStringLiteral("Consolida") + more + " (CHX)"},
        // The bracketed tail alone does not fit: the text is cut as a whole.
        {"Consolidated Holdings (CHX)", "Cons…", QStringLiteral("Cons") + more},
        {"Consolidated", "", QString()},                                            // nothing fits
    };
    for (const Case &c : cases) {
        const QString room = QString::fromUtf8(c.room);
        const QString got = mdlKDFMisc::elideToWidth(page, QString::fromUtf8(c.text), width(room));
        EXPECT_EQ(got, c.expected) << c.text << " in " << c.room;
        EXPECT_LE(width(got), width(room) + 1e-6);
    }
    // A 300-letter name ends within the room.
    const QString name = QStringLiteral("Consolidated Amalgamated Holdings ").repeated(9).left(300);
    const QString cut = mdlKDFMisc::elideToWidth(page, name, 3000);
    EXPECT_TRUE(cut.endsWith(more));
    EXPECT_LE(width(cut), 3000);
    EXPECT_GT(width(cut), 3000 - width(QStringLiteral("WW")));
}

// A footer naming a company of 300 letters ends short of the note on its
// right, on the page.
TEST(PrintFooter, ALongLeftTextEndsShortOfTheRightOne)
{
    guiTestApp();
    RecordingSurface page = twipsPage();
    mdlPrint::PrintFooter(QStringLiteral("Stock study graph of ") + longCompanyName(), QStringLiteral("\u00A9 Tessel"),
                          0, &page);
    ASSERT_EQ(page.texts().size(), 2);
    const DrawItem &left = page.items()[0];
    const DrawItem &right = page.items()[1];
    EXPECT_TRUE(left.text.endsWith(QChar(0x2026))) << left.text.toStdString();
    EXPECT_LT(left.rect.right(), right.rect.left());
    EXPECT_EQ(textsOffPage(page.items(), QRectF(QPointF(0, 0), page.deviceSize())), QStringList());
}

TEST(DrawBox, FillThenBorderRestoringPenAndColour)
{
    guiTestApp();
    RecordingSurface page = twipsPage();
    page.setForeColor(0x00FF00);
    page.setDrawWidth(3);
    page.setFillStyle(0);

    mdlKDFMisc::DrawBox(100, 200, 1000, 500, 0, 0xC0C0C0, 0x0000FF, false, true, page, 2);
    auto lines = page.itemsOf(DrawItem::Kind::Line);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(page.itemsOf(DrawItem::Kind::Box).isEmpty());
    EXPECT_EQ(lines[0].p1, QPointF(100, 200));
    EXPECT_EQ(lines[0].p2, QPointF(1100, 200));
    EXPECT_EQ(lines[3].p2, QPointF(1100, 700));
    EXPECT_EQ(lines[0].color, QColor(255, 0, 0));
    EXPECT_EQ(lines[0].penWidth, 2);
    EXPECT_EQ(page.FillStyle(), 0) << "without a fill the fill style stays";
    EXPECT_EQ(page.ForeColor(), 0x00FF00);
    EXPECT_EQ(page.DrawWidth(), 3);

    page.clear();
    mdlKDFMisc::DrawBox(100, 200, 1000, 500, 0, 0xC0C0C0, 0x0000FF, true, false, page, 1);
    const auto boxes = page.itemsOf(DrawItem::Kind::Box);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].rect, QRectF(100, 200, 1000, 500));
    EXPECT_EQ(boxes[0].fillColor, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(boxes[0].color, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(page.FillStyle(), 1) << "transparent after a fill";
}
