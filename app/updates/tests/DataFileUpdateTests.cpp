// The data-file update run on a test database: the lookup of data files,
// the decisions per company, the saves and the log.

#include "DataFileTestSupport.h"
#include "Localizer.h"
#include "TestFiles.h"
#include "ZRDClock.h"
#include "ProjectionLines.h"

#include <QFile>

#include <cmath>

using namespace DataFileUpdate;

TEST(DataFileLookup, FindsByLookupNameIgnoringCaseFolderFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir root(dir.path());
    root.mkpath(QStringLiteral("a/deep"));
    root.mkpath(QStringLiteral("b"));
    const auto touch = [&](const QString &name) {
        QFile f(root.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(QStringLiteral("abc.kdf"));
    touch(QStringLiteral("a/ABC.KDF"));
    touch(QStringLiteral("a/deep/XYZ.KDF"));
    touch(QStringLiteral("b/XYZ.KDF"));
    touch(QStringLiteral("b/ABC_D.kdf"));

    struct Case
    {
        QString folder, symbol, expected;
    };
    const Case cases[] = {
        {dir.path(), QStringLiteral("ABC"), root.filePath(QStringLiteral("abc.kdf"))}, // the folder's own wins
        {dir.path(), QStringLiteral("XYZ"), root.filePath(QStringLiteral("a/deep/XYZ.KDF"))}, // depth first
        {dir.path(), QStringLiteral("ABC.D"), root.filePath(QStringLiteral("b/ABC_D.kdf"))},  // "." -> "_"
        {QStringLiteral("   "), QStringLiteral("ABC"), QString()},
        {root.filePath(QStringLiteral("missing")), QStringLiteral("ABC"), QString()},
        {dir.path(), QStringLiteral("NONE"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol.toStdString());
        EXPECT_EQ(FindDataFile(c.folder, c.symbol), c.expected);
    }

    QStringList found, visited;
    EXPECT_EQ(SearchFolderTree(dir.path(), QStringLiteral("XYZ.KDF"), found, visited), 1);
    EXPECT_EQ(visited, (QStringList{root.absolutePath(), root.absoluteFilePath(QStringLiteral("a")),
                                    root.absoluteFilePath(QStringLiteral("a/deep"))}));
}

TEST(DataFileLookup, LinkedFoldersAreNotFollowed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir root(dir.path());
    root.mkpath(QStringLiteral("sub"));
    // A link back to the top would never end; one to elsewhere is not ours.
    ASSERT_TRUE(QFile::link(dir.path(), root.filePath(QStringLiteral("sub/loop"))));
    EXPECT_TRUE(FindDataFile(dir.path(), QStringLiteral("ABC")).isEmpty());
}

TEST(DataFileUpdateLog, Texts)
{
    const Localizer localizer;
    EXPECT_EQ(logHeader(QStringLiteral("Update Companies from KDF Datafiles"), QDate(2026, 12, 17),
                        QStringLiteral("Full update")),
              QStringLiteral("Update Companies from KDF Datafiles Thursday, December 17, 2026\r\n\r\n"
                             "Type of update: Full update\r\n\r\n"));
    EXPECT_EQ(logTotals(2, 1, localizer), QStringLiteral("\r\n\r\n2 Records processed\r\n1 Companies updated"));
    struct Case
    {
        LineKind kind;
        QString detail;
        QString expected;
    };
    const Case cases[] = {
        {LineKind::Updated, QStringLiteral("/d/ACME.KDF"), QStringLiteral("ACME CORP (ACME) updated from /d/ACME.KDF")},
        {LineKind::NotUpdated, QString(), QStringLiteral("ACME CORP (ACME) not updated")},
        {LineKind::Replaced, QString(), QStringLiteral("ACME CORP (ACME) data and judgment replaced")},
        {LineKind::OpenCompany, QString(),
         QStringLiteral("ACME CORP (ACME) not updated (the company is open in the main window)")},
        {LineKind::SaveFailed, QStringLiteral("disk full"),
         QStringLiteral("ACME CORP (ACME) not updated (the company could not be saved: disk full)")},
        {LineKind::Unreadable, QStringLiteral("database disk image is malformed"),
         QStringLiteral("ACME CORP (ACME) not updated (the company could not be read from the database: database "
                        "disk image is malformed)")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(logLine(c.kind, QStringLiteral("ACME CORP"), QStringLiteral("ACME"), c.detail), c.expected);
    EXPECT_EQ(logLine(LineKind::FileUnreadable, QStringLiteral("ACME CORP"), QStringLiteral("ACME"),
                      QStringLiteral("/d/ACME.KDF"), QStringLiteral("The file is empty.")),
              QStringLiteral("ACME CORP (ACME) not updated (the data file /d/ACME.KDF could not be read: The file "
                             "is empty)"));

    // Data files that could not be read: the first five, then how many
    // more, and where they all are when the log was written.
    DataFileUpdate::Result result;
    for (int i = 0; i < 7; ++i)
        result.unreadFiles.append({QStringLiteral("C%1 (C%1)").arg(i), QStringLiteral("/d/C%1.KDF").arg(i),
                                   QStringLiteral("The file is empty.")});
    result.logPath = QStringLiteral("/d/KDF_UPDT.TXT");
    QString five;
    for (int i = 0; i < 5; ++i)
        five += QStringLiteral("\rC%1 (C%1), /d/C%1.KDF: The file is empty.").arg(i);
    EXPECT_EQ(notUpdatedText(result), "7 data files could not be read:" + five + "\r... and 2 more");
    result.logOpened = true;
    EXPECT_EQ(notUpdatedText(result), "7 data files could not be read:" + five
                                          + "\r... and 2 more; the log '/d/KDF_UPDT.TXT' names them all.");
}

class DataFileRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stored companies, in the grid's (name) order, and their files.
        ZRDCompany alpha = dataFileCompany(QStringLiteral("ALPHA CORP"), QStringLiteral("ALPHA"), 2024, 2.00);
        alpha.vntYSales[0] = 100; // kept by New info only
        ids << db.store(alpha);
        ZRDCompany alphaFile = dataFileCompany(QStringLiteral("ALPHA CORP"), QStringLiteral("ALPHA"), 2024, 2.02);
        alphaFile.vntYSales = QVector<double>(10, 0);
        alphaFile.vntYSales[0] = 111;
        alphaFile.vntYSales[1] = 90;
        paths << db.writeDataFile(alphaFile, QStringLiteral("ALPHA.KDF"));

        ids << db.store(dataFileCompany(QStringLiteral("BRAVO INC"), QStringLiteral("BRAVO"), 2024, 1)); // no file
        paths << QString();

        ids << db.store(dataFileCompany(QStringLiteral("CHARLIE INC"), QStringLiteral("CHAR"), 2024, 1));
        paths << db.writeDataFile(dataFileCompany(QStringLiteral("CHARLIE INC"), QStringLiteral("CHAR"), 2022, 1),
                                  QStringLiteral("char.kdf"));

        ids << db.store(dataFileCompany(QStringLiteral("DELTA LTD"), QStringLiteral("DELT"), 2024, 1)); // open
        paths << db.writeDataFile(dataFileCompany(QStringLiteral("DELTA LTD"), QStringLiteral("DELT"), 2024, 1),
                                  QStringLiteral("DELT.KDF"));

        ZRDCompany echo = dataFileCompany(QStringLiteral("ECHO CO"), QStringLiteral("ECHO"), 2024, 3.00);
        echo.vntYEPS[1] = 2.5;
        echo.vntJGraph = std::make_shared<ZRDJGraph>();
        echo.vntJGraph->vntStrike[0] = true;
        ids << db.store(echo);
        paths << db.writeDataFile(dataFileCompany(QStringLiteral("ECHO CO"), QStringLiteral("ECHO"), 2025, 3.6, 3.02),
                                  QStringLiteral("sub/ECHO.KDF"));

        ids << db.store(dataFileCompany(QStringLiteral("FOXTROT PLC"), QStringLiteral("FAIL"), 2024, 1));
        paths << db.writeDataFile(dataFileCompany(QStringLiteral("FOXTROT PLC"), QStringLiteral("FAIL"), 2024, 1),
                                  QStringLiteral("FAIL.KDF"));

        ids << db.store(dataFileCompany(QStringLiteral("GOLF SA"), QStringLiteral("GOLF"), 2024, 1)); // unticked
        paths << db.writeDataFile(dataFileCompany(QStringLiteral("GOLF SA"), QStringLiteral("GOLF"), 2024, 1),
                                  QStringLiteral("GOLF.KDF"));

        ids << db.store(dataFileCompany(QStringLiteral("HOTEL GROUP"), QStringLiteral("HOT.L"), 2024, 2.0));
        ZRDCompany hotelFile = dataFileCompany(QStringLiteral("Hotel Group plc"), QStringLiteral("HOT.L"), 2024, 4.0);
        hotelFile.vntYSales[5] = 55;
        paths << db.writeDataFile(hotelFile, QStringLiteral("HOT_L.KDF"));

        // A save of FOXTROT fails in the database.
        ASSERT_TRUE(db.loader.database().blnExecute(
            QStringLiteral("CREATE TRIGGER refuseSave BEFORE UPDATE ON Company WHEN NEW.strSymbol = 'FAIL' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")));

        const QStringList symbols = {"ALPHA", "BRAVO", "CHAR", "DELT", "ECHO", "FAIL", "GOLF", "HOT.L"};
        for (int i = 0; i < symbols.size(); ++i) {
            Row row;
            row.ticked = symbols[i] != QLatin1String("GOLF");
            row.symbol = symbols[i];
            row.companyId = ids[i];
            rows << row;
        }
        settings.fullUpdate = false;
        settings.updateTypeText = QStringLiteral("New info only");
        settings.logPath = db.dir.filePath(QStringLiteral("KDF_UPDT.TXT"));
        settings.today = QDate(2026, 3, 4);
        settings.openCompanyId = ids[3];
    }

    DataFileUpdate::Result runWith(ScriptedMergePrompter &prompter, FakeProgress &progress)
    {
        const QString folder = db.filesFolder();
        DataFileUpdate::Run run(db.loader, localizer, prompter, &progress,
                [folder](const QString &symbol) { return FindDataFile(folder, symbol); });
        return run.run(rows, settings);
    }

    DataFileDatabase db;
    const Localizer localizer;
    QVector<qint32> ids;
    QStringList paths;
    QVector<Row> rows;
    Settings settings;
};

TEST_F(DataFileRunTest, EachCompanyIsDecidedSavedAndLogged)
{
    // CHARLIE: out of range, then No to replacing; HOTEL: EPS mismatch, No,
    // then Yes to replacing.
    ScriptedMergePrompter prompter({false, false, true});
    FakeProgress progress;
    const DataFileUpdate::Result result = runWith(prompter, progress);

    EXPECT_EQ(prompter.shown, (QStringList{"B", "C", "A", "C"}));
    EXPECT_EQ(result.tickedRows, 7);
    EXPECT_EQ(result.recordsProcessed, 5);
    EXPECT_EQ(result.companiesUpdated, 3);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.updatedIds, (QVector<qint32>{ids[0], ids[4], ids[7]}));
    // DELTA's file was found and left unused: it is open.
    EXPECT_EQ(result.skippedOpen, QStringList{QStringLiteral("DELTA LTD (DELT)")});

    const QString expectedLog =
        QStringLiteral("Update Companies from KDF Datafiles Wednesday, March 4, 2026\r\n\r\n"
                       "Type of update: New info only\r\n\r\n\r\n")
        + QStringLiteral("ALPHA CORP (ALPHA) updated from ") + paths[0] + QStringLiteral("\r\n")
        + QStringLiteral("CHARLIE INC (CHAR) not updated\r\n")
        + QStringLiteral("DELTA LTD (DELT) not updated (the company is open in the main window)\r\n")
        + QStringLiteral("ECHO CO (ECHO) updated from ") + paths[4] + QStringLiteral("\r\n")
        + QStringLiteral("FOXTROT PLC (FAIL) not updated (the company could not be saved: refused)\r\n")
        + QStringLiteral("HOTEL GROUP (HOT.L) data and judgment replaced\r\n")
        + QStringLiteral("\r\n\r\n5 Records processed\r\n3 Companies updated\r\n");
    EXPECT_EQ(QString::fromUtf8(readTestFile(settings.logPath)), expectedLog);
    // The log is the user's own: nobody else may read it.
    EXPECT_EQ(QFile::permissions(settings.logPath) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    // New info only: the stored year 0 stays, an empty year is filled.
    const ZRDCompany alpha = db.load(ids[0]);
    EXPECT_DOUBLE_EQ(alpha.vntYSales[0], 100);
    EXPECT_DOUBLE_EQ(alpha.vntYSales[1], 90);
    // One year newer: the history moved a year back with its struck years.
    const ZRDCompany echo = db.load(ids[4]);
    EXPECT_EQ(echo.intLastFY, 2025);
    EXPECT_DOUBLE_EQ(echo.vntYEPS[1], 3.0);
    EXPECT_DOUBLE_EQ(echo.vntYEPS[2], 2.5);
    ASSERT_TRUE(echo.vntJGraph);
    EXPECT_FALSE(echo.vntJGraph->vntStrike[0]);
    EXPECT_TRUE(echo.vntJGraph->vntStrike[1]);
    // Replaced: the stored identity, the file's data.
    const ZRDCompany hotel = db.load(ids[7]);
    EXPECT_EQ(hotel.strName, QStringLiteral("HOTEL GROUP"));
    EXPECT_DOUBLE_EQ(hotel.vntYEPS[0], 4.0);
    EXPECT_DOUBLE_EQ(hotel.vntYSales[5], 55);
    // Untouched: the refused, the open and the unticked companies.
    EXPECT_DOUBLE_EQ(db.load(ids[3]).vntYEPS[0], 1.0);
    EXPECT_EQ(db.load(ids[2]).intLastFY, 2024);
    // The bar counts the files read against the ticked rows.
    EXPECT_NEAR(progress.values.last(), 5.0 / 7.0 * 100.0, 1e-9);
}

TEST_F(DataFileRunTest, StopRequestEndsTheRunWithoutTotals)
{
    ScriptedMergePrompter prompter;
    FakeProgress progress;
    progress.stopAtStatus = 0; // as soon as the first company shows
    const DataFileUpdate::Result result = runWith(prompter, progress);

    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.companiesUpdated, 0);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(QString::fromUtf8(readTestFile(settings.logPath)), QStringLiteral("Update Companies from KDF Datafiles Wednesday, March 4, 2026"
                                                         "\r\n\r\nType of update: New info only\r\n\r\n\r\n"));
    EXPECT_DOUBLE_EQ(db.load(ids[0]).vntYSales[1], 0);
}

TEST_F(DataFileRunTest, NoDataFileAndAnUnwritableLog)
{
    settings.logPath = db.dir.filePath(QStringLiteral("no/such/folder/KDF_UPDT.TXT"));
    ScriptedMergePrompter prompter;
    FakeProgress progress;
    DataFileUpdate::Run run(db.loader, localizer, prompter, &progress, [](const QString &) { return QString(); });
    const DataFileUpdate::Result result = run.run(rows, settings);
    EXPECT_FALSE(result.logOpened);
    EXPECT_EQ(result.recordsProcessed, 0);
    EXPECT_FALSE(QFile::exists(settings.logPath));

    // Nothing ticked: nothing happens at all.
    for (Row &row : rows)
        row.ticked = false;
    EXPECT_EQ(run.run(rows, settings).tickedRows, 0);
}

// "Replace ALL data": the file's figures and the judged values a KDF file
// holds replace the stored ones, under the stored name; what a KDF file
// cannot hold (the address lines, the notes, the four-quarter EPS, the
// trend words, "updated by") stays, with the file's estimates note added
// once, and a struck year stays under its year when the file is two
// fiscal years newer.
TEST(DataFileReplaceAll, KeepsWhatTheDataFileCannotHold)
{
    const struct
    {
        const char *what;
        int fileFY;
        QList<bool> answers;
        QStringList shown;
    } cases[] = {
        {"same year, EPS mismatch, replaced", 2024, {false, true}, {"A", "C"}},
        {"two years newer, replaced", 2026, {true}, {"B", "C"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DataFileDatabase db;
        ZRDCompany stored = dataFileCompany(QStringLiteral("ALPH INDUSTRIES"), QStringLiteral("ALPH"), 2024, 2.0);
        stored.strCity = QStringLiteral("Springfield");
        stored.strAddress2 = QStringLiteral("Suite 4");
        stored.strURLAddress = QStringLiteral("https://alph.example");
        stored.strNotes = QStringLiteral("Watch the margins.");
        stored.strUpdatedPerson = QStringLiteral("Lee");
        stored.sngLatestQEPS = 2.6f;
        stored.vntJAnalysis->strTrendROE = QStringLiteral("up");
        stored.vntJAnalysis->sngProjAvgPEHigh = 20;
        stored.vntJAnalysis->vntStrikePEHigh[1] = true; // 2023
        const qint32 id = db.store(stored);

        ZRDCompany file = dataFileCompany(QStringLiteral("Alph Industries Inc"), QStringLiteral("ALPH"), c.fileFY, 3.5);
        file.vntYSales[0] = 150;
        file.vntJAnalysis->sngProjAvgPEHigh = 18;
        file.sngEPSNextYearEst = 3;
        const QString path = db.writeDataFile(file, QStringLiteral("ALPH.KDF"));

        Row row;
        row.ticked = true;
        row.symbol = QStringLiteral("ALPH");
        row.companyId = id;
        Settings settings;
        settings.logPath = db.dir.filePath(QStringLiteral("KDF_UPDT.TXT"));
        settings.today = QDate(2026, 3, 4);
        ScriptedMergePrompter prompter(c.answers);
        FakeProgress progress;
        const Localizer localizer;
        const QString folder = db.filesFolder();
        DataFileUpdate::Run run(
            db.loader, localizer, prompter, &progress, [folder](const QString &symbol) { return FindDataFile(folder, symbol); },
            [](const ZRDCompany &company) {
                return company.sngEPSNextYearEst != 0 ? QStringLiteral("Next Yr EPS Est: 3.00") : QString();
            });
        const DataFileUpdate::Result result = run.run({row}, settings);
        EXPECT_EQ(prompter.shown, c.shown);
        EXPECT_EQ(result.companiesUpdated, 1);
        EXPECT_TRUE(QString::fromUtf8(readTestFile(settings.logPath))
                        .contains(QStringLiteral("ALPH INDUSTRIES (ALPH) data and judgment replaced")));

        const ZRDCompany back = db.load(id);
        EXPECT_EQ(back.strName, QStringLiteral("ALPH INDUSTRIES"));
        EXPECT_EQ(back.intLastFY, c.fileFY);
        EXPECT_DOUBLE_EQ(back.vntYSales[0], 150);
        EXPECT_DOUBLE_EQ(back.vntYEPS[0], 3.5);
        EXPECT_EQ(back.strCity, QStringLiteral("Springfield"));
        EXPECT_EQ(back.strAddress2, QStringLiteral("Suite 4"));
        EXPECT_EQ(back.strURLAddress, QStringLiteral("https://alph.example"));
        EXPECT_EQ(back.strUpdatedPerson, QStringLiteral("Lee"));
        EXPECT_EQ(back.strNotes, QStringLiteral("Watch the margins. Next Yr EPS Est: 3.00"));
        EXPECT_FLOAT_EQ(back.sngLatestQEPS, 2.6f);
        ASSERT_TRUE(back.vntJAnalysis);
        EXPECT_EQ(back.vntJAnalysis->strTrendROE, QStringLiteral("up"));
        EXPECT_FLOAT_EQ(back.vntJAnalysis->sngProjAvgPEHigh, 18) << "the file's judged P/E";
        const int struck = c.fileFY - 2023;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(back.vntJAnalysis->vntStrikePEHigh.value(k), k == struck) << "year " << c.fileFY - k;
    }
}

namespace {

using ProjectionLines::Line;

// A figure as a data file writes it and reads it back: a single to two
// decimals, so that a file of the same figures changes none.
double asFiled(double v)
{
    return float(std::round(v * 100) / 100);
}

// A study of 2024 as the graph stores it: ten years of EPS and sales grown
// 10 % a year, both trends fitted, both projections where the graph placed
// them (the program's fit) or, with userRates, at the rates the user set on
// the graph (EPS 12 %, sales 8.5 %); the analysis judged (P/Es 20 / 13, a
// low price of 30, a high price of 80, the projected EPS the line's end).
ZRDCompany studyOf2024(const QString &name, const QString &symbol, bool userRates)
{
    ZRDCompany c = dataFileCompany(name, symbol, 2024, 2.0);
    for (int y = 0; y < ZRDCompany::YearCount; ++y) {
        c.vntYEPS[y] = asFiled(2.0 / std::pow(1.1, y));
        c.vntYSales[y] = asFiled(1000 / std::pow(1.1, y));
    }
    ZRDJGraph &graph = *c.vntJGraph;
    graph.sngFactorEPS = 0.5f;
    graph.sngFactorRev = 100;
    ProjectionLines::Placing placed[2];
    for (Line line : {Line::EPS, Line::Sales})
        placed[line == Line::Sales] = ProjectionLines::PlacingOf(c, line);
    for (Line line : {Line::EPS, Line::Sales}) {
        const ProjectionLines::Placing &p = placed[line == Line::Sales];
        const bool sales = line == Line::Sales;
        float rate = p.rate;
        float y2 = p.projection.y2;
        if (userRates) {
            rate = sales ? 0.085f : 0.12f;
            y2 = p.projection.y1 + 5 * std::log1p(rate);
        }
        (sales ? c.sngRevProjGrRate : c.sngEPSProjGrRate) = rate;
        (sales ? c.sngRevHistGrowth : c.sngEPSHistGrowth) = p.trendRate;
        (sales ? graph.sngRevProjY1 : graph.sngEPSProjY1) = p.projection.y1;
        (sales ? graph.sngRevProjY2 : graph.sngEPSProjY2) = y2;
        (sales ? graph.sngRevTrendX1 : graph.sngEPSTrendX1) = p.trend.x1;
        (sales ? graph.sngRevTrendY1 : graph.sngEPSTrendY1) = p.trend.y1;
        (sales ? graph.sngRevTrendX2 : graph.sngEPSTrendX2) = p.trend.x2;
        (sales ? graph.sngRevTrendY2 : graph.sngEPSTrendY2) = p.trend.y2;
    }
    graph.vntStrike[1] = true;
    ZRDJAnalysis &analysis = *c.vntJAnalysis;
    analysis.sngProjAvgPEHigh = 20;
    analysis.sngProjAvgPELow = 13;
    analysis.sngAvgPEHigh = 21.5f;
    analysis.sngProjPriceLow = 30;
    analysis.sngEstHighPrice = 80;
    analysis.sngEPSEstHigh = float(*ProjectionLines::End(c, Line::EPS));
    return c;
}

// The study's figures as a data file of the next year brings them: a year
// on at 10 %, the stored years a year older.
ZRDCompany fileOf2025(const ZRDCompany &study)
{
    ZRDCompany file = dataFileCompany(study.strName, study.strSymbol, 2025, 0);
    for (int y = 0; y < ZRDCompany::YearCount; ++y) {
        file.vntYEPS[y] = asFiled(2.2 / std::pow(1.1, y));
        file.vntYSales[y] = asFiled(1100 / std::pow(1.1, y));
    }
    return file;
}

struct StudyRun
{
    DataFileDatabase db;
    QVector<Row> rows;
    Settings settings;

    StudyRun()
    {
        settings.updateTypeText = QStringLiteral("New info only");
        settings.logPath = db.dir.filePath(QStringLiteral("KDF_UPDT.TXT"));
        settings.today = QDate(2026, 3, 4);
    }
    qint32 add(const ZRDCompany &stored, const ZRDCompany &file)
    {
        Row row;
        row.ticked = true;
        row.symbol = stored.strSymbol;
        row.companyId = db.store(stored);
        rows << row;
        db.writeDataFile(file, stored.strSymbol + QStringLiteral(".KDF"));
        return row.companyId;
    }
    DataFileUpdate::Result run()
    {
        ScriptedMergePrompter prompter;
        FakeProgress progress;
        const Localizer localizer;
        const QString folder = db.filesFolder();
        DataFileUpdate::Run run(db.loader, localizer, prompter, &progress,
                                [folder](const QString &symbol) { return FindDataFile(folder, symbol); });
        const DataFileUpdate::Result result = run.run(rows, settings);
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts.join(u'|').toStdString();
        return result;
    }
};

} // namespace

// A data file one fiscal year newer (no question): the study's judgement
// stays as the user made it (the rates set on the graph, the judged P/Es,
// the chosen prices), its struck years move with their years, and each
// projection starts from the new year at the user's rate, so every reader
// reads the new year's line. Rates the program fitted are fitted anew from
// the new years: their lines are the graph's to place, from the new year.
TEST(DataFileRunStudy, ANewYearKeepsTheJudgementAndStartsTheLinesFromIt)
{
    StudyRun r;
    const ZRDCompany users = studyOf2024(QStringLiteral("USER RATES"), QStringLiteral("USER"), true);
    const ZRDCompany fitted = studyOf2024(QStringLiteral("FITTED RATES"), QStringLiteral("FIT"), false);
    ASSERT_NE(fitted.sngEPSProjGrRate, 0.0f);
    const qint32 userId = r.add(users, fileOf2025(users));
    const qint32 fittedId = r.add(fitted, fileOf2025(fitted));
    const DataFileUpdate::Result result = r.run();
    EXPECT_EQ(result.companiesUpdated, 2);

    const ZRDCompany u = r.db.load(userId);
    EXPECT_EQ(u.intLastFY, 2025);
    EXPECT_FLOAT_EQ(float(u.vntYEPS[0]), 2.2f);
    EXPECT_FLOAT_EQ(u.sngEPSProjGrRate, 0.12f);
    EXPECT_FLOAT_EQ(u.sngRevProjGrRate, 0.085f);
    EXPECT_FLOAT_EQ(u.vntJAnalysis->sngProjAvgPEHigh, 20);
    EXPECT_FLOAT_EQ(u.vntJAnalysis->sngProjAvgPELow, 13);
    EXPECT_FLOAT_EQ(u.vntJAnalysis->sngAvgPEHigh, 21.5f);
    EXPECT_FLOAT_EQ(u.vntJAnalysis->sngProjPriceLow, 30);
    EXPECT_FLOAT_EQ(u.vntJAnalysis->sngEstHighPrice, 80);
    EXPECT_FALSE(u.vntJGraph->vntStrike[1]);
    EXPECT_TRUE(u.vntJGraph->vntStrike[2]);
    for (Line line : {Line::EPS, Line::Sales}) {
        SCOPED_TRACE(line == Line::EPS ? "EPS" : "sales");
        const double latest = line == Line::EPS ? 2.2 : 1100;
        const double rate = line == Line::EPS ? 0.12 : 0.085;
        EXPECT_TRUE(ProjectionLines::Kept(u, line));
        EXPECT_NEAR(ProjectionLines::Rate(u, line), rate, 1e-6);
        EXPECT_NEAR(*ProjectionLines::Start(u, line), latest, 1e-5 * latest);
        EXPECT_NEAR(*ProjectionLines::End(u, line), latest * std::pow(1 + rate, 5), 1e-5 * latest);
    }
    EXPECT_NEAR(u.vntJAnalysis->sngEPSEstHigh, 2.2 * std::pow(1.12, 5), 1e-4)
        << "the analysis' projected EPS is the end of the new year's line";

    const ZRDCompany f = r.db.load(fittedId);
    EXPECT_EQ(f.sngEPSProjGrRate, 0.0f);
    EXPECT_EQ(f.sngRevProjGrRate, 0.0f);
    EXPECT_EQ(f.sngEPSHistGrowth, 0.0f);
    EXPECT_FLOAT_EQ(f.vntJAnalysis->sngProjAvgPEHigh, 20);
    EXPECT_NEAR(*ProjectionLines::Start(f, Line::EPS), 2.2, 1e-6);
    EXPECT_NEAR(*ProjectionLines::Start(f, Line::Sales), 1100, 1e-3);
    EXPECT_GT(ProjectionLines::Rate(f, Line::EPS), 0.0f);
}

// A data file of the same fiscal year that changes a year's figure (Full
// update): a rate the program fitted from the figures before is fitted
// anew, one whose figures did not change stays, and a rate the user set
// stays; nothing else of the judgement changes.
TEST(DataFileRunStudy, AFileThatChangesTheFiguresOfAFittedRateFitsItAnew)
{
    StudyRun r;
    r.settings.fullUpdate = true;
    r.settings.updateTypeText = QStringLiteral("Full update");
    const ZRDCompany users = studyOf2024(QStringLiteral("USER RATES"), QStringLiteral("USER"), true);
    const ZRDCompany fitted = studyOf2024(QStringLiteral("FITTED RATES"), QStringLiteral("FIT"), false);
    auto fileOf = [](const ZRDCompany &study) {
        ZRDCompany file = dataFileCompany(study.strName, study.strSymbol, 2024, study.vntYEPS[0]);
        file.vntYEPS = study.vntYEPS;
        file.vntYSales = study.vntYSales;
        file.vntYEPS[4] = asFiled(file.vntYEPS[4] * 0.8); // a restated year
        return file;
    };
    const qint32 userId = r.add(users, fileOf(users));
    const qint32 fittedId = r.add(fitted, fileOf(fitted));
    EXPECT_EQ(r.run().companiesUpdated, 2);

    const ZRDCompany u = r.db.load(userId);
    EXPECT_FLOAT_EQ(u.sngEPSProjGrRate, 0.12f);
    EXPECT_FLOAT_EQ(u.sngRevProjGrRate, 0.085f);
    const ZRDCompany f = r.db.load(fittedId);
    EXPECT_FLOAT_EQ(float(f.vntYEPS[4]), float(asFiled(fitted.vntYEPS[4] * 0.8)));
    EXPECT_EQ(f.sngEPSProjGrRate, 0.0f);
    EXPECT_EQ(f.sngEPSHistGrowth, 0.0f);
    EXPECT_FLOAT_EQ(f.sngRevProjGrRate, fitted.sngRevProjGrRate) << "the sales figures did not change";
    EXPECT_FLOAT_EQ(f.sngRevHistGrowth, fitted.sngRevHistGrowth);
    // The graph fits the EPS lines anew, and every reader with it.
    const ProjectionLines::Placing placed = ProjectionLines::PlacingOf(f, Line::EPS);
    EXPECT_TRUE(placed.projectionPlaced);
    EXPECT_NEAR(ProjectionLines::Rate(f, Line::EPS), placed.rate, 1e-7);
    EXPECT_FLOAT_EQ(f.vntJAnalysis->sngProjPriceLow, 30);
}

// "Replace ALL data" with a data file two fiscal years newer that holds the
// study's own judgement (as a KDF file written from it carries it: the
// rates, the judged P/Es and prices): the file's figures and years come
// in; what the file cannot hold of the judgement (the analysis' averages, a
// struck year of the graph) stays, under its own year, and the study's
// lines start from the new latest year at the user's rates, so every reader
// reads the new year's line. Rates the program had fitted, which the file
// holds as they were, are fitted anew from the file's figures.
TEST(DataFileRunStudy, ReplacingAllWithAFileTwoYearsNewerStartsTheLinesFromIt)
{
    for (const bool userRates : {true, false}) {
        SCOPED_TRACE(userRates ? "the user's rates" : "rates the program fitted");
        StudyRun r;
        const ZRDCompany study = studyOf2024(QStringLiteral("ALPH INDUSTRIES"), QStringLiteral("ALPH"), userRates);
        ZRDCompany file = study;
        file.lngCompanyID = 0;
        file.intLastFY = 2026;
        file.datLastFY = dataFileDay(2026, 12, 31);
        file.datLatestQData = file.datLatestQEnding = dataFileDay(2026, 12, 31);
        file.datDataUpdated = dataFileDay(2027, 1, 15);
        for (int y = 0; y < ZRDCompany::YearCount; ++y) {
            file.vntYEPS[y] = asFiled(2.42 / std::pow(1.1, y));
            file.vntYSales[y] = asFiled(1210 / std::pow(1.1, y));
        }
        const qint32 id = r.add(study, file);

        ScriptedMergePrompter prompter({true});
        FakeProgress progress;
        const Localizer localizer;
        const QString folder = r.db.filesFolder();
        DataFileUpdate::Run run(r.db.loader, localizer, prompter, &progress,
                                [folder](const QString &symbol) { return FindDataFile(folder, symbol); });
        EXPECT_EQ(run.run(r.rows, r.settings).companiesUpdated, 1);
        EXPECT_EQ(prompter.shown, QStringList({"B", "C"})) << "too new, then replace all";

        const ZRDCompany back = r.db.load(id);
        EXPECT_EQ(back.intLastFY, 2026);
        EXPECT_FLOAT_EQ(float(back.vntYEPS[0]), 2.42f);
        EXPECT_EQ(back.sngEPSProjGrRate, userRates ? 0.12f : 0.0f);
        EXPECT_EQ(back.sngRevProjGrRate, userRates ? 0.085f : 0.0f);
        EXPECT_FLOAT_EQ(back.vntJAnalysis->sngProjAvgPEHigh, 20);
        EXPECT_FLOAT_EQ(back.vntJAnalysis->sngProjAvgPELow, 13);
        EXPECT_FLOAT_EQ(back.vntJAnalysis->sngProjPriceLow, 30);
        EXPECT_FLOAT_EQ(back.vntJAnalysis->sngAvgPEHigh, 21.5f) << "what a KDF file cannot hold of the judgement";
        EXPECT_TRUE(back.vntJGraph->vntStrike.value(3)) << "2023 is three years before 2026";
        EXPECT_FALSE(back.vntJGraph->vntStrike.value(1));
        for (Line line : {Line::EPS, Line::Sales}) {
            SCOPED_TRACE(line == Line::EPS ? "EPS" : "sales");
            const double latest = line == Line::EPS ? 2.42 : 1210;
            EXPECT_NEAR(*ProjectionLines::Start(back, line), latest, 1e-5 * latest) << "from the new latest year";
            if (userRates) {
                const double rate = line == Line::EPS ? 0.12 : 0.085;
                EXPECT_TRUE(ProjectionLines::Kept(back, line));
                EXPECT_NEAR(*ProjectionLines::End(back, line), latest * std::pow(1 + rate, 5), 1e-5 * latest);
            } else {
                EXPECT_TRUE(ProjectionLines::PlacingOf(back, line).projectionPlaced) << "fitted anew";
            }
        }
        if (userRates)
            EXPECT_NEAR(back.vntJAnalysis->sngEPSEstHigh, 2.42 * std::pow(1.12, 5), 1e-4)
                << "the analysis' projected EPS is the end of the new year's line";
    }
}
