// The thirty lines of the sheet, the user-defined lines 27 and 28 and the
// best-value marks.

#include "ComparisonModel.h"

#include "FourQuarterEPS.h"
#include "Localizer.h"
#include "ProjectionLines.h"
#include "SafeDivide.h"
#include "VB.h"
#include "zrdCompute.h"
#include "zrdValue.h"

#include <cmath>

using namespace ComparisonLayout;

namespace {

constexpr int textNotAvailable = 192;
constexpr int textBuy = 188;
constexpr int textHold = 189;
constexpr int textSell = 190;
constexpr int rowUserLine27 = 26;
constexpr int rowUserLine28 = 27;
// Texts of the standard user-line labels 6 to 11; 7 and 10 stay empty.
constexpr int userLineTexts[] = {180, 0, 182, 183, 0, 185};

// Narrows a double to float. NaN, infinity and sizes above 3.4e38, close to the largest float,
// become 0, which the marks treat as no value.
float finiteOr0(double value)
{
    return std::isfinite(value) && std::abs(value) <= 3.4e38 ? float(value) : 0.0f;
}

// A growth of the last-quarter entry: "12.5", or "(12.5)" when negative.
QString growthText(float growth)
{
    const QString digits = vb::formatSingle(std::abs(growth), QStringLiteral("0.0"));
    return growth < 0 ? QStringLiteral("(") + digits + QStringLiteral(")") : digits;
}

} // namespace

// ---------------------------------------------------------------------------
// Line texts

QString ComparisonModel::FormatLineValue(bool blnNA, float value, const QString &pattern) const
{
    // Zero stands for no figure and gives a blank cell, with or without blnNA. A negative value
    // becomes the not-available text if blnNA is set and is formatted with its sign otherwise.
    if (!std::isfinite(value) || value == 0)
        return QString();
    if (value < 0 && blnNA)
        return text(textNotAvailable);
    return vb::formatSingle(value, pattern);
}

// The unit is a power of ten: 3, 6 or 9. A company without an option record counts as unit 0 and
// gets no letter.
QString ComparisonModel::ShareUnitText(const ZRDCompany &company) const
{
    switch (company.vntOption ? company.vntOption->intUnit : 0) {
    case 3: return text(196);
    case 6: return text(197);
    case 9: return text(198);
    default: return QString();
    }
}

// Answers for rows 4 and 5 alone, the two management averages. Any other row, a column without
// figures or a company without a judgment analysis gives an empty text.
QString ComparisonModel::JudgedTrend(int company, int row) const
{
    if ((row != 4 && row != 5) || !m_data.hasTexts(company))
        return QString();
    const ZRDCompanyPtr c = vb::at(m_data.vntCompanies, company);
    if (!c || !c->vntJAnalysis)
        return QString();
    return (row == 4 ? c->vntJAnalysis->strTrendPTI : c->vntJAnalysis->strTrendROE).trimmed();
}

// Rebuilds the texts of all columns from the company objects, then refreshes the user lines and
// the marks. The new table is assembled aside while the old one stays readable, because the two
// user lines are carried over from it.
void ComparisonModel::CompileLines()
{
    const QString one = QStringLiteral("0.0");
    const QString two = QStringLiteral("0.00");
    const QVector<QStringList> previous = m_data.vntData;
    // Starts with an empty list per company. A skipped company keeps that empty list, and hasTexts
    // then reports it as having no figures.
    QVector<QStringList> table(m_data.vntCompanies.size());

    for (int c = 0; c < m_data.vntCompanies.size(); ++c) {
        const ZRDCompanyPtr companyPtr = m_data.vntCompanies[c];
        if (!companyPtr || companyPtr->strSymbol.isEmpty())
            continue;
        const ZRDCompany &company = *companyPtr;
        const ZRDJAnalysis *analysis = company.vntJAnalysis.get();
        QStringList t(EntryCount, QString());
        // The two shorthands differ for negative values: fv shows them, fn puts the not-available
        // text in their place. The price-earnings rows use fn.
        auto fv = [&](float value, const QString &pattern) { return FormatLineValue(false, value, pattern); };
        auto fn = [&](float value, const QString &pattern) { return FormatLineValue(true, value, pattern); };

        // Growth (fractions shown in percent): the trends and projections
        // as the graph shows them, also those it places anew.
        using ProjectionLines::Line;
        const float epsRate = ProjectionLines::Rate(company, Line::EPS);
        t[0] = fv(ProjectionLines::HistoricalRate(company, Line::Sales) * 100.0f, one);
        t[1] = fv(ProjectionLines::Rate(company, Line::Sales) * 100.0f, one);
        t[2] = fv(ProjectionLines::HistoricalRate(company, Line::EPS) * 100.0f, one);
        t[3] = fv(epsRate * 100.0f, one);

        // Management: five-year averages with the struck years left out.
        QVector<double> yearly;
        float average = 0;
        if (m_value->PTIOnRev(companyPtr, yearly, average, true))
            t[4] = fv(average, one);
        average = 0;
        m_value->ROE(companyPtr, yearly, average, true);
        t[5] = fv(average, one);
        t[6] = fv(company.sngInsideOwnership * 100.0f, one);

        // Line 8: the EPS of the next five years along the graph's
        // projection, from its start and at its rate as the study has them
        // (where the graph places a line it places anew); the study's own
        // estimate when that sums to nothing.
        float total = 0;
        // k starts at 1, so the starting EPS itself is not part of the sum. A start of 2.00 at a
        // rate of 0.10 gives 2.20 + 2.42 + 2.66 + 2.93 + 3.22, about 13.43.
        if (const auto projectionStart = ProjectionLines::Start(company, ProjectionLines::Line::EPS)) {
            const float start = finiteOr0(*projectionStart);
            for (int k = 1; k <= 5; ++k)
                total = finiteOr0(double(total) + double(start) * std::pow(1.0 + epsRate, k));
        }
        // Formatted directly and not through fv, so a zero estimate is not blanked here.
        t[7] = vb::formatSingle(total != 0 ? total : company.sngEPSACE5YrEst, two);

        float high = 0, low = 0;
        m_value->HighLowRange(5, high, low, company.vntYHigh, company.vntYLow);
        // The two ends are formatted separately: a missing one leaves its side of the hyphen
        // empty, and with both missing the cell holds just the hyphen.
        t[8] = fv(high, two) + QLatin1Char('-') + fv(low, two);
        if (company.sngCurPrice != 0)
            t[9] = vb::formatSingle(company.sngCurPrice, two);

        // Price-earnings history (lines 11 to 15).
        QVector<double> highPE, lowPE;
        m_value->vntPE(companyPtr, highPE, lowPE);
        if (analysis) {
            float highest = 0, lowest = 0;
            // The struck-year lists go along with the ratios, so the extremes here and the
            // averages below rest on the same years.
            m_value->HighLowRange(5, highest, lowest, highPE, lowPE, &analysis->vntStrikePEHigh,
                                  &analysis->vntStrikePELow);
            const QVector<double> highs = m_compute->vntExcludeElements(highPE, analysis->vntStrikePEHigh);
            const QVector<double> lows = m_compute->vntExcludeElements(lowPE, analysis->vntStrikePELow);
            // The second argument is the last index of the list, held at 0 so that an empty list
            // does not pass -1.
            const float averageHigh = m_compute->sngAverage(highs, int(std::max<qsizetype>(0, highs.size() - 1)));
            const float averageLow = m_compute->sngAverage(lows, int(std::max<qsizetype>(0, lows.size() - 1)));
            t[10] = fn(highest, one);
            t[11] = fn(averageHigh, one);
            // The midpoint of the two averages: 20 and 12 give 16.0. Unlike its neighbours it
            // bypasses fn, so it gets neither the blank for zero nor the not-available text.
            t[12] = vb::formatSingle(
                finiteOr0(mdlKDFMisc::SafeDivide(double(averageHigh) + double(averageLow), 2.0)), one);
            t[13] = fn(averageLow, one);
            t[14] = fn(lowest, one);
        }
        const float lastFour = FourQuarterEPS::CurrentOf(company);
        t[15] = fv(finiteOr0(mdlKDFMisc::SafeDivide(company.sngCurPrice, lastFour)), one);

        // Price zones (lines 17 to 20) from the judged low and high prices.
        if (analysis) {
            const float zoneLow = analysis->sngProjPriceLow;
            const float zoneHigh = analysis->sngEstHighPrice;
            const float range = zoneHigh - zoneLow;
            // Distances from the low price to the tops of the buy and hold zones. For 20 to 50,
            // thirds give 10 and 20, so the zones are 20-30, 30-40 and 40-50; quarters give 7.5
            // and 22.5, so they are 20-27.50, 27.50-42.50 and 42.50-50. Another option value
            // leaves both at 0.
            float w1 = 0, w2 = 0;
            if (m_data.enumZoneOption == 0) {
                w1 = range * float(mdlKDFMisc::SafeDivide(1, 3));
                w2 = range * float(mdlKDFMisc::SafeDivide(2, 3));
            } else if (m_data.enumZoneOption == 1) {
                w1 = range * float(mdlKDFMisc::SafeDivide(1, 4));
                w2 = range * float(mdlKDFMisc::SafeDivide(3, 4));
            }
            const float price = company.sngCurPrice;
            if (price > 0 && zoneHigh > 0 && zoneLow > 0) {
                const float buyTop = zoneLow + w1;
                const float holdTop = zoneLow + w2;
                t[16] = fv(zoneLow, two) + QLatin1Char('-') + fv(buyTop, two);
                t[17] = fv(buyTop, two) + QLatin1Char('-') + fv(holdTop, two);
                t[18] = fv(holdTop, two) + QLatin1Char('-') + fv(zoneHigh, two);
                // A price on a bound falls in the lower zone.
                t[19] = text(buyTop >= price ? textBuy : holdTop >= price ? textHold : textSell);
            }
        }
        t[20] = fv(m_value->sngUpDownRatio(companyPtr), one);
        // The yields count with their one shown decimal only.
        const float yield = float(vb::val(vb::formatSingle(m_value->DividendYield(companyPtr) * 100.0f, one)));
        t[21] = fv(yield, one);
        const float combined = float(vb::val(vb::formatSingle(m_value->sngCombinedEstYield(companyPtr) * 100.0f, one)));
        t[22] = fv(combined, one);

        // Shares outstanding, held in millions, shown in the company's unit
        // with the unit's letter.
        const int unit = company.vntOption ? company.vntOption->intUnit : 0;
        // The exponent 6 - unit converts from millions: 2500 becomes 2,500,000 in unit 3, stays
        // 2500 in unit 6 and becomes 2.5 in unit 9. Any other unit leaves the figure in millions.
        const float shares = unit == 3 || unit == 6 || unit == 9
                                 ? finiteOr0(company.sngCSO * std::pow(10.0, 6 - unit))
                                 : company.sngCSO;
        const QString sharesText = fv(shares, one);
        // The letter is added just to an existing figure. A letter alone would make an empty cell
        // look filled, and ClickSheet would let it be marked.
        if (!sharesText.isEmpty())
            t[23] = sharesText + QLatin1Char(' ') + ShareUnitText(company);
        t[24] = QStringLiteral("None");
        if (analysis && analysis->sngAvgPayout != 0)
            t[25] = vb::formatSingle(analysis->sngAvgPayout * 100.0f, one);
        // The user lines keep this column's texts; RefreshUserLine may
        // replace them.
        const QStringList before = vb::at(previous, c);
        t[rowUserLine27] = vb::at(before, rowUserLine27);
        t[rowUserLine28] = vb::at(before, rowUserLine28);
        t[28] = vb::formatDate(company.datDataCreated, QStringLiteral("Short Date"));
        t[29] = company.strExchange;
        t[NameIndex] = company.strName;
        table[c] = t;
    }
    // The order matters: RefreshUserLine writes into the stored table, and MarkBestValues reads
    // the finished texts from it.
    m_data.vntData = table;
    RefreshUserLine(coSection4Row4);
    RefreshUserLine(coSection4Row5);
    MarkBestValues();
}

// ---------------------------------------------------------------------------
// User lines

QString ComparisonModel::userLineLabel(int index) const
{
    // An index outside the range, a missing string table and the entries 7 and 10 all give an
    // empty label.
    if (!m_strings || index < FirstUserLine || index > LastUserLine)
        return QString();
    const int id = userLineTexts[index - FirstUserLine];
    return id ? m_strings->LoadString(id) : QString();
}

// Compares exactly, including case. 0 means that the label is not a standard one, which cannot be
// confused with an entry because those start at 6.
int ComparisonModel::FindUserLine(const QString &label) const
{
    if (!m_strings)
        return 0; // no standard labels to match
    for (int index = FirstUserLine; index <= LastUserLine; ++index) {
        if (userLineLabel(index) == label)
            return index;
    }
    return 0;
}

// Same search as FindUserLine with case ignored. RefreshUserLine and NextStandardLine use it, so a
// label typed in other capitals still counts as standard.
int ComparisonModel::findUserLineIgnoringCase(const QString &label) const
{
    if (!m_strings)
        return 0;
    for (int index = FirstUserLine; index <= LastUserLine; ++index) {
        if (QString::compare(userLineLabel(index), label, Qt::CaseInsensitive) == 0)
            return index;
    }
    return 0;
}

int ComparisonModel::rowOfUserObject(int objectCode) const
{
    return objectCode == coSection4Row4 ? rowUserLine27 : objectCode == coSection4Row5 ? rowUserLine28 : -1;
}

// Points into m_data, so a write through it changes the sheet's label directly. Null for an object
// that is not a user line.
QString *ComparisonModel::userLabel(int objectCode)
{
    return objectCode == coSection4Row4 ? &m_data.strField27
           : objectCode == coSection4Row5 ? &m_data.strField28
                                          : nullptr;
}

// Computes the texts of one standard entry and changes nothing in the model. The result has five
// texts whatever the company count, so callers may index it by column. With keepStored, the entry
// the loaded comparison came with returns its stored texts instead of fresh figures.
QStringList ComparisonModel::ComputeUserLine(int entry, int objectCode, bool keepStored) const
{
    QStringList texts(ColumnCount, QString());
    const int row = rowOfUserObject(objectCode);
    const int stored = objectCode == coSection4Row4 ? m_data.enumOrigField27
                       : objectCode == coSection4Row5 ? m_data.enumOrigField28
                                                      : 0;
    const QString one = QStringLiteral("0.0");
    const int count = std::min(m_data.intCompanyCount, ColumnCount);
    for (int c = 0; c < count; ++c) {
        if (keepStored && entry == stored) {
            texts[c] = row >= 0 ? vb::at(vb::at(m_data.vntOrigData, c), row) : QString();
            continue;
        }
        const ZRDCompanyPtr companyPtr = vb::at(m_data.vntCompanies, c);
        if (!companyPtr)
            continue;
        const ZRDCompany &company = *companyPtr;
        QString t;
        switch (entry) {
        // Debt as a percentage of capital: 30 of 120 gives 25.0.
        case 6:
            t = vb::formatSingle(finiteOr0(mdlKDFMisc::SafeDivide(company.sngTotalDebt, company.sngTotalCap) * 100.0),
                                 one);
            break;
        case 8: {
            // sngACS is preferred, with sngCSO in its place when it is 0. The factor 1000 brings
            // shares to the scale of the holdings: 150000 held against 300 shares is 150000 /
            // 300000, shown as 50.0.
            const float shares = company.sngACS != 0 ? company.sngACS : company.sngCSO;
            const float held = shares != 0
                                   ? finiteOr0(mdlKDFMisc::SafeDivide(company.sngInstHoldings, double(shares) * 1000.0)
                                               * 100.0)
                                   : 0.0f;
            t = vb::formatSingle(held, one);
            break;
        }
        case 9: {
            const float lastFour = FourQuarterEPS::CurrentOf(company);
            // Price-earnings ratio over growth in percent: a price of 60 on EPS of 3 is 20, and
            // growth of 0.10 counts as 10, so the cell shows 2.0.
            const double pe = mdlKDFMisc::SafeDivide(company.sngCurPrice, lastFour);
            const float growth = ProjectionLines::Rate(company, ProjectionLines::Line::EPS);
            t = vb::formatSingle(finiteOr0(mdlKDFMisc::SafeDivide(pe, growth * 100.0)), one);
            break;
        }
        case 11: {
            // The latest reported quarter against the same quarter a year
            // before, the current quarter included.
            const float sales = m_value->sngQGrowthRate(company.vntQSales, company.datLatestQEnding,
                                                        company.datLatestQData);
            const float eps = m_value->sngQGrowthRate(company.vntQEPS, company.datLatestQEnding,
                                                      company.datLatestQData);
            // One nonzero growth is enough to show both, as in "12.5-(3.0)"; with both at 0 the
            // cell stays blank.
            if (sales != 0 || eps != 0)
                t = growthText(sales) + QLatin1Char('-') + growthText(eps);
            break;
        }
        default: break;
        }
        // Tested on the text, so a figure that rounds to 0.0 is blanked too. Entry 11 is left out
        // because its text holds two numbers, and a first number of 0 would wipe out the second.
        if ((entry == 6 || entry == 8 || entry == 9) && vb::val(t) == 0)
            t.clear();
        texts[c] = t;
    }
    return texts;
}

// Stores texts and label together for one user line. Columns with empty arrays are skipped, and a
// list that is too short empties the cells it does not reach. Marks stay as they are.
void ComparisonModel::SetUserLine(int row, const QString &label, const QStringList &texts)
{
    for (int c = 0; c < ColumnCount && c < m_data.vntData.size(); ++c) {
        QStringList &column = m_data.vntData[c];
        if (row >= 0 && row < column.size())
            column[row] = vb::at(texts, c);
    }
    if (row == rowUserLine27)
        m_data.strField27 = label;
    else if (row == rowUserLine28)
        m_data.strField28 = label;
}

void ComparisonModel::RefreshUserLine(int objectCode)
{
    const QString *label = userLabel(objectCode);
    const int row = rowOfUserObject(objectCode);
    if (!label || row < 0)
        return;
    // An empty label matches the empty entry, which computes nothing: an
    // unlabelled line is emptied; a label of the user's own keeps its texts.
    const int entry = findUserLineIgnoringCase(*label);
    if (entry == 0)
        return;
    // Computed without the stored texts, so a standard line follows the current company figures.
    const QStringList texts = ComputeUserLine(entry, objectCode, false);
    for (int c = 0; c < ColumnCount && c < m_data.vntData.size(); ++c) {
        QStringList &column = m_data.vntData[c];
        if (row < column.size())
            column[row] = texts[c];
    }
}

// Steps a user line through the standard entries in the order 6, 8, 9, 11 and back to 6, passing
// over the empty entries 7 and 10. ClickSheet calls it for a click in the label column of other
// lines too; there the label is null, nothing is written, and just the redraw request is returned.
SheetRedraw ComparisonModel::NextStandardLine()
{
    const int object = m_current.enumObject;
    QString *label = userLabel(object);
    const QString current = label ? *label : QString();
    int entry = findUserLineIgnoringCase(current);
    if (entry == 0)
        return {}; // a label of the user's own is not stepped
    // An empty label would be found as an empty entry. Treating it as the last one makes the first
    // step lead to entry 6.
    if (current.isEmpty())
        entry = LastUserLine;
    const int next = entry == 6 ? 8 : entry == 8 ? 9 : entry == 9 ? 11 : 6;
    // Stepping round to the entry the comparison was loaded with brings back its stored texts.
    const QStringList texts = ComputeUserLine(next, object, true);
    const int row = rowOfUserObject(object);
    if (label && row >= 0) {
        *label = userLineLabel(next);
        for (int c = 0; c < ColumnCount && c < m_data.vntData.size(); ++c) {
            QStringList &column = m_data.vntData[c];
            if (row < column.size())
                column[row] = texts[c];
        }
        // The marks belonged to the texts just replaced.
        ClearLineMarks(row);
    }
    SheetRedraw redraw;
    redraw.section = 4;
    redraw.companyHeader = true;
    return redraw;
}

// ---------------------------------------------------------------------------
// Marks

float ComparisonModel::MarkValue(const QString &cell) const
{
    const double value = vb::val(cell);
    if (value > 0 && std::isfinite(value))
        return float(value);
    const QString buy = m_strings ? m_strings->LoadString(textBuy) : QString();
    if (!buy.isEmpty() && QString::compare(cell, buy, Qt::CaseInsensitive) == 0)
        return 1;
    return 0;
}

// Marks the highest or lowest value of a row across the first count companies. Ties are all
// marked: 5, 8 and 8 with highest set marks the last two.
void ComparisonModel::MarkBestInRow(bool highest, int row, int count, QVector<QVector<bool>> &marks) const
{
    QVector<float> v(count, 0.0f);
    for (int c = 0; c < count; ++c) {
        float value = MarkValue(m_data.text(c, row));
        if (row == 7) {
            // Line 8 counts the EPS total per dollar of today's price.
            const ZRDCompanyPtr company = vb::at(m_data.vntCompanies, c);
            // A total of 13.43 at a price of 50 counts as about 0.27, so a cheaper share can win
            // with a smaller total.
            value = finiteOr0(mdlKDFMisc::SafeDivide(value, company ? company->sngCurPrice : 0.0f));
        }
        v[c] = value;
    }
    // Starts from the first value that is not 0. Starting from 0 would leave the search for the
    // lowest without a result, since no value here is below it. For 0, 14 and 11 it starts at 14
    // and ends at 11.
    float best = 0;
    for (float value : std::as_const(v)) {
        if (value != 0) {
            best = value;
            break;
        }
    }
    for (int c = 1; c < count; ++c) {
        if (highest ? v[c] > best : (v[c] != 0 && v[c] < best))
            best = v[c];
    }
    for (int c = 0; c < count && c < marks.size(); ++c) {
        // Exact comparison works because best is a copy of one of these values. If no company has
        // a value, best is 0 and the row's old marks are cleared.
        if (row < marks[c].size())
            marks[c][row] = best != 0 && v[c] == best;
    }
}

// Replaces all marks, those set by clicks included. High is best in rows 0 to 7 and 19 to 23, low
// in rows 10 to 15, 24 and 25; the remaining rows, among them the user lines, start unmarked.
void ComparisonModel::MarkBestValues()
{
    const int count = m_data.intCompanyCount;
    QVector<QVector<bool>> marks(std::max(ColumnCount, count), QVector<bool>(EntryCount, false));
    for (int row = 0; row < EntryCount; ++row) {
        if (row <= 7 || (row >= 19 && row <= 23))
            MarkBestInRow(true, row, count, marks);
        else if ((row >= 10 && row <= 15) || row == 24 || row == 25)
            MarkBestInRow(false, row, count, marks);
    }
    m_data.vntSelected = marks;
}

// Takes the company counted from 1, while the arrays count from 0. Mode 0 clears, 1 sets and any
// other value toggles. A position outside the arrays is ignored, which covers columns without
// marks.
void ComparisonModel::SetMark(int row, int company, int mode)
{
    const int c = company - 1;
    if (c < 0 || c >= m_data.vntSelected.size() || row < 0 || row >= m_data.vntSelected[c].size())
        return;
    bool &mark = m_data.vntSelected[c][row];
    mark = mode == 0 ? false : mode == 1 ? true : !mark;
}

void ComparisonModel::ClearLineMarks(int row)
{
    for (int company = 1; company <= ColumnCount; ++company)
        SetMark(row, company, 0);
}

// Handles a click on the current object: x picks the column, and m_current supplies the line. A
// label click steps the user line, a click on a filled company cell toggles its mark. The returned
// value tells the caller what to redraw; an empty one means nothing happened.
SheetRedraw ComparisonModel::ClickSheet(float x)
{
    const int object = m_current.enumObject;
    // These lines take no marks, in step with the rows MarkBestValues passes over. The user lines
    // are not listed, so they can be marked by hand.
    switch (object) {
    case coComparison: case coHeader:
    case coSection1Header: case coSection2Header: case coSection3Header: case coSection4Header:
    case 11: case 12: // lines 9 and 10
    case 19: case 20: case 21: // lines 17 to 19
    case 32: case 33: // lines 29 and 30
        return {};
    default: break;
    }
    if (object < 0 || object > coSection4Row7 || IsCurrentObjectGrayed())
        return {};
    const int column = columnAt(x);
    if (column == -2)
        return {};
    if (column == -1)
        return NextStandardLine();
    SheetRedraw redraw;
    redraw.companyHeader = true;
    if (column + 1 > m_data.intCompanyCount)
        return {};
    const int row = rowOfObject(object);
    // An empty cell cannot be marked. For code 27 and x = 5, the row is 23 and the column 2, so
    // company 3 is toggled and section 4 is redrawn.
    if (!m_data.text(column, row).isEmpty()) {
        SetMark(row, column + 1, 2);
        redraw.section = sectionOfObject(object);
    }
    return redraw;
}
