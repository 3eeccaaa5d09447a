// A comparison or review report save killed at any moment, or just before
// any change it makes to a file: the document reopens as it was or as
// saved, never with part of the save (new texts with a dropped company
// back, a new description without its companies).

#include "KillLoops.h"
#include "ZRDCompany.h"
#include "ZRDDB.h"
#include "zrdLoader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// Each test builds its own seed database, and the helper process saves into a copy of it at path.
// The outcome is judged by turning the stored document into one line of text and comparing that
// with the text before and after a full save.
class DocumentSaveKillTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Tessel.db");
        seed = dir.filePath("seed.db");
        // Local to SetUp, so this loader is gone before reset() first copies the seed.
        zrdLoader loader;
        ASSERT_TRUE(loader.Access_blnOpenDatabase(seed, ZRDDB::OpenMode::CreateIfMissing));
        for (const char *name : {"Alpha", "Beta", "Gamma"}) {
            ZRDCompany c;
            c.strName = QString::fromLatin1(name);
            c.strSymbol = c.strName.left(3).toUpper();
            ASSERT_TRUE(loader.Access_Update(c)) << loader.lastError().toStdString();
            // The ids are collected as the loader gives them, and the expected texts are built
            // from these instead of fixed numbers.
            companies << c.lngCompanyID;
        }
        ZRDCompare cmp;
        cmp.strName = "Sheet";
        cmp.strDescription = "old description";
        cmp.strField27 = "old field";
        // Companies, selections and data rows run in parallel: row i belongs to company i, and
        // comparison() pairs them by that index.
        cmp.vntCompanyID = companies;
        cmp.vntSelected = {{true}, {false}, {true}};
        cmp.vntData = {{"old", "0"}, {"old", "1"}, {"old", "2"}};
        ASSERT_TRUE(loader.Access_UpdateComparison(cmp)) << loader.lastError().toStdString();
        comparisonID = cmp.lngComparisonID;
        ZRDDOLMReport rep;
        rep.strName = "Review";
        rep.strDescription = "old description";
        // Only the first company is in the stored report, so the save under test has two more to
        // add.
        rep.vntCompanyID = {companies[0]};
        ASSERT_TRUE(loader.Access_UpdateDOLMReport(rep)) << loader.lastError().toStdString();
        reportID = rep.lngDOLMReportID;
    }

    void reset()
    {
        // What the last killed save left is removed first, so no round starts from an earlier
        // round's file.
        ZRDDB::removeDatabaseFile(path);
        ASSERT_TRUE(ZRDDB::copyDatabaseFile(seed, path, nullptr));
    }

    // What a user sees on reopening, as one text.
    QString comparison(const QString &file)
    {
        zrdLoader loader;
        // A failure to open or load comes back as text. It equals neither expected state, so the
        // comparison fails and shows the loader's error.
        if (!loader.Access_blnOpenDatabase(file))
            return "does not open: " + loader.lastError();
        ZRDCompare cmp;
        cmp.lngComparisonID = comparisonID;
        if (!loader.Access_GetComparison(cmp))
            return "does not load: " + loader.lastError();
        QStringList parts{cmp.strDescription, cmp.strField27};
        for (qsizetype i = 0; i < cmp.vntCompanyID.size(); ++i) {
            // Slots without a positive id are skipped. Company 1 with the row "old", "0" becomes
            // "1=old,0", and a missing row gives an empty list instead of an index past the end.
            if (cmp.vntCompanyID[i] > 0)
                parts << QString::number(cmp.vntCompanyID[i]) + "=" + cmp.vntData.value(i).join(',');
        }
        return parts.join('|');
    }
    QString report(const QString &file)
    {
        zrdLoader loader;
        if (!loader.Access_blnOpenDatabase(file))
            return "does not open: " + loader.lastError();
        ZRDDOLMReport rep;
        rep.lngDOLMReportID = reportID;
        if (!loader.Access_GetDOLMReport(rep))
            return "does not load: " + loader.lastError();
        QStringList parts{rep.strName, rep.strDescription};
        for (const qint32 id : std::as_const(rep.vntCompanyID))
            parts << QString::number(id);
        return parts.join('|');
    }

    // The helper's save run once to its end; what it leaves.
    QString cleanRun(const std::vector<std::string> &arguments, QString (DocumentSaveKillTest::*state)(const QString &))
    {
        reset();
        ChildProcess child(helper, arguments);
        // EXPECT, not ASSERT, because an ASSERT can only leave a function that returns void. The
        // helper must both end cleanly and print "done", so a run that stopped early is not taken
        // for the saved state.
        EXPECT_TRUE(ChildProcess::endedCleanly(child.waitForEnd(10000))) << child.output();
        EXPECT_NE(child.output().find("done\n"), std::string::npos) << child.output();
        return (this->*state)(path);
    }

    const std::string helper = DOCUMENT_SAVE_KILL_HELPER;
    QTemporaryDir dir{killTestFolderTemplate()};
    QString path, seed;
    QVector<qint32> companies;
    qint32 comparisonID = 0, reportID = 0;
};

TEST_F(DocumentSaveKillTest, ComparisonThatDropsACompanyIsSavedWholeOrNotAtAll)
{
    // The last argument is the company to drop, which is why the saved text below ends after the
    // second company.
    const std::vector<std::string> arguments{"comparison", path.toStdString(), std::to_string(comparisonID),
                                             std::to_string(companies[2])};
    // Read from the seed, since path has no file until cleanRun calls reset().
    const QString before = comparison(seed);
    const QString saved = cleanRun(arguments, &DocumentSaveKillTest::comparison);
    // Both states are pinned down before the kill loops. If the save changed nothing, before and
    // saved would be equal and the loops would prove nothing.
    ASSERT_EQ(before, QStringLiteral("old description|old field|%1=old,0|%2=old,1|%3=old,2")
                          .arg(companies[0]).arg(companies[1]).arg(companies[2]));
    ASSERT_EQ(saved, QStringLiteral("new description|new field|%1=new,0|%2=new,1").arg(companies[0]).arg(companies[1]));
    runKillLoops(helper, arguments, dir.filePath("count"), killRounds(40), [&] { reset(); }, [&] {
        // A new loader reads the file as a user's next start would. With ids 1, 2 and 3, a mix
        // such as "new description|new field|1=new,0|2=new,1|3=old,2" matches neither text and
        // fails.
        const QString now = comparison(path);
        EXPECT_TRUE(now == before || now == saved) << now.toStdString();
    });
}

TEST_F(DocumentSaveKillTest, ReviewReportIsSavedWholeOrNotAtAll)
{
    // Here the ids are the full list the report should end with, including the one it already has.
    const std::vector<std::string> arguments{"report", path.toStdString(), std::to_string(reportID),
                                             std::to_string(companies[0]), std::to_string(companies[1]),
                                             std::to_string(companies[2])};
    const QString before = report(seed);
    const QString saved = cleanRun(arguments, &DocumentSaveKillTest::report);
    ASSERT_EQ(before, QStringLiteral("Review|old description|%1").arg(companies[0]));
    ASSERT_EQ(saved, QStringLiteral("Review|new description|%1|%2|%3").arg(companies[0]).arg(companies[1]).arg(companies[2]));
    runKillLoops(helper, arguments, dir.filePath("count"), killRounds(40), [&] { reset(); }, [&] {
        const QString now = report(path);
        // With the same ids, "Review|new description|1" would be half a save: the new text is
        // there but companies 2 and 3 are not.
        EXPECT_TRUE(now == before || now == saved) << now.toStdString();
    });
}
