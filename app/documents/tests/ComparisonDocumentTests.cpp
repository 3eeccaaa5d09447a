// The comparison and review report documents on a test database: new,
// save, reopen, close questions, dropped companies, the company loaders,
// and what happens when the database refuses a save.

#include "DamagedDatabase.h"
#include "DocumentCommandTestSupport.h"
#include "DocumentCompanies.h"
#include "mdlCompare.h"
#include "mdlDOLMReport.h"

#include <QDir>
#include <QFile>

using P = DocumentPrompts;

namespace {

// The loader comes from the base, which is built first, and host is declared before compare. Both
// therefore exist when compare's constructor takes them, and host is destroyed after compare.
// Moving host below compare would hand over an object not yet constructed.
struct ComparisonFixture : DocumentDatabase {
    ComparisonFixture() : compare(loader, std::make_shared<Localizer>(), host) {}
    FakeDocumentHost host;
    mdlCompare compare;
};

// One helper serves both kinds of document, so it drops both tables. The && stops at the first
// drop that fails and gives false. Callers assert on the result, because with the tables still in
// place the save they expect to fail would succeed.
bool breakDocumentTables(zrdLoader &loader)
{
    // Company rows of documents can no longer be written: the store must
    // fail and roll back.
    return loader.database().blnExecute(QStringLiteral("DROP TABLE ComparisonCompany"))
           && loader.database().blnExecute(QStringLiteral("DROP TABLE DOLMReportCompany"));
}

} // namespace

// Takes one comparison through its whole life: choose companies, store, close, open again by key.
// The key is read from the record before the close, since the reopen needs it.
TEST(ComparisonDocument, NewSaveAndReopenRoundTrip)
{
    ComparisonFixture f;
    const qint32 a = f.store(QStringLiteral("Alpha"), QStringLiteral("AAA"));
    const qint32 b = f.store(QStringLiteral("Beta"), QStringLiteral("BBB"));
    // 999 is the key of no stored company and stands between two that are. A loader that closed
    // the gap would put Beta in slot 1, where the test expects null.
    f.host.chosenCompanies = QStringList{QString::number(a), QStringLiteral("999"), QString::number(b)};

    f.compare.NewComparison();
    ASSERT_TRUE(f.compare.IsComparisonOpen());
    // value(0) gives a default pair if no dialog was shown, so that case fails the comparison
    // instead of reading past the end of an empty list.
    EXPECT_EQ(f.host.companyDialogs.value(0), (QPair<int, int>(18, 5)));
    EXPECT_TRUE(f.compare.IsDirty()) << "a comparison never stored asks to be saved";
    // An assertion that stops the test, because the next check indexes slot 1.
    ASSERT_EQ(f.compare.companies().size(), 3) << "one slot per entry";
    EXPECT_EQ(f.compare.companies()[1], nullptr) << "an entry that does not load leaves its slot empty";
    EXPECT_EQ(f.compare.record()->strPreparedBy, QStringLiteral("JQ"));

    f.host.recordAnswer = saveAs(QStringLiteral("Tech stocks"));
    EXPECT_EQ(f.compare.SaveComparison(false), mdlCompare::SaveResult::Saved);
    EXPECT_FALSE(f.compare.IsDirty());
    // The save writes the new key back into the open record. A key above 0 is what tells a stored
    // comparison from one never stored.
    const qint32 id = f.compare.record()->lngComparisonID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(f.compare.CountComparisons(), 1);

    // Emptied so that the equality below covers just what the close adds: one entry made of the
    // name, the key and C, such as "Tech stocks|1|C" for key 1.
    f.host.recent.clear();
    ASSERT_TRUE(f.compare.CloseComparison(false));
    EXPECT_EQ(f.host.recent, QStringList{QStringLiteral("Tech stocks|%1|C").arg(id)});

    f.compare.OpenComparison(id);
    ASSERT_TRUE(f.compare.IsComparisonOpen());
    EXPECT_EQ(f.compare.GetComparisonName(), QStringLiteral("Tech stocks"));
    EXPECT_FALSE(f.compare.IsDirty());
    // Null slots are skipped because a reopened comparison may have places without a company. What
    // is checked is which companies come back and in which order, not how many slots there are.
    QStringList names;
    for (const ZRDCompanyPtr &company : f.compare.companies()) {
        if (company)
            names << company->strName;
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}))
        << "the stored companies come back in their order";
}

// A save the database refuses must not look like a save: the comparison
// stays changed, the user is told, and closing after Yes keeps it open.
TEST(ComparisonDocument, FailedSaveKeepsTheChangedFlagAndTheComparison)
{
    ComparisonFixture f;
    const qint32 a = f.store(QStringLiteral("Alpha"), QStringLiteral("AAA"));
    f.host.chosenCompanies = QStringList{QString::number(a)};
    f.compare.NewComparison();
    // The tables go only after NewComparison has loaded its company, so the save is the first step
    // to meet the damage.
    ASSERT_TRUE(breakDocumentTables(*f.loader));

    f.host.recordAnswer = saveAs(QStringLiteral("Doomed"));
    EXPECT_EQ(f.compare.SaveComparison(false), mdlCompare::SaveResult::Failed);
    EXPECT_TRUE(f.compare.IsDirty());
    // Guards the last() below, which must not be called on an empty list.
    ASSERT_FALSE(f.host.asked.isEmpty());
    EXPECT_TRUE(f.host.asked.last().startsWith(QStringLiteral("Error saving to database."))) << f.host.asked.last().toStdString();

    // Yes makes the close try to save. That save fails as well, so the close gives false and the
    // unsaved work stays on screen instead of being lost.
    f.host.answers = {P::Yes};
    EXPECT_FALSE(f.compare.CloseComparison(false)) << "the failed save keeps the comparison open";
    EXPECT_TRUE(f.compare.IsComparisonOpen());
}

// Each row of the table starts a new, never stored comparison, closes it with one scripted answer,
// and checks the result, the open state and the number of stored comparisons.
TEST(ComparisonDocument, CloseQuestionAnswers)
{
    ComparisonFixture f;
    const qint32 a = f.store(QStringLiteral("Alpha"), QStringLiteral("AAA"));
    f.host.chosenCompanies = QStringList{QString::number(a)};

    // answer is the reply to the question about saving changes, and saveDialogConfirms tells
    // whether the save dialog that follows a Yes is completed. closed and stored are the expected
    // outcome. A cancelled save dialog still closes the comparison, unlike a save the database
    // refuses, which keeps it open.
    struct Case {
        const char *name;
        int answer;
        bool saveDialogConfirms;
        bool closed;
        bool stored;
    };
    const Case cases[] = {
        {"Cancel keeps it open", P::Cancel, false, false, false},
        {"No discards it", P::No, false, true, false},
        {"Yes then a cancelled save dialog closes it unsaved", P::Yes, false, true, false},
        {"Yes then a name stores it", P::Yes, true, true, true},
    };
    for (const Case &c : cases) {
        f.compare.NewComparison();
        ASSERT_TRUE(f.compare.IsComparisonOpen()) << c.name;
        f.host.answers = {c.answer};
        // An empty function plays the cancelled save dialog. It is set again for each row, so no
        // row inherits the answer of the one before.
        f.host.recordAnswer = c.saveDialogConfirms ? saveAs(QStringLiteral("Kept")) : nullptr;
        // Counted afresh in each row and compared as a difference, so the rows can be reordered or
        // extended without adjusting totals: the last row goes from 0 to 1, the others stay where
        // they were.
        const qint32 before = f.compare.CountComparisons();
        EXPECT_EQ(f.compare.CloseComparison(false), c.closed) << c.name;
        EXPECT_EQ(f.compare.IsComparisonOpen(), !c.closed) << c.name;
        EXPECT_EQ(f.compare.CountComparisons(), before + (c.stored ? 1 : 0)) << c.name;
        // Only the Cancel row gets here. Its comparison is still open, and answering No discards
        // it, so the next row begins with nothing open.
        if (!c.closed) {
            f.host.answers = {P::No};
            ASSERT_TRUE(f.compare.CloseComparison(false));
        }
    }
}

// Two ways for a key to be missing, each with its own message: no comparison is stored at all, or
// some are but not this one.
TEST(ComparisonDocument, MissingComparisonsAreReportedAndLeaveTheRecentList)
{
    ComparisonFixture f;
    f.compare.OpenComparison(7);
    ASSERT_EQ(f.host.asked.size(), 1);
    EXPECT_EQ(f.host.asked[0], QStringLiteral("There are no comparisons in the database."));
    // A comparison that is not there goes to the recent list with an empty name before the first
    // bar, where a stored one carries its name.
    EXPECT_EQ(f.host.recent, QStringList{QStringLiteral("|7|C")});

    // One stored, another asked for.
    const qint32 a = f.store(QStringLiteral("Alpha"), QStringLiteral("AAA"));
    f.host.chosenCompanies = QStringList{QString::number(a)};
    f.compare.NewComparison();
    f.host.recordAnswer = saveAs(QStringLiteral("One"));
    ASSERT_EQ(f.compare.SaveComparison(false), mdlCompare::SaveResult::Saved);
    const qint32 stored = f.compare.record()->lngComparisonID;
    f.host.asked.clear();
    f.host.recent.clear();
    // Just one comparison is stored, so its key plus 5 can't exist. With key 1 the open asks for
    // 6, and the message and the recent entry must both name 6.
    f.compare.OpenComparison(stored + 5);
    EXPECT_FALSE(f.compare.IsComparisonOpen()) << "no view of an empty record";
    ASSERT_EQ(f.host.asked.size(), 1);
    EXPECT_EQ(f.host.asked[0], QStringLiteral("Bad or missing from database.\rComparisonID = %1").arg(stored + 5));
    EXPECT_TRUE(f.host.recent.contains(QStringLiteral("|%1|C").arg(stored + 5)));
}

// Dropping a company only notes its key. The row itself goes at the next save, so the test checks
// the noted list first and the stored rows after it.
TEST(ComparisonDocument, DroppedCompaniesAreDeletedAtTheNextSaveAndDeletedComparisonsStoredAnew)
{
    ComparisonFixture f;
    const qint32 a = f.store(QStringLiteral("Alpha"), QStringLiteral("AAA"));
    const qint32 b = f.store(QStringLiteral("Beta"), QStringLiteral("BBB"));
    const qint32 c = f.store(QStringLiteral("Gamma"), QStringLiteral("CCC"));
    f.host.chosenCompanies = QStringList{QString::number(a), QString::number(b), QString::number(c)};
    f.compare.NewComparison();
    f.host.recordAnswer = saveAs(QStringLiteral("Three"));
    ASSERT_EQ(f.compare.SaveComparison(false), mdlCompare::SaveResult::Saved);
    const qint32 id = f.compare.record()->lngComparisonID;

    // The sheet drops two companies at a refresh.
    f.compare.DeleteComparisonCompany(a, false);
    // A key of 0 stands for no company. After the calls for a, 0 and c the list must read {a, c},
    // with no 0 left among the keys to delete.
    f.compare.DeleteComparisonCompany(0, false);
    f.compare.DeleteComparisonCompany(c, false);
    EXPECT_EQ(f.compare.removedCompanies(), (QVector<qint32>{a, c})) << "the first takes the place of the 0";
    // The test does the sheet's part here: it leaves b as the record's only company and marks the
    // comparison changed before saving.
    f.compare.record()->vntCompanyID = {b};
    f.compare.setDirty(true);
    ASSERT_EQ(f.compare.SaveComparison(false), mdlCompare::SaveResult::Saved);

    // Read through the loader into a fresh record, so the check sees what the database holds and
    // not what the open document remembers. Access_GetComparison looks the row up by the key set
    // in the record.
    ZRDCompare reread;
    reread.lngComparisonID = id;
    ASSERT_TRUE(f.loader->Access_GetComparison(reread));
    QVector<qint32> kept;
    // Unused places of a stored comparison read back as 0. Leaving them out makes the comparison
    // with {b} independent of how many places there are.
    for (const qint32 companyID : reread.vntCompanyID) {
        if (companyID > 0)
            kept << companyID;
    }
    EXPECT_EQ(kept, (QVector<qint32>{b})) << "both dropped rows are gone";

    // Deleted through the delete command while open: stored anew.
    ASSERT_TRUE(f.loader->Access_DeleteComparison(id));
    ASSERT_EQ(f.compare.SaveComparison(false), mdlCompare::SaveResult::Saved);
    EXPECT_GT(f.compare.record()->lngComparisonID, 0);
    // The save notices that the row is gone and stores a new one instead of updating nothing. The
    // table is empty at that moment, so a key counted from the rows present could come out as the
    // old one again; the test demands a different key.
    EXPECT_NE(f.compare.record()->lngComparisonID, id);
    EXPECT_EQ(f.compare.CountComparisons(), 1);
}

// Sets the two loaders side by side on the same entries, then checks the refresh, which must tell
// "some companies are gone" from "all are gone".
TEST(ComparisonDocument, LoadersAndRefresh)
{
    ComparisonFixture f;
    const qint32 a = f.store(QStringLiteral("Alpha"), QStringLiteral("AAA"));
    // One entry of each sort: a key that isn't stored, a key that is, and the path of a file that
    // doesn't exist.
    const QStringList entries{QStringLiteral("12345"), QString::number(a), QStringLiteral("/no/such/file.kdf")};

    // positional keeps one slot per entry, so three entries give three slots and only the middle
    // one is filled. An entry's index stays valid for its company.
    const auto positional = DocumentCompanies::positional(f.loader.get(), entries);
    ASSERT_EQ(positional.size(), 3);
    EXPECT_EQ(positional[0], nullptr);
    ASSERT_NE(positional[1], nullptr);
    EXPECT_EQ(positional[2], nullptr);
    // packed leaves out what did not load: the same three entries give one company, at index 0. If
    // nothing loads it gives no list at all instead of an empty one, which lets the caller notice
    // the difference.
    const auto packed = DocumentCompanies::packed(f.loader.get(), entries);
    ASSERT_TRUE(packed.has_value());
    ASSERT_EQ(packed->size(), 1);
    EXPECT_EQ((*packed)[0]->lngCompanyID, a);
    EXPECT_FALSE(DocumentCompanies::packed(f.loader.get(), {QStringLiteral("12345")}).has_value());

    // Refresh after every company was deleted: a warning, nothing handed back.
    EXPECT_FALSE(f.compare.SupplyComparisonCompanies({12345}).has_value());
    EXPECT_EQ(f.host.asked.value(0),
              QStringLiteral("Could not refresh data as all companies have been deleted from the database."));
    // One company left out of two is enough for the refresh to go on, with a list of just the one
    // that loaded.
    EXPECT_EQ(f.compare.SupplyComparisonCompanies({12345, a})->size(), 1);
}

// Data files in a document are read by their kind, and one that does not
// read is said as the open of a file says it.
TEST(ComparisonDocument, DataFileEntriesAreReadByTheirKindAndAFileThatDoesNotReadIsSaid)
{
    // Covers four file entries and one unused place in a single call: two files that read, one
    // with broken content, one that is absent.
    ComparisonFixture f;
    ZRDCompany c;
    c.strName = QStringLiteral("Alpha");
    c.strSymbol = QStringLiteral("AAA");
    c.strExchange = QStringLiteral("NYSE");
    // The two kinds are written by different loader calls and told apart by their extension. The
    // names mix lower and upper case on purpose of the check: alpha.sdf is read, and notes.SDF
    // below is still treated as an SDF file.
    const QString own = f.dir.filePath(QStringLiteral("alpha.sdf"));
    const QString older = f.dir.filePath(QStringLiteral("alpha.KDF"));
    ASSERT_TRUE(f.loader->ZRD_Update(c, own));
    ASSERT_TRUE(f.loader->KDF_Update(c, older));
    const QString garbled = f.dir.filePath(QStringLiteral("notes.SDF"));
    {
        QFile file(garbled);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1.01\r\nAcme\r\n");
    }
    const QString missing = f.dir.filePath(QStringLiteral("gone.KDF"));

    // Collects one message for each entry that could not be read, in the order of the entries.
    QStringList unread;
    // A stored document's unused place holds 0: nothing to read or say.
    const auto loaded =
        DocumentCompanies::positional(f.loader.get(), {own, older, garbled, missing, QStringLiteral("0")}, &unread);
    ASSERT_EQ(loaded.size(), 5);
    EXPECT_EQ(loaded[4], nullptr);
    // Both files were written from the same company, so the symbol must come back the same
    // whichever format it went through.
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(loaded[i], nullptr) << i;
        EXPECT_EQ(loaded[i]->strSymbol, QStringLiteral("AAA")) << i;
    }
    EXPECT_EQ(loaded[2], nullptr);
    EXPECT_EQ(loaded[3], nullptr);
    // Joining the messages checks their number, order and wording at once. Five entries give two
    // messages, since the two good files and the 0 add nothing.
    EXPECT_EQ(unread.join(QLatin1Char('|')).toStdString(),
              (QStringLiteral("Invalid file format.\r") + garbled
               + QStringLiteral("\r\rThe file is cut short at line 2: an SDF file has 372 lines.|Main\rBad or missing ")
               + missing)
                  .toStdString());
}

// NewComparison can stop at two points before it opens anything: when no company is stored, and
// when the user cancels the prompt about the current company.
TEST(ComparisonDocument, NewComparisonRespectsTheCompanyPrompts)
{
    ComparisonFixture f;
    f.compare.NewComparison();
    EXPECT_EQ(f.host.asked.value(0), QStringLiteral("There are no companies in the database."));
    // The message about the empty database replaces the company dialog, which would have nothing
    // to offer.
    EXPECT_TRUE(f.host.companyDialogs.isEmpty());

    const qint32 a = f.store(QStringLiteral("Alpha"), QStringLiteral("AAA"));
    f.host.chosenCompanies = QStringList{QString::number(a)};
    f.host.cancelCompanyPrompt = true; // Cancel at "save the current company?"
    f.compare.NewComparison();
    // The prompt receives the list of chosen companies, so it comes after the choice. Cancelling
    // it must leave no comparison open, even though companies were already picked.
    EXPECT_EQ(f.host.promptedLists.value(0), QStringList{QString::number(a)});
    EXPECT_FALSE(f.compare.IsComparisonOpen());
}

// --- Review reports ---------------------------------------------------------

namespace {
// Follows the same order rule as ComparisonFixture: host is declared before report, which takes it
// in its constructor.
struct ReportFixture : DocumentDatabase {
    ReportFixture() : report(loader, std::make_shared<Localizer>(), host) {}
    FakeDocumentHost host;
    mdlDOLMReport report;
};
} // namespace

// Stores the report through the question at closing instead of a direct save, then opens it again
// and saves it a second time as a separate record.
TEST(DOLMReportDocument, NewSaveReopenAndSaveAs)
{
    ReportFixture f;
    const qint32 a = f.store(QStringLiteral("Alpha"), QStringLiteral("AAA"));
    const qint32 b = f.store(QStringLiteral("Beta"), QStringLiteral("BBB"));
    f.host.chosenCompanies = QStringList{QString::number(a), QString::number(b)};
    f.report.NewDOLMReport();
    EXPECT_EQ(f.host.companyDialogs.value(0), (QPair<int, int>(30, 50)));
    ASSERT_EQ(f.report.companies().size(), 2);

    // Never stored: closing asks, Yes saves through the dialog.
    f.host.answers = {P::Yes};
    f.host.recordAnswer = saveAs(QStringLiteral("Portfolio"));
    ASSERT_TRUE(f.report.CloseDOLMReport(false));
    EXPECT_EQ(f.host.asked.value(0), QStringLiteral("DOLM Report information has changed. Save changes?"));
    ASSERT_EQ(f.report.CountDOLMReports(), 1);
    // The report is closed by now, so its key is taken from the recent list. Field 1 between the
    // bars is the key: an entry beginning "Portfolio|4|" gives 4. Text that is no number gives 0,
    // which the assertion below catches.
    const QString entry = f.host.recent.last();
    const qint32 id = entry.section(QLatin1Char('|'), 1, 1).toInt();
    ASSERT_GT(id, 0);

    // Emptied here so that the last check covers the reopen, the second save and the final close
    // together: none of them may ask anything.
    f.host.asked.clear();
    f.report.OpenDOLMReport(id);
    ASSERT_TRUE(f.report.IsDOLMReportOpen());
    EXPECT_EQ(f.report.GetDOLMReportName(), QStringLiteral("Portfolio"));
    // A report's companies come back without padding, exactly {a, b}, whereas a comparison fills
    // its unused places with 0.
    EXPECT_EQ(f.report.record()->vntCompanyID, (QVector<qint32>{a, b}));

    f.host.recordAnswer = saveAs(QStringLiteral("Second"));
    // Passing true stores a copy even though the report already has a key. The count goes from 1
    // to 2, and the open report moves on to the new key while the first record stays.
    ASSERT_EQ(f.report.SaveDOLMReport(true), mdlDOLMReport::SaveResult::Saved);
    EXPECT_EQ(f.report.CountDOLMReports(), 2);
    EXPECT_NE(f.report.record()->lngDOLMReportID, id);

    // Stored: closes without a question.
    ASSERT_TRUE(f.report.CloseDOLMReport(false));
    EXPECT_TRUE(f.host.asked.isEmpty());
}

// The save window's Yes to replacing a stored comparison or review report
// gives the document that record's key: the save stores it there, with the
// document's companies in its order and none of the record's former ones,
// and the library keeps one record of that name.
TEST(DOLMReportDocument, SavedInPlaceOfAStoredRecordKeepsOnlyItsOwnCompanies)
{
    // This fixture's database and host serve both halves of the test. The report model further
    // down is built on the same two objects.
    ComparisonFixture comparisons;
    ZRDListQuery comparisonCount;
    comparisonCount.table = ZRDListTable::Comparison;
    ZRDListQuery reportCount;
    reportCount.table = ZRDListTable::DOLMReport;
    DocumentDatabase &db = comparisons;
    const qint32 a = db.store(QStringLiteral("Alpha"), QStringLiteral("AAA"));
    const qint32 b = db.store(QStringLiteral("Beta"), QStringLiteral("BBB"));
    const qint32 c = db.store(QStringLiteral("Cobalt"), QStringLiteral("CCC"));
    // Both records start with companies {a, b}. The update calls write the new keys into these
    // structs, and the scripted save dialogs below hand those keys back.
    ZRDCompare storedComparison;
    storedComparison.strName = QStringLiteral("Tool makers");
    storedComparison.vntCompanyID = {a, b};
    ASSERT_TRUE(db.loader->Access_UpdateComparison(storedComparison));
    ZRDDOLMReport storedReport;
    storedReport.strName = QStringLiteral("Spring review");
    storedReport.vntCompanyID = {a, b};
    ASSERT_TRUE(db.loader->Access_UpdateDOLMReport(storedReport));
    // Builds the answer of a save dialog in which the user agreed to replace a stored record.
    // Setting the key is what turns the save into a replacement; returning true confirms the
    // dialog. Key and name are captured by value, so the function doesn't depend on the arguments
    // it was made from.
    const auto replace = [](qint32 storedID, const QString &storedName) {
        return [storedID, storedName](int, QVector<qint32> &, QString *name, QString *, qint32 *id) {
            *name = storedName;
            *id = storedID;
            return true;
        };
    };

    // c before a is neither the stored order nor the stored set. A leftover b, or companies sorted
    // by key, would show up in the result.
    comparisons.host.chosenCompanies = QStringList{QString::number(c), QString::number(a)};
    comparisons.compare.NewComparison();
    comparisons.host.recordAnswer = replace(storedComparison.lngComparisonID, storedComparison.strName);
    ASSERT_EQ(comparisons.compare.SaveComparison(false), mdlCompare::SaveResult::Saved);
    EXPECT_EQ(comparisons.compare.record()->lngComparisonID, storedComparison.lngComparisonID);
    EXPECT_EQ(db.loader->Access_CountRows(comparisonCount), 1);
    ZRDCompare comparisonBack;
    comparisonBack.lngComparisonID = storedComparison.lngComparisonID;
    ASSERT_TRUE(db.loader->Access_GetComparison(comparisonBack));
    // A comparison reads back with five places: the two companies in the document's order, then 0
    // for the rest. The former company b is gone.
    EXPECT_EQ(comparisonBack.vntCompanyID, (QVector<qint32>{c, a, 0, 0, 0}));

    mdlDOLMReport report(db.loader, std::make_shared<Localizer>(), comparisons.host);
    comparisons.host.chosenCompanies = QStringList{QString::number(b), QString::number(c)};
    report.NewDOLMReport();
    // The name differs from the stored one in case only. The library must still hold one report,
    // which takes the new spelling.
    comparisons.host.recordAnswer = replace(storedReport.lngDOLMReportID, QStringLiteral("SPRING REVIEW"));
    ASSERT_EQ(report.SaveDOLMReport(false), mdlDOLMReport::SaveResult::Saved)
        << comparisons.host.asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(db.loader->Access_CountRows(reportCount), 1);
    ZRDDOLMReport reportBack;
    reportBack.lngDOLMReportID = storedReport.lngDOLMReportID;
    ASSERT_TRUE(db.loader->Access_GetDOLMReport(reportBack));
    EXPECT_EQ(reportBack.strName, QStringLiteral("SPRING REVIEW"));
    EXPECT_EQ(reportBack.vntCompanyID, (QVector<qint32>{b, c}));
}

// Reports handle a refresh with nothing left differently from comparisons: one null slot and no
// message, where a comparison warns and hands back nothing.
TEST(DOLMReportDocument, RefreshWithNoCompanyLeftGivesOneEmptySlot)
{
    ReportFixture f;
    EXPECT_EQ(f.report.LoadDOLMReportCompanies({QStringLiteral("4242")}), (QVector<ZRDCompanyPtr>{nullptr}));
    // With no entries asked for, the list is empty. The single null slot appears only when entries
    // were given and none of them loaded.
    EXPECT_TRUE(f.report.LoadDOLMReportCompanies({}).isEmpty());
    f.report.ShowDOLMReportCompanies({4242});
    EXPECT_TRUE(f.host.asked.isEmpty()) << "no message";
}

// The report's side of the refused save, reached through the close question: Yes leads to the
// save, the save fails, and the close must give false.
TEST(DOLMReportDocument, FailedSaveIsReportedAndKeepsTheReport)
{
    ReportFixture f;
    const qint32 a = f.store(QStringLiteral("Alpha"), QStringLiteral("AAA"));
    f.host.chosenCompanies = QStringList{QString::number(a)};
    f.report.NewDOLMReport();
    // Dropped after the report is made, so that creating it works and only the save fails.
    ASSERT_TRUE(breakDocumentTables(*f.loader));
    f.host.answers = {P::Yes};
    f.host.recordAnswer = saveAs(QStringLiteral("Doomed"));
    EXPECT_FALSE(f.report.CloseDOLMReport(false));
    EXPECT_TRUE(f.report.IsDOLMReportOpen());
    EXPECT_TRUE(f.host.asked.last().startsWith(QStringLiteral("Error saving to database.")));
}

// A beginner's new comparison ends with the comparison guide's introduction;
// an experienced user and a cancelled choice see none.
TEST(ComparisonDocument, BeginnersNewComparisonShowsTheFormIntroduction)
{
    // mode 0 is the beginner and 1 the experienced user. chosen tells whether companies were
    // picked, and introductions lists the numbers expected to be shown, in order.
    struct Case {
        int mode;
        bool chosen;
        QList<int> introductions;
    };
    for (const Case &c : {Case{0, true, {8}}, Case{1, true, {}}, Case{0, false, {}}}) {
        // A new fixture for each case, so the introductions seen belong to that case alone.
        ComparisonFixture f;
        f.host.mode = c.mode;
        const qint32 a = f.store(QStringLiteral("Alpha"), QStringLiteral("AAA"));
        // With chosenCompanies left unset the host acts as if the choice was cancelled, so no
        // comparison opens and even a beginner gets no introduction.
        if (c.chosen)
            f.host.chosenCompanies = QStringList{QString::number(a)};
        f.compare.NewComparison();
        EXPECT_EQ(f.compare.IsComparisonOpen(), c.chosen);
        EXPECT_EQ(f.host.introductions, c.introductions) << "mode " << c.mode << " chosen " << c.chosen;
    }
}

// --- Companies and documents that cannot be read -----------------------------

namespace {

// A library damaged as a disk fault damages one: a page of the companies'
// notes, one of the comparisons' company rows and one of the reports'
// company rows overwritten. The library opens (its whole-file check left for
// later, as after a run that closed it); the companies, comparisons and
// reports on those pages do not read, the others do.
struct DamagedLibrary {
    // The order matters: fill the library, let the writer go, damage the file, open it again, then
    // sort the companies by whether they read. Failures in here are only recorded, as a
    // constructor can't use the assertions that return, so the tests check the lists they rely on.
    DamagedLibrary()
    {
        guiTestApp();
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        {
            // The writer lives in its own block and is gone before the pages are overwritten.
            // Otherwise it could still hold the file while the damage is done.
            zrdLoader writer;
            EXPECT_TRUE(writer.Access_blnOpenDatabase(path(), ZRDDB::OpenMode::CreateIfMissing));
            QVector<qint32> companies;
            // The notes come to 60 times 400 characters, 24,000 in all, which is meant to spread
            // them over several pages. One damaged page then makes some companies unreadable and
            // leaves others sound.
            for (int i = 0; i < 60; ++i) {
                ZRDCompany c;
                c.strName = QStringLiteral("Company %1").arg(i);
                c.strSymbol = QStringLiteral("C%1").arg(i);
                c.strNotes = QString(400, QLatin1Char('n'));
                EXPECT_TRUE(writer.Access_Update(c));
                companies << c.lngCompanyID;
            }
            // Filled for the same reason: 60 comparisons of 5 companies with 300 characters of
            // data each, and 60 reports of 50 companies, 3,000 rows. Both tables need records on
            // the damaged page and records away from it.
            for (int i = 0; i < 60; ++i) {
                ZRDCompare r;
                r.strName = QStringLiteral("Comparison %1").arg(i);
                r.vntCompanyID = companies.mid(0, 5);
                r.vntData = QVector<QStringList>(5, QStringList(30, QString(10, QLatin1Char('d'))));
                EXPECT_TRUE(writer.Access_UpdateComparison(r));
                comparisons << r.lngComparisonID;
                ZRDDOLMReport d;
                d.strName = QStringLiteral("Report %1").arg(i);
                d.vntCompanyID = companies.mid(0, 50);
                EXPECT_TRUE(writer.Access_UpdateDOLMReport(d));
                reports << d.lngDOLMReportID;
            }
        }
        for (const char *table : {"Notes", "ComparisonCompany", "DOLMReportCompany"})
            EXPECT_TRUE(damageTablePage(path(), table)) << table;
        loader = std::make_shared<zrdLoader>();
        EXPECT_TRUE(loader->Access_blnOpenDatabase(path(), ZRDDB::OpenMode::MustExist, ZRDDB::ContentCheck::Deferred));
        // Relies on a new library giving its companies the keys 1 to 60. Each key goes to the list
        // that matches the outcome of reading it, so the tests need not know which page was hit.
        for (qint32 id = 1; id <= 60; ++id) {
            ZRDCompany c;
            (loader->Access_Get(id, QString(), QString(), c) ? readable : unreadable) << id;
        }
        compare = std::make_unique<mdlCompare>(loader, std::make_shared<Localizer>(), host);
        report = std::make_unique<mdlDOLMReport>(loader, std::make_shared<Localizer>(), host);
    }

    QString path() const { return dir.filePath(QStringLiteral("data/Tessel.db")); }
    // What the user is told of the company, as the open of it says it.
    QString unreadCompany(qint32 id) const
    {
        // Names count from 0 and keys from 1, hence id - 1. %2 stands twice and one arg call fills
        // both: key 13 gives "CompanyID = 13 (Company 12, C12)". The end of the text is SQLite's
        // own message for a damaged file.
        return QStringLiteral("Bad or missing from database.\rCompanyID = %1 (Company %2, C%2)\r\r%3: database disk "
                              "image is malformed")
            .arg(id)
            .arg(id - 1)
            .arg(path());
    }
    // The first stored record the loader cannot read, and one it can.
    template <typename Record, typename Read>
    std::pair<qint32, qint32> unreadAndRead(const QVector<qint32> &ids, Read read, qint32 Record::*key)
    {
        // 0 means none found, which works because stored keys are above 0. Callers must check both
        // halves before using them.
        std::pair<qint32, qint32> found{0, 0};
        for (const qint32 id : ids) {
            Record record;
            record.*key = id;
            // slot refers to the second half if the record reads and to the first if it doesn't,
            // and only the first key for each is kept. If 1 reads and 2 and 3 don't, the result is
            // {2, 1}.
            qint32 &slot = read(record) ? found.second : found.first;
            if (slot == 0)
                slot = id;
        }
        return found;
    }

    // Declared first and so destroyed last: the folder is removed only after the models and the
    // loader on its database are gone.
    QTemporaryDir dir;
    std::shared_ptr<zrdLoader> loader;
    QVector<qint32> comparisons, reports, readable, unreadable;
    FakeDocumentHost host;
    // Held by pointer because the models need the loader, which the constructor body creates only
    // after the file has been damaged.
    std::unique_ptr<mdlCompare> compare;
    std::unique_ptr<mdlDOLMReport> report;
};

} // namespace

// A new comparison or review report with a company on a damaged page says
// which company cannot be read and why, as opening that company does; the
// companies that read are shown.
TEST(UnreadableCompanies, ANewDocumentSaysWhichCompanyCannotBeReadAndWhy)
{
    DamagedLibrary f;
    // The test needs at least one company of each sort. If the damage hit none or all of them, it
    // stops here instead of proving nothing.
    ASSERT_FALSE(f.readable.isEmpty());
    ASSERT_FALSE(f.unreadable.isEmpty());
    const qint32 good = f.readable.first(), bad = f.unreadable.first();
    const QStringList chosen{QString::number(good), QString::number(bad)};

    f.host.chosenCompanies = chosen;
    f.compare->NewComparison();
    ASSERT_TRUE(f.compare->IsComparisonOpen());
    ASSERT_EQ(f.compare->companies().size(), 2);
    EXPECT_NE(f.compare->companies()[0], nullptr);
    EXPECT_EQ(f.compare->companies()[1], nullptr);
    // The whole text is compared, so the unreadable company must be reported exactly once and the
    // readable one not at all.
    EXPECT_EQ(f.host.asked.join(QLatin1Char('|')).toStdString(), f.unreadCompany(bad).toStdString());

    f.host.asked.clear();
    f.host.chosenCompanies = chosen;
    f.report->NewDOLMReport();
    ASSERT_TRUE(f.report->IsDOLMReportOpen());
    // The report leaves out the company that doesn't read and has one entry, while the comparison
    // above kept a null slot in its place and has two.
    ASSERT_EQ(f.report->companies().size(), 1);
    EXPECT_EQ(f.report->companies()[0]->lngCompanyID, good);
    EXPECT_EQ(f.host.asked.join(QLatin1Char('|')).toStdString(), f.unreadCompany(bad).toStdString());
}

// A stored comparison or report whose rows do not read is not opened as an
// empty sheet (a save would then store it empty): the user hears which one
// and why, and one on a sound page opens.
TEST(UnreadableCompanies, AStoredDocumentWhoseRowsDoNotReadIsNotOpenedAndSaysWhy)
{
    DamagedLibrary f;
    // The pair comes back with the unreadable key first and the readable one second. The member
    // pointer tells the helper which field holds the key of this kind of record.
    const auto [badComparison, goodComparison] = f.unreadAndRead<ZRDCompare>(
        f.comparisons, [&f](ZRDCompare &r) { return f.loader->Access_GetComparison(r); }, &ZRDCompare::lngComparisonID);
    const auto [badReport, goodReport] = f.unreadAndRead<ZRDDOLMReport>(
        f.reports, [&f](ZRDDOLMReport &r) { return f.loader->Access_GetDOLMReport(r); },
        &ZRDDOLMReport::lngDOLMReportID);
    ASSERT_GT(badComparison, 0);
    ASSERT_GT(goodComparison, 0);
    ASSERT_GT(badReport, 0);
    ASSERT_GT(goodReport, 0);
    const QString cause = QStringLiteral("\r\r%1: database disk image is malformed").arg(f.path());

    // Lets one loop run the same steps on both kinds of document. open and isOpen hide the
    // differing method names, and told is the exact message expected for the unreadable key.
    struct Road {
        const char *name;
        std::function<void(qint32)> open;
        std::function<bool()> isOpen;
        qint32 bad, good;
        QString told;
    };
    // The number in the expected name is the key's position in the list of stored keys, since
    // names were given in storing order: the key at index 6 belongs to "Comparison 6".
    const Road roads[] = {
        {"comparison", [&f](qint32 id) { f.compare->OpenComparison(id); }, [&f] { return f.compare->IsComparisonOpen(); },
         badComparison, goodComparison,
         QStringLiteral("Bad or missing from database.\rComparisonID = %1 (Comparison %2)")
                 .arg(badComparison)
                 .arg(f.comparisons.indexOf(badComparison))
             + cause},
        {"review report", [&f](qint32 id) { f.report->OpenDOLMReport(id); },
         [&f] { return f.report->IsDOLMReportOpen(); }, badReport, goodReport,
         QStringLiteral("Bad or missing from database.\rDOLMReportID = %1 (Report %2)")
                 .arg(badReport)
                 .arg(f.reports.indexOf(badReport))
             + cause},
    };
    for (const Road &r : roads) {
        SCOPED_TRACE(r.name);
        f.host.asked.clear();
        f.host.recent.clear();
        r.open(r.bad);
        EXPECT_FALSE(r.isOpen());
        EXPECT_EQ(f.host.asked.join(QLatin1Char('|')).toStdString(), r.told.toStdString());
        // A key that isn't in the database is passed to the recent list with an empty name. A
        // record that exists but doesn't read must cause no entry at all, so the two failures have
        // to be told apart.
        EXPECT_TRUE(f.host.recent.isEmpty()) << "a stored record that does not read stays in the recent files";

        f.host.asked.clear();
        // Opened through the same model right after the refusal, which shows that a failed open
        // doesn't keep the next one from working.
        r.open(r.good);
        EXPECT_TRUE(r.isOpen());
    }
}
