#pragma once

// Internal to the loader: the rows of one company (Company, Notes, Options,
// the history tables and the judgement tables) read into and written from a
// ZRDCompany. zrdLoader::Access_Get and Access_Update drive these steps.
//
// Each table's columns are described once, as (column, member) pairs, and
// both the statements and the reading are driven from that description, so
// that what is written and what is read cannot drift apart. Every table is
// read and written through prepared statements that name their columns;
// values are bound and cells read by position with plain types (no QVariant
// per cell), and dates are parsed only where a member holds a date.
//
// Reading is tolerant: a NULL cell, or a column the result lacks (a database
// of an older schema), gives the member its default, never a failed load.
// Only a statement the database refuses is a failure.

#include "ZRDCompany.h"
#include "ZRDDB.h"

#include <QString>
#include <QVector>

#include <functional>
#include <string>
#include <vector>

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

// ---- Cells of a statement's current row ----------------------------------
// Each gives false for a NULL or missing cell (a column of -1), or one that
// does not convert, leaving out unchanged; the caller then applies the
// member's default. Numbers stored as text read by their leading number.
bool cellNumber(const ZRDStatement &row, int column, double &out);
bool cellFloat(const ZRDStatement &row, int column, float &out);
bool cellInt(const ZRDStatement &row, int column, int &out);
// Any number but 0 is true (older data held -1); so is the text "true".
bool cellBool(const ZRDStatement &row, int column, bool &out);
bool cellText(const ZRDStatement &row, int column, QString &out);
// A stored date; NULL, a missing cell or text that is no date give a null
// QDateTime (always true: "no date" is a value).
QDateTime cellDate(const ZRDStatement &row, int column);

// ---- Bound values ----------------------------------------------------------
// Text as typed, without leading and trailing blanks; a null text is stored
// as the empty text, not as NULL.
QString storedText(const QString &text);
void bindStoredText(ZRDStatement &statement, int pos, const QString &text);
// A single as its seven-digit decimal value.
void bindFloat(ZRDStatement &statement, int pos, float value);
// The calendar day of a date (the rows hold days); NULL for no date.
void bindDay(ZRDStatement &statement, int pos, const QDateTime &date);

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
    const char *name;
    // Binds the member at a position of a statement.
    std::function<void(ZRDStatement &, int, const R &)> bind;
    // Stores the cell of the current row; false when the cell is NULL,
    // missing or does not convert.
    std::function<bool(R &, const ZRDStatement &, int)> read;
    // Copies the member from another record (its default).
    std::function<void(R &, const R &)> copy;
    // Stored only by the sibling edition (edition 1).
    bool edition1Only = false;
};

template <class R, class T>
std::function<void(R &, const R &)> copyOf(T R::*m)
{
    return [m](R &r, const R &from) { r.*m = from.*m; };
}

template <class R>
Column<R> col(const char *name, float R::*m, bool edition1Only = false)
{
    return {name, [m](ZRDStatement &s, int pos, const R &r) { bindFloat(s, pos, r.*m); },
            [m](R &r, const ZRDStatement &s, int c) { return cellFloat(s, c, r.*m); }, copyOf(m), edition1Only};
}

template <class R>
Column<R> col(const char *name, int R::*m, bool edition1Only = false)
{
    return {name, [m](ZRDStatement &s, int pos, const R &r) { s.bindInt(pos, r.*m); },
            [m](R &r, const ZRDStatement &s, int c) { return cellInt(s, c, r.*m); }, copyOf(m), edition1Only};
}

template <class R>
Column<R> col(const char *name, bool R::*m, bool edition1Only = false)
{
    return {name, [m](ZRDStatement &s, int pos, const R &r) { s.bindInt(pos, r.*m ? 1 : 0); },
            [m](R &r, const ZRDStatement &s, int c) { return cellBool(s, c, r.*m); }, copyOf(m), edition1Only};
}

template <class R>
Column<R> col(const char *name, QString R::*m, bool edition1Only = false)
{
    return {name, [m](ZRDStatement &s, int pos, const R &r) { bindStoredText(s, pos, r.*m); },
            [m](R &r, const ZRDStatement &s, int c) { return cellText(s, c, r.*m); }, copyOf(m), edition1Only};
}

// A date column: a NULL cell reads as "no date" (a null QDateTime), the
// value a NULL was written from.
template <class R>
Column<R> col(const char *name, QDateTime R::*m, bool edition1Only = false)
{
    return {name, [m](ZRDStatement &s, int pos, const R &r) { bindDay(s, pos, r.*m); },
            [m](R &r, const ZRDStatement &s, int c) {
                r.*m = cellDate(s, c);
                return true;
            },
            copyOf(m), edition1Only};
}

// A whole strike array as flags text; reads back at least as long as the
// record's default array.
template <class R>
Column<R> flagsCol(const char *name, QVector<bool> R::*m, bool edition1Only = false)
{
    return {name, [m](ZRDStatement &s, int pos, const R &r) { s.bindText(pos, flagsText(r.*m)); },
            [m](R &r, const ZRDStatement &s, int c) {
                QString text;
                if (!cellText(s, c, text))
                    return false;
                static const R defaults;
                r.*m = flagsOfText(text, int((defaults.*m).size()));
                return true;
            },
            copyOf(m), edition1Only};
}

// Several five-element strike arrays packed into one column, five flags
// each, in the given order.
template <class R>
Column<R> packedCol(const char *name, QVector<QVector<bool> R::*> members)
{
    return {name,
            [members](ZRDStatement &s, int pos, const R &r) {
                QString text;
                for (auto m : members)
                    text += fiveFlags(r.*m);
                s.bindText(pos, text);
            },
            [members](R &r, const ZRDStatement &s, int c) {
                QString text;
                if (!cellText(s, c, text))
                    return false;
                for (int i = 0; i < members.size(); ++i)
                    r.*(members[i]) = fiveFlagsAt(text, 1 + 5 * i);
                return true;
            },
            [members](R &r, const R &from) {
                for (auto m : members)
                    r.*m = from.*m;
            },
            false};
}

template <class R>
bool storedIn(const Column<R> &c, qint32 edition)
{
    return !c.edition1Only || edition == 1;
}

// The names of the columns an edition stores, in the description's order.
template <class R>
std::vector<const char *> columnNames(const QVector<Column<R>> &columns, qint32 edition)
{
    std::vector<const char *> names;
    for (const Column<R> &c : columns) {
        if (storedIn(c, edition))
            names.push_back(c.name);
    }
    return names;
}

// Binds the record's members from position first on, in the description's
// order; returns the next free position.
template <class R>
int bindValues(ZRDStatement &statement, int first, const QVector<Column<R>> &columns, const R &record, qint32 edition)
{
    int pos = first;
    for (const Column<R> &c : columns) {
        if (storedIn(c, edition))
            c.bind(statement, pos++, record);
    }
    return pos;
}

// "SELECT a,b FROM table WHERE tail", "UPDATE table SET a=?,b=? WHERE
// where" and "INSERT INTO table (a,b) VALUES (?,?)" over constant names.
std::string selectStatement(const std::vector<const char *> &columns, const char *table, const char *tail);
std::string updateStatement(const char *table, const std::vector<const char *> &columns, const char *where);
std::string insertStatement(const char *table, const std::vector<const char *> &columns);

// A select of named columns. When the file lacks one of them (a database of
// an older schema) the select of every column stands in, and each named
// column is then found by its name; one the file lacks reads as NULL. Only
// a statement the database refuses both ways is a failure.
class NamedSelect
{
public:
    // named: the select of the given columns; all: the same with "*".
    bool prepare(ZRDDB &db, const std::string &named, const std::string &all,
                 const std::vector<const char *> &columns);
    ZRDStatement &statement() { return *m_statement; }
    // The result column of the i-th named column, -1 when absent.
    int column(int i) const { return m_index.empty() ? i : m_index[size_t(i)]; }

private:
    ZRDStatement *m_statement = nullptr;
    std::vector<int> m_index; // empty: the named select, columns in order
};

// Fills the record from the current row, the i-th stored column at
// select.column(offset + i). A cell that is NULL, missing or does not
// convert gives the member the value it has in the record defaults()
// returns (when that is not null), or leaves it as it is (a record just
// created holds its defaults). defaults() is called only for such a cell,
// so a record of defaults that costs much to make is made only when needed.
template <class R, class Defaults>
void readRowWith(const QVector<Column<R>> &columns, const NamedSelect &select, int offset, qint32 edition,
                 R &record, Defaults &&defaults)
{
    int i = offset;
    const ZRDStatement &row = const_cast<NamedSelect &>(select).statement();
    for (const Column<R> &c : columns) {
        if (!storedIn(c, edition))
            continue;
        if (!c.read(record, row, select.column(i++))) {
            if (const R *fallback = defaults())
                c.copy(record, *fallback);
        }
    }
}

template <class R>
void readRow(const QVector<Column<R>> &columns, const NamedSelect &select, int offset, qint32 edition, R &record,
             const R *defaults = nullptr)
{
    readRowWith(columns, select, offset, edition, record, [defaults] { return defaults; });
}

// Writes a company's one row of a table: the update (values bound from
// position 1, the company's key after them) and, when it changed no row,
// the insert (the key at position 1, the values after it). False when a
// statement is refused or the insert adds no row.
bool upsertCompanyRow(ZRDDB &db, const std::string &update, const std::string &insert, qint32 lngCompanyID,
                      const std::function<int(ZRDStatement &, int)> &bindValuesFrom);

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
