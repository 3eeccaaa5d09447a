#pragma once

// The figures the check-list data entry edits, held apart from the company
// until the host takes the company back: the load with its repairs, the
// write-back, the number texts of the fields, the unit scaling and the step
// that opens a new fiscal year. Nothing here touches a widget.
//
// Sales are held in millions whatever the unit; the unit (3 thousands, 6
// millions, 9 billions) only sets how the sales grid shows and takes them.
// Yearly arrays hold 10 elements (0 the last fiscal year), quarterly arrays
// 36 (0 the quarter of datLatestQData).

#include "LoadedFigure.h"
#include "ZRDCompany.h"
#include "mdlKDFMiscNumbers.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace checklistde {

inline constexpr int YearRows = 10;
inline constexpr int QuarterSlots = 36;

struct CheckListDEValues
{
    QString m_strCoName, m_strSymbol, m_strExchange, m_strIndustry;
    int m_intLastFiscalYear = 0;
    // The end of the last fiscal year; no box shows it, but a new fiscal
    // year moves it, so that the quarters after it keep their fiscal year.
    QDateTime m_datLastFY;
    double m_curCurrentPrice = 0; // four decimals
    double m_curLast4QEPS = 0;    // four decimals
    // The two as loaded: untouched, they go back as stored.
    LoadedFigure m_loadedCurrentPrice, m_loadedLast4QEPS;
    QString m_strCurSymbol = QStringLiteral("$");
    int m_lngUnit = 6;
    QDateTime m_dtmStudyDate;

    QVector<double> m_vntYBookVal, m_vntYCashFlow, m_vntYComEquity, m_vntYDiv, m_vntYEPS, m_vntYHigh,
        m_vntYLongTDebt, m_vntYLow, m_vntYNetInc, m_vntYPTI, m_vntYSales, m_vntYShareOust, m_vntYTaxRate;
    QVector<double> m_vntQCSO, m_vntQDeprec, m_vntQDiv, m_vntQEPS, m_vntQNetInc, m_vntQPTI, m_vntQSales,
        m_vntQTaxRate;
    QVector<QDateTime> m_vntQExDiv;
    QVector<bool> m_vntPPStrikeTaxRate, m_vntAnStrikeD2Eq, m_vntAnStrikeROE, m_vntAnStrikePTI,
        m_vntAnStrikeLowPrice, m_vntAnStrikePEHigh, m_vntAnStrikePELow, m_vntAnStrikePayout, m_vntCLStrikePEHigh,
        m_vntCLStrikePELow, m_vntAsStrikePEHigh, m_vntAsStrikePELow, m_vntGrStrike;

    // Fiscal years added since the last write-back: what the company keeps
    // by year beside these values then moves with them (YearMove).
    int m_intYearsAdded = 0;

    // Every member at its start value: empty texts, "$", millions, the
    // default last fiscal year, zeros of full length, no struck year, today
    // as the study date.
    void reset();

    QVector<QVector<double> *> yearlyArrays();
    QVector<QVector<bool> *> strikeArrays();
};

// The calendar year before today's (ZRDClock).
int DefaultLastFiscalYear();

// The number formats of an edition: prices and EPS, sales. Edition 0
// "0.000" and "0.000"; any other "0.00" and "0.0".
struct NumberFormats
{
    QString value, sales;
};
NumberFormats FormatsFor(int edition);

// Fills the values from the company, every value reset first and every
// array padded to its full length (struck years to five). Repairs: a study
// date that is not a valid date is today; an empty currency symbol is "$";
// a fiscal year outside 1900..3000 is last calendar year; a unit other than
// 3, 6 or 9 is 6. The last four quarters' EPS is sngLatestQEPS, or when
// that is 0 the sum of the four quarters from the latest quarter ending on
// (quarters from datLatestQEnding to datLatestQData), or when that is 0 too
// the last fiscal year's EPS.
void LoadCompany(CheckListDEValues &values, const ZRDCompany &company);

// Writes the values into the company and its option and judgement records
// (records the company does not have are left out). Added fiscal years
// first move everything the company keeps by year beside the values
// (YearMove::MoveKeptByYear: the guide's rows, the analysis' twelve
// estimates and the four growth rates), and a last fiscal year typed keeps
// the guide beside its start (YearMove::StoreLastFY); the caller then sets
// m_intYearsAdded back to 0.
void StoreCompany(const CheckListDEValues &values, ZRDCompany &company);

// A new fiscal year: the last fiscal year and its end one year on
// (mdlKDFMisc::FiscalYearEndAfter), every yearly and struck array one
// element older (the oldest dropped), element 0 emptied.
void AddFiscalYear(CheckListDEValues &values);

// 10^a / 10^b.
double UnitFactor(int a, int b);

// A field's text cleaned and written in its format. Blanks at the ends
// dropped; a lone "-" is empty. "mmm/dd/yyyy": a date is rewritten
// ("Jan/15/2005"), other text returned trimmed. Otherwise an empty text is
// 0; a number is written in the format ("12 3/4" as 12.750 with "0.000"),
// 0 giving "" unless keepZero; a text that is no number comes back as it
// was, trimmed ("abc").
QString FormatEntry(const QString &text, const QString &format, bool keepZero);

// The largest size a typed figure may have: a trillion of any unit is
// beyond every price, EPS and sales figure, and the company keeps singles.
inline constexpr double MaxEntry = 1e12;

// The number a cleaned field text holds (blanks removed, "12 3/4" read as
// 12.75, C locale): "" is 0; nothing for a text that is no number ("1/2/3")
// or whose size is MaxEntry or more.
std::optional<double> EntryNumber(const QString &text);

// The message that refuses a typed figure beyond what its kind can be
// (mdlKDFMisc::FigureLimitMessage; sales are typed in the company's unit,
// shownPerKept from millions), or "" for a figure within it and for a text
// that is no number.
QString EntrySizeMessage(const QString &text, mdlKDFMisc::FigureKind kind, mdlKDFMisc::FieldSign sign,
                         double shownPerKept = 1);

// A fiscal year typed: a number from 1900 to 3000.
bool IsValidFiscalYear(const QString &text);

// The yearly row caption: text with every "%1" replaced by the year.
QString YearCaption(const QString &pattern, int year);

} // namespace checklistde
