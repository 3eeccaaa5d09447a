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

const QString kExDividend = QStringLiteral("ExDividend");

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

double numberOr0(const QVariant &cell)
{
    double value = 0;
    return cellNumber(cell, value) ? value : 0.0;
}

void padTo(QVector<double> &values, int length)
{
    if (values.size() < length)
        values.resize(length, 0.0);
}

// How the rows of one table are found for writing.
struct RowSet
{
    QString table;
    QString keyColumn;
    // The column that holds the element's index; empty: the rows' place in
    // the order below.
    QString positionColumn;
    QString order;
};

// At most this many values are bound to one statement: the lowest bound
// an SQLite build may have.
constexpr int kMaxBoundValues = 999;

// Inserts the given rows (each a complete list of values in the order of
// names) with as few statements as the bound-value limit allows: one
// "INSERT ... VALUES (...),(...)" per batch, the rows in their given order.
bool insertRows(ZRDDB &db, const QString &table, const QStringList &names, const QVector<QVariantList> &rows)
{
    const int perRow = int(names.size());
    const int perBatch = qMax(1, kMaxBoundValues / qMax(1, perRow));
    const QString head = insertStatement(table, names);
    QString row = QStringLiteral(",(");
    for (int c = 0; c < perRow; ++c)
        row += c > 0 ? QStringLiteral(",?") : QStringLiteral("?");
    row += QLatin1Char(')');

    for (int first = 0; first < rows.size(); first += perBatch) {
        const int count = qMin(perBatch, int(rows.size()) - first);
        QString sql = head;
        sql.reserve(head.size() + row.size() * (count - 1));
        QVariantList binds;
        binds.reserve(perRow * count);
        for (int r = first; r < first + count; ++r) {
            if (r > first)
                sql += row;
            binds += rows[r];
        }
        if (!db.blnExecute(sql, binds) || db.lngRowCount() != count)
            return false;
    }
    return true;
}

// Writes count rows of a company: row i from values(i). Each existing row
// is updated in place; a missing one is inserted.
bool writeRows(ZRDDB &db, const RowSet &set, qint32 lngCompanyID, int count, const QStringList &names,
               const std::function<QVariantList(int)> &values, StepFailure &failure, const QString &location)
{
    if (lngCompanyID <= 0)
        return failure.fail(location, QStringLiteral("lngCompanyID: %1").arg(lngCompanyID));

    QVector<qint64> keys;
    QString update;
    QStringList insertNames{QStringLiteral("CompanyID")};
    // When the company has no row in the table at all (a new company),
    // every row is an insert: the updates, which would change nothing, are
    // not tried.
    bool noRows = false;
    if (set.positionColumn.isEmpty()) {
        ResultRows rows;
        if (!rows.select(db,
                         QStringLiteral("SELECT ") + set.keyColumn + QStringLiteral(" FROM ") + set.table
                             + QStringLiteral(" WHERE CompanyID=? ORDER BY ") + set.order,
                         {lngCompanyID}))
            return failure.fail(location);
        for (int r = 0; r < rows.rowCount(); ++r)
            keys.append(rows.cell(0, r).toLongLong());
        update = updateStatement(set.table, names, set.keyColumn + QStringLiteral("=? AND CompanyID=?"));
    } else {
        ResultRows rows;
        if (!rows.select(db,
                         QStringLiteral("SELECT 1 FROM ") + set.table + QStringLiteral(" WHERE CompanyID=? LIMIT 1"),
                         {lngCompanyID}))
            return failure.fail(location);
        noRows = rows.rowCount() == 0;
        update = updateStatement(set.table, names, QStringLiteral("CompanyID=? AND ") + set.positionColumn
                                                       + QStringLiteral("=?"));
        insertNames.append(set.positionColumn);
    }
    insertNames += names;

    // Rows to insert are gathered and written together, in index order, as
    // the single inserts were.
    QVector<QVariantList> inserts;
    for (int i = 0; i < count; ++i) {
        const QVariantList rowValues = values(i);
        bool needInsert = false;
        if (set.positionColumn.isEmpty()) {
            if (i < keys.size()) {
                QVariantList binds = rowValues;
                binds << keys[i] << lngCompanyID;
                if (!db.blnExecute(update, binds) || db.lngRowCount() <= 0)
                    return failure.fail(location);
            } else {
                needInsert = true;
            }
        } else if (noRows) {
            needInsert = true;
        } else {
            QVariantList binds = rowValues;
            binds << lngCompanyID << i;
            if (!db.blnExecute(update, binds))
                return failure.fail(location);
            needInsert = db.lngRowCount() <= 0;
        }
        if (needInsert) {
            QVariantList insertBinds{lngCompanyID};
            if (!set.positionColumn.isEmpty())
                insertBinds.append(i);
            insertBinds += rowValues;
            inserts.append(insertBinds);
        }
    }
    if (!insertRows(db, set.table, insertNames, inserts))
        return failure.fail(location);
    return true;
}

bool selectRows(ZRDDB &db, const QString &table, qint32 lngCompanyID, const QString &order, ResultRows &rows)
{
    return rows.select(db,
                       QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE CompanyID=? ORDER BY ")
                           + order,
                       {lngCompanyID});
}

// The element index a row holds in its position column, or -1 when it has
// none in 0..count-1.
int rowPosition(const ResultRows &rows, int column, int row, int count)
{
    int position = -1;
    if (!cellInt(rows.cell(column, row), position) || position < 0 || position >= count)
        return -1;
    return position;
}

} // namespace

bool queryYearly(ZRDDB &db, ZRDCompany &company, StepFailure &failure)
{
    if (company.lngCompanyID <= 0)
        return true;
    ResultRows rows;
    if (!selectRows(db, QStringLiteral("Yearly"), company.lngCompanyID, QStringLiteral("YearlyID"), rows))
        return failure.fail(QStringLiteral("mdlAccess_QueryYearly"));
    if (rows.rowCount() == 0) {
        for (const ArrayColumn &c : kYearly)
            padTo(company.*c.member, ZRDCompany::YearCount);
        return true;
    }
    // One element per row in key order (more rows than years give a longer
    // array), never shorter than the ten years.
    const int length = qMax(rows.rowCount(), ZRDCompany::YearCount);
    for (const ArrayColumn &c : kYearly) {
        QVector<double> values(length, 0.0);
        const int column = rows.column(QString::fromLatin1(c.name));
        for (int r = 0; r < rows.rowCount(); ++r)
            values[r] = numberOr0(rows.cell(column, r));
        company.*c.member = values;
    }
    return true;
}

bool queryQuarterly(ZRDDB &db, ZRDCompany &company, StepFailure &failure)
{
    if (company.lngCompanyID <= 0)
        return true;
    ResultRows rows;
    if (!selectRows(db, QStringLiteral("Quarterly"), company.lngCompanyID, QStringLiteral("Quarter, QuarterlyID"),
                    rows))
        return failure.fail(QStringLiteral("mdlAccess_QueryQuarterly"));
    if (rows.rowCount() == 0) {
        for (const ArrayColumn &c : kQuarterly)
            padTo(company.*c.member, ZRDCompany::QuarterCount);
        if (company.vntQExDiv.size() < ZRDCompany::QuarterCount)
            company.vntQExDiv.resize(ZRDCompany::QuarterCount);
        return true;
    }

    const int count = ZRDCompany::QuarterCount;
    QVector<QVector<double>> values(kQuarterly.size(), QVector<double>(count, 0.0));
    QVector<int> columns;
    for (const ArrayColumn &c : kQuarterly)
        columns.append(rows.column(QString::fromLatin1(c.name)));
    // A quarter without a row, or without a date, has no ex-dividend date.
    QVector<QDateTime> exDividend(count);
    const int exColumn = rows.column(kExDividend);
    const int positionColumn = rows.column(QStringLiteral("Quarter"));
    QVector<bool> filled(count, false);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int q = rowPosition(rows, positionColumn, r, count);
        if (q < 0 || filled[q])
            continue;
        filled[q] = true;
        for (int k = 0; k < columns.size(); ++k)
            values[k][q] = numberOr0(rows.cell(columns[k], r));
        exDividend[q] = ZRDDB::dateFromValue(rows.cell(exColumn, r));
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
    ResultRows rows;
    if (!selectRows(db, QStringLiteral("Monthly"), company.lngCompanyID, QStringLiteral("Month, MonthlyID"), rows))
        return failure.fail(QStringLiteral("mdlAccess_QueryMonthly"));
    if (rows.rowCount() == 0) {
        padTo(company.vntMPrice, ZRDCompany::MonthCount);
        return true;
    }
    const int count = ZRDCompany::MonthCount;
    QVector<double> prices(count, 0.0);
    QVector<bool> filled(count, false);
    const int positionColumn = rows.column(QStringLiteral("Month"));
    const int priceColumn = rows.column(QStringLiteral("ClosingPrice"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int m = rowPosition(rows, positionColumn, r, count);
        if (m < 0 || filled[m])
            continue;
        filled[m] = true;
        prices[m] = numberOr0(rows.cell(priceColumn, r));
    }
    company.vntMPrice = prices;
    return true;
}

bool queryFYN(ZRDDB &db, qint32 lngCompanyID, ZRDJFYN &fyn, StepFailure &failure)
{
    if (lngCompanyID <= 0)
        return true;
    ResultRows rows;
    if (!selectRows(db, QStringLiteral("JudgmentFYN"), lngCompanyID, QStringLiteral("Year, JudgmentFYNID"), rows))
        return failure.fail(QStringLiteral("mdlAccess_QueryFYN"));
    if (rows.rowCount() == 0) {
        for (const GuideColumn &c : kGuide)
            padTo(fyn.*c.member, kGuideYears);
        return true;
    }
    QVector<QVector<double>> values(kGuide.size(), QVector<double>(kGuideYears, 0.0));
    QVector<bool> filled(kGuideYears, false);
    const int positionColumn = rows.column(QStringLiteral("Year"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int y = rowPosition(rows, positionColumn, r, kGuideYears);
        if (y < 0 || filled[y])
            continue;
        filled[y] = true;
        for (int k = 0; k < kGuide.size(); ++k)
            values[k][y] = numberOr0(rows.cell(QString::fromLatin1(kGuide[k].name), r));
    }
    for (int k = 0; k < kGuide.size(); ++k)
        fyn.*kGuide[k].member = values[k];
    return true;
}

bool queryDOLM(ZRDDB &db, qint32 lngCompanyID, QVector<ZRDJDOLMPtr> &dolm, StepFailure &failure)
{
    if (lngCompanyID <= 0)
        return true;
    ResultRows rows;
    if (!selectRows(db, QStringLiteral("JudgmentDOLM"), lngCompanyID, QStringLiteral("GraphType, JudgmentDOLMID"),
                    rows))
        return failure.fail(QStringLiteral("mdlAccess_QueryDOLM"));
    if (rows.rowCount() == 0)
        return true;
    // Row i belongs to graph i; the graph keeps its own GraphType.
    for (int i = 0; i < dolm.size(); ++i) {
        if (!dolm[i])
            continue;
        ZRDJDOLM &graph = *dolm[i];
        int graphType = 0;
        if (i < rows.rowCount() && cellInt(rows.cell(QStringLiteral("GraphType"), i), graphType) && graphType > 0) {
            int key = 0;
            if (cellInt(rows.cell(QStringLiteral("JudgmentDOLMID"), i), key))
                graph.lngJudgmentDOLMID = key;
            float factor = 0;
            graph.sngScaleFactorNegative =
                cellFloat(rows.cell(QStringLiteral("ScaleFactorNegative"), i), factor) ? factor : 0.0f;
            graph.sngScaleFactorPositive =
                cellFloat(rows.cell(QStringLiteral("ScaleFactorPositive"), i), factor) ? factor : 0.0f;
        } else {
            graph.sngScaleFactorNegative = 0;
            graph.sngScaleFactorPositive = 0;
        }
    }
    return true;
}

bool updateYearly(ZRDDB &db, const ZRDCompany &company, StepFailure &failure)
{
    QStringList names{QStringLiteral("Year")};
    for (const ArrayColumn &c : kYearly)
        names.append(QString::fromLatin1(c.name));
    const int lastFY = company.datLastFY.isValid() ? company.datLastFY.date().year() : company.intLastFY;
    // Elements past an array's end are stored as 0, so a short array never
    // stops a save.
    return writeRows(
        db, {QStringLiteral("Yearly"), QStringLiteral("YearlyID"), QString(), QStringLiteral("YearlyID")},
        company.lngCompanyID, ZRDCompany::YearCount, names,
        [&](int i) {
            QVariantList values{lastFY - i};
            for (const ArrayColumn &c : kYearly)
                values.append(vb::at(company.*c.member, i));
            return values;
        },
        failure, QStringLiteral("mdlAccess_UpdateYearly"));
}

bool updateQuarterly(ZRDDB &db, const ZRDCompany &company, StepFailure &failure)
{
    QStringList names{QStringLiteral("Year")};
    for (const ArrayColumn &c : kQuarterly)
        names.append(QString::fromLatin1(c.name));
    names.append(kExDividend);
    // Each slot carries the calendar year of the quarter that lies that many
    // quarters before the day of the save.
    const QDate today = ZRDClock::today();
    return writeRows(
        db, {QStringLiteral("Quarterly"), QStringLiteral("QuarterlyID"), QStringLiteral("Quarter"), QString()},
        company.lngCompanyID, ZRDCompany::QuarterCount, names,
        [&](int i) {
            QVariantList values{today.addMonths(-3 * i).year()};
            for (const ArrayColumn &c : kQuarterly)
                values.append(vb::at(company.*c.member, i));
            values.append(dayValue(vb::at(company.vntQExDiv, i)));
            return values;
        },
        failure, QStringLiteral("mdlAccess_UpdateQuarterly"));
}

bool updateMonthly(ZRDDB &db, const ZRDCompany &company, StepFailure &failure)
{
    return writeRows(
        db, {QStringLiteral("Monthly"), QStringLiteral("MonthlyID"), QStringLiteral("Month"), QString()},
        company.lngCompanyID, ZRDCompany::MonthCount, {QStringLiteral("ClosingPrice")},
        [&](int i) { return QVariantList{vb::at(company.vntMPrice, i)}; }, failure,
        QStringLiteral("mdlAccess_UpdateMonthly"));
}

bool updateFYN(ZRDDB &db, const ZRDCompany &company, StepFailure &failure)
{
    const ZRDJFYN defaults;
    const ZRDJFYN &fyn = company.vntJFYN ? *company.vntJFYN : defaults;
    QStringList names;
    for (const GuideColumn &c : kGuide)
        names.append(QString::fromLatin1(c.name));
    return writeRows(
        db, {QStringLiteral("JudgmentFYN"), QStringLiteral("JudgmentFYNID"), QStringLiteral("Year"), QString()},
        company.lngCompanyID, kGuideYears, names,
        [&](int i) {
            QVariantList values;
            for (const GuideColumn &c : kGuide)
                values.append(vb::at(fyn.*c.member, i));
            return values;
        },
        failure, QStringLiteral("mdlAccess_UpdateFYN"));
}

bool updateDOLM(ZRDDB &db, const ZRDCompany &company, StepFailure &failure)
{
    return writeRows(
        db,
        {QStringLiteral("JudgmentDOLM"), QStringLiteral("JudgmentDOLMID"), QString(),
         QStringLiteral("GraphType, JudgmentDOLMID")},
        company.lngCompanyID, int(company.vntJDOLM.size()),
        {QStringLiteral("GraphType"), QStringLiteral("ScaleFactorNegative"), QStringLiteral("ScaleFactorPositive")},
        [&](int i) {
            // A missing graph record is stored with the defaults of its place.
            ZRDJDOLM fallback;
            fallback.GraphType = static_cast<GraphTypeConstants>(i + 1);
            const ZRDJDOLM &graph = company.vntJDOLM[i] ? *company.vntJDOLM[i] : fallback;
            return QVariantList{qint32(graph.GraphType), floatValue(graph.sngScaleFactorNegative),
                                floatValue(graph.sngScaleFactorPositive)};
        },
        failure, QStringLiteral("mdlAccess_UpdateDOLM"));
}

} // namespace zrdCompanyRows
