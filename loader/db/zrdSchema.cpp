/*
 * Builds the SQLite schema as a list of SQL statements and runs it. Small helpers compose the text
 * of columns, tables and indexes, and createStatements() puts the results in the order in which
 * they must run. createSchema() executes that list in one transaction and records the schema
 * version; it expects a database without these tables, which isEmptyDatabase() can tell. For a
 * file that already has its tables, ensureQueryIndexes() adds only the indexes of queryIndexes()
 * that it lacks. Both paths take those index statements from indexStatement(), so new and existing
 * files get the same definitions.
 */
#include "zrdSchema.h"

#include "ZRDDB.h"

#include <QSet>

namespace {

// The type strings start with a blank because they are appended directly to a column name:
// "Sector" + kText gives "Sector TEXT COLLATE NOCASE". NOCASE makes comparisons, sorting and
// indexes on the column ignore the case of the letters A to Z.
const QString kText = QStringLiteral(" TEXT COLLATE NOCASE");
// SQLite has no date type, so dates are kept as text, here without the NOCASE collation.
const QString kDate = QStringLiteral(" TEXT");
const QString kReal = QStringLiteral(" REAL");
const QString kInt = QStringLiteral(" INTEGER");

QString counter(const QString &name)
{
    // INTEGER PRIMARY KEY makes the column the rowid itself, and AUTOINCREMENT keeps the id of a
    // deleted row from being given out again.
    return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
}

QString companyRef()
{
    // Deleting a company removes the rows that refer to it, but SQLite acts on this clause only on
    // a connection where foreign key enforcement is switched on.
    return QStringLiteral("CompanyID INTEGER NOT NULL REFERENCES Company(CompanyID) ON DELETE CASCADE");
}

// Appends one definition per name, all with the same type text, which may also carry a default.
// Calls add to the end, so their sequence fixes the column order of the table.
void add(QStringList &columns, const QStringList &names, const QString &type)
{
    for (const QString &n : names)
        columns.append(n + type);
}

// A text column of at most n characters, empty allowed.
QString sizedText(const QString &name, int n)
{
    // The first arg() fills every %1 and the second fills %2, so the name appears three times in
    // the result. The length is counted in characters, not bytes. A longer text makes the insert
    // or update fail; it is not cut to fit.
    return QStringLiteral("%1 TEXT COLLATE NOCASE CHECK(%1 IS NULL OR length(%1) <= %2)").arg(name).arg(n);
}

QString table(const QString &name, const QStringList &columns)
{
    // Passing both texts to a single arg() call replaces them in one pass, so a percent sign
    // inside a column definition would not be taken for a placeholder.
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(name, columns.join(QStringLiteral(",\n  ")));
}

QString index(const QString &tableName, const QString &column, bool unique = false)
{
    // Index names are global in SQLite, so they carry their table's name.
    return QStringLiteral("CREATE %1INDEX %2_%3 ON %2 (%3)")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), tableName, column);
}

QString companyTable()
{
    QStringList c;
    c << counter(QStringLiteral("CompanyID"));
    // Plain integers without REFERENCES: deleting a row of a lookup list leaves these ids
    // unchanged in the companies that used it.
    add(c, {QStringLiteral("SectorID"), QStringLiteral("ExchangeID"), QStringLiteral("IndustryID"),
            QStringLiteral("DataSourceID")},
        kInt);
    add(c,
        QStringLiteral("strName strSymbol strAddress1 strAddress2 strCity strProvState strPostalCode strCountry "
                       "strPhoneNumber strContactName strURLAddress strCode strSoftwareVersion strUpdatedPerson "
                       "strIndustryGroup strSPStockRank strVLFinRating strVLPage strVLSafety strVLTimeliness")
            .split(QLatin1Char(' ')),
        kText);
    // The creation day, for rows inserted without one.
    c << QStringLiteral("datDataCreated TEXT DEFAULT (date('now','localtime') || ' 00:00:00')");
    // These dates have no default, so a column left out of an insert holds NULL.
    add(c,
        QStringLiteral("datDataUpdated datLastFY datLatestQEnding datLatestQData datLastStudied datLatestMData")
            .split(QLatin1Char(' ')),
        kDate);
    add(c, {QStringLiteral("intLastFY"), QStringLiteral("intNumDataYears")}, kInt);
    // Unlike the two integers above, these read as 0 and not NULL when an insert leaves them out.
    // An insert that names the column and passes NULL still stores NULL.
    add(c, {QStringLiteral("intLatestFYNFY"), QStringLiteral("intFYNGraphDisplay")}, QStringLiteral(" INTEGER DEFAULT 0"));
    add(c,
        QStringLiteral(
            "sngACS sngAPS sngAverageYield sngAvg5YrPTI sngAvg5YrROE sngBeta sngCommDiv sngCSO sngCurAcctRec "
            "sngCurAssets sngCurCash sngCurDiv sngCurInv sngCurLiabilities sngCurPE sngCurPrice sngCurYield "
            "sngEPSACE5YrEst sngEPSACE5YrProjGr sngEPSHist5YrGr sngEPSHist5YrGrR2 sngEPSHistGrowth "
            "sngEPSLastCYTrend sngEPSNextYearEst sngEPSPrefProc sngEPSPrevHigh sngEPSProjGrRate sngEPSQGrowth "
            "sngEPSVisualEst sngEstAvgPrice sngEstLowPrice sngHighPrice52W sngHighYield sngInsideOwnership "
            "sngInstHoldings sngInterestCov sngLatestQEPS sngLatestQRev sngLowPrice52W sngPEAverage "
            "sngPotDilution sngPrefDiv sngPrefStock sngProjDivPayout sngProjLiab sngProjOutstShares sngPSO "
            "sngRev5YrEst sngRevHist5YrGr sngRevHist5YrGrR2 sngRevHistGrowth sngRevProjGrRate sngRevQGrowth "
            "sngSellLevelPrice sngSevereLowPrice sngShortTermDebt sngSplitRatio sngSPRating sngTaxRate "
            "sngTotalAssets sngTotalCap sngTotalDebt sngTotalReturn sngUpDownRatio sngYearAgoAcctRec "
            "sngYearAgoAssets sngYearAgoCash sngYearAgoDebt sngYearAgoInv sngYearAgoLiab sngYearAgoQEPS "
            "sngYearAgoQRev")
            .split(QLatin1Char(' ')),
        kReal);
    // Same rule as for the integers with a default: 0 when left out. The REAL columns of the
    // previous group start as NULL instead.
    add(c,
        QStringLiteral("sngSecInvest sngYearAgoSecInvest sngTotalPPE sngYearAgoTotalPPE sngTotalSHE "
                       "sngYearAgoTotalSHE sngCOGS sngYearAgoCOGS sngTotalIntPD sngYearAgoTotalIntPD sngNetCashOp "
                       "sngYearAgoNetCashOp sngAquirePPE sngYearAgoAquirePPE")
            .split(QLatin1Char(' ')),
        QStringLiteral(" REAL DEFAULT 0"));
    c << sizedText(QStringLiteral("strReference"), 255);
    // These columns differ from the kText ones by their length check: 50 characters are accepted,
    // 51 make the whole statement fail.
    for (const QString &n : QStringLiteral("strSPFinRating OpenPosGraph OpenPosAnalysis OpenPosFYNRpt OpenPosFYNGraph "
                                           "OpenPosDolmA OpenPosDolmB OpenPosDolmGraph OpenPosBSReport "
                                           "OpenPosBSAnalysis OpenPosCoData OpenPosTrendGraph")
                                .split(QLatin1Char(' ')))
        c << sizedText(n, 50);
    return table(QStringLiteral("Company"), c);
}

// The table has no key of its own, and CompanyID is not declared unique. Rows are found through
// CompanyID, and the schema itself does not stop a second row for the same company.
QString optionsTable()
{
    QStringList c;
    c << companyRef() << QStringLiteral("strCurSymbol") + kText;
    add(c, {QStringLiteral("intUnit"), QStringLiteral("intPEMethod"), QStringLiteral("intReportPeriod")}, kInt);
    // SQLite has no boolean type, so flags are integers. Read through CellBool(), any number other
    // than 0 counts as true and NULL as false.
    add(c,
        QStringLiteral("blnTaxRate blnRevTrendLine blnRevProjLine blnRevPlot blnPTIPlot blnPricePlot blnPart3Extra "
                       "blnEPSTrendLine blnEPSProjLine blnEPSPlot blnDebt2Eq blnLockBasicInfo blnBookVal "
                       "blnEPSMinProjLine")
            .split(QLatin1Char(' ')),
        kInt);
    add(c,
        {QStringLiteral("sngFYNPEScaleFactor"), QStringLiteral("sngFYNPriceZoneScaleFactor"),
         QStringLiteral("sngFYNRVScaleFactor")},
        QStringLiteral(" REAL DEFAULT 0"));
    for (const QString &n : {QStringLiteral("strUserField1"), QStringLiteral("strUserField2"), QStringLiteral("strUserField3")})
        c << sizedText(n, 40);
    add(c,
        {QStringLiteral("intUserField1Fmt"), QStringLiteral("intUserField2Fmt"), QStringLiteral("intUserField3Fmt")},
        QStringLiteral(" INTEGER DEFAULT 0"));
    return table(QStringLiteral("Options"), c);
}

// Builds a table from CompanyID and a list of groups, each a blank-separated string of names with
// the type they share. The same type may appear in several groups, so that columns of different
// types can alternate in a chosen order. Names must be separated by exactly one blank: two in a
// row would yield an empty name and a broken column definition.
QString judgmentTable(const QString &name, const QList<QPair<QString, QString>> &groups)
{
    QStringList c;
    c << companyRef();
    for (const auto &g : groups)
        add(c, g.first.split(QLatin1Char(' ')), g.second);
    return table(name, c);
}

} // namespace

namespace zrdSchema {

// Returns the statements without running them. The order matters: an index or an INSERT needs its
// table to exist, so each one comes after the CREATE TABLE it depends on. A new table has to be
// added before any loop or index that names it.
QStringList createStatements()
{
    QStringList s;

    // Lookup lists. No relation ties Company to them.
    s << table(QStringLiteral("Sector"), {counter(QStringLiteral("SectorID")), QStringLiteral("Sector") + kText});
    s << table(QStringLiteral("Exchange"), {counter(QStringLiteral("ExchangeID")), QStringLiteral("Exchange") + kText});
    s << table(QStringLiteral("Industry"), {counter(QStringLiteral("IndustryID")), QStringLiteral("Industry") + kText,
                                            QStringLiteral("IndustryCode INTEGER DEFAULT 0")});
    s << table(QStringLiteral("DataSource"),
               {counter(QStringLiteral("DataSourceID")), QStringLiteral("DataSource") + kText});

    s << companyTable();
    // Not unique, so two companies may carry the same symbol.
    s << index(QStringLiteral("Company"), QStringLiteral("strSymbol"));

    s << table(QStringLiteral("Notes"), {companyRef(), QStringLiteral("Notes") + kText});
    s << optionsTable();

    // The fixed columns go in a braced list, and the lambda, called on the spot, builds the
    // remaining ones, because add() needs a named list to append to. The + joins the two in that
    // order.
    s << table(QStringLiteral("Yearly"),
               QStringList{counter(QStringLiteral("YearlyID")), companyRef(), QStringLiteral("Year") + kInt}
                   + [] {
                         QStringList c;
                         add(c,
                             QStringLiteral("HighPrice LowPrice Sales TaxRate PretaxIncome NetIncome BookValue EPS DPS "
                                            "LongTermDebt CSO CashFlow CommonEquity")
                                 .split(QLatin1Char(' ')),
                             kReal);
                         add(c, {QStringLiteral("UserField1"), QStringLiteral("UserField2"), QStringLiteral("UserField3")},
                             QStringLiteral(" REAL DEFAULT 0"));
                         return c;
                     }());
    s << table(QStringLiteral("Quarterly"),
               QStringList{counter(QStringLiteral("QuarterlyID")), companyRef(), QStringLiteral("Quarter") + kInt,
                           QStringLiteral("Year") + kInt}
                   + [] {
                         QStringList c;
                         add(c,
                             QStringLiteral("EPS Sales PretaxIncome NetIncome DPS CSO TaxRate Depreciation")
                                 .split(QLatin1Char(' ')),
                             kReal);
                         // A date, or NULL / empty text for none.
                         c << QStringLiteral("ExDividend") + kDate;
                         return c;
                     }());
    s << table(QStringLiteral("Monthly"), {counter(QStringLiteral("MonthlyID")), companyRef(),
                                           QStringLiteral("Month") + kInt, QStringLiteral("ClosingPrice") + kReal});

    // Three groups are used although two have the same type: strYearStrike stands between the REAL
    // columns, and merging the groups would move it.
    s << judgmentTable(
        QStringLiteral("JudgmentGraph"),
        {{QStringLiteral("sngEPSProjLabel1X sngEPSProjLabel1Y sngEPSProjLabel2X sngEPSProjLabel2Y sngRevProjLabel1X "
                         "sngRevProjLabel1Y sngRevProjLabel2X sngRevProjLabel2Y sngRevTrendX1 sngRevTrendY1 "
                         "sngRevTrendX2 sngRevTrendY2 sngEPSTrendX1 sngEPSTrendY1 sngEPSTrendX2 sngEPSTrendY2 "
                         "sngRevProjY1 sngRevProjY2 sngEPSProjY1 sngEPSProjY2 sngFactorPrice52W sngFactorEPS "
                         "sngFactorPTI sngFactorRev"),
          kReal},
         {QStringLiteral("strYearStrike"), kText},
         {QStringLiteral("sngEPSMinProjY1 sngEPSMinProjY2"), kReal}});
    s << judgmentTable(
        QStringLiteral("JudgmentAnalysis"),
        {{QStringLiteral("strTrendROE strTrendPTI strTrendDebt2Eq"), kText},
         {QStringLiteral("intLeadPeriod"), kInt},
         {QStringLiteral("sngAvgPEHigh sngAvgLowPrice sngAvgPayout sngAvgPELow sngProjAvgLowPrice sngProjPriceLow "
                         "sngProjAvgPEHigh sngProjAvgPELow sngEstLowEPS sngEPSEstHigh sngEstHighPrice sngRecentLow"),
          kReal},
         {QStringLiteral("strPart2Strike strPart3Strike"), kText},
         {QStringLiteral("sngIndusAvgPTI sngIndusAvgROE sngIndusAvgDebt2Eq sngEPSMinEstHigh sngEstMinHighPrice "
                         "sngSelHighPrice sngSelLowPrice"),
          kReal}});
    s << judgmentTable(QStringLiteral("JudgmentCheckList"),
                       {{QStringLiteral("strVNLReason strVNLCompare strVNLStockSold strVNLUnusualPE"), kText},
                        {QStringLiteral("intVNLPastCompare blnVNLPEContinue"), kInt},
                        {QStringLiteral("sngVNLPELow sngVNLPEHigh"), kReal},
                        {QStringLiteral("strVNLRevObj strVNLEPSObj strVNLProjEPSObj strVNLStockPrice "
                                        "strVNLGrowthDiscuss strVNLStrike"),
                         kText}});
    // Items 8b, 8c, 8d and 8g have the names of the report fields from which
    // zrdLoader::UpdateDJAverages() fills DJAverages: three averages and their day.
    s << judgmentTable(
        QStringLiteral("JudgmentStockReport"),
        {{QStringLiteral("strKDR0a strKDR0GAP strKDR1a strKDR1b strKDR1c strKDR1d strKDR1e strKDR1f strKDR1g strKDR1h "
                         "strKDR1i strKDR1j strKDR2a strKDR2c strKDR2d strKDR2h strKDR2i strKDR2j strKDR3a strKDR3b "
                         "strKDR3c strKDR3g strKDR4b strKDR4d strKDR4e strKDR5a strKDR5b strKDR5c strKDR5d strKDR5e "
                         "strKDR5f strKDR5g strKDR5h strKDR5i strKDR5j strKDR5k strKDR6b strKDR6c strKDR6d strKDR6e "
                         "strKDR6f strKDR6g strKDR6h strKDR6i strKDR6j strKDR7a strKDR7b strKDR7c strKDR7d"),
          kText},
         {QStringLiteral("sngKDR8b sngKDR8c sngKDR8d"), kReal},
         {QStringLiteral("strKDR8e strKDR8f"), kText},
         {QStringLiteral("datKDR8g"), kDate},
         {QStringLiteral("sngKDR8h"), kReal}});
    s << judgmentTable(QStringLiteral("JudgmentPrefProc"),
                       {{QStringLiteral("sngPrefProcTaxRate sngPrefProcPTIRev sngPrefProcStartRevenue "
                                        "sngPrefProcStartEPS sngPrefProcRevenueGrowth sngPrefProcPrefDivPaid "
                                        "sngPrefProcNumShares"),
                         kReal},
                        {QStringLiteral("strPrefProcStrikeTaxRate"), kText}});
    s << judgmentTable(QStringLiteral("JudgmentAssessment"),
                       {{QStringLiteral("strSalesIncreasing"), kText},
                        {QStringLiteral("sngProjSalesGrowth"), kReal},
                        {QStringLiteral("vntContribFactors strOtherFactors strEPSIncreasing"), kText},
                        {QStringLiteral("sngProjEPSGrowth"), kReal},
                        {QStringLiteral("strHistSalesEPSGrowth strHistEPSGrowthToSales strSalesEPSObjectives "
                                        "vntStrikePEHigh vntStrikePELow"),
                         kText},
                        {QStringLiteral("sngHistAvgPE"), kReal},
                        {QStringLiteral("strPriceAppreciation strCurPECompareAvgPE strFactorsToContinue"), kText}});
    // This table and the next have an id of their own, since a company can have several rows, here
    // told apart by Year and in JudgmentDOLM by GraphType. Neither pair is declared unique.
    s << table(QStringLiteral("JudgmentFYN"),
               {counter(QStringLiteral("JudgmentFYNID")), companyRef(), QStringLiteral("Year") + kInt,
                QStringLiteral("HiPE") + kReal, QStringLiteral("LowPE") + kReal, QStringLiteral("BuyBelow") + kReal,
                QStringLiteral("SellAbove") + kReal});
    s << table(QStringLiteral("JudgmentDOLM"),
               {counter(QStringLiteral("JudgmentDOLMID")), companyRef(), QStringLiteral("GraphType INTEGER DEFAULT 1"),
                QStringLiteral("ScaleFactorPositive REAL DEFAULT 0"),
                QStringLiteral("ScaleFactorNegative REAL DEFAULT 0")});
    // Runs after the last of these tables has been created. The index lets SQLite find a company's
    // rows without scanning the table, both in queries and when the cascade of a deleted company
    // looks for them. Monthly gets Monthly_CompanyID here and the two-column
    // Monthly_CompanyID_Month at the end of the list.
    for (const QString &t : companyRowTables())
        s << index(t, QStringLiteral("CompanyID"));

    // Saved comparisons and review reports.
    s << table(QStringLiteral("Comparison"),
               {counter(QStringLiteral("ComparisonID")), QStringLiteral("Name") + kText,
                QStringLiteral("Description") + kText, QStringLiteral("Field27") + kText,
                QStringLiteral("Field28") + kText, QStringLiteral("UpdatePerson") + kText,
                QStringLiteral("LastUpdate") + kDate, QStringLiteral("StudiedSection") + kInt,
                QStringLiteral("ComparisonType TEXT COLLATE NOCASE NOT NULL DEFAULT 'VRQ' "
                               "CHECK(length(ComparisonType) BETWEEN 1 AND 3)"),
                sizedText(QStringLiteral("OpenPos"), 50)});
    // Links a comparison to a company. Deleting either of them removes the link, so both reference
    // columns are indexed below.
    s << table(QStringLiteral("ComparisonCompany"),
               {counter(QStringLiteral("ComparisonCompanyID")),
                QStringLiteral("ComparisonID INTEGER NOT NULL REFERENCES Comparison(ComparisonID) ON DELETE CASCADE"),
                companyRef(), QStringLiteral("SelectedFields") + kText, QStringLiteral("FieldData") + kText});
    s << index(QStringLiteral("ComparisonCompany"), QStringLiteral("ComparisonID"));
    s << index(QStringLiteral("ComparisonCompany"), QStringLiteral("CompanyID"));
    // The default name '' fails the column's own check, so an insert must supply a name of 1 to 50
    // characters. LastUpdate is filled with the local time when left out, but only on insert;
    // later updates have to set it themselves.
    s << table(QStringLiteral("DOLMReport"),
               {counter(QStringLiteral("DOLMReportID")),
                QStringLiteral("Name TEXT COLLATE NOCASE NOT NULL DEFAULT '' CHECK(Name <> '' AND length(Name) <= 50)"),
                sizedText(QStringLiteral("Description"), 255),
                QStringLiteral("LastUpdate TEXT NOT NULL DEFAULT (datetime('now','localtime'))")});
    // The Name column is NOCASE, so uniqueness ignores letter case too: with "Growth" stored,
    // "growth" is refused.
    s << index(QStringLiteral("DOLMReport"), QStringLiteral("Name"), true);
    // Generated ids start at 1, so the default 0 normally matches no parent row. With foreign key
    // enforcement on, an insert that relies on it then fails.
    s << table(QStringLiteral("DOLMReportCompany"),
               {counter(QStringLiteral("DOLMReportCompanyID")),
                QStringLiteral("DOLMReportID INTEGER NOT NULL DEFAULT 0 REFERENCES DOLMReport(DOLMReportID) "
                               "ON DELETE CASCADE"),
                QStringLiteral("CompanyID INTEGER NOT NULL DEFAULT 0 REFERENCES Company(CompanyID) ON DELETE CASCADE")});
    s << index(QStringLiteral("DOLMReportCompany"), QStringLiteral("DOLMReportID"));
    s << index(QStringLiteral("DOLMReportCompany"), QStringLiteral("CompanyID"));

    // Market averages, one row per day.
    s << table(QStringLiteral("DJAverages"), {QStringLiteral("DJDate") + kDate, QStringLiteral("sngUtilities") + kReal,
                                              QStringLiteral("sngTransportation") + kReal,
                                              QStringLiteral("sngIndustrials") + kReal});
    s << index(QStringLiteral("DJAverages"), QStringLiteral("DJDate"));

    // Portfolios.
    s << table(QStringLiteral("Currency"),
               {counter(QStringLiteral("CurrencyID")),
                QStringLiteral("CurrencyName TEXT COLLATE NOCASE NOT NULL "
                               "CHECK(CurrencyName <> '' AND length(CurrencyName) <= 5)"),
                QStringLiteral("ExchangeRatio REAL NOT NULL DEFAULT 0")});
    // The only data rows the schema brings along. In the new table they receive the ids 1 for
    // 'USA' and 2 for 'CAN', in the order of the two statements.
    s << QStringLiteral("INSERT INTO Currency (CurrencyName, ExchangeRatio) VALUES ('USA', 1)");
    s << QStringLiteral("INSERT INTO Currency (CurrencyName, ExchangeRatio) VALUES ('CAN', 1.1)");
    {
        // A portfolio name may be NULL but not an empty text, while the columns added below accept
        // both.
        QStringList c{counter(QStringLiteral("PortfolioID")),
                      QStringLiteral("Name TEXT COLLATE NOCASE CHECK(Name IS NULL OR (Name <> '' AND length(Name) <= 50))")};
        for (const QString &n : QStringLiteral("Owner AccountType AccountNumber Address1 Address2 City State Zip Country "
                                               "Contact Tel StudyDate OpenPos")
                                    .split(QLatin1Char(' ')))
            c << sizedText(n, 50);
        s << table(QStringLiteral("Portfolio"), c);
    }
    // Both references accept NULL, which SQLite does not check against the parent table.
    // CurrencyID is a plain integer with an index: deleting a currency neither removes nor changes
    // the securities that name it. BuyDate is free text of at most 50 characters, so it need not
    // be in a form that SQLite's date functions can read.
    s << table(QStringLiteral("PortfolioSecurity"),
               {counter(QStringLiteral("PortfolioSecurityID")),
                QStringLiteral("CompanyID INTEGER DEFAULT 0 REFERENCES Company(CompanyID) ON DELETE CASCADE"),
                QStringLiteral("PortfolioID INTEGER DEFAULT 0 REFERENCES Portfolio(PortfolioID) ON DELETE CASCADE"),
                QStringLiteral("Shares REAL DEFAULT 0"), sizedText(QStringLiteral("BuyDate"), 50),
                QStringLiteral("PurchasePrice REAL DEFAULT 0"), QStringLiteral("CurrencyID INTEGER DEFAULT 0"),
                QStringLiteral("ExchangeRate REAL DEFAULT 0")});
    s << index(QStringLiteral("PortfolioSecurity"), QStringLiteral("CurrencyID"));
    s << index(QStringLiteral("PortfolioSecurity"), QStringLiteral("CompanyID"));
    s << index(QStringLiteral("PortfolioSecurity"), QStringLiteral("PortfolioID"));

    // Tables of the main program.
    s << table(QStringLiteral("WebGroup"), {counter(QStringLiteral("WebGroupID")), QStringLiteral("Name") + kText,
                                            QStringLiteral("ReadOnly INTEGER DEFAULT 0")});
    // WebGroupID is not declared as a reference, so entries stay behind when their group is
    // deleted unless the code removes them.
    s << table(QStringLiteral("WebEntry"), {counter(QStringLiteral("WebEntryID")), QStringLiteral("WebGroupID") + kInt,
                                            QStringLiteral("Name") + kText, QStringLiteral("URL") + kText});
    s << table(QStringLiteral("URLTag"), {QStringLiteral("TagName") + kText, QStringLiteral("CompanyFieldName") + kText});
    // Without AUTOINCREMENT, an insert may give its own TipID; one that gives none gets the
    // highest id plus one, which can be the id of a deleted last tip.
    s << table(QStringLiteral("Tip"), {QStringLiteral("TipID INTEGER PRIMARY KEY"), QStringLiteral("Tip") + kText});
    // These come last because they span several tables, all of which exist by now.
    for (const QueryIndex &i : queryIndexes())
        s << indexStatement(i);
    return s;
}

// Tables listed here must have a CompanyID column and be created in createStatements() before the
// loop that indexes them. The list is built on the first call and shared afterwards, so the
// returned reference stays valid.
const QStringList &companyRowTables()
{
    static const QStringList tables =
        QStringLiteral("Notes Options Yearly Quarterly Monthly JudgmentGraph JudgmentAnalysis JudgmentCheckList "
                       "JudgmentStockReport JudgmentPrefProc JudgmentAssessment JudgmentFYN JudgmentDOLM")
            .split(QLatin1Char(' '));
    return tables;
}

// An entry is recognised by its name alone, here and in files that already exist. After a change
// to the columns of an entry, an older file would keep its old index unless the entry also gets a
// new name. Company_List need not name CompanyID: that column is the rowid, which SQLite stores in
// every index entry.
const QVector<QueryIndex> &queryIndexes()
{
    // Index names are global in SQLite, so they carry their table's name.
    static const QVector<QueryIndex> indexes = {
        // A monthly or quarterly row is found by company and position
        // (update of one month's price, the save of every row): without
        // these each such statement scans all of the company's rows.
        {"Monthly_CompanyID_Month", "Monthly", {"CompanyID", "Month"}},
        {"Quarterly_CompanyID_Quarter", "Quarterly", {"CompanyID", "Quarter"}},
        {"JudgmentFYN_CompanyID_Year", "JudgmentFYN", {"CompanyID", "Year"}},
        {"JudgmentDOLM_CompanyID_GraphType", "JudgmentDOLM", {"CompanyID", "GraphType"}},
        // The company list: its order (by name) and every column it shows,
        // so the list is read from the index alone, already in order.
        {"Company_List", "Company", {"strName", "strSymbol", "IndustryID", "datLastStudied"}},
    };
    return indexes;
}

// The first entry becomes "CREATE INDEX IF NOT EXISTS Monthly_CompanyID_Month ON Monthly
// (CompanyID, Month)". The column order counts: such an index serves a search by CompanyID alone,
// but not an ordinary lookup by Month alone.
QString indexStatement(const QueryIndex &index)
{
    QStringList columns;
    for (const char *c : index.columns)
        columns << QLatin1String(c);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(QLatin1String(index.name), QLatin1String(index.table), columns.join(QStringLiteral(", ")));
}

// Compares the index names in the file with queryIndexes() and creates what is missing. True means
// that nothing was left to create or that all of it was committed; indexes skipped for want of a
// column do not make it false. It can be called repeatedly, since a later call finds the names
// present.
bool ensureQueryIndexes(ZRDDB &db)
{
    if (!db.isOpen())
        return false;
    QStringList fields;
    ZRDDBData data;
    if (!db.blnExecute(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"), {}, fields, data))
        return false;
    // SQLite ignores letter case in index names, so both sides are compared in lower case.
    QSet<QString> present;
    // A result without columns has no data[0] to read; the set then stays empty and every index
    // counts as absent.
    if (!data.isEmpty()) {
        for (const QVariant &name : data[0])
            present.insert(name.toString().toLower());
    }
    // Statements are collected before anything is written, so a file that has all its indexes
    // needs neither the content check nor a transaction.
    QStringList missing;
    for (const QueryIndex &index : queryIndexes()) {
        if (present.contains(QString::fromLatin1(index.name).toLower()))
            continue;
        // A file of an older schema may lack a column: that index waits for
        // the upgrade that adds it.
        bool columnsExist = true;
        // Once one column is missing, the && skips the remaining lookups.
        for (const char *c : index.columns)
            columnsExist = columnsExist && db.columnExists(QLatin1String(index.table), QLatin1String(c));
        if (columnsExist)
            missing << indexStatement(index);
    }
    if (missing.isEmpty())
        return true;
    // Nothing is written into a file not known to be whole (a read-only
    // one cannot be written at all).
    if (db.isReadOnly() || !db.verifyContents())
        return false;
    ZRDDBTransaction transaction(db);
    if (!transaction.isActive())
        return false;
    // The commit is reached only when every statement has succeeded; a failure leaves the function
    // before it.
    for (const QString &statement : std::as_const(missing)) {
        if (!db.blnExecute(statement))
            return false;
    }
    return transaction.commit();
}

// A database that is not open gives false, so it is not mistaken for a new file that needs its
// schema.
bool isEmptyDatabase(ZRDDB &db)
{
    return db.isOpen() && db.tableNames().isEmpty();
}

// Creates all tables, indexes and starting rows in one transaction. The CREATE TABLE statements
// have no IF NOT EXISTS, so on a database that already holds one of these tables the run stops
// with false.
bool createSchema(ZRDDB &db)
{
    ZRDDBTransaction transaction(db);
    if (!transaction.isActive())
        return false;
    for (const QString &statement : createStatements()) {
        if (!db.blnExecute(statement))
            return false;
    }
    // Set after the last statement and before the commit, so the version is recorded only once the
    // whole list has run.
    if (!db.setUserVersion(kCurrentVersion))
        return false;
    return transaction.commit();
}

} // namespace zrdSchema
