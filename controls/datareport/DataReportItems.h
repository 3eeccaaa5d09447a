#pragma once

// The data report's items: one company turned into texts ready to print,
// held in a value array indexed by item id (DataReportDataType). An entry
// is one text (a single item) or a series of 11 texts (element 0 the
// column heading, elements 1 to 10 the column's values), or empty.
//
// Numbers use VB format texts of up to four sections (positive; negative;
// zero; null): a zero prints three blanks, a negative carries its own "-"
// and a trailing blank. The currency symbol stands in front of the positive
// section only, and only in edition 0. Amounts are stored in millions and
// shown in the company's unit: value x 10^(6 - intUnit), the factor held
// at single precision and multiplied as floats (1234.56 at unit 3 gives
// "1,234,560.0", not "...560.1").

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class Localizer;
class ZRDCompany;

struct DataReportValue
{
    QString text;
    QStringList series; // empty for a single item

    bool isSeries() const { return !series.isEmpty(); }
};

using DataReportValues = QVector<DataReportValue>;

namespace DataReportItems {

inline constexpr int ItemCount = 1000;

// Number formats of the edition: three decimals in edition 0, two in
// every other one.
QString NumberFormatFor(qint32 platform);

// What an assignment needs besides the company.
struct BuildOptions
{
    const Localizer *strings = nullptr; // null: every label, unit word and heading empty
    QString numberFormat;                // the per-share format
    qint32 platform = 0;                 // 0 shows the currency symbol
    bool fractionPrice = false;
};

// The array of an assignment: every entry emptied, then the items filled
// in the order of the control (1, 2, 4, 2 again, 3, 101..128, 201..213,
// 301..306, 401) and the price items written last. currencySymbol
// receives the symbol in use (the option's in edition 0, else "").
void Build(const ZRDCompany &company, const BuildOptions &options, DataReportValues &values,
           QString &currencySymbol);

// Rewrites the price items (106, 107, 108 and elements 1..10 of 211 and
// 212) for the fraction setting; headings stay.
void FormatPriceItems(const ZRDCompany &company, const QString &currencySymbol, const QString &numberFormat,
                      bool fractionPrice, DataReportValues &values);

// A price as shown: the symbol and the value's eighths ("$12 3/8"; 0 gives
// the symbol alone) with fractions on, else the per-share format with the
// symbol.
QString PriceText(float value, const QString &currencySymbol, const QString &numberFormat, bool fractionPrice);

// 10^a / 10^b at single precision, 0 for a zero divisor (never here).
float GetUnitFactor(qint32 a, qint32 b);
// The unit word of strings 20 (heading) or 21 (amount): field 1..5 for
// units 1, 3, 6, 9, 12, field 3 for any other unit.
QString GetUnitCaption(const Localizer *strings, qint32 unit, bool heading);

// Quarters from the latest reported quarter's end to the latest data
// quarter: year x 4 + quarter of each, subtracted.
int QuarterDistance(const QDateTime &datLatestQEnding, const QDateTime &datLatestQData);
// Element k (1..10) of item 302: "  Q3 - Sep 2007" for the quarter k - 1
// quarters before datLatestQEnding; the fiscal quarter from the month
// distance to datLastFY (0 -> 4, 3/-9 -> 3, 6/-6 -> 2, 9/-3 -> 1, any
// other distance "Q?").
QString QuarterHeading(const QDateTime &datLatestQEnding, const QDateTime &datLastFY, int k);

// Notes cut into paragraphs at their line breaks (CR LF, LF or CR): the
// notes band prints each word as typed.
QStringList NotesParagraphs(const QString &notes);

} // namespace DataReportItems
