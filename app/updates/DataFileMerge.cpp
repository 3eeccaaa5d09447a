#include "DataFileMerge.h"

#include "ExchangeCarriage.h"
#include "FourQuarterEPS.h"
#include "Localizer.h"
#include "ProjectionLines.h"
#include "SafeDivide.h"
#include "VB.h"
#include "YearMove.h"

#include <cmath>
#include <iterator>

namespace DataFileMerge {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The fixed-point tolerance of the EPS test: four decimals.
double toFourDecimals(double value)
{
    return std::round(value * 10000.0) / 10000.0;
}

bool isZero(double value)
{
    return value == 0.0;
}

bool isZero(const QDateTime &value)
{
    return !value.isValid() || vb::isZeroDate(value);
}

// The array padded to its full length, so that every period has a slot.
template <typename T>
QVector<T> padded(QVector<T> values, int length)
{
    if (values.size() < length)
        values.resize(length);
    return values;
}

double fileElement(const QVector<double> &values, int i)
{
    return vb::at(values, i, 0.0);
}

// Pre-tax income where the file lacks it: net income grossed up by the tax
// rate (a percentage).
double derivedPTI(double pti, double netIncome, double taxRate)
{
    if (!isZero(pti))
        return pti;
    return mdlKDFMisc::SafeDivide(netIncome, 1.0 - 0.01 * taxRate);
}

// Tax rate where the file lacks it, from net and pre-tax income; a loss
// gives a negative rate (-25 for -25 on 100).
double derivedTaxRate(double taxRate, double netIncome, double pti)
{
    if (!isZero(taxRate))
        return taxRate;
    const double r = mdlKDFMisc::SafeDivide(netIncome, pti);
    return r > 0 ? (1.0 - r) * 100.0 : r * 100.0;
}

// Periods from the stored date to the file's date ("q" or "m"); positive
// when the file is later.
qint64 periodsNewer(const QString &interval, const QDateTime &stored, const QDateTime &file)
{
    return vb::dateDiff(interval, stored, file);
}

QString symbolSuffix(const ZRDCompany &stored)
{
    const QString symbol = stored.strSymbol.trimmed();
    return symbol.isEmpty() ? QString() : QStringLiteral("  - (") + symbol + QLatin1Char(')');
}

} // namespace

QString detailsText(const ZRDCompany &imported, const ZRDCompany &stored, const Localizer &localizer)
{
    const QString indent = QStringLiteral("  ");
    return localizer.LoadString(309, QStringLiteral("Details are:")) + CrLf + indent
        + localizer.LoadString(310, QStringLiteral("Company FY =")) + QLatin1Char(' ')
        + QString::number(stored.intLastFY) + CrLf + indent
        + localizer.LoadString(311, QStringLiteral("Datafile EPS =")) + QLatin1Char(' ')
        + vb::format(float(vb::at(imported.vntYEPS, 0, 0.0)), QStringLiteral("0.00")) + CrLf + indent
        + localizer.LoadString(312, QStringLiteral("Company EPS =")) + QLatin1Char(' ')
        + vb::format(float(vb::at(stored.vntYEPS, 0, 0.0)), QStringLiteral("0.00")) + CrLf + indent
        + localizer.LoadString(313, QStringLiteral("Split Ratio =")) + QLatin1Char(' ')
        + vb::format(imported.sngSplitRatio, QStringLiteral("0.00")) + CrLf + CrLf;
}

QString headingText(const ZRDCompany &imported, const ZRDCompany &stored, const Localizer &localizer)
{
    const QString title =
        (localizer.LoadString(314, QStringLiteral("Inconsistent data encountered while updating"))
         + QLatin1Char(' ') + stored.strName)
            .trimmed();
    return title + symbolSuffix(stored) + CrLf + CrLf + detailsText(imported, stored, localizer);
}

QString mismatchText(const ZRDCompany &imported, const ZRDCompany &stored, const Localizer &localizer)
{
    return headingText(imported, stored, localizer)
        + localizer.LoadString(315, QStringLiteral("The datafile EPS does not match the company EPS.")) + CrLf
        + CrLf + localizer.LoadString(316, QStringLiteral("Click Yes to update company or No to not update."));
}

QString outOfRangeText(const ZRDCompany &imported, const ZRDCompany &stored, const Localizer &localizer)
{
    return headingText(imported, stored, localizer)
        + localizer.LoadString(317, QStringLiteral("Cannot update company as the datafile is either too old or "
                                                   "too new."))
        + CrLf
        + localizer.LoadString(318, QStringLiteral("The problem could be that the datafiles are not the most "
                                                   "recent or the company in the database is too old."))
        + CrLf + localizer.LoadString(319, QStringLiteral("Click OK to continue."));
}

QString replaceAllText(const ZRDCompany &stored)
{
    return QStringLiteral("Would you like to replace ALL data in ") + stored.strName + symbolSuffix(stored)
        + QLatin1Char('\r')
        + QStringLiteral("(This will replace the judgment for this company with the data file's; what a data "
                         "file cannot hold is kept)");
}

int AskReplaceAll(const ZRDCompany &imported, const ZRDCompany &stored, AskMode mode, Prompter &prompter,
                  const Localizer &localizer)
{
    if (mode == AskMode::OutOfRange) {
        prompter.tellOutOfRange(outOfRangeText(imported, stored, localizer));
    } else if (prompter.askUpdateAnyway(mismatchText(imported, stored, localizer))) {
        return MergeSameYear;
    }
    return prompter.askReplaceAll(replaceAllText(stored)) ? ReplaceAll : LeaveUnchanged;
}

int CompareWithImported(const ZRDCompany &imported, const ZRDCompany &stored, Prompter &prompter,
                        const Localizer &localizer)
{
    const float ef0 = float(vb::at(imported.vntYEPS, 0, 0.0));
    const float ef1 = float(vb::at(imported.vntYEPS, 1, 0.0));
    const float es0 = float(vb::at(stored.vntYEPS, 0, 0.0));

    if (imported.intLastFY == stored.intLastFY) {
        const double tolerance = toFourDecimals(ef0 > 0.5f ? std::fabs(double(ef0) * 0.05) : 1.0);
        if (std::fabs(double(ef0 - es0)) > tolerance)
            return AskReplaceAll(imported, stored, AskMode::SameYear, prompter, localizer);
        return MergeSameYear;
    }
    if (imported.intLastFY == stored.intLastFY + 1) {
        const double tolerance = toFourDecimals(ef1 > 0.5f ? 0.05 * double(ef1) : 1.0);
        if (std::fabs(double(ef1 - es0)) > tolerance) {
            const int answer = AskReplaceAll(imported, stored, AskMode::OneYearNewer, prompter, localizer);
            return answer != MergeSameYear ? answer : MergeNewYear;
        }
        return MergeNewYear;
    }
    return AskReplaceAll(imported, stored, AskMode::OutOfRange, prompter, localizer);
}

void MergeYearlyData(const ZRDCompany &imported, ZRDCompany &stored, bool fullUpdate)
{
    constexpr int Years = ZRDCompany::YearCount;
    const ZRDCompany &f = imported;
    QVector<double> *const arrays[] = {&stored.vntYSales,  &stored.vntYNetInc,    &stored.vntYPTI,
                                       &stored.vntYTaxRate, &stored.vntYComEquity, &stored.vntYBookVal,
                                       &stored.vntYHigh,   &stored.vntYLow,       &stored.vntYEPS,
                                       &stored.vntYDiv,    &stored.vntYLongTDebt, &stored.vntYShareOust,
                                       &stored.vntYCashFlow};
    for (QVector<double> *array : arrays)
        *array = padded(*array, Years);

    for (int i = 0; i < Years; ++i) {
        const double netInc = fileElement(f.vntYNetInc, i);
        const double pti = fileElement(f.vntYPTI, i);
        const double tax = fileElement(f.vntYTaxRate, i);
        const double shares = fileElement(f.vntYShareOust, i);
        const double book = fileElement(f.vntYBookVal, i);
        const double values[] = {
            fileElement(f.vntYSales, i),
            netInc,
            derivedPTI(pti, netInc, tax),
            derivedTaxRate(tax, netInc, pti),
            // The file's own equity figures are not used: shares times book
            // value per share, or the current share count where the year has
            // none.
            !isZero(shares) ? shares * book : book * double(f.sngCSO),
            book,
            fileElement(f.vntYHigh, i),
            fileElement(f.vntYLow, i),
            fileElement(f.vntYEPS, i),
            fileElement(f.vntYDiv, i),
            fileElement(f.vntYLongTDebt, i),
            shares,
            fileElement(f.vntYCashFlow, i),
        };
        for (size_t a = 0; a < std::size(arrays); ++a) {
            QVector<double> &target = *arrays[a];
            if (isZero(target[i]) || fullUpdate)
                target[i] = values[a];
        }
    }
}

void MergeQuarterlyData(const ZRDCompany &imported, ZRDCompany &stored, bool fullUpdate, enumDataFile format)
{
    using C = ZRDCompany;
    constexpr int Quarters = C::QuarterCount;
    const ZRDCompany &f = imported;
    QVector<double> C::*const members[] = {&C::vntQCSO, &C::vntQSales,  &C::vntQDeprec, &C::vntQDiv,
                                           &C::vntQEPS, &C::vntQNetInc, &C::vntQPTI,    &C::vntQTaxRate};
    QVector<double> *numbers[std::size(members)];
    // The quarters the file's format has lines for; the file's other
    // quarters are 0 because it cannot hold them, and are never taken.
    ExchangeCarriage::Span carried[std::size(members)];
    for (size_t a = 0; a < std::size(members); ++a) {
        numbers[a] = &(stored.*members[a]);
        *numbers[a] = padded(*numbers[a], Quarters);
        carried[a] = ExchangeCarriage::CarriedElements(format, members[a], f);
    }
    const ExchangeCarriage::Span carriedExDiv = ExchangeCarriage::CarriedElements(format, &C::vntQExDiv, f);
    stored.vntQExDiv = padded(stored.vntQExDiv, Quarters);

    // Align the stored quarters with the file's: a newer file moves the
    // stored history older (a file a whole history newer leaves nothing of
    // it); an older file puts its quarters on the stored quarters they
    // belong to, so quarters are never merged into the wrong period.
    const qint64 n = periodsNewer(QStringLiteral("q"), stored.datLatestQData, f.datLatestQData);
    qint64 offset = 0;
    if (n >= 1) {
        const int count = int(qMin<qint64>(n, Quarters));
        for (QVector<double> *array : numbers)
            *array = ShiftArray(*array, count, Quarters, 0.0);
        stored.vntQExDiv = ShiftArray(stored.vntQExDiv, count, Quarters, QDateTime());
        stored.datLatestQData = f.datLatestQData;
    } else if (n < 0) {
        offset = -n;
    }

    for (int i = 0; i < Quarters && i + offset < Quarters; ++i) {
        const int t = int(i + offset);
        const double netInc = fileElement(f.vntQNetInc, i);
        const double pti = fileElement(f.vntQPTI, i);
        const double tax = fileElement(f.vntQTaxRate, i);
        for (size_t a = 0; a < std::size(numbers); ++a) {
            QVector<double> &target = *numbers[a];
            if (!carried[a].contains(i) || !(isZero(target[t]) || fullUpdate))
                continue;
            if (members[a] == &C::vntQPTI)
                target[t] = derivedPTI(pti, netInc, tax);
            else if (members[a] == &C::vntQTaxRate)
                target[t] = derivedTaxRate(tax, netInc, pti);
            else
                target[t] = fileElement(f.*members[a], i);
        }
        if (carriedExDiv.contains(i) && (isZero(stored.vntQExDiv[t]) || fullUpdate))
            stored.vntQExDiv[t] = vb::at(f.vntQExDiv, i, QDateTime());
    }

    if (periodsNewer(QStringLiteral("q"), stored.datLatestQEnding, f.datLatestQEnding) >= 0)
        stored.datLatestQEnding = f.datLatestQEnding;
}

void MergeMonthlyPrices(const ZRDCompany &imported, ZRDCompany &stored, bool fullUpdate, enumDataFile format)
{
    constexpr int Months = ZRDCompany::MonthCount;
    const ExchangeCarriage::Span carried =
        ExchangeCarriage::CarriedElements(format, &ZRDCompany::vntMPrice, imported);
    stored.vntMPrice = padded(stored.vntMPrice, Months);
    const qint64 n = periodsNewer(QStringLiteral("m"), stored.datLatestMData, imported.datLatestMData);
    qint64 offset = 0;
    if (n >= 1) {
        stored.vntMPrice = ShiftArray(stored.vntMPrice, int(qMin<qint64>(n, Months)), Months, 0.0);
        stored.datLatestMData = imported.datLatestMData;
    } else if (n < 0) {
        offset = -n;
    }
    for (int i = 0; i < Months && i + offset < Months; ++i) {
        double &target = stored.vntMPrice[int(i + offset)];
        if (carried.contains(i) && (isZero(target) || fullUpdate))
            target = fileElement(imported.vntMPrice, i);
    }
}

namespace {

// The stored field takes the file's value where the file's format carries
// the field; a field it has no line for (the four-quarter EPS of a KDF
// file) keeps the stored value, whatever the read left there.
template <typename T>
void take(const ZRDCompany &file, ZRDCompany &stored, T ZRDCompany::*member, enumDataFile format)
{
    if (ExchangeCarriage::Carries(format, member))
        stored.*member = file.*member;
}

} // namespace

void MergeCompanyFields(const ZRDCompany &imported, ZRDCompany &stored, bool fullUpdate,
                        const QString &estimatesNote, enumDataFile format)
{
    using C = ZRDCompany;
    const ZRDCompany &f = imported;
    ZRDCompany &s = stored;

    // The price only from a file at least a day newer; the P/E follows the
    // price (and becomes 0 when there was no stored price to scale from).
    const bool priceTaken = vb::dateDiff(QStringLiteral("d"), s.datDataUpdated, f.datDataUpdated) > 0;
    if (priceTaken) {
        const double ratio = mdlKDFMisc::SafeDivide(double(f.sngCurPrice), double(s.sngCurPrice));
        s.sngCurPrice = f.sngCurPrice;
        s.sngCurPE = float(double(s.sngCurPE) * ratio);
    }

    for (float C::*member :
         {&C::sngCSO, &C::sngACS, &C::sngPSO, &C::sngAPS, &C::sngLatestQRev, &C::sngYearAgoQRev, &C::sngLatestQEPS,
          &C::sngYearAgoQEPS, &C::sngLowPrice52W, &C::sngHighPrice52W, &C::sngTotalAssets, &C::sngTotalCap,
          &C::sngTotalDebt, &C::sngInsideOwnership, &C::sngInstHoldings, &C::sngPrefStock, &C::sngCurDiv,
          &C::sngPrefDiv, &C::sngEPSNextYearEst, &C::sngEPSACE5YrEst, &C::sngEPSACE5YrProjGr, &C::sngSPRating,
          &C::sngSplitRatio})
        take(f, s, member, format);
    for (QString C::*member : {&C::strVLPage, &C::strVLFinRating, &C::strVLTimeliness, &C::strVLSafety})
        take(f, s, member, format);
    take(f, s, &C::sngBeta, format);

    for (QString C::*member : {&C::strSPStockRank, &C::strAddress1, &C::strPhoneNumber, &C::strContactName}) {
        if (!(f.*member).isEmpty() && ExchangeCarriage::Carries(format, member))
            s.*member = f.*member;
    }

    // Updating twice from one file appends its note once.
    const QString &note = estimatesNote;
    if (!note.isEmpty() && s.strNotes.right(note.size()).compare(note, Qt::CaseInsensitive) != 0)
        s.strNotes = s.strNotes + QLatin1Char(' ') + note;

    MergeYearlyData(f, s, fullUpdate);
    const ZRDCompany before = s;
    MergeQuarterlyData(f, s, fullUpdate, format);
    MergeMonthlyPrices(f, s, fullUpdate, format);
    // A format without the four-quarter EPS leaves the stored figure; the
    // quarters that came in set it by the rule a data entry keeps.
    if (!ExchangeCarriage::Carries(format, &C::sngLatestQEPS))
        s.sngLatestQEPS = FourQuarterEPS::AfterQuartersChanged(before, s);

    if (s.intLastFY == f.intLastFY) {
        // The same fiscal year as the file dates it: named anew, no year
        // added, so the guide keeps its place beside its start.
        YearMove::StoreLastFY(s, 0, f.intLastFY, f.datLastFY);
    } else {
        // A new year: ShiftOneYear has moved every row and the guide.
        s.datLastFY = f.datLastFY;
        s.intLastFY = f.intLastFY;
    }
    if (priceTaken)
        s.datDataUpdated = f.datDataUpdated;
    s.datDataCreated = f.datDataCreated;
}

void ShiftOneYear(ZRDCompany &stored)
{
    YearMove::MoveYearlyRows(stored, 1, YearMove::Afresh::Nothing);
}

void MergeKeepingTheStudy(const ZRDCompany &imported, ZRDCompany &stored, bool newYear, bool fullUpdate,
                          const QString &estimatesNote, enumDataFile format)
{
    const ProjectionLines::StudyAcrossFigures study(stored);
    if (newYear)
        ShiftOneYear(stored);
    MergeCompanyFields(imported, stored, fullUpdate, estimatesNote, format);
    study.Follow(stored, newYear);
}

} // namespace DataFileMerge
