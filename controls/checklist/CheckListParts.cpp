// The header block, the whole drawing pass, and Parts 1 and 2 of the sheet
// with the Part 2 discussion.

#include "CheckListSheet.h"

#include "SafeDivide.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "ZRDClock.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscPage.h"

namespace {

// Both faces are used on the sheet: the header titles and printed notes are set in HeadingFont,
// the values and the parts in SheetFont. Text widths depend on the face, so a measurement has to
// follow the font change it is meant for.
const QString SheetFont = QStringLiteral("Arial Narrow");
const QString HeadingFont = QStringLiteral("Times New Roman");
const QString DateFormat = QStringLiteral("DD MMM YYYY");
const QString Registered = QString(QChar(0x00AE));

QString dateText(const QDateTime &date)
{
    // The date is always written, also when it was never set.
    return vb::formatDate(date.isValid() ? date : vb::zeroDate(), DateFormat);
}

} // namespace

// ---------------------------------------------------------------------------
// Header block

void CheckListSheet::DrawSheetHeader(TwipsSurface &s, bool printing, float logoWidth)
{
    const qint32 saved = lngCurDataColor;
    if (!printing)
        s.Cls();
    // The header sets its colours itself, because it does not go through SetSectionColours as the
    // parts do.
    s.setForeColor(data.lngForeColor);
    const double W = s.ScaleWidth(), H = s.ScaleHeight();
    if (!printing)
        s.Line(1.5 * logoWidth, 0, 1.5 * logoWidth, H);
    s.setFontName(HeadingFont);
    s.setFontBold(true);
    s.setFontItalic(true);
    const double base = (W + H) / 4060;

    if (!printing) {
        // Height weighs nine times as much as width in this scale. At W 7545 and H 1545 it is (0.2
        // + 1.8) / 1.8 = 1.11, so the title is set at about 16.7. Doubling the width alone gives
        // 1.22, doubling the height alone 2.11.
        const double k = (0.2 * W / 7545 + 1.8 * H / 1545) / 1.8;
        s.setCurrentY(30);
        s.setFontSize(15 * k);
        const double titleX = 1.5 * logoWidth + 300;
        s.setCurrentX(titleX);
        s.Print(text(280), true);
        s.setCurrentY(s.CurrentY() - 30);
        s.setCurrentX(titleX);
        s.Print(text(281), true);
        s.setCurrentY(s.CurrentY() - 30);
        s.setCurrentX(titleX);
        // The line is left open here so that the registered mark follows on it, at two thirds of
        // the title size.
        s.Print(text(282) + QStringLiteral("  "), false);
        s.setFontSize(s.FontSize() / 1.5);
        s.Print(Registered, true);
        s.setFontSize(3.5 * base);
        s.setFontBold(false);
        s.setCurrentX(titleX);
        s.setCurrentY(s.CurrentY() + 90);
        s.Print(text(283), false);
        // The block of values starts W / 14 to the right of where the subtitle ended, so the
        // subtitle has to be printed first and its line left open. A longer subtitle leaves a
        // narrower block.
        const double x0 = s.CurrentX() + W / 14;
        const double blockWidth = (W - 45) - x0;
        s.setFontName(SheetFont);
        s.setFontSize(9 * k);
        s.setFontBold(false);
        s.setFontItalic(false);
        const QString preparedLabel = text(284) + QLatin1Char(' ');
        const double rowH = s.TextHeight(preparedLabel);
        const double labelW = s.TextWidth(preparedLabel);
        // Centres a block 4.5 rows high. With H 1545 and rows of 200 the top is (1545 - 900) / 2 =
        // 322.5.
        const double blockTop = (H - 4.5 * rowH) / 2;
        // The mark begins 30 before the block and is 30 wider, so its right edge stays at x0 +
        // blockWidth, which is W - 45. Its top and height are given below as the extent of section
        // 0.
        sngHeaderMarkLeft = float(x0 - 30);
        sngHeaderMarkWidth = float(blockWidth + 30);
        lngCurDataColor = data.lngDataColor;
        // The three values share one centre line; a long company name is
        // cut with an ellipsis within its blank.
        DrawFillInValue(false, text(285) + QLatin1Char(' '),
                        mdlKDFMisc::elideToWidth(s, data.strCompanyName, blockWidth - labelW), float(x0),
                        float(blockTop), float(blockWidth), float(rowH), 2, s, false, false, float(labelW));
        // The next row is placed from the height at which the previous value left the pen, so the
        // three values must be drawn in this order.
        double y = s.CurrentY() + rowH - 120;
        s.setCurrentY(y);
        DrawFillInValue(false, preparedLabel, data.strPreparedBy, float(x0), float(y), float(blockWidth),
                        float(rowH), 2, s, false, false, float(labelW));
        y = s.CurrentY() + rowH - 120;
        s.setCurrentY(y);
        DrawFillInValue(false, text(286) + QLatin1Char(' '), dateText(data.datLastUpdate), float(x0), float(y),
                        float(blockWidth), float(rowH), 2, s, false, false, float(labelW));
        SetSectionExtent(float(blockTop), float(s.CurrentY() - blockTop + 30), 0);
        s.Line(0, H - 20, W, H - 20);
        s.Line(0, 10, 0, H - 10);
        s.Line(W - 10, 10, W - 10, H - 10);
        s.Line(0, 20, W, 20);
        return;
    }

    // On the printed page the two axes have different scales: x positions are small numbers such
    // as 2.2 and 4, while y positions run in hundreds, such as 504 and 2520. Don't carry a
    // distance from one axis to the other.
    s.setFontSize(20);
    s.setCurrentY(504);
    for (int id : {280, 281}) {
        s.setCurrentX(2.2);
        s.Print(text(id), true);
    }
    s.setCurrentX(2.2);
    s.Print(text(282), false);
    // The lift is a tenth of the letter height at size 20, so it is measured before the font
    // changes to 12 for the mark.
    s.setCurrentY(s.CurrentY() - 0.1 * s.TextHeight(QStringLiteral("A")));
    s.setFontSize(12);
    s.Print(Registered + QLatin1Char(' '), true);
    s.setCurrentY(s.CurrentY() + 1.5 * s.TextHeight(QStringLiteral("A")));
    s.setCurrentX(2.2);
    // The subtitle ends a few blanks short of the notes printed from x 4 on
    // its lines: set closer, the two read as one line. One too long for
    // that is set smaller and, if need be, cut.
    {
        // The size is kept first because fitting the subtitle can reduce it. The room is also
        // measured at this size, before any shrinking: 1.8 less the width of four blanks.
        const double size = s.FontSize();
        const double room = 4 - 2.2 - s.TextWidth(QStringLiteral("    "));
        mdlKDFMisc::shrinkToFit(s, text(283), room);
        s.Print(mdlKDFMisc::elideToWidth(s, text(283), room), true);
        s.setFontSize(size);
    }
    s.setFontItalic(false);
    s.setFontSize(10);
    s.setFontBold(false);
    // Row height is taken while the heading font is still set. The label widths below are measured
    // after the change to the sheet font, in which the values are drawn.
    const double rowH = s.TextHeight(QStringLiteral("A"));
    lngCurDataColor = data.lngDataColor;
    // Goes back up to the height of the first title line, so that the values stand beside the
    // titles, from x 4 to the right margin.
    s.setCurrentY(504);
    s.setFontName(SheetFont);
    // Labels and values are paired by index, in the order company, prepared by, date. That is the
    // order used on screen too, and it differs from the order of the text numbers.
    const QString labels[3] = {text(285) + QLatin1Char(' '), text(284) + QLatin1Char(' '),
                               text(286) + QLatin1Char(' ')};
    const QString values[3] = {
        mdlKDFMisc::elideToWidth(s, data.strCompanyName, sngRightX - 4 - s.TextWidth(labels[0])),
        data.strPreparedBy, dateText(data.datLastUpdate)};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            s.setCurrentY(s.CurrentY() + 0.3 * s.TextHeight(QStringLiteral("A")));
        // Each printed value is centred over its own blank.
        DrawFillInValue(true, labels[i], values[i], 4, float(s.CurrentY()), sngRightX - 4, float(rowH), 2, s, false,
                        false, float(s.TextWidth(labels[i])));
    }
    s.setFontName(HeadingFont);
    s.setFontItalic(true);
    s.setFontSize(8);
    // The notes are placed upwards from 2520, where DrawPart1 starts on paper. Four lines and a
    // half-line gap need 4.5 letter heights, so five leave half a line free.
    s.setCurrentY(2520 - 5 * s.TextHeight(QStringLiteral("A")));
    s.setCurrentX(4);
    s.Print(text(323), true);
    s.setCurrentY(s.CurrentY() + 0.5 * s.TextHeight(QStringLiteral("A")));
    for (int id : {324, 325, 326}) {
        s.setCurrentX(4);
        s.Print(text(id), true);
    }
    // The parts measure their rows in the font they find, and BeginSheetPass sets a font only for
    // the screen. A printed sheet therefore relies on the upright sheet font left here.
    s.setFontItalic(false);
    s.setFontSize(10);
    s.setFontName(SheetFont);
    Q_UNUSED(saved);
}

// ---------------------------------------------------------------------------
// The pass

void CheckListSheet::BeginSheetPass(bool printing)
{
    objCurrentItem.enumObject = cloCheckList;
    objCurrentItem.vntValue = QString();
    // Margins, clearing and font are set here for the screen alone. A printing pass keeps whatever
    // margins and pen position are already in place.
    if (!printing && objTarget) {
        sngLeftX = 0.05f;
        sngRightX = 7.55f;
        sngIndentX = 0.3f;
        sngPadX = 0.16f;
        objTarget->setBackColor(0xFFFFFF);
        // The pen goes to the top of the surface's own scale, which need not be 0, and it does so
        // after the clearing so that Cls can't undo it.
        const double top = objTarget->ScaleTop();
        objTarget->Cls();
        objTarget->setCurrentY(top);
        objTarget->setFontName(SheetFont);
        objTarget->setFontSize(sngFontSize[4]);
        objTarget->setFontBold(false);
        objTarget->setFontItalic(false);
        // Zero means not yet drawn. DrawPart2B tests sngPart3Top to tell a full pass from a redraw
        // of the discussion alone, so these must be cleared before the parts run.
        data.sngPart2BTop = data.sngPart2Top = data.sngPart3Top = data.sngPart4top = 0;
    }
    // The tables and earlier answers start empty, so nothing from the previous pass shows through
    // in this one.
    sngTablePEHigh.fill(0);
    sngTablePELow.fill(0);
    for (QString &s : strPriorAnswer)
        s.clear();
    // The generator is seeded anew for each pass. With fixedSeed set, passes start from the same
    // sequence; otherwise the clock's milliseconds, cut to 32 bits, are the seed.
    random.seed(fixedSeed ? *fixedSeed : quint32(ZRDClock::now().toMSecsSinceEpoch()));
}

// Runs one full pass, on screen or paper. The order is binding: each part starts where the last
// one left the pen, and Part 2 compares its rate with the one Part 1 stored. The section mark
// comes last, when the extents are known. objTarget stays set afterwards, so the surface must
// outlive any later drawing of a single part.
void CheckListSheet::DrawSheet(TwipsSurface &surface, bool printing)
{
    objTarget = &surface;
    BeginSheetPass(printing);
    DrawPart1(printing);
    DrawPart2(printing);
    DrawPart2B(printing);
    DrawPart3(printing);
    DrawPart4(printing);
    PlaceSectionMark();
}

// ---------------------------------------------------------------------------
// Parts 1 and 2: five-year growth of sales and of earnings per share

namespace {

// One row of the eight-line tables in Parts 1 and 2. The rows are matched by index with a local
// array of values, so both must keep the same order. An indented row gets five leading blanks; a
// long one runs the width W2 instead of W1, with 0.2 in place of 0.27.
struct GrowthLine
{
    const char *tag;
    int textId;
    bool indented;
    bool longLine;
    int object;
};

} // namespace

void CheckListSheet::DrawPart1(bool printing)
{
    if (!objTarget)
        return;
    TwipsSurface &s = *objTarget;
    // With the screen margins 0.05 and 7.55, W1 is 7.5 / 3 * 2 = 5 and W2 is 7.5 - 0.3 = 7.2.
    const float W1 = float(mdlKDFMisc::SafeDivide(sngRightX - sngLeftX, 3.0)) * 2;
    const float W2 = sngRightX - sngLeftX - sngIndentX;
    // On paper the part starts at a fixed height below the header block. On screen it starts at
    // the pen, and that height is recorded.
    if (printing)
        s.setCurrentY(2520);
    else
        data.sngPart1Top = float(s.CurrentY());
    SetSectionColours(printing, 1, data.lngForeColor);
    DrawPartHeading(printing, QStringLiteral("1"), text(200), float(s.CurrentY()), cloPart1);
    float H = float(s.TextHeight(QStringLiteral("DD MMM YYYY")));
    if (printing)
        H *= 2;
    const float T1 = float(s.CurrentY());
    const QVector<double> &rev = data.vntYRevenue;
    // Entries 0 and 1 are the recent pair, 5 and 6 the pair it is measured against. A year missing
    // from the list counts as 0. For 120, 100 and 60, 50 the sums are 220 and 110, the averages
    // 110 and 55.
    const float S1 = float(vb::at(rev, 0, 0.0) + vb::at(rev, 1, 0.0));
    const float A1 = float(mdlKDFMisc::SafeDivide(S1, 2.0));
    const float S2 = float(vb::at(rev, 5, 0.0) + vb::at(rev, 6, 0.0));
    const float A2 = float(mdlKDFMisc::SafeDivide(S2, 2.0));
    const double values[8] = {vb::at(rev, 0, 0.0), vb::at(rev, 1, 0.0), S1, A1,
                              vb::at(rev, 5, 0.0), vb::at(rev, 6, 0.0), S2, A2};
    static const GrowthLine lines[8] = {
        {"(1)", 201, false, false, cloPart1a}, {"(2)", 202, false, false, cloPart1b},
        {"(3)", 203, true, false, cloPart1c},  {"(4)", 204, true, true, cloPart1d},
        {"(5)", 205, false, false, cloPart1e}, {"(6)", 206, false, false, cloPart1f},
        {"(7)", 207, true, false, cloPart1g},  {"(8)", 208, true, true, cloPart1h},
    };
    for (int i = 0; i < 8; ++i) {
        const GrowthLine &l = lines[i];
        const QString label = (l.indented ? QStringLiteral("     ") : QString()) + text(l.textId);
        DrawLeaderLine(printing, label, QString::fromLatin1(l.tag), values[i], sngIndentX, float(s.CurrentY()),
                       l.longLine ? W2 : W1, H, l.longLine ? 0.2f : 0.27f, l.object, true, false, false, true);
    }
    SetSectionExtent(T1, float(s.CurrentY()) - T1, 1);
    SetSectionColours(printing, 2, data.lngForeColor);
    const float D = A1 - A2;
    DrawLeaderLine(printing, text(209), QStringLiteral("(9)"), D, sngIndentX, float(s.CurrentY()), W2, H, 0.2f,
                   cloPart1i, true, true, false, true);
    // At this point the field holds the total growth as a fraction: averages of 110 and 55 give 55
    // / 55 = 1, shown as 100 on line (10).
    data.sngSalesGrowth = float(mdlKDFMisc::SafeDivide(D, A2, true, 0.0));
    const float Y10 = float(s.CurrentY()), T2 = Y10;
    DrawLeaderLine(printing, text(210), QStringLiteral("(10)"), double(data.sngSalesGrowth * 100), sngIndentX, Y10,
                   W2, H, 0.2f, cloPart1j, false, true, false, false);
    const float P = float(s.TextWidth(QStringLiteral("%")));
    // The sign fills the last P of the line, which ends at sngIndentX + W2, the same as sngRightX
    // - sngLeftX. It is placed by Y10, taken before the line was drawn, because drawing moves the
    // pen.
    mdlKDFMisc::PrintInCell(QStringLiteral("%"), P, H, (sngRightX - sngLeftX) - P, Y10, s, 1, true, false);
    s.setCurrentY(s.CurrentY() + 60);
    const float Y11 = float(s.CurrentY());
    mdlKDFMisc::PrintInCell(QStringLiteral("%"), P, H, (sngRightX - sngLeftX) - P, Y11, s, 1, true, false);
    // The field now changes meaning, from total growth as a fraction to a yearly rate in percent.
    // Line (10) must be drawn before this, and DrawPart2 needs the value stored here.
    data.sngSalesGrowth = mdlMath::FiveYearAnnualRate(data.sngSalesGrowth) * 100;
    DrawLeaderLine(printing, text(211), QStringLiteral("       "), double(data.sngSalesGrowth), sngIndentX, Y11, W2,
                   H, 0.2f, cloPart1k, false, true, false, false);
    SetSectionExtent(T2, float(s.CurrentY()) - T2, 2);
    s.setCurrentY(s.CurrentY() + 60);
    mdlKDFMisc::PrintInCell(text(212), W1, H, sngIndentX, float(s.CurrentY()), s, 0, true, false);
    if (!printing)
        data.sngPart2Top = float(s.CurrentY());
}

// Works out the earnings rate the same way as DrawPart1 does for sales, then compares the two.
// DrawPart1 must have run on the current data, or the answer is judged against an old sales rate.
void CheckListSheet::DrawPart2(bool printing)
{
    if (!objTarget)
        return;
    TwipsSurface &s = *objTarget;
    const float W1 = float(mdlKDFMisc::SafeDivide(sngRightX - sngLeftX, 3.0)) * 2;
    const float W2 = sngRightX - sngLeftX - sngIndentX;
    float H = float(s.TextHeight(QStringLiteral("DD MMM YYYY")));
    if (printing) {
        H *= 2;
        // H is already doubled here, so the gap above the printed heading is one full text height.
        s.setCurrentY(s.CurrentY() + H / 2);
    }
    SetSectionColours(printing, 3, data.lngForeColor);
    DrawPartHeading(printing, QStringLiteral("2"), text(213), float(s.CurrentY()), cloPart2);
    const float T3 = float(s.CurrentY());
    const QVector<double> &eps = data.vntYEPS;
    const float E1 = float(vb::at(eps, 0, 0.0) + vb::at(eps, 1, 0.0));
    const float B1 = float(mdlKDFMisc::SafeDivide(E1, 2.0));
    const float E2 = float(vb::at(eps, 5, 0.0) + vb::at(eps, 6, 0.0));
    const float B2 = float(mdlKDFMisc::SafeDivide(E2, 2.0));
    const double values[8] = {vb::at(eps, 0, 0.0), vb::at(eps, 1, 0.0), E1, B1,
                              vb::at(eps, 5, 0.0), vb::at(eps, 6, 0.0), E2, B2};
    static const GrowthLine lines[8] = {
        {"(1)", 214, false, false, cloPart2a}, {"(2)", 215, false, false, clopart2b},
        {"(3)", 216, true, false, cloPart2c},  {"(4)", 208, true, true, cloPart2d},
        {"(5)", 217, false, false, cloPart2e}, {"(6)", 218, false, false, cloPart2f},
        {"(7)", 207, true, false, cloPart2g},  {"(8)", 208, true, true, cloPart2h},
    };
    for (int i = 0; i < 8; ++i) {
        const GrowthLine &l = lines[i];
        const QString label = (l.indented ? QStringLiteral("     ") : QString()) + text(l.textId);
        DrawLeaderLine(printing, label, QString::fromLatin1(l.tag), values[i], sngIndentX, float(s.CurrentY()),
                       l.longLine ? W2 : W1, H, l.longLine ? 0.2f : 0.27f, l.object, true, true, false, false);
    }
    SetSectionExtent(T3, float(s.CurrentY()) - T3, 3);
    SetSectionColours(printing, 4, data.lngForeColor);
    const float D = B1 - B2;
    DrawLeaderLine(printing, text(219), QStringLiteral("(9)"), D, sngIndentX, float(s.CurrentY()), W2, H, 0.2f,
                   cloPart2i, true, true, false, false);
    // As with sales, this is first the total growth as a fraction and is replaced by the yearly
    // percentage once line (10) is drawn.
    data.sngEPSGrowth = float(mdlKDFMisc::SafeDivide(D, B2, true, 0.0));
    const float Y10 = float(s.CurrentY()), T4 = Y10;
    DrawLeaderLine(printing, text(220), QStringLiteral("(10)"), double(data.sngEPSGrowth * 100), sngIndentX, Y10, W2,
                   H, 0.2f, cloPart2j, false, true, false, false);
    const float P = float(s.TextWidth(QStringLiteral("%")));
    mdlKDFMisc::PrintInCell(QStringLiteral("%"), P, H, (sngRightX - sngLeftX) - P, Y10, s, 1, true, false);
    s.setCurrentY(s.CurrentY() + 60);
    const float Y11 = float(s.CurrentY());
    mdlKDFMisc::PrintInCell(QStringLiteral("%"), P, H, (sngRightX - sngLeftX) - P, Y11, s, 1, true, false);
    data.sngEPSGrowth = mdlMath::FiveYearAnnualRate(data.sngEPSGrowth) * 100;
    DrawLeaderLine(printing, text(221), QStringLiteral("       "), double(data.sngEPSGrowth), sngIndentX, Y11, W2, H,
                   0.2f, cloPart2k, false, true, false, false);
    SetSectionExtent(T4, float(s.CurrentY()) - T4, 4);
    SetSectionColours(printing, 5, data.lngForeColor);
    s.setCurrentY(s.CurrentY() + 60);

    // The answer follows the figures alone; exact comparisons of the two
    // stored rates.
    QString answer;
    // Two zero rates leave the answer blank instead of calling them equal. Rates of 12.5 for
    // earnings and 10 for sales give text 266, the reverse gives 267, and 10 for both gives 287.
    if (data.sngEPSGrowth == 0 && data.sngSalesGrowth == 0)
        answer.clear();
    else if (data.sngEPSGrowth > data.sngSalesGrowth)
        answer = text(266);
    else if (data.sngEPSGrowth < data.sngSalesGrowth)
        answer = text(267);
    else
        answer = text(287);
    DrawAnswerLine(printing, text(222), answer, text(223), text(266), text(267), sngIndentX, float(s.CurrentY()), H,
                   0.5f, cloPart2l, false, 2, false, 0, 0);
    // Marks where the discussion begins, so that DrawPart2B can return here and redraw it without
    // the figures above.
    if (!printing)
        data.sngPart2BTop = float(s.CurrentY());
    Q_UNUSED(W1);
}

// ---------------------------------------------------------------------------
// The Part 2 discussion

void CheckListSheet::DrawPart2B(bool printing)
{
    if (!objTarget)
        return;
    TwipsSurface *s = objTarget;
    // A height left from an earlier pass means the discussion is being redrawn alone. The old one
    // is painted over in white and the pen goes back to its top: from 6000 to 9500 the box is 3500
    // high. In a full pass the height is 0 and nothing is wiped.
    if (!printing && data.sngPart3Top > 0) {
        mdlKDFMisc::DrawBox(0, data.sngPart2BTop, float(s->ScaleWidth()), data.sngPart3Top - data.sngPart2BTop, 0,
                            0xFFFFFF, 0xFFFFFF, true, false, *s, 1);
        s->setCurrentY(data.sngPart2BTop);
    }
    SetSectionColours(printing, 5, data.lngForeColor);
    const float W2 = sngRightX - sngLeftX - sngIndentX;
    float rowH = float(s->TextHeight(QString()));
    if (printing)
        rowH *= 2;
    // Section 5 starts two rows above the explanation, because it also takes in the answer line
    // that DrawPart2 drew in the same section's colours.
    const float T5 = float(s->CurrentY()) - 2 * rowH;
    DrawExplanation(printing, text(224), sngIndentX, float(s->CurrentY()), W2, rowH, cloPart2m);
    SetSectionExtent(T5, float(s->CurrentY()) - T5, 5);
    if (printing) {
        // The discussion opens the second printed page.
        s->NewPage();
        SetupPrintPage(*s, false);
        // DrawSubHeading and DrawAnswerLine are called without a surface, so objTarget must point
        // at the page in use before they run.
        objTarget = s;
        s->setCurrentY(360);
        // Row height is measured again after the page setup and is now 1.25 text heights, tighter
        // than the doubled rows of the first page.
        rowH = 1.25f * float(s->TextHeight(text(224)));
    }
    SetSectionColours(printing, 6, data.lngForeColor);
    const float T6 = float(s->CurrentY());
    DrawSubHeading(text(225), W2, cloPart2n);
    // One index picks the factor, the text, the item and the stored flag. For i = 3 these are 0.1,
    // text 229, cloPart2o + 3 and flag 3, so the six item constants must stay consecutive.
    static const float factors[6] = {0.08f, 0.07f, 0.04f, 0.1f, 0.07f, 0.15f};
    for (int i = 0; i < 6; ++i)
        DrawAnswerLine(printing, QStringLiteral("     ") + text(226 + i), QString(), QStringLiteral("."), QString(),
                       QString(), sngIndentX, float(s->CurrentY()), rowH, factors[i], cloPart2o + i, blnCurHighlight,
                       2, vb::at(data.vntGrowthDiscuss, i, false), 0, 0);
    DrawSubHeading(text(232), W2, cloPart2u);
    const QString Q = text(233) + QStringLiteral(", ");
    const float Y = float(s->CurrentY());
    const QString q6 = QStringLiteral("     ") + text(234);
    // This answer and the next two share the row at Y, which is passed to each because drawing
    // moves the pen. Their flags are 6, 7 and 8, after the six factors.
    DrawAnswerLine(printing, q6, QString(), Q, QString(), QString(), sngIndentX, Y, rowH, 0.15f, cloPart2v,
                   blnCurHighlight, 2, vb::at(data.vntGrowthDiscuss, 6, false), 0, 0);
    // Paper continues from the pen, while the screen position is worked out from text widths. With
    // widths of 2 for q6 and 0.5 for Q, and an indent of 0.3, it is 2.2 + 0.5 + 0.6 + 0.1 = 3.4.
    const float X7 = printing ? float(s->CurrentX())
                              : float(1.1 * s->TextWidth(q6) + s->TextWidth(Q) + 2 * sngIndentX + 0.1);
    DrawAnswerLine(printing, QStringLiteral(" "), QString(), text(235), QString(), QString(), X7, Y, rowH, 5.0f,
                   cloPart2w, blnCurHighlight, 2, vb::at(data.vntGrowthDiscuss, 7, false), 0, 0);
    const float X8 = printing ? float(s->CurrentX()) : float(X7 + s->TextWidth(text(235)) + 2 * sngIndentX);
    DrawAnswerLine(printing, QStringLiteral(" "), QString(), text(291), QString(), QString(), X8, Y, rowH, 5.3f,
                   cloPart2x, blnCurHighlight, 2, vb::at(data.vntGrowthDiscuss, 8, false), 0, 0);
    SetSectionExtent(T6, float(s->CurrentY()) - T6, 6);
    // The discussion's length varies, so the top of Part 3 is taken from the pen. It is also the
    // lower edge of the area wiped at the next separate redraw.
    if (!printing)
        data.sngPart3Top = float(s->CurrentY());
}

// Writes the label in bold and lets the explanation run on from it: the first line fills the space
// beside the label, later lines the full width. Needs objTarget to be set. The pen ends below the
// last line, and callers place what follows from there.
void CheckListSheet::DrawExplanation(bool printing, const QString &label, float x, float y, float width,
                                     float rowHeight, int object)
{
    TwipsSurface &s = *objTarget;
    const bool bold = s.FontBold();
    s.setFontBold(true);
    const QString L = label + QLatin1Char(' ');
    // Measured while bold is on, since the label is printed in bold; a plain measurement would be
    // too narrow and the text could run into the label.
    const float LW = float(s.TextWidth(L));
    const float F = width - LW;
    const float XT = x + LW;
    mdlKDFMisc::PrintInCell(L, width, rowHeight, x, y, s, 0, true, false);
    s.setFontBold(false);
    // The full text is kept apart because rest is used up line by line, and the click area needs
    // all of it.
    const QString whole = ShownAnswer(data.strPart2Explanation);
    QString rest = whole;

    QString line = mdlKDFMisc::FitTextToWidth(rest, F, s);
    DrawFillInValue(printing, QString(), line, XT, y, F, rowHeight, 0, s, false, blnCurHighlight, -sngIndentX);
    // Just the characters drawn are removed, so none is lost or repeated. If 40 fit beside the
    // label and 80 on a full line, a text of 200 is split 40, 80, 80.
    rest.remove(0, line.size());

    const auto nextLine = [&](bool first) {
        line = mdlKDFMisc::FitTextToWidth(rest, width, s);
        DrawFillInValue(printing, QString(), line, x, float(s.CurrentY()), width, rowHeight, 0, s, false,
                        blnCurHighlight, -sngIndentX);
        rest.remove(0, line.size());
        if (!printing) {
            // The rule under the line above, drawn again over this line's
            // yellow fill.
            const double cy = s.CurrentY();
            // The first rule starts at XT, as it belongs to the shorter line beside the label. The
            // pen height is put back afterwards because Line may move it.
            if (first)
                s.Line(XT, cy - rowHeight, XT + F, cy - rowHeight);
            else
                s.Line(x, cy - rowHeight, x + width, cy - rowHeight);
            s.setCurrentY(cy);
        }
    };
    // The second line is drawn even when no text is left, so a short or empty explanation still
    // shows two ruled lines.
    nextLine(true);
    // FitTextToWidth takes at least one character of a non-empty text, so
    // the loop ends.
    while (!rest.isEmpty())
        nextLine(false);
    // The area is registered after the loop, when the pen shows how many lines were needed.
    RegisterClickArea(x, y, width, float(s.CurrentY()) - y, whole, object);
    s.setFontBold(bold);
}

void CheckListSheet::DrawSubHeading(const QString &title, float width, int object)
{
    TwipsSurface &s = *objTarget;
    s.setCurrentY(s.CurrentY() + 120);
    const float top = float(s.CurrentY());
    // The size is raised by one step for the title and lowered by the same step at the end, so the
    // caller's size returns whatever it was. The height is measured in between, at the larger
    // size.
    s.setFontSize(s.FontSize() + 1);
    const float th = float(s.TextHeight(title));
    mdlKDFMisc::PrintInCell(title, width, th, sngIndentX, top, s, 0, true, false);
    RegisterClickArea(sngIndentX, top, width, th, title, object);
    s.setFontSize(s.FontSize() - 1);
}
