// The study header: the form's titles, the company's identity rows and the
// capitalization table, on the screen's header (twips) and on paper (a band
// 2120 twips high below the top margin), with the hit areas and circle
// areas the hover test and the assistant read.

#include "GraphModule.h"

#include "Localizer.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscDraw.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// No header text is set smaller than this: the size the graph's labels are
// designed in.
constexpr double SmallestLegiblePoints = 8.25;

// Twips the screen's data block keeps free above and below it: the guide's
// frame stands 30 outside the block, and its pen (a few pixels) must show
// whole, inside the header.
constexpr double FrameRoom = 60;
// Below the block's room, the header's bottom rule (10 twips above its
// bottom edge) and a pixel clear of it.
constexpr double BottomRuleRoom = 30;

FontSpec headerNarrow(double size)
{
    FontSpec f;
    f.name = QStringLiteral("Arial Narrow");
    f.size = size;
    return f;
}

FontSpec headerTitleFont(double size)
{
    FontSpec f;
    f.name = QStringLiteral("Times New Roman");
    f.bold = f.italic = true;
    f.size = size;
    return f;
}

void printHeaderText(TwipsSurface &t, double x, double y, const QString &text, bool newLine = false)
{
    t.setCurrentX(x);
    t.setCurrentY(y);
    t.Print(text, newLine);
}

// The words of text in lines no wider than width, in the surface's font;
// a word longer than the width keeps a line of its own.
QStringList wrapWords(const TwipsSurface &t, const QString &text, double width)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    QString line;
    for (const QString &word : words) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && t.TextWidth(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

} // namespace

void GraphModule::DrawStudyHeader(TwipsSurface &t, bool paper, double width, double height, double top,
                                  double logoWidth)
{
    const GraphData &d = m_data;
    for (ClickArea &a : objHeaderAreas)
        a = ClickArea();
    markSection = QRectF();
    // Screen: twips of the header. Paper: a band 2120 twips high below the
    // top margin, the printable width spanning 15.5 units, y in twips.
    const double g = paper ? 0.3 : 30;
    double xT = 0;
    double f = 1;
    if (paper) {
        t.setDrawWidth(1);
        t.Scale(t.ScaleLeft(), t.ScaleTop(), 15.5, t.ScaleTop() + t.ScaleHeight());
        width = 15.5;
        xT = 4.5;
    } else {
        const double xLogo = logoWidth;
        xT = xLogo + 180;
        // The logo's rule in the header's colour, whatever the last drawing
        // left the pen at.
        t.setForeColor(d.lngForeColor);
        if (xLogo > 0)
            t.Line(xLogo, 0, xLogo, height);
        f = (width + height) / 4060;
    }
    t.setForeColor(d.lngForeColor);
    const double bandTop = paper ? top : 0;
    const double bandHeight = paper ? 2120 : height;
    const double margin = paper ? 60 : 30;

    // The figures the data block shows.
    const QString unitFormat = UnitFormat(d.intCompanyUnit);
    const QString preferred = d.sngPrefOustanding > 0 ? vb::formatSingle(d.sngPrefOustanding, unitFormat) : QString();
    const QString common = d.sngCommOustanding != 0
                               ? vb::formatSingle(d.sngCommOustanding * sngUnitFactor, unitFormat)
                               : QString();
    const QString debt = d.sngDebt != 0 ? d.strCurSymbol + vb::formatSingle(d.sngDebt * sngUnitFactor, unitFormat)
                                        : QString();
    const QString insider = vb::formatSingle(d.sngInsider, QStringLiteral("0.0"));
    const QString institutional = vb::formatSingle(d.sngInstPercent * 100, QStringLiteral("0.0"));
    const QString dilution = vb::formatSingle(d.sngPotDilPercent * 100, QStringLiteral("0.0"));
    const QString totalCap = vb::formatSingle(d.sngTotalCapPercent, QStringLiteral("0.0"));
    // A study date never set prints nothing, not 30 Dec 1899.
    const QString studied = mdlKDFMisc::IsValidDate(d.datLastStudied)
                                ? vb::formatDate(d.datLastStudied, QStringLiteral(" MMM DD, YY"))
                                : QString();
    struct Identity { int leftLabel; QString left; int rightLabel; QString right; };
    const Identity rows[] = {
        {321, d.strCompany, 322, studied},
        {323, d.strUser, 324, QLatin1Char(' ') + d.strDataSource},
        {325, d.strSymbol + QStringLiteral(" - ") + d.strExchange, 326, QLatin1Char(' ') + d.strIndustry.left(30)},
    };
    const QString l332 = paper ? text(332) : QLatin1Char(' ') + text(332);
    const QString l333 = paper ? text(333) : QLatin1Char(' ') + text(333);

    // The width the data block needs in the font in force: the widest of
    // its rows with their gaps.
    // A long company name claims no more than about forty letters: it is
    // cut with an ellipsis where it is printed, so that it never squeezes
    // the titles beside it.
    auto dataBlockWidth = [&] {
        double need = 0;
        const double nameCap = t.TextWidth(QString(40, QLatin1Char('n')));
        for (const Identity &row : rows)
            need = std::max(need, t.TextWidth(text(row.leftLabel) + QLatin1Char(' '))
                                      + std::min(t.TextWidth(row.left), nameCap) + 6 * g
                                      + t.TextWidth(text(row.rightLabel) + row.right));
        const double w1 = 1.25 * t.TextWidth(text(329)), w2 = 1.25 * t.TextWidth(text(328));
        for (const auto &[label, amount] : {std::pair{327, preferred}, std::pair{330, common}})
            need = std::max(need, t.TextWidth(text(label)) + t.TextWidth(amount) + 3 * g + w1 + w2 + 2 * g);
        const double wW = t.TextWidth(QStringLiteral("W"));
        need = std::max(need, t.TextWidth(text(331)) + t.TextWidth(debt) + 4 * g + t.TextWidth(l333) + 0.75 * wW
                                  + t.TextWidth(totalCap) + t.TextWidth(l332) + g + t.TextWidth(dilution) + wW);
        return need;
    };

    // The data block's type: on screen that of the year labels, made
    // smaller where the header's height or width could not hold the block,
    // never below the smallest legible size.
    double dataSize = 9;
    double DL = 8, DR = 15;
    double titleRight = DL - 2 * g; // the title column ends here on paper
    if (!paper) {
        DR = width - 45;
        // The block's six lines with the guide's frame round them, the
        // frame's pen included, stand between the header's top and its
        // bottom rule. Measured at each size: a line does not shrink in step
        // with the type (the sizes are rounded to whole pixels).
        dataSize = std::max(SmallestLegiblePoints, yearFont.size);
        for (;;) {
            t.setFont(headerNarrow(dataSize));
            const double block = 6 * t.TextHeight(QStringLiteral("A")) + 90;
            if (block + 2 * FrameRoom + BottomRuleRoom <= height || dataSize <= SmallestLegiblePoints)
                break;
            dataSize = std::max(SmallestLegiblePoints, dataSize * 0.95);
        }
        t.setFont(headerTitleFont(SmallestLegiblePoints));
        const double smallestTitles = t.TextWidth(text(350) + QStringLiteral(" \u00AE"));
        for (;;) {
            t.setFont(headerNarrow(dataSize));
            titleRight = DR - dataBlockWidth() - 180;
            if (titleRight - xT >= smallestTitles || dataSize <= SmallestLegiblePoints)
                break;
            dataSize = std::max(SmallestLegiblePoints, dataSize * 0.9);
        }
    }

    // Titles and subtitles: the titles at their full sizes where they fit,
    // the subtitles wrapped within the title column; both made smaller,
    // never below the smallest legible size, until the block fits the band.
    const double columnWidth = std::max(0.0, titleRight - xT);
    double titleSize = paper ? 21 : yearFont.size + 6;
    double subSize = paper ? 9 : std::min(3.5 * f, 0.7 * titleSize);
    double h = 0, h1 = 0;
    QStringList subLines;
    double blockHeight = 0;
    const double titleGap = paper ? 0 : 30;
    for (int pass = 0; pass < 8; ++pass) {
        titleSize = std::max(SmallestLegiblePoints, titleSize);
        subSize = std::max(SmallestLegiblePoints, subSize);
        t.setFont(headerTitleFont(titleSize));
        h = t.TextHeight(text(348));
        double widest = 0;
        for (int id : {348, 349})
            widest = std::max(widest, t.TextWidth(text(id)));
        widest = std::max(widest, t.TextWidth(text(350) + QStringLiteral(" \u00AE")));
        t.setFont(headerTitleFont(subSize));
        h1 = t.TextHeight(text(351));
        subLines = wrapWords(t, text(351), columnWidth) + wrapWords(t, text(352), columnWidth);
        blockHeight = 3 * h + titleGap + subLines.size() * h1;
        const double room = bandHeight - 2 * margin;
        const bool tooHigh = blockHeight > room;
        const bool tooWide = widest > columnWidth && columnWidth > 0;
        if ((!tooHigh && !tooWide) || (titleSize <= SmallestLegiblePoints && subSize <= SmallestLegiblePoints))
            break;
        const double k = std::min(tooHigh ? room / blockHeight : 1.0, tooWide ? columnWidth / widest : 1.0);
        titleSize *= std::min(k, 0.97);
        if (tooHigh)
            subSize *= std::min(k, 0.97);
    }
    const double y0 = bandTop + std::max(margin, (bandHeight - blockHeight) / 2);
    t.setFont(headerTitleFont(titleSize));
    printHeaderText(t, xT, y0, text(348));
    printHeaderText(t, xT, y0 + h, text(349));
    const QString title3 = text(350) + QLatin1Char(' ');
    printHeaderText(t, xT, y0 + 2 * h, title3);
    double x351 = xT + std::max({t.TextWidth(text(348)), t.TextWidth(text(349)), t.TextWidth(title3)});
    const double xMark = xT + t.TextWidth(title3);
    t.setFont(headerTitleFont(paper ? std::min(9.0, titleSize / 1.55)
                                    : std::max(SmallestLegiblePoints, titleSize / 1.55)));
    const QString sign(QChar(0x00AE));
    // The sign sits centred in the third title's line.
    printHeaderText(t, xMark, y0 + 2 * h + (h - t.TextHeight(sign)) / 2, sign);
    x351 = std::max(x351, xMark + t.TextWidth(sign));
    t.setFont(headerTitleFont(subSize));
    double y = y0 + 3 * h + titleGap;
    for (const QString &line : subLines) {
        printHeaderText(t, xT, y, line);
        x351 = std::max(x351, xT + t.TextWidth(line));
        y += h1;
    }

    // Data block.
    t.setFont(headerNarrow(dataSize));
    const double lh = t.TextHeight(QStringLiteral("A"));
    double yD = 0;
    if (paper) {
        yD = top + (2120 - 9 * t.TextHeight(QStringLiteral("W"))) / 2;
    } else {
        DL = std::min(x351 + 180, titleRight + 180);
        // Three identity rows, a gap, three table rows: six lines and 90
        // twips, centred in the header above its bottom rule, with room for
        // the frame round them.
        yD = std::max(FrameRoom, (height - BottomRuleRoom - (6 * lh + 90)) / 2);
        markSection = QRectF(DL - 30, yD - 30, DR - DL + 60, 6 * lh + 90 + 60);
    }
    double row = yD;
    double t3 = yD;
    for (int r = 0; r < 3; ++r) {
        const Identity &item = rows[r];
        const QString leftLabel = text(item.leftLabel) + QLatin1Char(' ');
        const QString label = text(item.rightLabel);
        const double rightStart = DR - (paper ? 2 * g : 0) - t.TextWidth(label + item.right);
        // A long left value is cut short of the right item, never run into it.
        const QString left =
            mdlKDFMisc::elideToWidth(t, item.left, rightStart - 2 * g - DL - t.TextWidth(leftLabel));
        t.setForeColor(d.lngForeColor);
        printHeaderText(t, DL, row, leftLabel, false);
        t.setForeColor(d.lngDataColor);
        t.Print(left, true);
        t.setForeColor(d.lngForeColor);
        printHeaderText(t, rightStart, row, label, false);
        t.setForeColor(d.lngDataColor);
        t.Print(item.right, true);
        if (paper) {
            // The printed form's fill-in lines under the values.
            const double yLine = row + lh - (r == 0 ? 0 : 30);
            t.Line(DL + t.TextWidth(text(item.leftLabel)), yLine, rightStart, yLine, d.lngDataColor);
            t.Line(DR - t.TextWidth(item.right) - 2 * g, yLine, DR - g, yLine, d.lngDataColor);
        }
        t3 = row;
        row += lh + (paper ? 30 : 0);
    }

    // Capitalization table.
    double c0 = t3 + lh + (paper ? 210 : 120);
    if (paper) {
        t.setForeColor(d.lngForeColor);
        printHeaderText(t, DL, c0, text(139));
        c0 += lh + 0.25 * t.TextHeight(QStringLiteral("A"));
    }
    const double yT = c0 - 30;
    const double w2 = 1.25 * t.TextWidth(text(328));
    const double xB = DR - w2 - g;
    const double w1 = 1.25 * t.TextWidth(text(329));
    const double xA = xB - w1 - g;
    // Rows a line apart, each rule just below its row's text.
    const double s = paper ? 15 : -15;
    const double r = paper ? 7.5 : 15;
    const double yA = yT + s, ruleA = yA + lh + r, yB = ruleA + s, ruleB = yB + lh + r, yC = ruleB + s,
                 ruleC = yC + lh + r;
    t.setForeColor(d.lngForeColor);
    for (double ry : {yT, ruleA, ruleB, ruleC})
        t.Line(DL, ry, DR - g, ry);
    t.Line(xA, yT, xA, ruleB);
    t.Line(xB, yT, xB, ruleB);
    t.Line(DL, yT, DL, ruleC);
    t.Line(DR - g, yT, DR - g, ruleC);
    auto pair = [&](double y0Row, int labelId, const QString &amount) {
        t.setForeColor(d.lngForeColor);
        printHeaderText(t, DL, y0Row, text(labelId));
        t.setForeColor(d.lngDataColor);
        printHeaderText(t, xA - (paper ? g : 2 * g) - t.TextWidth(amount), y0Row, amount);
    };
    pair(yA, 327, preferred);
    pair(yB, 330, common);
    auto centred = [&](const QString &str, double left, double w, double y0Row, qint32 color) {
        t.setForeColor(color);
        printHeaderText(t, left + (w - t.TextWidth(str)) / 2, y0Row, str);
    };
    centred(text(329), xA, w1, yA, d.lngForeColor);
    centred(text(328), xB, w2, yA, d.lngForeColor);
    centred(insider, xA, xB - xA, yB, d.lngDataColor);
    centred(institutional, xB, DR - xB, yB, d.lngDataColor);

    // Row C from the right: dilution, its label, the debt share, its label,
    // the debt amount.
    const double wW = t.TextWidth(QStringLiteral("W"));
    const double wWW = t.TextWidth(QStringLiteral("WW"));
    const double wd = t.TextWidth(dilution);
    const double xD = DR - wd - (paper ? wWW : 0.5 * wW);
    t.setForeColor(d.lngDataColor);
    printHeaderText(t, xD, yC, dilution);
    const double hd = t.TextHeight(dilution);
    SetCircleArea(float(xD), float(yC), float(wd), float(hd), dilution, 6);
    const double x332 = xD - t.TextWidth(l332) - (paper ? wWW : g);
    centred(l332, x332, t.TextWidth(l332) * (paper ? 1.3 : 1.0), yC, d.lngForeColor);
    const double wt = t.TextWidth(totalCap) + 0.5 * wW;
    const double xS = x332 - wt;
    const QString shownCap = paper ? totalCap : QLatin1Char(' ') + totalCap + QLatin1Char(' ');
    centred(shownCap, xS, wt, yC, d.lngDataColor);
    SetCircleArea(float(xS), float(yC), float(wt), float(t.TextHeight(shownCap)), shownCap, 5);
    const double x333 = xS - t.TextWidth(l333) - (paper ? wWW : 0.25 * wW);
    centred(l333, x333, t.TextWidth(l333) * (paper ? 1.2 : 1.0), yC, d.lngForeColor);
    t.setForeColor(d.lngForeColor);
    printHeaderText(t, DL, yC, text(331));
    t.setForeColor(d.lngDataColor);
    printHeaderText(t, x333 - t.TextWidth(debt) - (paper ? g : 2 * g), yC, debt);
    t.setForeColor(d.lngForeColor);
    if (paper) {
        for (double x : {xD - 0.5 * wW, x332, xS - 0.75 * wW, x333})
            t.Line(x, ruleB, x, ruleC);
    } else {
        for (double x : {x332, x333})
            t.Line(x, ruleB, x, yC + lh + 6);
    }

    const float th = float(t.TextHeight(text(328)));
    const float th333 = float(t.TextHeight(l333));
    const float tg = float(g);
    objHeaderAreas[3].Save(float(xB), float(yA), float(w2), 2 * th - 60, QString(), false, 0, 0, 0);
    objHeaderAreas[2].Save(float(xA), float(yA), float(w1), 2 * float(t.TextHeight(text(329))) - 60, QString(),
                           false, 0, 0, 0);
    objHeaderAreas[0].Save(float(DL), float(yA), float(xA - DL), th - 30, QString(), false, 0, 0, 0);
    objHeaderAreas[1].Save(float(DL), float(yA) + th - 30, float(xA - DL), th - 30, QString(), false, 0, 0, 0);
    objHeaderAreas[6].Save(float(x332), float(yC) + tg, float(DR - g - x332), float(hd) - 30 - tg, QString(), false,
                           0, 0, 0);
    objHeaderAreas[5].Save(float(x333), float(yC) + tg, float(x332 - x333), th333 - 30 - tg, QString(), false, 0, 0,
                           0);
    objHeaderAreas[4].Save(float(DL), float(yC) + tg, float(x333 - DL), th333 - 30 - tg, QString(), false, 0, 0, 0);

    if (paper) {
        t.setDrawWidth(4);
        if (circles[6].on)
            t.Circle(xD + 0.5 * wd, yC + 0.5 * hd, 0.7 * wd, circles[6].color, std::nullopt, std::nullopt, 0.4);
        if (circles[5].on)
            t.Circle(xS + 0.45 * wt, yC + 0.5 * hd, 0.75 * wt, circles[5].color, std::nullopt, std::nullopt, 0.4);
        t.setDrawWidth(1);
    } else {
        t.Line(0, height - 10, width, height - 10);
    }
}

void GraphModule::HeaderHoverTest(float x, float y)
{
    SelectCircleObject(-1);
    if (IsPointInCircle(x, y, 6))
        SelectCircleObject(6);
    else if (IsPointInCircle(x, y, 5))
        SelectCircleObject(5);
    m_object.objLocation = Point{x, y};
    m_object.intObject = 29;
    for (int n = 0; n < 7; ++n) {
        if (objHeaderAreas[n].blnOnObject(x, y)) {
            m_object.intObject = 32 + n;
            break;
        }
    }
}
