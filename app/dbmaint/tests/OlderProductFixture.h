/*
 * One function writes the whole database through a single connection and reports success as one
 * bool. A running flag links the steps: the first statement that fails stops the ones after it.
 * Tables come first, then the hand-written rows, then the wide rows, and last the optional bulk
 * companies inside one transaction. The bulk loop reuses the list of values built for the wide
 * rows of company 5, so those rows must be inserted before it starts.
 */
#pragma once

// Builds a database of the older product's layout, as far as the migration
// reads it: lookup tables, one company studied field by field (source
// number 5), one with empty texts (6), one without a fiscal year end (7),
// notes, portfolios and holdings, and wide yearly and quarterly rows whose
// position p holds the number p. extraCompanies adds more companies of the
// same figures (numbers from 1000 on), for timings.

#include "ZRDDB.h"

#include <QString>
#include <QStringList>

namespace olderproduct {

// Expects a path that holds no earlier build: the tables are created without IF NOT EXISTS, so a
// second run on the same file returns false. A false result can leave a partly filled file behind.
// Without withQuarterly the Quarterly table does not exist at all, rather than being empty.
inline bool build(const QString &path, bool withQuarterly = true, int extraCompanies = 0)
{
    // Declared before the transaction further down, so it is destroyed after it.
    ZRDDB db;
    bool ok = db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing);
    // The split is on single spaces, so each piece of the literal but the last ends in one. A
    // missing space would join two column names, and a doubled one would give an empty name.
    const QStringList companyColumns =
        QStringLiteral(
            "CompanyID CoName Symbol Address City State Zip URL Contact Phone SectorID ExchangeID IndustryID SourceID "
            "Units PctHeldByInst InsiderHolding CurPrice curPE CurDiv HiPrice52W LowPrice52W NoShares AuthComShares "
            "NoPrefShares NoAuthPrefShares TotalDebt HistEPSGr HistRevGr LastFullYr PriceLastUpdate FYYrEnd SPFinRating "
            "VLFinRating Beta VLTime VLSafety LatestCash LatestRecvbls LatestInven LatestCurAss LatestDebt LatestCurLiab "
            "YrAgoCash YrAgoRecvbls YrAgoInven YrAgoCurAss YrAgoDebt YrAgoCurLiab TotCapital TotAssets IntCoverage "
            "TotReturn LastUpdate ProjEPSGr ProjRevGr UpDownRatio Avg5YrROE CurDivYield FirstQ LastReportedQ QEPSGr "
            "QRevGr AvgPE AvgYield TaxRate EPSEndLabelLeft EPSEndLabelTop EPSProjLabelLeft EPSProjLabelTop "
            "RevEndLabelLeft RevEndLabelTop RevProjLabelLeft RevProjLabelTop EPSTrendLnX1 EPSTrendLnY1 EPSTrendLnX2 "
            "EPSTrendLnY2 REVTrendLnX1 REVTrendLnY1 REVTrendLnX2 REVTrendLnY2 RevProjLnY1 RevProjLnY2 EPSProjLnY1 "
            "EPSProjLnY2 Option4 Factor1 Factor2 Factor3 Option5 TrendROE TrendPTI TrendDbtEq AltHiPE AltLowPrice "
            "Payout AltLowPE SelLowPrice SelHighPrice AlertPE0 AlertPE1 AlertPE2 AlertPE3 AlertPE4 AvgPE0 AvgPE1 AvgPE2 "
            "AvgPE3 AvgPE4 ZLow0 ZLow1 ZLow2 ZLow3 ZLow4 ZHigh0 ZHigh1 ZHigh2 ZHigh3 ZHigh4")
            .split(' ');
    // The two id columns take positions 0 and 1, which is why the numbered columns start at 2.
    // Yearly thus has 112 columns (0 to 111) and Quarterly 170 (0 to 169).
    QStringList yearly{"YearlyID", "CompanyID"}, quarterly{"QuarterlyID", "CompanyID"};
    for (int p = 2; p <= 111; ++p)
        yearly << QStringLiteral("Y%1").arg(p);
    for (int p = 2; p <= 169; ++p)
        quarterly << QStringLiteral("Q%1").arg(p);
    // Columns have no types or keys, so SQLite stores the values as given and accepts duplicates
    // and orphans. The rows use this: two exchanges share the name NYSE under ids 20 and 21, and a
    // note belongs to company 999, which has no row.
    const QStringList statements{
        "CREATE TABLE Company (" + companyColumns.join(", ") + ")",
        "CREATE TABLE Exchange (ExchangeID, Exchange)",
        "CREATE TABLE Industry (IndustryID, Industry)",
        "CREATE TABLE Notes (CompanyID, Notes)",
        "CREATE TABLE Options (x)",
        "CREATE TABLE Sector (SectorID, Sector)",
        "CREATE TABLE Yearly (" + yearly.join(", ") + ")",
        "CREATE TABLE [Data Source] (SourceID, [Data Source])",
        "CREATE TABLE PortfolioAccount (PortfolioID, CompanyID, CurrencyID, NumberofShares, BuyDate, BuyPrice, "
        "ExchangeRate)",
        "CREATE TABLE Version (x)",
        "CREATE TABLE Websites (x)",
        "CREATE TABLE currency (CurrencyID, CurrencyName, ExchangeRatio)",
        "CREATE TABLE Portfolio (PortfolioID, LastName, FirstName, AccountType, AccountNumber, Address, City, State, "
        "Zip)",
        "INSERT INTO Sector VALUES (10, 'Tech')",
        "INSERT INTO Exchange VALUES (20, 'NYSE')",
        "INSERT INTO Exchange VALUES (21, 'NYSE')",
        "INSERT INTO Industry VALUES (30, 'Men''s wear')",
        "INSERT INTO [Data Source] VALUES (40, 'Mine')",
        "INSERT INTO currency VALUES (1, 'USA', 1)",
        "INSERT INTO currency VALUES (2, 'TOOLONG', 1.1)",
        // The company studied field by field; one with empty texts; one
        // without a fiscal year end.
        "INSERT INTO Company (CompanyID, CoName, Symbol, Address, City, Phone, SectorID, ExchangeID, IndustryID, "
        "SourceID, Units, PctHeldByInst, InsiderHolding, CurPrice, curPE, NoShares, LastFullYr, FYYrEnd, FirstQ, "
        "LastReportedQ, TaxRate, SPFinRating, EPSEndLabelLeft, Option4, Option5, TrendROE, TrendPTI, TrendDbtEq, "
        "AltHiPE, SelLowPrice, SelHighPrice, AlertPE4, AvgPE4, ZLow4, ZHigh4, AlertPE2, ZLow2) VALUES (5, "
        "'O''Brien Co', 'OBC', '1 Main St', 'Springfield', '555-1234', 10, 21, 30, 40, 6, 2.5, 12.5, 10.5, NULL, "
        "1000, 2004, '2004-06-30 00:00:00', '1998-03-31 00:00:00', 28, 35, 'A+', 100, 1.5, 5, '+', '+-', 'x', 25, 7, "
        "20, 30, 20, 10, 40, 18, NULL)",
        "INSERT INTO Company (CompanyID, CoName, FYYrEnd, Units, PctHeldByInst) VALUES (6, 'Blank', "
        "'2004-12-31 00:00:00', 9, 2.5)",
        "INSERT INTO Company (CompanyID, CoName) VALUES (7, 'No year end')",
        "INSERT INTO Notes VALUES (5, 'It''s fine\nreally')",
        "INSERT INTO Notes VALUES (999, 'orphan')",
        "INSERT INTO Portfolio VALUES (1, 'Smith', 'Anne', 'RRSP', 12345, NULL, NULL, NULL, NULL)",
        "INSERT INTO Portfolio VALUES (2, '', 'Nobody', NULL, NULL, NULL, NULL, NULL, NULL)",
        "INSERT INTO PortfolioAccount VALUES (1, 5, 2, 100, '2003-01-02 00:00:00', 12.5, 1)",
        "INSERT INTO PortfolioAccount VALUES (2, 5, 1, 50, NULL, 3, 1)",
    };
    for (const QString &s : statements)
        ok = ok && db.blnExecute(s);
    // Position p holds the number p, so every target value names its place.
    QStringList values{"1", "5"};
    // Must run to the same bound as the Yearly columns, since the INSERT names no columns and the
    // counts have to match. Y57 then holds 57.
    for (int p = 2; p <= 111; ++p)
        values << QString::number(p);
    ok = ok && db.blnExecute("INSERT INTO Yearly VALUES (" + values.join(", ") + ")");
    if (withQuarterly) {
        ok = ok && db.blnExecute("CREATE TABLE Quarterly (" + quarterly.join(", ") + ")");
        // Extends the same list from 112 to 170 values, so the first 112 still serve as a yearly
        // row.
        for (int p = 112; p <= 169; ++p)
            values << QString::number(p);
        ok = ok && db.blnExecute("INSERT INTO Quarterly VALUES (" + values.join(", ") + ")");
    }
    // More companies of the same figures, for timings.
    ZRDDBTransaction transaction(db);
    for (int i = 0; ok && i < extraCompanies; ++i) {
        const int id = 1000 + i;
        // Only the id and name vary; columns not named here, such as the sector and exchange ids,
        // stay NULL.
        ok = db.blnExecute("INSERT INTO Company (CompanyID, CoName, Symbol, FYYrEnd, FirstQ, LastReportedQ, LastFullYr, "
                           "Option5, AlertPE4) VALUES (?, ?, 'SYM', '2004-12-31 00:00:00', '1998-03-31 00:00:00', 28, "
                           "2004, 3, 20)",
                           {id, QStringLiteral("Company %1").arg(id)});
        // Overwrites just the two ids: for i = 3 the row reads 1003, 1003, 2, 3 and so on.
        values[0] = QString::number(id);
        values[1] = QString::number(id);
        // Cut to 112 because the list holds 170 values once the quarterly ones were added.
        ok = ok && db.blnExecute("INSERT INTO Yearly VALUES (" + values.mid(0, 112).join(", ") + ")");
        ok = ok && (!withQuarterly || db.blnExecute("INSERT INTO Quarterly VALUES (" + values.join(", ") + ")"));
    }
    // After a failure the commit is not attempted.
    return ok && transaction.commit();
}

} // namespace olderproduct
