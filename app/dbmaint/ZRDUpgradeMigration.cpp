// The migration from the older product's database: lookup tables,
// companies, notes, portfolios, period figures and judgments.

#include "ZRDUpgrade.h"

#include "clsProgressMeter.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Gives a cell as a finite double, or nothing when it is null or no number. The empty result lets
// callers tell a missing figure from a real 0: a company's column is then left out, a lookup row
// or holding is skipped.
std::optional<double> number(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Qt converts the texts "nan" and "inf" successfully, so ok alone would let them through. A
    // NaN would also pass the range test in key, where both comparisons with it are false.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Numbers the program reads back as numbers: a missing one is 0.
double numberOr0(const QVariant &v)
{
    return number(v).value_or(0.0);
}

// A whole key from whatever type the cell has: "12" and 12.0 give 12, 12.6 rounds to 13. The range
// is tested before rounding, so 3000000000 gives nothing instead of overflowing the 32-bit cast.
std::optional<qint32> key(const QVariant &v)
{
    const auto d = number(v);
    if (!d || *d < std::numeric_limits<qint32>::min() || *d > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(std::llround(*d));
}

// A text the older product stored through its text literal, with its
// apostrophes back (O, character 255, Hara -> "O'Hara").
QString text(const QVariant &v)
{
    return v.isNull() ? QString() : ZRDSchemaUpgrade::apostrophesRestored(v.toString());
}

// A lookup name, which the older product stored as typed.
QString lookupName(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Date and date-time values are taken directly, the time of day dropped; any other type goes
// through the database's own reading of dates. Null gives an invalid date, so callers test
// isValid() before they use the result.
QDate dateOf(const QVariant &v)
{
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return ZRDDB::dateFromValue(v).date();
}

// A valid date is stored as its midnight, an invalid one as null.
QVariant dateValue(const QDate &d)
{
    return d.isValid() ? ZRDDB::dateValue(QDateTime(d, QTime(0, 0))) : QVariant();
}

} // namespace

// Rows of a source select, column first; columns found by name ignoring
// case (the older files spell some names in other letter cases).
struct ZRDUpgrade::SourceRows
{
    QStringList fields;
    ZRDDBData data;
    // Lower-cased column name to its position in data. When two columns differ in letter case
    // alone, the later one wins.
    QHash<QString, int> index;

    // The row count is the length of the first column, since data holds columns, each with its
    // rows; a result without columns counts as 0.
    qsizetype count() const { return data.isEmpty() ? 0 : data[0].size(); }
    // A column the source does not have reads as a null value, just like an empty cell, so an
    // older file that lacks a column is still copied, with that value treated as missing.
    QVariant at(qsizetype row, const QString &column) const
    {
        const int c = index.value(column.toLower(), -1);
        return c < 0 ? QVariant() : data[c][row];
    }
    // For tables read by column position; a position past the last column gives null, as an
    // unknown name does in at().
    QVariant atPosition(qsizetype row, int position) const
    {
        return position < data.size() ? data[position][row] : QVariant();
    }
};

// Runs a select on the source connection and builds the name index. The index is added to without
// being cleared, so rows has to be a fresh SourceRows, as it is in each caller. The lower-casing
// here must match the one in at(), or no column would be found.
bool ZRDUpgrade::readSource(const QString &sql, SourceRows &rows)
{
    if (!blnExecute(sql, {}, rows.fields, rows.data, true))
        return false;
    for (int c = 0; c < rows.fields.size(); ++c)
        rows.index.insert(rows.fields[c].toLower(), c);
    return true;
}

void ZRDUpgrade::progressStart(const QString &title)
{
    if (m_meter)
        m_meter->Show(title, QString(), false, 0, m_owner, true);
}

// The meter is optional: without one set, the three progress methods do nothing and the copy runs
// the same. The percentage is cut to a whole number, so 66.7 shows as 66.
void ZRDUpgrade::progressStep(const QString &text, double value)
{
    if (!m_meter)
        return;
    m_meter->SetMessage(text);
    m_meter->SetValue(static_cast<int>(value));
    m_meter->Refresh();
}

void ZRDUpgrade::progressEnd()
{
    if (m_meter)
        m_meter->Hide();
}

// Translates a key of the older file through the srcID column of the target. It depends on
// QLN_ClearSupportData having added that column and on the step that fills the table having run
// before; a row that was skipped or refused there is simply not found.
QVariant ZRDUpgrade::MapSourceID(const QString &key, qint32 sourceID)
{
    static const QHash<QString, QString> statements{
        {QStringLiteral("Sector"), QStringLiteral("SELECT SectorID FROM Sector WHERE srcID = ?")},
        {QStringLiteral("Exchange"), QStringLiteral("SELECT ExchangeID FROM Exchange WHERE srcID = ?")},
        {QStringLiteral("Industry"), QStringLiteral("SELECT IndustryID FROM Industry WHERE srcID = ?")},
        {QStringLiteral("DataSource"), QStringLiteral("SELECT DataSourceID FROM DataSource WHERE srcID = ?")},
        {QStringLiteral("Company"), QStringLiteral("SELECT CompanyID FROM Company WHERE srcID = ?")},
        {QStringLiteral("Portfolio"), QStringLiteral("SELECT PortfolioID FROM Portfolio WHERE srcID = ?")},
        {QStringLiteral("Currency"), QStringLiteral("SELECT CurrencyID FROM Currency WHERE srcID = ?")},
        {QStringLiteral("LatestYear"), QStringLiteral("SELECT intLastFY FROM Company WHERE srcID = ?")},
        {QStringLiteral("LatestQYear"), QStringLiteral("SELECT datLatestQData FROM Company WHERE srcID = ?")},
        {QStringLiteral("LatestMYear"), QStringLiteral("SELECT datLatestMData FROM Company WHERE srcID = ?")},
        {QStringLiteral("LatestFYYear"), QStringLiteral("SELECT datLastFY FROM Company WHERE srcID = ?")},
    };
    const auto sql = statements.constFind(key);
    if (sql == statements.constEnd())
        return 0;
    QStringList fields;
    ZRDDBData data;
    // A failed query gives 0 just as a missing row does, so callers that need a match test for a
    // result above 0 and do not learn the cause.
    if (!m_db.blnExecute(*sql, {sourceID}, fields, data) || data.isEmpty() || data[0].isEmpty())
        return 0;
    // The cell is returned as it is: a key or year for toInt(), a date for dateOf(). A null cell
    // becomes 0 through toInt() and an invalid date through dateOf().
    return data[0][0];
}

QString ZRDUpgrade::StrikeMaskToText(qint32 mask)
{
    // Ten years are kept; a mask wider than ten bits gives its ten highest
    // ones, so the lowest bits drop off rather than the highest.
    int lowest = 0;
    // Zero and negative masks skip the widening and are read from bit 0.
    if (mask > 0) {
        int width = 0;
        // Counts the bits up to the highest one set; stopping at 31 keeps the shift within the
        // 32-bit integer.
        while (width < 31 && (mask >> width) != 0)
            ++width;
        // For example 2049 has bits 0 and 11 set: width is 12 and lowest 2, so bits 2 to 11 are
        // written, "0000000001", and bit 0 is lost. Up to ten bits, lowest stays 0.
        lowest = std::max(0, width - 10);
    }
    QString out;
    for (int k = lowest; k < lowest + 10; ++k)
        out += (mask >> k) & 1 ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

QString ZRDUpgrade::TrendSignsToWord(const QString &signs)
{
    if (signs == QLatin1String("--") || signs == QLatin1String("-"))
        return QStringLiteral("DOWN");
    if (signs == QLatin1String("-+") || signs == QLatin1String("+-"))
        return QStringLiteral("VARYING");
    if (signs == QLatin1String("++") || signs == QLatin1String("+"))
        return QStringLiteral("UP");
    return QString();
}

// --- Support data ------------------------------------------------------------

bool ZRDUpgrade::QLN_ClearSupportData()
{
    bool ok = true;
    // The delete stands left of "&& ok" so that the remaining tables are still emptied after one
    // delete failed, while the result stays false.
    for (const char *table : {"Currency", "Industry", "Sector", "Exchange", "DataSource"})
        ok = m_db.blnExecute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))) && ok;
    for (const char *t : {"Company", "Industry", "Exchange", "Sector", "DataSource", "Currency", "Portfolio"}) {
        const QString table = QString::fromLatin1(t);
        // A column that is already there counts as success, so a target that took a migration
        // before can take another. The names are put into the SQL as text because a table name
        // cannot be bound; they come from the fixed list above.
        const auto added = m_db.addColumn(table, QStringLiteral("srcID"), QStringLiteral("INTEGER DEFAULT 0"));
        ok = ok && (added == ZRDDB::ColumnResult::Added || added == ZRDDB::ColumnResult::Present);
        // Every copied foreign key is looked up by srcID.
        ok = ok && m_db.blnExecute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_srcID ON %1 (srcID)").arg(table));
    }
    return ok;
}

// Shared by the five lookup steps. The select must give key, name and, with numberSecond, a
// number; the insert must take name, number, key. A row (3, "Euro", 1.1) is thus bound as "Euro",
// 1.1, 3. The insert does not set the target's own key; MapSourceID later finds that key from the
// 3 kept in srcID.
bool ZRDUpgrade::copyLookup(const QString &select, const QString &insert, bool numberSecond)
{
    SourceRows rows;
    if (!readSource(select, rows))
        return false;
    for (qsizetype r = 0; r < rows.count(); ++r) {
        // (key, name[, number]): a row without its key or number is not
        // copied; a missing name is an empty text.
        const auto id = key(rows.atPosition(r, 0));
        // Without a number column extra is a present 0, so the test below depends on the key
        // alone.
        const auto extra = numberSecond ? number(rows.atPosition(r, 2)) : std::optional<double>(0);
        if (!id || !extra) {
            // The last word of the select names the table in the note: "SELECT SectorID, Sector
            // FROM Sector" gives "Sector".
            m_notes << QStringLiteral("%1: a row without its key or value was not copied").arg(select.section(' ', -1));
            continue;
        }
        QVariantList binds{lookupName(rows.atPosition(r, 1))};
        if (numberSecond)
            binds << *extra;
        binds << *id;
        // A refused row is noted and the loop goes on, so the step fails just when the source
        // cannot be read. Companies that refer to such a row get 0 for it.
        if (!m_db.blnExecute(insert, binds))
            m_notes << QStringLiteral("%1 %2 refused: %3").arg(select.section(' ', -1)).arg(*id).arg(m_db.errorDescription());
    }
    return true;
}

bool ZRDUpgrade::QLN_CopyCurrency()
{
    return copyLookup(QStringLiteral("SELECT CurrencyID, CurrencyName, ExchangeRatio FROM currency"),
                      QStringLiteral("INSERT INTO Currency (CurrencyName, ExchangeRatio, srcID) VALUES (?, ?, ?)"), true);
}

bool ZRDUpgrade::QLN_CopyDataSource()
{
    // The brackets are needed because both the table and the column name contain a space.
    return copyLookup(QStringLiteral("SELECT SourceID, [Data Source] FROM [Data source]"),
                      QStringLiteral("INSERT INTO DataSource (DataSource, srcID) VALUES (?, ?)"), false);
}

bool ZRDUpgrade::QLN_CopyExchange()
{
    return copyLookup(QStringLiteral("SELECT ExchangeID, Exchange FROM Exchange"),
                      QStringLiteral("INSERT INTO Exchange (Exchange, srcID) VALUES (?, ?)"), false);
}

bool ZRDUpgrade::QLN_CopyIndustry()
{
    return copyLookup(QStringLiteral("SELECT IndustryID, Industry FROM Industry"),
                      QStringLiteral("INSERT INTO Industry (Industry, srcID) VALUES (?, ?)"), false);
}

bool ZRDUpgrade::QLN_CopySector()
{
    return copyLookup(QStringLiteral("SELECT SectorID, Sector FROM Sector"),
                      QStringLiteral("INSERT INTO Sector (Sector, srcID) VALUES (?, ?)"), false);
}

// --- Companies ---------------------------------------------------------------

bool ZRDUpgrade::QLN_CopyCompanies()
{
    SourceRows rows;
    // The whole row is selected and read by name, so columns this file's lists ask for but the
    // source lacks become missing values instead of an SQL error.
    if (!readSource(QStringLiteral("SELECT * FROM company"), rows))
        return false;
    const qsizetype total = rows.count();
    // Returns before the meter is shown, so there is nothing to hide. A source without companies
    // is no failure.
    if (total == 0)
        return true;
    progressStart(QStringLiteral("Copying Companies"));

    // Target column, source column: texts (a missing one is empty), then
    // numbers and dates (a missing one leaves the column at its default).
    static const std::pair<const char *, const char *> texts[] = {
        {"strName", "CoName"},         {"strSymbol", "Symbol"},           {"strAddress1", "Address"},
        {"strCity", "City"},           {"strProvState", "State"},         {"strPostalCode", "Zip"},
        {"strURLAddress", "URL"},      {"strContactName", "Contact"},     {"strPhoneNumber", "Phone"},
        {"strSPFinRating", "SPFinRating"}, {"strVLFinRating", "VLFinRating"}, {"strVLTimeliness", "VLTime"},
        {"strVLSafety", "VLSafety"},
    };
    // One source column may feed two targets: NoPrefShares fills both sngPSO and sngPrefStock.
    static const std::pair<const char *, const char *> numbers[] = {
        {"sngCurPrice", "CurPrice"},          {"sngCurPE", "curPE"},                {"sngCurDiv", "CurDiv"},
        {"sngHighPrice52W", "HiPrice52W"},    {"sngLowPrice52W", "LowPrice52W"},    {"sngCSO", "NoShares"},
        {"sngACS", "AuthComShares"},          {"sngPSO", "NoPrefShares"},           {"sngAPS", "NoAuthPrefShares"},
        {"sngTotalDebt", "TotalDebt"},        {"sngEPSHistGrowth", "HistEPSGr"},    {"sngRevHistGrowth", "HistRevGr"},
        {"intLastFY", "LastFullYr"},          {"sngPrefStock", "NoPrefShares"},     {"sngBeta", "Beta"},
        {"sngCurCash", "LatestCash"},         {"sngCurAcctRec", "LatestRecvbls"},   {"sngCurInv", "LatestInven"},
        {"sngCurAssets", "LatestCurAss"},     {"sngShortTermDebt", "LatestDebt"},   {"sngCurLiabilities", "LatestCurLiab"},
        {"sngYearAgoCash", "YrAgoCash"},      {"sngYearAgoAcctRec", "YrAgoRecvbls"}, {"sngYearAgoInv", "YrAgoInven"},
        {"sngYearAgoAssets", "YrAgoCurAss"},  {"sngYearAgoDebt", "YrAgoDebt"},      {"sngYearAgoLiab", "YrAgoCurLiab"},
        {"sngTotalCap", "TotCapital"},        {"sngTotalAssets", "TotAssets"},      {"sngInterestCov", "IntCoverage"},
        {"sngTotalReturn", "TotReturn"},      {"sngEPSProjGrRate", "ProjEPSGr"},    {"sngRevProjGrRate", "ProjRevGr"},
        {"sngUpDownRatio", "UpDownRatio"},    {"sngAvg5YrROE", "Avg5YrROE"},        {"sngCurYield", "CurDivYield"},
        {"sngEPSQGrowth", "QEPSGr"},          {"sngRevQGrowth", "QRevGr"},          {"sngPEAverage", "AvgPE"},
        {"sngAverageYield", "AvgYield"},      {"sngTaxRate", "TaxRate"},
    };
    static const std::pair<const char *, const char *> dates[] = {
        {"datDataUpdated", "PriceLastUpdate"}, {"datLastStudied", "LastUpdate"}};

    for (qsizetype r = 0; r < total; ++r) {
        const QString name = text(rows.at(r, QStringLiteral("CoName")));
        progressStep(QStringLiteral("Copying ... ") + QStringLiteral(" (") + name + QLatin1Char(')'),
                     100.0 * double(r + 1) / double(total));
        const auto sourceID = key(rows.at(r, QStringLiteral("CompanyID")));
        const QDate fyEnd = dateOf(rows.at(r, QStringLiteral("FYYrEnd")));
        if (!sourceID || !fyEnd.isValid()) {
            // Without its key nothing can find it, without its fiscal year
            // end none of its periods can be placed.
            m_notes << QStringLiteral("Company \"%1\" not copied: no company number or fiscal year end").arg(name);
            continue;
        }
        // The insert is built per company because missing numbers and dates leave their columns
        // out. columns and binds grow together, and entry i of one belongs to entry i of the
        // other; add to them through put, or the values shift to other columns.
        QStringList columns{QStringLiteral("srcID")};
        QVariantList binds{*sourceID};
        auto put = [&](const char *column, const QVariant &value) {
            columns << QString::fromLatin1(column);
            binds << value;
        };
        for (const auto &[column, source] : texts)
            put(column, text(rows.at(r, QString::fromLatin1(source))));
        // A figure that is missing or unreadable adds no column, while a stored 0 is copied as 0.
        for (const auto &[column, source] : numbers)
            if (const auto v = number(rows.at(r, QString::fromLatin1(source))))
                put(column, *v);
        for (const auto &[column, source] : dates)
            if (const QDate d = dateOf(rows.at(r, QString::fromLatin1(source))); d.isValid())
                put(column, dateValue(d));
        // Lookups: the target's keys of the copied lookup rows, 0 for none.
        for (const auto &[column, lookup, source] :
             {std::tuple{"SectorID", "Sector", "SectorID"}, std::tuple{"ExchangeID", "Exchange", "ExchangeID"},
              std::tuple{"IndustryID", "Industry", "IndustryID"}, std::tuple{"DataSourceID", "DataSource", "SourceID"}})
            put(column, MapSourceID(QString::fromLatin1(lookup), key(rows.at(r, QString::fromLatin1(source))).value_or(0)));
        // A percentage becomes a fraction: 25 is stored as 0.25.
        if (const auto insider = number(rows.at(r, QStringLiteral("InsiderHolding"))))
            put("sngInsideOwnership", *insider / 100.0);
        if (const auto held = number(rows.at(r, QStringLiteral("PctHeldByInst")))) {
            const auto units = key(rows.at(r, QStringLiteral("Units")));
            // Units 6 multiplies the figure by a thousand and 9 by a million; another value, or
            // none, leaves it as it is. A held of 2.5 with units 6 gives 2500.
            const double scale = units == 6 ? 1e3 : units == 9 ? 1e6 : 1.0;
            // Passing through float rounds to single precision before the value is stored as a
            // double, so 0.1 becomes about 0.1000000015.
            put("sngInstHoldings", double(float(*held * scale)));
        }
        put("datLastFY", dateValue(fyEnd));
        // Anchors: the latest quarter, the latest quarterly data (27
        // quarters after the first), the latest month (the December after
        // the fiscal year end, a year further for a year ending from June).
        const QDate firstQ = dateOf(rows.at(r, QStringLiteral("FirstQ")));
        // Counted from 1, so quarter 1 is firstQ itself. With firstQ 2000-03-31, a last reported
        // quarter of 20 adds 57 months and gives 2004-12-31; qData adds 81 months and gives
        // 2006-12-31.
        const auto lastReported = key(rows.at(r, QStringLiteral("LastReportedQ")));
        QDate qEnding, qData;
        if (firstQ.isValid()) {
            qData = firstQ.addMonths(3 * 27);
            qEnding = lastReported ? firstQ.addMonths(3 * (*lastReported - 1)) : qData;
        } else {
            // As a new company starts: the latest quarter ends with the
            // fiscal year, its data a year later.
            qEnding = fyEnd;
            // QLN_CopyQuarterly_MonthlyData counts back from this date, and its first quarter with
            // figures is number 4, which then falls on the fiscal year end.
            qData = fyEnd.addYears(1);
        }
        const int month = fyEnd.month();
        put("datLatestQEnding", dateValue(qEnding));
        put("datLatestQData", dateValue(qData));
        // A year ending in March 2003 adds 9 months and gives December 2003. One ending in June
        // 2003 adds 6 + 12 and gives December 2004, and one ending in December 2003 adds 12 and
        // gives December 2004.
        put("datLatestMData", dateValue(fyEnd.addMonths(month >= 6 ? (12 - month) + 12 : 12 - month)));

        // One placeholder per column, so the marks match the binds however many columns this
        // company has.
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        // A refused company does not stop the step. It has no row with its srcID, so the later
        // steps find no key for it and drop its notes, holdings, figures and judgments, each with
        // a note of its own.
        if (!m_db.blnExecute(QStringLiteral("INSERT INTO Company (%1) VALUES (%2)")
                                 .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                             binds))
            m_notes << QStringLiteral("Company \"%1\" refused: %2").arg(name, m_db.errorDescription());
    }
    progressEnd();
    return true;
}

// --- Notes and portfolios ----------------------------------------------------

bool ZRDUpgrade::QLN_CopyNotes()
{
    SourceRows rows;
    if (!readSource(QStringLiteral("SELECT CompanyID, Notes FROM Notes"), rows))
        return false;
    for (qsizetype r = 0; r < rows.count(); ++r) {
        // The company is looked up by its source key, so this step must follow QLN_CopyCompanies;
        // a key that finds nothing comes back as 0.
        const qint32 company = MapSourceID(QStringLiteral("Company"), key(rows.atPosition(r, 0)).value_or(0)).toInt();
        if (company <= 0) {
            m_notes << QStringLiteral("A note of no migrated company was not copied");
            continue;
        }
        if (!m_db.blnExecute(QStringLiteral("INSERT INTO Notes (CompanyID, Notes) VALUES (?, ?)"),
                             {company, text(rows.atPosition(r, 1))}))
            m_notes << QStringLiteral("A note was refused: ") + m_db.errorDescription();
    }
    return true;
}

bool ZRDUpgrade::QLN_CopyPortfolios()
{
    SourceRows rows;
    if (!readSource(QStringLiteral("SELECT * FROM Portfolio"), rows))
        return false;
    for (qsizetype r = 0; r < rows.count(); ++r) {
        const auto id = key(rows.at(r, QStringLiteral("PortfolioID")));
        if (!id)
            continue;
        QVariantList binds;
        // The order of this list is the order of the first eight placeholders: LastName goes into
        // Name, FirstName into Owner, Address into Address1. The source key comes last, into
        // srcID, where QLN_CopyPortfolioItems looks it up.
        for (const char *c : {"LastName", "FirstName", "AccountType", "AccountNumber", "Address", "City", "State", "Zip"})
            binds << text(rows.at(r, QString::fromLatin1(c)));
        binds << *id;
        if (!m_db.blnExecute(QStringLiteral("INSERT INTO Portfolio (Name, Owner, AccountType, AccountNumber, Address1, "
                                            "City, State, Zip, srcID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             binds))
            m_notes << QStringLiteral("Portfolio %1 refused: %2").arg(*id).arg(m_db.errorDescription());
    }
    return true;
}

bool ZRDUpgrade::QLN_CopyPortfolioItems()
{
    SourceRows rows;
    if (!readSource(QStringLiteral("SELECT * FROM PortfolioAccount"), rows))
        return false;
    for (qsizetype r = 0; r < rows.count(); ++r) {
        const qint32 portfolio =
            MapSourceID(QStringLiteral("Portfolio"), key(rows.at(r, QStringLiteral("PortfolioID"))).value_or(0)).toInt();
        const qint32 company =
            MapSourceID(QStringLiteral("Company"), key(rows.at(r, QStringLiteral("CompanyID"))).value_or(0)).toInt();
        // Unlike the portfolio and the company, the currency may be missing: it is not tested
        // below, and the holding is then inserted with currency 0.
        const qint32 currency =
            MapSourceID(QStringLiteral("Currency"), key(rows.at(r, QStringLiteral("CurrencyID"))).value_or(0)).toInt();
        const auto shares = number(rows.at(r, QStringLiteral("NumberofShares")));
        const auto price = number(rows.at(r, QStringLiteral("BuyPrice")));
        const auto rate = number(rows.at(r, QStringLiteral("ExchangeRate")));
        // Shares, price and rate must be present, but a stored 0 counts as present and is copied.
        if (portfolio <= 0 || company <= 0 || !shares || !price || !rate) {
            m_notes << QStringLiteral("A holding without its portfolio, company or figures was not copied");
            continue;
        }
        const QVariant bought = rows.at(r, QStringLiteral("BuyDate"));
        const QDate boughtDate = dateOf(bought);
        // A date that can be read is written as ISO text, such as 2003-05-14; otherwise the
        // source's own text is kept, so that an odd entry is not lost.
        const QString buyDate = boughtDate.isValid() ? boughtDate.toString(Qt::ISODate) : text(bought);
        if (!m_db.blnExecute(QStringLiteral("INSERT INTO PortfolioSecurity (PortfolioID, CompanyID, Shares, BuyDate, "
                                            "PurchasePrice, CurrencyID, ExchangeRate) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                             {portfolio, company, *shares, buyDate, *price, currency, *rate}))
            m_notes << QStringLiteral("A holding was refused: ") + m_db.errorDescription();
    }
    return true;
}

// --- Period figures ----------------------------------------------------------

bool ZRDUpgrade::QLN_CopyYearlyData()
{
    // The source keeps ten years of a company in one row, in blocks of ten columns; the target
    // gets ten rows, one a year. Columns are found by position here, so the order of the source
    // table's columns matters, not their names.
    SourceRows rows;
    if (!readSource(QStringLiteral("SELECT * FROM Yearly"), rows))
        return false;
    const qsizetype total = rows.count();
    if (total == 0)
        return true;
    progressStart(QStringLiteral("Copying Yearly Data"));
    bool ok = true;
    // Once an insert fails, ok ends both loops, so no later statement on the target replaces the
    // error that CopyFromSourceDatabase reports. This differs from the company and lookup steps,
    // where a refused row is skipped.
    for (qsizetype r = 0; ok && r < total; ++r) {
        const qint32 sourceCompany = key(rows.atPosition(r, 1)).value_or(0);
        const qint32 company = MapSourceID(QStringLiteral("Company"), sourceCompany).toInt();
        // With one row total - 1 would be 0, hence the test before the division; three rows show
        // 0, 50 and 100.
        progressStep(QStringLiteral("Copying ref# %1").arg(company), total > 1 ? 100.0 * r / (total - 1) : 0);
        if (company <= 0) {
            m_notes << QStringLiteral("Yearly figures of no migrated company were not copied");
            continue;
        }
        // The company's last fiscal year, copied from LastFullYr by QLN_CopyCompanies. Year j of
        // the row is stored as this year less j: with 2003, j = 0 is 2003 and j = 9 is 1994.
        const qint32 latest = MapSourceID(QStringLiteral("LatestYear"), sourceCompany).toInt();
        // Missing cells, and positions the row does not have, count as 0, so each of the ten years
        // gets a row even when the source has no figures for it.
        auto v = [&](int p) { return numberOr0(rows.atPosition(r, p)); };
        for (int j = 0; ok && j < 10; ++j) {
            // Each block starts at its base with the latest year and goes back: pre-tax income is
            // in positions 12 to 21, net income in 22 to 31, shares in 92 to 101. A pre-tax income
            // of 200 with a net income of 130 gives a tax rate of 35.
            const double pti = v(12 + j), ni = v(22 + j), cso = v(92 + j);
            // The tax rate as the program keeps it: the share of pre-tax
            // income not left as net income, in percent.
            const double taxRate = pti != 0 ? (1.0 - ni / pti) * 100.0 : 0.0;
            // The source has no book value per share in these positions: it is worked out as
            // common equity (from position 32) divided by the shares, and is 0 when there are no
            // shares. The same equity is also stored undivided in the last column.
            ok = m_db.blnExecute(
                QStringLiteral("INSERT INTO Yearly (CompanyID, Year, HighPrice, LowPrice, Sales, TaxRate, PretaxIncome, "
                               "NetIncome, BookValue, EPS, DPS, LongTermDebt, CSO, CashFlow, CommonEquity) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {company, latest - j, v(42 + j), v(52 + j), v(2 + j), taxRate, pti, ni,
                 cso != 0 ? v(32 + j) / cso : 0.0, v(62 + j), v(72 + j), v(82 + j), cso, v(102 + j), v(32 + j)});
        }
    }
    progressEnd();
    return ok;
}

bool ZRDUpgrade::QLN_CopyQuarterly_MonthlyData()
{
    // One source row holds a company's quarters and months, again found by position: four blocks
    // of 24 quarters from position 2, then 72 monthly prices from position 98 to 169. Both target
    // tables are filled in this one pass.
    SourceRows rows;
    if (!readSource(QStringLiteral("SELECT * FROM Quarterly"), rows))
        return false;
    const qsizetype total = rows.count();
    if (total == 0)
        return true;
    progressStart(QStringLiteral("Copying Quarterly and Monthly Data"));
    bool ok = true;
    for (qsizetype r = 0; ok && r < total; ++r) {
        const qint32 sourceCompany = key(rows.atPosition(r, 1)).value_or(0);
        const qint32 company = MapSourceID(QStringLiteral("Company"), sourceCompany).toInt();
        progressStep(QStringLiteral("Copying ref# %1").arg(company), total > 1 ? 100.0 * r / (total - 1) : 0);
        if (company <= 0) {
            m_notes << QStringLiteral("Quarterly figures of no migrated company were not copied");
            continue;
        }
        // The date of quarter 0, stored by QLN_CopyCompanies as 27 quarters after the first one;
        // quarter 27 below therefore falls on the source's first quarter.
        const QDate latestQ = dateOf(MapSourceID(QStringLiteral("LatestQYear"), sourceCompany));
        auto v = [&](int p) { return numberOr0(rows.atPosition(r, p)); };
        for (int q = 0; ok && q < 36; ++q) {
            // Quarters count backwards from 0, three months each. From 2006-12-31, quarter 3 is in
            // March 2006 and quarter 4 in December 2005, so they get the years 2006 and 2005.
            // Without a valid date the year is 0.
            const int year = latestQ.isValid() ? latestQ.addMonths(-3 * q).year() : 0;
            // The source runs from oldest to newest and the target the other way, so positions
            // fall as q rises: EPS of quarter 27 is at position 2 and of quarter 4 at position 25.
            // Sales, pre-tax and net income follow at steps of 24. Quarters 0 to 3 and 28 to 35
            // get a row without figures, which keeps 36 rows for a company.
            if (q >= 4 && q <= 27)
                ok = m_db.blnExecute(QStringLiteral("INSERT INTO Quarterly (CompanyID, Quarter, Year, EPS, Sales, "
                                                    "PretaxIncome, NetIncome) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                     {company, q, year, v(29 - q), v(53 - q), v(77 - q), v(101 - q)});
            else
                ok = m_db.blnExecute(QStringLiteral("INSERT INTO Quarterly (CompanyID, Quarter, Year) VALUES (?, ?, ?)"),
                                     {company, q, year});
        }
        // 72 months for every company, month 0 the latest price, whatever
        // month its fiscal year ends in.
        for (int m = 0; ok && m < 72; ++m)
            ok = m_db.blnExecute(QStringLiteral("INSERT INTO Monthly (CompanyID, Month, ClosingPrice) VALUES (?, ?, ?)"),
                                 {company, m, v(169 - m)});
    }
    progressEnd();
    return ok;
}

// --- Judgments ---------------------------------------------------------------

bool ZRDUpgrade::QLN_CopyKDFJudgment()
{
    // The older product keeps its judgments in the company row, so the company table is read a
    // second time. Each migrated company gets one JudgmentGraph row, one JudgmentAnalysis row and
    // five JudgmentFYN rows.
    SourceRows rows;
    if (!readSource(QStringLiteral("SELECT * FROM Company"), rows))
        return false;
    const qsizetype total = rows.count();
    if (total == 0)
        return true;
    progressStart(QStringLiteral("Copying KDF and FYN Judgment"));
    // Target column first, source column second. The insert statement and the values are both made
    // from this table in its order, so a pair can be added or removed here without touching
    // either.
    static const char *graphColumns[][2] = {
        {"sngEPSProjLabel1X", "EPSEndLabelLeft"}, {"sngEPSProjLabel1Y", "EPSEndLabelTop"},
        {"sngEPSProjLabel2X", "EPSProjLabelLeft"}, {"sngEPSProjLabel2Y", "EPSProjLabelTop"},
        {"sngRevProjLabel1X", "RevEndLabelLeft"}, {"sngRevProjLabel1Y", "RevEndLabelTop"},
        {"sngRevProjLabel2X", "RevProjLabelLeft"}, {"sngRevProjLabel2Y", "RevProjLabelTop"},
        {"sngRevTrendX1", "REVTrendLnX1"}, {"sngRevTrendY1", "REVTrendLnY1"}, {"sngRevTrendX2", "REVTrendLnX2"},
        {"sngRevTrendY2", "REVTrendLnY2"}, {"sngEPSTrendX1", "EPSTrendLnX1"}, {"sngEPSTrendY1", "EPSTrendLnY1"},
        {"sngEPSTrendX2", "EPSTrendLnX2"}, {"sngEPSTrendY2", "EPSTrendLnY2"}, {"sngRevProjY1", "RevProjLnY1"},
        {"sngRevProjY2", "RevProjLnY2"}, {"sngEPSProjY1", "EPSProjLnY1"}, {"sngEPSProjY2", "EPSProjLnY2"},
        {"sngFactorPrice52W", "Option4"}, {"sngFactorEPS", "Factor1"}, {"sngFactorPTI", "Factor2"},
        {"sngFactorRev", "Factor3"}};
    // The statement is the same for each company, so it is built once before the loop. The company
    // key goes first and the struck years last, and the values below must keep that order.
    QStringList graphNames{QStringLiteral("CompanyID")};
    for (const auto &c : graphColumns)
        graphNames << QString::fromLatin1(c[0]);
    graphNames << QStringLiteral("strYearStrike");
    const QString graphInsert = QStringLiteral("INSERT INTO JudgmentGraph (%1) VALUES (%2)")
                                    .arg(graphNames.join(QStringLiteral(", ")),
                                         QStringList(graphNames.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    bool ok = true;
    for (qsizetype r = 0; ok && r < total; ++r) {
        const qint32 company =
            MapSourceID(QStringLiteral("Company"), key(rows.at(r, QStringLiteral("CompanyID"))).value_or(0)).toInt();
        progressStep(QStringLiteral("Copying ... ") + QStringLiteral(" (") + text(rows.at(r, QStringLiteral("CoName")))
                         + QLatin1Char(')'),
                     100.0 * double(r + 1) / double(total));
        if (company <= 0) {
            // The relations refuse judgment rows of a company that is not there.
            m_notes << QStringLiteral("Judgments of no migrated company were not copied");
            continue;
        }
        // Unlike in QLN_CopyCompanies, a missing figure is written as 0 and not left to the
        // column's default.
        auto n = [&](const char *column) { return numberOr0(rows.at(r, QString::fromLatin1(column))); };
        QVariantList graph{company};
        for (const auto &c : graphColumns)
            graph << n(c[1]);
        // Option5 holds the struck years as a bit mask; a missing one becomes 0, which gives ten
        // zeros.
        graph << StrikeMaskToText(key(rows.at(r, QStringLiteral("Option5"))).value_or(0));
        // The next insert mixes fixed values with ten placeholders, so its values pair with the
        // question marks in order and not with the column list position by position: after the
        // company and three trend words come AltHiPE, AltLowPrice, Payout, AltLowPE, SelLowPrice
        // and SelHighPrice.
        ok = m_db.blnExecute(graphInsert, graph);
        // The selected low price pairs with the selected high price as the
        // forecast low and high of the zones.
        ok = ok
             && m_db.blnExecute(
                 QStringLiteral("INSERT INTO JudgmentAnalysis (CompanyID, strTrendROE, strTrendPTI, strTrendDebt2Eq, "
                                "sngAvgPEHigh, strPart2Strike, strPart3Strike, sngAvgLowPrice, sngAvgPayout, "
                                "sngAvgPELow, sngProjAvgLowPrice, sngProjPriceLow, sngProjAvgPEHigh, sngProjAvgPELow, "
                                "sngEstLowEPS, sngEPSEstHigh, sngEstHighPrice, sngRecentLow) "
                                "VALUES (?, ?, ?, ?, ?, '0', '0', ?, ?, ?, 0, ?, 0, 0, 0, 0, ?, 0)"),
                 {company, TrendSignsToWord(text(rows.at(r, QStringLiteral("TrendROE")))),
                  TrendSignsToWord(text(rows.at(r, QStringLiteral("TrendPTI")))),
                  TrendSignsToWord(text(rows.at(r, QStringLiteral("TrendDbtEq")))), n("AltHiPE"), n("AltLowPrice"),
                  n("Payout"), n("AltLowPE"), n("SelLowPrice"), n("SelHighPrice")});
        // Five guide years always, a missing value as 0, so year k stays
        // element k when read back.
        for (int k = 0; ok && k < 5; ++k) {
            // The source numbers these columns the other way round: year 0 reads AlertPE4, AvgPE4,
            // ZLow4 and ZHigh4, and year 4 reads those ending in 0.
            const QByteArray s = QByteArray::number(4 - k);
            // Each joined name is a temporary that lives until the end of this statement, and n
            // turns it into a QString during the call, so the pointer from constData() stays valid
            // long enough.
            ok = m_db.blnExecute(QStringLiteral("INSERT INTO JudgmentFYN (CompanyID, Year, HiPE, LowPE, BuyBelow, "
                                                "SellAbove) VALUES (?, ?, ?, ?, ?, ?)"),
                                 {company, k, n(("AlertPE" + s).constData()), n(("AvgPE" + s).constData()),
                                  n(("ZLow" + s).constData()), n(("ZHigh" + s).constData())});
        }
    }
    progressEnd();
    return ok;
}

// --- The run -----------------------------------------------------------------

bool ZRDUpgrade::CopyFromSourceDatabase(QStringList *failures)
{
    m_notes.clear();
    QStringList localFailures;
    // Lets the code below use one list whether or not the caller wants the failures. A caller's
    // list has to be empty on entry, because an entry already in it stops the run before the first
    // step and makes it return false.
    QStringList &fail = failures ? *failures : localFailures;
    if (!m_db.isOpen() || !m_src.isOpen()) {
        fail << QStringLiteral("The databases are not open.");
        return false;
    }
    // Covers the deletes, the added columns and all the steps. Each return before commit() leaves
    // the target as it was, so a failed step needs no clean-up of its own.
    ZRDDBTransaction transaction(m_db);
    if (!transaction.isActive()) {
        fail << m_db.errorDescription();
        return false;
    }
    // The document tables: their rows (and every child row) go.
    for (const char *table : {"Company", "Comparison", "Portfolio", "DOLMReport"})
        if (!m_db.blnExecute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))))
            fail << QStringLiteral("%1: %2").arg(QLatin1String(table), m_db.errorDescription());
    // The order matters. Support data comes first, as it adds the srcID columns that the copies
    // write; lookups come before companies, which store their keys; companies and portfolios come
    // before the rows that refer to them. A step moved ahead of one it needs would not fail but
    // drop rows or store 0 for the keys it cannot find.
    const std::pair<const char *, bool (ZRDUpgrade::*)()> steps[] = {
        {"support data", &ZRDUpgrade::QLN_ClearSupportData},
        {"currencies", &ZRDUpgrade::QLN_CopyCurrency},
        {"data sources", &ZRDUpgrade::QLN_CopyDataSource},
        {"exchanges", &ZRDUpgrade::QLN_CopyExchange},
        {"industries", &ZRDUpgrade::QLN_CopyIndustry},
        {"sectors", &ZRDUpgrade::QLN_CopySector},
        {"companies", &ZRDUpgrade::QLN_CopyCompanies},
        {"notes", &ZRDUpgrade::QLN_CopyNotes},
        {"portfolios", &ZRDUpgrade::QLN_CopyPortfolios},
        {"holdings", &ZRDUpgrade::QLN_CopyPortfolioItems},
        {"yearly figures", &ZRDUpgrade::QLN_CopyYearlyData},
        {"quarterly and monthly figures", &ZRDUpgrade::QLN_CopyQuarterly_MonthlyData},
        {"judgments", &ZRDUpgrade::QLN_CopyKDFJudgment},
    };
    for (const auto &[name, step] : steps) {
        // Also catches a failed delete above, so no step runs on tables that were not emptied; the
        // first failed step ends the run.
        if (!fail.isEmpty())
            break;
        m_src.blnExecute(QStringLiteral("SELECT 1")); // clears the source's last error
        if (!(this->*step)()) {
            // A step can fail on either connection. As the source's error was cleared before the
            // step, text here means the source failed; otherwise the target's error is reported.
            const QString sourceError = m_src.errorDescription();
            fail << QStringLiteral("%1: %2").arg(QLatin1String(name),
                                                  sourceError.isEmpty() ? m_db.errorDescription() : sourceError);
        }
    }
    if (!fail.isEmpty())
        return false;
    // A commit can itself fail; the run then counts as failed, with the target's error in the
    // list.
    if (!transaction.commit()) {
        fail << m_db.errorDescription();
        return false;
    }
    return true;
}
