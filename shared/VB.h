#pragma once

// Helpers that reproduce the behaviour stored files and formats depend on:
// dates with the zero date, bounds-checked array reads, and (below) number
// and date formatting, leading-number parsing and rounding.

#include <QDateTime>
#include <QVector>

namespace vb {

// The zero date, 30 Dec 1899 00:00: what an unset date member holds.
inline QDateTime zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

inline bool isZeroDate(const QDateTime &d)
{
    return d.isValid() && d == zeroDate();
}

// Element of an array, or 0 when the index lies outside it: arrays loaded
// from old data can be shorter than their full length.
template <typename T>
inline T at(const QVector<T> &values, qsizetype index, T fallback = T())
{
    return index >= 0 && index < values.size() ? values[index] : fallback;
}

} // namespace vb
