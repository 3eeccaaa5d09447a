#pragma once

// One cell of a report's value array: a number, a date, a text (such as
// "NMF", a change that means nothing) or nothing at all. Reports keep one
// cell per item id, compute every cell when they are handed a company and
// only format cells while drawing.

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <QVector>

struct ReportValue
{
    enum class Kind : quint8 { Empty, Number, Date, Text };

    Kind kind = Kind::Number; // a new cell holds the number 0
    double number = 0;
    QDate date;
    QString text;

    static ReportValue empty() { return ReportValue{Kind::Empty, 0, {}, {}}; }
    static ReportValue fromNumber(double value) { return ReportValue{Kind::Number, value, {}, {}}; }
    static ReportValue fromDate(const QDate &value) { return ReportValue{Kind::Date, 0, value, {}}; }
    static ReportValue fromText(const QString &value) { return ReportValue{Kind::Text, 0, {}, value}; }

    bool isEmpty() const { return kind == Kind::Empty; }
    bool isNumber() const { return kind == Kind::Number; }
    bool isDate() const { return kind == Kind::Date; }
    bool isText() const { return kind == Kind::Text; }

    // The cell as a number: an empty cell is 0; a date or a text (a "NMF")
    // is no number at all.
    std::optional<double> toNumber() const
    {
        if (kind == Kind::Number)
            return number;
        if (kind == Kind::Empty)
            return 0.0;
        return std::nullopt;
    }
    // The same, with a text or date counting as 0 (where a rule says so).
    double numberOrZero() const { return toNumber().value_or(0.0); }

    // As text for a menu or a tip: numbers as they read ("0.25"), dates
    // "MM/DD/YYYY", texts as they are, nothing as "".
    QString toText() const;
    QVariant toVariant() const;

    bool operator==(const ReportValue &other) const;
};

// A figure through a number pattern as vb::format gives it, except that a
// negative figure that rounds to zero in the pattern prints as its size
// does, without a sign: -0.0004 with "0.0%;-0.0%; ; " gives "0.0%" (as
// 0.0004 does), never "-0.0%"; -0.4 with "0;-0; ; " gives "0".
// FormatSingleFigure takes a single-precision figure (vb::formatSingle's
// rounding).
QString FormatFigure(double value, const QString &pattern);
QString FormatSingleFigure(float value, const QString &pattern);

// A value through a number pattern of up to four sections (positive;
// negative; zero; empty), as the report columns use them:
//   a number    FormatFigure of the pattern ("#,##0.00;-#,##0.00 ;   ;  "
//               gives "1,234.50", "-0.40 ", "   ", and "0.00" for -0.001);
//   empty       the fourth section as it stands ("  "), "" without one;
//   a date      vb::formatDate of the pattern ("MM/YY" gives "03/04");
//   a text      unchanged ("NMF").
QString FormatReportValue(const ReportValue &value, const QString &pattern);

// The cell of an id as a single-precision figure: an id outside the array
// and an empty cell are 0, a text or a date is no figure.
std::optional<float> ReportFigure(const QVector<ReportValue> &values, int id);

// The newest figure of an id range of a report's value array: the first
// cell, scanning from id first down to id last (first >= last), that holds a
// number other than 0, as a single-precision figure with its id; (0,
// noneId) when every cell is 0 or empty. A text met before such a number
// (a "NMF" change) gives no result at all, so that no rule acts on a figure
// of another row.
std::optional<std::pair<float, int>> LatestReportFigure(const QVector<ReportValue> &values, int first, int last,
                                                        int noneId);
