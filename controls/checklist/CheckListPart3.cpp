// Part 3 of the sheet (current figures, the five-year price and P/E table
// with struck years and averages, the questions), Part 4 (conclusions) and
// the printed page.

#include "CheckListSheet.h"

#include "SafeDivide.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscNumbers.h"
#include "mdlKDFMiscPage.h"

namespace {

const QChar DivisionSign(0x00F7);
const QString Blanks5 = QStringLiteral("     ");
const QString Blanks10 = QStringLiteral("          ");

// A price as the sheet shows it: blank unless above 0; fractions when set.
QString priceText(double price, bool fraction)
{
    // Written as a negated test so that a NaN also comes out blank, along with 0 and negative
    // prices.
    if (!(price > 0))
        return QString();
    if (fraction)
        return mdlKDFMisc::FormatFractionPrice(vb::cstrSingle(float(price)), false);
    return vb::format(price, QStringLiteral("#,##0.00"));
}

} // namespace

// ---------------------------------------------------------------------------
// Part 3

void CheckListSheet::DrawPart3(bool printing)
{
    if (!objTarget)
        return;
    TwipsSurface &s = *objTarget;
    // A screen pass redraws in place: it clears the strip between the tops of Parts 3 and 4 and
    // starts again at the kept top. In the first pass sngPart4top is still 0, so there is nothing
    // to clear and drawing goes on from the current position.
    if (!printing && data.sngPart4top > 0) {
        mdlKDFMisc::DrawBox(0, data.sngPart3Top + 30, float(s.ScaleWidth()), data.sngPart4top - data.sngPart3Top, 0,
                            0xFFFFFF, 0xFFFFFF, true, false, s, 1);
        s.setCurrentY(data.sngPart3Top);
    }
    SetSectionColours(printing, 7, data.lngForeColor);
    DrawPartHeading(printing, QStringLiteral("3"), text(236), float(s.CurrentY()), cloPart3);
    // L is the row height for the whole of Part 3, taken from the current font; paper gets 15
    // percent more. DrawPart4 works out its own in the same way.
    float L = float(s.TextHeight(QStringLiteral("DD MMM YYYY")));
    if (printing)
        L *= 1.15f;
    const float noteWidth = sngRightX - sngLeftX - sngIndentX;
    const float price = data.sngCurrentPrice;
    const QString symbol = data.strCurrencySymbol;
    // On screen, an item that continues a row is placed from the right edge of the previous item's
    // click area, so that previous item has to be drawn first. An item without an area gives 0. On
    // paper the position comes from CurrentX instead.
    const auto areaRight = [this](int object) {
        const auto &a = object < objClickAreas.size() ? objClickAreas[object] : nullptr;
        return a ? a->objLowerRight()->X : 0.0f;
    };

    float rowY = float(s.CurrentY());
    DrawAnswerLine(printing, text(237) + QLatin1Char(' ') + symbol, priceText(price, data.blnFractionPrice),
                   QStringLiteral(".  "), QString(), QString(), sngIndentX, rowY, L, 0.6f, cloPart3a, false, 2, false,
                   0, 0);
    float x = printing ? float(s.CurrentX()) : areaRight(cloPart3a) + float(s.TextWidth(QStringLiteral(" .  ")));
    DrawAnswerLine(printing, text(238) + symbol,
                   data.sngCurrentEPS > 0 ? vb::format(data.sngCurrentEPS, QStringLiteral("#,##0.00")) : QString(),
                   QStringLiteral("."), QString(), QString(), x, rowY, L, 0.4f, cloPart3b, false, 2, false, 0, 0);

    DrawPriceEarningsTable(printing, float(s.CurrentY()));

    SetSectionColours(printing, 9, data.lngForeColor);
    s.setCurrentY(s.CurrentY() + 120);
    // Index 4 is the fiscal year intLastFY - 4, the oldest row of the table.
    const double oldHigh = vb::at(data.vntYHigh, 4, 0.0);
    // Without a price above 0 all three stay empty, which leaves the blanks of the form open.
    QString compare, percent, years;
    if (price > 0) {
        // The price is a single, so the stored double is narrowed before comparing. Otherwise a
        // price of 10.1 would differ from a high of 10.1 in the last digits and the case of
        // equality would hardly ever be reached.
        if (price > float(oldHigh))
            compare = text(268);
        else if (price < float(oldHigh))
            compare = text(269);
        else
            compare = QStringList{text(264), text(268), text(265), text(269)}.join(QLatin1Char(' '));
        // With a price of 60 and an old high of 40 this is (60 - 40) / 40 * 100, shown as 50.0; a
        // price of 30 gives -25.0. An old high of 0 gives 0.0.
        percent = vb::format(mdlKDFMisc::SafeDivide(price - oldHigh, oldHigh, true, 0.0) * 100,
                             QStringLiteral("#,##0.0"));
        years = QString::number(mdlCheckList::CountYearsAtOrAbove(0, 4, price, data.vntYHigh));
    }
    DrawAnswerLine(printing, text(239), compare, text(240), text(268), text(269), sngIndentX, float(s.CurrentY()), L,
                   1.0f, cloPart3d, false, 2, false, 0, 0);
    DrawAnswerLine(printing, Blanks5 + text(239), percent, text(241), QString(), QString(), sngIndentX,
                   float(s.CurrentY()), L, 0.5f, cloPart3e, false, 2, false, 0, 0);
    mdlKDFMisc::PrintInCell(Blanks5 + text(242), noteWidth, L, sngIndentX, float(s.CurrentY()), s, 0, true, false);
    s.setCurrentY(s.CurrentY() + 60);
    const float sec9Top = float(s.CurrentY());

    // On paper an own answer that wraps may need a further page: each
    // question whose answer can grow makes room for its lines first.
    const auto keepRoom = [&](const QString &question, const QString &answer, const QString &trailing,
                              const QString &first, const QString &second, float at, float factor, int extraRows) {
        // Besides the answer's own rows, one row is counted for the choice words. An answer
        // wrapping to 3 rows with extraRows 1 asks for 5 rows. The texts, position and factor must
        // be those given to DrawAnswerLine afterwards, or the room measured is not the room used.
        if (printing)
            KeepRoomOnPrintedPage(true, (AnswerLineRows(question, answer, trailing, first, second, at, factor) + 1
                                         + extraRows) * L);
    };
    // The extra row is for the count of years, which follows this question without a check of its
    // own and should stay on the same page.
    keepRoom(Blanks5 + text(243), data.strPEChangeCompare, QStringLiteral("."), text(270), text(271), sngIndentX,
             0.35f, 1);
    DrawAnswerLine(printing, Blanks5 + text(243), data.strPEChangeCompare, QStringLiteral("."), text(270), text(271),
                   sngIndentX, float(s.CurrentY()), L, 0.35f, cloPart3f, blnCurHighlight, 2, false, cloPart3fa,
                   cloPart3fb);
    // The last argument is a slot number, different for each question with a pair of choice words:
    // 0 to 2 in this part, 3 to 6 in DrawPart4.
    CycleAnswer(text(270), text(271), data.strPEChangeCompare, 0);
    DrawAnswerLine(printing, Blanks5 + text(244), years, text(245), QString(), QString(), sngIndentX,
                   float(s.CurrentY()), L, 0.05f, cloPart3g, false, 2, false, 0, 0);

    keepRoom(Blanks5 + text(246), data.strPast5YSold, text(247), text(272), text(273), sngIndentX, 0.4f, 0);
    // Read after keepRoom, because a page change moves the current position.
    rowY = float(s.CurrentY());
    const int rows3h = DrawAnswerLine(printing, Blanks5 + text(246), data.strPast5YSold, text(247), text(272),
                                      text(273), sngIndentX, rowY, L, 0.4f, cloPart3h, blnCurHighlight, 2, false,
                                      cloPart3ha, cloPart3hb);
    CycleAnswer(text(272), text(273), data.strPast5YSold, 1);
    // The second question follows a blank after the first one's words when
    // the whole of it fits on that row; otherwise it opens the next row.
    x = printing ? float(s.CurrentX() + s.TextWidth(QStringLiteral(" ")))
                 : areaRight(cloPart3h) + float(s.TextWidth(QLatin1Char(' ') + text(247) + QLatin1Char(' ')));
    // The pair is measured, drawn and cycled in upper case. Using another case in one of these
    // places would make the measured width or the matched answer differ from what is on the sheet.
    const QString high = text(256).toUpper(), low = text(257).toUpper();
    // A first answer that wrapped also forces the new row, since x would then not refer to the row
    // in rowY. The new row is indented by the width of Blanks5, in line with the questions above,
    // and rowY is read again because keepRoom may have started a page.
    if (rows3h > 1 || x + AnswerLineWidth(text(248), data.strUnusualPE, text(249), high, low, 0.9f) > sngRightX) {
        x = sngIndentX + float(s.TextWidth(Blanks5));
        keepRoom(text(248), data.strUnusualPE, text(249), high, low, x, 0.9f, 0);
        rowY = float(s.CurrentY());
    }
    DrawAnswerLine(printing, text(248), data.strUnusualPE, text(249), high, low, x, rowY, L, 0.9f, cloPart3i,
                   blnCurHighlight, 2, false, cloPart3ia, cloPart3ib);
    CycleAnswer(text(256).toUpper(), text(257).toUpper(), data.strUnusualPE, 2);

    // The current P/E block below holds eight rows and its gaps.
    KeepRoomOnPrintedPage(printing, 8 * L + 150);
    s.setCurrentY(s.CurrentY() + 120);
    // A P/E already in the record is kept; it is derived from price and EPS when it is 0. The
    // result is written back to the record, not just printed. A negative P/E is printed as a
    // number here, unlike in the table, where FormatPE replaces it with words.
    if (data.sngCurrentPE == 0)
        data.sngCurrentPE = float(mdlKDFMisc::SafeDivide(data.sngCurrentPrice, data.sngCurrentEPS, true, 0.0));
    DrawAnswerLine(printing, text(250), vb::format(data.sngCurrentPE, QStringLiteral("#,##0.0")), QStringLiteral("."),
                   QString(), QString(), sngIndentX, float(s.CurrentY()), L, 0.25f, cloPart3j, false, 2, false, 0, 0);
    mdlKDFMisc::PrintInCell(Blanks5 + text(251), noteWidth, L, sngIndentX, float(s.CurrentY()), s, 0, true, false);

    // The three choices sit at fixed rows counted from rowY: higher first, same second, lower
    // third. They are drawn from the bottom up, so the current position afterwards says nothing
    // useful and is set below the block by hand.
    rowY = float(s.CurrentY());
    DrawAnswerLine(printing, Blanks10, QString(), text(252), QString(), QString(), sngIndentX, rowY + 2 * L, L, 0.5f,
                   cloPart3m, blnCurHighlight, 2, data.enumPastPECompare == pecLower, 0, 0);
    DrawAnswerLine(printing, Blanks10, QString(), text(253), QString(), QString(), sngIndentX, rowY + L, L, 0.5f,
                   cloPart3l, blnCurHighlight, 2, data.enumPastPECompare == pecSame, 0, 0);
    DrawAnswerLine(printing, Blanks10, QString(), text(254), QString(), QString(), sngIndentX, rowY, L, 0.5f,
                   cloPart3k, blnCurHighlight, 2, data.enumPastPECompare == pecHigher, 0, 0);
    s.setCurrentY(rowY + 3 * L);

    const float rowOP = float(s.CurrentY()) + 30 + L;
    // A third of the sheet's width plus the indent. On the printed page that is (7.3 - 0.3) / 3 +
    // 0.5, or about 2.83 of the 7.6 units.
    const float xO = float(mdlKDFMisc::SafeDivide(sngRightX - sngLeftX, 3.0)) + sngIndentX;
    // The two adjusted P/Es show blank while blnPEGrowthContinue is set, but the record keeps
    // them, so they reappear when the flag is cleared. A value of 0 means not filled in.
    const auto adjusted = [this](float value) {
        return value == 0 || data.blnPEGrowthContinue ? QString() : vb::format(value, QStringLiteral("#,##0.0"));
    };
    DrawAnswerLine(printing, text(255), adjusted(data.sngAdjustedHighPE), text(256) + QLatin1Char(','), QString(),
                   QString(), xO, rowOP, L, 0.4f, cloPart3o, blnCurHighlight, 2, false, 0, 0);
    x = printing ? float(s.CurrentX()) : areaRight(cloPart3o)
                            + float(s.TextWidth(QLatin1Char(' ') + text(256) + QLatin1Char(',')));
    DrawAnswerLine(printing, QStringLiteral(" "), adjusted(data.sngAdjustedLowPE), text(257) + QLatin1Char('.'),
                   QString(), QString(), x, rowOP, L, 12.0f, cloPart3p, blnCurHighlight, 2, false, 0, 0);
    // Drawn last although it belongs above the two adjusted P/Es, hence the step back of two rows
    // from the current position.
    DrawAnswerLine(printing, Blanks5 + text(292), QString(), QStringLiteral(","), QString(), QString(), sngIndentX,
                   float(s.CurrentY()) - 2 * L, L, 0.08f, cloPart3n, blnCurHighlight, 2, data.blnPEGrowthContinue, 0,
                   0);
    // The extent starts 0.2 rows above the section and ends 1.2 rows below the current position,
    // which takes in the row of the adjusted P/Es after the step back above.
    SetSectionExtent(sec9Top - 0.2f * L, (float(s.CurrentY()) - sec9Top) + 1.4f * L, 9);
    s.setCurrentY(s.CurrentY() + L);
    // Only a screen pass may store this: it bounds the area that the next screen pass clears, and
    // positions on paper belong to another layout.
    if (!printing)
        data.sngPart4top = float(s.CurrentY());
}

// ---------------------------------------------------------------------------
// The price and P/E table

void CheckListSheet::DrawPriceEarningsTable(bool printing, float y)
{
    TwipsSurface &s = *objTarget;
    // The grid has six columns of width w and rows of height h, counted from top: the headings
    // take rows 0 to 3, the five years 3 to 8, then after a gap of h / 10 come the total, the
    // average and the average P/E. FillPriceEarningsTable and RegisterTableClickAreas count by the
    // same grid, so a change of the row plan has to be made in all three.
    const float top = y + 120;
    const float x0 = sngIndentX;
    const float w = float(mdlKDFMisc::SafeDivide(sngRightX - sngIndentX, 6.0));
    const float h = printing ? 1.15f * float(s.TextHeight(QStringLiteral("DD MMM YYYY"))) : 1.1f * sngRowHeight[1];
    const float R = sngRightX;

    // Marks the year cells of the two P/E columns, where figures can be struck. It is painted
    // before the rules and figures, which would otherwise be covered.
    if (!printing && blnCurHighlight)
        mdlKDFMisc::DrawBox(x0 + 4 * w, top + 3 * h, 2 * w, 5 * h, 0, 0x80FFFF, 0, true, true, s, 1);
    s.Line(x0, top, R, top);
    s.Line(x0 + 4 * w, top + h, R, top + h);
    for (int k = 3; k <= 8; ++k)
        s.Line(x0, top + k * h, R, top + k * h);
    // Together with the last rule of the loop this forms the double line that separates the years
    // from the totals.
    s.Line(x0, top + 8 * h + h / 10, R, top + 8 * h + h / 10);
    // Relies on the current position being the end of the rule just drawn, so no other drawing may
    // come between the two lines. The same holds for the extent of section 8 below.
    SetSectionExtent(data.sngPart3Top + 30, float(s.CurrentY()) - data.sngPart3Top - 30, 7);
    SetSectionColours(printing, 8, data.lngForeColor);
    s.Line(x0, top + 9 * h + h / 10, R, top + 9 * h + h / 10);
    s.Line(x0, top + 10 * h + h / 10, R, top + 10 * h + h / 10);
    // Ends half a column early, at x0 + 5.5 * w, where the right side of the average P/E cell
    // stands.
    s.Line(x0, top + 11 * h + h / 10, R - w / 2, top + 11 * h + h / 10);
    SetSectionExtent(top - h, float(s.CurrentY()) - (top - h), 8);
    // Each vertical is drawn in two pieces, as its upper part belongs to section 7 and its lower
    // part to section 8, and the two can have different colours.
    for (int i = 0; i <= 4; ++i) {
        SetSectionColours(printing, 7, data.lngForeColor);
        s.Line(x0 + i * w, top, x0 + i * w, top + 8 * h + h / 10);
        SetSectionColours(printing, 8, data.lngForeColor);
        s.Line(x0 + i * w, top + 8 * h + h / 10, x0 + i * w, top + 10 * h + h / 10);
    }
    // Starts one row lower than the others, because the heading text(300) spans both P/E columns.
    s.Line(x0 + 5 * w, top + h, x0 + 5 * w, top + 10 * h + h / 10);
    s.Line(R, top, R, top + 10 * h + h / 10);
    s.Line(x0, top + 10 * h + h / 10, x0, top + 11 * h + h / 10);
    s.Line(x0 + 4.5f * w, top + 10 * h + h / 10, x0 + 4.5f * w, top + 11 * h + h / 10);
    s.Line(x0 + 5.5f * w, top + 10 * h + h / 10, x0 + 5.5f * w, top + 11 * h + h / 10);
    sngPEColumnX = x0 + 4 * w;
    // The last vertical ends at the table's lower edge, and that position is kept here before the
    // cells are filled. Printing the cells moves the current position, so it is put back at the
    // end for the questions that follow.
    const double bottom = s.CurrentY();

    SetSectionColours(printing, 7, data.lngForeColor);
    DrawColumnHeader(text(293), text(294), QString(), x0, top, w, h);
    DrawColumnHeader(text(295), text(296), QStringLiteral("(A)"), x0 + w, top, w, h);
    DrawColumnHeader(text(297), text(296), QStringLiteral("(B)"), x0 + 2 * w, top, w, h);
    DrawColumnHeader(text(298), text(299), QStringLiteral("(C)"), x0 + 3 * w, top, w, h);
    mdlKDFMisc::PrintInCell(text(300), 2 * w, h, x0 + 4 * w, top, s, 2, true, false);
    DrawColumnHeader(text(301), QStringLiteral("(A ") + DivisionSign + QStringLiteral(" C)"), QString(), x0 + 4 * w,
                     top + h / 2, w, h);
    DrawColumnHeader(text(302), QStringLiteral("(B ") + DivisionSign + QStringLiteral(" C)"), QString(), x0 + 5 * w,
                     top + h / 2, w, h);

    SetSectionColours(printing, 8, data.lngForeColor);
    // Fills the total and average cells of the EPS column with the line colour: no total or
    // average is worked out for EPS.
    mdlKDFMisc::DrawBox(x0 + 3 * w, top + 8 * h + h / 10, w, 2 * h, 5, s.ForeColor(), s.ForeColor(), true, true, s, 1);
    const bool weighted = data.enumAverageMethod == avgWeighted;
    const float labelX = weighted ? x0 + 0.1f : x0 + float(s.TextWidth(Blanks5));
    mdlKDFMisc::PrintInCell(text(weighted ? 303 : 305), w, h, labelX, top + 8 * h + h / 10, s, 0, true, false);
    mdlKDFMisc::PrintInCell(text(weighted ? 304 : 306), w, h, labelX, top + 9 * h + h / 10, s, 0, true, false);
    mdlKDFMisc::PrintInCell(text(307), sngRightX, h, x0 + 0.1f, top + 10 * h + h / 10, s, 0, true, false);

    // The figures come first: the click areas and circles are registered with the P/Es and
    // averages that this call works out.
    FillPriceEarningsTable(printing, x0, top, w, h);
    RegisterTableClickAreas(printing, x0, top, w, h);
    s.setCurrentY(bottom);
}

void CheckListSheet::DrawColumnHeader(const QString &line1, const QString &line2, const QString &line3, float x,
                                      float y, float w, float h)
{
    TwipsSurface &s = *objTarget;
    // Headings of two lines start half a row lower, which centres them against those with a third
    // line such as "(A)".
    const float lh = float(s.TextHeight(line1));
    if (line3.isEmpty())
        y += h / 2;
    mdlKDFMisc::PrintInCell(line1, w, h, x, y, s, 2, true, false);
    mdlKDFMisc::PrintInCell(line2, w, h, x, y + lh, s, 2, true, false);
    mdlKDFMisc::PrintInCell(line3, w, h, x, y + 2 * lh, s, 2, true, false);
}

QString CheckListSheet::FormatPE(float value, const QString &format, bool showZero) const
{
    // A loss year shows the words of text(322) instead of a negative ratio. Zero, which also
    // stands for an EPS of 0, is blank unless showZero asks for it.
    if (value > 0)
        return vb::format(value, format);
    if (value < 0)
        return text(322);
    return showZero ? vb::format(0, format) : QString();
}

void CheckListSheet::FillPriceEarningsTable(bool printing, float x0, float top, float w, float h)
{
    TwipsSurface &s = *objTarget;
    const float wv = w - float(s.TextWidth(Blanks5));
    float y = top + 3 * h;
    // Runs from the oldest year down to index 0, so with intLastFY 2023 the rows read 2019 to 2023
    // from top to bottom.
    for (int i = 4; i >= 0; --i) {
        SetSectionColours(printing, 7, data.lngForeColor);
        mdlKDFMisc::PrintInCell(QString::number(data.intLastFY - i), w, h, x0, y, s, 2, true, false);
        SetSectionColours(printing, 7, data.lngDataColor);
        const double high = vb::at(data.vntYHigh, i, 0.0), low = vb::at(data.vntYLow, i, 0.0);
        const double eps = vb::at(data.vntYEPS, i, 0.0);
        mdlKDFMisc::PrintFigureInCell(priceText(high, data.blnFractionPrice), wv, h, x0 + w, y, s, 1, true);
        mdlKDFMisc::PrintFigureInCell(priceText(low, data.blnFractionPrice), wv, h, x0 + 2 * w, y, s, 1, true);
        mdlKDFMisc::PrintFigureInCell(eps != 0 ? vb::format(eps, QStringLiteral("#,##0.00")) : QString(), wv, h,
                                      x0 + 3 * w, y, s, 1, true);
        // A high of 45 with an EPS of 3 gives 15.0. An EPS of -1.5 gives -30, kept as a negative
        // number so that the averages can leave the year out, and an EPS of 0 gives 0.
        sngTablePEHigh[size_t(i)] = float(mdlKDFMisc::SafeDivide(high, eps, true, 0.0));
        sngTablePELow[size_t(i)] = float(mdlKDFMisc::SafeDivide(low, eps, true, 0.0));
        // Strike flags go by year index, not by row: flag 0 strikes the newest year, the bottom
        // row.
        mdlKDFMisc::PrintStrikeText(vb::at(data.vntPEHighStrike, i, false), lngCurStrikeColor, lngCurDataColor,
                                    FormatPE(sngTablePEHigh[size_t(i)], QStringLiteral("#,##0.0"), false), wv, h,
                                    x0 + 4 * w, y, 1, s);
        mdlKDFMisc::PrintStrikeText(vb::at(data.vntPELowStrike, i, false), lngCurStrikeColor, lngCurDataColor,
                                    FormatPE(sngTablePELow[size_t(i)], QStringLiteral("#,##0.0"), false), wv, h,
                                    x0 + 5 * w, y, 1, s);
        y += h;
    }
    y = top + 8 * h + h / 10;
    SetSectionColours(printing, 8, data.lngDataColor);
    const QVector<double> high5 = {vb::at(data.vntYHigh, 0, 0.0), vb::at(data.vntYHigh, 1, 0.0),
                                   vb::at(data.vntYHigh, 2, 0.0), vb::at(data.vntYHigh, 3, 0.0),
                                   vb::at(data.vntYHigh, 4, 0.0)};
    const QVector<double> low5 = {vb::at(data.vntYLow, 0, 0.0), vb::at(data.vntYLow, 1, 0.0),
                                  vb::at(data.vntYLow, 2, 0.0), vb::at(data.vntYLow, 3, 0.0),
                                  vb::at(data.vntYLow, 4, 0.0)};
    QVector<double> peHigh, peLow;
    for (int i = 0; i < 5; ++i) {
        peHigh.append(sngTablePEHigh[size_t(i)]);
        peLow.append(sngTablePELow[size_t(i)]);
    }
    const QString money = QStringLiteral("#,##0.00"), ratio = QStringLiteral("#,##0.0");
    // Prices pass no strike flags and keep all five values. The P/E columns below pass their flags
    // and drop negative years. Each call writes its total and average straight into the record.
    drawTotalAndAverage(high5, x0 + w, y, wv, h, money, data.sngYHighTot, data.sngYHighAvg, nullptr, false);
    drawTotalAndAverage(low5, x0 + 2 * w, y, wv, h, money, data.sngYLowTot, data.sngYLowAvg, nullptr, false);
    drawTotalAndAverage(peHigh, x0 + 4 * w, y, wv, h, ratio, data.sngYPEHighTot, data.sngYPEHighAvg,
                        &data.vntPEHighStrike, true);
    drawTotalAndAverage(peLow, x0 + 5 * w, y, wv, h, ratio, data.sngYPELowTot, data.sngYPELowAvg,
                        &data.vntPELowStrike, true);
    // Half the sum of the two averages: 18 and 12 give 15.0. RegisterTableClickAreas repeats the
    // formula for the click area, so both must change together.
    const float averagePE = (data.sngYPEHighAvg + data.sngYPELowAvg) / 2;
    mdlKDFMisc::PrintFigureInCell(vb::format(averagePE, ratio), w, h, x0 + 4.5f * w, y + 2 * h, s, 2, true);
    // Hands the unformatted ratios to the record, negatives included. The elements are assigned by
    // index, so both arrays need the five elements the record creates them with.
    for (int i = 0; i < 5; ++i) {
        data.vntYPEHigh[i] = sngTablePEHigh[size_t(i)];
        data.vntYPELow[i] = sngTablePELow[size_t(i)];
    }
}

void CheckListSheet::drawTotalAndAverage(const QVector<double> &values, float x, float y, float wv, float h,
                                         const QString &format, float &total, float &average,
                                         const QVector<bool> *strikes, bool dropNegatives)
{
    QVector<double> work(5, 0.0);
    QVector<bool> flags(5, false);
    if (!dropNegatives) {
        for (int i = 0; i < 5; ++i)
            work[i] = vb::at(values, i, 0.0);
    } else {
        // A year with a negative P/E leaves the calculation; the weights
        // count over the years that stay, newest first.
        QVector<double> packed;
        // The flags are packed along with the values so that they stay paired. P/Es of 20, -5, 16,
        // 12 and 10 become 20, 16, 12 and 10, and a strike on the third year moves from index 2 to
        // index 1. A P/E of 0 is not negative and stays in.
        QVector<bool> packedFlags;
        for (int i = 0; i < 5; ++i) {
            const double v = vb::at(values, i, 0.0);
            if (v >= 0) {
                packed.append(v);
                packedFlags.append(strikes ? vb::at(*strikes, i, false) : false);
            }
        }
        // When every year is negative, the five unstruck zeros set up above are used, so the
        // calculation never gets an empty list.
        if (!packed.isEmpty()) {
            work = packed;
            flags = packedFlags;
        }
    }
    if (!dropNegatives && strikes)
        for (int i = 0; i < 5; ++i)
            flags[i] = vb::at(*strikes, i, false);
    const bool weighted = data.enumAverageMethod == avgWeighted;
    // Total and average get the same values, flags and method, so a struck year is treated alike
    // in both. Both are references to fields of the record, which the average P/E reads
    // afterwards.
    total = mdlCheckList::StrikeTotal(work, flags, weighted, 0);
    average = mdlMath::StrikeAverage(work, flags, weighted, 0);
    TwipsSurface &s = *objTarget;
    mdlKDFMisc::PrintFigureInCell(vb::format(total, format), wv, h, x, y, s, 1, true);
    mdlKDFMisc::PrintFigureInCell(vb::format(average, format), wv, h, x, y + h, s, 1, true);
}

void CheckListSheet::RegisterTableClickAreas(bool printing, float x0, float top, float w, float h)
{
    const float y3 = top + 3 * h;
    // The areas of whole columns, totals and averages. They carry the value 0, while the cells of
    // single years registered below carry their figure.
    const struct
    {
        int object;
        float left, top, height;
    } fixed[] = {
        {cloPart3HiPr, x0 + w, y3, 5 * h},          {cloPart3HiPrTot, x0 + w, y3 + 5 * h, h},
        {cloPart3HiPrAvg, x0 + w, y3 + 6 * h, h},   {cloPart3LoPr, x0 + 2 * w, y3, 5 * h},
        {cloPart3LoPrTot, x0 + 2 * w, y3 + 5 * h, h}, {cloPart3LoPrAvg, x0 + 2 * w, y3 + 6 * h, h},
        {cloPart3HiPETot, x0 + 4 * w, y3 + 5 * h, h}, {cloPart3HiPEAvg, x0 + 4 * w, y3 + 6 * h, h},
        {cloPart3LoPETot, x0 + 5 * w, y3 + 5 * h, h}, {cloPart3LoPEAvg, x0 + 5 * w, y3 + 6 * h, h},
    };
    for (const auto &a : fixed)
        RegisterClickArea(a.left, a.top, w, a.height, 0, a.object);
    const bool circles = data.blnShowCircles;
    // Row r counts from the top, so it shows year index 4 - r, and the item codes rise with r. Row
    // 1 is year index 3 with the codes 41 for EPS, 46 for the high P/E and 51 for the low P/E.
    // This needs the codes of each column to stay consecutive in CheckListObjectType.
    for (int r = 0; r < 5; ++r) {
        const float y = y3 + r * h;
        RegisterClickArea(x0 + 3 * w, y, w, h, vb::at(data.vntYEPS, 4 - r, 0.0), cloPart3EPSa + r);
        if (circles)
            DrawItemCircle(printing, cloPart3EPSa + r, x0 + 3 * w, y, w, h, false);
        const float high = sngTablePEHigh[size_t(4 - r)], low = sngTablePELow[size_t(4 - r)];
        RegisterClickArea(x0 + 4 * w, y, w, h, high, cloPart3ca + r);
        // A P/E that is blank or shown in words gets no circle, but its click area is registered
        // all the same. The EPS cell is circled whatever its value.
        if (circles && high > 0)
            DrawItemCircle(printing, cloPart3ca + r, x0 + 4 * w, y, w, h, false);
        RegisterClickArea(x0 + 5 * w, y, w, h, low, cloPart3cf + r);
        if (circles && low > 0)
            DrawItemCircle(printing, cloPart3cf + r, x0 + 5 * w, y, w, h, false);
    }
    const float averagePE = (data.sngYPEHighAvg + data.sngYPELowAvg) / 2;
    // The cell straddles the two P/E columns, from 4.5 to 5.5 column widths, like the box drawn
    // for it.
    RegisterClickArea(x0 + 4.5f * w, y3 + 7 * h, w, h, averagePE, cloPart3ck);
    if (circles && averagePE > 0)
        DrawItemCircle(printing, cloPart3ck, x0 + 4.5f * w, y3 + 7 * h, w, h, false);
}

// ---------------------------------------------------------------------------
// Part 4

void CheckListSheet::DrawPart4(bool printing)
{
    if (!objTarget)
        return;
    TwipsSurface &s = *objTarget;
    const float noteWidth = sngRightX - sngLeftX - sngIndentX;
    if (!printing) {
        mdlKDFMisc::DrawBox(0, data.sngPart4top + 30, float(s.ScaleWidth()),
                            float(s.ScaleHeight()) - data.sngPart3Top, 0, 0xFFFFFF, 0xFFFFFF, true, false, s, 1);
        s.setCurrentY(data.sngPart4top);
    }
    SetSectionColours(printing, 10, data.lngForeColor);
    float lineH = float(s.TextHeight(QStringLiteral("DD MMM YYYY")));
    if (printing)
        lineH *= 1.15f;
    // One row per question, so that measuring, drawing and cycling work from the same data. The
    // answer is a pointer into the record, which lets CycleAnswer work on the stored text itself.
    // The codes of the two choice words are object + 1 and object + 2, so in the enumeration they
    // must directly follow their question.
    const struct
    {
        const char *number;
        int question;
        QString *answer;
        int trailing;
        int first, second;
        float factor;
        int object;
        int slot;
    } questions[4] = {
        {"1. ", 258, &data.strSalesObjMeet, 308, 274, 275, 0.5f, cloPart4a, 3},
        {"2. ", 259, &data.strEPSObjMeet, 308, 274, 275, 0.35f, cloPart4b, 4},
        {"3. ", 260, &data.strEPSGrObjMeet, 261, 276, 277, 0.2f, cloPart4c, 5},
        {"4. ", 263, &data.strPriceCondition, -1, 279, 278, 0.6f, cloPart4d, 6},
    };
    const auto questionText = [this](const auto &d) {
        return QStringLiteral("     ") + QLatin1String(d.number) + text(d.question);
    };
    const auto trailingText = [this](const auto &d) {
        return d.trailing < 0 ? QStringLiteral(".") : text(d.trailing);
    };
    // On paper: the height of a question with its choice row, its answer
    // wrapped as it will be.
    const auto questionHeight = [&](const auto &d) {
        return (AnswerLineRows(questionText(d), *d.answer, trailingText(d), text(d.first), text(d.second),
                               sngIndentX, d.factor)
                + 1)
               * lineH;
    };
    // The heading stays with the first question.
    if (printing)
        KeepRoomOnPrintedPage(true, 180 + 2 * lineH + questionHeight(questions[0]));
    DrawPartHeading(printing, QStringLiteral("4"), text(288).toUpper(), float(s.CurrentY()), cloPart4);
    const float top4 = float(s.CurrentY());
    for (int q = 0; q < 4; ++q) {
        const auto &d = questions[q];
        if (q == 3) {
            // The second line of question 3 shares the row of its choice
            // words.
            s.setCurrentY(s.CurrentY() - lineH);
            mdlKDFMisc::PrintInCell(QStringLiteral("         ") + text(262), noteWidth, lineH, sngIndentX,
                                    float(s.CurrentY()), s, 0, true, false);
            s.setCurrentY(s.CurrentY() + 120);
        }
        if (printing)
            KeepRoomOnPrintedPage(true, questionHeight(d));
        DrawAnswerLine(printing, questionText(d), *d.answer, trailingText(d), text(d.first), text(d.second),
                       sngIndentX, float(s.CurrentY()), lineH, d.factor, d.object, blnCurHighlight, 2, false,
                       d.object + 1, d.object + 2);
        CycleAnswer(text(d.first), text(d.second), *d.answer, d.slot);
    }
    SetSectionExtent(top4, float(s.CurrentY()) - top4, 10);
    if (!printing) {
        // Two spare rows are left below the last question. A screen pass ends here, since the
        // closing notes are for paper.
        sngSheetHeight = float(s.CurrentY()) + 2 * lineH;
        return;
    }
    s.setCurrentY(PrintedNotesTop());
    // The same font as in PrintedNotesTop, which measured the room for these notes; a change here
    // has to be made there too.
    s.setFontName(QStringLiteral("Times New Roman"));
    s.setFontSize(8);
    s.setFontBold(true);
    for (int id : {328, 329, 330})
        mdlKDFMisc::PrintInCell(text(id), noteWidth, lineH, sngIndentX, float(s.CurrentY()), s, 0, true, false);
    s.setFontBold(false);
}

// ---------------------------------------------------------------------------
// The printed page

float CheckListSheet::PrintedNotesTop()
{
    if (!objTarget)
        return 15120;
    TwipsSurface &s = *objTarget;
    // The notes' font is set just for measuring and then put back, so this can be called in the
    // middle of drawing. With a text height of 180 the result is 15120 - 3.5 * 180 = 14490.
    const FontSpec kept = s.font();
    s.setFontName(QStringLiteral("Times New Roman"));
    s.setFontSize(8);
    s.setFontBold(true);
    const float top = float(15120 - 3.5 * s.TextHeight(QStringLiteral("A")));
    s.setFont(kept);
    return top;
}

void CheckListSheet::KeepRoomOnPrintedPage(bool printing, float height)
{
    if (!printing || !objTarget)
        return;
    TwipsSurface &s = *objTarget;
    // A little air above the notes.
    if (s.CurrentY() + height <= PrintedNotesTop() - 120)
        return;
    // With the notes at 14490 the limit is 14370: from 14000 a height of 300 still fits, while 400
    // starts a new page. SetupPrintPage resets the font, so font, colour and line width are
    // carried over, letting the caller go on as if nothing had happened. Positions read before the
    // call no longer hold.
    const FontSpec font = s.font();
    const qint32 colour = s.ForeColor();
    const int width = s.DrawWidth();
    s.NewPage();
    SetupPrintPage(s, false);
    s.setFont(font);
    s.setForeColor(colour);
    s.setDrawWidth(width);
    // Has to follow SetupPrintPage, which leaves the position at 2520. A further page has no
    // corner block, so its text can start at 360.
    s.setCurrentY(360);
}

void CheckListSheet::SetupPrintPage(TwipsSurface &printer, bool firstPage)
{
    // Keeps a pointer to the caller's surface, which must live as long as drawing goes on. From
    // here the x fields hold page units, 7.6 across, while y runs to 15840, so widths and heights
    // cannot be mixed.
    objTarget = &printer;
    sngLeftX = 0.3f;
    sngRightX = 7.3f;
    sngIndentX = 0.5f;
    sngPadX = 0.2f;
    // The page is 7.6 units across and 15840 high over the printable area,
    // so that Letter and A4 sheets both take the whole form.
    printer.Scale(0, 0, 7.6, 15840);
    // Both decides whether the corner block is printed and where it ends: at 2460 on the first
    // page, while further pages pass 360, the top of the frame.
    const float block = firstPage ? 2520.0f : 0.0f;
    const QString note = QString(QChar(0x00A9)) + QLatin1Char(' ') + text(327);
    // The corner block ends above the first part, which starts at 2520.
    mdlKDFMisc::PrintLogoBlock(printer, 0.25f, 360, 7.35f, 15336, data.lngForeColor, block > 0, true,
                               firstPage ? block - 60 : 360.0f, text(331), note, data.objLogo, false);
    // Set again so that the sheet's own units hold whatever scale the corner block was drawn in.
    printer.Scale(0, 0, 7.6, 15840);
    printer.setFontName(QStringLiteral("Arial Narrow"));
    printer.setFontSize(9.5);
    printer.setFontBold(false);
    printer.setFontItalic(false);
    printer.setCurrentY(2520);
}
