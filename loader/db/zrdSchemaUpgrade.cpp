/*
 * Brings an older company database up to the current schema, with the statements of
 * zrdSchema::createStatements as the one description of the goal. upgradeToCurrent runs the 2.00
 * chain and, if nothing failed there, the 3.00 chain; each runs its table and column steps,
 * collects failures by name and raises user_version at its end. Column steps leave the names they
 * added in m_lastAdded, from which the 2.00 fixes learn which columns to fill. The 3.00 chain then
 * calls conformToCurrentSchema, which compares the stored definitions with the goal and rebuilds
 * what differs, so the steps before it need not produce the exact final definition.
 */
#include "zrdSchemaUpgrade.h"

#include "zrdSchema.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// --- The target schema, read from zrdSchema's statements ---------------------

// The text from the first "(" of a CREATE statement on, with runs of blanks
// made one: a rename rewrites only the name in front of it.
QString bodyOf(const QString &sql)
{
    // Text without a parenthesis gives an empty body. conformToCurrentSchema compares the results
    // character by character: a line break in place of a blank makes no difference, but another
    // letter case, or a blank on one side only, does.
    const qsizetype open = sql.indexOf(QLatin1Char('('));
    QString body = open < 0 ? QString() : sql.mid(open);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return body.replace(blanks, QStringLiteral(" ")).trimmed();
}

// Makes two index statements comparable. SQLite stores an index's text without IF NOT EXISTS, so
// the words must go from the schema's statement as well, or an index that is already right would
// be dropped and made again. Blanks are reduced first because the search expects single ones
// around the words.
QString normalised(const QString &sql)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(sql)
        .replace(blanks, QStringLiteral(" "))
        .replace(QStringLiteral(" IF NOT EXISTS "), QStringLiteral(" "), Qt::CaseInsensitive)
        .trimmed();
}

// Splits the inside of a CREATE TABLE's parentheses at its top-level commas.
QStringList topLevelItems(const QString &body)
{
    // Example: (a TEXT DEFAULT 'x,y', b REAL, UNIQUE (a, b)) gives three items, since neither the
    // comma inside the quotes nor the one at depth 1 splits. Text without a pair of parentheses
    // gives an empty list.
    QStringList items;
    const qsizetype open = body.indexOf(QLatin1Char('('));
    const qsizetype close = body.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return items;
    int depth = 0;
    QChar quote;
    QString current;
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = body[i];
        if (!quote.isNull()) {
            // A doubled quote closes the text here and opens it again at the next character, so
            // 'it''s, so' needs no case of its own and its comma still does not split.
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            items << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // The last item has no comma after it, so the loop leaves it in current.
    if (!current.trimmed().isEmpty())
        items << current.trimmed();
    return items;
}

// One table of the current schema with the statements that belong to it. indexNames runs parallel
// to indexSql: entry i of one names the index that entry i of the other creates, and the
// conformance pass relies on that.
struct TargetTable
{
    QString name;
    QString createSql;
    QStringList indexSql;
    QStringList indexNames;
    QStringList seeds;
    QStringList parents; // tables its REFERENCES name
    QHash<QString, QString> columnDefinitions; // lower-case name -> definition without the name
};

// Holds the tables in the order of createStatements, which is also the order in which
// conformToCurrentSchema creates or rebuilds them.
struct TargetSchema
{
    QList<TargetTable> tables;
    // Compares names exactly, letter case included, and gives null for a name the schema lacks, so
    // callers must test the result. The pointer leads into the list itself and stays valid because
    // target() does not change the list once it is built.
    const TargetTable *find(const QString &name) const
    {
        for (const TargetTable &t : tables)
            if (t.name == name)
                return &t;
        return nullptr;
    }
};

// Parses the statements at the first call and returns the same object from then on. Indexes and
// seed rows are attached to a table already read, so createStatements must put each CREATE TABLE
// ahead of them; a statement that names an unknown table or fits no pattern is passed over. The
// patterns are anchored and case-sensitive: a leading blank or a lower-case keyword would stop a
// match.
const TargetSchema &target()
{
    static const TargetSchema schema = [] {
        TargetSchema s;
        static const QRegularExpression createTable(QStringLiteral("^CREATE TABLE (?:IF NOT EXISTS )?(\\w+)"));
        static const QRegularExpression createIndex(QStringLiteral("^CREATE (?:UNIQUE )?INDEX (?:IF NOT EXISTS )?(\\w+) ON (\\w+)"));
        static const QRegularExpression insert(QStringLiteral("^INSERT INTO (\\w+)"));
        static const QRegularExpression references(QStringLiteral("REFERENCES (\\w+)"));
        // The pointer may be used only until the next append to s.tables, which can move the
        // elements. Both uses below finish with it at once.
        auto tableNamed = [&s](const QString &name) -> TargetTable * {
            for (TargetTable &t : s.tables)
                if (t.name == name)
                    return &t;
            return nullptr;
        };
        for (const QString &statement : zrdSchema::createStatements()) {
            if (const auto m = createTable.match(statement); m.hasMatch()) {
                TargetTable t;
                t.name = m.captured(1);
                t.createSql = statement;
                for (const QString &item : topLevelItems(statement)) {
                    // The first blank divides the name from the definition: strName TEXT COLLATE
                    // NOCASE is entered as strname with TEXT COLLATE NOCASE. A table constraint is
                    // entered the same way under its first word, for example unique, so not every
                    // key of this hash is a column.
                    const qsizetype blank = item.indexOf(QLatin1Char(' '));
                    const QString column = blank < 0 ? item : item.left(blank);
                    t.columnDefinitions.insert(column.toLower(), blank < 0 ? QString() : item.mid(blank + 1));
                }
                auto it = references.globalMatch(statement);
                while (it.hasNext()) {
                    const QString parent = it.next().captured(1);
                    // A reference of a table to itself is left out. createTableStep requires the
                    // parents to exist beforehand, which such a table could not meet.
                    if (!t.parents.contains(parent) && parent != t.name)
                        t.parents << parent;
                }
                s.tables << t;
            } else if (const auto i = createIndex.match(statement); i.hasMatch()) {
                if (TargetTable *t = tableNamed(i.captured(2))) {
                    t->indexSql << statement;
                    t->indexNames << i.captured(1);
                }
            } else if (const auto r = insert.match(statement); r.hasMatch()) {
                if (TargetTable *t = tableNamed(r.captured(1)))
                    t->seeds << statement;
            }
        }
        return s;
    }();
    return schema;
}

// A column definition an ADD COLUMN can take: a default that is an
// expression ("DEFAULT (date('now'))") is left out; the conformance pass
// later rebuilds the table with it.
QString addableDefinition(const QString &definition)
{
    // Example: TEXT DEFAULT (date('now')) COLLATE NOCASE becomes TEXT COLLATE NOCASE. A constant
    // default such as DEFAULT 'VRQ' has no parenthesis after the word and passes through
    // unchanged.
    const qsizetype at = definition.indexOf(QStringLiteral("DEFAULT ("), 0, Qt::CaseInsensitive);
    if (at < 0)
        return definition;
    int depth = 0;
    // DEFAULT and its blank are 8 characters, so the scan starts on the opening parenthesis and
    // depth is 1 after the first round. Counting depth lets the inner pair of date('now') pass
    // without ending the search.
    qsizetype end = at + 8;
    for (; end < definition.size(); ++end) {
        if (definition[end] == QLatin1Char('('))
            ++depth;
        else if (definition[end] == QLatin1Char(')') && --depth == 0) {
            ++end;
            break;
        }
    }
    // Cutting out the middle leaves two blanks side by side, which simplified() makes one.
    return (definition.left(at) + definition.mid(end)).simplified();
}

} // namespace

ZRDSchemaUpgrade::ZRDSchemaUpgrade(ZRDDB &db) : m_db(db) {}

void ZRDSchemaUpgrade::log(const QString &line)
{
    // Steps without log texts (those of 3.00) write nothing.
    if (!line.isEmpty())
        m_db.logLine(line);
}

bool ZRDSchemaUpgrade::hasTableExactly(const QString &table)
{
    // The presence test of a step is exact: a table of the same name in
    // another letter case is not the step's table (and SQLite refuses a
    // second one, so the step then fails).
    return m_db.tableNames().contains(table, Qt::CaseSensitive);
}

// Creates one table with its indexes and seed rows, or reports that it is there. Present says only
// that the name exists; the table's definition is not compared here but in conformToCurrentSchema.
// A name that target() does not know gives Failed, as does a missing parent, so a parent's step
// must run before the step of a table that refers to it.
ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::createTableStep(const QString &table, const TableLines &lines)
{
    if (!m_db.isOpen() && !m_db.blnOpenDatabase(m_db.databaseFile())) {
        log(lines.failed);
        return StepResult::Failed;
    }
    if (hasTableExactly(table)) {
        log(lines.present);
        return StepResult::Present;
    }
    const TargetTable *t = target().find(table);
    bool ok = t != nullptr;
    // A relation to a missing table would only fail at the first insert.
    if (ok)
        for (const QString &parent : t->parents)
            ok = ok && hasTableExactly(parent);
    if (ok) {
        // Table, indexes and seed rows share one commit. Were the table committed alone and a
        // later statement to fail, the next run would find it Present and not add the rest.
        ZRDDBTransaction transaction(m_db);
        ok = transaction.isActive() && m_db.blnExecute(t->createSql);
        for (const QString &statement : t->indexSql + t->seeds)
            ok = ok && m_db.blnExecute(statement);
        ok = ok && transaction.commit();
    }
    log(ok ? lines.added : lines.failed);
    return ok ? StepResult::Added : StepResult::Failed;
}

// Adds those of the named columns that the table lacks, in one transaction, and leaves their names
// in m_lastAdded. That list is cleared at the start and filled only after the commit, so it is
// empty after Present, TableMissing or Failed. The next call clears it again, so a caller that
// needs the names must copy them at once.
ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::addColumnsStep(
    const QString &table, const QStringList &columns, const ColumnLines &lines,
    const std::function<bool(const QStringList &)> &afterAdd)
{
    m_lastAdded.clear();
    if (!m_db.isOpen() && !m_db.blnOpenDatabase(m_db.databaseFile())) {
        if (!lines.notUpdated.isEmpty())
            log(lines.notUpdated + m_db.errorNumber());
        return StepResult::Failed;
    }
    if (!hasTableExactly(table)) {
        // Reported as what it is: nothing was added, and the chain does not
        // count the generation as complete.
        log(lines.notFound);
        return StepResult::TableMissing;
    }
    // Unlike the table name, column names are compared without letter case, because SQLite would
    // refuse to add a column that differs from an existing one only in case.
    const QStringList present = m_db.columnNames(table);
    QStringList missing;
    for (const QString &c : columns)
        if (!present.contains(c, Qt::CaseInsensitive))
            missing << c;
    if (missing.isEmpty()) {
        log(lines.already);
        return StepResult::Present;
    }
    const TargetTable *t = target().find(table);
    ZRDDBTransaction transaction(m_db);
    // With a table unknown to the schema t is null and ok is false, so the loop below ends before
    // it uses t.
    bool ok = t && transaction.isActive();
    for (const QString &c : missing) {
        if (!ok)
            break;
        // The definition comes from the current schema, so a column name that the schema does not
        // hold fails the step instead of being added without a type.
        const auto def = t->columnDefinitions.constFind(c.toLower());
        ok = def != t->columnDefinitions.constEnd()
             && m_db.addColumn(table, c, addableDefinition(*def)) == ZRDDB::ColumnResult::Added;
    }
    // The callback runs before the commit, so the values it fills in are committed together with
    // the new columns. It receives only the columns that were missing, not the whole list asked
    // for.
    if (ok && afterAdd)
        ok = afterAdd(missing);
    ok = ok && transaction.commit();
    if (!ok) {
        // The code is read before the rollback, which talks to the database itself and could
        // replace the number of the error that matters.
        const QString code = m_db.errorNumber();
        transaction.rollback();
        if (!lines.notUpdated.isEmpty())
            log(lines.notUpdated + code);
        return StepResult::Failed;
    }
    log(lines.updated);
    m_lastAdded = missing;
    return StepResult::Added;
}

// --- 2.00 --------------------------------------------------------------------

ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::UPDATE200_UpdateCompanyTable()
{
    // The four texts stand in the order table not found, updated, already updated, not updated.
    // The error number is appended to the last one, so it ends in a blank.
    const StepResult result = addColumnsStep(
        QStringLiteral("Company"),
        {QStringLiteral("datLatestMData"), QStringLiteral("intLatestFYNFY"), QStringLiteral("intFYNGraphDisplay"),
         QStringLiteral("datDataCreated")},
        {QStringLiteral("Error. Could not locate company table."), QStringLiteral("Company Table Updated Successfully"),
         QStringLiteral("Company table already updated"), QStringLiteral("Company table not updated. Code#: ")},
        [this](const QStringList &added) {
            // When datDataCreated was there before this step, its values are left as they are,
            // empty ones included.
            if (!added.contains(QStringLiteral("datDataCreated")))
                return true;
            // Existing companies take their data date as their creation day.
            const bool filled = m_db.blnExecute(
                QStringLiteral("UPDATE Company SET datDataCreated = datLatestQData WHERE datDataCreated IS NULL"));
            m_db.logLine(filled ? QStringLiteral("Company Date Data Created initialized")
                                : QStringLiteral("Company Date Data Created not initialized"));
            return filled;
        });
    // upgradeTo200 reads this list after all its steps have run, by which time the Options step
    // has cleared m_lastAdded.
    m_companyAdded = m_lastAdded;
    return result;
}

ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::UPDATE200_CreateJudgmentDOLMTable()
{
    // The three texts stand in the order present, added, failed, as in the other table steps of
    // this generation.
    return createTableStep(QStringLiteral("JudgmentDOLM"),
                           {QStringLiteral("Dolm Judgment area already present"),
                            QStringLiteral("Dolm Judgment area added"), QStringLiteral("Dolm Judgment area not added")});
}

ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::UPDATE200_CreateJudgmentFYNTable()
{
    return createTableStep(QStringLiteral("JudgmentFYN"),
                           {QStringLiteral("FYN Judgment area already present"), QStringLiteral("FYN Judgment area added"),
                            QStringLiteral("FYN Judgment area not added")});
}

ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::UPDATE200_UpdateOptionTable()
{
    const StepResult result =
        addColumnsStep(QStringLiteral("Options"),
                       {QStringLiteral("sngFYNPEScaleFactor"), QStringLiteral("sngFYNPriceZoneScaleFactor"),
                        QStringLiteral("sngFYNRVScaleFactor")},
                       {QStringLiteral("Error. Could not locate Options table"),
                        QStringLiteral("Options table updated successfully"),
                        QStringLiteral("Options table already updated"),
                        QStringLiteral("Options table not updated. Code# ")});
    // Kept for fixOptionFields, which sets just these columns to 0 once the steps are done.
    m_optionsAdded = m_lastAdded;
    return result;
}

ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::UPDATE200_CreateDOLMReportTable()
{
    return createTableStep(QStringLiteral("DOLMReport"),
                           {QStringLiteral("Dolm Report area already present."), QStringLiteral("Dolm Report area added"),
                            QStringLiteral("Dolm Report area not added")});
}

ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::UPDATE200_CreateDOLMReportCompanyTable()
{
    return createTableStep(QStringLiteral("DOLMReportCompany"),
                           {QStringLiteral("Dolm Report Company area already present."),
                            QStringLiteral("Dolm Report Company area added"),
                            QStringLiteral("Dolm Report Company area not added")});
}

// Gives the years of the twelve quarters in slots 24 to 35 from the years of slots 20 to 23, with
// the newest quarter in the lowest slot. Example: 2003, 2003, 2002, 2002 puts the first change at
// slot 22, so p is 3 and the result is 2002 twice, 2001 four times, 2000 four times and 1999
// twice.
QVector<int> ZRDSchemaUpgrade::newQuarterYears(int year20, int year21, int year22, int year23)
{
    // p: the position of slot 24 within its year, counted from the fourth
    // quarter (1) to the first (4).
    int p = 1;
    // The first slot whose year differs is the fourth quarter of the year before, and p follows
    // from its distance to slot 24: slot 21 is three quarters ahead of it, so p is 4. If all four
    // years agree, slot 23 is a first quarter and slot 24 begins a new year with p at 1.
    if (year21 != year20)
        p = 4;
    else if (year22 != year20)
        p = 3;
    else if (year23 != year20)
        p = 2;
    // Slot 24 lies exactly four quarters behind slot 20, so it is the same quarter one year
    // earlier, whichever case set p.
    int y = year20 - 1;
    QVector<int> years;
    for (int j = 1; j <= 12; ++j) {
        years << y;
        // After a first quarter (4) the count goes back to a fourth quarter (1) and the year drops
        // by one.
        if (++p == 5) {
            p = 1;
            --y;
        }
    }
    return years;
}

// Extends one company from 24 to 36 quarters. quarterRows holds columns first, then rows: [0] the
// QuarterlyIDs, [1] the years, ordered by QuarterlyID, so the row position stands for the slot.
// Fewer than two columns, another number of rows, or a year among the last four that is not a
// number gives false before anything is written. name serves only the log.
bool ZRDSchemaUpgrade::UPDATE200_AddNewQData(qint32 companyID, const ZRDDBData &quarterRows, const QString &name)
{
    if (quarterRows.size() < 2 || quarterRows[1].size() != 24)
        return false;
    bool ok = true;
    int years[4];
    for (int r = 0; r < 4; ++r) {
        bool number = false;
        years[r] = quarterRows[1][20 + r].toInt(&number);
        ok = ok && number;
    }
    if (!ok)
        return false;
    const QVector<int> newYears = newQuarterYears(years[0], years[1], years[2], years[3]);
    // Each company has its own transaction, so one that fails does not undo those completed before
    // it. All twelve rows must go in together: a company with, say, 30 rows would no longer match
    // the test for 24 in completeQuarters and would stay incomplete.
    ZRDDBTransaction transaction(m_db);
    ok = transaction.isActive();
    // The new rows hold just company, quarter (24 to 35) and year; the other columns take their
    // defaults.
    for (int j = 0; ok && j < 12; ++j)
        ok = m_db.blnExecute(QStringLiteral("INSERT INTO Quarterly (CompanyID, Quarter, Year) VALUES (?, ?, ?)"),
                             {companyID, 24 + j, newYears[j]});
    if (!ok || !transaction.commit())
        return false;
    m_db.logLine(name + QStringLiteral(" updated"));
    return true;
}

// Sets every row of every company to 0, with no condition. The caller must therefore make sure
// that datLatestMData is new in this run.
bool ZRDSchemaUpgrade::fixMonthlyPrices()
{
    return m_db.blnExecute(QStringLiteral("UPDATE Monthly SET ClosingPrice = 0"));
}

// Fills the columns named in added for all companies. With both number columns new, the statement
// reads UPDATE Company SET intFYNGraphDisplay = 0, intLatestFYNFY = 0; with neither it is skipped,
// since an empty SET list is not valid SQL. The number columns and the dates share one
// transaction.
bool ZRDSchemaUpgrade::fixCompanyFields(const QStringList &added)
{
    // Only the columns just added: a value that was there is the user's.
    QStringList zeroed;
    for (const char *column : {"intFYNGraphDisplay", "intLatestFYNFY"})
        if (added.contains(QLatin1String(column), Qt::CaseInsensitive))
            zeroed << QLatin1String(column) + QStringLiteral(" = 0");
    const bool anchor = added.contains(QStringLiteral("datLatestMData"), Qt::CaseInsensitive);
    ZRDDBTransaction transaction(m_db);
    bool ok = transaction.isActive();
    if (ok && !zeroed.isEmpty())
        ok = m_db.blnExecute(QStringLiteral("UPDATE Company SET ") + zeroed.join(QStringLiteral(", ")));
    if (ok && anchor) {
        // datLatestMData = datLastFY + 1 year, with the calendar rule of the
        // stored dates (29 Feb 2004 + 1 year = 28 Feb 2005): computed here,
        // not by SQLite's '+1 year', which gives 1 March.
        QStringList fields;
        ZRDDBData data;
        ok = m_db.blnExecute(QStringLiteral("SELECT CompanyID, datLastFY FROM Company"), {}, fields, data);
        // Results are held by column, so the row count is the length of the first column, and an
        // empty result must be tested before data[0] is touched.
        const qsizetype rows = ok && !data.isEmpty() ? data[0].size() : 0;
        for (qsizetype r = 0; ok && r < rows; ++r) {
            const QDateTime lastFY = ZRDDB::dateFromValue(data[1][r]);
            // The time of day is carried over unchanged. A company without a readable datLastFY
            // passes an invalid QDateTime to dateValue, so no date is made up for it.
            const QDateTime next =
                lastFY.isValid() ? QDateTime(lastFY.date().addYears(1), lastFY.time()) : QDateTime();
            ok = m_db.blnExecute(QStringLiteral("UPDATE Company SET datLatestMData = ? WHERE CompanyID = ?"),
                                 {ZRDDB::dateValue(next), data[0][r]});
        }
    }
    return ok && transaction.commit();
}

bool ZRDSchemaUpgrade::fixOptionFields(const QStringList &added)
{
    QStringList zeroed;
    for (const char *column : {"sngFYNPEScaleFactor", "sngFYNPriceZoneScaleFactor", "sngFYNRVScaleFactor"})
        if (added.contains(QLatin1String(column), Qt::CaseInsensitive))
            zeroed << QLatin1String(column) + QStringLiteral(" = 0");
    // With nothing to zero this succeeds without a statement, because the text would end after
    // SET.
    return zeroed.isEmpty() || m_db.blnExecute(QStringLiteral("UPDATE Options SET ") + zeroed.join(QStringLiteral(", ")));
}

// Gives each company that has exactly 24 quarters the twelve older ones. A company with any other
// number is left alone, so one that already has 36 is not extended again when the upgrade is
// repeated. A failure makes the result false but the remaining companies are still handled.
bool ZRDSchemaUpgrade::completeQuarters()
{
    QStringList fields;
    ZRDDBData companies;
    bool ok = m_db.blnExecute(QStringLiteral("SELECT CompanyID, strName FROM Company ORDER BY CompanyID"), {}, fields,
                              companies);
    // Goes straight to m_db because log() would drop the empty line, which here separates this
    // section in the log.
    m_db.logLine(QString());
    m_db.logLine(QStringLiteral("Checking Existing companies"));
    const qsizetype count = ok && !companies.isEmpty() ? companies[0].size() : 0;
    for (qsizetype r = 0; r < count; ++r) {
        ZRDDBData quarters;
        const qint32 id = companies[0][r].toInt();
        if (!m_db.blnExecute(
                QStringLiteral("SELECT QuarterlyID, Year FROM Quarterly WHERE CompanyID = ? ORDER BY QuarterlyID"),
                {id}, fields, quarters)) {
            ok = false;
            continue;
        }
        // The call stands in front of && ok on purpose: the other way round, one failed company
        // would keep every later one from being extended.
        if (quarters.size() == 2 && quarters[0].size() == 24)
            ok = UPDATE200_AddNewQData(id, quarters, companies[1][r].toString()) && ok;
    }
    m_db.logLine(QStringLiteral("Finished checking existing companies"));
    return ok;
}

namespace {

// Turns the outcome of a step into the chain's result. Present changes nothing, so a file that is
// already up to date ends with anythingAdded false and no failures.
void note(ZRDSchemaUpgrade::ChainResult &result, ZRDDB::ColumnResult step, const QString &name)
{
    if (step == ZRDDB::ColumnResult::Added)
        result.anythingAdded = true;
    else if (step == ZRDDB::ColumnResult::TableMissing)
        result.failures << name + QStringLiteral(": table missing");
    else if (step == ZRDDB::ColumnResult::Failed)
        result.failures << name + QStringLiteral(": failed");
}

} // namespace

// Runs all steps even when one fails, so the result names every problem at once; the version is
// raised only when the list of failures is empty. m_companyAdded and m_optionsAdded, set by the
// first and fourth step, decide which fixes follow.
ZRDSchemaUpgrade::ChainResult ZRDSchemaUpgrade::upgradeTo200(const std::function<void(const QString &)> &status)
{
    ChainResult result;
    // The status callback may be empty, and calling an empty std::function would throw.
    auto say = [&status](const QString &text) {
        if (status)
            status(text);
    };
    note(result, UPDATE200_UpdateCompanyTable(), QStringLiteral("Company"));
    note(result, UPDATE200_CreateJudgmentDOLMTable(), QStringLiteral("JudgmentDOLM"));
    note(result, UPDATE200_CreateJudgmentFYNTable(), QStringLiteral("JudgmentFYN"));
    note(result, UPDATE200_UpdateOptionTable(), QStringLiteral("Options"));
    note(result, UPDATE200_CreateDOLMReportTable(), QStringLiteral("DOLMReport"));
    note(result, UPDATE200_CreateDOLMReportCompanyTable(), QStringLiteral("DOLMReportCompany"));

    // Each fix belongs to a column its step just added, and runs on that
    // column only: a file that already had some of them (a partly upgraded
    // one) keeps their values. The monthly prices count back from
    // datLatestMData, so they start over only with a new anchor.
    QStringList companyFixed;
    // datDataCreated is not in this list, since its own step has already filled it. A run that
    // added only that column therefore starts none of the fixes for Company or Monthly.
    for (const char *column : {"intFYNGraphDisplay", "intLatestFYNFY", "datLatestMData"})
        if (m_companyAdded.contains(QLatin1String(column)))
            companyFixed << QLatin1String(column);
    const bool newAnchor = companyFixed.contains(QStringLiteral("datLatestMData"));
    if (!companyFixed.isEmpty() || !m_optionsAdded.isEmpty())
        say(QStringLiteral("Updating monthly data!"));
    // The fix itself runs while the arguments are evaluated, before this body; the lambda only
    // logs the outcome and notes a failure, so one failed fix does not hold back the next.
    const auto fix = [&](bool ok, const QString &done, const QString &notDone) {
        m_db.logLine(ok ? done : notDone);
        if (!ok)
            result.failures << notDone;
    };
    if (newAnchor)
        fix(fixMonthlyPrices(), QStringLiteral("Monthly FYN initialized"), QStringLiteral("Monthly FYN not initialized"));
    if (!companyFixed.isEmpty())
        fix(fixCompanyFields(companyFixed), QStringLiteral("New company fields initialized"),
            QStringLiteral("New Company fields not initialized"));
    if (!m_optionsAdded.isEmpty())
        fix(fixOptionFields(m_optionsAdded), QStringLiteral("New Options fields initialized"),
            QStringLiteral("New Options fields not initialized"));

    say(QStringLiteral("Upgrading existing companies!"));
    // Runs on each upgrade, whatever the steps added, and depends on its own test for 24 rows to
    // find the companies that need it.
    if (!completeQuarters())
        result.failures << QStringLiteral("Quarterly: completion failed");
    result.ok = result.failures.isEmpty();
    // The version only goes up: a file at 300 that passes through this chain again keeps its
    // number.
    if (result.ok && m_db.userVersion() < 200 && !m_db.setUserVersion(200)) {
        result.ok = false;
        result.failures << QStringLiteral("user_version");
    }
    return result;
}

// --- 3.00 --------------------------------------------------------------------

ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::UPDATE300_CreateCurrencyTable()
{
    // The two seed rows come with the table, in its transaction, and only
    // into a table this step created.
    return createTableStep(QStringLiteral("Currency"), {});
}

ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::UPDATE300_CreatePortfolioTable()
{
    // Empty braces leave the log texts empty, so the step reports through its result alone.
    return createTableStep(QStringLiteral("Portfolio"), {});
}

ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::UPDATE300_CreatePortfolioSecurityTable()
{
    // Must follow the Portfolio step, as createTableStep fails while a table named in REFERENCES
    // is missing.
    return createTableStep(QStringLiteral("PortfolioSecurity"), {});
}

ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::UPDATE300_UpdateCompanyTable()
{
    // The adjoining literals are joined before split, so each line but the last must end in a
    // blank. Without the one after sngYearAgoTotalSHE the list would hold
    // sngYearAgoTotalSHEsngCOGS, which the schema does not know, and the step would fail.
    return addColumnsStep(
        QStringLiteral("Company"),
        QStringLiteral("sngSecInvest sngYearAgoSecInvest sngTotalPPE sngYearAgoTotalPPE sngTotalSHE sngYearAgoTotalSHE "
                       "sngCOGS sngYearAgoCOGS sngTotalIntPD sngYearAgoTotalIntPD sngNetCashOp sngYearAgoNetCashOp "
                       "sngAquirePPE sngYearAgoAquirePPE strReference strSPFinRating OpenPosGraph OpenPosAnalysis "
                       "OpenPosFYNRpt OpenPosFYNGraph OpenPosDolmA OpenPosDolmB OpenPosDolmGraph OpenPosBSReport "
                       "OpenPosBSAnalysis OpenPosCoData OpenPosTrendGraph")
            .split(QLatin1Char(' ')),
        {});
}

ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::UPDATE300_UpdateComparisonTable()
{
    // ComparisonType carries its default 'VRQ', so every existing
    // comparison holds it once the column is added.
    return addColumnsStep(QStringLiteral("Comparison"), {QStringLiteral("ComparisonType"), QStringLiteral("OpenPos")},
                          {});
}

ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::UPDATE300_UpdateOptionsTable()
{
    return addColumnsStep(QStringLiteral("Options"),
                          QStringLiteral("strUserField1 strUserField2 strUserField3 intUserField1Fmt intUserField2Fmt "
                                         "intUserField3Fmt")
                              .split(QLatin1Char(' ')),
                          {});
}

ZRDSchemaUpgrade::StepResult ZRDSchemaUpgrade::UPDATE300_UpdateYearlyTable()
{
    // Names and order matter little here beyond the lookup in the target schema, as the
    // conformance pass rebuilds the table if the added columns end up in another place.
    return addColumnsStep(QStringLiteral("Yearly"),
                          {QStringLiteral("UserField1"), QStringLiteral("UserField2"), QStringLiteral("UserField3")}, {});
}

// Three stages, each depending on the one before: the steps, the conformance pass if no step
// failed, then the restored texts and the version if that pass succeeded too. With the version
// already at 300 the steps and the conformance pass still run, but the texts are not touched.
ZRDSchemaUpgrade::ChainResult ZRDSchemaUpgrade::upgradeTo300()
{
    ChainResult result;
    note(result, UPDATE300_CreateCurrencyTable(), QStringLiteral("Currency"));
    note(result, UPDATE300_CreatePortfolioTable(), QStringLiteral("Portfolio"));
    note(result, UPDATE300_CreatePortfolioSecurityTable(), QStringLiteral("PortfolioSecurity"));
    note(result, UPDATE300_UpdateCompanyTable(), QStringLiteral("Company"));
    note(result, UPDATE300_UpdateComparisonTable(), QStringLiteral("Comparison"));
    note(result, UPDATE300_UpdateOptionsTable(), QStringLiteral("Options"));
    note(result, UPDATE300_UpdateYearlyTable(), QStringLiteral("Yearly"));
    // The return value is not needed, because the pass puts at least one entry in the list
    // whenever it fails, and ok is taken from the list.
    if (result.failures.isEmpty())
        conformToCurrentSchema(&result.failures);
    result.ok = result.failures.isEmpty();
    if (result.ok && m_db.userVersion() < zrdSchema::kCurrentVersion) {
        // A file below the current version was written by the older
        // program, which kept every apostrophe of a text as the character
        // 255. The texts get their apostrophes back in the transaction that
        // sets the version, so this happens once per file.
        ZRDDBTransaction transaction(m_db);
        // The conditions run from left to right and stop at the first failure, so the version is
        // set only after all texts are done, and the commit comes last. If the version were
        // committed without the texts, no later run would restore them.
        if (!transaction.isActive() || !restoreStoredApostrophes()
            || !m_db.setUserVersion(zrdSchema::kCurrentVersion) || !transaction.commit()) {
            result.ok = false;
            result.failures << QStringLiteral("user_version: ") + m_db.errorDescription();
        }
    }
    return result;
}

// A failure in the 2.00 chain ends the upgrade there, so 3.00 does not build on an incomplete
// generation. Failures and anythingAdded of both chains are merged; status is told only about the
// first.
ZRDSchemaUpgrade::ChainResult ZRDSchemaUpgrade::upgradeToCurrent(const std::function<void(const QString &)> &status)
{
    ChainResult result = upgradeTo200(status);
    if (!result.ok)
        return result;
    const ChainResult to300 = upgradeTo300();
    result.ok = to300.ok;
    result.anythingAdded = result.anythingAdded || to300.anythingAdded;
    result.failures += to300.failures;
    return result;
}

// --- Stored apostrophes ----------------------------------------------------------

QString ZRDSchemaUpgrade::apostrophesRestored(QString text)
{
    // Replaces each U+00FF, so ownerÿs becomes owner's. The argument is a copy, and the caller's
    // text stays as it was.
    return text.replace(QChar(0xFF), QLatin1Char('\''));
}

// Rewrites the affected texts in place and returns false at the first statement that fails. It
// opens no transaction of its own: the caller must hold one, or a failure would leave some tables
// converted and others not.
bool ZRDSchemaUpgrade::restoreStoredApostrophes()
{
    // The texts the older program wrote through its text literal. Lookup
    // names were stored as typed (a character 255 there is the user's),
    // and the web link, tip and portfolio tables never held the substitute.
    static const QSet<QString> kept{QStringLiteral("Sector"),   QStringLiteral("Exchange"),
                                    QStringLiteral("Industry"), QStringLiteral("DataSource"),
                                    QStringLiteral("Currency"), QStringLiteral("Portfolio"),
                                    QStringLiteral("PortfolioSecurity"), QStringLiteral("WebGroup"),
                                    QStringLiteral("WebEntry"), QStringLiteral("URLTag"),
                                    QStringLiteral("Tip")};
    for (const TargetTable &t : target().tables) {
        if (kept.contains(t.name) || !hasTableExactly(t.name))
            continue;
        for (auto column = t.columnDefinitions.constBegin(); column != t.columnDefinitions.constEnd(); ++column) {
            // Keeps to the text columns. It also passes over table constraints, which share the
            // hash but whose definitions do not begin with TEXT.
            if (!column.value().startsWith(QLatin1String("TEXT"), Qt::CaseInsensitive))
                continue;
            const QString name = column.key();
            // The name is set into the SQL text itself, where a bound parameter cannot stand, so
            // it must need no quoting. The key is in lower case, which SQLite accepts for any
            // spelling of the column.
            if (!ZRDDB::isPlainIdentifier(name))
                return false;
            QStringList fields;
            ZRDDBData rows;
            // instr finds the rows that hold the character anywhere, so only those are read and
            // written. The rowid serves as the key because it exists whatever the table calls its
            // own primary key.
            if (!m_db.blnExecute(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE instr(%1, char(255)) > 0").arg(name, t.name),
                                 {}, fields, rows))
                return false;
            const qsizetype n = rows.isEmpty() ? 0 : rows[0].size();
            for (qsizetype r = 0; r < n; ++r) {
                if (!m_db.blnExecute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(t.name, name),
                                     {apostrophesRestored(rows[1][r].toString()), rows[0][r]}))
                    return false;
            }
        }
    }
    return true;
}

// --- Conformance -------------------------------------------------------------

bool ZRDSchemaUpgrade::conformToCurrentSchema(QStringList *failures, int *removedOrphans)
{
    // Makes the file match the current schema in a fixed order: tables, then their indexes, then
    // rows without a parent, all in one transaction with foreign keys off. The caller must not
    // have a transaction open, because SQLite ignores a change of foreign key enforcement inside
    // one. Both pointers may be null; failures then go to a local list and removed rows are not
    // counted.
    QStringList localFailures;
    QStringList &fail = failures ? *failures : localFailures;
    if (removedOrphans)
        *removedOrphans = 0;

    QStringList fields;
    ZRDDBData data;
    if (!m_db.blnExecute(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema "
                                        "WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"),
                         {}, fields, data)) {
        fail << QStringLiteral("schema cannot be read: ") + m_db.errorDescription();
        return false;
    }
    // Keys are in lower case since SQLite treats table names without regard to case. A table that
    // differs from the schema only in the case of its name is thus found, not created a second
    // time.
    QHash<QString, QString> tableSql; // lower-case name -> sql
    const qsizetype rows = data.isEmpty() ? 0 : data[0].size();
    for (qsizetype r = 0; r < rows; ++r) {
        if (data[0][r].toString() == QLatin1String("table"))
            tableSql.insert(data[1][r].toString().toLower(), data[3][r].toString());
    }

    // Foreign keys must be off for a rebuild: dropping a parent table would
    // otherwise take its child rows with it. They cannot change inside a
    // transaction, so this comes first.
    if (!m_db.setForeignKeys(false)) {
        fail << QStringLiteral("foreign keys cannot be switched off");
        return false;
    }
    bool ok = true;
    {
        // The block ends the transaction's life before foreign keys are switched on again below,
        // which would have no effect while it was open.
        ZRDDBTransaction transaction(m_db);
        ok = transaction.isActive();
        QSet<QString> targetIndexNames;
        for (const TargetTable &t : target().tables) {
            for (const QString &n : t.indexNames)
                targetIndexNames.insert(n.toLower());
            if (!ok)
                break;
            const auto existing = tableSql.constFind(t.name.toLower());
            if (existing == tableSql.constEnd()) {
                // Only the table and its seed rows are made here. Its indexes come from the index
                // pass further down, which finds them absent.
                ok = m_db.blnExecute(t.createSql);
                for (const QString &seed : t.seeds)
                    ok = ok && m_db.blnExecute(seed);
                if (!ok)
                    fail << t.name + QStringLiteral(": cannot be created: ") + m_db.errorDescription();
                continue;
            }
            // Equal text means the table stays untouched. A column that came by ADD COLUMN stands
            // at the end of the stored text, so if the schema has it earlier, the bodies differ
            // and the rebuild puts it in its place.
            if (bodyOf(*existing) == bodyOf(t.createSql))
                continue;
            // Rebuild: the new table under a working name, the rows of the
            // columns both have (names matched without regard to case), the
            // old table dropped and the new one renamed. Its indexes are
            // made again below.
            const QString work = QStringLiteral("zrd_rebuild_") + t.name;
            const QStringList oldColumns = m_db.columnNames(t.name);
            ok = m_db.blnExecute(QStringLiteral("CREATE TABLE %1 %2").arg(work, t.createSql.mid(t.createSql.indexOf(QLatin1Char('(')))));
            const QStringList newColumns = ok ? m_db.columnNames(work) : QStringList();
            QStringList from, to;
            for (const QString &c : newColumns) {
                // The anchored and escaped pattern matches a whole name in any letter case. from
                // and to grow together, so an old column comparisontype feeds the new
                // ComparisonType at the same position.
                const qsizetype at = oldColumns.indexOf(QRegularExpression(
                    QStringLiteral("^%1$").arg(QRegularExpression::escape(c)), QRegularExpression::CaseInsensitiveOption));
                if (at >= 0) {
                    to << c;
                    from << oldColumns[at];
                }
            }
            // A table that shares no column with the new definition fails here, before the drop,
            // so its rows are not discarded unnoticed. Columns only the new table has take their
            // defaults; those only the old one had go with it. Keys are copied like other columns,
            // so rows that refer to them still match.
            ok = ok && !to.isEmpty()
                 && m_db.blnExecute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                                        .arg(work, to.join(QLatin1Char(',')), from.join(QLatin1Char(',')), t.name));
            // The old table is dropped before the new one takes its name. Renaming the old one out
            // of the way instead could make SQLite rewrite the REFERENCES of other tables to
            // follow it.
            ok = ok && m_db.blnExecute(QStringLiteral("DROP TABLE %1").arg(t.name));
            ok = ok && m_db.blnExecute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(work, t.name));
            if (!ok)
                fail << t.name + QStringLiteral(": rebuild failed: ") + m_db.errorDescription();
        }

        // Indexes: those of the tables not named by the new schema, or
        // defined differently, go; the new schema's are made.
        if (ok) {
            QStringList fields2;
            ZRDDBData now;
            // Read after the rebuilds, since dropping a table drops its indexes. Those without SQL
            // text are the ones SQLite makes itself for UNIQUE and PRIMARY KEY; they cannot be
            // dropped by a statement.
            ok = m_db.blnExecute(QStringLiteral("SELECT name, tbl_name, sql FROM sqlite_schema "
                                                "WHERE type = 'index' AND sql IS NOT NULL"),
                                 {}, fields2, now);
            QHash<QString, QString> present;
            const qsizetype n = ok && !now.isEmpty() ? now[0].size() : 0;
            for (qsizetype r = 0; ok && r < n; ++r) {
                const QString name = now[0][r].toString();
                if (!target().find(now[1][r].toString()))
                    continue; // a table the schema does not know keeps its indexes
                present.insert(name.toLower(), now[2][r].toString());
            }
            for (const TargetTable &t : target().tables) {
                for (qsizetype i = 0; ok && i < t.indexNames.size(); ++i) {
                    const QString key = t.indexNames[i].toLower();
                    const auto have = present.constFind(key);
                    if (have != present.constEnd() && normalised(*have) == normalised(t.indexSql[i])) {
                        // An entry taken out of present is settled. Whatever remains after this
                        // loop is an index on a known table that the schema does not name, and the
                        // loop below drops it.
                        present.remove(key);
                        continue;
                    }
                    if (have != present.constEnd()) {
                        // The old index must go first, because a second one of the same name
                        // cannot be created.
                        ok = m_db.blnExecute(QStringLiteral("DROP INDEX %1").arg(t.indexNames[i]));
                        present.remove(key);
                    }
                    ok = ok && m_db.blnExecute(t.indexSql[i]);
                }
            }
            for (auto it = present.constBegin(); ok && it != present.constEnd(); ++it) {
                // The name goes into the statement unquoted, so an index whose name would need
                // quotes is kept.
                if (!ZRDDB::isPlainIdentifier(it.key()))
                    continue;
                ok = m_db.blnExecute(QStringLiteral("DROP INDEX %1").arg(it.key()));
            }
            if (!ok)
                fail << QStringLiteral("indexes: ") + m_db.errorDescription();
        }

        // Rows whose parent is missing: the enforced relations refuse them.
        if (ok) {
            QStringList fields3;
            ZRDDBData orphans;
            // The check reports the table in its first column and the rowid of the row without a
            // parent in its second, and it works while enforcement is off. It runs after the
            // rebuilds because it goes by the relations of the new definitions.
            ok = m_db.blnExecute(QStringLiteral("PRAGMA foreign_key_check"), {}, fields3, orphans);
            const qsizetype n = ok && !orphans.isEmpty() ? orphans[0].size() : 0;
            for (qsizetype r = 0; ok && r < n; ++r) {
                const QString table = orphans[0][r].toString();
                ok = ZRDDB::isPlainIdentifier(table)
                     && m_db.blnExecute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table), {orphans[1][r]});
                if (ok && removedOrphans)
                    ++*removedOrphans;
            }
            if (!ok)
                fail << QStringLiteral("rows without their parent: ") + m_db.errorDescription();
        }
        ok = ok && transaction.commit();
    }
    // Done after a failure too, so the connection does not go on without enforcement. The call has
    // its own line because behind ok && it would be skipped in just that case.
    const bool keysOn = m_db.setForeignKeys(true);
    ok = ok && keysOn && m_db.foreignKeyCheck();
    // Makes sure that a false result comes with a reason when the steps above gave none, for
    // instance after a failed commit or final check. upgradeTo300 judges by the list alone.
    if (!ok && fail.isEmpty())
        fail << QStringLiteral("schema: ") + m_db.errorDescription();
    return ok;
}
