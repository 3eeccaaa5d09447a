// A company's judgement records: one row per company in each judgement
// table of the edition. The main edition (0) stores JudgmentAnalysis,
// JudgmentCheckList, JudgmentGraph, JudgmentPrefProc and
// JudgmentStockReport; the sibling edition (1) JudgmentAnalysis,
// JudgmentGraph (two columns more), JudgmentPrefProc and JudgmentAssessment,
// with seven more analysis columns.
//
// Each table is read on its own: a company whose row is missing in one table
// gets a fresh record for that member only, and keeps what the other rows
// hold.

#include "zrdLoaderCompanyRows.h"

#include <optional>
#include <string>
#include <vector>

namespace zrdCompanyRows {

namespace {

using G = ZRDJGraph;
using A = ZRDJAnalysis;
using L = ZRDJCheckList;
using R = ZRDJReport;
using P = ZRDJPrefProc;
using S = ZRDJAssessment;

// Each entry ties a column name to a member, and this one list gives the select list, the bind
// order and the read order, so a new column needs one entry here and a matching column in the
// table. The entries with a trailing true belong to edition 1 only; the functions that take the
// edition leave them out for the main one. The list is built on the first call and the returned
// reference stays valid from then on.
const QVector<Column<G>> &graphColumns()
{
    static const QVector<Column<G>> columns = {
        col("sngEPSProjLabel1X", &G::sngEPSProjLabel1X),
        col("sngEPSProjLabel1Y", &G::sngEPSProjLabel1Y),
        col("sngEPSProjLabel2X", &G::sngEPSProjLabel2X),
        col("sngEPSProjLabel2Y", &G::sngEPSProjLabel2Y),
        col("sngRevProjLabel1X", &G::sngRevProjLabel1X),
        col("sngRevProjLabel1Y", &G::sngRevProjLabel1Y),
        col("sngRevProjLabel2X", &G::sngRevProjLabel2X),
        col("sngRevProjLabel2Y", &G::sngRevProjLabel2Y),
        col("sngRevTrendX1", &G::sngRevTrendX1),
        col("sngRevTrendY1", &G::sngRevTrendY1),
        col("sngRevTrendX2", &G::sngRevTrendX2),
        col("sngRevTrendY2", &G::sngRevTrendY2),
        col("sngEPSTrendX1", &G::sngEPSTrendX1),
        col("sngEPSTrendY1", &G::sngEPSTrendY1),
        col("sngEPSTrendX2", &G::sngEPSTrendX2),
        col("sngEPSTrendY2", &G::sngEPSTrendY2),
        col("sngRevProjY1", &G::sngRevProjY1),
        col("sngRevProjY2", &G::sngRevProjY2),
        col("sngEPSProjY1", &G::sngEPSProjY1),
        col("sngEPSProjY2", &G::sngEPSProjY2),
        col("sngFactorPrice52W", &G::sngFactorPrice52W),
        col("sngFactorEPS", &G::sngFactorEPS),
        col("sngFactorPTI", &G::sngFactorPTI),
        col("sngFactorRev", &G::sngFactorRev),
        flagsCol("strYearStrike", &G::vntStrike),
        col("sngEPSMinProjY1", &G::sngEPSMinProjY1, true),
        col("sngEPSMinProjY2", &G::sngEPSMinProjY2, true),
    };
    return columns;
}

// The two packedCol entries each store several strike members in a single cell, three for
// strPart2Strike and four for strPart3Strike, so there are more members here than columns. The
// seven entries marked true at the end are the ones the main edition's statements must not name.
const QVector<Column<A>> &analysisColumns()
{
    static const QVector<Column<A>> columns = {
        col("strTrendROE", &A::strTrendROE),
        col("strTrendPTI", &A::strTrendPTI),
        col("strTrendDebt2Eq", &A::strTrendDebt2Eq),
        col("intLeadPeriod", &A::intLeadPeriod),
        col("sngAvgPEHigh", &A::sngAvgPEHigh),
        col("sngAvgLowPrice", &A::sngAvgLowPrice),
        col("sngAvgPayout", &A::sngAvgPayout),
        col("sngAvgPELow", &A::sngAvgPELow),
        col("sngProjAvgLowPrice", &A::sngProjAvgLowPrice),
        col("sngProjPriceLow", &A::sngProjPriceLow),
        col("sngProjAvgPEHigh", &A::sngProjAvgPEHigh),
        col("sngProjAvgPELow", &A::sngProjAvgPELow),
        col("sngEstLowEPS", &A::sngEstLowEPS),
        col("sngEPSEstHigh", &A::sngEPSEstHigh),
        col("sngEstHighPrice", &A::sngEstHighPrice),
        col("sngRecentLow", &A::sngRecentLow),
        packedCol<A>("strPart2Strike", {&A::vntStrikePTI, &A::vntStrikeROE, &A::vntStrikeD2Eq}),
        packedCol<A>("strPart3Strike",
                     {&A::vntStrikeLowPrice, &A::vntStrikePEHigh, &A::vntStrikePELow, &A::vntStrikePayout}),
        col("sngIndusAvgPTI", &A::sngIndusAvgPTI, true),
        col("sngIndusAvgROE", &A::sngIndusAvgROE, true),
        col("sngIndusAvgDebt2Eq", &A::sngIndusAvgDebt2Eq, true),
        col("sngEPSMinEstHigh", &A::sngEPSMinEstHigh, true),
        col("sngEstMinHighPrice", &A::sngEstMinHighPrice, true),
        col("sngSelHighPrice", &A::sngSelHighPrice, true),
        col("sngSelLowPrice", &A::sngSelLowPrice, true),
    };
    return columns;
}

// The column names carry a VNL prefix that the members lack, so the pairing exists only in this
// list and cannot be derived from the member name. No entry is marked for edition 1, because that
// edition neither reads nor writes this table.
const QVector<Column<L>> &checkListColumns()
{
    static const QVector<Column<L>> columns = {
        col("strVNLReason", &L::strReason),
        col("strVNLCompare", &L::strCompare),
        col("strVNLStockSold", &L::strStockSold),
        col("strVNLUnusualPE", &L::strUnusualPE),
        col("intVNLPastCompare", &L::intPastCompare),
        col("blnVNLPEContinue", &L::blnPEContinue),
        col("sngVNLPELow", &L::sngPELow),
        col("sngVNLPEHigh", &L::sngPEHigh),
        col("strVNLRevObj", &L::strRevObj),
        col("strVNLEPSObj", &L::strEPSObj),
        col("strVNLProjEPSObj", &L::strProjEPSObj),
        col("strVNLStockPrice", &L::strStockPrice),
        flagsCol("strVNLGrowthDiscuss", &L::vntDiscuss),
        packedCol<L>("strVNLStrike", {&L::vntStrikePEHigh, &L::vntStrikePELow}),
    };
    return columns;
}

// Nearly all entries map one column to one member. The exception is strKDR0GAP, which holds the
// thirteen choice members as one text and so brings its own functions to bind, read and copy. Its
// copy goes through the text as well, so a choice outside 0 to 9 arrives as 0 in the target
// record, just as it would after a save and a load.
const QVector<Column<R>> &stockReportColumns()
{
    static const QVector<Column<R>> columns = {
        col("strKDR0a", &R::strKDR0a),
        Column<R>{"strKDR0GAP", [](ZRDStatement &st, int pos, const R &r) { st.bindText(pos, choiceText(r)); },
                  [](R &r, const ZRDStatement &st, int c) {
                      QString text;
                      // Leaving before readChoiceText matters: that function sets all thirteen
                      // choices, so calling it without a text would turn the record's defaults
                      // into zeros.
                      if (!cellText(st, c, text))
                          return false;
                      readChoiceText(text, r);
                      return true;
                  },
                  [](R &r, const R &from) { readChoiceText(choiceText(from), r); }, false},
        col("strKDR1a", &R::strKDR1a),
        col("strKDR1b", &R::strKDR1b),
        col("strKDR1c", &R::strKDR1c),
        col("strKDR1d", &R::strKDR1d),
        col("strKDR1e", &R::strKDR1e),
        col("strKDR1f", &R::strKDR1f),
        col("strKDR1g", &R::strKDR1g),
        col("strKDR1h", &R::strKDR1h),
        col("strKDR1i", &R::strKDR1i),
        col("strKDR1j", &R::strKDR1j),
        col("strKDR2a", &R::strKDR2a),
        col("strKDR2c", &R::strKDR2c),
        col("strKDR2d", &R::strKDR2d),
        col("strKDR2h", &R::strKDR2h),
        col("strKDR2i", &R::strKDR2i),
        col("strKDR2j", &R::strKDR2j),
        col("strKDR3a", &R::strKDR3a),
        col("strKDR3b", &R::strKDR3b),
        col("strKDR3c", &R::strKDR3c),
        col("strKDR3g", &R::strKDR3g),
        col("strKDR4b", &R::strKDR4b),
        col("strKDR4d", &R::strKDR4d),
        col("strKDR4e", &R::strKDR4e),
        col("strKDR5a", &R::strKDR5a),
        col("strKDR5b", &R::strKDR5b),
        col("strKDR5c", &R::strKDR5c),
        col("strKDR5d", &R::strKDR5d),
        col("strKDR5e", &R::strKDR5e),
        col("strKDR5f", &R::strKDR5f),
        col("strKDR5g", &R::strKDR5g),
        col("strKDR5h", &R::strKDR5h),
        col("strKDR5i", &R::strKDR5i),
        col("strKDR5j", &R::strKDR5j),
        col("strKDR5k", &R::strKDR5k),
        col("strKDR6b", &R::strKDR6b),
        col("strKDR6c", &R::strKDR6c),
        col("strKDR6d", &R::strKDR6d),
        col("strKDR6e", &R::strKDR6e),
        col("strKDR6f", &R::strKDR6f),
        col("strKDR6g", &R::strKDR6g),
        col("strKDR6h", &R::strKDR6h),
        col("strKDR6i", &R::strKDR6i),
        col("strKDR6j", &R::strKDR6j),
        col("strKDR7a", &R::strKDR7a),
        col("strKDR7b", &R::strKDR7b),
        col("strKDR7c", &R::strKDR7c),
        col("strKDR7d", &R::strKDR7d),
        col("sngKDR8b", &R::sngKDR8b),
        col("sngKDR8c", &R::sngKDR8c),
        col("sngKDR8d", &R::sngKDR8d),
        col("strKDR8e", &R::strKDR8e),
        col("strKDR8f", &R::strKDR8f),
        col("datKDR8g", &R::datKDR8g),
        col("sngKDR8h", &R::sngKDR8h),
    };
    return columns;
}

// These columns exist in both editions, so the two sets of statements built from this list are the
// same.
const QVector<Column<P>> &prefProcColumns()
{
    static const QVector<Column<P>> columns = {
        col("sngPrefProcTaxRate", &P::sngTaxRate),
        col("sngPrefProcPTIRev", &P::sngPTIRev),
        col("sngPrefProcStartRevenue", &P::sngStartRevenue),
        col("sngPrefProcStartEPS", &P::sngStartEPS),
        col("sngPrefProcRevenueGrowth", &P::sngRevenueGrowth),
        col("sngPrefProcPrefDivPaid", &P::sngPrefDivPaid),
        col("sngPrefProcNumShares", &P::sngNumShares),
        flagsCol("strPrefProcStrikeTaxRate", &P::vntStrikeTaxRate),
    };
    return columns;
}

// Used for edition 1 only. The entries still carry no edition mark, since queryJudgments and
// updateJudgments decide whether the table is touched at all.
const QVector<Column<S>> &assessmentColumns()
{
    static const QVector<Column<S>> columns = {
        col("strSalesIncreasing", &S::strSalesIncreasing),
        col("sngProjSalesGrowth", &S::sngProjSalesGrowth),
        flagsCol("vntContribFactors", &S::vntContribFactors),
        col("strOtherFactors", &S::strOtherFactors),
        col("strEPSIncreasing", &S::strEPSIncreasing),
        col("sngProjEPSGrowth", &S::sngProjEPSGrowth),
        col("strHistSalesEPSGrowth", &S::strHistSalesEPSGrowth),
        col("strHistEPSGrowthToSales", &S::strHistEPSGrowthToSales),
        col("strSalesEPSObjectives", &S::strSalesEPSObjectives),
        flagsCol("vntStrikePEHigh", &S::vntStrikePEHigh),
        flagsCol("vntStrikePELow", &S::vntStrikePELow),
        col("sngHistAvgPE", &S::sngHistAvgPE),
        col("strPriceAppreciation", &S::strPriceAppreciation),
        col("strCurPECompareAvgPE", &S::strCurPECompareAvgPE),
        col("strFactorsToContinue", &S::strFactorsToContinue),
    };
    return columns;
}

// All judgement tables share these two locations; the table's name is added as the failure's
// detail, which is how a failed table is told from the others.
const QString kQueryLocation = QStringLiteral("mdlAccess_QueryJudgment");
const QString kUpdateLocation = QStringLiteral("mdlAccess_UpdateJudgment");

// The statements of one judgement table in one edition.
struct JudgmentStatements
{
    // The names in the order of the select, kept because NamedSelect needs them again at each
    // prepare. The pointers refer to the names in the column lists, which are never freed while
    // the program runs.
    std::vector<const char *> columns;
    std::string select, selectAll, update, insert;
};

// The static array exists once per record type and is filled by the first call. Later calls for
// the same type ignore table and columns, so a second table with the same record type would
// silently get the first table's statements.
template <class Rec>
const JudgmentStatements &judgmentStatements(const char *table, const QVector<Column<Rec>> &columns, qint32 edition)
{
    // Each record type has one table, so the statements are kept per type.
    auto make = [&](qint32 e) {
        JudgmentStatements s;
        s.columns = columnNames(columns, e);
        // Should a company have more than one row, the one with the lowest rowid is read. The
        // update below selects by CompanyID alone and so reaches the duplicates too, which keeps
        // the row read here current.
        s.select = selectStatement(s.columns, table, "CompanyID=? ORDER BY rowid LIMIT 1");
        s.selectAll = selectStatement({"*"}, table, "CompanyID=? ORDER BY rowid LIMIT 1");
        s.update = updateStatement(table, s.columns, "CompanyID=?");
        // CompanyID comes first in the insert but last in the update, where it stands in the WHERE
        // part. With the eight columns of JudgmentPrefProc, the insert has the company at
        // parameter 1 and the values at 2 to 9; the update has the values at 1 to 8 and the
        // company at 9.
        std::vector<const char *> inserted{"CompanyID"};
        inserted.insert(inserted.end(), s.columns.begin(), s.columns.end());
        s.insert = insertStatement(table, inserted);
        return s;
    };
    // Both editions are built together because a static is initialised only once, while the
    // edition can differ from call to call.
    static const JudgmentStatements statements[2] = {make(0), make(1)};
    // Any edition other than 1 gets the main edition's statements, which also keeps the index
    // inside the array.
    return statements[edition == 1 ? 1 : 0];
}

// Reads the company's row of one table into a new record; without a row the
// record keeps its class defaults. A NULL cell leaves its member at the
// class default too.
template <class Rec>
bool readJudgment(ZRDDB &db, qint32 edition, const char *table, const QVector<Column<Rec>> &columns,
                  qint32 lngCompanyID, std::shared_ptr<Rec> &member, StepFailure &failure)
{
    const JudgmentStatements &s = judgmentStatements(table, columns, edition);
    NamedSelect select;
    if (!select.prepare(db, s.select, s.selectAll, s.columns))
        return failure.fail(kQueryLocation, QStringLiteral("strTable: ") + QLatin1String(table));
    ZRDStatement &row = select.statement();
    row.bindInt(1, lngCompanyID);
    // The row is read into a separate record, and member is replaced only at the end. On a failure
    // the caller's record is therefore untouched, and other holders of the old record do not see
    // it change.
    auto record = std::make_shared<Rec>();
    if (row.next()) {
        // The offset is 0 because this select holds only the value columns, with no key or
        // position in front.
        readRow(columns, select, 0, edition, *record);
        // Only one row is fetched, so the statement has not run to its end and is reset here.
        row.reset();
    } else if (!row.ok()) {
        // next() returns false both for no row and for an error; ok() tells them apart. Without
        // this check a read error would pass for a missing row, and the defaults could later be
        // saved over real data.
        return failure.fail(kQueryLocation, QStringLiteral("strTable: ") + QLatin1String(table));
    }
    member = record;
    return true;
}

// Writes one table's row (update, else insert). A company without the
// record is stored with the class defaults.
template <class Rec>
bool writeJudgment(ZRDDB &db, qint32 edition, const char *table, const QVector<Column<Rec>> &columns,
                   qint32 lngCompanyID, const std::shared_ptr<Rec> &member, StepFailure &failure)
{
    const JudgmentStatements &s = judgmentStatements(table, columns, edition);
    // Declared outside the condition because record may refer to it until the write is done. It is
    // filled only when needed, so an existing record is used in place and not copied.
    std::optional<Rec> defaults;
    if (!member)
        defaults.emplace();
    const Rec &record = member ? *member : *defaults;
    // The values start at a different parameter in the update and in the insert, so the callback
    // takes the first position as pos instead of assuming it.
    if (!upsertCompanyRow(db, s.update, s.insert, lngCompanyID,
                          [&](ZRDStatement &st, int pos) { return bindValues(st, pos, columns, record, edition); }))
        return failure.fail(kUpdateLocation, QStringLiteral("strTable: ") + QLatin1String(table));
    return true;
}

} // namespace

// Packs the thirteen choices into a text of exactly thirteen digits, one per choice in the order b
// to n. The position alone says which choice a digit belongs to, so a value that does not fit one
// digit becomes 0 and is not skipped: 3, 12, -1, 5 starts the text as "3005".
QString choiceText(const ZRDJReport &report)
{
    const int choices[] = {report.intKDR0b, report.intKDR0c, report.intKDR0d, report.intKDR0e, report.intKDR0f,
                           report.intKDR0g, report.intKDR0h, report.intKDR0i, report.intKDR0j, report.intKDR0k,
                           report.intKDR0l, report.intKDR0m, report.intKDR0n};
    QString text;
    for (int choice : choices)
        text += QLatin1Char(char('0' + (choice >= 0 && choice <= 9 ? choice : 0)));
    return text;
}

// The reverse of choiceText; the order of the pointers must stay the same as there. Every choice
// is set: "31x" gives 3, 1, 0 and then ten zeros, and characters after the thirteenth are ignored.
void readChoiceText(const QString &text, ZRDJReport &report)
{
    int *choices[] = {&report.intKDR0b, &report.intKDR0c, &report.intKDR0d, &report.intKDR0e, &report.intKDR0f,
                      &report.intKDR0g, &report.intKDR0h, &report.intKDR0i, &report.intKDR0j, &report.intKDR0k,
                      &report.intKDR0l, &report.intKDR0m, &report.intKDR0n};
    for (int k = 0; k < 13; ++k) {
        // Past the end of a short text the null character stands in. It lies below '0', so the
        // digit test turns it into 0 like any other non-digit.
        const QChar c = k < text.size() ? text[k] : QChar();
        *choices[k] = c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
    }
}

// Fills the company's judgement members for one edition. A company without an id has no rows, so
// that is a success and its members stay as they are. The first table that fails ends the load;
// members read before it already hold their new records.
bool queryJudgments(ZRDDB &db, qint32 edition, ZRDCompany &company, StepFailure &failure)
{
    const qint32 id = company.lngCompanyID;
    if (id <= 0)
        return true;
    if (!readJudgment(db, edition, "JudgmentGraph", graphColumns(), id, company.vntJGraph, failure)
        || !readJudgment(db, edition, "JudgmentAnalysis", analysisColumns(), id,
                         company.vntJAnalysis, failure)
        || !readJudgment(db, edition, "JudgmentPrefProc", prefProcColumns(), id,
                         company.vntJPrefProc, failure))
        return false;
    if (edition == 1) {
        // The main edition's two forms are not kept by the sibling edition.
        company.vntJVNL = std::make_shared<ZRDJCheckList>();
        company.vntJKDR = std::make_shared<ZRDJReport>();
        return readJudgment(db, edition, "JudgmentAssessment", assessmentColumns(), id,
                            company.vntJAssessment, failure);
    }
    // The member of the other edition is replaced as well, so nothing from an earlier load remains
    // and the pointer is never null after a successful query.
    company.vntJAssessment = std::make_shared<ZRDJAssessment>();
    return readJudgment(db, edition, "JudgmentCheckList", checkListColumns(), id, company.vntJVNL,
                        failure)
        && readJudgment(db, edition, "JudgmentStockReport", stockReportColumns(), id,
                        company.vntJKDR, failure);
}

// Writes the same tables that queryJudgments reads for the edition. Unlike the query, a company
// without an id is a failure here, since its rows could not be tied to any company.
bool updateJudgments(ZRDDB &db, qint32 edition, const ZRDCompany &company, StepFailure &failure)
{
    const qint32 id = company.lngCompanyID;
    if (id <= 0)
        return failure.fail(kUpdateLocation, QStringLiteral("lngCompanyID: %1").arg(id));
    // Matches judgmentStatements, where everything except 1 counts as the main edition; the two
    // tests must agree, or the wrong columns would be written.
    const bool main = edition != 1;
    // The chain stops at the first failed write, and nothing here undoes the tables written before
    // it. A test such as !main || write yields true without writing when the table belongs to the
    // other edition, so edition 1 writes analysis, graph, preferred procedure and assessment, and
    // skips the check list and stock report.
    return writeJudgment(db, edition, "JudgmentAnalysis", analysisColumns(), id,
                         company.vntJAnalysis, failure)
        && (!main
            || writeJudgment(db, edition, "JudgmentCheckList", checkListColumns(), id,
                             company.vntJVNL, failure))
        && writeJudgment(db, edition, "JudgmentGraph", graphColumns(), id, company.vntJGraph,
                         failure)
        && writeJudgment(db, edition, "JudgmentPrefProc", prefProcColumns(), id,
                         company.vntJPrefProc, failure)
        && (!main
            || writeJudgment(db, edition, "JudgmentStockReport", stockReportColumns(), id,
                             company.vntJKDR, failure))
        && (main
            || writeJudgment(db, edition, "JudgmentAssessment", assessmentColumns(), id,
                             company.vntJAssessment, failure));
}

} // namespace zrdCompanyRows
