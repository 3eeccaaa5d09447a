// Loading and saving a whole company, and its Company, Notes and Options
// rows.

#include "zrdLoader.h"
#include "zrdLoaderCompanyRows.h"
#include "zrdLoaderSql.h"
#include "zrdSchema.h"

#include "ZRDCompany.h"
#include "mdlKDFMisc.h"

#include <limits>
#include <optional>

using namespace zrdCompanyRows;

namespace {

using C = ZRDCompany;

// The Company columns that hold members of the record, besides the key and
// the four lookup IDs. intLatestFYNFY and datLatestMData have reading rules
// of their own (applyReadRules).
const QVector<Column<C>> &companyColumns()
{
    static const QVector<Column<C>> columns = {
        col("datDataCreated", &C::datDataCreated),
        col("datDataUpdated", &C::datDataUpdated),
        col("datLastFY", &C::datLastFY),
        col("datLatestQEnding", &C::datLatestQEnding),
        col("intNumDataYears", &C::intNumDataYears),
        col("sngACS", &C::sngACS),
        col("sngAPS", &C::sngAPS),
        col("sngAverageYield", &C::sngAverageYield),
        col("sngAvg5YrPTI", &C::sngAvg5YrPTI),
        col("sngAvg5YrROE", &C::sngAvg5YrROE),
        col("sngBeta", &C::sngBeta),
        col("sngCSO", &C::sngCSO),
        col("sngCurAcctRec", &C::sngCurAcctRec),
        col("sngCurAssets", &C::sngCurAssets),
        col("sngCurCash", &C::sngCurCash),
        col("sngCurDiv", &C::sngCurDiv),
        col("sngCurInv", &C::sngCurInv),
        col("sngCurLiabilities", &C::sngCurLiabilities),
        col("sngCurPE", &C::sngCurPE),
        col("sngCurPrice", &C::sngCurPrice),
        col("sngCurYield", &C::sngCurYield),
        col("sngEPSACE5YrEst", &C::sngEPSACE5YrEst),
        col("sngEPSACE5YrProjGr", &C::sngEPSACE5YrProjGr),
        col("sngEPSHist5YrGr", &C::sngEPSHist5YrGr),
        col("sngEPSHist5YrGrR2", &C::sngEPSHist5YrGrR2),
        col("sngEPSHistGrowth", &C::sngEPSHistGrowth),
        col("sngEPSLastCYTrend", &C::sngEPSLastCYTrend),
        col("sngEPSNextYearEst", &C::sngEPSNextYearEst),
        col("sngEPSPrefProc", &C::sngEPSPrefProc),
        col("sngEPSPrevHigh", &C::sngEPSPrevHigh),
        col("sngEPSProjGrRate", &C::sngEPSProjGrRate),
        col("sngEPSQGrowth", &C::sngEPSQGrowth),
        col("sngEPSVisualEst", &C::sngEPSVisualEst),
        col("sngEstAvgPrice", &C::sngEstAvgPrice),
        col("sngEstLowPrice", &C::sngEstLowPrice),
        col("sngHighPrice52W", &C::sngHighPrice52W),
        col("sngHighYield", &C::sngHighYield),
        col("sngInsideOwnership", &C::sngInsideOwnership),
        col("sngInstHoldings", &C::sngInstHoldings),
        col("sngInterestCov", &C::sngInterestCov),
        col("sngLatestQEPS", &C::sngLatestQEPS),
        col("sngLatestQRev", &C::sngLatestQRev),
        col("sngLowPrice52W", &C::sngLowPrice52W),
        col("sngPEAverage", &C::sngPEAverage),
        col("sngPotDilution", &C::sngPotDilution),
        col("sngPrefDiv", &C::sngPrefDiv),
        col("sngPrefStock", &C::sngPrefStock),
        col("sngProjDivPayout", &C::sngProjDivPayout),
        col("sngProjLiab", &C::sngProjLiab),
        col("sngProjOutstShares", &C::sngProjOutstShares),
        col("sngPSO", &C::sngPSO),
        col("sngRev5YrEst", &C::sngRev5YrEst),
        col("sngRevHist5YrGr", &C::sngRevHist5YrGr),
        col("sngRevHist5YrGrR2", &C::sngRevHist5YrGrR2),
        col("sngRevHistGrowth", &C::sngRevHistGrowth),
        col("sngRevProjGrRate", &C::sngRevProjGrRate),
        col("sngRevQGrowth", &C::sngRevQGrowth),
        col("sngSellLevelPrice", &C::sngSellLevelPrice),
        col("sngSevereLowPrice", &C::sngSevereLowPrice),
        col("sngShortTermDebt", &C::sngShortTermDebt),
        col("sngSplitRatio", &C::sngSplitRatio),
        col("sngSPRating", &C::sngSPRating),
        col("sngTaxRate", &C::sngTaxRate),
        col("sngTotalAssets", &C::sngTotalAssets),
        col("sngTotalCap", &C::sngTotalCap),
        col("sngTotalDebt", &C::sngTotalDebt),
        col("sngTotalReturn", &C::sngTotalReturn),
        col("sngUpDownRatio", &C::sngUpDownRatio),
        col("sngYearAgoAcctRec", &C::sngYearAgoAcctRec),
        col("sngYearAgoAssets", &C::sngYearAgoAssets),
        col("sngYearAgoCash", &C::sngYearAgoCash),
        col("sngYearAgoDebt", &C::sngYearAgoDebt),
        col("sngYearAgoInv", &C::sngYearAgoInv),
        col("sngYearAgoLiab", &C::sngYearAgoLiab),
        col("sngYearAgoQEPS", &C::sngYearAgoQEPS),
        col("sngYearAgoQRev", &C::sngYearAgoQRev),
        col("strAddress1", &C::strAddress1),
        col("strAddress2", &C::strAddress2),
        col("strCity", &C::strCity),
        col("strCode", &C::strCode),
        col("strContactName", &C::strContactName),
        col("strCountry", &C::strCountry),
        col("strName", &C::strName),
        col("strPhoneNumber", &C::strPhoneNumber),
        col("strPostalCode", &C::strPostalCode),
        col("strProvState", &C::strProvState),
        col("strSoftwareVersion", &C::strSoftwareVersion),
        col("strSPStockRank", &C::strSPStockRank),
        col("strSymbol", &C::strSymbol),
        col("strUpdatedPerson", &C::strUpdatedPerson),
        col("strIndustryGroup", &C::strIndustryGroup),
        col("strURLAddress", &C::strURLAddress),
        col("strVLFinRating", &C::strVLFinRating),
        col("strVLPage", &C::strVLPage),
        col("strVLSafety", &C::strVLSafety),
        col("intLastFY", &C::intLastFY),
        col("datLastStudied", &C::datLastStudied),
        col("datLatestQData", &C::datLatestQData),
        col("sngCommDiv", &C::sngCommDiv),
        col("intFYNGraphDisplay", &C::intFYNGraphDisplay),
        col("strVLTimeliness", &C::strVLTimeliness),
    };
    return columns;
}

// Columns after the described ones, in this order: two written like the
// others but read by a rule, the four lookup IDs and, in the selects only,
// the key.
enum ExtraColumn { LatestFYNFY, LatestMData, SectorID, ExchangeID, IndustryID, DataSourceID, CompanyID, ExtraCount };
const char *const kExtraColumns[ExtraCount] = {"intLatestFYNFY", "datLatestMData", "SectorID", "ExchangeID",
                                               "IndustryID",     "DataSourceID",   "CompanyID"};

struct CompanyStatements
{
    std::vector<const char *> selected; // described columns, then every extra one
    std::string byKey, byKeyAll, bySymbol, bySymbolAll, update, insert;
};

const CompanyStatements &companyStatements()
{
    static const CompanyStatements statements = [] {
        CompanyStatements s;
        std::vector<const char *> written = columnNames(companyColumns(), 0);
        for (int e = LatestFYNFY; e <= DataSourceID; ++e)
            written.push_back(kExtraColumns[e]);
        s.selected = written;
        s.selected.push_back(kExtraColumns[CompanyID]);
        const char *key = "CompanyID=?";
        // Symbol and exchange need not be unique: the oldest row wins.
        const char *symbol = "strSymbol=? AND ExchangeID=? ORDER BY CompanyID LIMIT 1";
        s.byKey = selectStatement(s.selected, "Company", key);
        s.byKeyAll = selectStatement({"*"}, "Company", key);
        s.bySymbol = selectStatement(s.selected, "Company", symbol);
        s.bySymbolAll = selectStatement({"*"}, "Company", symbol);
        s.update = updateStatement("Company", written, key);
        s.insert = insertStatement("Company", written);
        return s;
    }();
    return statements;
}

int bindCompanyValues(ZRDStatement &statement, int first, const ZRDCompany &company, const LookupIDs &ids)
{
    int pos = bindValues(statement, first, companyColumns(), company, 0);
    statement.bindInt(pos++, company.intLatestFYNFY);
    bindDay(statement, pos++, company.datLatestMData);
    for (qint32 id : {ids.sector, ids.exchange, ids.industry, ids.dataSource})
        statement.bindInt(pos++, id);
    return pos;
}

// The two reading rules of the Company row; both build on datLastFY as just
// read. extra: the result column of the first extra column.
void applyReadRules(const NamedSelect &select, int extra, ZRDCompany &company)
{
    const ZRDStatement &row = const_cast<NamedSelect &>(select).statement();
    // The portfolio guide never starts before the year after the last
    // fiscal year.
    const int firstGuideYear = company.datLastFY.date().year() + 1;
    int guideYear = 0;
    company.intLatestFYNFY = cellInt(row, select.column(extra + LatestFYNFY), guideYear)
        ? qMax(guideYear, firstGuideYear)
        : firstGuideYear;

    // Without a usable latest month the monthly prices end in the December
    // after the last fiscal year (a year later when that year ended in June
    // or later).
    const QDateTime latestMonth = cellDate(row, select.column(extra + LatestMData));
    if (mdlKDFMisc::IsValidDate(latestMonth)) {
        company.datLatestMData = latestMonth;
    } else if (company.datLastFY.isValid()) {
        const int month = company.datLastFY.date().month();
        const int months = 12 - month + (month >= 6 ? 12 : 0);
        company.datLatestMData = QDateTime(company.datLastFY.date().addMonths(months), company.datLastFY.time());
    } else {
        company.datLatestMData = QDateTime();
    }
}

qint32 lookupID(const NamedSelect &select, int column)
{
    int id = 0;
    return cellInt(const_cast<NamedSelect &>(select).statement(), select.column(column), id) ? id : 0;
}

using O = ZRDOption;

const QVector<Column<O>> &optionColumns()
{
    static const QVector<Column<O>> columns = {
        col("strCurSymbol", &O::strCurSymbol),
        col("intUnit", &O::intUnit),
        col("intPEMethod", &O::intPEMethod),
        col("blnTaxRate", &O::blnTaxRate),
        col("blnRevTrendLine", &O::blnRevTrendLine),
        col("blnRevProjLine", &O::blnRevProjLine),
        col("blnRevPlot", &O::blnRevPlot),
        col("blnPTIPlot", &O::blnPTIPlot),
        col("blnPricePlot", &O::blnPricePlot),
        col("blnPart3Extra", &O::blnPart3Extra),
        col("blnEPSTrendLine", &O::blnEPSTrendLine),
        col("blnEPSProjLine", &O::blnEPSProjLine),
        col("blnEPSPlot", &O::blnEPSPlot),
        col("blnDebt2Eq", &O::blnDebt2Eq),
        col("blnLockBasicInfo", &O::blnLockBasicInfo),
        col("blnBookVal", &O::blnBookVal),
        col("intReportPeriod", &O::intReportPeriod),
        col("blnEPSMinProjLine", &O::blnEPSMinProjLine, true),
    };
    return columns;
}

// The portfolio guide's scale factors live in the Options row.
const QVector<Column<ZRDJFYN>> &guideScaleColumns()
{
    static const QVector<Column<ZRDJFYN>> columns = {
        col("sngFYNPEScaleFactor", &ZRDJFYN::sngPEScaleFactor),
        col("sngFYNPriceZoneScaleFactor", &ZRDJFYN::sngPriceZoneScaleFactor),
        col("sngFYNRVScaleFactor", &ZRDJFYN::sngRVScaleFactor),
    };
    return columns;
}

struct OptionStatements
{
    std::vector<const char *> columns; // options, then the guide's scale factors
    int guideOffset = 0;
    std::string select, selectAll, update, insert;
};

const OptionStatements &optionStatements(qint32 edition)
{
    auto make = [](qint32 e) {
        OptionStatements s;
        s.columns = columnNames(optionColumns(), e);
        s.guideOffset = int(s.columns.size());
        for (const char *c : columnNames(guideScaleColumns(), e))
            s.columns.push_back(c);
        const char *key = "CompanyID=?";
        s.select = selectStatement(s.columns, "Options", "CompanyID=? LIMIT 1");
        s.selectAll = selectStatement({"*"}, "Options", "CompanyID=? LIMIT 1");
        s.update = updateStatement("Options", s.columns, key);
        std::vector<const char *> inserted{"CompanyID"};
        inserted.insert(inserted.end(), s.columns.begin(), s.columns.end());
        s.insert = insertStatement("Options", inserted);
        return s;
    };
    static const OptionStatements statements[2] = {make(0), make(1)};
    return statements[edition == 1 ? 1 : 0];
}

QString queryParameter(qint32 lngCompanyID, qint32 lngExchangeID, const QString &strSymbol)
{
    return QStringLiteral("lngCompanyID: %1\rlngExchangeID: %2\rstrSymbol: %3")
        .arg(lngCompanyID)
        .arg(lngExchangeID)
        .arg(strSymbol);
}

} // namespace

namespace zrdCompanyRows {

bool queryCompany(ZRDDB &db, qint32 edition, qint32 lngCompanyID, qint32 lngExchangeID, const QString &strSymbol,
                  ZRDCompany &company, LookupIDs &ids, bool &found, StepFailure &failure)
{
    found = false;
    const QString location = QStringLiteral("mdlAccess_QueryCompany");
    const CompanyStatements &statements = companyStatements();
    NamedSelect select;
    if (lngCompanyID > 0) {
        if (!select.prepare(db, statements.byKey, statements.byKeyAll, statements.selected))
            return failure.fail(location, queryParameter(lngCompanyID, lngExchangeID, strSymbol));
        select.statement().bindInt(1, lngCompanyID);
    } else {
        const QString symbol = storedText(strSymbol);
        if (symbol.isEmpty() || lngExchangeID <= 0)
            return true;
        if (!select.prepare(db, statements.bySymbol, statements.bySymbolAll, statements.selected))
            return failure.fail(location, queryParameter(lngCompanyID, lngExchangeID, strSymbol));
        select.statement().bindText(1, symbol);
        select.statement().bindInt(2, lngExchangeID);
    }
    ZRDStatement &row = select.statement();
    if (!row.next()) {
        if (!row.ok())
            return failure.fail(location, queryParameter(lngCompanyID, lngExchangeID, strSymbol));
        return true;
    }

    const int extra = int(companyColumns().size());
    int key = 0;
    if (!cellInt(row, select.column(extra + CompanyID), key) || key <= 0) {
        row.reset();
        return true;
    }

    // A NULL cell gives the member the value a new record starts with, so
    // that nothing of the company the record held before survives.
    std::optional<ZRDCompany> defaults;
    readRowWith(companyColumns(), select, 0, edition, company, [&defaults]() -> const ZRDCompany * {
        if (!defaults)
            defaults.emplace();
        return &*defaults;
    });
    applyReadRules(select, extra, company);
    company.lngCompanyID = key;
    ids.sector = lookupID(select, extra + SectorID);
    ids.exchange = lookupID(select, extra + ExchangeID);
    ids.industry = lookupID(select, extra + IndustryID);
    ids.dataSource = lookupID(select, extra + DataSourceID);
    row.reset();
    found = true;

    ZRDStatement *notes = db.prepared("SELECT Notes FROM Notes WHERE CompanyID=? LIMIT 1");
    if (!notes)
        return failure.fail(location, queryParameter(lngCompanyID, lngExchangeID, strSymbol));
    notes->bindInt(1, key);
    if (notes->next()) {
        QString text;
        company.strNotes = cellText(*notes, 0, text) ? text : QString();
        notes->reset();
    } else if (!notes->ok()) {
        return failure.fail(location, queryParameter(lngCompanyID, lngExchangeID, strSymbol));
    }

    // Without an Options row the record keeps the options it was handed
    // (the caller's defaults).
    const OptionStatements &optionSql = optionStatements(edition);
    NamedSelect options;
    if (!options.prepare(db, optionSql.select, optionSql.selectAll, optionSql.columns))
        return failure.fail(location, queryParameter(lngCompanyID, lngExchangeID, strSymbol));
    options.statement().bindInt(1, key);
    if (options.statement().next()) {
        auto option = std::make_shared<ZRDOption>();
        readRow(optionColumns(), options, 0, edition, *option);
        company.vntOption = option;
        auto fyn = company.vntJFYN ? std::make_shared<ZRDJFYN>(*company.vntJFYN) : std::make_shared<ZRDJFYN>();
        const ZRDJFYN guideDefaults;
        readRow(guideScaleColumns(), options, optionSql.guideOffset, edition, *fyn, &guideDefaults);
        company.vntJFYN = fyn;
        options.statement().reset();
    } else if (!options.statement().ok()) {
        return failure.fail(location, queryParameter(lngCompanyID, lngExchangeID, strSymbol));
    }
    return true;
}

bool updateCompany(ZRDDB &db, qint32 edition, ZRDCompany &company, const LookupIDs &ids, StepFailure &failure)
{
    const QString location = QStringLiteral("mdlAccess_UpdateCompany");
    const CompanyStatements &statements = companyStatements();

    if (company.lngCompanyID > 0) {
        ZRDStatement *update = db.prepared(statements.update);
        if (!update)
            return failure.fail(location);
        const int keyPos = bindCompanyValues(*update, 1, company, ids);
        update->bindInt(keyPos, company.lngCompanyID);
        if (!update->exec())
            return failure.fail(location);
        if (db.lngRowCount() <= 0) {
            failure.blnRowGone = true;
            return failure.fail(location, QStringLiteral("lngCompanyID: %1").arg(company.lngCompanyID));
        }
    } else {
        ZRDStatement *insert = db.prepared(statements.insert);
        if (!insert)
            return failure.fail(location);
        bindCompanyValues(*insert, 1, company, ids);
        if (!insert->exec() || db.lngRowCount() <= 0)
            return failure.fail(location);
        const qint64 key = db.lastInsertId();
        if (key <= 0 || key > std::numeric_limits<qint32>::max())
            return failure.fail(location);
        company.lngCompanyID = qint32(key);
    }

    if (!upsertCompanyRow(db, "UPDATE Notes SET Notes=? WHERE CompanyID=?",
                          "INSERT INTO Notes (CompanyID,Notes) VALUES (?,?)", company.lngCompanyID,
                          [&company](ZRDStatement &s, int pos) {
                              bindStoredText(s, pos, company.strNotes);
                              return pos + 1;
                          }))
        return failure.fail(location, QStringLiteral("Notes"));

    const ZRDOption defaultOption;
    const ZRDJFYN defaultGuide;
    const ZRDOption &option = company.vntOption ? *company.vntOption : defaultOption;
    const ZRDJFYN &guide = company.vntJFYN ? *company.vntJFYN : defaultGuide;
    const OptionStatements &optionSql = optionStatements(edition);
    if (!upsertCompanyRow(db, optionSql.update, optionSql.insert, company.lngCompanyID,
                          [&](ZRDStatement &s, int pos) {
                              pos = bindValues(s, pos, optionColumns(), option, edition);
                              return bindValues(s, pos, guideScaleColumns(), guide, edition);
                          }))
        return failure.fail(location, QStringLiteral("Options"));
    return true;
}

} // namespace zrdCompanyRows

bool zrdLoader::Access_Get(qint32 lngCompanyID, const QString &strSymbol, const QString &strExchange,
                           ZRDCompany &objCompany)
{
    clearLastError();
    qint32 lngExchangeID = 0;
    if (lngCompanyID <= 0) {
        if (strSymbol.isEmpty() || strExchange.isEmpty()) {
            objCompany.lngCompanyID = 0;
            return false;
        }
        lngExchangeID = LookupID(ZRDLookup::Exchange, strExchange);
        if (lngExchangeID <= 0) {
            objCompany.lngCompanyID = 0;
            return false;
        }
    }

    // The rows are read into a working copy that shares nothing it changes
    // with the caller's record; the record takes it over only when every
    // step succeeded, so a failed load never leaves a half-filled company
    // that looks loaded.
    ZRDCompany work = objCompany;
    if (work.vntJFYN)
        work.vntJFYN = std::make_shared<ZRDJFYN>(*work.vntJFYN);
    for (ZRDJDOLMPtr &graph : work.vntJDOLM)
        graph = graph ? std::make_shared<ZRDJDOLM>(*graph) : std::make_shared<ZRDJDOLM>();

    ZRDDB &db = database();
    // All tables are read in one read transaction (ended, never committed,
    // when this returns): the rows come from one state of the file, and its
    // lock is taken once rather than once per table. A caller's open
    // transaction is used as it is.
    std::optional<ZRDDBTransaction> snapshot;
    if (!db.inTransaction())
        snapshot.emplace(db);
    const qint32 edition = ProgramPlatform();
    StepFailure failure;
    LookupIDs ids;
    bool found = false;
    bool ok = queryCompany(db, edition, lngCompanyID, lngExchangeID, strSymbol, work, ids, found, failure);
    if (ok && found) {
        if (!work.vntJFYN)
            work.vntJFYN = std::make_shared<ZRDJFYN>();
        // Every table is read by the key of the row found, also when the
        // company was found by symbol and exchange.
        const qint32 key = work.lngCompanyID;
        ok = queryJudgments(db, edition, work, failure) && queryYearly(db, work, failure)
            && queryMonthly(db, work, failure) && queryQuarterly(db, work, failure)
            && queryFYN(db, key, *work.vntJFYN, failure) && queryDOLM(db, key, work.vntJDOLM, failure);
    }
    if (!ok) {
        RaiseLoaderError(failure.location, failure.parameter);
        objCompany.lngCompanyID = 0;
        return false;
    }
    if (!found) {
        objCompany.lngCompanyID = 0;
        return false;
    }

    work.strSector = LookupName(ZRDLookup::Sector, ids.sector);
    work.strExchange = LookupName(ZRDLookup::Exchange, ids.exchange);
    work.strDataSource = LookupName(ZRDLookup::DataSource, ids.dataSource);
    work.strIndustry = LookupName(ZRDLookup::Industry, ids.industry);
    objCompany = std::move(work);
    return true;
}

namespace {

// Deletes the company's own rows, so that the rows written after it are the
// company's alone. A table an older file lacks holds none.
bool clearCompanyRows(ZRDDB &db, qint32 lngCompanyID, StepFailure &failure)
{
    for (const QString &table : zrdSchema::companyRowTables()) {
        if (!db.columnExists(table, QStringLiteral("CompanyID")))
            continue;
        if (!zrdLoaderSql::DeleteRows(db, table, {{QStringLiteral("CompanyID"), lngCompanyID}}))
            return failure.fail(QStringLiteral("mdlAccess_ReplaceCompany"), QStringLiteral("strTable: ") + table);
    }
    return true;
}

} // namespace

bool zrdLoader::Access_Update(ZRDCompany &objCompany, bool blnUpdateJudgment)
{
    return storeCompany(objCompany, blnUpdateJudgment, false);
}

bool zrdLoader::Access_ReplaceStored(ZRDCompany &objCompany)
{
    if (objCompany.lngCompanyID <= 0) {
        clearLastError();
        m_strLastError = LoaderErrorText(1000, QStringLiteral("No stored company to replace"),
                                         QStringLiteral("mdlAccess_ReplaceCompany"),
                                         QStringLiteral("lngCompanyID: %1").arg(objCompany.lngCompanyID));
        return false;
    }
    return storeCompany(objCompany, true, true);
}

bool zrdLoader::storeCompany(ZRDCompany &objCompany, bool blnUpdateJudgment, bool blnReplace)
{
    clearLastError();
    const qint32 keyBefore = objCompany.lngCompanyID;

    // The database keeps the lookups as IDs. A company without a sector is
    // filed under sector 1; a name that is not in its list gives ID 0.
    const bool blnNoSector = objCompany.strSector.isEmpty();
    LookupIDs ids;
    ids.sector = blnNoSector ? 1 : LookupID(ZRDLookup::Sector, objCompany.strSector);
    ids.exchange = LookupID(ZRDLookup::Exchange, objCompany.strExchange);
    ids.industry = LookupID(ZRDLookup::Industry, objCompany.strIndustry);
    // A data source typed in the data-entry window joins its list, as the
    // exchange and industry names do, so that the name is kept rather than
    // stored as ID 0. An empty name is never added.
    ids.dataSource = LookupID(ZRDLookup::DataSource, objCompany.strDataSource);
    if (ids.dataSource <= 0 && !storedText(objCompany.strDataSource).isEmpty()) {
        AddLookupName(ZRDLookup::DataSource, objCompany.strDataSource);
        ids.dataSource = LookupID(ZRDLookup::DataSource, objCompany.strDataSource);
    }

    ZRDDB &db = database();
    const qint32 edition = ProgramPlatform();
    StepFailure failure;
    bool ok = false;
    {
        ZRDDBTransaction transaction(db);
        if (!transaction.isActive()) {
            RaiseLoaderError(QStringLiteral("Access_Update"));
        } else {
            // A replaced record's own rows go first: every row written
            // after is the company's.
            ok = (!blnReplace || clearCompanyRows(db, objCompany.lngCompanyID, failure))
                && updateCompany(db, edition, objCompany, ids, failure) && updateYearly(db, objCompany, failure)
                && updateQuarterly(db, objCompany, failure) && updateMonthly(db, objCompany, failure)
                && updateFYN(db, objCompany, failure) && updateDOLM(db, objCompany, failure)
                && (!blnUpdateJudgment || updateJudgments(db, edition, objCompany, failure));
            // The market averages of the stock report are a by-product: a
            // failure to file them does not undo the save.
            if (ok && blnUpdateJudgment)
                UpdateDJAverages(objCompany);
            if (ok && !transaction.commit()) {
                ok = false;
                failure.fail(QStringLiteral("Access_Update"));
            }
            if (!ok) {
                // Report before the rollback, which clears the database's
                // error.
                RaiseLoaderError(failure.location, failure.parameter);
                transaction.rollback();
            }
        }
    }

    if (!ok) {
        // Nothing was stored: the record keeps the key it came with, except
        // when that key names a row that has gone; then it is 0, so that the
        // next save stores the company anew.
        objCompany.lngCompanyID = failure.blnRowGone ? 0 : keyBefore;
        return false;
    }
    if (blnNoSector)
        objCompany.strSector = LookupName(ZRDLookup::Sector, 1);
    return true;
}
