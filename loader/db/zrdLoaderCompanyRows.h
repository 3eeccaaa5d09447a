#pragma once

// Internal to the loader: the rows of one company (Company, Notes, Options,
// the history tables and the judgement tables) read into and written from a
// ZRDCompany. zrdLoader::Access_Get and Access_Update drive these steps.
//
// Each table's columns are described once, as (column, member) pairs, and
// both the statements and the reading are driven from that description, so
// that what is written and what is read cannot drift apart.
//
// Reading is tolerant: a NULL cell, or a column the result lacks (a database
// of an older schema), gives the member its default, never a failed load.
// Only a statement the database refuses is a failure.

#include "ZRDCompany.h"
#include "ZRDDB.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>

namespace zrdCompanyRows {

// Where a step failed: the location and parameter of the loader's error
// report.
struct StepFailure
{
    QString location;
    QString parameter;
    // The company's own row has gone (an update changed no row): the key the
    // record holds names nothing.
    bool blnRowGone = false;

    bool fail(const QString &where, const QString &what = QString())
    {
        location = where;
        parameter = what;
        return false;
    }
};

// The result of one select, with its columns found by name (letter case
// ignored).
class ResultRows
{
public:
    // Runs the select; false when the database refuses it.
    bool select(ZRDDB &db, const QString &sql, const QVariantList &binds);

    int rowCount() const { return m_rows; }
    // Column index of a name, or -1.
    int column(const QString &name) const;
    // The cell; an invalid QVariant for a column of -1 or a row outside the
    // result.
    QVariant cell(int column, int row) const;
    QVariant cell(const QString &name, int row) const { return cell(column(name), row); }

private:
    QStringList m_fields;
    ZRDDBData m_data;
    QHash<QString, int> m_index; // by name in lower case
    QHash<QString, int> m_exact; // by the name as the result spells it
    int m_rows = 0;
};

// ---- Cell conversions -----------------------------------------------------
// Each gives false for a NULL, missing or unconvertible cell, leaving out
// unchanged; the caller then applies the member's default.
bool cellNumber(const QVariant &cell, double &out);
bool cellFloat(const QVariant &cell, float &out);
bool cellInt(const QVariant &cell, int &out);
bool cellBool(const QVariant &cell, bool &out);
bool cellText(const QVariant &cell, QString &out);

// ---- Bound values ----------------------------------------------------------
// Text as typed, without leading and trailing blanks; a null text is stored
// as the empty text, not as NULL.
QVariant textValue(const QString &text);
QString storedText(const QString &text);
// A single as its seven-digit decimal value.
QVariant floatValue(float value);
// The calendar day of a date (the rows hold days); NULL for no date.
QVariant dayValue(const QDateTime &date);

// Strike flags: "1"/"0" per element.
QString flagsText(const QVector<bool> &flags);
// Exactly five flags, whatever the array's length (missing ones false), so
// that the parts packed into one column always stay five characters apart.
QString fiveFlags(const QVector<bool> &flags);
// Flags of a whole text, at least minLength long (padded with false).
QVector<bool> flagsOfText(const QString &text, int minLength);
// Five flags from the 1-based position start; characters past the text's
// end are false.
QVector<bool> fiveFlagsAt(const QString &text, int start);

// ---- Column descriptions ---------------------------------------------------

template <class R>
struct Column
{
    QString name;
    std::function<QVariant(const R &)> get;
    // Stores a cell; false when the cell is NULL or does not convert.
    std::function<bool(R &, const QVariant &)> set;
    // Stored only by the sibling edition (edition 1).
    bool edition1Only = false;
};

template <class R>
Column<R> col(const char *name, float R::*m, bool edition1Only = false)
{
    return {QString::fromLatin1(name), [m](const R &r) { return floatValue(r.*m); },
            [m](R &r, const QVariant &v) { return cellFloat(v, r.*m); }, edition1Only};
}

template <class R>
Column<R> col(const char *name, int R::*m, bool edition1Only = false)
{
    return {QString::fromLatin1(name), [m](const R &r) { return QVariant(r.*m); },
            [m](R &r, const QVariant &v) { return cellInt(v, r.*m); }, edition1Only};
}

template <class R>
Column<R> col(const char *name, bool R::*m, bool edition1Only = false)
{
    return {QString::fromLatin1(name), [m](const R &r) { return QVariant(r.*m ? 1 : 0); },
            [m](R &r, const QVariant &v) { return cellBool(v, r.*m); }, edition1Only};
}

template <class R>
Column<R> col(const char *name, QString R::*m, bool edition1Only = false)
{
    return {QString::fromLatin1(name), [m](const R &r) { return textValue(r.*m); },
            [m](R &r, const QVariant &v) { return cellText(v, r.*m); }, edition1Only};
}

// A date column: a NULL cell reads as "no date" (a null QDateTime), the
// value a NULL was written from.
template <class R>
Column<R> col(const char *name, QDateTime R::*m, bool edition1Only = false)
{
    return {QString::fromLatin1(name), [m](const R &r) { return dayValue(r.*m); },
            [m](R &r, const QVariant &v) {
                r.*m = ZRDDB::dateFromValue(v);
                return true;
            },
            edition1Only};
}

// A whole strike array as flags text; reads back at least as long as the
// record's default array.
template <class R>
Column<R> flagsCol(const char *name, QVector<bool> R::*m, bool edition1Only = false)
{
    return {QString::fromLatin1(name), [m](const R &r) { return QVariant(flagsText(r.*m)); },
            [m](R &r, const QVariant &v) {
                QString text;
                if (!cellText(v, text))
                    return false;
                static const R defaults;
                r.*m = flagsOfText(text, int((defaults.*m).size()));
                return true;
            },
            edition1Only};
}

// Several five-element strike arrays packed into one column, five flags
// each, in the given order.
template <class R>
Column<R> packedCol(const char *name, QVector<QVector<bool> R::*> members)
{
    return {QString::fromLatin1(name),
            [members](const R &r) {
                QString text;
                for (auto m : members)
                    text += fiveFlags(r.*m);
                return QVariant(text);
            },
            [members](R &r, const QVariant &v) {
                QString text;
                if (!cellText(v, text))
                    return false;
                for (int i = 0; i < members.size(); ++i)
                    r.*(members[i]) = fiveFlagsAt(text, 1 + 5 * i);
                return true;
            },
            false};
}

template <class R>
bool storedIn(const Column<R> &c, qint32 edition)
{
    return !c.edition1Only || edition == 1;
}

// The column names and values of a record, in the description's order.
template <class R>
void appendValues(const QVector<Column<R>> &columns, const R &record, qint32 edition, QStringList &names,
                  QVariantList &values)
{
    for (const Column<R> &c : columns) {
        if (!storedIn(c, edition))
            continue;
        names.append(c.name);
        values.append(c.get(record));
    }
}

// Fills the record from one row. A cell that is NULL, missing or does not
// convert gives the member the value it has in the record defaults()
// returns (when that is not null), or leaves it as it is (a record just
// created holds its defaults). defaults() is called only for such a cell,
// so a record of defaults that costs much to make is made only when needed.
template <class R, class Defaults>
void readRowWith(const QVector<Column<R>> &columns, const ResultRows &rows, int row, qint32 edition, R &record,
                 Defaults &&defaults)
{
    for (const Column<R> &c : columns) {
        if (!storedIn(c, edition))
            continue;
        if (!c.set(record, rows.cell(c.name, row))) {
            if (const R *fallback = defaults())
                c.set(record, c.get(*fallback));
        }
    }
}

template <class R>
void readRow(const QVector<Column<R>> &columns, const ResultRows &rows, int row, qint32 edition, R &record,
             const R *defaults = nullptr)
{
    readRowWith(columns, rows, row, edition, record, [defaults] { return defaults; });
}

// "UPDATE table SET a=?,b=? WHERE keyColumn=?" and
// "INSERT INTO table (a,b) VALUES (?,?)" over constant names.
QString updateStatement(const QString &table, const QStringList &columns, const QString &where);
QString insertStatement(const QString &table, const QStringList &columns);

// Writes a company's one row of a table: UPDATE by CompanyID and, when that
// changed no row, INSERT. False when a statement is refused or the insert
// adds no row.
bool upsertCompanyRow(ZRDDB &db, const QString &table, qint32 lngCompanyID, const QStringList &columns,
                      const QVariantList &values);

// ---- The steps --------------------------------------------------------------

// Lookup IDs of a company's four lookup members.
struct LookupIDs
{
    qint32 sector = 0;
    qint32 exchange = 0;
    qint32 industry = 0;
    qint32 dataSource = 0;
};

// Company row by key, or by symbol and exchange ID when lngCompanyID is 0
// or less; then its Notes and Options rows. found is false when no row
// matched (nothing is changed then). The lookup IDs come back in ids.
bool queryCompany(ZRDDB &db, qint32 edition, qint32 lngCompanyID, qint32 lngExchangeID, const QString &strSymbol,
                  ZRDCompany &company, LookupIDs &ids, bool &found, StepFailure &failure);
// Writes the Company, Notes and Options rows; a new company (key 0 or less)
// is inserted and gets its key.
bool updateCompany(ZRDDB &db, qint32 edition, ZRDCompany &company, const LookupIDs &ids, StepFailure &failure);

// History. The reads fill arrays of full length (10, 36, 72, 5); rows are
// placed by their position (Quarter, Month, the guide year) where the table
// has one, else by their order.
bool queryYearly(ZRDDB &db, ZRDCompany &company, StepFailure &failure);
bool queryQuarterly(ZRDDB &db, ZRDCompany &company, StepFailure &failure);
bool queryMonthly(ZRDDB &db, ZRDCompany &company, StepFailure &failure);
bool queryFYN(ZRDDB &db, qint32 lngCompanyID, ZRDJFYN &fyn, StepFailure &failure);
bool queryDOLM(ZRDDB &db, qint32 lngCompanyID, QVector<ZRDJDOLMPtr> &dolm, StepFailure &failure);
bool updateYearly(ZRDDB &db, const ZRDCompany &company, StepFailure &failure);
bool updateQuarterly(ZRDDB &db, const ZRDCompany &company, StepFailure &failure);
bool updateMonthly(ZRDDB &db, const ZRDCompany &company, StepFailure &failure);
bool updateFYN(ZRDDB &db, const ZRDCompany &company, StepFailure &failure);
bool updateDOLM(ZRDDB &db, const ZRDCompany &company, StepFailure &failure);

// Judgements: each table read on its own; a missing row gives that one
// member a new record with its class defaults.
bool queryJudgments(ZRDDB &db, qint32 edition, ZRDCompany &company, StepFailure &failure);
bool updateJudgments(ZRDDB &db, qint32 edition, const ZRDCompany &company, StepFailure &failure);

// The section-0 choices of the stock report as stored: one digit per choice
// (a choice outside 0 to 9 is stored as 0), and back (a character that is
// not a digit, or missing, reads as 0).
QString choiceText(const ZRDJReport &report);
void readChoiceText(const QString &text, ZRDJReport &report);

} // namespace zrdCompanyRows
