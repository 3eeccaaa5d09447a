/*
 * Compares report cells, converts them to text or variants, formats them through patterns and
 * picks single-precision figures out of a value array. The cell's kind decides which field counts,
 * and the others are ignored. The figure readers return no result for a text or date, which
 * callers must keep apart from a plain 0.
 */
#include "ReportValue.h"

#include "VB.h"

QString ReportValue::toText() const
{
    switch (kind) {
    case Kind::Empty: return QString();
    case Kind::Number: return vb::cstrDouble(number);
    case Kind::Date: return vb::formatDate(date, QStringLiteral("mm/dd/yyyy"));
    case Kind::Text: return text;
    }
    return QString();
}

QVariant ReportValue::toVariant() const
{
    switch (kind) {
    case Kind::Empty: return QVariant();
    case Kind::Number: return number;
    case Kind::Date: return date;
    case Kind::Text: return text;
    }
    return QVariant();
}

// Cells of different kinds are never equal: an empty cell differs from the number 0, though
// toNumber() gives 0 for both.
bool ReportValue::operator==(const ReportValue &other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::Empty: return true;
    case Kind::Number: return number == other.number;
    case Kind::Date: return date == other.date;
    case Kind::Text: return text == other.text;
    }
    return false;
}

namespace {

// True when a formatted figure shows digits and all of them are zeros.
bool showsOnlyZeros(const QString &text)
{
    bool zero = false;
    for (QChar c : text) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return false;
        zero = zero || c == QLatin1Char('0');
    }
    return zero;
}

} // namespace

QString FormatFigure(double value, const QString &pattern)
{
    // The size is formatted only as a test, through the positive section. -0.25 with "0.0%;-0.0%"
    // tries "25.0%", finds other digits and goes on to print "-25.0%".
    if (value < 0) {
        const QString size = vb::format(-value, pattern);
        if (showsOnlyZeros(size))
            return size;
    }
    return vb::format(value, pattern);
}

QString FormatSingleFigure(float value, const QString &pattern)
{
    if (value < 0) {
        const QString size = vb::formatSingle(-value, pattern);
        if (showsOnlyZeros(size))
            return size;
    }
    return vb::formatSingle(value, pattern);
}

QString FormatReportValue(const ReportValue &value, const QString &pattern)
{
    switch (value.kind) {
    case ReportValue::Kind::Empty: {
        const QStringList sections = pattern.split(QLatin1Char(';'));
        return sections.size() >= 4 ? sections[3] : QString();
    }
    case ReportValue::Kind::Number: return FormatFigure(value.number, pattern);
    case ReportValue::Kind::Date: return vb::formatDate(value.date, pattern);
    case ReportValue::Kind::Text: return value.text;
    }
    return QString();
}

std::optional<std::pair<float, int>> LatestReportFigure(const QVector<ReportValue> &values, int first, int last,
                                                        int noneId)
{
    // Ids outside the array are skipped, not treated as failures. With cells 12 = 0, 11 empty and
    // 10 = 3.5, scanning 12 to 10 gives (3.5, 10); a text in cell 11 would end the scan without a
    // result.
    for (int id = first; id >= last; --id) {
        if (id < 0 || id >= values.size())
            continue;
        const std::optional<double> n = values[id].toNumber();
        if (!n)
            return std::nullopt;
        // Tested after narrowing, so a double too small for a float counts as 0 and the scan goes
        // on.
        if (float(*n) != 0)
            return std::make_pair(float(*n), id);
    }
    return std::make_pair(0.0f, noneId);
}

std::optional<float> ReportFigure(const QVector<ReportValue> &values, int id)
{
    if (id < 0 || id >= values.size())
        return 0.0f;
    if (const auto n = values[id].toNumber())
        return float(*n);
    return std::nullopt;
}
