#pragma once

// The values the graph data-entry control edits, and the rules that move
// them: the load from a company with its repairs, the write-back, the quarter
// arithmetic, the unit scaling, the field texts, the row captions of the
// quarterly page, and the shifts that adding a year or a quarter makes. None
// of it touches a widget, so the rules test without a window.
//
// Money amounts and share counts are held in millions whatever the company's
// unit; the unit (3 thousands, 6 millions, 9 billions) only sets how they are
// shown and typed. Yearly arrays hold 10 elements (0 the last fiscal year),
// quarterly arrays 36 (0 the quarter of datLatestQData).

#include "ZRDCompany.h"

#include <QColor>
#include <QtCore/qnamespace.h>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace graphde {

inline constexpr int YearRows = 10;
inline constexpr int QuarterSlots = 36;
inline constexpr int QuarterRows = 9;

// Texts by number ("" when the table has none).
using StringSource = std::function<QString(int)>;

// The held copy of every company value the pages edit.
struct GraphDEValues
{
    QString m_strName, m_strSymbol, m_strExchange, m_strIndustry, m_strDataSource;
    float m_sngCurPrice = 0, m_sngHighPrice52W = 0, m_sngLowPrice52W = 0;
    float m_sngTotalDebt = 0, m_sngTotalCap = 0;
    float m_sngInsideOwnership = 0; // a fraction: 0.125 is 12.5 %
    float m_sngInstHoldings = 0;
    float m_sngCSO = 0, m_sngACS = 0, m_sngPSO = 0, m_sngAPS = 0;
    int m_intLastFY = 0;
    QDateTime m_datLastFY;
    QDateTime m_datLatestQEnding; // the quarter in the top row of the quarterly page
    QDateTime m_datLatestQData;   // the quarter element 0 of every quarterly array belongs to
    QDateTime m_datLastStudied;
    QString m_strCurSymbol = QStringLiteral("$");
    int m_intUnit = 6;
    int m_intReportPeriod = 0; // 0 quarterly, 1 semi-annual

    QVector<double> m_vntYBookVal, m_vntYCashFlow, m_vntYComEquity, m_vntYDiv, m_vntYEPS, m_vntYHigh,
        m_vntYLongTDebt, m_vntYLow, m_vntYNetInc, m_vntYPTI, m_vntYSales, m_vntYShareOust, m_vntYTaxRate;
    QVector<double> m_vntQCSO, m_vntQDeprec, m_vntQDiv, m_vntQEPS, m_vntQNetInc, m_vntQPTI, m_vntQSales,
        m_vntQTaxRate;
    QVector<QDateTime> m_vntQExDiv;

    // Struck years of the judgement records, moved with the years.
    QVector<bool> m_vntPrefProcStrikeTaxRate;
    QVector<bool> m_vntAnalysisStrikeD2Eq, m_vntAnalysisStrikeROE, m_vntAnalysisStrikePTI,
        m_vntAnalysisStrikeLowPrice, m_vntAnalysisStrikePEHigh, m_vntAnalysisStrikePELow,
        m_vntAnalysisStrikePayout;
    QVector<bool> m_vntCheckListStrikePEHigh, m_vntCheckListStrikePELow;
    QVector<bool> m_vntAssessmentStrikePEHigh, m_vntAssessmentStrikePELow;
    QVector<bool> m_vntGraphStrike;

    // Years added since the values were last written back: what the
    // company keeps by year beside the held values moves as they are
    // written (YearMove::MoveKeptByYear).
    int m_yearsMoved = 0;

    // Every held value at its default: last year's 31 December, today as the
    // study date, zeros, "$", millions. The reporting period is kept.
    void reset();

    QVector<QVector<double> *> yearlyArrays();
    QVector<QVector<double> *> quarterlyNumberArrays();
    QVector<QVector<bool> *> strikeArrays();
};

// The year before today's (ZRDClock).
int PreviousCalendarYear();

// ---------------------------------------------------------------------------
// Dates and quarters

// The calendar quarter of a date, 0 to 3.
int CalendarQuarter(const QDate &date);
// Quarters from a to b (positive when b is later): 4 x year + quarter of b
// minus the same of a. 0 when either date is null.
int QuartersBetween(const QDateTime &a, const QDateTime &b);
// Calendar months from a to b (year x 12 + month), positive when b is later.
int MonthsBetween(const QDateTime &a, const QDateTime &b);
// The date moved by n months and set to the last day of that month.
QDateTime MonthEndAfterMonths(const QDateTime &date, int months);
// The same by n quarters (3 x n months).
QDateTime MonthEndAfterQuarters(const QDateTime &date, int quarters);

// The latest quarter end on or before today: the month end of d moved by
// whole quarters, back while it lies after today, forward while the next
// one still lies on or before today. Never a date after today (31 Dec 2004
// with today 15 May 2004 gives 31 Mar 2004; 29 Feb 2004 with today 30 May
// 2004 gives 29 Feb 2004, since 31 May lies ahead). A null date gives null.
QDateTime LatestPastQuarterEnd(const QDateTime &d);

// True when the months of a and b differ by a multiple of three.
bool IsQuarterMonthOf(const QDateTime &a, const QDateTime &b);

// The quarterly page's offset k: quarters from datLatestQEnding to
// datLatestQData. Row i shows element i + k.
int QuarterOffset(const GraphDEValues &values);
// 2 when the company reports twice a year, else 1.
int QuarterStep(const GraphDEValues &values);

// ---------------------------------------------------------------------------
// Load and write-back

// Fills the held values from the company: every value reset first (so that
// nothing of the previous company survives a missing record), arrays padded
// to their full length, then the repairs: an empty currency symbol is "$";
// an invalid fiscal-year end is last year's 31 December; a fiscal year
// outside 1900..3000 is the year of its end; invalid quarter dates are the
// latest past quarter end of the fiscal-year end (of the shown quarter for
// the data quarter); an invalid study date is today; a unit other than 3, 6
// or 9 is 6; the reporting period is 0 in edition 0 and outside 0..1.
void LoadCompany(GraphDEValues &values, const ZRDCompany &company, int edition);

// What a data-source name says of the option flags.
enum class SourceKind { Other, StandardAndPoors, ValueLine };
// Blanks removed, without regard to case: "S&P" or an "S" directly before
// a "P" anywhere is StandardAndPoors; else "VALUELINE" or "VL" is ValueLine.
SourceKind DataSourceKind(const QString &source);

// Writes the held values into the company (and its option and judgement
// records, where the company has them). applySourceRule: the data source
// decides blnTaxRate and blnBookVal (only when the source text changed in
// the window). Years added first move everything the company keeps by year
// that the values do not hold (the guide's rows, the analysis' averages,
// the growth rates); the caller then sets m_yearsMoved back to 0. A last
// fiscal year or date typed moves no row and keeps the guide beside its
// start (YearMove::StoreLastFY). The
// four-quarter EPS is not one of the held values: the window's quarter
// edits decide it (FourQuarterEPS.h).
void StoreCompany(const GraphDEValues &values, ZRDCompany &company, bool applySourceRule);

// True when any quarterly sales or EPS value of the company, or any of the
// texts shown in the quarterly fields (their leading number), is not 0.
bool ExistsQuarterlyData(const ZRDCompany *company, const QStringList &shownTexts);

// ---------------------------------------------------------------------------
// Units and texts

// 10^from / 10^to.
double UnitScale(int fromPower, int toPower);
// " " and text 63 "(000)", 64 "(Mil.)" or 65 "(Bil.)" for units 3, 6 and 9
// (any other unit counts as 6).
QString UnitSuffix(int unit, const StringSource &strings);

// The four number formats of an edition.
struct NumberFormats
{
    QString eps, price, percent, amount;
};
// Edition 1: "0.00", "0.00", "0.0", "0.0"; any other: "0.00", "0.000",
// "0.0", "0.000".
NumberFormats FormatsFor(int edition);

// A typed or stored value cleaned and written in its format. Blanks at the
// ends dropped; a lone "-" is empty. "mmm/dd/yyyy": a date is rewritten
// ("Nov/20/1998"), other text returned unchanged. Otherwise an empty text is
// 0; a number is formatted, 0 giving "" unless keepZero; "12 3/4" is read as
// 12.75 ("3/0" as 0); a text that is still no number comes back trimmed and
// without blanks.
QString FormatFieldText(const QString &text, const QString &format, bool keepZero);
// The number a cleaned field text holds, read in the C locale (blanks
// removed, "12 3/4" allowed); "" is 0; no value for a text that is no number.
std::optional<double> FieldNumber(const QString &text);

// Month name text 600 + month (601..612), "" outside 1..12.
QString MonthName(int month, const StringSource &strings);

// The yearly row captions: text id with every "%1" replaced by year - i,
// followed by the suffix; rows 0 (the last fiscal year) to 9.
QStringList YearRowCaptions(int lastFY, const QString &pattern, const QString &suffix);

// One row of the quarterly page as SetLatestQuarter labels it.
struct QuarterRowLabel
{
    QString caption; // "Q3 FY 2008 (Sep 2008)"; semi-annual " FY 2008 (Sep 2008)"
    QString tag;     // the row's date "Sep/30/2008"
    QDateTime date;
    bool bold = false;   // row 0
    QColor background;   // yellow for row 0, else white or light cyan by fiscal year
};
// Labels of the nine rows below a top quarter latest, for a fiscal year
// ending fiscalEnd numbered lastFY.
QVector<QuarterRowLabel> QuarterRowLabels(const QDateTime &latest, const QDateTime &fiscalEnd, int lastFY,
                                          int reportPeriod);

// ---------------------------------------------------------------------------
// Edits that move several values

// A new fiscal year: the year and its end one year on
// (mdlKDFMisc::FiscalYearEndAfter), every yearly and strike array one
// element older (YearMove::Shift), element 0 emptied, and the year counted
// in m_yearsMoved for the write-back.
void AddNewYear(GraphDEValues &values);
// A new quarter (two in semi-annual mode): both quarter dates s quarters on,
// every quarterly array s elements older, elements 0..s-1 emptied.
void AddQuarter(GraphDEValues &values);
// Whether the quarters that adding would drop (the step's worth at the end
// of the arrays, and one more) hold any sales or EPS.
bool AddingQuarterDropsData(const GraphDEValues &values);

// The fiscal-year end moved to the month end of newEnd; the quarter dates
// move by the same number of months. Returns the months moved.
int MoveFiscalYearEnd(GraphDEValues &values, const QDateTime &newEnd);

// The top quarter of the quarterly page moved to the quarter of date, kept
// within the stored quarters (0 <= k <= 35). False, and nothing changed,
// when the date lies outside them.
bool MoveShownQuarter(GraphDEValues &values, const QDateTime &date);

// The current price left with a new value: 0 clears it and leaves the range;
// otherwise, when the price before was above 0, the 52-week high and low
// widen to it (and fill a 0). Returns whether the range changed.
bool ApplyCurrentPrice(GraphDEValues &values, float newPrice);

// A fiscal year typed: numeric and 1900..3000 (2005.5 passes and is held
// rounded to the nearest, halves to even).
std::optional<int> FiscalYearFromText(const QString &text);
// A fiscal-year end typed: a date whose year lies in 1900..3000.
std::optional<QDateTime> FiscalDateFromText(const QString &text);

} // namespace graphde
