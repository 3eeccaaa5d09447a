#pragma once

// The rows of a list query, column by column and typed per column, as the
// database holds them: texts as texts, whole numbers as integers, other
// numbers as doubles, dates as their stored ISO text
// ("YYYY-MM-DD HH:MM:SS", the day alone also read). Nothing is formatted or
// converted when the list is read; a view formats a cell when it shows it,
// so a list of ten thousand rows costs what its screenful costs.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVector>

struct ZRDListColumn
{
    enum class Kind { Text, Integer, Real, Date };

    QString caption; // the column's heading (or its name)
    Kind kind = Kind::Text;
    // One of these holds the values, by kind: for Text and Date (a date as
    // its ISO text) the characters of every cell one after the other, cell
    // r ending at textEnds[r] (one buffer, not a string per cell, so that
    // reading many rows allocates little); integers for Integer, reals for
    // Real.
    QString chars;
    QVector<qsizetype> textEnds;
    QVector<qint64> integers;
    QVector<double> reals;
    // True where the cell is NULL; its value above is empty or 0.
    QVector<bool> nulls;

    qsizetype size() const { return nulls.size(); }
    bool isNull(qsizetype row) const { return row < 0 || row >= nulls.size() || nulls[row]; }

    // The text of a Text cell, the ISO text of a Date cell; empty otherwise.
    QStringView textView(qsizetype row) const
    {
        if (row < 0 || row >= textEnds.size())
            return QStringView();
        const qsizetype start = row > 0 ? textEnds[row - 1] : 0;
        return QStringView(chars).mid(start, textEnds[row] - start);
    }
    QString text(qsizetype row) const
    {
        if (isNull(row))
            return QString();
        const QStringView view = textView(row);
        return view.isEmpty() ? QStringLiteral("") : view.toString();
    }
    // A number cell (Integer or Real); 0 for NULL or another kind.
    double number(qsizetype row) const
    {
        if (kind == Kind::Integer && row >= 0 && row < integers.size())
            return double(integers[row]);
        if (kind == Kind::Real && row >= 0 && row < reals.size())
            return reals[row];
        return 0;
    }
    qint64 integer(qsizetype row) const
    {
        if (kind == Kind::Integer && row >= 0 && row < integers.size())
            return integers[row];
        return qint64(number(row));
    }
    // The day of a Date cell: "2024-03-15 00:00:00" gives 15 Mar 2024; NULL
    // or text that is no date gives a null QDate.
    QDate date(qsizetype row) const;
    // The date and time of a Date cell, in local time; null as above.
    QDateTime dateTime(qsizetype row) const;

    // The cell as the generic lists held it: QString, qint64, double, a
    // local QDateTime for a date; an invalid QVariant for NULL.
    QVariant value(qsizetype row) const;

    // Appending while reading a result.
    void appendNull();
    void appendText(QStringView value);
    // A text given as UTF-8, decoded straight into the column's buffer.
    void appendUtf8(QByteArrayView value);
    void appendInteger(qint64 value);
    void appendReal(double value);
    void reserve(qsizetype rows);
};

struct ZRDListResult
{
    QVector<ZRDListColumn> columns;

    qsizetype rowCount() const { return columns.isEmpty() ? 0 : columns.first().size(); }
    qsizetype columnCount() const { return columns.size(); }
    QStringList captions() const;
    void clear() { columns.clear(); }
};
