// Answer boxes (a value on a ruled line, highlighted when it can be edited,
// ringed when the assistant points at it) and the good/average/poor choice
// rows of section 0.

#include "ReportPage.h"

#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscCheckMark.h"
#include "mdlKDFMiscDraw.h"

namespace {

constexpr qint32 highlightColor = 0x80FFFF; // light yellow

bool isZeroNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true; // an unset value counts as a numeric zero
    switch (value.typeId()) {
    case QMetaType::QString: {
        const std::optional<double> n = vb::toNumber(value.toString());
        return n && *n == 0;
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate: return false;
    default: {
        bool ok = false;
        const double n = value.toDouble(&ok);
        return ok && n == 0;
    }
    }
}

QString textOf(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (!format.isEmpty()) {
        if (value.typeId() == QMetaType::QString) {
            if (const std::optional<double> n = vb::toNumber(value.toString()))
                return vb::format(*n, format);
            return value.toString();
        }
        if (value.typeId() == QMetaType::Float)
            return vb::formatSingle(value.toFloat(), format);
        bool ok = false;
        const double n = value.toDouble(&ok);
        return ok ? vb::format(n, format) : value.toString();
    }
    if (value.typeId() == QMetaType::Float)
        return vb::cstrSingle(value.toFloat());
    if (value.typeId() == QMetaType::Double)
        return vb::cstrDouble(value.toDouble());
    return value.toString();
}

} // namespace

void ReportPage::DrawItemValue(bool blnPrint, const QString &strPrefix, const QString &strSuffix,
                               const QVariant &vntValue, const QString &strFormat, float sngX, float sngY,
                               float sngWidth, float sngHeight, int intAlign, int lngObject, bool blnNewLine,
                               bool blnDoubleLine, const QString &strBlank, bool blnReadOnly, bool blnEnabled,
                               bool blnShowZero)
{
    if (!m_target)
        return;
    TwipsSurface &t = *m_target;
    const StockReportData &d = data();

    QString text = (isZeroNumber(vntValue) && !blnShowZero) ? QString() : textOf(vntValue, strFormat);
    if (text.trimmed().isEmpty())
        text = strBlank;

    t.setForeColor(blnEnabled || blnPrint ? d.lngDataColor : d.lngDisabledForeColor);
    const float y = sngY + float(0.1 * t.TextHeight(QStringLiteral("A")));
    t.setCurrentY(y);
    const double keptSize = t.FontSize();
    const float xv = sngX + float(t.TextWidth(strPrefix));

    mdlKDFMisc::PrintInCell(strPrefix, sngWidth, sngHeight, sngX, y, t, 0, true, false);
    if (d.blnShowHighLight && !blnReadOnly && blnEnabled && !blnPrint)
        mdlKDFMisc::DrawBox(xv, y, sngWidth, sngHeight, 0, highlightColor, highlightColor, true, false, t, 1);
    const double ruleY = t.CurrentY();
    t.Line(xv, ruleY, xv + sngWidth, ruleY, t.ForeColor());
    if (blnDoubleLine) {
        const double second = ruleY + sngHeight / 10.0;
        t.Line(xv, second, xv + sngWidth, second, t.ForeColor());
    }
    if (blnEnabled || blnPrint)
        t.setForeColor(d.lngDataColor);
    mdlKDFMisc::PrintInCell(text, sngWidth, sngHeight, xv, y, t, intAlign, blnNewLine, false);
    if (blnEnabled || blnPrint)
        t.setForeColor(d.lngForeColor);
    t.setFontSize(keptSize);

    if (d.blnShowCircles)
        m_circles.DrawItemCircle(lngObject, xv - 0.1f * sngWidth, y, 1.2f * sngWidth, sngHeight, false, t);
    if (!blnPrint)
        SaveClickArea(xv, y, sngWidth, sngHeight, vntValue, lngObject, blnReadOnly);
    mdlKDFMisc::PrintInCell(strSuffix, sngWidth, sngHeight, xv + sngWidth, y, t, 0, blnNewLine, false);
}

void ReportPage::DrawChoiceBoxes(bool blnPrint, const QString &strLabel, const QString &strMiddle, qint32 lngChoice,
                                 float sngX, float sngY, float sngWidth, float sngHeight, int intFirstObject,
                                 bool blnEnabled)
{
    if (!m_target)
        return;
    TwipsSurface &t = *m_target;
    const StockReportData &d = data();

    const float xEnd = sngX + 0.45f * sngWidth;
    const float boxLeft[3] = {sngX + 0.555f * sngWidth, sngX + 0.7f * sngWidth, sngX + 0.85f * sngWidth};
    const float wBox = float(t.TextWidth(QStringLiteral("XXX")));
    t.setCurrentY(sngY);
    const double keptSize = t.FontSize();
    const qint32 keptColor = t.ForeColor();

    if (d.blnShowHighLight && blnEnabled && !blnPrint) {
        // The grid's rows follow one another without space between them: a
        // box spanning its whole row would join the boxes above and below
        // into one tall bar. Each keeps a tenth of the row free above and
        // below, and still holds the tick, whose foot stands at 0.8 of it.
        for (float left : boxLeft)
            mdlKDFMisc::DrawBox(left, sngY + 0.1f * sngHeight, wBox, 0.8f * sngHeight, 0, highlightColor,
                                highlightColor, true, false, t, 1);
    }
    t.setForeColor(blnEnabled || blnPrint ? d.lngForeColor : d.lngDisabledForeColor);
    mdlKDFMisc::PrintInCell(strLabel, 0, sngHeight, sngX, sngY, t, 0, false, false);
    mdlKDFMisc::PrintInCell(strMiddle, wBox, sngHeight, xEnd, sngY, t, 2, true, false);
    if (blnEnabled || blnPrint)
        t.setForeColor(d.lngDataColor);

    if (lngChoice >= 1 && lngChoice <= 3)
        mdlKDFMisc::DrawCheckMark(boxLeft[lngChoice - 1], sngY, wBox, sngHeight, t, 2, t.ForeColor(),
                                  blnPrint ? 10 : 3);
    if (!blnPrint) {
        for (int k = 0; k < 3; ++k)
            SaveClickArea(boxLeft[k], sngY, wBox, sngHeight, lngChoice, intFirstObject + k, false);
    }
    if (blnPrint || !d.blnShowHighLight) {
        // The rule stands where the label's line of text stands on it (its
        // baseline, and the foot of the tick), as the highlighted box on the
        // screen spans the label's row. At the row's bottom it fell on the
        // border with the next row, and a box could not be told from the
        // next row's.
        const float ruleY = sngY + 0.8f * sngHeight;
        for (float left : boxLeft)
            t.Line(left, ruleY, left + wBox, ruleY, t.ForeColor());
        t.setCurrentY(sngY + sngHeight); // the next row starts below this one
        t.setForeColor(d.lngForeColor);
    }

    const double keptY = t.CurrentY();
    if (d.blnShowCircles) {
        m_circles.DrawItemCircle(intFirstObject, boxLeft[0] - 1.2f * wBox, sngY + 0.1f * sngHeight,
                                 1.1f * (boxLeft[2] - boxLeft[0] + 2 * wBox), 0.9f * sngHeight, true, t);
    }
    t.setCurrentY(keptY);
    t.setFontSize(keptSize);
    t.setForeColor(keptColor);
}
