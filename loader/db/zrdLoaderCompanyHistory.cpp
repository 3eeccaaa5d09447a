// A company's figures by period: one row per array element in Yearly,
// Quarterly, Monthly and JudgmentFYN, and one row per review graph in
// JudgmentDOLM.
//
// A row is addressed by the company and its position: the position column
// where the table has one (Quarter, Month, the guide's Year), else the
// row's place in key order. Rows that were added later with keys out of
// line (the quarters a schema upgrade appends) are therefore still found,
// and a set with rows missing is completed by inserts.

#include "zrdLoaderCompanyRows.h"

#include "ZRDClock.h"

#include <functional>
#include <string>
#include <vector>

namespace zrdCompanyRows {

namespace {

using C = ZRDCompany;

struct ArrayColumn
{
    const char *name;
    QVector<double> C::*member;
};

const QVector<ArrayColumn> kYearly = {
    {"HighPrice", &C::vntYHigh},
    {"LowPrice", &C::vntYLow},
    {"Sales", &C::vntYSales},
    {"TaxRate", &C::vntYTaxRate},
    {"PretaxIncome", &C::vntYPTI},
    {"NetIncome", &C::vntYNetInc},
    {"BookValue", &C::vntYBookVal},
    {"EPS", &C::vntYEPS},
    {"DPS", &C::vntYDiv},
    {"LongTermDebt", &C::vntYLongTDebt},
    {"CSO", &C::vntYShareOust},
    {"CashFlow", &C::vntYCashFlow},
    {"CommonEquity", &C::vntYComEquity},
};

const QVector<ArrayColumn> kQuarterly = {
    {"EPS", &C::vntQEPS},
    {"Sales", &C::vntQSales},
    {"PretaxIncome", &C::vntQPTI},
    {"NetIncome", &C::vntQNetInc},
    {"DPS", &C::vntQDiv},
    {"CSO", &C::vntQCSO},
    {"TaxRate", &C::vntQTaxRate},
    {"Depreciation", &C::vntQDeprec},
};

const char *const kExDividend = "ExDividend";

struct GuideColumn
{
    const char *name;
    QVector<double> ZRDJFYN::*member;
};

const QVector<GuideColumn> kGuide = {
    {"HiPE", &ZRDJFYN::vntHiPE},
    {"LowPE", &ZRDJFYN::vntLowPE},
    {"BuyBelow", &ZRDJFYN::vntBuyBelow},
    {"SellAbove", &ZRDJFYN::vntSellAbove},
};

constexpr int kGuideYears = 5;

double numberOr0(const ZRDStatement &row, int column)
{
    double value = 0;
    return cellNumber(row, column, value) ? value : 0.0;
}

void padTo(QVector<double> &values, int length)
{
    if (values.size() < length)
        values.resize(length, 0.0);
}

// How the rows of one table are found, read and written.
struct RowSet
{
    const char *table;
    const char *keyColumn;
    // The column that holds the element's index; null: the rows' place in
    // the order below.
    const char *positionColumn;
    const char *order;
    std::vector<const char *> columns; // the values of a row, without key, company and position
};

// The statements of a row set, built once.
struct RowStatements
{
    std::string select;    // position (or key) and the columns, in order
    std::string selectAll; // the same with "*"
    std::vector<const char *> selected;
    std::string keys;      // the keys in order (sets without a position column)
    std::string anyRow;    // one row of the company, if any
    std::string update;    // values, then (key, company) or (company, position)
    std::string insert;    // company, position when there is one, values
};

RowStatements rowStatements(const RowSet &set)
{
    RowStatements s;
    const std::string table = set.table;
    const std::string company = " WHERE CompanyID=?";
    const std::string order = std::string(" ORDER BY ") + set.order;
    s.selected.push_back(set.positionColumn ? set.positionColumn : set.keyColumn);
    s.selected.insert(s.selected.end(), set.columns.begin(), set.columns.end());
    s.select = selectStatement(s.selected, set.table, ("CompanyID=?" + order).c_str());
    s.selectAll = "SELECT * FROM " + table + company + order;
    s.keys = std::string("SELECT ") + set.keyColumn + " FROM " + table + company + order;
    s.anyRow = "SELECT 1 FROM " + table + company + " LIMIT 1";
    const std::string where = set.positionColumn ? std::string("CompanyID=? AND ") + set.positionColumn + "=?"
                                                 : std::string(set.keyColumn) + "=? AND CompanyID=?";
    s.update = updateStatement(set.table, set.columns, where.c_str());
    std::vector<const char *> inserted{"CompanyID"};
    if (set.positionColumn)
        inserted.push_back(set.positionColumn);
    inserted.insert(inserted.end(), set.columns.begin(), set.columns.end());
    s.insert = insertStatement(set.table, inserted);
    return s;
}

// Reads the company's rows of a set in order; for each row, row(select)
// reads the current row (the position or key at select.column(0), the
// values after it).
bool readRows(ZRDDB &db, const RowStatements &s, qint32 lngCompanyID,
              const std::function<void(const NamedSelect &)> &row)
{
    NamedSelect select;
    if (!select.prepare(db, s.select, s.selectAll, s.selected))
        return false;
    ZRDStatement &rows = select.statement();
    rows.bindInt(1, lngCompanyID);
    while (rows.next())
        row(select);
    return rows.ok();
}

// Writes count rows of a company: row i bound by values(statement, first
// position, i). Each existing row is updated in place; a missing one is
// inserted.
bool writeRows(ZRDDB &db, const RowSet &set, const RowStatements &s, qint32 lngCompanyID, int count,
               const std::function<void(ZRDStatement &, int, int)> &values, StepFailure &failure,
               const QString &location)
{
    if (lngCompanyID <= 0)
        return failure.fail(location, QStringLiteral("lngCompanyID: %1").arg(lngCompanyID));

    const int valueCount = int(set.columns.size());
    QVector<qint64> keys;
    // When the company has no row in the table at all (a new company),
    // every row is an insert: the updates, which would change nothing, are
    // not tried.
    bool noRows = false;
    if (!set.positionColumn) {
        ZRDStatement *select = db.prepared(s.keys);
        if (!select)
            return failure.fail(location);
        select->bindInt(1, lngCompanyID);
        while (select->next())
            keys.append(select->toInt(0));
        if (!select->ok())
            return failure.fail(location);
        noRows = keys.isEmpty();
    } else {
        ZRDStatement *any = db.prepared(s.anyRow);
        if (!any)
            return failure.fail(location);
        any->bindInt(1, lngCompanyID);
        noRows = !any->next();
        if (!any->ok())
            return failure.fail(location);
        any->reset();
    }

    for (int i = 0; i < count; ++i) {
        bool needInsert = noRows || (!set.positionColumn && i >= keys.size());
        if (!needInsert) {
            ZRDStatement *update = db.prepared(s.update);
            if (!update)
                return failure.fail(location);
            values(*update, 1, i);
            if (set.positionColumn) {
                update->bindInt(valueCount + 1, lngCompanyID);
                update->bindInt(valueCount + 2, i);
            } else {
                update->bindInt(valueCount + 1, keys[i]);
                update->bindInt(valueCount + 2, lngCompanyID);
            }
            if (!update->exec())
                return failure.fail(location);
            // A row by key was just read, so it must change; a row by
            // position may be missing and is then inserted.
            if (db.lngRowCount() <= 0) {
                if (!set.positionColumn)
                    return failure.fail(location);
                needInsert = true;
            }
        }
        if (needInsert) {
            ZRDStatement *insert = db.prepared(s.insert);
            if (!insert)
                return failure.fail(location);
            insert->bindInt(1, lngCompanyID);
            int first = 2;
            if (set.positionColumn)
                insert->bindInt(first++, i);
            values(*insert, first, i);
            if (!insert->exec() || db.lngRowCount() != 1)
                return failure.fail(location);
        }
    }
    return true;
}

// The element index a row holds in its position column, or -1 when it has
// none in 0..count-1.
int rowPosition(const NamedSelect &select, int count)
{
    int position = -1;
    if (!cellInt(const_cast<NamedSelect &>(select).statement(), select.column(0), position) || position < 0
        || position >= count)
        return -1;
    return position;
}

const ZRDStatement &rowOf(const NamedSelect &select)
{
    return const_cast<NamedSelect &>(select).statement();
}

template <class Described>
std::vector<const char *> namesOf(const QVector<Described> &columns)
{
    std::vector<const char *> names;
    for (const Described &c : columns)
        names.push_back(c.name);
    return names;
}

const RowSet &yearlySet()
{
    static const RowSet set = [] {
        std::vector<const char *> columns{"Year"};
        for (const char *n : namesOf(kYearly))
            columns.push_back(n);
        return RowSet{"Yearly", "YearlyID", nullptr, "YearlyID", columns};
    }();
    return set;
}

const RowSet &quarterlySet()
{
    static const RowSet set = [] {
        std::vector<const char *> columns{"Year"};
        for (const char *n : namesOf(kQuarterly))
            columns.push_back(n);
        columns.push_back(kExDividend);
        return RowSet{"Quarterly", "QuarterlyID", "Quarter", "Quarter, QuarterlyID", columns};
    }();
    return set;
}

const RowSet &monthlySet()
{
    static const RowSet set{"Monthly", "MonthlyID", "Month", "Month, MonthlyID", {"ClosingPrice"}};
    return set;
}

const RowSet &guideSet()
{
    static const RowSet set{"JudgmentFYN", "JudgmentFYNID", "Year", "Year, JudgmentFYNID", namesOf(kGuide)};
    return set;
}

const RowSet &reviewSet()
{
    static const RowSet set{"JudgmentDOLM",
                            "JudgmentDOLMID",
                            nullptr,
                            "GraphType, JudgmentDOLMID",
                            {"GraphType", "ScaleFactorNegative", "ScaleFactorPositive"}};
    return set;
}

const RowStatements &yearlyStatements()
{
    static const RowStatements statements = rowStatements(yearlySet());
    return statements;
}

const RowStatements &quarterlyStatements()
{
    static const RowStatements statements = rowStatements(quarterlySet());
    return statements;
}

const RowStatements &monthlyStatements()
{
    static const RowStatements statements = rowStatements(monthlySet());
    return statements;
}

const RowStatements &guideStatements()
{
    static const RowStatements statements = rowStatements(guideSet());
    return statements;
}

const RowStatements &reviewStatements()
{
    static const RowStatements statements = rowStatements(reviewSet());
    return statements;
}

} // namespace

bool queryYearly(ZRDDB &db, ZRDCompany &company, StepFailure &failure)
{
    if (company.lngCompanyID <= 0)
        return true;
    // One element per row in key order (more rows than years give a longer
    // array), never shorter than the ten years. Column 0 is the key, 1 the
    // year, the values after them.
    QVector<QVector<double>> values(kYearly.size());
    int rows = 0;
    const bool ok = readRows(db, yearlyStatements(), company.lngCompanyID, [&](const NamedSelect &select) {
        const ZRDStatement &row = rowOf(select);
        for (int k = 0; k < kYearly.size(); ++k)
            values[k].append(numberOr0(row, select.column(2 + k)));
        ++rows;
    });
    if (!ok)
        return failure.fail(QStringLiteral("mdlAccess_QueryYearly"));
    if (rows == 0) {
        for (const ArrayColumn &c : kYearly)
            padTo(company.*c.member, ZRDCompany::YearCount);
        return true;
    }
    for (int k = 0; k < kYearly.size(); ++k) {
        padTo(values[k], ZRDCompany::YearCount);
        company.*kYearly[k].member = values[k];
    }
    return true;
}

bool queryQuarterly(ZRDDB &db, ZRDCompany &company, StepFailure &failure)
{
    if (company.lngCompanyID <= 0)
        return true;
    const int count = ZRDCompany::QuarterCount;
    QVector<QVector<double>> values(kQuarterly.size(), QVector<double>(count, 0.0));
    // A quarter without a row, or without a date, has no ex-dividend date.
    QVector<QDateTime> exDividend(count);
    QVector<bool> filled(count, false);
    int rows = 0;
    // Column 0 is the quarter, 1 the year, then the values and the date.
    const int exColumn = 2 + int(kQuarterly.size());
    const bool ok = readRows(db, quarterlyStatements(), company.lngCompanyID, [&](const NamedSelect &select) {
        ++rows;
        const int q = rowPosition(select, count);
        if (q < 0 || filled[q])
            return;
        filled[q] = true;
        const ZRDStatement &row = rowOf(select);
        for (int k = 0; k < kQuarterly.size(); ++k)
            values[k][q] = numberOr0(row, select.column(2 + k));
        exDividend[q] = cellDate(row, select.column(exColumn));
    });
    if (!ok)
        return failure.fail(QStringLiteral("mdlAccess_QueryQuarterly"));
    if (rows == 0) {
        for (const ArrayColumn &c : kQuarterly)
            padTo(company.*c.member, count);
        if (company.vntQExDiv.size() < count)
            company.vntQExDiv.resize(count);
        return true;
    }
    for (int k = 0; k < kQuarterly.size(); ++k)
        company.*kQuarterly[k].member = values[k];
    company.vntQExDiv = exDividend;
    return true;
}

bool queryMonthly(ZRDDB &db, ZRDCompany &company, StepFailure &failure)
{
    if (company.lngCompanyID <= 0)
        return true;
    const int count = ZRDCompany::MonthCount;
    QVector<double> prices(count, 0.0);
    QVector<bool> filled(count, false);
    int rows = 0;
    const bool ok = readRows(db, monthlyStatements(), company.lngCompanyID, [&](const NamedSelect &select) {
        ++rows;
        const int m = rowPosition(select, count);
        if (m < 0 || filled[m])
            return;
        filled[m] = true;
        prices[m] = numberOr0(rowOf(select), select.column(1));
    });
    if (!ok)
        return failure.fail(QStringLiteral("mdlAccess_QueryMonthly"));
    if (rows == 0) {
        padTo(company.vntMPrice, count);
        return true;
    }
    company.vntMPrice = prices;
    return true;
}

bool queryFYN(ZRDDB &db, qint32 lngCompanyID, ZRDJFYN &fyn, StepFailure &failure)
{
    if (lngCompanyID <= 0)
        return true;
    QVector<QVector<double>> values(kGuide.size(), QVector<double>(kGuideYears, 0.0));
    QVector<bool> filled(kGuideYears, false);
    int rows = 0;
    const bool ok = readRows(db, guideStatements(), lngCompanyID, [&](const NamedSelect &select) {
        ++rows;
        const int y = rowPosition(select, kGuideYears);
        if (y < 0 || filled[y])
            return;
        filled[y] = true;
        for (int k = 0; k < kGuide.size(); ++k)
            values[k][y] = numberOr0(rowOf(select), select.column(1 + k));
    });
    if (!ok)
        return failure.fail(QStringLiteral("mdlAccess_QueryFYN"));
    if (rows == 0) {
        for (const GuideColumn &c : kGuide)
            padTo(fyn.*c.member, kGuideYears);
        return true;
    }
    for (int k = 0; k < kGuide.size(); ++k)
        fyn.*kGuide[k].member = values[k];
    return true;
}

bool queryDOLM(ZRDDB &db, qint32 lngCompanyID, QVector<ZRDJDOLMPtr> &dolm, StepFailure &failure)
{
    if (lngCompanyID <= 0)
        return true;
    struct ReviewRow
    {
        int key = 0;
        int graphType = 0;
        bool hasKey = false;
        bool hasType = false;
        float negative = 0;
        float positive = 0;
    };
    // Column 0 is the key, then GraphType and the two scale factors.
    QVector<ReviewRow> rows;
    const bool ok = readRows(db, reviewStatements(), lngCompanyID, [&](const NamedSelect &select) {
        const ZRDStatement &row = rowOf(select);
        ReviewRow r;
        r.hasKey = cellInt(row, select.column(0), r.key);
        r.hasType = cellInt(row, select.column(1), r.graphType);
        if (!cellFloat(row, select.column(2), r.negative))
            r.negative = 0;
        if (!cellFloat(row, select.column(3), r.positive))
            r.positive = 0;
        rows.append(r);
    });
    if (!ok)
        return failure.fail(QStringLiteral("mdlAccess_QueryDOLM"));
    if (rows.isEmpty())
        return true;
    // Row i belongs to graph i; the graph keeps its own GraphType.
    for (int i = 0; i < dolm.size(); ++i) {
        if (!dolm[i])
            continue;
        ZRDJDOLM &graph = *dolm[i];
        if (i < rows.size() && rows[i].hasType && rows[i].graphType > 0) {
            if (rows[i].hasKey)
                graph.lngJudgmentDOLMID = rows[i].key;
            graph.sngScaleFactorNegative = rows[i].negative;
            graph.sngScaleFactorPositive = rows[i].positive;
        } else {
            graph.sngScaleFactorNegative = 0;
            graph.sngScaleFactorPositive = 0;
        }
    }
    return true;
}

bool updateYearly(ZRDDB &db, const ZRDCompany &company, StepFailure &failure)
{
    const int lastFY = company.datLastFY.isValid() ? company.datLastFY.date().year() : company.intLastFY;
    // Elements past an array's end are stored as 0, so a short array never
    // stops a save.
    return writeRows(
        db, yearlySet(), yearlyStatements(), company.lngCompanyID, ZRDCompany::YearCount,
        [&](ZRDStatement &s, int pos, int i) {
            s.bindInt(pos++, lastFY - i);
            for (const ArrayColumn &c : kYearly)
                s.bindDouble(pos++, vb::at(company.*c.member, i));
        },
        failure, QStringLiteral("mdlAccess_UpdateYearly"));
}

bool updateQuarterly(ZRDDB &db, const ZRDCompany &company, StepFailure &failure)
{
    // Each slot carries the calendar year of the quarter that lies that many
    // quarters before the day of the save.
    const QDate today = ZRDClock::today();
    return writeRows(
        db, quarterlySet(), quarterlyStatements(), company.lngCompanyID, ZRDCompany::QuarterCount,
        [&](ZRDStatement &s, int pos, int i) {
            s.bindInt(pos++, today.addMonths(-3 * i).year());
            for (const ArrayColumn &c : kQuarterly)
                s.bindDouble(pos++, vb::at(company.*c.member, i));
            bindDay(s, pos, vb::at(company.vntQExDiv, i));
        },
        failure, QStringLiteral("mdlAccess_UpdateQuarterly"));
}

bool updateMonthly(ZRDDB &db, const ZRDCompany &company, StepFailure &failure)
{
    return writeRows(
        db, monthlySet(), monthlyStatements(), company.lngCompanyID, ZRDCompany::MonthCount,
        [&](ZRDStatement &s, int pos, int i) { s.bindDouble(pos, vb::at(company.vntMPrice, i)); }, failure,
        QStringLiteral("mdlAccess_UpdateMonthly"));
}

bool updateFYN(ZRDDB &db, const ZRDCompany &company, StepFailure &failure)
{
    const ZRDJFYN defaults;
    const ZRDJFYN &fyn = company.vntJFYN ? *company.vntJFYN : defaults;
    return writeRows(
        db, guideSet(), guideStatements(), company.lngCompanyID, kGuideYears,
        [&](ZRDStatement &s, int pos, int i) {
            for (const GuideColumn &c : kGuide)
                s.bindDouble(pos++, vb::at(fyn.*c.member, i));
        },
        failure, QStringLiteral("mdlAccess_UpdateFYN"));
}

bool updateDOLM(ZRDDB &db, const ZRDCompany &company, StepFailure &failure)
{
    return writeRows(
        db, reviewSet(), reviewStatements(), company.lngCompanyID, int(company.vntJDOLM.size()),
        [&](ZRDStatement &s, int pos, int i) {
            // A missing graph record is stored with the defaults of its place.
            ZRDJDOLM fallback;
            fallback.GraphType = static_cast<GraphTypeConstants>(i + 1);
            const ZRDJDOLM &graph = company.vntJDOLM[i] ? *company.vntJDOLM[i] : fallback;
            s.bindInt(pos++, qint32(graph.GraphType));
            bindFloat(s, pos++, graph.sngScaleFactorNegative);
            bindFloat(s, pos, graph.sngScaleFactorPositive);
        },
        failure, QStringLiteral("mdlAccess_UpdateDOLM"));
}

} // namespace zrdCompanyRows
