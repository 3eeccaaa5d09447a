#pragma once

// Tables that tie a line of an exchange file to a member of a record and an
// encoding. One table serves both the reader and the writer of a block, so
// the two can never disagree on a line.

#include "ExchangeEncoding.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <type_traits>
#include <variant>

namespace exchange {

enum class Encoding {
    Text,          // the whole line; empty line = empty text
    Notes,         // one line with folded line breaks
    Integer,       // number-prefix rule, whole; empty line = 0
    StrictInteger, // strict rule, whole; a line that is no number is not taken
    Boolean,       // strict whole number, -1 written for true
    Decimal,       // number-prefix rule, single precision; empty line = 0
    StrictDecimal, // strict rule, single precision
    Date,          // own format: only dates from 1900 to 2999, both ways
    AnyDate,       // KDF: any date the reader recognises, no range check
    DecimalArray,  // TAB-separated, exactly count elements when read
    BooleanArray,
    DateArray,
};

template <class R>
using MemberOf = std::variant<QString R::*, int R::*, bool R::*, float R::*, QDateTime R::*,
                              QVector<double> R::*, QVector<bool> R::*, QVector<QDateTime> R::*>;

template <class R>
struct FieldLine
{
    int line;
    Encoding encoding;
    MemberOf<R> member;
    int count = 0; // elements of an array line
};

// Sets the member from its line. An absent line leaves the member as it is;
// what an empty or unreadable line does depends on the encoding.
template <class R>
void readField(const FileLines &lines, const FieldLine<R> &field, R &record)
{
    const QStringView *text = lineAt(lines, field.line);
    if (!text)
        return;
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(record.*member)>;
            T &value = record.*member;
            if constexpr (std::is_same_v<T, QString>) {
                value = field.encoding == Encoding::Notes ? unfoldNotes(*text) : text->toString();
            } else if constexpr (std::is_same_v<T, int>) {
                const auto number = field.encoding == Encoding::Integer ? leadingInteger(*text) : strictInteger(*text);
                if (number)
                    value = *number;
            } else if constexpr (std::is_same_v<T, bool>) {
                if (const auto flag = strictBoolean(*text))
                    value = *flag;
            } else if constexpr (std::is_same_v<T, float>) {
                const auto number = field.encoding == Encoding::Decimal ? leadingSingle(*text) : strictSingle(*text);
                if (number)
                    value = *number;
            } else if constexpr (std::is_same_v<T, QDateTime>) {
                const QDateTime date = parseDate(*text);
                if (date.isValid() && (field.encoding == Encoding::AnyDate || isValidDate(date)))
                    value = date;
            } else if constexpr (std::is_same_v<T, QVector<double>>) {
                value = splitDecimals(*text, field.count);
            } else if constexpr (std::is_same_v<T, QVector<bool>>) {
                value = splitBooleans(*text, field.count);
            } else if constexpr (std::is_same_v<T, QVector<QDateTime>>) {
                value = splitDates(*text, field.count);
            }
        },
        field.member);
}

// Sets the member's line. A date outside what the encoding accepts, or a
// number that is not finite, leaves the line empty.
template <class R>
void writeField(QStringList &lines, const FieldLine<R> &field, const R &record)
{
    std::visit(
        [&](auto member) {
            using T = std::remove_cv_t<std::remove_reference_t<decltype(record.*member)>>;
            const T &value = record.*member;
            QString text;
            if constexpr (std::is_same_v<T, QString>) {
                text = field.encoding == Encoding::Notes ? foldNotes(value) : singleLine(value);
            } else if constexpr (std::is_same_v<T, int>) {
                text = QString::number(value);
            } else if constexpr (std::is_same_v<T, bool>) {
                text = booleanText(value);
            } else if constexpr (std::is_same_v<T, float>) {
                text = decimalText(value);
            } else if constexpr (std::is_same_v<T, QDateTime>) {
                if (field.encoding == Encoding::AnyDate || isValidDate(value))
                    text = dateText(value);
            } else if constexpr (std::is_same_v<T, QVector<double>>) {
                text = joinDecimals(value, field.count);
            } else if constexpr (std::is_same_v<T, QVector<bool>>) {
                text = joinBooleans(value, field.count);
            } else if constexpr (std::is_same_v<T, QVector<QDateTime>>) {
                text = joinDates(value, field.count);
            }
            setLine(lines, field.line, text);
        },
        field.member);
}

template <class R, std::size_t N>
void readFields(const FileLines &lines, const FieldLine<R> (&table)[N], R &record)
{
    for (const FieldLine<R> &field : table)
        readField(lines, field, record);
}

template <class R, std::size_t N>
void writeFields(QStringList &lines, const FieldLine<R> (&table)[N], const R &record)
{
    for (const FieldLine<R> &field : table)
        writeField(lines, field, record);
}

} // namespace exchange
