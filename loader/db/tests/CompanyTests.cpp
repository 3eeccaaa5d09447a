// Loading and saving whole companies through a database file.

#include "zrdLoader.h"

#include "ZRDClock.h"
#include "ZRDCompany.h"
#include "mdlKDFMisc.h"
#include "zrdLoaderSql.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QSet>
#include <QTemporaryDir>

namespace {

using Names = QSet<QByteArray>;

// Any character but '1' reads as false, and the result is as long as the text: flags("01") gives
// two entries, flags("100011") six. Tests use this to build arrays shorter or longer than the
// stored form.
QVector<bool> flags(const char *text)
{
    QVector<bool> v;
    for (const char *c = text; *c; ++c)
        v.append(*c == '1');
    return v;
}

// Sets every member of a record (but those in skip) to a value that differs
// from its default and from the other members, by the record's properties.
template <class R>
void fillRecord(R &record, int &seed, const Names &skip = {})
{
    // Walks the Qt properties the record class declares itself, since propertyOffset() skips
    // inherited ones. A member that is not a property is neither filled here nor compared by
    // expectSameRecord.
    const QMetaObject &meta = R::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        // Enum members keep their defaults. Skipping comes before seed++, so a skipped member uses
        // up no seed and the values of the later members do not depend on it.
        if (skip.contains(p.name()) || p.isEnumType())
            continue;
        const QVariant current = p.readOnGadget(&record);
        // The seed is the caller's variable and runs on from record to record, so a value that
        // lands in the wrong member or the wrong record shows up as a difference.
        const int s = seed++;
        QVariant value;
        switch (p.metaType().id()) {
        case QMetaType::Float:
            // A quarter is exact in binary, so the number comes back from the database equal to
            // the last bit. The double arrays below use steps of 0.5 and 0.125 for the same
            // reason.
            value = float(s) + 0.25f;
            break;
        case QMetaType::Int: {
            // One digit: the stock report keeps its choices as digits.
            int v = s % 9 + 1;
            // The value must differ from the default, or a member that was never stored would
            // still compare equal. With seed 1 and a default of 2, v starts as 2 and becomes 3; a
            // 9 wraps to 1. Values repeat after nine seeds.
            if (v == current.toInt())
                v = v % 9 + 1;
            value = v;
            break;
        }
        case QMetaType::Bool:
            // With two values to choose from, the opposite of the default is the one that proves
            // the member was stored.
            value = !current.toBool();
            break;
        case QMetaType::QString:
            // The apostrophe would end an SQL string literal early, so each text also checks that
            // values reach the database as bound data.
            value = QStringLiteral("text %1 it's").arg(s);
            break;
        case QMetaType::QDateTime:
            // One week per seed, at midnight: seed 2 gives 2001-01-15.
            value = QDateTime(QDate(2001, 1, 1).addDays(s * 7), QTime(0, 0));
            break;
        default:
            // Container types have no built-in type id to use as a case label, so they are told
            // apart by comparing meta types. Each array keeps the length it has in the record and
            // only its elements change; an empty array stays empty.
            if (p.metaType() == QMetaType::fromType<QVector<double>>()) {
                QVector<double> v = current.value<QVector<double>>();
                for (int j = 0; j < v.size(); ++j)
                    v[j] = s + j * 0.5 + 0.125;
                value = QVariant::fromValue(v);
            } else if (p.metaType() == QMetaType::fromType<QVector<bool>>()) {
                QVector<bool> v = current.value<QVector<bool>>();
                // Every third flag is set, shifted by the seed: seed 1 sets positions 2, 5, 8 and
                // so on, seed 2 sets 1, 4, 7. Neighbouring arrays therefore differ.
                for (int j = 0; j < v.size(); ++j)
                    v[j] = (j + s) % 3 == 0;
                value = QVariant::fromValue(v);
            } else if (p.metaType() == QMetaType::fromType<QVector<QDateTime>>()) {
                QVector<QDateTime> v = current.value<QVector<QDateTime>>();
                // Positions 1, 5, 9 and so on stay invalid, so the round trip covers missing dates
                // between real ones. The others lie 91 days apart per position.
                for (int j = 0; j < v.size(); ++j)
                    v[j] = j % 4 == 1 ? QDateTime() : QDateTime(QDate(1990, 1, 1).addDays(s + 91 * j), QTime(0, 0));
                value = QVariant::fromValue(v);
            } else {
                // A property of a new type fails the test here instead of keeping its default
                // unnoticed. The continue belongs to the for loop, so the remaining members are
                // still filled.
                ADD_FAILURE() << "no filler for " << p.name();
                continue;
            }
        }
        // A fatal assertion leaves just this function, which is why it returns void; the test that
        // called it goes on with a partly filled record.
        ASSERT_TRUE(p.writeOnGadget(&record, value)) << p.name();
    }
}

// Compares property by property with EXPECT, so one run reports all differing members by name.
// Enum members, which fillRecord leaves alone, are compared too unless they are in skip.
template <class R>
void expectSameRecord(const R &expected, const R &actual, const char *what, const Names &skip = {})
{
    const QMetaObject &meta = R::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        if (skip.contains(p.name()))
            continue;
        EXPECT_EQ(p.readOnGadget(&expected), p.readOnGadget(&actual))
            << what << "." << p.name() << ": " << p.readOnGadget(&expected).toString().toStdString() << " / "
            << p.readOnGadget(&actual).toString().toStdString();
    }
}

// Members a save does not keep in the given edition.
struct EditionSkips
{
    // Left out of the comparison in both editions; skipsOf adds to the other sets but never to
    // this one.
    Names company{"sngEPSMinProjGrRate"};
    Names option;
    Names graph;
    Names analysis;
    bool assessment = false; // stored and compared
    bool mainForms = false;  // check list and stock report stored and compared
};

// Edition 0 stores the check list and stock report but not the assessment; any other value means
// the reverse. The sets name single members that edition 0 does not bring back, while the two
// flags switch whole records.
EditionSkips skipsOf(qint32 edition)
{
    EditionSkips s;
    if (edition == 0) {
        s.option = {"blnEPSMinProjLine"};
        s.graph = {"sngEPSMinProjY1", "sngEPSMinProjY2"};
        s.analysis = {"sngIndusAvgPTI",     "sngIndusAvgROE",  "sngIndusAvgDebt2Eq", "sngEPSMinEstHigh",
                      "sngEstMinHighPrice", "sngSelHighPrice", "sngSelLowPrice"};
        s.mainForms = true;
    } else {
        s.assessment = true;
    }
    return s;
}

// Gives each test a new database file in its own temporary directory with the lookup lists already
// filled. The helpers check stored rows with plain SQL, so a save can be judged without relying on
// the load.
class CompanyDbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(loader.Access_blnOpenDatabase(dir.filePath("Tessel.db"), ZRDDB::OpenMode::CreateIfMissing))
            << loader.lastError().toStdString();
        // The order counts: LookupNamesBecomeIDsAndBack expects "Utilities" to be sector 1, the
        // one a company without a sector is filed under.
        for (const char *s : {"Utilities", "Technology"})
            ASSERT_TRUE(loader.Access_AddSector(s));
        ASSERT_TRUE(loader.Access_AddExchange("NYSE"));
        ASSERT_TRUE(loader.Access_AddExchange("TSX"));
        ASSERT_TRUE(loader.Access_AddDataSource("Own data"));
        ASSERT_TRUE(loader.Access_AddIndustry("Software"));
    }

    ZRDDB &db() { return loader.database(); }

    // Returns the first cell of the first row as a whole number, so it serves for keys, sums and
    // lengths as well as counts. A failed statement is reported without stopping the test.
    qint32 count(const QString &sql, const QVariantList &binds = {})
    {
        QStringList fields;
        ZRDDBData data;
        EXPECT_TRUE(db().blnExecute(sql, binds, fields, data)) << db().strErr().toStdString();
        return zrdLoaderSql::CellLong(zrdLoaderSql::Cell(data, 0, 0));
    }

    // The assertion ends this helper and not the calling test, so a refused statement marks the
    // test as failed while its later lines still run.
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        ASSERT_TRUE(db().blnExecute(sql, binds)) << sql.toStdString() << db().strErr().toStdString();
    }

    // Rows the company has in each of its tables.
    QVector<qint32> rowCounts(qint32 id)
    {
        // The order of the tables is a contract with the tests: they compare whole lists and use
        // mid(8) for the last six, from JudgmentGraph to JudgmentAssessment. A table added in the
        // middle shifts both.
        QVector<qint32> counts;
        for (const char *t : {"Company", "Notes", "Options", "Yearly", "Quarterly", "Monthly", "JudgmentFYN",
                              "JudgmentDOLM", "JudgmentGraph", "JudgmentAnalysis", "JudgmentCheckList",
                              "JudgmentStockReport", "JudgmentPrefProc", "JudgmentAssessment"})
            counts.append(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CompanyID=?").arg(t), {id}));
        return counts;
    }

    // A company with every member set to a value of its own.
    ZRDCompanyPtr fullCompany()
    {
        auto c = std::make_shared<ZRDCompany>();
        // Starts at 1 on each call, so two companies made here hold equal values and differ just
        // where a test changes them.
        int seed = 1;
        // The save assigns the key, and the four names must be entries of the lists filled in
        // SetUp, because a made-up exchange, for instance, would load as empty.
        fillRecord(*c, seed, {"lngCompanyID", "strSector", "strExchange", "strIndustry", "strDataSource"});
        c->strSector = "Technology";
        c->strExchange = "NYSE";
        c->strIndustry = "Software";
        c->strDataSource = "Own data";
        // The guide never starts before the year after the last fiscal year.
        c->intLatestFYNFY = c->datLastFY.date().year() + 3;
        // Puts a line break inside the notes, which the generated one-line texts do not cover.
        c->strNotes = "first line\r\nsecond line";
        // Created before the fillRecord call below that dereferences it.
        c->vntJAssessment = std::make_shared<ZRDJAssessment>();
        fillRecord(*c->vntJGraph, seed);
        fillRecord(*c->vntJAnalysis, seed);
        fillRecord(*c->vntJKDR, seed);
        fillRecord(*c->vntJVNL, seed);
        fillRecord(*c->vntJPrefProc, seed);
        fillRecord(*c->vntJAssessment, seed);
        fillRecord(*c->vntJFYN, seed);
        fillRecord(*c->vntOption, seed);
        // The key of a review graph row comes from the database, so it keeps its default here and
        // is left out when the graphs are compared.
        for (const ZRDJDOLMPtr &g : c->vntJDOLM)
            fillRecord(*g, seed, {"lngJudgmentDOLMID"});
        return c;
    }

    // Compares the company's own members and then each record it points to, leaving out what the
    // edition does not keep. The assertions inside end just this helper.
    void expectSameCompany(const ZRDCompany &expected, const ZRDCompany &actual, qint32 edition)
    {
        const EditionSkips s = skipsOf(edition);
        expectSameRecord(expected, actual, "company", s.company);
        expectSameRecord(*expected.vntJGraph, *actual.vntJGraph, "graph", s.graph);
        expectSameRecord(*expected.vntJAnalysis, *actual.vntJAnalysis, "analysis", s.analysis);
        expectSameRecord(*expected.vntJPrefProc, *actual.vntJPrefProc, "prefproc");
        expectSameRecord(*expected.vntJFYN, *actual.vntJFYN, "guide");
        expectSameRecord(*expected.vntOption, *actual.vntOption, "option", s.option);
        // Checked first, because the loop indexes both lists by the expected size.
        ASSERT_EQ(actual.vntJDOLM.size(), expected.vntJDOLM.size());
        for (int i = 0; i < expected.vntJDOLM.size(); ++i)
            expectSameRecord(*expected.vntJDOLM[i], *actual.vntJDOLM[i], "review graph", {"lngJudgmentDOLMID"});
        // All three objects must exist after a load in either edition, including the ones that
        // edition does not store; they are dereferenced below.
        ASSERT_TRUE(actual.vntJKDR && actual.vntJVNL && actual.vntJAssessment);
        if (s.mainForms) {
            expectSameRecord(*expected.vntJKDR, *actual.vntJKDR, "stock report");
            expectSameRecord(*expected.vntJVNL, *actual.vntJVNL, "check list");
        } else {
            // The sibling edition does not keep them: a load gives defaults.
            expectSameRecord(ZRDJReport(), *actual.vntJKDR, "stock report");
            expectSameRecord(ZRDJCheckList(), *actual.vntJVNL, "check list");
        }
        // Edition 0 saves no assessment row, so its load must yield the class defaults even though
        // fullCompany filled every value.
        if (s.assessment)
            expectSameRecord(*expected.vntJAssessment, *actual.vntJAssessment, "assessment");
        else
            expectSameRecord(ZRDJAssessment(), *actual.vntJAssessment, "assessment");
    }

    ZRDFixedClock clock{QDate(2024, 3, 15)};
    // Declared before the loader, so it is destroyed after it: the loader is gone by the time the
    // directory and the database file are removed.
    QTemporaryDir dir;
    zrdLoader loader;
};

// Adds the edition number as a test parameter to the fixture. Each value runs with a new fixture
// object and so with an empty database.
class CompanyRoundTrip : public CompanyDbTest, public ::testing::WithParamInterface<qint32>
{
};

// Saves a full company, loads it into a new record, then changes and saves it again. Row counts
// and keys are checked beside the values, so rows that were duplicated or replaced do not go
// unnoticed.
TEST_P(CompanyRoundTrip, EveryMemberSurvivesSaveAndLoad)
{
    const qint32 edition = GetParam();
    loader.setProgramPlatform(edition);
    // SetUp opened the file before the edition was chosen, so it is opened again now that
    // setProgramPlatform has run. The file exists by then, so no create mode is passed.
    ASSERT_TRUE(loader.Access_blnOpenDatabase(dir.filePath("Tessel.db")));

    ZRDCompanyPtr saved = fullCompany();
    ASSERT_TRUE(loader.Access_Update(*saved)) << loader.lastError().toStdString();
    ASSERT_GT(saved->lngCompanyID, 0);
    // Names are handed back as names.
    EXPECT_EQ(saved->strExchange, "NYSE");
    // Both lists follow the table order of rowCounts: 10 years, 36 quarters, 72 months, 5 guide
    // rows, 4 review graphs. They differ in the check list and stock report (1, 1 or 0, 0) and the
    // final assessment (0 or 1).
    const QVector<qint32> main{1, 1, 1, 10, 36, 72, 5, 4, 1, 1, 1, 1, 1, 0};
    const QVector<qint32> sibling{1, 1, 1, 10, 36, 72, 5, 4, 1, 1, 0, 0, 1, 1};
    EXPECT_EQ(rowCounts(saved->lngCompanyID), edition == 0 ? main : sibling);

    ZRDCompany loaded;
    ASSERT_TRUE(loader.Access_Get(saved->lngCompanyID, {}, {}, loaded)) << loader.lastError().toStdString();
    expectSameCompany(*saved, loaded, edition);

    // A second save rewrites the same rows and adds none.
    QVector<qint32> keysBefore;
    // Keys are taken from the loaded company, since that is the record saved next; they must be
    // the same, in the same order, after the second save.
    for (const ZRDJDOLMPtr &g : loaded.vntJDOLM)
        keysBefore.append(g->lngJudgmentDOLMID);
    const qint32 yearlyKey = count("SELECT MIN(YearlyID) FROM Yearly WHERE CompanyID=?", {saved->lngCompanyID});
    // One change each in the company row, a history table and a judgement table, so the second
    // save has to update all three kinds.
    loaded.strName = "Renamed";
    loaded.vntYEPS[9] = 99.5;
    loaded.vntJGraph->sngFactorEPS = 7.5f;
    ASSERT_TRUE(loader.Access_Update(loaded));
    EXPECT_EQ(loaded.lngCompanyID, saved->lngCompanyID);
    EXPECT_EQ(rowCounts(saved->lngCompanyID), edition == 0 ? main : sibling);
    EXPECT_EQ(count("SELECT MIN(YearlyID) FROM Yearly WHERE CompanyID=?", {saved->lngCompanyID}), yearlyKey);

    // A new record, so nothing left over from the first load can make the comparison pass.
    ZRDCompany again;
    ASSERT_TRUE(loader.Access_Get(saved->lngCompanyID, {}, {}, again));
    expectSameCompany(loaded, again, edition);
    for (int i = 0; i < again.vntJDOLM.size(); ++i)
        EXPECT_EQ(again.vntJDOLM[i]->lngJudgmentDOLMID, keysBefore[i]);
}

INSTANTIATE_TEST_SUITE_P(Editions, CompanyRoundTrip, ::testing::Values(0, 1));

// A save is all or nothing. It is made to fail once for a stored company and once for a new one,
// and afterwards the stored company must load unchanged and no extra row may exist.
TEST_F(CompanyDbTest, FailedSaveLeavesStoredCompanyAndKey)
{
    ZRDCompanyPtr stored = fullCompany();
    ASSERT_TRUE(loader.Access_Update(*stored));
    const qint32 id = stored->lngCompanyID;
    const qint32 companies = count("SELECT COUNT(*) FROM Company");

    // The database refuses a statement late in the save, after the Company,
    // history and first judgement rows were written.
    exec("CREATE TRIGGER refuse_update BEFORE UPDATE ON JudgmentGraph BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Two triggers are needed because a stored company has its JudgmentGraph row updated, while a
    // new company has it inserted.
    exec("CREATE TRIGGER refuse_insert BEFORE INSERT ON JudgmentGraph BEGIN SELECT RAISE(ABORT, 'refused'); END");

    struct Case
    {
        const char *what;
        qint32 key; // the key the record holds when saved
    };
    for (const Case &c : {Case{"stored company", id}, Case{"new company", 0}}) {
        SCOPED_TRACE(c.what);
        ZRDCompanyPtr changed = fullCompany();
        changed->lngCompanyID = c.key;
        changed->strName = "Changed";
        // Values in tables written before the refused statement; they would show up in the load
        // below if the save were not rolled back as a whole.
        changed->vntYEPS[0] = 123.5;
        changed->vntMPrice[71] = 4.5;
        EXPECT_FALSE(loader.Access_Update(*changed));
        // The record gets back the key it came with. For the new company that is 0: a key left
        // over from the rolled-back insert would name a row that does not exist.
        EXPECT_EQ(changed->lngCompanyID, c.key);
        // The exchange must read as a name again after a failure too, not as the ID it is stored
        // under.
        EXPECT_EQ(changed->strExchange, "NYSE");
        EXPECT_TRUE(loader.lastError().contains("refused")) << loader.lastError().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM Company"), companies);
    }

    ZRDCompany loaded;
    ASSERT_TRUE(loader.Access_Get(id, {}, {}, loaded));
    expectSameCompany(*stored, loaded, 0);

    // Once the database takes it again, the new company is stored once.
    exec("DROP TRIGGER refuse_update");
    exec("DROP TRIGGER refuse_insert");
    ZRDCompanyPtr fresh = fullCompany();
    ASSERT_TRUE(loader.Access_Update(*fresh));
    // One stored company plus this one makes 2. A row left by the failed attempt would make it 3.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Company"), companies + 1);
}

// A key without a row fails the save and is reset to 0, unlike the refused save above, which
// leaves the key alone. The same record can then be saved again and becomes a new company.
TEST_F(CompanyDbTest, SaveOfCompanyWhoseRowHasGone)
{
    ZRDCompanyPtr company = fullCompany();
    company->lngCompanyID = 4711;
    EXPECT_FALSE(loader.Access_Update(*company));
    // The key named nothing: the next save stores the company as new.
    EXPECT_EQ(company->lngCompanyID, 0);
    // The failed attempt must leave nothing behind, neither a company row nor history rows under
    // the unknown key.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Company"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Yearly"), 0);
    ASSERT_TRUE(loader.Access_Update(*company));
    EXPECT_GT(company->lngCompanyID, 0);
}

// Passing false as the second argument saves the company data and leaves the judgement rows alone.
TEST_F(CompanyDbTest, SaveWithoutJudgmentsKeepsStoredJudgments)
{
    ZRDCompanyPtr stored = fullCompany();
    ASSERT_TRUE(loader.Access_Update(*stored));
    const float factor = stored->vntJGraph->sngFactorEPS;

    ZRDCompany changed;
    ASSERT_TRUE(loader.Access_Get(stored->lngCompanyID, {}, {}, changed));
    changed.strName = "Updated from a data file";
    // Changed in memory to a value that differs from the stored one; otherwise a save that wrote
    // judgements by mistake would go unnoticed.
    changed.vntJGraph->sngFactorEPS = factor + 1;
    ASSERT_TRUE(loader.Access_Update(changed, false));

    ZRDCompany loaded;
    ASSERT_TRUE(loader.Access_Get(stored->lngCompanyID, {}, {}, loaded));
    EXPECT_EQ(loaded.strName, "Updated from a data file");
    EXPECT_EQ(loaded.vntJGraph->sngFactorEPS, factor);

    // A new company saved without judgements has no judgement rows.
    ZRDCompany bare;
    ASSERT_TRUE(loader.Access_Update(bare, false));
    // The last six tables of rowCounts, from JudgmentGraph on. The guide and review graph tables,
    // at positions 6 and 7, are not part of this check.
    EXPECT_EQ(rowCounts(bare.lngCompanyID).mid(8), QVector<qint32>(6, 0));
}

TEST_F(CompanyDbTest, FailedLoadHandsBackNoKey)
{
    ZRDCompanyPtr stored = fullCompany();
    ASSERT_TRUE(loader.Access_Update(*stored));
    // Without this table a load that has found the company row still fails on one of its
    // judgements.
    exec("DROP TABLE JudgmentPrefProc");

    ZRDCompany target;
    target.strName = "Before";
    EXPECT_FALSE(loader.Access_Get(stored->lngCompanyID, {}, {}, target));
    EXPECT_EQ(target.lngCompanyID, 0);
    // Nothing of the half-read company reaches the record.
    EXPECT_EQ(target.strName, "Before");
    EXPECT_FALSE(loader.lastError().isEmpty());
}

// With ID 0 the company is looked up by symbol and exchange, and the exchange matches in any
// letter case. A lookup that finds nothing sets the key to 0 and leaves the rest of the record as
// it was.
TEST_F(CompanyDbTest, LoadBySymbolAndExchangeReadsEveryTable)
{
    ZRDCompanyPtr stored = fullCompany();
    stored->strSymbol = "ACME";
    ASSERT_TRUE(loader.Access_Update(*stored));

    ZRDCompany byName;
    ASSERT_TRUE(loader.Access_Get(0, "ACME", "nyse", byName));
    EXPECT_EQ(byName.lngCompanyID, stored->lngCompanyID);
    expectSameCompany(*stored, byName, 0);

    struct Case
    {
        qint32 id;
        const char *symbol;
        const char *exchange;
    };
    // In turn: no symbol, no exchange, an exchange that is not in the list, a listed exchange the
    // company is not on, and an unknown ID. The last shows that a given ID decides alone, with no
    // fallback to a matching symbol and exchange.
    for (const Case &c : {Case{0, "", "NYSE"}, Case{0, "ACME", ""}, Case{0, "ACME", "Nowhere"}, Case{0, "ACME", "TSX"},
                          Case{9999, "ACME", "NYSE"}}) {
        SCOPED_TRACE(std::string(c.symbol) + "/" + c.exchange);
        ZRDCompany none;
        // Starts at 5 so that the 0 expected below proves the key was reset.
        none.lngCompanyID = 5;
        none.strName = "untouched";
        EXPECT_FALSE(loader.Access_Get(c.id, c.symbol, c.exchange, none));
        EXPECT_EQ(none.lngCompanyID, 0);
        EXPECT_EQ(none.strName, "untouched");
    }
}

TEST_F(CompanyDbTest, NullCellsLoadAsDefaults)
{
    // A row as an upgraded database holds it: most columns NULL, and the
    // quarter rows a schema upgrade appends with nothing but their position.
    exec("INSERT INTO Company (strName, datLastFY) VALUES ('Old Co', '2005-12-31 00:00:00')");
    // Read straight after the company insert, because the inserts below change what the last key
    // is.
    const qint32 id = qint32(db().lastInsertId());
    for (int q = 0; q < 24; ++q)
        exec("INSERT INTO Quarterly (CompanyID, Quarter, Year, EPS) VALUES (?, ?, 2005, ?)", {id, q, q + 0.5});
    // EPS is not named, so it is NULL in these rows; quarter 30 must load as 0.0.
    for (int q = 24; q < 36; ++q)
        exec("INSERT INTO Quarterly (CompanyID, Quarter, Year) VALUES (?, ?, 1999)", {id, q});
    // Ex-dividend texts that are no date.
    exec("UPDATE Quarterly SET ExDividend='' WHERE CompanyID=? AND Quarter=1", {id});
    exec("UPDATE Quarterly SET ExDividend='soon' WHERE CompanyID=? AND Quarter=2", {id});
    exec("UPDATE Quarterly SET ExDividend='2005-02-14 00:00:00' WHERE CompanyID=? AND Quarter=3", {id});
    // Two years instead of ten: 2005 loads at position 0, its NULL EPS as 0.0, and 2004 at
    // position 1 with 2.5.
    exec("INSERT INTO Yearly (CompanyID, Year, EPS) VALUES (?, 2005, NULL), (?, 2004, 2.5)", {id, id});
    exec("INSERT INTO Options (CompanyID, intUnit) VALUES (?, 3)", {id});
    exec("INSERT INTO JudgmentGraph (CompanyID, sngFactorEPS) VALUES (?, 2.5)", {id});
    // The choices are packed one character each: '1' and '2' load as 1 and 2, while 'x' is no
    // digit and gives 0, as do the checks on intKDR0b, 0c and 0d below.
    exec("INSERT INTO JudgmentStockReport (CompanyID, strKDR0GAP, sngKDR8b) VALUES (?, '12x', NULL)", {id});

    ZRDCompany loaded;
    loaded.sngCurPrice = 77; // from an earlier company: must not survive
    // The class default is 2, so the 2 expected after the load shows that a NULL column resets the
    // member instead of leaving the old 0.
    loaded.vntOption->intPEMethod = 0;
    ASSERT_TRUE(loader.Access_Get(id, {}, {}, loaded)) << loader.lastError().toStdString();
    EXPECT_EQ(loaded.lngCompanyID, id);
    EXPECT_EQ(loaded.strName, "Old Co");
    EXPECT_EQ(loaded.sngCurPrice, 0.0f);
    EXPECT_EQ(loaded.strSymbol, "");
    EXPECT_EQ(loaded.strSector, "");
    // The guide starts the year after the last fiscal year; the monthly
    // prices end in the December after it.
    EXPECT_EQ(loaded.intLatestFYNFY, 2006);
    EXPECT_EQ(loaded.datLatestMData, QDateTime(QDate(2006, 12, 31), QTime(0, 0)));
    // Options: the stored unit, class defaults elsewhere.
    EXPECT_EQ(loaded.vntOption->intUnit, 3);
    EXPECT_EQ(loaded.vntOption->intPEMethod, 2);
    EXPECT_TRUE(loaded.vntOption->blnBookVal);

    ASSERT_EQ(loaded.vntQEPS.size(), 36);
    EXPECT_EQ(loaded.vntQEPS[23], 23.5);
    EXPECT_EQ(loaded.vntQEPS[30], 0.0);
    // Quarter 1 holds an empty text, quarter 2 the text 'soon' and quarter 30 NULL; all three must
    // load as an invalid date.
    for (int q : {1, 2, 30})
        EXPECT_FALSE(loaded.vntQExDiv[q].isValid()) << q;
    EXPECT_EQ(loaded.vntQExDiv[3], QDateTime(QDate(2005, 2, 14), QTime(0, 0)));
    ASSERT_EQ(loaded.vntYEPS.size(), 10);
    EXPECT_EQ(loaded.vntYEPS[0], 0.0);
    EXPECT_EQ(loaded.vntYEPS[1], 2.5);
    // The company has no Monthly rows at all, yet the array comes back at full length.
    EXPECT_EQ(loaded.vntMPrice.size(), 72);

    EXPECT_EQ(loaded.vntJGraph->sngFactorEPS, 2.5f);
    EXPECT_EQ(loaded.vntJGraph->vntStrike, QVector<bool>(10, false));
    EXPECT_EQ(loaded.vntJKDR->intKDR0b, 1);
    EXPECT_EQ(loaded.vntJKDR->intKDR0c, 2);
    EXPECT_EQ(loaded.vntJKDR->intKDR0d, 0);
    EXPECT_EQ(loaded.vntJKDR->sngKDR8b, 0.0f);
    EXPECT_EQ(loaded.vntJAnalysis->intLeadPeriod, 4);

    // Saved again, the company gets full row sets: nothing is lost.
    loaded.vntQEPS[35] = 35.5;
    ASSERT_TRUE(loader.Access_Update(loaded)) << loader.lastError().toStdString();
    // Two yearly rows existed, so the save adds the missing eight. The 36 quarterly rows were
    // complete and must stay 36.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Yearly WHERE CompanyID=?", {id}), 10);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Quarterly WHERE CompanyID=?", {id}), 36);
}

TEST_F(CompanyDbTest, FileWithoutSomeColumnsStillLoads)
{
    // A file of an older schema lacks columns the statements name: the
    // load reads what the file has and gives the rest their defaults.
    ZRDCompanyPtr stored = fullCompany();
    ASSERT_TRUE(loader.Access_Update(*stored));
    exec("ALTER TABLE Company DROP COLUMN strVLTimeliness");
    exec("ALTER TABLE JudgmentGraph DROP COLUMN sngFactorRev");
    exec("ALTER TABLE Quarterly DROP COLUMN Depreciation");

    ZRDCompany loaded;
    // Set beforehand so that the empty text below shows the member was reset although the file has
    // no such column.
    loaded.strVLTimeliness = "from an earlier company";
    ASSERT_TRUE(loader.Access_Get(stored->lngCompanyID, {}, {}, loaded)) << loader.lastError().toStdString();
    EXPECT_EQ(loaded.strVLTimeliness, "");
    EXPECT_EQ(loaded.strName, stored->strName);
    EXPECT_EQ(loaded.vntJGraph->sngFactorRev, ZRDJGraph().sngFactorRev);
    EXPECT_EQ(loaded.vntJGraph->sngFactorEPS, stored->vntJGraph->sngFactorEPS);
    EXPECT_EQ(loaded.vntQDeprec, QVector<double>(ZRDCompany::QuarterCount, 0.0));
    // EPS sits in the same table as the dropped column; equal values show that the remaining
    // columns were still matched to the right members.
    EXPECT_EQ(loaded.vntQEPS, stored->vntQEPS);
}

// The member whose row is missing gets class defaults, replacing the old tax rate of 44, while the
// other judgements load as stored.
TEST_F(CompanyDbTest, MissingJudgmentRowDefaultsOnlyItsOwnMember)
{
    ZRDCompanyPtr stored = fullCompany();
    ASSERT_TRUE(loader.Access_Update(*stored));
    exec("DELETE FROM JudgmentPrefProc WHERE CompanyID=?", {stored->lngCompanyID});

    ZRDCompany loaded;
    loaded.vntJPrefProc->sngTaxRate = 44; // from an earlier company
    ASSERT_TRUE(loader.Access_Get(stored->lngCompanyID, {}, {}, loaded));
    expectSameRecord(ZRDJPrefProc(), *loaded.vntJPrefProc, "prefproc");
    expectSameRecord(*stored->vntJGraph, *loaded.vntJGraph, "graph", skipsOf(0).graph);
    expectSameRecord(*stored->vntJKDR, *loaded.vntJKDR, "stock report");
    expectSameRecord(*stored->vntJVNL, *loaded.vntJVNL, "check list");

    // The next save adds the missing row and keeps the others.
    ASSERT_TRUE(loader.Access_Update(loaded));
    // The fifth number is the JudgmentPrefProc row that was added again; the last stays 0 because
    // edition 0 stores no assessment.
    EXPECT_EQ(rowCounts(stored->lngCompanyID).mid(8), (QVector<qint32>{1, 1, 1, 1, 1, 0}));
}

// Arrays may be shorter than their table. The load pads them with zeros or invalid dates to full
// length: 3 years become 10, one month becomes 72, and an empty quarter array becomes 36 zeros.
TEST_F(CompanyDbTest, ShortArraysAreSavedAndLoadPadded)
{
    ZRDCompany company;
    company.strName = "Short";
    company.vntYEPS = {1.5, 2.5, 3.5};
    company.vntMPrice = {10.25};
    company.vntQSales.clear();
    company.vntQExDiv = {QDateTime(QDate(2023, 11, 2), QTime(0, 0))};
    company.vntJFYN->vntHiPE = {20.5};
    company.vntJDOLM.resize(2);
    ASSERT_TRUE(loader.Access_Update(company)) << loader.lastError().toStdString();

    ZRDCompany loaded;
    ASSERT_TRUE(loader.Access_Get(company.lngCompanyID, {}, {}, loaded));
    EXPECT_EQ(loaded.vntYEPS, (QVector<double>{1.5, 2.5, 3.5, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(loaded.vntMPrice.size(), 72);
    EXPECT_EQ(loaded.vntMPrice[0], 10.25);
    EXPECT_EQ(loaded.vntQSales, QVector<double>(36, 0.0));
    ASSERT_EQ(loaded.vntQExDiv.size(), 36);
    EXPECT_EQ(loaded.vntQExDiv[0], company.vntQExDiv[0]);
    EXPECT_FALSE(loaded.vntQExDiv[1].isValid());
    EXPECT_EQ(loaded.vntJFYN->vntHiPE, (QVector<double>{20.5, 0, 0, 0, 0}));
    // Review graphs are stored one row per entry, so a list cut to two gives two rows and not the
    // usual four.
    EXPECT_EQ(count("SELECT COUNT(*) FROM JudgmentDOLM WHERE CompanyID=?", {company.lngCompanyID}), 2);
}

// The save must find a history row by its Quarter or Month and not by counting up from the first
// key. The test therefore gives the company rows whose keys have gaps and rows whose keys run
// backwards.
TEST_F(CompanyDbTest, RowsAddressedByPositionNotByKeyArithmetic)
{
    ZRDCompany company;
    company.strName = "Gaps";
    ASSERT_TRUE(loader.Access_Update(company));
    const qint32 id = company.lngCompanyID;
    ZRDCompany other;
    other.strName = "Other";

    // Quarters 24 to 35 come back later, with keys far from the others and
    // another company's rows between (as a schema upgrade appends them), and
    // the monthly rows arrive in reverse key order.
    exec("DELETE FROM Quarterly WHERE CompanyID=? AND Quarter >= 24", {id});
    // Saved between the delete and the inserts, so the other company's rows take the keys in the
    // gap.
    ASSERT_TRUE(loader.Access_Update(other));
    for (int q = 24; q < 36; ++q)
        exec("INSERT INTO Quarterly (CompanyID, Quarter, Year) VALUES (?, ?, 2010)", {id, q});
    exec("DELETE FROM Monthly WHERE CompanyID=?", {id});
    // Month 71 gets the lowest key. A save that counted from there would write the price 105,
    // meant for month 5, to month 66.
    for (int m = 71; m >= 0; --m)
        exec("INSERT INTO Monthly (CompanyID, Month, ClosingPrice) VALUES (?, ?, 0)", {id, m});

    // Each value encodes its position, so a misplaced one can be recognised: quarter 30 holds 30.5
    // and month 5 holds 105.
    for (int i = 0; i < 36; ++i)
        company.vntQEPS[i] = i + 0.5;
    for (int i = 0; i < 72; ++i)
        company.vntMPrice[i] = 100 + i;
    ASSERT_TRUE(loader.Access_Update(company)) << loader.lastError().toStdString();

    EXPECT_EQ(count("SELECT COUNT(*) FROM Quarterly WHERE CompanyID=?", {id}), 36);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Monthly WHERE CompanyID=?", {id}), 72);
    // count returns whole numbers, so EPS is multiplied by ten to keep the half: 30.5 becomes 305.
    EXPECT_EQ(count("SELECT EPS * 10 FROM Quarterly WHERE CompanyID=? AND Quarter=30", {id}), 305);
    EXPECT_EQ(count("SELECT ClosingPrice FROM Monthly WHERE CompanyID=? AND Month=5", {id}), 105);
    // The other company's rows are untouched.
    EXPECT_EQ(count("SELECT SUM(EPS) FROM Quarterly WHERE CompanyID=?", {other.lngCompanyID}), 0);

    ZRDCompany loaded;
    ASSERT_TRUE(loader.Access_Get(id, {}, {}, loaded));
    EXPECT_EQ(loaded.vntQEPS, company.vntQEPS);
    EXPECT_EQ(loaded.vntMPrice, company.vntMPrice);
}

// Sends difficult texts through the company row, the notes, the options and three judgement
// tables: quotes, SQL fragments, placeholders, line breaks and characters beyond Latin-1.
TEST_F(CompanyDbTest, TextsAreStoredAsTyped)
{
    const QStringList texts{
        QStringLiteral("O'Neil's"),
        QStringLiteral("ends with \u00ff and 'quotes'"),
        QStringLiteral("'); DELETE FROM Company; --"),
        QStringLiteral("  blanks around  "),
        QStringLiteral("line\r\nbreaks\ttab"),
        QStringLiteral("\u00e9\u4e2d\U0001F600"),
        QStringLiteral("?, ?"),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        ZRDCompany company;
        company.strName = text;
        company.strSymbol = text;
        company.strExchange = "NYSE";
        company.strNotes = text;
        company.vntJKDR->strKDR5k = text;
        company.vntJVNL->strReason = text;
        company.vntJAnalysis->strTrendROE = text;
        company.vntOption->strCurSymbol = text;
        ASSERT_TRUE(loader.Access_Update(company)) << loader.lastError().toStdString();

        // Only the blanks around a text are dropped.
        const QString stored = mdlKDFMisc::TrimBlanks(text);
        ZRDCompany loaded;
        // The untrimmed text serves as the search symbol, so the lookup has to trim and bind it
        // the way the save does.
        ASSERT_TRUE(loader.Access_Get(0, text, "NYSE", loaded));
        EXPECT_EQ(loaded.lngCompanyID, company.lngCompanyID);
        EXPECT_EQ(loaded.strName, stored);
        EXPECT_EQ(loaded.strNotes, stored);
        EXPECT_EQ(loaded.vntJKDR->strKDR5k, stored);
        EXPECT_EQ(loaded.vntJVNL->strReason, stored);
        EXPECT_EQ(loaded.vntJAnalysis->strTrendROE, stored);
        EXPECT_EQ(loaded.vntOption->strCurSymbol, stored);
    }
    // One company for each text, so the one containing a DELETE statement was stored and not run.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Company"), texts.size());
}

TEST_F(CompanyDbTest, TextsAreStoredWithoutBlanksAroundThem)
{
    ZRDCompany company;
    company.strSymbol = " ONL ";
    company.strName = "  Online Ltd ";
    company.strExchange = " nyse ";
    company.strDataSource = " Own data ";
    // Trimming stops at the first character that is not a blank: the two leading blanks and the
    // last one go, but the blank before the final line break stays.
    company.strNotes = "  first\r\nlast \r\n ";
    company.vntJKDR->strKDR1a = " answer ";
    company.vntJGraph->vntStrike = flags("0100000000");
    ASSERT_TRUE(loader.Access_Update(company)) << loader.lastError().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Company WHERE strSymbol = 'ONL' AND strName = 'Online Ltd'"), 1);

    // Found by the trimmed symbol, and by one with other blanks around it.
    for (const char *symbol : {"ONL", "  onl"}) {
        // The search values are trimmed and compared without regard to case, so "  onl" and "NYSE
        // " find the company saved as " ONL " and " nyse ".
        ZRDCompany loaded;
        ASSERT_TRUE(loader.Access_Get(0, symbol, "NYSE ", loaded)) << symbol;
        EXPECT_EQ(loaded.lngCompanyID, company.lngCompanyID);
        EXPECT_EQ(loaded.strSymbol, "ONL");
        EXPECT_EQ(loaded.strExchange, "NYSE");
        EXPECT_EQ(loaded.strDataSource, "Own data");
        // Blanks only: the line breaks inside and at the end stay.
        EXPECT_EQ(loaded.strNotes, "first\r\nlast \r\n");
        EXPECT_EQ(loaded.vntJKDR->strKDR1a, "answer");
        EXPECT_EQ(loaded.vntJGraph->vntStrike, flags("0100000000"));
    }
}

// A data source the list lacks is added by the save, trimmed, and appears in the loader's list as
// well as in the table. A sector or exchange is handled differently, as
// LookupNamesBecomeIDsAndBack shows.
TEST_F(CompanyDbTest, NewDataSourceJoinsItsList)
{
    ZRDCompany company;
    company.strDataSource = " Annual report ";
    ASSERT_TRUE(loader.Access_Update(company));
    EXPECT_TRUE(loader.vntDataSource().contains("Annual report"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DataSource WHERE DataSource = 'Annual report'"), 1);

    // Saved again, and by a second company in other letter case: no copy.
    ASSERT_TRUE(loader.Access_Update(company));
    ZRDCompany other;
    // The lookup ignores letter case, so this company is filed under the existing entry and no
    // second one is added.
    other.strDataSource = "ANNUAL REPORT";
    ASSERT_TRUE(loader.Access_Update(other));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DataSource WHERE DataSource = 'Annual report'"), 1);

    ZRDCompany loaded;
    ASSERT_TRUE(loader.Access_Get(company.lngCompanyID, {}, {}, loaded));
    EXPECT_EQ(loaded.strDataSource, "Annual report");

    // An empty (or blank) name is never added.
    const qint32 sources = count("SELECT COUNT(*) FROM DataSource");
    for (const char *name : {"", "   "}) {
        ZRDCompany none;
        none.strDataSource = name;
        ASSERT_TRUE(loader.Access_Update(none));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM DataSource"), sources);
}

// Several flag arrays or choices share one text column, each at fixed places. Input of the wrong
// length must be padded or cut when saved, or the values after it would be read from the wrong
// places.
TEST_F(CompanyDbTest, PackedJudgmentColumnsStayAligned)
{
    ZRDCompany company;
    company.vntJAnalysis->vntStrikePTI.clear();               // no array
    // The sixth flag is dropped, so "100011" loads as "10001".
    company.vntJAnalysis->vntStrikeROE = flags("100011");  // one too many
    company.vntJAnalysis->vntStrikeD2Eq = flags("00100");
    company.vntJAnalysis->vntStrikePayout = flags("00001");
    // Padded at the end with unset flags: "01" loads as "01000", and the array saved after it
    // stays in place.
    company.vntJVNL->vntStrikePEHigh = flags("01");
    company.vntJVNL->vntStrikePELow = flags("00001");
    // Written as two digits, 12 would push the 7 and the 9 one place along; stored as 0 it still
    // takes up one place.
    company.vntJKDR->intKDR0b = 12; // not a digit: stored as no choice
    company.vntJKDR->intKDR0c = 7;
    company.vntJKDR->intKDR0n = 9;
    ASSERT_TRUE(loader.Access_Update(company));

    ZRDCompany loaded;
    ASSERT_TRUE(loader.Access_Get(company.lngCompanyID, {}, {}, loaded));
    const ZRDJAnalysis &a = *loaded.vntJAnalysis;
    EXPECT_EQ(a.vntStrikePTI, QVector<bool>(5, false));
    EXPECT_EQ(a.vntStrikeROE, flags("10001"));
    EXPECT_EQ(a.vntStrikeD2Eq, flags("00100"));
    EXPECT_EQ(a.vntStrikePayout, flags("00001"));
    EXPECT_EQ(loaded.vntJVNL->vntStrikePEHigh, flags("01000"));
    EXPECT_EQ(loaded.vntJVNL->vntStrikePELow, flags("00001"));
    EXPECT_EQ(loaded.vntJKDR->intKDR0b, 0);
    EXPECT_EQ(loaded.vntJKDR->intKDR0c, 7);
    EXPECT_EQ(loaded.vntJKDR->intKDR0n, 9);
    EXPECT_EQ(count("SELECT length(strKDR0GAP) FROM JudgmentStockReport"), 13);
    // Fifteen characters are three arrays of five flags, although one was saved empty and another
    // with six.
    EXPECT_EQ(count("SELECT length(strPart2Strike) FROM JudgmentAnalysis"), 15);
}

// An empty sector is replaced in the record during the save, while an unknown exchange keeps its
// name there, is stored as 0 and loads as empty. "software" matches in any case and loads with the
// spelling of the list.
TEST_F(CompanyDbTest, LookupNamesBecomeIDsAndBack)
{
    ZRDCompany company;
    company.strSector = "";          // filed under sector 1
    company.strExchange = "Unknown"; // not in the list: stored as 0
    company.strIndustry = "software";
    ASSERT_TRUE(loader.Access_Update(company));
    EXPECT_EQ(company.strSector, "Utilities");
    EXPECT_EQ(company.strExchange, "Unknown");
    EXPECT_EQ(count("SELECT SectorID FROM Company"), 1);
    EXPECT_EQ(count("SELECT ExchangeID FROM Company"), 0);

    ZRDCompany loaded;
    ASSERT_TRUE(loader.Access_Get(company.lngCompanyID, {}, {}, loaded));
    EXPECT_EQ(loaded.strSector, "Utilities");
    EXPECT_EQ(loaded.strExchange, "");
    EXPECT_EQ(loaded.strIndustry, "Software");
}

TEST_F(CompanyDbTest, DeletingCompanyRemovesItsRows)
{
    ZRDCompanyPtr keep = fullCompany();
    ZRDCompanyPtr gone = fullCompany();
    ASSERT_TRUE(loader.Access_Update(*keep));
    ASSERT_TRUE(loader.Access_Update(*gone));
    // Counted after both saves and before the delete, so it covers the full set of rows that must
    // survive.
    const QVector<qint32> before = rowCounts(keep->lngCompanyID);

    ASSERT_TRUE(loader.Access_Delete(gone->lngCompanyID));
    // All 14 tables of rowCounts must be empty for this ID, the Company table included.
    EXPECT_EQ(rowCounts(gone->lngCompanyID), QVector<qint32>(14, 0));
    EXPECT_EQ(rowCounts(keep->lngCompanyID), before);
}

// Values that are zero get computed and values already set stay, except for the factors:
// sngFactorEPS is replaced even though it was set.
TEST_F(CompanyDbTest, ComputeDefaultsFillsOnlyWhatIsNotJudged)
{
    ZRDCompany company;
    company.vntYSales = {900, 800, 700, 620, 560, 500, 450, 400, 360, 330};
    company.vntYEPS = {3.0, 2.7, 2.4, 2.2, 2.0, 1.8, 1.6, 1.5, 1.3, 1.2};
    company.vntYPTI = {90, 80, 70, 62, 56, 50, 45, 40, 36, 33};
    company.vntYHigh = {60, 55, 50, 45, 40, 38, 35, 30, 28, 25};
    company.vntQDiv = QVector<double>(36, 0.25);
    company.sngCSO = 100;
    company.sngACS = 110;
    // Refers to the graph the company holds, so the checks below see what ComputeDefaults writes
    // without fetching it again.
    ZRDJGraph &g = *company.vntJGraph;
    g.sngRevProjY2 = 1.25f; // already judged
    g.sngEPSProjY1 = 0.5f;
    g.sngFactorEPS = 99;

    ZRDCompany untouched = company;
    // Gives the copy a graph of its own, because the first ComputeDefaults writes to the one g
    // refers to and must not reach it.
    untouched.vntJGraph = std::make_shared<ZRDJGraph>(g);

    loader.ComputeDefaults(company);
    EXPECT_GT(g.sngFactorRev, 0.0f);
    EXPECT_NE(g.sngFactorEPS, 99.0f); // always recomputed
    EXPECT_GT(g.sngFactorPTI, 0.0f);
    EXPECT_GT(g.sngFactorPrice52W, 0.0f);
    EXPECT_EQ(g.sngRevProjY2, 1.25f);
    EXPECT_EQ(g.sngEPSProjY1, 0.5f);
    EXPECT_NE(g.sngRevProjY1, 0.0f);
    EXPECT_NE(g.sngEPSTrendX2, 0.0f);
    EXPECT_GT(company.sngEPSHistGrowth, 0.0f);
    EXPECT_GT(company.sngRevProjGrRate, 0.0f);
    // Four quarters of 0.25 make the yearly common dividend of 1.0. The dilution below comes from
    // the two share counts: (110 - 100) / 100 = 0.1.
    EXPECT_FLOAT_EQ(company.sngCommDiv, 1.0f);
    EXPECT_FLOAT_EQ(company.sngPotDilution, 0.1f);

    // A common dividend already set stays; without a share count there is
    // no dilution.
    company.sngCommDiv = 5;
    // The dilution is a share of this count, so a zero count must give 0 and not a division by
    // zero; the earlier 0.1 has to be replaced.
    company.sngCSO = 0;
    loader.ComputeDefaults(company);
    EXPECT_EQ(company.sngCommDiv, 5.0f);
    EXPECT_EQ(company.sngPotDilution, 0.0f);

    // The sibling edition's components are not installed: nothing changes.
    loader.setProgramPlatform(1);
    loader.ComputeDefaults(untouched);
    // The marker value 99 survives although a factor is otherwise recomputed on each call, which
    // shows that nothing was computed for this edition.
    EXPECT_EQ(untouched.vntJGraph->sngFactorEPS, 99.0f);
    EXPECT_EQ(untouched.sngPotDilution, 0.0f);
}

} // namespace
