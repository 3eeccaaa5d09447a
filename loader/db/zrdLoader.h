#pragma once

// zrdLoader: the one object through which the program reaches the company
// database and the exchange files. It holds no company: every member is
// handed the caller's record or keys and fills the caller's objects.
//
// Where the members are implemented (each file adds only its own group):
//   db/zrdLoader.cpp          creation, edition, open/close/compact, the
//                             error report, lookup lists, price update,
//                             delete, record test, listings
//   db/zrdLoaderCompare.cpp   comparisons and review reports
//   db/zrdLoaderDJ.cpp        Dow Jones averages (UpdateDJAverages)
//   db/zrdLoaderSql.h/.cpp    statement helpers shared by the db/ files
//                             (cells by name, conditions, the safe delete)
//   db/zrdSchema.h/.cpp       the schema of a new database
//   db/zrdLoaderCompany*.cpp  Access_Get, Access_Update, the company, notes,
//                             options, history and judgement rows, and
//                             ComputeDefaults
//   files/zrdLoaderFiles.cpp  KDF_Get, ZRD_Get, Stream_Get, KDF_Update,
//                             ZRD_Update
//
// Errors: nothing throws. A member that can fail returns false; the text of
// the error report of the last failure is lastError() ("Code: ", "Error: ",
// "Location: ", "Parameter: ", separated by single carriage returns).
//
// While a company's rows are read or written, its members strSector,
// strExchange, strIndustry and strDataSource hold lookup IDs as decimal
// text; before and after, names.

#include "ZRDDB.h"
#include "ZRDListResult.h"
#include "zrdListing.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class ZRDCompany;
class ZRDCompare;
class ZRDDOLMReport;
class ZRDFactory;

// The two exchange-file layouts.
enum class enumDataFile : qint32 { idKDF = 0, idZRD = 1 };

// The four lookup lists. Sector, Exchange and DataSource are cached by the
// loader; Industry is read from its table on every request.
enum class ZRDLookup { Sector, Exchange, DataSource, Industry };

class zrdLoader
{
public:
    zrdLoader();
    ~zrdLoader();
    zrdLoader(const zrdLoader &) = delete;
    zrdLoader &operator=(const zrdLoader &) = delete;

    // The database file used when no setting names another:
    // <AppDataLocation>/Tessel.db.
    static QString DefaultDatabasePath();

    // --- Edition -----------------------------------------------------------
    // 0 main edition, 1 sibling edition; any other value is stored as 0.
    // Setting it replaces the database connection (an open database is
    // closed); the cached lists stay as they were.
    qint32 ProgramPlatform() const { return m_lngProgramPlatform; }
    void setProgramPlatform(qint32 value);

    // --- Database ----------------------------------------------------------
    // Opens the database and loads the Sector, Exchange and DataSource
    // caches. A missing file is a failure unless mode is CreateIfMissing;
    // a new (empty) database gets the current schema. With the whole-file
    // check deferred (ZRDDB::ContentCheck), a file that the open would
    // write to (a new schema, missing indexes) is checked whole first.
    // False leaves the caches as they were.
    bool Access_blnOpenDatabase(const QString &strDB, ZRDDB::OpenMode mode = ZRDDB::OpenMode::MustExist,
                                ZRDDB::ContentCheck check = ZRDDB::ContentCheck::AtOpen);
    // The first rows of a database this loader creates (the program's
    // lists of links and tips), written with its schema before the file
    // takes its name. A row that cannot be written is left out, as the
    // program seeds its lists again whenever it finds them empty.
    void setNewDatabaseRows(std::function<void(zrdLoader &)> seed) { m_newDatabaseRows = std::move(seed); }
    // Closes and compacts the database file (a backup copy stays beside it);
    // the database is closed afterwards, also on success.
    bool Access_CompactDB(const QString &strDB);
    // Closes the database (the caches stay).
    void Access_CloseDatabase();
    bool isDatabaseOpen() const;
    // Whether a file opens as the live database does (kind, integrity,
    // schema version, lookup lists) and holds the current schema: the last
    // check of a file that is to replace the live database. It is closed
    // again; *reason tells why not.
    static bool opensAsCurrentDatabase(const QString &strDB, QString *reason);

    // --- Lookup lists ------------------------------------------------------
    QStringList vntSector() const { return m_sectors.names; }
    QStringList vntExchange() const { return m_exchanges.names; }
    QStringList vntDataSource() const { return m_dataSources.names; }
    // A fresh read of the Industry names; a single empty element when the
    // table cannot be read or has no rows.
    QStringList vntIndustry();
    // Always empty.
    QVariant vntTrend() const { return QVariant(); }

    void Access_GetSector(QVector<qint32> &vntID, QStringList &vntData) const;
    void Access_GetExchange(QVector<qint32> &vntID, QStringList &vntData) const;
    void Access_GetDataSource(QVector<qint32> &vntID, QStringList &vntData) const;
    void Access_GetIndustry(QVector<qint32> &vntID, QStringList &vntData);

    // Rename by ID from the parallel lists (a name whose ID has no row is
    // inserted as a new row), then reload the cache. False when a statement
    // failed (the entries after it are not processed).
    bool Access_UpdateSector(const QVector<qint32> &vntID, const QStringList &vntData);
    bool Access_UpdateExchange(const QVector<qint32> &vntID, const QStringList &vntData);
    bool Access_UpdateDataSource(const QVector<qint32> &vntID, const QStringList &vntData);
    bool Access_UpdateIndustry(const QVector<qint32> &vntID, const QStringList &vntData);

    // Delete the rows of these IDs, then reload the cache. Companies that
    // refer to a deleted ID keep it. False when a statement failed.
    bool Access_DeleteSector(const QVector<qint32> &vntID);
    bool Access_DeleteExchange(const QVector<qint32> &vntID);
    bool Access_DeleteDataSource(const QVector<qint32> &vntID);
    bool Access_DeleteIndustry(const QVector<qint32> &vntID);

    void Access_RefreshExchange();

    // Add a name when it is new (letter case ignored); true when a row was
    // inserted (the cache is then reloaded). An empty name adds nothing,
    // except for Industry, whose empty name is stored once like any other.
    bool Access_AddSector(const QString &strSector);
    bool Access_AddExchange(const QString &strExchange);
    bool Access_AddDataSource(const QString &strDataSource);
    bool Access_AddIndustry(const QString &strIndustry);

    // The ID of a name (letter case ignored; 0 when not found) and the name
    // of an ID (empty when not found), from the cache or, for Industry, the
    // table.
    qint32 LookupID(ZRDLookup list, const QString &strName);
    QString LookupName(ZRDLookup list, qint32 lngID);
    // Inserts the name into the list's table when it is new and reloads the
    // cache; true when a row was inserted. Empty names are refused.
    bool AddLookupName(ZRDLookup list, const QString &strName);
    // Adds an industry name (code 0) when no industry of that name exists;
    // the empty name included.
    bool StoreIndustry(const QString &strIndustry);
    // The exchange-file code of an industry (IndustryCode, not its ID) by
    // name, letter case ignored; 0 when there is none.
    qint32 IndustryCode(const QString &strIndustry);
    // Reloads one cache from its table (nothing for Industry).
    void LoadLookupList(ZRDLookup list);

    // --- Price update, deletion, record test, listing -----------------------
    // Stores a new price for one company: 52-week extremes widened to the
    // price, PE scaled by new/old price, the date as datDataUpdated, and the
    // price as the closing price of its month when that lies in the monthly
    // history. False when the company has no row or the update fails.
    bool Access_UpdateCompanyPrice(qint32 lnCompanyID, float sngCurPrice, const QDateTime &dtPriceUpdate,
                                   float sng52WkHigh, float sng52WkLow);
    // Deletes the company's row; its rows in every other table go with it.
    bool Access_Delete(qint32 lngCompanyID);
    // True when table holds a row whose field equals the ID. Table and field
    // must be names of the open database.
    bool Access_DoesRecordExist(qint32 lnRecordID, const QString &strTableName, const QString &strFieldName);
    // Runs a typed list query. vntData (column, then row) and vntField are
    // cleared first; a query without rows leaves them empty. Date columns
    // ("dat..." members, LastUpdate, DJDate, ExDividend) come back as
    // QDateTime. False when the query is refused (an unknown table or
    // column) or fails.
    bool Access_GetCompanies(const ZRDListQuery &query, ZRDDBData &vntData, QStringList &vntField);
    // The same query read into typed columns (captions in place of the
    // column names where given): texts, whole numbers and numbers by the
    // columns' declared types, the date columns above as their stored ISO
    // text. Nothing is converted per cell beyond that. A query without rows
    // gives the columns with no rows; a refused or failed query none.
    bool Access_GetCompanies(const ZRDListQuery &query, ZRDListResult &result);
    // The number of rows the query's table and conditions match; 0 when the
    // query is refused or fails.
    qint32 Access_CountRows(ZRDListQuery query);
    // Typed writes of the main program's own tables (web links, tips) and
    // of the document tables: column names are checked against the open
    // database, values bound. A delete or update needs at least one
    // condition. newID receives the key of an inserted row.
    bool Access_InsertRow(ZRDListTable table, const QStringList &columns, const QVariantList &values,
                          qint64 *newID = nullptr);
    bool Access_UpdateRows(ZRDListTable table, const QStringList &columns, const QVariantList &values,
                           const QVector<ZRDListCondition> &conditions);
    bool Access_DeleteRows(ZRDListTable table, const QVector<ZRDListCondition> &conditions);
    // Empties Company (with every company's rows), Comparison, Portfolio and
    // DOLMReport in one transaction, before a migration.
    bool Access_ClearDocuments();

    // --- Comparisons and review reports -------------------------------------
    // Loads the record whose key is set; false when the key is 0 or less, no
    // rows were found (the record is left as it was) or a statement failed.
    bool Access_GetComparison(ZRDCompare &objComparison);
    bool Access_GetDOLMReport(ZRDDOLMReport &objDOLMReport);
    // Stores the record and its company rows in one transaction (update, or
    // insert when the key is 0 or the update finds no row); the key holds
    // the stored row's key afterwards. A statement the database refuses
    // fails the store: false rolls everything back, restores the key the
    // record had, and lastError() names the cause (a second report of an
    // existing name is refused). The comparison's rows of the companies in
    // removedCompanies (ids of 1 and more) are deleted in the same
    // transaction. blnReplace: the stored record the key names is replaced
    // by this one, so its company rows are deleted first, in the same
    // transaction, and the record's rows are the document's, in its order.
    bool Access_UpdateComparison(ZRDCompare &objComparison, const QVector<qint32> &removedCompanies = {},
                                 bool blnReplace = false);
    bool Access_UpdateDOLMReport(ZRDDOLMReport &objDOLMReport, bool blnReplace = false);
    // Deletes the record with its company rows.
    bool Access_DeleteComparison(qint32 lngComparisonID);
    bool Access_DeleteDOLMReport(qint32 lngDOLMReportID);
    // Deletes the one company row of that record and company.
    bool Access_DeleteComparisonCompany(qint32 lngComparisonID, qint32 lngCompanyID);
    bool Access_DeleteDOLMReportCompany(qint32 lngDOLMReportID, qint32 lngCompanyID);

    // --- Companies (zrdLoaderCompany*.cpp) -----------------------------------
    // Fills the caller's company by key, or by symbol and exchange name when
    // the key is 0 or less. False when nothing matched or a statement failed
    // (the company then has lngCompanyID 0).
    bool Access_Get(qint32 lngCompanyID, const QString &strSymbol, const QString &strExchange,
                    ZRDCompany &objCompany);
    // Stores the company in one transaction (a new one gets its key). False
    // when the transaction was rolled back; the company then keeps the key
    // it had before the call.
    bool Access_Update(ZRDCompany &objCompany, bool blnUpdateJudgment = true);
    // Stores the company in the stored record its key names, in place of
    // what that record held: the record's own rows (notes, options,
    // history, judgements) are deleted and the company's written anew, in
    // the same transaction, so that nothing of the record's former company
    // is left beside them. The rows of comparisons, review reports and
    // portfolios that name the record keep naming it. False when the key
    // names no stored record (lastError() then says so), or as
    // Access_Update.
    bool Access_ReplaceStored(ZRDCompany &objCompany);
    // Fills the judgement members still at 0 with computed defaults.
    void ComputeDefaults(ZRDCompany &objCompany);
    // Files the stock report's market averages under the report's day (one
    // row per day: update, else insert). Called by Access_Update inside its
    // transaction; false when nothing could be written although there was
    // something to write.
    bool UpdateDJAverages(const ZRDCompany &objCompany);

    // --- Exchange files (files/zrdLoaderFiles.cpp) ---------------------------
    // Read a file (or a whole file's text) into the caller's company, which
    // then has lngCompanyID 0. False when the file could not be read;
    // lastFileCause() then says why.
    bool KDF_Get(const QString &strFileName, ZRDCompany &objCompany);
    bool ZRD_Get(const QString &strFileName, ZRDCompany &objCompany);
    bool Stream_Get(const QString &strData, ZRDCompany &objCompany,
                    enumDataFile DataFileFormat = enumDataFile::idKDF);
    // Why the last of those three refused its file, in words ("The file is
    // empty.", "The file is cut short at line 200: an SDF file has 372
    // lines."), or why the last of the two writes below failed, as the
    // system gave it ("no permission to write the folder"); empty after a
    // read or a write that succeeded.
    QString lastFileCause() const { return m_strLastFileCause; }
    // Write the company as an exchange file; true when the file was written.
    bool KDF_Update(ZRDCompany &objCompany, const QString &strFileName);
    bool ZRD_Update(ZRDCompany &objCompany, const QString &strFileName);

    // --- Support for the loader's own files ----------------------------------
    ZRDDB &database() { return *m_db; }
    // The error report of the last failure (empty when the last member that
    // reports errors succeeded).
    QString lastError() const { return m_strLastError; }
    void clearLastError() { m_strLastError.clear(); }
    // Builds the error report from the database's last error (when it has
    // one) with the location and parameter, keeps it as lastError() and
    // returns it.
    QString RaiseLoaderError(const QString &strLocation, const QString &strParameter = QString());
    // The report text: "Code: " n CR "Error: " description CR (both only for
    // a number above 0), "Location: " location CR (when not empty),
    // "Parameter: " parameter (when not empty).
    static QString LoaderErrorText(int number, const QString &strDescription, const QString &strLocation,
                                   const QString &strParameter);

private:
    struct LookupCache
    {
        QVector<qint32> ids;
        QStringList names;
    };
    LookupCache *cacheOf(ZRDLookup list);
    const LookupCache *cacheOf(ZRDLookup list) const;
    bool readLookupTable(ZRDLookup list, LookupCache &out);
    bool updateLookupNames(ZRDLookup list, const QVector<qint32> &ids, const QStringList &names);
    bool deleteLookupRows(ZRDLookup list, const QVector<qint32> &ids);
    // The select of a list query and its typed, still empty, columns; false
    // (with the error report) for an unknown table, join or column.
    bool storeCompany(ZRDCompany &objCompany, bool blnUpdateJudgment, bool blnReplace);
    bool buildListStatement(const ZRDListQuery &query, QString &sql, QVariantList &binds,
                            QVector<ZRDListColumn> &columns);
    bool readListRows(const QString &sql, const QVariantList &binds, ZRDListResult &result);

    // Parallel ID and name lists, in the table's own row order.
    LookupCache m_sectors;
    LookupCache m_exchanges;
    LookupCache m_dataSources;
    qint32 m_lngProgramPlatform = 0;
    std::unique_ptr<ZRDDB> m_db;
    std::function<void(zrdLoader &)> m_newDatabaseRows;
    QString m_strLastError;
    QString m_strLastFileCause;
};

// Registers zrdLoader under its class name "IZRD_Loader.ZRDLoader".
void registerZRD_Loader(ZRDFactory &factory);
void registerZRD_Loader();
