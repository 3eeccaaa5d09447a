#pragma once

// The analysis data-entry control's held data and every rule that needs no
// widget: the load of a company, the write-back into it, the field texts,
// the reading of typed values with their derivations, the added year and
// the change test. The widget shows these values and calls these rules.
//
// Year index: entry k of every held yearly and strike array belongs to the
// fiscal year intLastFY - k, so entry 0 is the latest fiscal year.
// Units: money amounts (sales, incomes, common equity) are held in millions
// and shown and typed in lngUnit (3 thousands, 6 millions, 9 billions);
// per-share figures, prices and percentages are never scaled.

#include "LoadedFigure.h"
#include "ZRDCompany.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace AnalysisDE {

// Pages of the control.
enum KDFAnalysisDataEntryTabConstants : int {
    tabNoTabs = 0,
    tabEOSData = 1,
    tabROEData = 2,
    tabPriceData = 3,
    tabOptions = 4,
};
enum enumTaxRatePTI : int { TaxRate = 0, PreTaxIncome = 1 };
enum enumComEquityBookValue : int { CommonEquity = 0, BookValue = 1 };
// Action kinds of the tip object.
enum ActionConstants : int { idNothing = 0, idCommand = 1, idCheck = 2 };

// Rows every yearly array holds after a load, and the range of the last
// fiscal year.
constexpr int HeldYears = 10;
constexpr int MinLastFY = 1900;
constexpr int MaxLastFY = 3000;

// The year-grid columns of the three yearly pages.
enum class Column : int {
    EOSSales,
    EOSNetIncome,
    EOSPreTaxIncome,
    EOSTaxRate,
    ROENetIncome,
    ROEEPS,
    ROEComEquity,
    ROEBookValue,
    PriceHigh,
    PriceLow,
    PriceEPS,
    PriceDividend,
};

// The four number formats and the year rows of an edition (0 main, 1
// sibling; any other value is 0).
struct EditionFormats
{
    QString strFmtPerShare;
    QString strFmtPrice;
    QString strFmtPercent;
    QString strFmtAmount;
    int displayYears = 10;
};
EditionFormats formatsFor(int programPlatform);

// Decimals a "0.000"-style format shows: "0.000" -> 3, "0.0" -> 1, "0" -> 0.
int formatDecimals(const QString &format);

// A value rounded to a number of decimals, halves away from zero, as the
// formats show it: (1234.5678, 3) -> 1234.568, (-1.25, 1) -> -1.3.
double roundShown(double value, int decimals);

// A field's text cleaned and written in its format, and the number it then
// shows (rounded to the format's decimals). No number for an empty text,
// a lone "-", a zero, or a text that is no number even read as a fraction:
//   " - " -> "" | "0.000" -> "" | "3/4" in "0.00" -> "0.75", 0.75
//   "1 1/2" in "0.000" -> "1.500" | "-1 1/2" -> "-1.500" | "abc" -> "abc"
//   "0.0004" in "0.000" -> "0.000", 0 (not zero, so not emptied)
//   "5-" -> "-5.00" (a sign after the digits is the number's sign)
struct CleanEntry
{
    QString text;
    std::optional<double> number;
};
CleanEntry FormatEntry(const QString &text, const QString &format);

// Whether a box showing its figure in format, at most maxLength characters
// long, can take a typed text. Nothing (an empty text, a lone "-", a zero)
// fits; a number fits when its text in the format does; a text that is no
// number even read as a fraction cannot be held:
//   "12 1/2" in a 15-character "0.000" box -> Fits ("12.500")
//   "10611612613714415817" in a 20-character "0.000" box -> TooLong
//     ("10611612613714415817.000" is 24 characters)
//   "abc", "1.2.3" -> NotANumber
enum class EntryCheck { Fits, NotANumber, TooLong };
EntryCheck CheckEntry(const QString &text, const QString &format, int maxLength);

// The key rule of every number box, on the text before the key and the
// selected text the key would replace. Returns the key (a character code)
// or 0 when it is refused. Digits, Backspace (8) and blank (32) pass; one
// "." or "/" (never both) unless the selection holds the one there; one
// sign ("-" or "+") in a signed box unless the selection holds it; Enter
// (13) is refused and sets moveToNext; everything else is refused.
int FilterKey(int key, const QString &text, const QString &selected, bool signedBox, bool *moveToNext = nullptr);

// A fiscal-year text accepted: a whole number from 1900 to 3000.
bool CheckYear(const QString &text);

// The year of today (the program clock) minus one.
int DefaultLastFY();

// 10^a / 10^b; UnitFactor(6, 3) = 1000 turns millions into thousands.
double UnitFactor(int a, int b);

// A company data source of a known publisher (blanks removed, any case:
// "S&P", "SP", "ValueLine", "VL").
bool isKnownSource(const QString &strDataSource);

// What a change of the last fiscal year did.
enum class YearEntry { Accepted, Unchanged, Refused };

class AnalysisDEModel
{
public:
    AnalysisDEModel();

    // ---- held data ------------------------------------------------------
    int intLastFY = 0;
    // The end of the last fiscal year: no box shows it, but a new year
    // moves it with intLastFY.
    QDateTime datLastFY;
    double curCurPrice = 0;
    double curHighPrice52W = 0;
    double curLowPrice52W = 0;
    double curCommDiv = 0;
    int lngTaxRatePTI = TaxRate;
    int lngComEqBkVal = CommonEquity;
    int lngUnit = 6;
    QString strCurSymbol = QStringLiteral("$");
    float sngIndusAvgPTI = 0; // percent
    float sngIndusAvgROE = 0; // percent
    bool blnKnownSource = false;

    QVector<double> vntYSales, vntYNetInc, vntYPTI, vntYTaxRate, vntYEPS, vntYComEquity, vntYBookVal,
        vntYShareOust, vntYHigh, vntYLow, vntYDiv, vntYCashFlow, vntYLongTDebt;

    QVector<bool> vntStrikeTaxRate, vntStrikeD2Eq, vntStrikeROE, vntStrikePTI, vntStrikeLowPrice,
        vntStrikePEHigh, vntStrikePELow, vntStrikePayout, vntVNLStrikePEHigh, vntVNLStrikePELow,
        vntAsmtStrikePEHigh, vntAsmtStrikePELow, vntGraphStrike;

    // The edition's formats; setEdition chooses them.
    EditionFormats formats = formatsFor(0);
    void setEdition(int programPlatform) { formats = formatsFor(programPlatform); }

    // The company the held data came from; null before a load or after a
    // load of nothing.
    const ZRDCompanyPtr &company() const { return objCompany; }

    // ---- transfer ---------------------------------------------------------

    // Back to the start state: ten zeros in every yearly array, no strikes,
    // last year's number, TaxRate and CommonEquity, millions, "$".
    void reset();

    // Resets, then copies the company's figures (null: forgets the company).
    // Yearly arrays are padded to ten entries and strike arrays to their
    // record's full length, so every row on screen maps to a stored entry.
    // Repairs: a blank symbol shows "$", a year outside 1900..3000 becomes
    // last year, a unit other than 3, 6, 9 becomes 6; book value and common
    // equity complete each other from the shares outstanding; a zero common
    // dividend is taken from the quarterly dividends.
    void load(const ZRDCompanyPtr &company);

    // Writes the held data into the loaded company and its option and
    // judgement records, and returns that company (null when none is
    // loaded). A record the company does not hold is skipped and named in
    // skippedRecords(); every other record is still written.
    ZRDCompanyPtr writeBack();
    const QStringList &skippedRecords() const { return m_skipped; }

    // True when a write-back would change the loaded company: the same
    // members the write-back writes, compared as it would store them
    // (single precision, missing array entries counting as 0 or False).
    bool wouldChange() const;

    // Shifts every held yearly and strike array one year over its own
    // bounds (YearMove::Shift: the oldest entry drops out, entry 0 becomes
    // 0 or False), raises intLastFY by one and moves datLastFY a year on
    // (mdlKDFMisc::FiscalYearEndAfter). The write-back then moves the rest
    // of what the company keeps by year (the guide's rows, the analysis'
    // averages, the growth rates).
    void addNewYear();

    // ---- fields -----------------------------------------------------------

    // The text a year-grid field shows for row i ("" for 0 or a row the
    // array does not hold).
    QString fieldText(Column column, int row) const;
    // The texts of the single boxes.
    QString currentPriceText() const;
    QString high52WText() const;
    QString low52WText() const;
    QString commDivText() const;
    QString indusAvgPTIText() const;
    QString indusAvgROEText() const;

    // Takes a field's typed text when the field is left and returns the
    // text the field then shows. The widget hands over only a text the user
    // edited (DataEntryWidgets::isEdited): a figure passed through keeps
    // the precision it is held at, and an edited one is stored as typed
    // ("1.2340" over a held 1.2344 stores 1.234). Derivations:
    //  - net income (either page): a positive net income derives the tax
    //    rate from a positive pre-tax income (PreTaxIncome mode) or the
    //    pre-tax income from a positive tax rate (TaxRate mode).
    //  - pre-tax income: the tax rate is derived only when both pre-tax
    //    income and net income are above 0.
    //  - tax rate: a rate above 0 derives the pre-tax income (a rate of 100
    //    gives 0).
    //  - common equity fills a zero book value from the shares; book value
    //    fills a zero common equity.
    QString enterYearly(Column column, int row, const QString &text);

    // The current price; true when it moved a 52-week bound (only when
    // the price held before was above 0).
    QString enterCurrentPrice(const QString &text, bool *boundsMoved = nullptr);
    QString enterHigh52W(const QString &text);
    QString enterLow52W(const QString &text);
    QString enterCommDiv(const QString &text);
    QString enterIndusAvgPTI(const QString &text);
    QString enterIndusAvgROE(const QString &text);

    // A typed last fiscal year: empty gives last year; a refused text keeps
    // the held year.
    YearEntry enterLastFY(const QString &text);
    // One step of a spinner (+1 or -1) within 1900..3000; true when the
    // year moved.
    bool stepLastFY(int step);

    // Choices; each returns true when the held value changed.
    bool setTaxRatePTI(int value);
    bool setComEqBkVal(int value);
    // Units other than 3, 6, 9 are refused (false).
    bool setUnit(int value);

    // The money unit suffix's text id: 63 thousands, 64 millions, 65
    // billions.
    int unitTextId() const;

    // The format a year-grid column shows its figures in.
    QString columnFormat(Column column) const;

private:
    ZRDCompanyPtr objCompany;
    QStringList m_skipped;
    // Years added since the last write-back (writeBack moves what the
    // company keeps by year beside the held arrays, YearMove).
    int m_yearsMoved = 0;

    // The fixed-point and percent figures as loaded: untouched, they go
    // back as stored.
    LoadedFigure m_loadedPrice, m_loadedHigh, m_loadedLow, m_loadedCommDiv, m_loadedIndusAvgPTI,
        m_loadedIndusAvgROE;
    float priceOut() const;
    float highOut() const;
    float lowOut() const;
    float commDivOut() const;
    float indusAvgPTIOut() const;
    float indusAvgROEOut() const;

    QVector<double> *yearly(Column column);
    const QVector<double> *yearly(Column column) const;
    bool scaled(Column column) const;
    QString enterNetIncome(int row, const QString &text);
    QString enterPreTaxIncome(int row, const QString &text);
    QString enterTaxRate(int row, const QString &text);
};

} // namespace AnalysisDE
