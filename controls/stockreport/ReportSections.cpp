// The nine sections of the report page and the frame they share.
//
// Every section draws its texts from the print position it starts at and
// ends at the lower of its columns. On screen a section records its band
// (top and height); the next section starts where it ended. A redraw of one
// section (after an edit) repaints that band alone while the section keeps
// its size; when its end moves, the page is cleared from the section down
// and every section below is drawn again at its new place, so nothing below
// is left overlapping or stale.
//
// On paper sections 0 to 2 fill the first page, which ends with the page
// foot (text 2); the second page starts with section 3. A later section that
// would run into the footer starts a further page.

#include "ReportPage.h"

#include "RecordingSurface.h"
#include "SafeDivide.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscPage.h"

namespace {

// The texts of sections 4 to 8: full width, left column, right column.
struct LowerSectionTexts
{
    int full;
    int left;
    int right;
};
constexpr LowerSectionTexts lowerTexts[5] = {
    {139, 140, 141}, {142, 143, 144}, {145, 146, 147}, {148, 149, 150}, {151, 152, 153}};

// The rows of the judgement grid: the text of each row question, by group.
constexpr int groupHeadings[3] = {110, 114, 120};
constexpr int groupRows[3][5] = {{111, 112, 113, 0, 0}, {115, 116, 117, 118, 119}, {121, 122, 123, 124, 125}};

QString itemText(const QVariant &value)
{
    return value.toString();
}

} // namespace

void ReportPage::DrawSection0(bool blnPrint) { runSection(0, blnPrint); }
void ReportPage::DrawSection1(bool blnPrint) { runSection(1, blnPrint); }
void ReportPage::DrawSection2(bool blnPrint) { runSection(2, blnPrint); }
void ReportPage::DrawSection3(bool blnPrint) { runSection(3, blnPrint); }
void ReportPage::DrawSection4(bool blnPrint) { runSection(4, blnPrint); }
void ReportPage::DrawSection5(bool blnPrint) { runSection(5, blnPrint); }
void ReportPage::DrawSection6(bool blnPrint) { runSection(6, blnPrint); }
void ReportPage::DrawSection7(bool blnPrint) { runSection(7, blnPrint); }
void ReportPage::DrawSection8(bool blnPrint) { runSection(8, blnPrint); }

void ReportPage::runSection(int n, bool blnPrint)
{
    if (!m_target || n < 0 || n > 8)
        return;
    ++m_drawCounts[size_t(n)];
    TwipsSurface &t = *m_target;

    if (blnPrint) {
        if (n != 0 && n != 3)
            breakPageIfFull(true, measureSection(n));
        // A printed report never shows a section greyed.
        foreColorFor(true, true);
        t.setCurrentY(sectionContent(n, true));
        if (n == 2)
            endFirstPrintedPage();
        if (n < 8)
            runSection(n + 1, true);
        return;
    }

    // Screen: clear the old band (everything below is blank already while
    // the chain runs on a cleared page).
    if (!m_pageClean) {
        if (n == 8) {
            if (top(8) > 0)
                eraseBand(top(8), float(t.ScaleHeight()) - top(8));
        } else if (top(n) > 0 && height(n) > 0) {
            eraseBand(top(n), height(n));
        }
    }
    if (n == 0 && height(0) <= 0)
        top(0) = 0.001f; // a tiny positive top marks the band as placed
    const float oldHeight = height(n);
    // A whole page is drawn on a picture of at least 125 lines; section 8
    // then gives the page its real end. A redraw after an edit keeps the
    // end the page has until a change of height reaches section 8.
    if (n == 0 && m_pageClean)
        setPictureHeight(125 * m_lineHeights[1]);
    t.setCurrentY(top(n));
    foreColorFor(enabled(n), false);
    const float end = sectionContent(n, false);
    height(n) = end - top(n);

    if (n == 8) {
        setPictureHeight(top(8) + height(8));
        MarkSection(data().enumCurHighlightSection);
        return;
    }
    if (!m_pageClean) {
        if (height(n) == oldHeight && end == top(n + 1)) {
            MarkSection(data().enumCurHighlightSection);
            return;
        }
        // The section changed its size: clear the page from here down and
        // draw this section and every one below it again.
        eraseBand(top(n), float(t.ScaleHeight()) - top(n));
        m_pageClean = true;
        runSection(n, false);
        return;
    }
    top(n + 1) = end;
    runSection(n + 1, false);
}

float ReportPage::measureSection(int n)
{
    TwipsSurface &t = *m_target;
    RecordingSurface dry(t.deviceSize(), t.dpiX(), true);
    dry.Scale(t.ScaleLeft(), t.ScaleTop(), t.ScaleLeft() + t.ScaleWidth(), t.ScaleTop() + t.ScaleHeight());
    dry.setFont(t.font());
    dry.setCurrentX(t.CurrentX());
    dry.setCurrentY(t.CurrentY());
    const float start = float(t.CurrentY());
    m_target = &dry;
    const float end = sectionContent(n, true);
    m_target = &t;
    return end - start;
}

void ReportPage::endFirstPrintedPage()
{
    TwipsSurface &t = *m_target;
    t.setFontName(QStringLiteral("Times New Roman"));
    t.setFontItalic(true);
    const QString foot = m_host.loadString ? m_host.loadString(2) : QString();
    t.setCurrentY(10 - 1.05 * t.TextHeight(QStringLiteral("A")));
    t.setCurrentX(sngRightEdge - t.TextWidth(foot));
    t.Print(foot, true);
    t.setFontItalic(false);
    if (t.NewPage()) {
        ++m_pageNumber;
        SetupPrintedPage();
    }
}

float ReportPage::sectionContent(int n, bool blnPrint)
{
    switch (n) {
    case 0: return section0(blnPrint);
    case 1: return section1(blnPrint);
    case 2: return section2(blnPrint);
    case 3: return section3(blnPrint);
    default: return lowerSection(n, blnPrint);
    }
}

float ReportPage::section0(bool blnPrint)
{
    TwipsSurface &t = *m_target;
    const bool en = enabled(0);
    const float lh = float(t.TextHeight(QStringLiteral("A")));
    const float L = sngLeftMargin, R = sngRightEdge, V = sngValueLeft, W = sngLabelWidth;

    DrawLabelText(blnPrint, 102, L, float(t.CurrentY()), R, L, en);
    const float yTop = float(t.CurrentY());
    DrawLabelText(blnPrint, 103, L, yTop, W, L, en);
    t.setCurrentY(t.CurrentY() + 0.25 * lh);
    DrawWrappedAnswer(blnPrint, LabelText(104), itemText(GetItemValue(clostrKDR0a)), L, float(t.CurrentY()), W, lh,
                      clostrKDR0a, en);
    t.setCurrentY(t.CurrentY() + 0.25 * lh);
    const float leftEnd = float(t.CurrentY());

    DrawLabelText(blnPrint, 105, V, yTop, W, V, en);
    t.setCurrentY(t.CurrentY() + 0.5 * lh);
    const float w = R - V;
    const float yHead = float(t.CurrentY());
    mdlKDFMisc::PrintInCell(LabelText(107), 0, lh, V + 0.55f * w, yHead, t, 0, false, false);
    mdlKDFMisc::PrintInCell(LabelText(108), 0, lh, V + 0.67f * w, yHead, t, 0, false, false);
    mdlKDFMisc::PrintInCell(LabelText(109), 0, lh, V + 0.85f * w, yHead, t, 0, true, false);
    t.setCurrentY(t.CurrentY() + 0.1 * lh);

    int slot = clogapKDR0b1;
    for (int g = 0; g < 3; ++g) {
        if (g > 0)
            t.setCurrentY(t.CurrentY() + 0.2 * lh);
        t.setFontBold(true);
        mdlKDFMisc::PrintInCell(LabelText(groupHeadings[g]), 0, lh, V, float(t.CurrentY()), t, 0, true, false);
        t.setFontBold(false);
        for (int row : groupRows[g]) {
            if (row == 0)
                continue;
            const QVariant choice = m_model.GetItemValue(slot);
            DrawChoiceBoxes(blnPrint, LabelText(row), QString(), choice.toInt(), V, float(t.CurrentY()), w, lh, slot,
                            en);
            slot += 3;
        }
    }
    t.setCurrentY(t.CurrentY() + (blnPrint ? 0.5 : 1.0) * lh);
    // The section ends below the lower of its columns: a long answer 0a
    // pushes the next section down on paper as on screen.
    return std::max(float(t.CurrentY()), leftEnd);
}

float ReportPage::section1(bool blnPrint)
{
    TwipsSurface &t = *m_target;
    const bool en = enabled(1);
    const float L = sngLeftMargin, R = sngRightEdge, V = sngValueLeft, W = sngLabelWidth;

    DrawLabelText(blnPrint, 126, L, float(t.CurrentY()), W, L, en);
    const float lh = float(t.TextHeight(QStringLiteral("A")));
    float y = float(t.CurrentY());
    DrawLabelText(blnPrint, 127, L, y, W, L, en);
    const float leftLine = float(t.CurrentY());
    DrawLabelText(blnPrint, 128, V, y, W, V, en);
    // Text 129 goes below the longer of the two columns.
    if (leftLine > t.CurrentY())
        t.setCurrentY(leftLine);
    t.setCurrentY(t.CurrentY() + lh);
    DrawLabelText(blnPrint, 129, L, float(t.CurrentY()), R, L, en);
    y = float(t.CurrentY());
    DrawLabelText(blnPrint, 130, L, y, W, L, en);
    t.setCurrentY(t.CurrentY() + lh);
    const float leftEnd = float(t.CurrentY());
    DrawWrappedAnswer(blnPrint, LabelText(131), itemText(GetItemValue(clostrKDR1j)), V, y, R - V, lh, clostrKDR1j,
                      en);
    return std::max(float(t.CurrentY()), leftEnd);
}

float ReportPage::section2(bool blnPrint)
{
    TwipsSurface &t = *m_target;
    const bool en = enabled(2);
    const float L = sngLeftMargin, R = sngRightEdge, V = sngValueLeft, W = sngLabelWidth;
    const float lh = float(t.TextHeight(QStringLiteral("A")));

    DrawLabelText(blnPrint, 132, L, float(t.CurrentY()), R, L, en);
    const float y = float(t.CurrentY());
    DrawLabelText(blnPrint, 133, L, y, W, L, en);
    const float leftEnd = float(t.CurrentY()) + lh;
    DrawLabelText(blnPrint, 134, V, y, W, V, en);
    t.setCurrentY(t.CurrentY() + 0.25 * lh);

    // Five yearly margins read as one sentence: each value in its own fifth
    // of the column, separated by " ," and closed by " .".
    const QString pattern = QStringLiteral("#,###.0%;;;");
    const QString blank = QStringLiteral("      ");
    const float colw = float(mdlKDFMisc::SafeDivide(t.ScaleWidth() - V, 5.0));
    const float yRow = float(t.CurrentY());
    for (int k = 0; k < 5; ++k) {
        const int code = clostrKDR2e + k;
        bool ok = false;
        const double v = GetItemValue(code).toDouble(&ok) * 0.01;
        const double value = ok ? v : 0.0;
        const QString shown = value != 0 ? vb::format(value, pattern) : blank;
        const float wk = float(t.TextWidth(shown));
        DrawItemValue(blnPrint, QString(), QString(), value, pattern, V + k * colw, yRow, wk, lh, 1, code, false,
                      false, blank, true, en, false);
        mdlKDFMisc::PrintInCell(k < 4 ? QStringLiteral(" ,") : QStringLiteral(" ."), colw / 5, lh,
                                float(t.CurrentX()), yRow + 0.1f * lh, t, 0, k == 4, false);
    }
    t.setCurrentY(t.CurrentY() + 1.5 * lh);
    DrawLabelText(blnPrint, 135, V, float(t.CurrentY()), W, V, en);
    t.setCurrentY(t.CurrentY() + (blnPrint ? 0.5 : 1.0) * lh);
    return std::max(float(t.CurrentY()), leftEnd);
}

float ReportPage::section3(bool blnPrint)
{
    TwipsSurface &t = *m_target;
    const bool en = enabled(3);
    const float L = sngLeftMargin, R = sngRightEdge, V = sngValueLeft, W = sngLabelWidth;
    const float lh = float(t.TextHeight(QStringLiteral("A")));

    DrawLabelText(blnPrint, 136, L, float(t.CurrentY()), R, L, en);
    const float y = float(t.CurrentY());
    DrawLabelText(blnPrint, 137, L, y, W, L, en);
    const float leftEnd = float(t.CurrentY()) + (blnPrint ? 0.5f : 1.0f) * lh;
    DrawLabelText(blnPrint, 138, V, y, W, V, en);
    return std::max(float(t.CurrentY()), leftEnd);
}

float ReportPage::lowerSection(int n, bool blnPrint)
{
    TwipsSurface &t = *m_target;
    const bool en = enabled(n);
    const float L = sngLeftMargin, R = sngRightEdge, V = sngValueLeft, W = sngLabelWidth;
    const float lh = float(t.TextHeight(QStringLiteral("A")));
    const float s = blnPrint ? 0.5f * lh : lh;
    const LowerSectionTexts &texts = lowerTexts[n - 4];

    // Space after each column, as the sections were laid out.
    float leftSpace = 0, rightSpace = 0;
    switch (n) {
    case 4: leftSpace = s; break;
    case 5: leftSpace = s; rightSpace = s; break;
    case 6: rightSpace = s; break;
    case 7: leftSpace = s; break;
    case 8: rightSpace = 2 * lh; break;
    default: break;
    }

    DrawLabelText(blnPrint, texts.full, L, float(t.CurrentY()), R, L, en);
    const float y0 = float(t.CurrentY());
    DrawLabelText(blnPrint, texts.left, L, y0, W, L, en);
    const float yLeft = float(t.CurrentY()) + leftSpace;
    DrawLabelText(blnPrint, texts.right, V, y0, W, V, en);
    const float yRight = float(t.CurrentY()) + rightSpace;
    // The lower column ends the section (section 8 included: a long left
    // column must not run past the page's end).
    return std::max(yLeft, yRight);
}

void ReportPage::DrawWrappedAnswer(bool blnPrint, const QString &strLabel, const QString &strAnswer, float sngLeft,
                                   float sngTop, float sngWidth, float sngLineHeight, int lngItem, bool blnEnabled)
{
    if (!m_target)
        return;
    TwipsSurface &t = *m_target;
    QString answer = strAnswer;
    const bool keptBold = t.FontBold();
    t.setFontBold(false);

    const QString label = strLabel + u' ';
    const float wLabel = float(t.TextWidth(label));
    const float firstX = sngLeft + wLabel;
    const float firstWidth = sngWidth - wLabel;
    mdlKDFMisc::PrintInCell(label, sngWidth, sngLineHeight, sngLeft, sngTop, t, 0, true, false);
    t.setFontBold(false);

    const QString blank = QStringLiteral("      ");
    QString part = mdlKDFMisc::FitTextToWidth(answer, firstWidth, t);
    DrawItemValue(blnPrint, QString(), QString(), part, QString(), firstX, sngTop, firstWidth, sngLineHeight, 0,
                  lngItem, true, false, blank, false, blnEnabled, false);
    answer = answer.mid(part.size());
    // At least one full-width line follows, also when the answer is used up.
    do {
        part = mdlKDFMisc::FitTextToWidth(answer, sngWidth, t);
        if (part.isEmpty() && !answer.isEmpty())
            part = answer.left(1); // never stall on a line that takes nothing
        DrawItemValue(blnPrint, QString(), QString(), part, QString(), sngLeft, float(t.CurrentY()), sngWidth,
                      sngLineHeight, 0, lngItem, true, false, blank, false, blnEnabled, false);
        answer = answer.mid(part.size());
    } while (!answer.isEmpty());

    if (!blnPrint) {
        // One area for the label and all its lines: a click anywhere edits
        // the whole answer.
        SaveClickArea(sngLeft, sngTop, sngWidth, float(t.CurrentY()) - sngTop, strAnswer, lngItem, false);
    }
    t.setFontBold(keptBold);
}
