/*
 * Paints a worksheet header in one pass over the shared draw state's surface: the logo, the title,
 * then the two labelled values. The vertical positions derive from the height of one title-font
 * line, so a change to that font rescales the band. The pass ends by recording the band's extent
 * and highlight, which a later draw relies on when it clears.
 */
#include "ReportHeaderBand.h"

#include "ReportDrawState.h"
#include "TwipsSurface.h"
#include "mdlKDFMiscDraw.h"

#include <algorithm>

void ReportHeaderBand::Draw(bool blnClearArea)
{
    if (!draw || !draw->surface)
        return;
    ReportDrawState &d = *draw;
    TwipsSurface &s = *d.surface;
    // A right edge of 0 means none was given: the surface's width is taken and kept in X2 for
    // later draws.
    if (X2 == 0)
        X2 = float(s.ScaleWidth());
    // MarkSectionY2 still holds what the previous draw stored at its end, so the clearing has to
    // come before it is set anew below.
    if (blnClearArea)
        d.ClearSectionArea(X1, Y1, X2, MarkSectionY2);
    const bool printing = d.blnPrinter;
    const double t = d.TabWidth;
    s.setCurrentY(Y1);
    s.setFont(d.TitleFont);
    s.setForeColor(d.GetColor(idForeColor, Enabled));
    const double h = s.TextHeight(QStringLiteral("A"));
    // With Y1 at 0 and h at 300, bottom is 1500 on screen and 2100 in print. On screen the labels
    // then sit at 975, Y2 becomes 1350 and MarkSectionY2 1200.
    const double bottom = Y1 + (printing ? 7 : 5) * h;
    const double logoRight = X1 + (X2 - X1) / 5.0;

    if (!d.imgLogo.isNull()) {
        const double w = logoRight - X1 - t / 4;
        const double height = bottom - Y1;
        const double left = X1 + t / 4 + 0.1 * w;
        if (printing)
            s.PaintPicture(d.imgLogo, left, Y1 + 0.1 * height, 0.65 * w, 0.75 * height);
        else
            s.PaintPicture(d.imgLogo, left, Y1 + m_look.screenLogoTop * height, m_look.screenLogoWidth * w,
                           0.8 * height);
    }

    FontSpec title = d.TitleFont;
    title.bold = true;
    title.italic = true;
    title.size += printing ? 16 : 8;
    s.setFont(title);
    s.setCurrentX(logoRight + 3 * t);
    s.setCurrentY(printing ? 0.25 * bottom : 0.1 * bottom);
    s.Print(d.LoadString(3, m_look.titleFallback), true);

    FontSpec label = d.LargeFont;
    if (!printing)
        label.size -= 2;
    label.name = QStringLiteral("Times New Roman");
    label.bold = false;
    FontSpec valueFont = d.SmallFont;
    valueFont.size = label.size;
    const double row = 0.65 * bottom;

    // A labelled line: the label, its value in the data colour, and the
    // value's underline up to lineEnd. A value longer than its line is set
    // smaller and, if it still does not fit, cut with an ellipsis, so that
    // it never runs into the next label.
    auto line = [&](double x, int textId, const QString &fallback, int item, double lineEnd) {
        s.setCurrentX(x);
        s.setCurrentY(row);
        s.setFont(label);
        s.setForeColor(d.GetColor(idForeColor, Enabled));
        s.Print(d.LoadString(textId, fallback) + QStringLiteral("  "), false);
        // The label was printed without a line end, so the cursor now marks where the value and
        // its underline begin.
        const double x0 = s.CurrentX();
        s.setFont(valueFont);
        s.setForeColor(d.GetColor(idDataColor, Enabled));
        QString text = d.value(item).toText();
        const QString blanks = QStringLiteral("  ");
        // A label that already reaches past lineEnd leaves a room of 0, never a negative width.
        const double room = std::max(0.0, lineEnd - x0);
        // Shrinking comes first because the cut measures the text in whatever font the surface
        // then holds.
        mdlKDFMisc::shrinkToFit(s, blanks + text, room);
        text = mdlKDFMisc::elideToWidth(s, text, room - s.TextWidth(blanks));
        const QString value = m_look.blanksBeforeValue ? blanks + text : text + blanks;
        mdlKDFMisc::PrintInCell(value, float(room), float(h), float(x0), float(row - 0.1 * h), s, 0, false, true);
        s.Line(x0, row + 0.7 * h, lineEnd, row + 0.7 * h, d.GetColor(idForeColor, Enabled));
    };
    const double split = m_look.companyLineEnd * X2;
    line(logoRight + 3 * t, 4, QStringLiteral("Company"), 1, split);
    line(split + t / 2, 5, QStringLiteral("Prepared by"), 2, X2 - t);

    Y2 = float(0.9 * bottom);
    MarkSectionX1 = X1;
    MarkSectionY1 = 0;
    MarkSectionX2 = X2;
    MarkSectionY2 = float(Y2 - h / 2);
    if (m_look.highlightWholeWidth)
        setHighlight(0, makeHighlight(0, 0, float(0.99 * s.ScaleWidth()), Y2));
    else
        setHighlight(0, makeHighlight(X1, 0, X2, Y2));
}
