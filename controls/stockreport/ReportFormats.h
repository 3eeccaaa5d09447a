#pragma once

// The text a report value is shown as. A DataItem holds a format code
// (datatype); FormatItem turns a value into text by the pattern of that
// code. Every pattern goes through the shared VB-compatible formatting
// (vb::format, vb::formatDate), so numbers use "." and "," and dates use
// English month names whatever the user's locale.

#include <QString>
#include <QVariant>

class DataItem
{
public:
    // The report's patterns.
    static QString FORMAT_CURRENCY_0() { return QStringLiteral("#,###"); }
    static QString FORMAT_CURRENCY_1() { return QStringLiteral("#,##0.0"); }
    static QString FORMAT_CURRENCY_2() { return QStringLiteral("#,##0.00"); }
    static QString FORMAT_CURRENCY_3() { return QStringLiteral("#,##0.000"); }
    static QString FORMAT_DATE_LONG() { return QStringLiteral("long date"); }
    static QString FORMAT_DATE_MEDIUM() { return QStringLiteral("medium date"); }
    static QString FORMAT_DATE_SHORT() { return QStringLiteral("short date"); }
    static QString FORMAT_FLOAT_2() { return QStringLiteral("#,##0.00"); }
    static QString FORMAT_FLOAT_3() { return QStringLiteral("#,##0.000"); }
    static QString FORMAT_INTEGER() { return QStringLiteral("#,###"); }
    static QString FORMAT_PERCENT_0() { return QStringLiteral("#,###%"); }
    static QString FORMAT_PERCENT_1() { return QStringLiteral("#,##0.0%"); }
    static QString FORMAT_PERCENT_2() { return QStringLiteral("#,##0.00%"); }
    static QString FORMAT_FLOAT_1() { return QStringLiteral("#,##0.0"); }

    QVariant Value = QString();
    qint32 datatype = 0;

    // The value as shown under datatype:
    //   numbers (and texts that read as one): 0 gives "" unless
    //     blnShowZeroValues; code 2 integer, 3..5 percent with 0..2
    //     decimals, 6..9 currency with 0..3 decimals, 11..13 float with 1..3
    //     decimals; any other code the number's own text. Code 2 with
    //     blnShowZeroValues shows a value that reads exactly 0 as "0".
    //   dates (and texts that read as one): code 14 short ("5/5/2004"),
    //     15 medium ("05-May-04"), any other long ("Wednesday, May 5, 2004").
    //   anything else: its text; empty or null gives "".
    // 0.125 under 4 -> "12.5%", 1234.5 under 8 -> "1,234.50".
    QString FormatItem(const QVariant &varItem, bool blnShowZeroValues) const;

    // A date pattern of this class ("short date" ...) as the shared date
    // formatting names it; any other pattern unchanged. For callers that
    // show a value in one of these patterns themselves (the entry prompts).
    static QString formatValue(const QVariant &value, const QString &pattern);
};
