/*
 * Opens and closes the SQLite database, keeps the sector, exchange and data source lists in
 * memory, and turns typed list queries and row writes into statements. A list query passes through
 * buildListStatement, which checks names through a QueryScope and prepares typed, empty columns,
 * and then readListRows, which fills those same columns. Opening a database loads the lookup
 * caches, and the sector, exchange and data source writes reload theirs; industries are read from
 * the table on each call. Errors are kept as one text in m_strLastError, either built here or
 * taken from the connection's error after a failed statement.
 */
#include "zrdLoader.h"

#include "ZRDFactory.h"

#include "zrdLoaderSql.h"
#include "zrdSchema.h"

#include <QDir>
#include <QHash>
#include <QStandardPaths>

using namespace zrdLoaderSql;

namespace {

// Number of the errors the loader finds itself (a refused statement).
constexpr int kLoaderErrorNumber = 1000;

// The names of one lookup table and its two columns. They are string literals, so they can go into
// statement text without a check against the database.
struct LookupDef
{
    const char *table;
    const char *idColumn;
    const char *nameColumn;
};

// Industry is the value returned after the switch. A list added to the enum needs its own case
// here, or its calls would work on the Industry table.
LookupDef lookupDef(ZRDLookup list)
{
    switch (list) {
    case ZRDLookup::Sector:
        return {"Sector", "SectorID", "Sector"};
    case ZRDLookup::Exchange:
        return {"Exchange", "ExchangeID", "Exchange"};
    case ZRDLookup::DataSource:
        return {"DataSource", "DataSourceID", "DataSource"};
    case ZRDLookup::Industry:
        break;
    }
    return {"Industry", "IndustryID", "Industry"};
}

// A lookup name as it is stored and searched for: without blanks around it,
// and never NULL. An empty name is the empty text, so that it is stored
// once and found again (a NULL is equal to nothing, not even itself).
QString lookupText(const QString &name)
{
    const QString text = name.trimmed();
    return text.isNull() ? QStringLiteral("") : text;
}

// The ID (or the column asked for) of a name bound as ?1, letter case
// ignored (the column is NOCASE). A row whose name is NULL, as older saves
// left an empty industry, is the empty name.
QString findByNameSql(const LookupDef &def, const char *column = nullptr)
{
    // ?1 appears twice but is one bound value. When several rows match, the lowest ID wins: with
    // "Energy" stored under 3 and 7, the answer is 3 each time.
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1 OR (?1 = '' AND %3 IS NULL) ORDER BY %4 LIMIT 1")
        .arg(QLatin1String(column ? column : def.idColumn), QLatin1String(def.table), QLatin1String(def.nameColumn),
             QLatin1String(def.idColumn));
}

struct ListTableDef
{
    const char *table;
    const char *alias;
};

// The aliases must stay different from one another, because QueryScope keys its tables by alias
// and a joined table would otherwise replace the main one.
ListTableDef listTableDef(ZRDListTable t)
{
    switch (t) {
    case ZRDListTable::Company: return {"Company", "C"};
    case ZRDListTable::Comparison: return {"Comparison", "P"};
    case ZRDListTable::DOLMReport: return {"DOLMReport", "R"};
    case ZRDListTable::Sector: return {"Sector", "S"};
    case ZRDListTable::Exchange: return {"Exchange", "E"};
    case ZRDListTable::Industry: return {"Industry", "I"};
    case ZRDListTable::DataSource: return {"DataSource", "D"};
    case ZRDListTable::WebGroup: return {"WebGroup", "G"};
    case ZRDListTable::WebEntry: return {"WebEntry", "W"};
    case ZRDListTable::URLTag: return {"URLTag", "U"};
    case ZRDListTable::Tip: return {"Tip", "T"};
    }
    return {"Company", "C"};
}

// The tables of one list query, by alias, with their columns.
class QueryScope
{
public:
    // Only registers the main table; its columns are read when first asked for. The scope keeps a
    // reference to the connection, so it must not outlive it.
    QueryScope(ZRDDB &db, ZRDListTable main) : m_db(db)
    {
        const ListTableDef def = listTableDef(main);
        m_mainAlias = QString::fromLatin1(def.alias);
        add(m_mainAlias, QString::fromLatin1(def.table));
    }

    // Add a table before asking for its columns: columnsOf remembers an empty answer for an
    // unknown alias, and adding the table later would not renew it.
    void add(const QString &alias, const QString &table) { m_tables.insert(alias, table); }

    // "X.Col" or "Col" resolved to "X.Col" when the table of alias X has that
    // column; empty when not.
    QString resolve(const QString &reference)
    {
        // The alias must match exactly, the column in any letter case. With Company as main table,
        // "STRSYMBOL" and "C.STRSYMBOL" both become "C.strSymbol" if that is how the table spells
        // it, while "c.strSymbol" gives an empty result.
        const QString ref = reference.trimmed();
        QString alias = m_mainAlias;
        QString column = ref;
        const qsizetype dot = ref.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            alias = ref.left(dot);
            column = ref.mid(dot + 1);
        }
        if (!m_tables.contains(alias) || !ZRDDB::isPlainIdentifier(column))
            return QString();
        const QStringList columns = columnsOf(alias);
        for (const QString &c : columns) {
            // The answer carries the table's own spelling, not the caller's, so the text that
            // reaches a statement is a column name read from the database.
            if (c.compare(column, Qt::CaseInsensitive) == 0)
                return alias + QLatin1Char('.') + c;
        }
        return QString();
    }

    bool tablesExist()
    {
        for (auto it = m_tables.cbegin(); it != m_tables.cend(); ++it) {
            if (columnsOf(it.key()).isEmpty())
                return false;
        }
        return true;
    }

    QString mainAlias() const { return m_mainAlias; }

    QStringList columnsOf(const QString &alias)
    {
        // Each table is read once per scope, including one that turned out to have no columns.
        auto it = m_columns.find(alias);
        if (it == m_columns.end()) {
            load(alias);
            it = m_columns.find(alias);
        }
        return it.value();
    }

    // How a resolved "X.Col" is read: by the column's declared type
    // (INTEGER whole numbers, REAL numbers, anything else text).
    ZRDListColumn::Kind kindOf(const QString &resolved)
    {
        const qsizetype dot = resolved.indexOf(QLatin1Char('.'));
        const QString alias = resolved.left(dot);
        // Called for its side effect: it loads the alias if needed, which also fills m_types for
        // the next line.
        columnsOf(alias);
        const QString type = m_types.value(alias).value(resolved.mid(dot + 1)).toUpper();
        // Tested by parts of the declared type, whole numbers first: "BIGINT" is Integer, "DOUBLE"
        // is Real, "VARCHAR(20)" or no type at all is Text.
        if (type.contains(QLatin1String("INT")))
            return ZRDListColumn::Kind::Integer;
        if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
            || type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUM")))
            return ZRDListColumn::Kind::Real;
        return ZRDListColumn::Kind::Text;
    }

private:
    void load(const QString &alias)
    {
        QStringList names;
        QHash<QString, QString> types;
        QStringList fields;
        ZRDDBData data;
        // The table's name is a bound value here, never statement text.
        if (m_tables.contains(alias)
            && m_db.blnExecute(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {m_tables.value(alias)},
                               fields, data)
            && data.size() == 2) {
            // The result is stored by column, then by row: data[0] holds the names and data[1] the
            // types.
            for (qsizetype r = 0; r < data[0].size(); ++r) {
                names << data[0][r].toString();
                types.insert(names.last(), data[1][r].toString());
            }
        }
        // Stored even when the read failed or the alias is unknown. columnsOf looks the entry up
        // again right after this call and dereferences it without a test, so an entry must exist.
        m_columns.insert(alias, names);
        m_types.insert(alias, types);
    }

    ZRDDB &m_db;
    QString m_mainAlias;
    QHash<QString, QString> m_tables;
    QHash<QString, QStringList> m_columns;
    QHash<QString, QHash<QString, QString>> m_types;
};

// "X.Col op ?" for each condition; false when a column is unknown.
bool buildConditions(QueryScope &scope, const QVector<ZRDListCondition> &conditions, QStringList &parts,
                     QVariantList &binds)
{
    // Parts and binds grow in step, so the values stand in the order of their question marks. On
    // false both may be partly filled, and the callers then drop them.
    for (const ZRDListCondition &c : conditions) {
        const QString column = scope.resolve(c.strColumn);
        if (column.isEmpty())
            return false;
        switch (c.op) {
        case ZRDListOp::Equal: parts << column + QStringLiteral(" = ?"); break;
        case ZRDListOp::NotEqual: parts << column + QStringLiteral(" <> ?"); break;
        case ZRDListOp::Less: parts << column + QStringLiteral(" < ?"); break;
        case ZRDListOp::LessOrEqual: parts << column + QStringLiteral(" <= ?"); break;
        case ZRDListOp::Greater: parts << column + QStringLiteral(" > ?"); break;
        case ZRDListOp::GreaterOrEqual: parts << column + QStringLiteral(" >= ?"); break;
        case ZRDListOp::Like: parts << column + QStringLiteral(" LIKE ?"); break;
        // No question mark, so "continue" skips the bind below. For A = 5, B IS NULL, C < 9 the
        // binds are 5 and 9; a third value would shift every bind that follows.
        case ZRDListOp::IsNull: parts << column + QStringLiteral(" IS NULL"); continue;
        case ZRDListOp::IsNotNull: parts << column + QStringLiteral(" IS NOT NULL"); continue;
        }
        binds << c.value;
    }
    return true;
}

// Columns that hold dates: the "dat" members and a few named ones.
bool isDateColumn(const QString &name)
{
    // The prefix test minds letter case on purpose of the result: "datLastFY" is a date, but
    // "DataSourceID" is not. It therefore needs the table's own spelling, as QueryScope::resolve
    // returns it.
    return name.startsWith(QStringLiteral("dat"))
        || name.compare(QStringLiteral("LastUpdate"), Qt::CaseInsensitive) == 0
        || name.compare(QStringLiteral("DJDate"), Qt::CaseInsensitive) == 0
        || name.compare(QStringLiteral("ExDividend"), Qt::CaseInsensitive) == 0;
}

// The plain column name of a write (no alias), as the table spells it.
QString resolveWriteColumn(QueryScope &scope, const QString &column)
{
    // The column list of an INSERT and the SET part of an UPDATE take bare names, so the alias is
    // cut off again: "C.strSymbol" becomes "strSymbol". An alias other than the main table's is
    // not in a write's scope and gives an empty result.
    const QString resolved = scope.resolve(column);
    return resolved.isEmpty() ? QString() : resolved.mid(resolved.indexOf(QLatin1Char('.')) + 1);
}

} // namespace

// --- Creation, edition, database --------------------------------------------

void registerZRD_Loader(ZRDFactory &factory)
{
    // The text is the key under which the factory knows the class, so code that creates the loader
    // by name depends on it staying the same.
    factory.registerClass<zrdLoader>(QStringLiteral("IZRD_Loader.ZRDLoader"));
}

void registerZRD_Loader()
{
    registerZRD_Loader(ZRDFactory::instance());
}

zrdLoader::zrdLoader() : m_db(std::make_unique<ZRDDB>())
{
}

zrdLoader::~zrdLoader() = default;

QString zrdLoader::DefaultDatabasePath()
{
    // writableLocation only names a folder, which may not exist yet; nothing is created here.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Tessel.db");
}

// The schema check and the contents of a new file are set at every open, so the fresh connection
// needs no setup here. The lookup caches keep their lists until the next load.
void zrdLoader::setProgramPlatform(qint32 value)
{
    // A new connection for the edition: an open database is closed with the
    // old one.
    m_db = std::make_unique<ZRDDB>();
    // Anything other than 1 counts as 0, so 2 or -1 also give 0.
    m_lngProgramPlatform = value == 1 ? 1 : 0;
}

// The order matters: checks are set before the open, a file without tables gets its schema next,
// then the indexes, and the lookup lists come last because they read tables that the earlier steps
// may have created.
bool zrdLoader::Access_blnOpenDatabase(const QString &strDB, ZRDDB::OpenMode mode, ZRDDB::ContentCheck check)
{
    clearLastError();
    // Only a company database of a schema this program knows is opened: any
    // other SQLite file is refused before anything is written to it.
    m_db->setSchemaCheck({QStringLiteral("Company"), 0, zrdSchema::kCurrentVersion});
    // Called back by the connection for a new file. The schema comes first, since the starting
    // rows that m_newDatabaseRows may add need its tables.
    m_db->setNewFileContents([this](ZRDDB &db) {
        if (!zrdSchema::createSchema(db))
            return false;
        if (m_newDatabaseRows)
            m_newDatabaseRows(*this);
        return true;
    });
    if (!m_db->blnOpenDatabase(strDB, mode, check)) {
        RaiseLoaderError(QStringLiteral("Access_blnOpenDatabase"), QStringLiteral("strDB: ") + strDB);
        return false;
    }
    // The error text is built from the connection's error state, so it is taken before the
    // connection is closed.
    const auto refuse = [&] {
        RaiseLoaderError(QStringLiteral("Access_blnOpenDatabase"), QStringLiteral("strDB: ") + strDB);
        m_db->close();
        return false;
    };
    // An existing file without content is checked before it is written to: if verifyContents
    // fails, createSchema is not run and the open is refused.
    if (zrdSchema::isEmptyDatabase(*m_db) && (!m_db->verifyContents() || !zrdSchema::createSchema(*m_db)))
        return refuse();
    // A file without the query indexes gets them now (checked whole first);
    // a file that cannot be written (read-only) still opens and is only
    // slower. A damaged one is refused as at any open.
    if (!zrdSchema::ensureQueryIndexes(*m_db)) {
        if (m_db->isDamaged())
            return refuse();
        m_db->logLine(QStringLiteral("The query indexes could not be created: ") + m_db->errorDescription());
    }
    // Results are not tested: a list that cannot be read becomes a single empty entry and the open
    // still succeeds. Industry has no cache and is not loaded here.
    LoadLookupList(ZRDLookup::Sector);
    LoadLookupList(ZRDLookup::Exchange);
    LoadLookupList(ZRDLookup::DataSource);
    return true;
}

bool zrdLoader::Access_CompactDB(const QString &strDB)
{
    clearLastError();
    const bool ok = m_db->CloseNCompact(strDB);
    if (!ok)
        RaiseLoaderError(QStringLiteral("Access_CompactDB"), QStringLiteral("strDB: ") + strDB);
    return ok;
}

// The cached sector, exchange and data source lists survive the close, so their getters still
// return the last loaded entries.
void zrdLoader::Access_CloseDatabase()
{
    m_db->close();
}

bool zrdLoader::isDatabaseOpen() const
{
    return m_db->isOpen();
}

bool zrdLoader::opensAsCurrentDatabase(const QString &strDB, QString *reason)
{
    // A loader of its own keeps the test away from any connection, cache or error text already in
    // use. The open is a normal one, not a read-only look, so it may add missing query indexes to
    // the file.
    zrdLoader loader;
    QString why;
    // A file can open and still carry another schema version, hence the second test. The text is
    // copied before the close, and "reason" receives an empty text on success.
    if (!loader.Access_blnOpenDatabase(strDB))
        why = loader.database().errorDescription();
    else if (const int version = loader.database().userVersion(); version != zrdSchema::kCurrentVersion)
        why = QStringLiteral("schema version %1 instead of %2").arg(version).arg(zrdSchema::kCurrentVersion);
    loader.Access_CloseDatabase();
    if (reason)
        *reason = why;
    return why.isEmpty();
}

// --- Error report ------------------------------------------------------------

QString zrdLoader::LoaderErrorText(int number, const QString &strDescription, const QString &strLocation,
                                   const QString &strParameter)
{
    // Lines end with a carriage return. Number 1000, "Unknown column", location
    // "Access_GetCompanies" and parameter "C.foo" give four lines: Code, Error, Location,
    // Parameter. With number 0 the first two are left out, even if a description was passed.
    QString text;
    if (number > 0) {
        text += QStringLiteral("Code: ") + QString::number(number) + QLatin1Char('\r');
        text += QStringLiteral("Error: ") + strDescription + QLatin1Char('\r');
    }
    if (!strLocation.isEmpty())
        text += QStringLiteral("Location: ") + strLocation + QLatin1Char('\r');
    if (!strParameter.isEmpty())
        text += QStringLiteral("Parameter: ") + strParameter;
    return text;
}

QString zrdLoader::RaiseLoaderError(const QString &strLocation, const QString &strParameter)
{
    // Reads the connection's current error, so call it right after the failing statement, before
    // another one runs on the same connection.
    int number = m_db->errorCode();
    const QString description = m_db->errorDescription();
    // A description without a number would be dropped by LoaderErrorText, so it gets the loader's
    // own number.
    if (number <= 0 && !description.isEmpty())
        number = kLoaderErrorNumber;
    m_strLastError = LoaderErrorText(number, description, strLocation, strParameter);
    return m_strLastError;
}

// --- Lookup lists -------------------------------------------------------------

zrdLoader::LookupCache *zrdLoader::cacheOf(ZRDLookup list)
{
    // A null pointer means the list is not cached and has to be read from its table; the callers
    // test for it.
    switch (list) {
    case ZRDLookup::Sector: return &m_sectors;
    case ZRDLookup::Exchange: return &m_exchanges;
    case ZRDLookup::DataSource: return &m_dataSources;
    case ZRDLookup::Industry: break;
    }
    return nullptr;
}

const zrdLoader::LookupCache *zrdLoader::cacheOf(ZRDLookup list) const
{
    // The cast is harmless because the other overload only picks a member's address and changes
    // nothing.
    return const_cast<zrdLoader *>(this)->cacheOf(list);
}

// "out" is usable whatever the result: on failure or with an empty table it holds one entry, ID 0
// with an empty name. IDs and names stay parallel, index by index.
bool zrdLoader::readLookupTable(ZRDLookup list, LookupCache &out)
{
    // A list without rows is one empty element, so that pick lists always
    // have an entry.
    out.ids = {0};
    out.names = {QString()};
    const LookupDef def = lookupDef(list);
    QStringList fields;
    ZRDDBData data;
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3")
                            .arg(QLatin1String(def.idColumn), QLatin1String(def.nameColumn), QLatin1String(def.table));
    if (!m_db->blnExecute(sql, {}, fields, data))
        return false;
    // lngRowCount belongs to the statement just run, so no other statement may come between the
    // query and the loop below.
    if (m_db->lngRowCount() <= 0)
        return true;
    out.ids.clear();
    out.names.clear();
    for (qsizetype r = 0; r < m_db->lngRowCount(); ++r) {
        out.ids << CellLong(Cell(data, 0, r));
        out.names << CellText(Cell(data, 1, r));
    }
    return true;
}

void zrdLoader::LoadLookupList(ZRDLookup list)
{
    LookupCache *cache = cacheOf(list);
    if (!cache)
        return;
    // Read into a local list and then assigned whole. A failed read also replaces the cache, with
    // the single empty entry, so entries of an earlier load do not linger.
    LookupCache fresh;
    readLookupTable(list, fresh);
    *cache = fresh;
}

// Read from the table on every call. The statement has no ORDER BY, so a position here should not
// be paired with IDs from another read; Access_GetIndustry returns both from one read.
QStringList zrdLoader::vntIndustry()
{
    LookupCache list;
    readLookupTable(ZRDLookup::Industry, list);
    return list.names;
}

// Answers from the cache without touching the database. Both lists have the same length, and a
// table without rows yields ID 0 with an empty name.
void zrdLoader::Access_GetSector(QVector<qint32> &vntID, QStringList &vntData) const
{
    vntID = m_sectors.ids;
    vntData = m_sectors.names;
}

void zrdLoader::Access_GetExchange(QVector<qint32> &vntID, QStringList &vntData) const
{
    vntID = m_exchanges.ids;
    vntData = m_exchanges.names;
}

void zrdLoader::Access_GetDataSource(QVector<qint32> &vntID, QStringList &vntData) const
{
    vntID = m_dataSources.ids;
    vntData = m_dataSources.names;
}

void zrdLoader::Access_GetIndustry(QVector<qint32> &vntID, QStringList &vntData)
{
    LookupCache list;
    readLookupTable(ZRDLookup::Industry, list);
    vntID = list.ids;
    vntData = list.names;
}

// Renames the row of each ID and inserts the name where no row was changed. With IDs {3, 0} and
// names {"Energy", "Retail"}, row 3 is renamed, and if no row has ID 0, "Retail" becomes a new row
// under an ID the database assigns, not 0.
bool zrdLoader::updateLookupNames(ZRDLookup list, const QVector<qint32> &ids, const QStringList &names)
{
    clearLastError();
    const LookupDef def = lookupDef(list);
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                               .arg(QLatin1String(def.table), QLatin1String(def.nameColumn), QLatin1String(def.idColumn));
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(def.table), QLatin1String(def.nameColumn));
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // More IDs than names ends the call with false, but the pairs before it stay written, as
        // there is no transaction here. Surplus names are ignored.
        if (i >= names.size()) {
            RaiseLoaderError(QStringLiteral("mdlAccess.UpdateLookupNames"), QStringLiteral("strTable: ") + QLatin1String(def.table));
            return false;
        }
        const QString name = lookupText(names[i]);
        // An UPDATE that matches no row still succeeds as a statement, so the row count decides
        // whether the insert is needed. A failed UPDATE leads to the insert as well.
        const bool updated = m_db->blnExecute(update, {name, ids[i]}) && m_db->lngRowCount() > 0;
        if (!updated && !m_db->blnExecute(insert, {name})) {
            RaiseLoaderError(QStringLiteral("mdlAccess.UpdateLookupNames"), QStringLiteral("strTable: ") + QLatin1String(def.table));
            return false;
        }
    }
    return true;
}

bool zrdLoader::deleteLookupRows(ZRDLookup list, const QVector<qint32> &ids)
{
    clearLastError();
    const LookupDef def = lookupDef(list);
    bool ok = true;
    for (qint32 id : ids) {
        // A failing row is passed over; the next one is still deleted.
        if (!DeleteRows(*m_db, QLatin1String(def.table), {{QLatin1String(def.idColumn), id}})) {
            // Each failure overwrites the error text, so after several the last one is reported,
            // while the result stays false.
            RaiseLoaderError(QStringLiteral("mdlAccess.DeleteLookupRows"), QStringLiteral("strTable: ") + QLatin1String(def.table));
            ok = false;
        }
    }
    return ok;
}

bool zrdLoader::Access_UpdateSector(const QVector<qint32> &vntID, const QStringList &vntData)
{
    const bool ok = updateLookupNames(ZRDLookup::Sector, vntID, vntData);
    // Reloaded also after a failure, because rows handled before the failing one may already have
    // changed. The same holds for the other update and delete calls that have a cache.
    LoadLookupList(ZRDLookup::Sector);
    return ok;
}

bool zrdLoader::Access_UpdateExchange(const QVector<qint32> &vntID, const QStringList &vntData)
{
    const bool ok = updateLookupNames(ZRDLookup::Exchange, vntID, vntData);
    LoadLookupList(ZRDLookup::Exchange);
    return ok;
}

bool zrdLoader::Access_UpdateDataSource(const QVector<qint32> &vntID, const QStringList &vntData)
{
    const bool ok = updateLookupNames(ZRDLookup::DataSource, vntID, vntData);
    LoadLookupList(ZRDLookup::DataSource);
    return ok;
}

bool zrdLoader::Access_UpdateIndustry(const QVector<qint32> &vntID, const QStringList &vntData)
{
    // Nothing to reload, since industries are not cached.
    return updateLookupNames(ZRDLookup::Industry, vntID, vntData);
}

bool zrdLoader::Access_DeleteSector(const QVector<qint32> &vntID)
{
    const bool ok = deleteLookupRows(ZRDLookup::Sector, vntID);
    LoadLookupList(ZRDLookup::Sector);
    return ok;
}

bool zrdLoader::Access_DeleteExchange(const QVector<qint32> &vntID)
{
    const bool ok = deleteLookupRows(ZRDLookup::Exchange, vntID);
    LoadLookupList(ZRDLookup::Exchange);
    return ok;
}

bool zrdLoader::Access_DeleteDataSource(const QVector<qint32> &vntID)
{
    const bool ok = deleteLookupRows(ZRDLookup::DataSource, vntID);
    LoadLookupList(ZRDLookup::DataSource);
    return ok;
}

bool zrdLoader::Access_DeleteIndustry(const QVector<qint32> &vntID)
{
    return deleteLookupRows(ZRDLookup::Industry, vntID);
}

void zrdLoader::Access_RefreshExchange()
{
    LoadLookupList(ZRDLookup::Exchange);
}

// Returns 0 for a name that is not found. Blanks around the name and letter case do not matter,
// neither in the cache nor in the table.
qint32 zrdLoader::LookupID(ZRDLookup list, const QString &strName)
{
    const QString name = lookupText(strName);
    const LookupCache *cache = cacheOf(list);
    // A loaded cache holds at least one entry, so an empty one means it was never loaded and the
    // table is asked instead.
    if (cache && !cache->ids.isEmpty()) {
        for (qsizetype i = 0; i < cache->names.size() && i < cache->ids.size(); ++i) {
            if (cache->names[i].trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return cache->ids[i];
        }
        // A loaded cache has the last word: a row added to the table since the last load is not
        // found here. AddLookupName searches the table itself for that reason.
        return 0;
    }
    QStringList fields;
    ZRDDBData data;
    if (!m_db->blnExecute(findByNameSql(lookupDef(list)), {name}, fields, data) || m_db->lngRowCount() <= 0)
        return 0;
    return CellLong(Cell(data, 0, 0));
}

QString zrdLoader::LookupName(ZRDLookup list, qint32 lngID)
{
    // Same path as LookupID: a loaded cache decides alone, otherwise the table is asked. The name
    // comes back as stored, untrimmed, and an unknown ID gives a null string.
    const LookupCache *cache = cacheOf(list);
    if (cache && !cache->ids.isEmpty()) {
        for (qsizetype i = 0; i < cache->ids.size() && i < cache->names.size(); ++i) {
            if (cache->ids[i] == lngID)
                return cache->names[i];
        }
        return QString();
    }
    const LookupDef def = lookupDef(list);
    QStringList fields;
    ZRDDBData data;
    if (!m_db->blnExecute(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                              .arg(QLatin1String(def.nameColumn), QLatin1String(def.table), QLatin1String(def.idColumn)),
                          {lngID}, fields, data)
        || m_db->lngRowCount() <= 0)
        return QString();
    return CellText(Cell(data, 0, 0));
}

// True means that a row was added. False covers an empty name, a name already present and a failed
// statement alike, so it is not by itself a sign of an error.
bool zrdLoader::AddLookupName(ZRDLookup list, const QString &strName)
{
    const QString name = lookupText(strName);
    if (name.isEmpty())
        return false;
    // Industry takes its own path because its insert also fills IndustryCode.
    if (list == ZRDLookup::Industry)
        return StoreIndustry(name);
    if (LookupID(list, name) > 0)
        return false;
    // Also a name already stored but missing from a stale cache.
    const LookupDef def = lookupDef(list);
    QStringList fields;
    ZRDDBData data;
    if (m_db->blnExecute(findByNameSql(def), {name}, fields, data) && m_db->lngRowCount() > 0) {
        LoadLookupList(list);
        return false;
    }
    const bool inserted = m_db->blnExecute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(def.table), QLatin1String(def.nameColumn)),
        {name});
    // Without the reload LookupID would keep answering 0 for the new name.
    if (inserted)
        LoadLookupList(list);
    return inserted;
}

bool zrdLoader::StoreIndustry(const QString &strIndustry)
{
    // An empty name is stored like any other, once.
    const QString name = lookupText(strIndustry);
    QStringList fields;
    ZRDDBData data;
    // A failed search ends here: inserting without knowing whether the name exists could store it
    // twice.
    if (!m_db->blnExecute(findByNameSql(lookupDef(ZRDLookup::Industry)), {name}, fields, data))
        return false;
    if (m_db->lngRowCount() > 0)
        return false;
    // The new row gets code 0, which is also what IndustryCode returns for a name it does not
    // find.
    return m_db->blnExecute(QStringLiteral("INSERT INTO Industry (IndustryCode, Industry) VALUES (0, ?)"), {name});
}

qint32 zrdLoader::IndustryCode(const QString &strIndustry)
{
    // Same search as for an ID, but with the IndustryCode column selected. A result of 0 means an
    // unknown name, a failed read or a stored code of 0.
    QStringList fields;
    ZRDDBData data;
    if (!m_db->blnExecute(findByNameSql(lookupDef(ZRDLookup::Industry), "IndustryCode"), {lookupText(strIndustry)},
                          fields, data)
        || m_db->lngRowCount() <= 0)
        return 0;
    return CellLong(Cell(data, 0, 0));
}

bool zrdLoader::Access_AddSector(const QString &strSector)
{
    return AddLookupName(ZRDLookup::Sector, strSector);
}

bool zrdLoader::Access_AddExchange(const QString &strExchange)
{
    return AddLookupName(ZRDLookup::Exchange, strExchange);
}

bool zrdLoader::Access_AddDataSource(const QString &strDataSource)
{
    return AddLookupName(ZRDLookup::DataSource, strDataSource);
}

bool zrdLoader::Access_AddIndustry(const QString &strIndustry)
{
    // Goes straight to StoreIndustry, so an empty name is accepted here, unlike for the other
    // three lists.
    return StoreIndustry(strIndustry);
}

// --- Price update, deletion, record test -----------------------------------------

bool zrdLoader::Access_UpdateCompanyPrice(qint32 lnCompanyID, float sngCurPrice, const QDateTime &dtPriceUpdate,
                                          float sng52WkHigh, float sng52WkLow)
{
    // The stored row is read first because the new ratio depends on the old price. For an unknown
    // company the result is false and the error text stays empty.
    clearLastError();
    QStringList fields;
    ZRDDBData data;
    if (!m_db->blnExecute(QStringLiteral("SELECT CompanyID, sngCurPrice, sngHighPrice52W, sngLowPrice52W, datLastFY, "
                                         "datDataUpdated, sngCurPE, datLatestMData FROM Company WHERE CompanyID = ?"),
                          {lnCompanyID}, fields, data)
        || m_db->lngRowCount() <= 0)
        return false;

    const float oldPrice = CellSingle(CellByName(QStringLiteral("sngCurPrice"), fields, data, 0));
    // The stored price-earnings ratio is scaled with the price, as if earnings were unchanged: old
    // price 20, new price 22 and ratio 15 give 15 * 1.1 = 16.5. An old price of 0 would divide by
    // zero, so the factor, and with it the stored ratio, becomes 0.
    const float ratio = oldPrice == 0.0f ? 0.0f : sngCurPrice / oldPrice;
    // The new price may lie outside the range passed in, which is then widened: price 22 with
    // range 10 to 21 stores high 22 and low 10.
    const float high = sngCurPrice > sng52WkHigh ? sngCurPrice : sng52WkHigh;
    const float low = sngCurPrice < sng52WkLow ? sngCurPrice : sng52WkLow;
    const float pe = CellSingle(CellByName(QStringLiteral("sngCurPE"), fields, data, 0)) * ratio;

    // The price date is stored as its day, as the column always held.
    if (!m_db->blnExecute(QStringLiteral("UPDATE Company SET sngCurPrice = ?, sngHighPrice52W = ?, sngLowPrice52W = ?, "
                                         "datDataUpdated = ?, sngCurPE = ? WHERE CompanyID = ?"),
                          {singleValue(sngCurPrice), singleValue(high), singleValue(low),
                           ZRDDB::dateValue(dayOf(dtPriceUpdate)), singleValue(pe), lnCompanyID})
        || m_db->lngRowCount() <= 0) {
        RaiseLoaderError(QStringLiteral("mdlAccess.UpdatePrice"), QStringLiteral("lngCompanyID = ") + QString::number(lnCompanyID));
        return false;
    }

    // Month boundaries from the price date to the latest month of the
    // history: 0 in that month, 1 in the month before.
    const QDateTime latest = CellDate(CellByName(QStringLiteral("datLatestMData"), fields, data, 0));
    // A price without a date names no month.
    int month = dtPriceUpdate.isValid() ? 0 : -1;
    if (latest.isValid() && dtPriceUpdate.isValid()) {
        const QDate a = dtPriceUpdate.date();
        const QDate b = latest.date();
        // Counting months as year * 12 + month carries over the turn of the year: a price from
        // November and a latest month of the following January give 12 + 1 - 11 = 2. A price newer
        // than the latest month gives a negative number.
        month = (b.year() * 12 + b.month()) - (a.year() * 12 + a.month());
    }
    // Only months 0 to 71 are written; a negative month, from a newer or undated price, leaves the
    // history alone. Without a valid latest month, a dated price goes to month 0. The result is
    // not tested, because the company's own price is already stored.
    if (month >= 0 && month <= 71) {
        m_db->blnExecute(QStringLiteral("UPDATE Monthly SET ClosingPrice = ? WHERE CompanyID = ? AND Month = ?"),
                         {singleValue(sngCurPrice), lnCompanyID, month});
    }
    return true;
}

bool zrdLoader::Access_Delete(qint32 lngCompanyID)
{
    clearLastError();
    // The company's rows in every other table go with it (cascade).
    if (!DeleteRows(*m_db, QStringLiteral("Company"), {{QStringLiteral("CompanyID"), lngCompanyID}})) {
        RaiseLoaderError(QStringLiteral("mdlAccess_Delete"), QStringLiteral("strTable: Company"));
        return false;
    }
    return true;
}

bool zrdLoader::Access_DoesRecordExist(qint32 lnRecordID, const QString &strTableName, const QString &strFieldName)
{
    // The names go into the statement text, so they must name a table and
    // column of this database.
    if (!ZRDDB::isPlainIdentifier(strTableName) || !ZRDDB::isPlainIdentifier(strFieldName)
        || !m_db->columnExists(strTableName, strFieldName))
        return false;
    QStringList fields;
    ZRDDBData data;
    if (!m_db->blnExecute(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(strFieldName, strTableName), {lnRecordID},
                          fields, data)
        || m_db->lngRowCount() <= 0)
        return false;
    return CellLong(Cell(data, 0, 0)) == lnRecordID;
}

// --- Listings and the main program's own tables -----------------------------------

bool zrdLoader::Access_GetCompanies(const ZRDListQuery &query, ZRDDBData &vntData, QStringList &vntField)
{
    // Runs the typed form below and copies it into variants, stored as vntData[column][row]. Both
    // outputs are cleared first, so a failed query leaves no rows of an earlier one behind.
    vntData.clear();
    vntField.clear();
    ZRDListResult result;
    if (!Access_GetCompanies(query, result))
        return false;
    // A query without rows leaves both empty, as the lists expect.
    const qsizetype rows = result.rowCount();
    // No rows is a success, but the captions are not returned either.
    if (rows <= 0)
        return true;
    vntField = result.captions();
    vntData.resize(result.columnCount());
    for (qsizetype c = 0; c < result.columnCount(); ++c) {
        const ZRDListColumn &column = result.columns[c];
        QVariantList &cells = vntData[c];
        cells.reserve(rows);
        for (qsizetype r = 0; r < rows; ++r)
            cells.append(column.value(r));
    }
    return true;
}

bool zrdLoader::Access_GetCompanies(const ZRDListQuery &query, ZRDListResult &result)
{
    result.clear();
    clearLastError();
    QString sql;
    QVariantList binds;
    // buildListStatement has already set its own error text. RaiseLoaderError would replace it
    // with the connection's state, which knows nothing of a refused column.
    if (!buildListStatement(query, sql, binds, result.columns))
        return false;
    if (!readListRows(sql, binds, result)) {
        // Drops the rows read before the failure, so a caller never sees half a list.
        result.clear();
        RaiseLoaderError(QStringLiteral("Access_GetCompanies"));
        return false;
    }
    return true;
}

qint32 zrdLoader::Access_CountRows(ZRDListQuery query)
{
    // The query is a copy, so the caller's is unchanged. A row limit does not cap the count, as it
    // applies to the single result row: 250 matches with limit 10 give 250. With WebEntry joined,
    // joined rows are counted, so a group with 3 entries counts 3 and one without entries counts
    // 1. A failure gives 0.
    query.blnCount = true;
    ZRDListResult counted;
    if (!Access_GetCompanies(query, counted) || counted.rowCount() < 1)
        return 0;
    return qint32(counted.columns[0].integer(0));
}

// Builds the statement without running it. "columns" gets one typed, empty entry per selected
// column in the same order, which readListRows relies on, and is empty again whenever the result
// is false.
bool zrdLoader::buildListStatement(const ZRDListQuery &query, QString &sql, QVariantList &binds,
                                   QVector<ZRDListColumn> &columns)
{
    columns.clear();
    QueryScope scope(*m_db, query.table);
    const QString main = scope.mainAlias();
    QString from = QStringLiteral("%1 AS %2").arg(QLatin1String(listTableDef(query.table).table), main);
    struct JoinDef
    {
        int flag;
        ZRDListTable table;
        const char *on; // join condition; %1 the main alias, %2 the joined one
    };
    // LEFT JOIN keeps a company in the listing when its ID has no row in the lookup table; the
    // joined columns are then NULL.
    static const JoinDef companyJoins[] = {
        {ZRDJoinExchange, ZRDListTable::Exchange, "%2.ExchangeID = %1.ExchangeID"},
        {ZRDJoinIndustry, ZRDListTable::Industry, "%2.IndustryID = %1.IndustryID"},
        {ZRDJoinSector, ZRDListTable::Sector, "%2.SectorID = %1.SectorID"},
        {ZRDJoinDataSource, ZRDListTable::DataSource, "%2.DataSourceID = %1.DataSourceID"},
    };
    static const JoinDef webJoins[] = {
        {ZRDJoinWebEntry, ZRDListTable::WebEntry, "%2.WebGroupID = %1.WebGroupID"},
    };
    // Collects the flags that no join has used. Company with joins 1 + 16 uses up 1 and leaves 16,
    // so the query is refused instead of quietly ignoring a join that does not fit the table.
    int joinsLeft = query.joins;
    auto applyJoins = [&](const JoinDef *begin, const JoinDef *end) {
        for (const JoinDef *j = begin; j != end; ++j) {
            if (!(query.joins & j->flag))
                continue;
            joinsLeft &= ~j->flag;
            const ListTableDef def = listTableDef(j->table);
            const QString alias = QLatin1String(def.alias);
            // Registered before any column is resolved, so that references such as "E.Exchange"
            // are found.
            scope.add(alias, QLatin1String(def.table));
            from += QStringLiteral(" LEFT JOIN %1 AS %2 ON ").arg(QLatin1String(def.table), alias)
                + QString::fromLatin1(j->on).arg(main, alias);
        }
    };
    if (query.table == ZRDListTable::Company)
        applyJoins(std::begin(companyJoins), std::end(companyJoins));
    else if (query.table == ZRDListTable::WebGroup)
        applyJoins(std::begin(webJoins), std::end(webJoins));
    // Runs after the joins are added, so the joined tables are checked as well as the main one.
    if (joinsLeft != 0 || !scope.tablesExist()) {
        m_strLastError = LoaderErrorText(kLoaderErrorNumber, QStringLiteral("Unknown table or join"),
                                         QStringLiteral("Access_GetCompanies"), QString());
        return false;
    }

    // Every column is named, also for "every column of the table", so that
    // each has a kind to be read as.
    QStringList references = query.columns;
    // Covers the main table only; columns of joined tables have to be named. A count skips this
    // step and does not look at query.columns at all.
    if (!query.blnCount && references.isEmpty()) {
        for (const QString &c : scope.columnsOf(main))
            references << main + QLatin1Char('.') + c;
    }
    QStringList select;
    if (query.blnCount) {
        select << QStringLiteral("COUNT(*) AS Count");
        ZRDListColumn count;
        count.caption = QStringLiteral("Count");
        count.kind = ZRDListColumn::Kind::Integer;
        columns << count;
    } else {
        for (qsizetype i = 0; i < references.size(); ++i) {
            const QString column = scope.resolve(references[i]);
            if (column.isEmpty()) {
                m_strLastError = LoaderErrorText(kLoaderErrorNumber, QStringLiteral("Unknown column"),
                                                 QStringLiteral("Access_GetCompanies"), references[i]);
                columns.clear();
                return false;
            }
            select << column;
            ZRDListColumn typed;
            const QString name = column.mid(column.indexOf(QLatin1Char('.')) + 1);
            // value() gives an empty text past the end of the list, so captions may be shorter
            // than columns or missing altogether.
            const QString caption = query.captions.value(i);
            typed.caption = caption.isEmpty() ? name : caption;
            // The name is tested first, because the declared type alone does not tell a date from
            // a text or a number.
            typed.kind = isDateColumn(name) ? ZRDListColumn::Kind::Date : scope.kindOf(column);
            columns << typed;
        }
    }

    QStringList where;
    binds.clear();
    if (!buildConditions(scope, query.conditions, where, binds)) {
        m_strLastError = LoaderErrorText(kLoaderErrorNumber, QStringLiteral("Unknown column"),
                                         QStringLiteral("Access_GetCompanies"), QString());
        columns.clear();
        return false;
    }
    QStringList order;
    for (const ZRDListOrder &o : query.orderBy) {
        const QString column = scope.resolve(o.strColumn);
        if (column.isEmpty()) {
            m_strLastError = LoaderErrorText(kLoaderErrorNumber, QStringLiteral("Unknown column"),
                                             QStringLiteral("Access_GetCompanies"), o.strColumn);
            columns.clear();
            return false;
        }
        // COLLATE has to stand before the direction, as in "C.strSymbol COLLATE NOCASE DESC".
        // NOCASE in SQLite folds only the letters A to Z.
        order << column + (o.blnNoCase ? QStringLiteral(" COLLATE NOCASE") : QString())
                     + (o.blnDescending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }

    sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    if (query.intLimit > 0) {
        sql += QStringLiteral(" LIMIT ?");
        // LIMIT holds the last question mark of the statement, so its value goes after those of
        // the conditions.
        binds << query.intLimit;
    }
    return true;
}

namespace {

// A condition's value bound by its type; a date as its ISO local text.
void bindListValue(ZRDStatement &statement, int pos, const QVariant &value)
{
    // A NULL compared with "=" or "<>" matches no row in SQL; to find empty cells a condition has
    // to use IsNull.
    if (!value.isValid() || value.isNull()) {
        statement.bindNull(pos);
        return;
    }
    switch (value.typeId()) {
    // SQLite has no boolean type, so true and false are bound as 1 and 0.
    case QMetaType::Bool: statement.bindInt(pos, value.toBool() ? 1 : 0); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: statement.bindInt(pos, value.toLongLong()); break;
    case QMetaType::Float:
    case QMetaType::Double: statement.bindDouble(pos, value.toDouble()); break;
    case QMetaType::QDateTime: statement.bindDate(pos, value.toDateTime()); break;
    // A date without a time becomes the start of that day in local time, so it is bound in the
    // same form as a date with a time.
    case QMetaType::QDate: statement.bindDate(pos, value.toDate().startOfDay()); break;
    // Every type not listed above goes in as text, including unsigned 64-bit numbers.
    default: statement.bindText(pos, value.toString()); break;
    }
}

} // namespace

bool zrdLoader::readListRows(const QString &sql, const QVariantList &binds, ZRDListResult &result)
{
    ZRDStatement *rows = m_db->prepared(sql.toStdString());
    if (!rows)
        return false;
    // The list counts from 0, statement parameters from 1.
    for (qsizetype i = 0; i < binds.size(); ++i)
        bindListValue(*rows, int(i) + 1, binds[i]);
    const int columns = int(result.columns.size());
    // Each column by its type, straight into its vector: no QVariant and no
    // record per cell, dates kept as their stored text.
    while (rows->next()) {
        for (int c = 0; c < columns; ++c) {
            ZRDListColumn &column = result.columns[c];
            // A NULL is appended too, not skipped: all columns must grow by one cell per row, or
            // the cells of a row would no longer share an index.
            if (rows->isNull(c)) {
                column.appendNull();
                continue;
            }
            switch (column.kind) {
            case ZRDListColumn::Kind::Text:
            case ZRDListColumn::Kind::Date: column.appendUtf8(rows->utf8(c)); break;
            case ZRDListColumn::Kind::Integer: column.appendInteger(rows->toInt(c)); break;
            case ZRDListColumn::Kind::Real: column.appendReal(rows->toDouble(c)); break;
            }
        }
    }
    // The loop ends both after the last row and on an error, and ok() tells the two apart.
    return rows->ok();
}

bool zrdLoader::Access_InsertRow(ZRDListTable table, const QStringList &columns, const QVariantList &values,
                                 qint64 *newID)
{
    clearLastError();
    // Set to 0 first, so a refused or failed insert does not leave an old ID in the caller's
    // variable.
    if (newID)
        *newID = 0;
    QueryScope scope(*m_db, table);
    // Values belong to columns by position, so the counts must agree. This refusal and an unknown
    // column below return false without an error text.
    if (columns.isEmpty() || columns.size() != values.size())
        return false;
    QStringList names;
    for (const QString &c : columns) {
        const QString column = resolveWriteColumn(scope, c);
        if (column.isEmpty())
            return false;
        names << column;
    }
    // One question mark per column: three names give "?, ?, ?".
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QLatin1String(listTableDef(table).table), names.join(QStringLiteral(", ")),
                                 QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (!m_db->blnExecute(sql, values)) {
        RaiseLoaderError(QStringLiteral("Access_InsertRow"));
        return false;
    }
    // Read directly after the insert, since a later insert on the connection would change it.
    if (newID)
        *newID = m_db->lastInsertId();
    return true;
}

bool zrdLoader::Access_UpdateRows(ZRDListTable table, const QStringList &columns, const QVariantList &values,
                                  const QVector<ZRDListCondition> &conditions)
{
    clearLastError();
    QueryScope scope(*m_db, table);
    // An update without conditions would change every row of the table, so it is refused.
    if (columns.isEmpty() || columns.size() != values.size() || conditions.isEmpty())
        return false;
    QStringList sets;
    for (const QString &c : columns) {
        const QString column = resolveWriteColumn(scope, c);
        if (column.isEmpty())
            return false;
        sets << column + QStringLiteral(" = ?");
    }
    QStringList where;
    // The SET values come first because their question marks stand before those of the WHERE part:
    // setting two columns to 1 and 2 where a third equals 7 binds 1, 2, 7.
    QVariantList binds = values;
    if (!buildConditions(scope, conditions, where, binds))
        return false;
    // The conditions name the table by its alias.
    const QString sql = QStringLiteral("UPDATE %1 AS %2 SET %3 WHERE %4")
                            .arg(QLatin1String(listTableDef(table).table), scope.mainAlias(),
                                 sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    // Only a failed statement gives false; an update that matches no row is still a success.
    if (!m_db->blnExecute(sql, binds)) {
        RaiseLoaderError(QStringLiteral("Access_UpdateRows"));
        return false;
    }
    return true;
}

bool zrdLoader::Access_DeleteRows(ZRDListTable table, const QVector<ZRDListCondition> &conditions)
{
    clearLastError();
    QueryScope scope(*m_db, table);
    QStringList where;
    QVariantList binds;
    // Never a delete without a condition.
    if (conditions.isEmpty() || !buildConditions(scope, conditions, where, binds) || where.isEmpty()) {
        m_strLastError = LoaderErrorText(kLoaderErrorNumber, QStringLiteral("A delete needs a condition"),
                                         QStringLiteral("Access_DeleteRows"), QString());
        return false;
    }
    const QString sql = QStringLiteral("DELETE FROM %1 AS %2 WHERE %3")
                            .arg(QLatin1String(listTableDef(table).table), scope.mainAlias(),
                                 where.join(QStringLiteral(" AND ")));
    if (!m_db->blnExecute(sql, binds)) {
        RaiseLoaderError(QStringLiteral("Access_DeleteRows"));
        return false;
    }
    return true;
}

bool zrdLoader::Access_ClearDocuments()
{
    clearLastError();
    // The tables are emptied in one transaction, and each early return below leaves before
    // commit(). Lookup tables are not touched, so their caches stay valid.
    ZRDDBTransaction transaction(*m_db);
    if (!transaction.isActive()) {
        RaiseLoaderError(QStringLiteral("Access_ClearDocuments"));
        return false;
    }
    for (const char *table : {"Company", "Comparison", "Portfolio", "DOLMReport"}) {
        if (!m_db->blnExecute(QStringLiteral("DELETE FROM ") + QLatin1String(table))) {
            RaiseLoaderError(QStringLiteral("Access_ClearDocuments"), QStringLiteral("strTable: ") + QLatin1String(table));
            return false;
        }
    }
    // The deletes count only once the commit has succeeded, so its failure is reported like that
    // of a delete.
    if (!transaction.commit()) {
        RaiseLoaderError(QStringLiteral("Access_ClearDocuments"));
        return false;
    }
    return true;
}
