/*
 * Holds the data-entry figures of one company apart from the company itself, so typing changes
 * nothing there until write-back. load copies and completes the stored figures, the enter
 * functions turn typed text into held values and update the figures tied to them, and writeBack
 * stores everything in the same company object. Yearly amounts are held in units of 10^6 and
 * converted to the chosen unit only where text is made or read. Added years shift the held arrays
 * at once and are counted, so that writeBack can move the company's other yearly data by the same
 * number. wouldChange compares the held state with the company without writing.
 */
#include "AnalysisDEModel.h"

#include "EntryKeys.h"

#include "mdlKDFMiscNumbers.h"
#include "SafeDivide.h"
#include "VB.h"
#include "YearMove.h"
#include "ZRDClock.h"
#include "mdlKDFMisc.h"
#include "zrdValue.h"

#include <cmath>

namespace AnalysisDE {

namespace {

// Length to which load pads the tax-rate strikes; the other strike arrays take theirs from a
// default-constructed record.
constexpr int StrikeTaxRateLength = 10;

// A single-precision figure kept to four decimals, as the price boxes hold
// them.
double fixedPoint(double value)
{
    // Halves round away from zero. This also removes the tail a float gains when widened: a stored
    // 30.1f reads as 30.1000004 in double and becomes 30.1.
    return std::round(value * 10000.0) / 10000.0;
}

// Rounds to float precision but stays a double, so that a held value can equal a figure stored as
// a float: 0.1 becomes about 0.1000000015. A value that csng cannot convert becomes 0.
double single(double value)
{
    const auto f = vb::csng(value);
    return f ? double(*f) : 0.0;
}

// Only lengthens: an array already longer than n keeps its extra entries.
void pad(QVector<double> &values, int n)
{
    if (values.size() < n)
        values.resize(n, 0.0);
}

void pad(QVector<bool> &values, int n)
{
    if (values.size() < n)
        values.resize(n, false);
}

// Entries missing on either side count as 0, so {1, 2} equals {1, 2, 0} and the padding done by
// load does not look like a change. Both sides are narrowed to float first, so digits beyond
// single precision do not count either.
bool sameDoubles(const QVector<double> &held, const QVector<double> &stored)
{
    const qsizetype n = std::max(held.size(), stored.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (single(vb::at(held, i, 0.0)) != single(vb::at(stored, i, 0.0)))
            return false;
    }
    return true;
}

// As sameDoubles, with a missing entry read as not struck.
bool sameFlags(const QVector<bool> &held, const QVector<bool> &stored)
{
    const qsizetype n = std::max(held.size(), stored.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (vb::at(held, i, false) != vb::at(stored, i, false))
            return false;
    }
    return true;
}

// A held number as its field shows it: "" for 0, else the format's text.
QString showNumber(double value, const QString &format)
{
    // The zero test comes before the rounding, so only an exact 0 gives a blank field; 0.004 at
    // two decimals still goes on to be formatted.
    if (value == 0 || !std::isfinite(value))
        return {};
    return vb::format(roundShown(value, formatDecimals(format)), format).trimmed();
}

// Takes out inner blanks as well as outer ones; the text is passed by value, so the caller's
// string stays as it was.
QString trimmedNoBlanks(QString text)
{
    mdlKDFMisc::ReplaceString(text, QStringLiteral(" "), QString());
    return text.trimmed();
}

} // namespace

// Platform 1 differs from all others in three values: the second format has two decimals instead
// of three, the fourth has one instead of three, and the closing number is 5 instead of 10.
EditionFormats formatsFor(int programPlatform)
{
    if (programPlatform == 1)
        return {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.0"), QStringLiteral("0.0"), 5};
    return {QStringLiteral("0.00"), QStringLiteral("0.000"), QStringLiteral("0.0"), QStringLiteral("0.000"), 10};
}

// Counts the characters behind the first point: "0.000" gives 3 and a format without a point gives
// 0. All of them count, so a format passed here has to end with its decimal digits.
int formatDecimals(const QString &format)
{
    const qsizetype point = format.indexOf(u'.');
    return point < 0 ? 0 : int(format.size() - point - 1);
}

// Rounds halves away from zero, so 2.346 at two decimals gives 2.35. A value that is not finite
// becomes 0.
double roundShown(double value, int decimals)
{
    if (!std::isfinite(value))
        return 0.0;
    const double p = std::pow(10.0, decimals);
    const double r = std::round(value * p) / p;
    // A very large value can overflow when multiplied by p; it is then returned unrounded instead
    // of as infinity.
    return std::isfinite(r) ? r : value;
}

// Reads typed text into the text to show and its number, trying it first as typed and then with a
// fraction turned into a decimal. The number is rounded to the format's decimals, so "5.678" with
// "0.00" gives 5.68 both on screen and in the model. A lone "-" or a zero gives empty text and no
// number; unreadable text comes back without a number.
CleanEntry FormatEntry(const QString &text, const QString &format)
{
    QString t = text.trimmed();
    for (int pass = 0; pass < 2; ++pass) {
        if (t == QLatin1String("-"))
            return {};
        // A sign typed after the digits ("5-") is the number's sign: the
        // key rule lets it stand there.
        std::optional<double> number = vb::toNumber(t);
        if (!number && t.size() > 1 && (t.endsWith(u'-') || t.endsWith(u'+'))) {
            const QString body = t.left(t.size() - 1).trimmed();
            // A body with a sign of its own is refused, so "-5-" is no number, while "5 -" is read
            // as -5.
            if (!body.startsWith(u'-') && !body.startsWith(u'+')) {
                if (const auto unsignedNumber = vb::toNumber(body))
                    number = t.endsWith(u'-') ? -*unsignedNumber : *unsignedNumber;
            }
        }
        if (number) {
            // Zero is shown as a blank, and callers store 0 for the missing number. A figure that
            // only rounds to zero, such as 0.004 at two decimals, passes this test and returns a
            // number that is 0, so callers must allow for both forms.
            if (*number == 0.0)
                return {};
            const double shown = roundShown(*number, formatDecimals(format));
            return {vb::format(shown, format).trimmed(), shown};
        }
        // Blanks are removed only after the conversion, because one may separate the whole number
        // from its fraction, as in "12 1/2". The second pass then reads the result like any other
        // entry.
        if (pass == 0)
            t = trimmedNoBlanks(mdlKDFMisc::FractionTextToDecimal(t));
    }
    // What comes back is the text after the fraction conversion and without blanks, which may
    // differ from what was typed.
    return {t, std::nullopt};
}

// The limit applies to the formatted text and not to what was typed: "1234" with "0.00" becomes
// "1234.00" and counts as seven characters. Entries that come out blank fit whatever the limit.
EntryCheck CheckEntry(const QString &text, const QString &format, int maxLength)
{
    const CleanEntry entry = FormatEntry(text, format);
    if (!entry.number)
        return entry.text.isEmpty() ? EntryCheck::Fits : EntryCheck::NotANumber;
    return entry.text.size() > maxLength ? EntryCheck::TooLong : EntryCheck::Fits;
}

// Returns the key to let through, or 0 when the rule drops it. A code outside 1 to 0xFFFF fits no
// single QChar and is handed on as a null character. moveToNext may be null.
int FilterKey(int key, const QString &text, const QString &selected, bool signedBox, bool *moveToNext)
{
    // The key rule of every figure of the data entries.
    const EntryKeys::FilterResult r = EntryKeys::FilterEntryKey(
        key > 0 && key < 0x10000 ? QChar(key) : QChar(), EntryKeys::EntryKind::Numeric, signedBox, text, selected);
    if (moveToNext)
        *moveToNext = r.moveToNext;
    return r.key.isNull() ? 0 : r.key.unicode();
}

// Both bounds are allowed years; text that is not a number fails.
bool CheckYear(const QString &text)
{
    const auto number = vb::toNumber(text);
    return number && *number >= MinLastFY && *number <= MaxLastFY;
}

// The calendar year before the clock's today: any day in 2025 gives 2024.
int DefaultLastFY()
{
    return ZRDClock::today().year() - 1;
}

// Factor that turns an amount in units of 10^a into units of 10^b. UnitFactor(6, 3) is 1000, so a
// held 5 shows as 5000; swapping the arguments gives the way back.
double UnitFactor(int a, int b)
{
    return mdlKDFMisc::SafeDivide(std::pow(10.0, a), std::pow(10.0, b), true, 0.0);
}

// Blanks are dropped first so that a name written as two words still matches its mark. A mark
// counts anywhere in the text and in either case.
bool isKnownSource(const QString &strDataSource)
{
    QString source = strDataSource;
    mdlKDFMisc::ReplaceString(source, QStringLiteral(" "), QString());
    for (const char *mark : {"S&P", "SP", "ValueLine", "VL"}) {
        if (source.contains(QLatin1String(mark), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------

AnalysisDEModel::AnalysisDEModel()
{
    reset();
}

// The yearly arrays get their full length of zeros, so their rows can be indexed even without a
// company. The strike arrays become empty instead, and stay so for a record the company lacks. The
// formats are not touched.
void AnalysisDEModel::reset()
{
    objCompany.reset();
    m_skipped.clear();
    m_yearsMoved = 0;
    intLastFY = DefaultLastFY();
    datLastFY = QDateTime();
    curCurPrice = curHighPrice52W = curLowPrice52W = curCommDiv = 0;
    // These pairs belong to the company loaded before; left in place, they would be weighed
    // against the next company's figures when those are handed out.
    m_loadedPrice = m_loadedHigh = m_loadedLow = m_loadedCommDiv = LoadedFigure();
    lngTaxRatePTI = TaxRate;
    lngComEqBkVal = CommonEquity;
    lngUnit = 6;
    strCurSymbol = QStringLiteral("$");
    sngIndusAvgPTI = sngIndusAvgROE = 0;
    m_loadedIndusAvgPTI = m_loadedIndusAvgROE = LoadedFigure();
    blnKnownSource = false;
    for (auto *a : {&vntYSales, &vntYNetInc, &vntYPTI, &vntYTaxRate, &vntYEPS, &vntYComEquity, &vntYBookVal,
                    &vntYShareOust, &vntYHigh, &vntYLow, &vntYDiv, &vntYCashFlow, &vntYLongTDebt})
        *a = QVector<double>(HeldYears, 0.0);
    for (auto *a : {&vntStrikeTaxRate, &vntStrikeD2Eq, &vntStrikeROE, &vntStrikePTI, &vntStrikeLowPrice,
                    &vntStrikePEHigh, &vntStrikePELow, &vntStrikePayout, &vntVNLStrikePEHigh,
                    &vntVNLStrikePELow, &vntAsmtStrikePEHigh, &vntAsmtStrikePELow, &vntGraphStrike})
        a->clear();
}

// Keeps the caller's pointer, not a copy of the company, so a later writeBack changes the caller's
// object. With a null company the model stays at its defaults. The copied values are padded and
// checked first, and gaps in equity and book value are filled last.
void AnalysisDEModel::load(const ZRDCompanyPtr &company)
{
    // Nothing of a previous company may survive into this one's fields or
    // write-back, so every held value starts from its default.
    reset();
    if (!company)
        return;
    objCompany = company;
    const ZRDCompany &c = *company;

    // Notes the held value next to the exact float it came from, because rounding to four decimals
    // can lose digits of the stored figure. The out functions pass both to backOut.
    const auto loadFixed = [](double &held, LoadedFigure &loaded, float stored) {
        held = fixedPoint(stored);
        loaded = {held, stored};
    };
    loadFixed(curCurPrice, m_loadedPrice, c.sngCurPrice);
    loadFixed(curHighPrice52W, m_loadedHigh, c.sngHighPrice52W);
    loadFixed(curLowPrice52W, m_loadedLow, c.sngLowPrice52W);
    // The common dividend as stored, else the company's current dividend (a
    // data file fills only that one), else the last four quarters' dividends:
    // the order the analysis page loads it in, so both show the same figure.
    loadFixed(curCommDiv, m_loadedCommDiv,
              c.sngCommDiv != 0   ? c.sngCommDiv
              : c.sngCurDiv != 0 ? c.sngCurDiv
                                 : float(zrdValue().sngCommonDiv(company)));

    // The record stores fractions and the fields show percent: 0.15 is held as 15. Without the
    // record both averages stay at the 0 set by reset.
    if (c.vntJAnalysis) {
        sngIndusAvgPTI = 100.0f * c.vntJAnalysis->sngIndusAvgPTI;
        sngIndusAvgROE = 100.0f * c.vntJAnalysis->sngIndusAvgROE;
        m_loadedIndusAvgPTI = {sngIndusAvgPTI, c.vntJAnalysis->sngIndusAvgPTI};
        m_loadedIndusAvgROE = {sngIndusAvgROE, c.vntJAnalysis->sngIndusAvgROE};
    }
    if (c.vntOption) {
        lngTaxRatePTI = c.vntOption->blnTaxRate ? TaxRate : PreTaxIncome;
        lngComEqBkVal = c.vntOption->blnBookVal ? BookValue : CommonEquity;
        strCurSymbol = c.vntOption->strCurSymbol;
        lngUnit = c.vntOption->intUnit;
    } else {
        // Without options the book value is the chosen figure, unlike the common equity that reset
        // sets; unit and currency symbol keep their values from reset.
        lngTaxRatePTI = TaxRate;
        lngComEqBkVal = BookValue;
    }
    intLastFY = c.intLastFY;
    datLastFY = c.datLastFY;

    vntYSales = c.vntYSales;
    vntYNetInc = c.vntYNetInc;
    vntYPTI = c.vntYPTI;
    vntYTaxRate = c.vntYTaxRate;
    vntYEPS = c.vntYEPS;
    vntYComEquity = c.vntYComEquity;
    vntYBookVal = c.vntYBookVal;
    vntYShareOust = c.vntYShareOust;
    vntYHigh = c.vntYHigh;
    vntYLow = c.vntYLow;
    vntYDiv = c.vntYDiv;
    vntYCashFlow = c.vntYCashFlow;
    vntYLongTDebt = c.vntYLongTDebt;
    // The filling loop below indexes every row up to HeldYears, so short stored arrays must be
    // lengthened first.
    for (auto *a : {&vntYSales, &vntYNetInc, &vntYPTI, &vntYTaxRate, &vntYEPS, &vntYComEquity, &vntYBookVal,
                    &vntYShareOust, &vntYHigh, &vntYLow, &vntYDiv, &vntYCashFlow, &vntYLongTDebt})
        pad(*a, HeldYears);

    // Strike arrays keep their record's length (the stored files pack some
    // of them at five entries); a short one is padded to that length.
    if (c.vntJPrefProc) {
        vntStrikeTaxRate = c.vntJPrefProc->vntStrikeTaxRate;
        pad(vntStrikeTaxRate, StrikeTaxRateLength);
    }
    if (const auto &a = c.vntJAnalysis) {
        // A default record, used here only to learn the normal length of each strike array.
        const ZRDJAnalysis full;
        vntStrikeD2Eq = a->vntStrikeD2Eq;
        vntStrikeROE = a->vntStrikeROE;
        vntStrikePTI = a->vntStrikePTI;
        vntStrikeLowPrice = a->vntStrikeLowPrice;
        vntStrikePEHigh = a->vntStrikePEHigh;
        vntStrikePELow = a->vntStrikePELow;
        vntStrikePayout = a->vntStrikePayout;
        pad(vntStrikeD2Eq, int(full.vntStrikeD2Eq.size()));
        pad(vntStrikeROE, int(full.vntStrikeROE.size()));
        pad(vntStrikePTI, int(full.vntStrikePTI.size()));
        pad(vntStrikeLowPrice, int(full.vntStrikeLowPrice.size()));
        pad(vntStrikePEHigh, int(full.vntStrikePEHigh.size()));
        pad(vntStrikePELow, int(full.vntStrikePELow.size()));
        pad(vntStrikePayout, int(full.vntStrikePayout.size()));
    }
    if (const auto &v = c.vntJVNL) {
        const ZRDJCheckList full;
        vntVNLStrikePEHigh = v->vntStrikePEHigh;
        vntVNLStrikePELow = v->vntStrikePELow;
        pad(vntVNLStrikePEHigh, int(full.vntStrikePEHigh.size()));
        pad(vntVNLStrikePELow, int(full.vntStrikePELow.size()));
    }
    if (const auto &s = c.vntJAssessment) {
        const ZRDJAssessment full;
        vntAsmtStrikePEHigh = s->vntStrikePEHigh;
        vntAsmtStrikePELow = s->vntStrikePELow;
        pad(vntAsmtStrikePEHigh, int(full.vntStrikePEHigh.size()));
        pad(vntAsmtStrikePELow, int(full.vntStrikePELow.size()));
    }
    if (const auto &g = c.vntJGraph) {
        vntGraphStrike = g->vntStrike;
        pad(vntGraphStrike, int(ZRDJGraph().vntStrike.size()));
    }

    if (strCurSymbol.trimmed().isEmpty())
        strCurSymbol = QStringLiteral("$");
    // A year or unit replaced here differs from the stored one, so wouldChange already reports a
    // change right after such a load.
    if (intLastFY < MinLastFY || intLastFY > MaxLastFY)
        intLastFY = DefaultLastFY();
    if (lngUnit != 3 && lngUnit != 6 && lngUnit != 9)
        lngUnit = 6;
    // Equity, book value per share and shares are tied together, and a missing one of the first
    // two is worked out from the others. Equity 500 with 25 shares gives a book value of 20; book
    // value 20 with 25 shares and no equity gives 500. Figures that are present are kept, and with
    // no shares nothing can be derived.
    for (int i = 0; i < HeldYears; ++i) {
        if (vntYBookVal[i] == 0 && vntYShareOust[i] != 0)
            vntYBookVal[i] = mdlKDFMisc::SafeDivide(vntYComEquity[i], vntYShareOust[i], true, 0.0);
        if (vntYComEquity[i] == 0)
            vntYComEquity[i] = vntYBookVal[i] * vntYShareOust[i];
    }
    blnKnownSource = isKnownSource(c.strDataSource);
}

// Writes into the object given to load and returns that same pointer, or null when nothing is
// loaded. Optional records the company lacks are named in m_skipped, which is rebuilt on each
// call.
ZRDCompanyPtr AnalysisDEModel::writeBack()
{
    m_skipped.clear();
    if (!objCompany)
        return nullptr;
    ZRDCompany &c = *objCompany;
    // What the company keeps by year beside the held arrays goes with the
    // years added; the company then stands on the new years, with the last
    // fiscal year as typed.
    YearMove::StoreLastFY(c, m_yearsMoved, intLastFY, datLastFY);
    // The move is now done in the company; without this a second writeBack would move its yearly
    // data again.
    m_yearsMoved = 0;
    c.sngCurPrice = priceOut();
    c.sngHighPrice52W = highOut();
    c.sngLowPrice52W = lowOut();
    // The one held dividend goes into both fields, since load may have taken it from either. They
    // agree from then on, and a company that stored them apart counts as changed in wouldChange.
    c.sngCommDiv = commDivOut();
    c.sngCurDiv = commDivOut();

    if (c.vntOption) {
        c.vntOption->blnTaxRate = lngTaxRatePTI == TaxRate;
        c.vntOption->blnBookVal = lngComEqBkVal == BookValue;
        c.vntOption->intUnit = lngUnit;
    } else {
        m_skipped << QStringLiteral("vntOption");
    }

    // The held arrays were already shifted by addNewYear, so they replace the company's whole
    // arrays after the move above. A stored array shorter than HeldYears grows to that length.
    c.vntYSales = vntYSales;
    c.vntYNetInc = vntYNetInc;
    c.vntYPTI = vntYPTI;
    c.vntYTaxRate = vntYTaxRate;
    c.vntYEPS = vntYEPS;
    c.vntYComEquity = vntYComEquity;
    c.vntYBookVal = vntYBookVal;
    c.vntYShareOust = vntYShareOust;
    c.vntYHigh = vntYHigh;
    c.vntYLow = vntYLow;
    c.vntYDiv = vntYDiv;
    c.vntYCashFlow = vntYCashFlow;
    c.vntYLongTDebt = vntYLongTDebt;

    // A company may lack a judgement record (a new one has no assessment):
    // that record is skipped and the others are still written, so struck
    // years stay with their years after an added year.
    if (c.vntJPrefProc)
        c.vntJPrefProc->vntStrikeTaxRate = vntStrikeTaxRate;
    else
        m_skipped << QStringLiteral("vntJPrefProc");
    if (const auto &a = c.vntJAnalysis) {
        a->sngIndusAvgPTI = indusAvgPTIOut();
        a->sngIndusAvgROE = indusAvgROEOut();
        a->vntStrikeD2Eq = vntStrikeD2Eq;
        a->vntStrikeROE = vntStrikeROE;
        a->vntStrikePTI = vntStrikePTI;
        a->vntStrikeLowPrice = vntStrikeLowPrice;
        a->vntStrikePEHigh = vntStrikePEHigh;
        a->vntStrikePELow = vntStrikePELow;
        a->vntStrikePayout = vntStrikePayout;
    } else {
        m_skipped << QStringLiteral("vntJAnalysis");
    }
    if (const auto &v = c.vntJVNL) {
        v->vntStrikePEHigh = vntVNLStrikePEHigh;
        v->vntStrikePELow = vntVNLStrikePELow;
    } else {
        m_skipped << QStringLiteral("vntJVNL");
    }
    if (const auto &s = c.vntJAssessment) {
        s->vntStrikePEHigh = vntAsmtStrikePEHigh;
        s->vntStrikePELow = vntAsmtStrikePELow;
    } else {
        m_skipped << QStringLiteral("vntJAssessment");
    }
    if (c.vntJGraph)
        c.vntJGraph->vntStrike = vntGraphStrike;
    else
        m_skipped << QStringLiteral("vntJGraph");
    return objCompany;
}

// This and the other out functions give the float to store. writeBack and wouldChange both use
// them, so the comparison is made on exactly what would be written.
float AnalysisDEModel::priceOut() const
{
    return m_loadedPrice.backOut(curCurPrice, float(single(curCurPrice)));
}

float AnalysisDEModel::highOut() const
{
    return m_loadedHigh.backOut(curHighPrice52W, float(single(curHighPrice52W)));
}

float AnalysisDEModel::lowOut() const
{
    return m_loadedLow.backOut(curLowPrice52W, float(single(curLowPrice52W)));
}

float AnalysisDEModel::commDivOut() const
{
    return m_loadedCommDiv.backOut(curCommDiv, float(single(curCommDiv)));
}

// Turns the held percent back into the stored fraction, 15 into 0.15. Multiplying by 100 and
// dividing again in float need not return the same bits, which is why the stored original is kept
// beside it.
float AnalysisDEModel::indusAvgPTIOut() const
{
    return m_loadedIndusAvgPTI.backOut(sngIndusAvgPTI, sngIndusAvgPTI / 100.0f);
}

float AnalysisDEModel::indusAvgROEOut() const
{
    return m_loadedIndusAvgROE.backOut(sngIndusAvgROE, sngIndusAvgROE / 100.0f);
}

// Tells whether writeBack would alter a stored figure, without writing anything. Records the
// company lacks are passed over, just as writeBack skips them, and without a company the answer is
// false. A field added to writeBack needs its comparison here too.
bool AnalysisDEModel::wouldChange() const
{
    if (!objCompany)
        return false;
    const ZRDCompany &c = *objCompany;
    // Exact float comparison is meant here: both sides are in the form in which they are stored.
    if (priceOut() != c.sngCurPrice || highOut() != c.sngHighPrice52W || lowOut() != c.sngLowPrice52W
        || commDivOut() != c.sngCommDiv || commDivOut() != c.sngCurDiv || intLastFY != c.intLastFY
        || datLastFY != c.datLastFY)
        return true;
    if (c.vntOption
        && (c.vntOption->blnTaxRate != (lngTaxRatePTI == TaxRate)
            || c.vntOption->blnBookVal != (lngComEqBkVal == BookValue) || c.vntOption->intUnit != lngUnit))
        return true;
    const std::pair<const QVector<double> *, const QVector<double> *> yearly[] = {
        {&vntYSales, &c.vntYSales},         {&vntYNetInc, &c.vntYNetInc},   {&vntYPTI, &c.vntYPTI},
        {&vntYTaxRate, &c.vntYTaxRate},     {&vntYEPS, &c.vntYEPS},         {&vntYComEquity, &c.vntYComEquity},
        {&vntYBookVal, &c.vntYBookVal},     {&vntYShareOust, &c.vntYShareOust}, {&vntYHigh, &c.vntYHigh},
        {&vntYLow, &c.vntYLow},             {&vntYDiv, &c.vntYDiv},         {&vntYCashFlow, &c.vntYCashFlow},
        {&vntYLongTDebt, &c.vntYLongTDebt},
    };
    // Compared at single precision with missing years as 0, so neither padding nor extra double
    // digits count as an edit. Values filled in by load do count.
    for (const auto &[held, stored] : yearly) {
        if (!sameDoubles(*held, *stored))
            return true;
    }
    if (c.vntJPrefProc && !sameFlags(vntStrikeTaxRate, c.vntJPrefProc->vntStrikeTaxRate))
        return true;
    if (const auto &a = c.vntJAnalysis) {
        if (indusAvgPTIOut() != a->sngIndusAvgPTI || indusAvgROEOut() != a->sngIndusAvgROE
            || !sameFlags(vntStrikeD2Eq, a->vntStrikeD2Eq) || !sameFlags(vntStrikeROE, a->vntStrikeROE)
            || !sameFlags(vntStrikePTI, a->vntStrikePTI) || !sameFlags(vntStrikeLowPrice, a->vntStrikeLowPrice)
            || !sameFlags(vntStrikePEHigh, a->vntStrikePEHigh) || !sameFlags(vntStrikePELow, a->vntStrikePELow)
            || !sameFlags(vntStrikePayout, a->vntStrikePayout))
            return true;
    }
    if (const auto &v = c.vntJVNL) {
        if (!sameFlags(vntVNLStrikePEHigh, v->vntStrikePEHigh) || !sameFlags(vntVNLStrikePELow, v->vntStrikePELow))
            return true;
    }
    if (const auto &s = c.vntJAssessment) {
        if (!sameFlags(vntAsmtStrikePEHigh, s->vntStrikePEHigh) || !sameFlags(vntAsmtStrikePELow, s->vntStrikePELow))
            return true;
    }
    if (c.vntJGraph && !sameFlags(vntGraphStrike, c.vntJGraph->vntStrike))
        return true;
    return false;
}

// Opens a new latest year in the held data only; the company follows at writeBack. Figures and
// strikes must all shift by the same one place, or a struck mark would end up on another year.
void AnalysisDEModel::addNewYear()
{
    intLastFY += 1;
    datLastFY = mdlKDFMisc::FiscalYearEndAfter(datLastFY, 1);
    for (auto *a : {&vntYSales, &vntYNetInc, &vntYPTI, &vntYTaxRate, &vntYEPS, &vntYComEquity, &vntYBookVal,
                    &vntYShareOust, &vntYHigh, &vntYLow, &vntYDiv, &vntYCashFlow, &vntYLongTDebt})
        YearMove::Shift(*a, 1);
    for (auto *a : {&vntStrikeTaxRate, &vntStrikeD2Eq, &vntStrikeROE, &vntStrikePTI, &vntStrikeLowPrice,
                    &vntStrikePEHigh, &vntStrikePELow, &vntStrikePayout, &vntVNLStrikePEHigh,
                    &vntVNLStrikePELow, &vntAsmtStrikePEHigh, &vntAsmtStrikePELow, &vntGraphStrike})
        YearMove::Shift(*a, 1);
    // Adds up over several calls: two years added before a write-back move the company's remaining
    // yearly data by two.
    ++m_yearsMoved;
}

// ---------------------------------------------------------------------------
// Fields

QVector<double> *AnalysisDEModel::yearly(Column column)
{
    // as_const selects the const overload, so the mapping is kept in one place and this function
    // does not call itself. Casting the const away is allowed because this object is not const
    // here.
    return const_cast<QVector<double> *>(std::as_const(*this).yearly(column));
}

// Two pairs of columns share an array: net income appears in two tables, and so do earnings per
// share. An entry in one therefore changes the other as well. A value outside the enumeration
// gives null, which callers check.
const QVector<double> *AnalysisDEModel::yearly(Column column) const
{
    switch (column) {
    case Column::EOSSales: return &vntYSales;
    case Column::EOSNetIncome:
    case Column::ROENetIncome: return &vntYNetInc;
    case Column::EOSPreTaxIncome: return &vntYPTI;
    case Column::EOSTaxRate: return &vntYTaxRate;
    case Column::ROEEPS:
    case Column::PriceEPS: return &vntYEPS;
    case Column::ROEComEquity: return &vntYComEquity;
    case Column::ROEBookValue: return &vntYBookVal;
    case Column::PriceHigh: return &vntYHigh;
    case Column::PriceLow: return &vntYLow;
    case Column::PriceDividend: return &vntYDiv;
    }
    return nullptr;
}

QString AnalysisDEModel::columnFormat(Column column) const
{
    switch (column) {
    case Column::EOSSales:
    case Column::EOSNetIncome:
    case Column::EOSPreTaxIncome:
    case Column::ROENetIncome:
    case Column::ROEComEquity: return formats.strFmtAmount;
    case Column::EOSTaxRate: return formats.strFmtPercent;
    case Column::PriceHigh:
    case Column::PriceLow: return formats.strFmtPrice;
    case Column::ROEEPS:
    case Column::ROEBookValue:
    case Column::PriceEPS:
    case Column::PriceDividend: return formats.strFmtPerShare;
    }
    return formats.strFmtAmount;
}

// Only money totals depend on the unit; prices, per-share figures and percentages do not. These
// are the same columns that columnFormat gives the amount format.
bool AnalysisDEModel::scaled(Column column) const
{
    return (column == Column::EOSSales || column == Column::EOSNetIncome || column == Column::EOSPreTaxIncome
               || column == Column::ROENetIncome || column == Column::ROEComEquity);
}

// Converts for display only and leaves the held figure alone: 12.5 held in units of 10^6 becomes
// 12500 when the unit is 3. An unknown column or row gives empty text.
QString AnalysisDEModel::fieldText(Column column, int row) const
{
    const QVector<double> *values = yearly(column);
    if (!values || row < 0 || row >= values->size())
        return {};
    double value = (*values)[row];
    if (scaled(column))
        value *= UnitFactor(6, lngUnit);
    return showNumber(value, columnFormat(column));
}

QString AnalysisDEModel::currentPriceText() const
{
    return showNumber(curCurPrice, formats.strFmtPrice);
}
QString AnalysisDEModel::high52WText() const
{
    return showNumber(curHighPrice52W, formats.strFmtPrice);
}
QString AnalysisDEModel::low52WText() const
{
    return showNumber(curLowPrice52W, formats.strFmtPrice);
}
QString AnalysisDEModel::commDivText() const
{
    return showNumber(curCommDiv, formats.strFmtPerShare);
}
QString AnalysisDEModel::indusAvgPTIText() const
{
    return showNumber(sngIndusAvgPTI, formats.strFmtPercent);
}
QString AnalysisDEModel::indusAvgROEText() const
{
    return showNumber(sngIndusAvgROE, formats.strFmtPercent);
}

// Stores a typed figure and returns the text the box should now show. Net income, pre-tax income
// and tax rate go to their own functions because each can change another of the three. Text that
// is not a number comes back for display while the held value becomes 0, so a caller that wants to
// refuse it has to use CheckEntry first.
QString AnalysisDEModel::enterYearly(Column column, int row, const QString &text)
{
    switch (column) {
    case Column::EOSNetIncome:
    case Column::ROENetIncome: return enterNetIncome(row, text);
    case Column::EOSPreTaxIncome: return enterPreTaxIncome(row, text);
    case Column::EOSTaxRate: return enterTaxRate(row, text);
    default: break;
    }
    const CleanEntry entry = FormatEntry(text, columnFormat(column));
    QVector<double> *values = yearly(column);
    if (!values || row < 0 || row >= values->size())
        return entry.text;
    double value = entry.number.value_or(0.0);
    // The opposite factor to fieldText: with unit 3, a typed 12500 is held as 12.5.
    if (scaled(column))
        value *= UnitFactor(lngUnit, 6);
    (*values)[row] = single(value);
    // Equity and book value fill each other in only while the other is still 0. Equity 500 on 25
    // shares sets an empty book value to 20; changing the equity to 600 later leaves that 20 in
    // place.
    if (column == Column::ROEComEquity && vntYBookVal[row] == 0 && vb::at(vntYShareOust, row, 0.0) != 0)
        vntYBookVal[row] = mdlKDFMisc::SafeDivide(vntYComEquity[row], vntYShareOust[row], true, 0.0);
    if (column == Column::ROEBookValue && vntYComEquity[row] == 0)
        vntYComEquity[row] = vntYBookVal[row] * vb::at(vntYShareOust, row, 0.0);
    return entry.text;
}

// Net income, pre-tax income and tax rate: the typed figure in the unit
// shown, held in the company's unit at single precision. Only an edited box
// comes here (DataEntryWidgets::isEdited), and what it holds is taken as
// typed, also where it shows the same as the figure held.
namespace {
struct Typed
{
    CleanEntry entry;
    double value = 0; // in the held unit, single precision
};

// toShown is the factor from held to shown, so it is divided out: 12500 with a factor of 1000 is
// held as 12.5. Percentages pass 1.0. Text without a number gives 0.
Typed readTyped(const QString &text, const QString &format, double toShown)
{
    Typed t;
    t.entry = FormatEntry(text, format);
    t.value = single(mdlKDFMisc::SafeDivide(t.entry.number.value_or(0.0), toShown, true, 0.0));
    return t;
}
} // namespace

// The chosen entry mode decides which of the other two figures follows. With pre-tax income as the
// entered figure, net 75 on pre-tax 100 sets the rate to 25; with the tax rate entered, net 75 at
// 25 percent sets the pre-tax income to 100. A zero or a loss leaves both as they are.
QString AnalysisDEModel::enterNetIncome(int row, const QString &text)
{
    // All three arrays are checked, not only the edited one, because the derived figure is written
    // to the same row.
    if (row < 0 || row >= vntYNetInc.size() || row >= vntYPTI.size() || row >= vntYTaxRate.size())
        return FormatEntry(text, formats.strFmtAmount).text;
    const Typed t = readTyped(text, formats.strFmtAmount, UnitFactor(6, lngUnit));
    vntYNetInc[row] = t.value;
    if (t.value > 0) {
        if (lngTaxRatePTI == PreTaxIncome && vntYPTI[row] > 0) {
            const double r = mdlKDFMisc::SafeDivide(vntYNetInc[row], vntYPTI[row], true, 0.0);
            vntYTaxRate[row] = 100.0 * (1.0 - r);
        } else if (lngTaxRatePTI == TaxRate && vntYTaxRate[row] > 0) {
            const double rate = 0.01 * float(vntYTaxRate[row]);
            vntYPTI[row] = mdlKDFMisc::SafeDivide(vntYNetInc[row], 1.0 - rate, true, 0.0);
        }
    }
    return t.entry.text;
}

QString AnalysisDEModel::enterPreTaxIncome(int row, const QString &text)
{
    if (row < 0 || row >= vntYNetInc.size() || row >= vntYPTI.size() || row >= vntYTaxRate.size())
        return FormatEntry(text, formats.strFmtAmount).text;
    const Typed t = readTyped(text, formats.strFmtAmount, UnitFactor(6, lngUnit));
    vntYPTI[row] = t.value;
    // A rate from a loss or from no income would be meaningless (a loss of
    // 2 on a pre-tax 20 would read as a 110 % tax rate), so the rate is
    // derived from a positive net income only and otherwise kept.
    if (t.value > 0 && vntYNetInc[row] > 0) {
        const double r = mdlKDFMisc::SafeDivide(vntYNetInc[row], vntYPTI[row], true, 0.0);
        vntYTaxRate[row] = 100.0 * (1.0 - r);
    }
    return t.entry.text;
}

QString AnalysisDEModel::enterTaxRate(int row, const QString &text)
{
    if (row < 0 || row >= vntYNetInc.size() || row >= vntYPTI.size() || row >= vntYTaxRate.size())
        return FormatEntry(text, formats.strFmtPercent).text;
    const Typed t = readTyped(text, formats.strFmtPercent, 1.0);
    vntYTaxRate[row] = t.value;
    // Net 75 at a typed 25 percent gives a pre-tax income of 100, in either entry mode. A blank or
    // zero rate keeps the pre-tax income; at 100 percent the divisor is 0, which is left to
    // SafeDivide.
    if (t.value > 0)
        vntYPTI[row] = mdlKDFMisc::SafeDivide(vntYNetInc[row], 1.0 - 0.01 * t.value, true, 0.0);
    return t.entry.text;
}

// Stores the price and widens the 52-week range when the price falls outside it. With a price of
// 30 and a range of 22 to 33, typing 35 raises the high to 35 and sets boundsMoved, which tells
// the caller that a range field needs showing again. boundsMoved may be null.
QString AnalysisDEModel::enterCurrentPrice(const QString &text, bool *boundsMoved)
{
    if (boundsMoved)
        *boundsMoved = false;
    const CleanEntry entry = FormatEntry(text, formats.strFmtPrice);
    const double previous = curCurPrice;
    // Both forms of zero are caught here: no number at all, and a number that rounded to 0. The
    // range is left alone, so clearing the price cannot pull the low down to 0.
    if (!entry.number || *entry.number == 0) {
        curCurPrice = 0;
        return entry.text;
    }
    curCurPrice = fixedPoint(single(*entry.number));
    // The range follows only when a price was already there. The first price typed, or one typed
    // after the field was cleared, leaves high and low as they are.
    if (previous > 0) {
        bool moved = false;
        if ((curCurPrice > 0 && curHighPrice52W == 0) || curCurPrice > curHighPrice52W) {
            moved = moved || curHighPrice52W != curCurPrice;
            curHighPrice52W = curCurPrice;
        }
        // A low of 0 means none was entered. No positive price lies below it, so it needs its own
        // test to be filled.
        if ((curCurPrice > 0 && curLowPrice52W == 0) || curCurPrice < curLowPrice52W) {
            moved = moved || curLowPrice52W != curCurPrice;
            curLowPrice52W = curCurPrice;
        }
        if (boundsMoved)
            *boundsMoved = moved;
    }
    return entry.text;
}

namespace {
// Stores the figure at four decimals, with 0 for blank or unreadable text. High and low entered
// this way are not compared with the current price or with each other.
QString enterFixed(double &held, const QString &text, const QString &format)
{
    const CleanEntry entry = FormatEntry(text, format);
    held = fixedPoint(single(entry.number.value_or(0.0)));
    return entry.text;
}
} // namespace

QString AnalysisDEModel::enterHigh52W(const QString &text)
{
    return enterFixed(curHighPrice52W, text, formats.strFmtPrice);
}
QString AnalysisDEModel::enterLow52W(const QString &text)
{
    return enterFixed(curLowPrice52W, text, formats.strFmtPrice);
}
QString AnalysisDEModel::enterCommDiv(const QString &text)
{
    return enterFixed(curCommDiv, text, formats.strFmtPerShare);
}
// Held as the percent typed, without the four-decimal rounding of the prices; indusAvgPTIOut makes
// the fraction.
QString AnalysisDEModel::enterIndusAvgPTI(const QString &text)
{
    const CleanEntry entry = FormatEntry(text, formats.strFmtPercent);
    sngIndusAvgPTI = float(single(entry.number.value_or(0.0)));
    return entry.text;
}
QString AnalysisDEModel::enterIndusAvgROE(const QString &text)
{
    const CleanEntry entry = FormatEntry(text, formats.strFmtPercent);
    sngIndusAvgROE = float(single(entry.number.value_or(0.0)));
    return entry.text;
}

// Blank text stands for the default year. A refused entry leaves the held year unchanged.
// Accepting one only renames the latest year: no array is shifted and datLastFY keeps its date,
// unlike addNewYear.
YearEntry AnalysisDEModel::enterLastFY(const QString &text)
{
    const QString t = text.trimmed().isEmpty() ? QString::number(DefaultLastFY()) : text.trimmed();
    if (!CheckYear(t))
        return YearEntry::Refused;
    const int year = int(*vb::toNumber(t));
    if (year == intLastFY)
        return YearEntry::Unchanged;
    intLastFY = year;
    return YearEntry::Accepted;
}

// Only the sign of step counts: 5 moves one year up, and 0 or less one year down. At either bound
// the year stays and the result is false. Like enterLastFY, this shifts no figures.
bool AnalysisDEModel::stepLastFY(int step)
{
    const int year = intLastFY + (step > 0 ? 1 : -1);
    if (year < MinLastFY || year > MaxLastFY)
        return false;
    intLastFY = year;
    return true;
}

// The result is true only for a real change, so false covers both a refused value and the one
// already set. No figure is recalculated; the new mode takes effect at the next net income entry.
bool AnalysisDEModel::setTaxRatePTI(int value)
{
    if (value != TaxRate && value != PreTaxIncome)
        return false;
    const bool changed = value != lngTaxRatePTI;
    lngTaxRatePTI = value;
    return changed;
}

bool AnalysisDEModel::setComEqBkVal(int value)
{
    if (value != CommonEquity && value != BookValue)
        return false;
    const bool changed = value != lngComEqBkVal;
    lngComEqBkVal = value;
    return changed;
}

// Held amounts stay in units of 10^6, so a new unit changes only how fields are shown and read;
// fields on screen must be filled again afterwards.
bool AnalysisDEModel::setUnit(int value)
{
    if (value != 3 && value != 6 && value != 9)
        return false;
    const bool changed = value != lngUnit;
    lngUnit = value;
    return changed;
}

// Units 3, 6 and 9 map to texts 63, 64 and 65.
int AnalysisDEModel::unitTextId() const
{
    return lngUnit == 3 ? 63 : lngUnit == 9 ? 65 : 64;
}

} // namespace AnalysisDE
