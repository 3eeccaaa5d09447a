// The current-company document: opening, new, saving, closing, deleting,
// the caption, notes, mail, dropped files, the estimates note and the
// saving progress window.

#include "DocumentTestSupport.h"
#include "DamagedDatabase.h"
#include "TestFiles.h"
#include "Unwritable.h"

#include "HandOverQueue.h"
#include "MainWindowDocument.h"
#include "frmMarlow.h"

#include "ViewInterfaces.h"
#include "clsProgressMeter.h"
#include "zrdLoader.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Drives mdlDocument through its commands and checks what each one leaves behind. Apart from the
// estimates note test, each test builds its own DocumentFixture, so it starts from an empty
// database in a fresh temporary folder. A test queues the answers first, then calls the document,
// because FakePrompts answers Cancel once its queue is empty. The outcome is read from the context
// (current company, dirty flag, file path), from the records of the fake window, and from the
// texts the prompts were asked. This question is compared word for word wherever a changed company
// is about to be replaced.
const QString kSavePrompt = QStringLiteral("Company information has changed. Save changes?");

} // namespace

// ---------------------------------------------------------------------------
// Opening

TEST(DocumentOpen, FromDatabaseIsCleanAndForgetsAnEarlierFile)
{
    DocumentFixture f;
    const qint32 id = f.storeCompany(QStringLiteral("Acme Corp"), QStringLiteral("ACM"));
    // Set by hand, as neither storing nor opening has filled the path yet. Without it the check
    // for an empty path below would pass even if the open never cleared it.
    f.ctx->strCompanyFile = QStringLiteral("/somewhere/old.SDF");

    // In these tests a path opens that file, an empty path with an identifier opens from the
    // database, and true as the third argument asks through the company dialog.
    ASSERT_TRUE(f.doc->OpenCurrentCompany(false, QString(), false, id));
    ASSERT_TRUE(f.ctx->objCurrentCompany);
    EXPECT_EQ(f.ctx->objCurrentCompany->lngCompanyID, id);
    EXPECT_EQ(f.ctx->objCurrentCompany->strName, QStringLiteral("Acme Corp"));
    EXPECT_FALSE(f.ctx->blnCompanyDirty);
    // A stale path would be offered as the target of the next Save As.
    EXPECT_TRUE(f.ctx->strCompanyFile.isEmpty());
    // The counter starts at 0 and storeCompany goes straight to the loader, so 1 means that this
    // open reset the flags exactly once.
    EXPECT_EQ(f.host->loadFlagResets, 1);
}

// Both files are written from the same company, so the difference in their notes comes from how
// each format is opened and not from the data.
TEST(DocumentOpen, FromExchangeFilesCountsAsChangedAndKeepsThePath)
{
    DocumentFixture f;
    auto source = DocumentFixture::company(QStringLiteral("Acme Corp"), QStringLiteral("ACM"));
    // The only estimate set, so the note made for the KDF file has a single label and value.
    source->sngEPSNextYearEst = 2.5f;
    const QString sdf = f.path(QStringLiteral("acme.sdf")); // lower case: still the own format
    const QString kdf = f.path(QStringLiteral("acme.KDF"));
    ASSERT_TRUE(f.loader->ZRD_Update(*source, sdf));
    ASSERT_TRUE(f.loader->KDF_Update(*source, kdf));
    // A default-constructed QLocale copies the current default, which is put back at the end. The
    // expected "$2.50" needs United States formatting, and the default locale is shared by the
    // whole test process.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    ASSERT_TRUE(f.doc->OpenCurrentCompany(false, sdf, false, 0));
    EXPECT_EQ(f.ctx->objCurrentCompany->strSymbol, QStringLiteral("ACM"));
    // A company from a file has no database identifier yet. That is why it counts as changed
    // although nobody has edited it.
    EXPECT_EQ(f.ctx->objCurrentCompany->lngCompanyID, 0);
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
    EXPECT_EQ(f.ctx->strCompanyFile, sdf);
    EXPECT_TRUE(f.ctx->objCurrentCompany->strNotes.isEmpty()) << "own-format files get no estimates note";

    // The first open left the company changed, so the second one asks. With no answer queued the
    // prompt would return Cancel and the KDF file would not open.
    f.prompts.answers = {No};
    ASSERT_TRUE(f.doc->OpenCurrentCompany(false, kdf, false, 0));
    EXPECT_EQ(f.ctx->strCompanyFile, kdf);
    EXPECT_EQ(f.ctx->objCurrentCompany->strNotes, QStringLiteral("Next Yr EPS Est: $2.50"));
    QLocale::setDefault(previous);
}

// Each case starts with a changed company and answers No to the save question. The open then
// fails, which must not cost the user the unsaved work he has just agreed to drop.
TEST(DocumentOpen, BadInputIsReportedAndLeavesTheOpenCompanyAsItWas)
{
    DocumentFixture f;
    const qint32 id = f.storeCompany(QStringLiteral("Acme Corp"), QStringLiteral("ACM"));
    const QString notACompany = f.path(QStringLiteral("notes.KDF"));
    {
        QFile file(notACompany);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("just some text\r\nand another line\r\n");
    }
    // A folder with the name of a company file: the path exists but cannot be read as a file, and
    // it gets the same message as a missing one.
    const QString folder = f.path(QStringLiteral("folder.SDF"));
    QDir().mkpath(folder);
    // Puts an identifier that was never stored into the recent list, so that the loop at the end
    // of the test can show the failed open took it out.
    f.doc->AddRecentEntry(QStringLiteral("Gone Inc"), 999, false, false);
    // The QFile closes when the lambda returns, so the bytes are on disk before the loader reads
    // them. EXPECT is used because ASSERT returns without a value and would not compile in a
    // function that returns a path.
    auto file = [&f](const char *name, const QByteArray &bytes) {
        const QString path = f.path(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    };
    const QString empty = file("empty.SDF", QByteArray());
    const QString cutShort = file("short.SDF", "1.01\r\nAcme\r\n");
    const QString version = file("version.SDF", "draft\r\nAcme\r\n");
    // A company without a symbol can be written but not opened again, so the loader itself
    // produces this otherwise complete file.
    ZRDCompany noSymbol;
    noSymbol.strExchange = QStringLiteral("NYSE");
    const QString unnamed = f.path(QStringLiteral("unnamed.SDF"));
    ASSERT_TRUE(f.loader->ZRD_Update(noSymbol, unnamed));

    // What the reader found follows the path.
    struct Case {
        QString file;
        qint32 id;
        QString message;
        QString cause;
    };
    const QString invalid = QStringLiteral("Invalid file format.\r");
    // A case with an empty cause is compared only by the start of its message. The others must
    // match in full, path and cause included.
    const Case cases[] = {
        {f.path(QStringLiteral("missing.SDF")), 0, QStringLiteral("Main\rBad or missing "), {}},
        {folder, 0, QStringLiteral("Main\rBad or missing "), {}},
        {notACompany, 0, invalid + notACompany,
         QStringLiteral("\r\rThe file is cut short at line 2: a KDF file has at least 616 lines.")},
        {empty, 0, invalid + empty, QStringLiteral("\r\rThe file is empty.")},
        {cutShort, 0, invalid + cutShort,
         QStringLiteral("\r\rThe file is cut short at line 2: an SDF file has 372 lines.")},
        {version, 0, invalid + version, QStringLiteral("\r\rUnknown version \"draft\" on line 1.")},
        {unnamed, 0, invalid + unnamed, QStringLiteral("\r\rThe file names no ticker symbol.")},
        {QString(), 999, QStringLiteral("Bad or missing from database.\rCompanyID = 999"), {}},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh object from the database, so edits and state left by the case
        // before cannot hide a failure.
        f.openStored(id);
        f.ctx->objCurrentCompany->strNotes = QStringLiteral("typed, not saved");
        f.ctx->blnCompanyDirty = true;
        f.ctx->strCompanyFile = QStringLiteral("/kept.SDF");
        // Keeps the pointer itself. The comparison after the open then shows that the very same
        // object stayed current, not a reloaded copy with the same identifier.
        const auto before = f.ctx->objCurrentCompany;
        f.prompts.asked.clear();
        f.prompts.answers = {No};

        EXPECT_FALSE(f.doc->OpenCurrentCompany(false, c.file, false, c.id)) << c.file.toStdString();
        // Exactly two boxes in this order: the save question, then the error. ASSERT stops the
        // test here because the next lines index into the list.
        ASSERT_EQ(f.prompts.asked.size(), 2);
        EXPECT_EQ(f.prompts.asked[0], kSavePrompt);
        EXPECT_TRUE(f.prompts.asked[1].startsWith(c.message)) << f.prompts.asked[1].toStdString();
        if (!c.cause.isEmpty()) {
            EXPECT_EQ(f.prompts.asked[1], c.message + c.cause);
        }
        EXPECT_EQ(f.ctx->objCurrentCompany, before);
        EXPECT_EQ(f.ctx->objCurrentCompany->strNotes, QStringLiteral("typed, not saved"));
        EXPECT_TRUE(f.ctx->blnCompanyDirty);
        EXPECT_EQ(f.ctx->strCompanyFile, QStringLiteral("/kept.SDF"));
    }
    // The identifier the database no longer knows left the recent list.
    for (const RecentMenuEntry &e : f.host->recentMenu)
        EXPECT_NE(e.id, 999);
}

// A company file is read as the text it was written in, as a price file
// is: UTF-8 without a mark (as most editors save), UTF-16 by its mark
// either way round, and Windows-1252 as the program writes it. UTF-16
// without its mark stays a file of binary data.
TEST(DocumentOpen, ExchangeFilesAreReadAsTheTextTheyWereWrittenIn)
{
    DocumentFixture f;
    // Escapes keep the name independent of the encoding of this source. Each of the three accented
    // letters is one byte in Windows-1252 but two in UTF-8, so reading with the wrong encoding
    // changes the name.
    const QString name = QStringLiteral(u"B\u00FCro Se\u00F1or \u00D6l Inc");
    auto source = DocumentFixture::company(name, QStringLiteral("BSO"));
    const QString written = f.path(QStringLiteral("written.SDF"));
    ASSERT_TRUE(f.loader->ZRD_Update(*source, written));
    const QByteArray cp1252 = readTestFile(written);
    // The bytes are FC, F1 and D6. A hex escape runs on as long as hex digits follow, which works
    // here because the next letters are r, o and l.
    ASSERT_TRUE(cp1252.contains("B\xFCro Se\xF1or \xD6l Inc")) << "the program writes Windows-1252";
    QString text = QString::fromLatin1(cp1252); // the name's letters are Latin-1's
    // The same text in five encodings. The expected name is the same for all, so a failure points
    // to the decoding alone; SCOPED_TRACE adds the name of the file.
    const struct
    {
        const char *file;
        QByteArray bytes;
    } files[] = {
        {"windows-1252.SDF", cp1252},
        {"utf8.SDF", text.toUtf8()},
        {"utf8-marked.SDF", "\xEF\xBB\xBF" + text.toUtf8()},
        {"utf16.SDF", utf16TestText(text)},
        {"utf16-big-end.SDF", utf16TestText(text, false)},
    };
    for (const auto &c : files) {
        SCOPED_TRACE(c.file);
        const QString path = f.path(QString::fromLatin1(c.file));
        ASSERT_TRUE(writeTestFile(path, c.bytes));
        f.prompts.asked.clear();
        // From the second file on, the company opened before counts as changed and brings up the
        // save question. On the first pass nothing is open and the answer stays unused until it is
        // replaced.
        f.prompts.answers = {No};
        ASSERT_TRUE(f.doc->OpenCurrentCompany(false, path, false, 0)) << f.prompts.asked.join('|').toStdString();
        EXPECT_EQ(f.ctx->objCurrentCompany->strName, name);
    }

    const QString unmarked = f.path(QStringLiteral("utf16-unmarked.SDF"));
    ASSERT_TRUE(writeTestFile(unmarked, utf16TestText(text, true, false)));
    f.prompts.asked.clear();
    f.prompts.answers = {No};
    EXPECT_FALSE(f.doc->OpenCurrentCompany(false, unmarked, false, 0));
    // Entry 0 is the save question about the last company opened, so the error is entry 1. value()
    // gives an empty string if that entry is missing, which fails the comparison instead of
    // stopping the program.
    EXPECT_EQ(f.prompts.asked.value(1), QStringLiteral("Invalid file format.\r") + unmarked
                                            + QStringLiteral("\r\rThe file holds binary data, not the text of a "
                                                             "company file."));
}

// A company on a damaged page of the library is refused with which company
// it is and why; it stays in the recent files, as it is still there.
TEST(DocumentOpen, ACompanyThatCannotBeReadIsNamedWithTheCause)
{
    DocumentFixture f;
    // Sixty notes of 400 characters make 24,000 characters, enough to spread over several database
    // pages. One damaged page then makes some companies unreadable and leaves others intact.
    for (int i = 0; i < 60; ++i) {
        auto c = DocumentFixture::company(QStringLiteral("Company %1").arg(i), QStringLiteral("C%1").arg(i));
        c->strNotes = QString(400, QLatin1Char('n'));
        ASSERT_TRUE(f.loader->Access_Update(*c));
    }
    // The context and the fixture each hold the loader, so both references are dropped before the
    // database file is damaged on disk.
    f.ctx->objLoader.reset();
    f.loader.reset();
    ASSERT_TRUE(damageTablePage(f.databasePath(), "Notes"));
    f.loader = std::make_shared<zrdLoader>();
    // MustExist prevents a new, empty database from taking the place of the damaged one. The
    // content check is deferred so that the open succeeds and the damage first shows when a
    // company is read.
    ASSERT_TRUE(f.loader->Access_blnOpenDatabase(f.databasePath(), ZRDDB::OpenMode::MustExist,
                                                 ZRDDB::ContentCheck::Deferred));
    f.ctx->objLoader = f.loader;
    qint32 bad = 0;
    // Which companies sit on the damaged page is not known beforehand, so the first one that fails
    // to read is searched for. The range relies on a new database numbering its companies from 1
    // to 60.
    for (qint32 id = 1; id <= 60 && bad == 0; ++id) {
        ZRDCompany c;
        if (!f.loader->Access_Get(id, QString(), QString(), c))
            bad = id;
    }
    ASSERT_GT(bad, 0);
    // Names count from 0 and identifiers from 1, so identifier 7 belongs to "Company 6" with the
    // symbol C6. The expected message below uses the same step of one.
    f.doc->AddRecentEntry(QStringLiteral("Company %1").arg(bad - 1), bad, false, false);

    EXPECT_FALSE(f.doc->OpenCurrentCompany(false, QString(), false, bad));
    // Joining all texts also proves that only one box was shown, since a second would follow after
    // a bar. No save question comes because no company is open.
    EXPECT_EQ(f.prompts.asked.join(QLatin1Char('|')).toStdString(),
              QStringLiteral("Bad or missing from database.\rCompanyID = %1 (Company %2, C%2)\r\r%3: database disk "
                             "image is malformed")
                  .arg(bad)
                  .arg(bad - 1)
                  .arg(f.databasePath())
                  .toStdString());
    EXPECT_FALSE(f.ctx->objCurrentCompany);
    bool listed = false;
    for (const RecentMenuEntry &e : f.host->recentMenu)
        listed = listed || e.id == bad;
    EXPECT_TRUE(listed);
}

// The roads run one after another on the same fixture, and each starts from the state the one
// before left. Reordering them changes what is open and what is stored.
TEST(DocumentOpen, SavePromptRoads)
{
    DocumentFixture f;
    const qint32 first = f.storeCompany(QStringLiteral("First"), QStringLiteral("FST"));
    const qint32 second = f.storeCompany(QStringLiteral("Second"), QStringLiteral("SND"));

    // Cancel: nothing happens.
    f.openStored(first);
    f.ctx->objCurrentCompany->strName = QStringLiteral("First renamed");
    f.ctx->blnCompanyDirty = true;
    f.prompts.answers = {Cancel};
    EXPECT_FALSE(f.doc->OpenCurrentCompany(false, QString(), false, second));
    EXPECT_EQ(f.ctx->objCurrentCompany->lngCompanyID, first);
    EXPECT_TRUE(f.ctx->blnCompanyDirty);

    // No: the other company opens, the change is dropped.
    f.prompts.answers = {No};
    // The first company is still renamed and changed from the cancelled attempt, so nothing has to
    // be set up again. Its stored name afterwards shows that No wrote nothing.
    EXPECT_TRUE(f.doc->OpenCurrentCompany(false, QString(), false, second));
    EXPECT_EQ(f.ctx->objCurrentCompany->lngCompanyID, second);
    EXPECT_EQ(f.storedName(first), QStringLiteral("First"));

    // Yes: the change is stored first.
    f.ctx->objCurrentCompany->strName = QStringLiteral("Second renamed");
    // This company has an identifier, so Yes stores it without the company dialog, for which no
    // function is set here.
    f.ctx->blnCompanyDirty = true;
    f.prompts.answers = {Yes};
    EXPECT_TRUE(f.doc->OpenCurrentCompany(false, QString(), false, first));
    EXPECT_EQ(f.storedName(second), QStringLiteral("Second renamed"));

    // Yes, but the save does not happen (its dialog is cancelled): the
    // company stays open and changed.
    f.ctx->objCurrentCompany->lngCompanyID = 0; // forces the save dialog
    f.ctx->blnCompanyDirty = true;
    f.prompts.answers = {Yes};
    // With no function set, FakePrompts::companyDialog returns false, which is how a cancelled
    // dialog looks to the document. The save then fails and must stop the open as well.
    f.prompts.dialog = nullptr;
    const auto before = f.ctx->objCurrentCompany;
    EXPECT_FALSE(f.doc->OpenCurrentCompany(false, QString(), false, second));
    EXPECT_EQ(f.ctx->objCurrentCompany, before);
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
}

TEST(DocumentOpen, DialogRoadAndHandOver)
{
    // User mode 0 is the beginner's. FakeHost::GetDefaultCompanyView returns 2 for it and 3 for
    // other modes, which the last check of this test relies on.
    DocumentFixture f(0);
    const qint32 id = f.storeCompany(QStringLiteral("Acme Corp"), QStringLiteral("ACM"));
    // The dialog hands its choice back as text in the list of identifiers. Refusing other modes
    // makes the test fail if the document asks for the wrong kind of dialog.
    f.prompts.dialog = [id](CompanyDialogMode mode, ZRDCompany *, QStringList &ids, QStringList &) {
        if (mode != CompanyDialogMode::Open)
            return false;
        ids << QString::number(id);
        return true;
    };
    EXPECT_TRUE(f.doc->OpenCurrentCompany(false, QString(), true, 0));
    EXPECT_EQ(f.ctx->objCurrentCompany->lngCompanyID, id);

    // A handed-over file written with doubled backslashes is found with
    // single ones; the beginner's default view is shown.
    auto source = DocumentFixture::company(QStringLiteral("Beta"), QStringLiteral("BET"));
    // On Linux a backslash is an ordinary character in a file name, so this is one file in the
    // temporary folder and not a file in a subfolder.
    const QString file = f.path(QStringLiteral("a\\b.SDF"));
    ASSERT_TRUE(f.loader->ZRD_Update(*source, file));
    QString doubled = file;
    // The name a\b.SDF becomes a\\b.SDF, a path at which no file exists. The open can succeed only
    // if the document reduces the pairs again.
    doubled.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    // The company opened from the database is unchanged, so no answer is queued. An unexpected
    // save question would be answered with Cancel and fail this check.
    EXPECT_TRUE(f.doc->OpenHandedOverFile(doubled));
    EXPECT_EQ(f.ctx->objCurrentCompany->strName, QStringLiteral("Beta"));
    EXPECT_EQ(f.host->shown.last(), 2);
}

// ---------------------------------------------------------------------------
// New

TEST(DocumentNew, AsksBeforeReplacingAChangedCompany)
{
    // The questions and their effects must be the same at both user levels when the command names
    // a view. The case of 0, where no view is named, is tested separately below.
    for (qint32 level : {0, 1}) {
        DocumentFixture f(level);
        const qint32 id = f.storeCompany(QStringLiteral("Acme"), QStringLiteral("ACM"));
        f.openStored(id);
        f.ctx->blnCompanyDirty = true;
        const auto before = f.ctx->objCurrentCompany;

        f.prompts.answers = {Cancel};
        EXPECT_FALSE(f.doc->NewCompanyCommand(3));
        EXPECT_EQ(f.ctx->objCurrentCompany, before);
        EXPECT_TRUE(f.ctx->blnCompanyDirty);

        f.prompts.answers = {No};
        EXPECT_TRUE(f.doc->NewCompanyCommand(3));
        // A new object and identifier 0 together show that the company was replaced, not emptied
        // in place. The old one can be reached again through the recent entry checked below.
        EXPECT_NE(f.ctx->objCurrentCompany, before);
        EXPECT_EQ(f.ctx->objCurrentCompany->lngCompanyID, 0);
        EXPECT_TRUE(f.ctx->blnCompanyDirty) << "a new company asks before it is closed";
        EXPECT_EQ(f.host->shown.last(), 3);
        EXPECT_EQ(f.host->recentMenu.value(0).id, id);

        // Yes: the change is stored before the new company replaces it.
        f.host->HideActiveView();
        // View 3 still holds a copy of the new company from the step before. Hiding it first means
        // no view is active, so its copy cannot be synced over the company set here when the
        // document saves.
        f.openStored(id);
        f.ctx->objCurrentCompany->strName = QStringLiteral("Acme kept");
        f.ctx->blnCompanyDirty = true;
        f.prompts.answers = {Yes};
        EXPECT_TRUE(f.doc->NewCompanyCommand(2));
        EXPECT_EQ(f.storedName(id), QStringLiteral("Acme kept"));
        EXPECT_EQ(f.ctx->objCurrentCompany->lngCompanyID, 0);
        EXPECT_EQ(f.host->shown.last(), 2);
    }
}

TEST(DocumentNew, WithoutGuidePagesEveryLevelEntersTheCompanyInTheDataEntryWindow)
{
    for (qint32 level : {0, 1}) {
        SCOPED_TRACE(level);
        DocumentFixture f(level);
        EXPECT_TRUE(f.doc->NewCompanyCommand(0));
        ASSERT_TRUE(f.ctx->objCurrentCompany);
        EXPECT_EQ(f.ctx->objCurrentCompany->lngCompanyID, 0);
        // One call to EditViewData with kind 1 and page 1 is expected. The outer parentheses are
        // needed because the macro would otherwise split its arguments at the commas inside the
        // template and the braces.
        EXPECT_EQ(f.host->dataEntry, (QList<QPair<int, int>>{{1, 1}}));
        EXPECT_EQ(f.host->shown.last(), level == 0 ? 2 : 3);
    }
    // With the guide pages a beginner is led through them instead.
    DocumentFixture f(0);
    // The document asks the window through guidePagesAvailable, so the flag has to be set before
    // the command runs.
    f.host->guidePages = true;
    f.doc->NewCompanyCommand(0);
    EXPECT_TRUE(f.host->dataEntry.isEmpty());
}

// ---------------------------------------------------------------------------
// Saving

TEST(DocumentSave, SaveAsToFilesKeepsTheRenameInTheView)
{
    DocumentFixture f;
    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
    f.ctx->blnCompanyDirty = true;
    // The view takes its deep copy here, still under the name "Acme". From now on two copies
    // exist, and a rename in the save dialog must reach both.
    f.host->ShowView(3, true);

    for (const QString &name : {QStringLiteral("acme.SDF"), QStringLiteral("acme.KDF")}) {
        const QString file = f.path(name);
        // saveTo renames the company passed to the dialog and then returns the file. The ending of
        // the file name decides which of the two formats is written.
        f.prompts.dialog = saveTo(file, QStringLiteral("Acme Renamed ") + name);
        f.ctx->blnCompanyDirty = true;
        ASSERT_TRUE(f.doc->SaveCompanyCommand(true));
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_FALSE(f.ctx->blnCompanyDirty);
        EXPECT_EQ(f.ctx->strCompanyFile, file);
        // Leaving the view must not bring the old name back.
        f.host->SyncView(3, false);
        // SyncView has just copied the view's company over the current one. The new name is still
        // there only because the save also renewed the view's copy.
        EXPECT_EQ(f.ctx->objCurrentCompany->strName, QStringLiteral("Acme Renamed ") + name);
        EXPECT_TRUE(f.host->caption.contains(QStringLiteral("Acme Renamed"))) << f.host->caption.toStdString();
    }
    // Reading the file into an empty company checks what was really written, independently of the
    // company in memory.
    ZRDCompany back;
    ASSERT_TRUE(f.loader->KDF_Get(f.path(QStringLiteral("acme.KDF")), back));
    EXPECT_EQ(back.strSymbol, QStringLiteral("ACM"));
}

TEST(DocumentSave, AnExistingFileAndWriteFailure)
{
    DocumentFixture f;
    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
    const QString existing = f.path(QStringLiteral("existing.SDF"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }

    // The save window asked before it handed the file back: it is written
    // over without a second question.
    f.ctx->blnCompanyDirty = true;
    f.prompts.dialog = saveTo(existing);
    EXPECT_TRUE(f.doc->SaveCompany(true));
    EXPECT_TRUE(f.prompts.asked.isEmpty()) << f.prompts.asked.join(QLatin1Char('|')).toStdString();
    // Only the change of content is checked, as the formats have tests of their own in the opening
    // section.
    EXPECT_NE(readTestFile(existing), QByteArray("old"));

    // A folder that is not there, or cannot be written: the error is shown
    // with the cause the system gave, and the company stays changed.
    ASSERT_TRUE(QDir().mkpath(f.path(QStringLiteral("locked"))));
    Unwritable locked(f.path(QStringLiteral("locked")));
    // Two different reasons for a failed write. Both show the same first line, and the cause after
    // the path tells them apart.
    const struct
    {
        QString target;
        QString cause;
    } failures[] = {
        {f.path(QStringLiteral("no/such/folder/acme.SDF")), QStringLiteral("no such folder")},
        {f.path(QStringLiteral("locked/acme.SDF")), QStringLiteral("no permission to write the folder")},
    };
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.target.toStdString());
        if (failure.target.contains(QStringLiteral("locked")) && !locked.done())
            continue; // this file system cannot make a folder unwritable here
        // Set again for each case, so that the flag checked after the failed save was true before
        // it and was not just left over.
        f.ctx->blnCompanyDirty = true;
        f.prompts.dialog = saveTo(failure.target);
        EXPECT_FALSE(f.doc->SaveCompany(true));
        EXPECT_EQ(f.prompts.asked.last(),
                  QStringLiteral("Error saving ZRD file.\r") + failure.target + QStringLiteral(": ") + failure.cause);
        EXPECT_TRUE(f.ctx->blnCompanyDirty);
        EXPECT_FALSE(f.ctx->objProgressMeter) << "the progress window is gone after a failure";
    }
}

// A company saved to a file the program writes itself (its library or the
// library's log, a log of its own) is refused with the file and why: the
// file stays as it was, and the company stays changed.
TEST(DocumentSave, NeverOverAFileTheProgramWritesItself)
{
    DocumentFixture f;
    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
    const QString log = f.path(QStringLiteral("data/UPDATE.LOG"));
    {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SQL - UPDATE|UPDATE Company SET strName = 'A'\r\n");
    }
    // The second target is the log that the database keeps beside its own file. Writing over it
    // could damage the library as surely as writing over the library itself.
    const struct
    {
        QString target;
        const char *what;
    } cases[] = {
        {f.databasePath(), "it is its library"},
        {f.databasePath() + QStringLiteral("-wal"), "it is its library"},
        {log, "it is the log of its update script"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const QByteArray before = readTestFile(c.target);
        f.ctx->blnCompanyDirty = true;
        f.prompts.dialog = saveTo(c.target);
        EXPECT_FALSE(f.doc->SaveCompany(true));
        // These targets end in neither SDF nor KDF and are reported as a KDF file, while the
        // failed .SDF saves in the test above are reported as a ZRD file.
        EXPECT_EQ(f.prompts.asked.last(), QStringLiteral("Error saving KDF file.\r") + c.target
                                              + QStringLiteral(": Tessel writes this file itself: ")
                                              + QString::fromLatin1(c.what)
                                              + QStringLiteral(". A data file is not written over it."));
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print the whole content of both
        // sides, here a complete database, when they differ.
        EXPECT_TRUE(readTestFile(c.target) == before);
        EXPECT_TRUE(f.ctx->blnCompanyDirty);
    }
}

TEST(DocumentSave, DatabaseRoads)
{
    DocumentFixture f;
    // A new company goes through the dialog and gets its identifier.
    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
    f.ctx->blnCompanyDirty = true;
    // A path left from an earlier file, set so that the check below can show a save to the
    // database clears it.
    f.ctx->strCompanyFile = f.path(QStringLiteral("from.SDF"));
    f.host->ShowView(3, true);
    // The dialog accepts and returns one empty file name, which the document takes as the choice
    // of the database. This differs from a cancelled dialog, which returns false.
    f.prompts.dialog = saveTo(QString());
    ASSERT_TRUE(f.doc->SaveCompanyCommand(false));
    EXPECT_EQ(f.prompts.dialogModes.value(0), CompanyDialogMode::Save);
    const qint32 id = f.ctx->objCurrentCompany->lngCompanyID;
    EXPECT_GT(id, 0);
    EXPECT_FALSE(f.ctx->blnCompanyDirty);
    EXPECT_TRUE(f.ctx->strCompanyFile.isEmpty());

    // Plain Save of a stored company asks nothing.
    f.prompts.dialogModes.clear();
    // The edit is made only in the view's copy and the context is still marked unchanged. The save
    // must first fetch the view's company, or the old name would be stored again.
    f.host->views[3].company->strName = QStringLiteral("Acme changed in the view");
    f.host->views[3].dirty = true;
    ASSERT_TRUE(f.doc->SaveCompanyCommand(false));
    EXPECT_TRUE(f.prompts.dialogModes.isEmpty());
    EXPECT_EQ(f.storedName(id), QStringLiteral("Acme changed in the view"));

    // Deleted meanwhile: stored as a new company, and a second save does
    // not make a third one.
    ASSERT_TRUE(f.loader->Access_Delete(id));
    f.ctx->blnCompanyDirty = true;
    ASSERT_TRUE(f.doc->SaveCompany(false));
    // The identifier no longer exists in the database, so the save adds a new row and the company
    // takes over its number.
    const qint32 newId = f.ctx->objCurrentCompany->lngCompanyID;
    EXPECT_GT(newId, 0);
    EXPECT_NE(newId, id);
    // Makes the next save take the company from the view. If the view's copy still carried the
    // deleted identifier, syncing it would bring that number back and the save would add yet
    // another company.
    f.host->views[3].dirty = true;
    ASSERT_TRUE(f.doc->SaveCompany(false));
    EXPECT_EQ(f.ctx->objCurrentCompany->lngCompanyID, newId);

    // A database that refuses the write: reported with its cause, still
    // changed.
    f.loader->Access_CloseDatabase();
    // With the database closed the write must fail. Only the beginning of the message is compared,
    // since the code and the cause come from the database layer.
    f.ctx->blnCompanyDirty = true;
    EXPECT_FALSE(f.doc->SaveCompany(false));
    EXPECT_TRUE(f.prompts.asked.last().startsWith(QStringLiteral("Error saving to database.\r\rCode: ")))
        << f.prompts.asked.last().toStdString();
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
}

TEST(DocumentSave, ProgressWindow)
{
    DocumentFixture f;
    f.doc->ShowProgressMeter(true);
    ASSERT_TRUE(f.ctx->objProgressMeter);
    // A second reference to the window, so that its count and texts can be read and the next call
    // can be shown to reuse it instead of creating another.
    const auto meter = f.ctx->objProgressMeter;
    f.doc->ShowProgressMeter(true);
    EXPECT_EQ(f.ctx->objProgressMeter, meter);
    EXPECT_EQ(meter->showCount(), 2);
    EXPECT_TRUE(meter->isShown());
    EXPECT_EQ(meter->message(), QStringLiteral("Saving data please wait...."));
    EXPECT_EQ(meter->caption(), mdlMarlow::programTitle());

    // A single false is enough although the window was shown twice: showCount records the calls
    // and does not have to be balanced.
    f.doc->ShowProgressMeter(false);
    EXPECT_FALSE(f.ctx->objProgressMeter);
    f.doc->ShowProgressMeter(false); // nothing shown: nothing happens
    EXPECT_FALSE(f.ctx->objProgressMeter);
}

// ---------------------------------------------------------------------------
// Caption

TEST(DocumentCaption, NamesTheCompanyOnCompanyViews)
{
    DocumentFixture f;
    const QString title = mdlMarlow::programTitle();
    struct Case {
        QString name;
        QString symbol;
        int view;
        QString expected;
    };
    // The blank after "Acme " is dropped before the symbol is added. Without a symbol there are no
    // brackets, and without name and symbol the title stands alone. View 7 is the start page, yet
    // the company is still named there.
    const Case cases[] = {
        {QStringLiteral("Acme "), QStringLiteral("ACM"), 3, title + QStringLiteral(" - Acme (ACM)")},
        {QString(), QString(), 3, title},
        {QStringLiteral("Acme"), QString(), 27, title + QStringLiteral(" - Acme")},
        {QStringLiteral("Acme"), QStringLiteral("ACM"), 7, title + QStringLiteral(" - Acme (ACM)")},
    };
    for (const Case &c : cases) {
        f.ctx->objCurrentCompany = DocumentFixture::company(c.name, c.symbol);
        // Set directly and not through ShowView, which would sync the old view's copy back over
        // the company just put in place.
        f.ctx->ActiveView = toViewKind(c.view);
        EXPECT_EQ(f.doc->CaptionText(), c.expected);
    }
    f.ctx->objCurrentCompany.reset();
    EXPECT_EQ(f.doc->CaptionText(), title);
}

// ---------------------------------------------------------------------------
// Closing and deleting

TEST(DocumentClose, PromptAnswers)
{
    struct Case {
        int answer;
        bool result;
        bool stillOpen;
        bool stored;
    };
    // The columns are the answer, the result of CompanyClose, whether a company is still open, and
    // whether the edit reached the database. Only Cancel returns false, and only Yes stores.
    const Case cases[] = {
        {Yes, true, false, true},
        {No, true, false, false},
        {Cancel, false, true, false},
    };
    for (const Case &c : cases) {
        DocumentFixture f(0);
        const qint32 id = f.storeCompany(QStringLiteral("Acme"), QStringLiteral("ACM"));
        f.openStored(id);
        f.host->ShowView(3, true);
        // The edit and the dirty flag exist only in the view. The question can come up, with the
        // edited name as its caption, only if the document syncs the view before it decides
        // whether to ask.
        f.host->views[3].company->strName = QStringLiteral("Acme edited");
        f.host->views[3].dirty = true;
        f.prompts.answers = {c.answer};

        EXPECT_EQ(f.doc->CompanyClose(false, false, false), c.result);
        EXPECT_EQ(f.prompts.asked.value(0), kSavePrompt);
        EXPECT_EQ(f.prompts.captions.value(0), QStringLiteral("Acme edited"));
        EXPECT_EQ(bool(f.ctx->objCurrentCompany), c.stillOpen);
        // Read from the database and not from memory, so No and Cancel are both shown to have left
        // the stored name alone.
        EXPECT_EQ(f.storedName(id), c.stored ? QStringLiteral("Acme edited") : QStringLiteral("Acme"));
        // The recent entry is made before the question, also on Cancel.
        EXPECT_EQ(f.host->recentMenu.value(0).id, id);
        if (c.stillOpen) {
            // The flag came from the view during the sync and must outlast the Cancel. The sync
            // cleared the view's own flag, so this is the only remaining mark of the unsaved edit.
            EXPECT_TRUE(f.ctx->blnCompanyDirty);
            EXPECT_EQ(toInt(f.ctx->ActiveView), 3) << "the view stays";
        } else {
            EXPECT_EQ(f.host->shown.last(), 7) << "a beginner sees the start page";
        }
    }
}

TEST(DocumentClose, FailedSaveKeepsTheCompanyAndUnchangedNeverAsks)
{
    DocumentFixture f(1);
    // Yes, but the save dialog is cancelled.
    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
    // Changed but never stored, so Yes leads to the save dialog. No dialog function is set, which
    // counts as cancelled.
    f.ctx->blnCompanyDirty = true;
    f.prompts.answers = {Yes};
    EXPECT_FALSE(f.doc->CompanyClose(true, false, false));
    EXPECT_TRUE(f.ctx->objCurrentCompany);
    EXPECT_TRUE(f.ctx->blnCompanyDirty);

    // Never stored and unchanged: closes without a question or an entry.
    f.ctx->blnCompanyDirty = false;
    // Clears the question of the first attempt, so that the empty list below speaks for the second
    // close alone.
    f.prompts.asked.clear();
    f.host->ShowView(3, true);
    EXPECT_TRUE(f.doc->CompanyClose(true, false, false));
    EXPECT_TRUE(f.prompts.asked.isEmpty());
    EXPECT_FALSE(f.ctx->objCurrentCompany);
    // Identifier 0 and an empty file path leave nothing by which the company could be opened
    // again, so neither close attempt makes an entry.
    EXPECT_TRUE(f.host->recentMenu.isEmpty());
    // Experienced, previous view the start page, nothing else open: no view.
    EXPECT_EQ(toInt(f.ctx->ActiveView), 0);
}

TEST(DocumentDelete, RemovesFromDatabaseAndRecentListButKeepsTheOpenCompany)
{
    DocumentFixture f;
    // With an empty database the document must give its message before it opens the dialog, as
    // there is nothing to choose from.
    f.doc->DeleteCompany();
    EXPECT_EQ(f.prompts.asked.value(0), QStringLiteral("There are no companies in the database."));
    EXPECT_TRUE(f.prompts.dialogModes.isEmpty());

    const qint32 a = f.storeCompany(QStringLiteral("Alpha"), QStringLiteral("ALP"));
    const qint32 b = f.storeCompany(QStringLiteral("Beta"), QStringLiteral("BET"));
    const qint32 c = f.storeCompany(QStringLiteral("Gamma"), QStringLiteral("GAM"));
    // Only the two companies to be deleted get entries. The empty recent list afterwards therefore
    // means that both were removed, and Gamma cannot confuse the result.
    f.doc->AddRecentEntry(QStringLiteral("Alpha"), a, false, false);
    f.doc->AddRecentEntry(QStringLiteral("Beta"), b, false, false);
    f.openStored(a);
    f.prompts.dialog = [a, b](CompanyDialogMode mode, ZRDCompany *, QStringList &ids, QStringList &) {
        if (mode != CompanyDialogMode::Delete)
            return false;
        // The unreadable entry stands between two good ones, so the test fails if it stops the
        // deletion before the second company is reached.
        ids << QString::number(a) << QStringLiteral("not a number") << QString::number(b);
        return true;
    };
    f.doc->DeleteCompany();
    EXPECT_TRUE(f.storedName(a).isEmpty());
    EXPECT_TRUE(f.storedName(b).isEmpty());
    EXPECT_EQ(f.storedName(c), QStringLiteral("Gamma"));
    EXPECT_TRUE(f.host->recentMenu.isEmpty());
    ASSERT_TRUE(f.ctx->objCurrentCompany);
    // The open company keeps its old identifier although its row is gone, so the user can still
    // save what is on the screen.
    EXPECT_EQ(f.ctx->objCurrentCompany->lngCompanyID, a);

    // Saving it again stores it as a new company.
    f.ctx->blnCompanyDirty = true;
    // The dialog function still set here refuses every mode but Delete. The save can succeed only
    // by going straight to the database, where it finds the identifier missing and adds a new row.
    ASSERT_TRUE(f.doc->SaveCompany(false));
    EXPECT_EQ(f.storedName(f.ctx->objCurrentCompany->lngCompanyID), QStringLiteral("Alpha"));
}

TEST(DocumentClose, PromptSaveIfCompanyInList)
{
    DocumentFixture f;
    const qint32 id = f.storeCompany(QStringLiteral("Acme"), QStringLiteral("ACM"));
    f.openStored(id);
    f.ctx->blnCompanyDirty = true;

    // Not among the chosen, or no list at all: no question, no entry.
    EXPECT_TRUE(f.doc->PromptSaveIfCompanyInList(QStringList{QStringLiteral("77")}));
    // Having no list is a case of its own beside a list without the company. Both let the caller
    // go on, and the changed company stays as it is.
    EXPECT_TRUE(f.doc->PromptSaveIfCompanyInList(std::nullopt));
    EXPECT_TRUE(f.prompts.asked.isEmpty());
    EXPECT_TRUE(f.host->recentMenu.isEmpty());

    f.prompts.answers = {Cancel};
    // The matching identifier is second, so the whole list has to be searched. False tells the
    // caller to stop, and the recent entry exists although the answer was Cancel.
    EXPECT_FALSE(f.doc->PromptSaveIfCompanyInList(QStringList{QStringLiteral("5"), QString::number(id)}));
    EXPECT_EQ(f.host->recentMenu.value(0).id, id);

    // Yes with a save that fails: the new document must not go on with the
    // stored (stale) figures.
    f.loader->Access_CloseDatabase();
    f.prompts.answers = {Yes};
    // Yes alone is not enough: the result follows the save. With the database closed the save
    // fails, so the caller is held back and the company remains changed.
    EXPECT_FALSE(f.doc->PromptSaveIfCompanyInList(QStringList{QString::number(id)}));
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
}

// ---------------------------------------------------------------------------
// Notes

TEST(DocumentNotes, EditsTheViewsCopyAndMarksARealChange)
{
    DocumentFixture f;
    // Without a company the window is told so and the notes editor never opens, which the empty
    // list of titles shows.
    f.doc->ShowCompanyNotes();
    EXPECT_EQ(f.host->noCompanyPrompts, 1);
    EXPECT_TRUE(f.prompts.notesTitles.isEmpty());

    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
    f.ctx->objCurrentCompany->strNotes = QStringLiteral("old note");
    f.host->ShowView(3, true);
    // The graph holds a judgement not yet handed back.
    f.host->views[3].company->vntJGraph->sngFactorEPS = 7.0f;

    // When this function returns false, FakePrompts puts the old text back and reports no change,
    // as a cancelled notes window would.
    f.prompts.notesEdit = [](QString &notes) { notes = QStringLiteral("typed"); return false; }; // Cancel
    f.doc->ShowCompanyNotes();
    EXPECT_EQ(f.prompts.notesTitles.value(0), QStringLiteral("Acme (ACM)"));
    EXPECT_EQ(f.ctx->objCurrentCompany->strNotes, QStringLiteral("old note"));
    EXPECT_FALSE(f.ctx->blnCompanyDirty);

    // Returning true without touching the text gives ok without changed. Pressing OK alone must
    // not mark the company as changed.
    f.prompts.notesEdit = [](QString &) { return true; }; // OK without a change
    f.doc->ShowCompanyNotes();
    EXPECT_FALSE(f.ctx->blnCompanyDirty);

    // Only the first letter differs from "old note". The fake compares the two texts with letter
    // case, and the document must not narrow that down.
    f.prompts.notesEdit = [](QString &notes) { notes = QStringLiteral("Old note"); return true; };
    f.doc->ShowCompanyNotes();
    EXPECT_TRUE(f.ctx->blnCompanyDirty) << "a change of letter case counts";
    EXPECT_EQ(f.host->views[3].company->strNotes, QStringLiteral("Old note"));
    // The note was written into the view's existing copy. Giving the view a fresh copy of the
    // current company would have lost this value, as the context never received it.
    EXPECT_EQ(f.host->views[3].company->vntJGraph->sngFactorEPS, 7.0f);

    f.ctx->objCurrentCompany->strSymbol.clear();
    f.ctx->objCurrentCompany->strName = QStringLiteral(" Acme ");
    // On the start page no view holds a copy, so the title comes from the current company: " Acme
    // " is trimmed, and the cleared symbol leaves no brackets.
    f.ctx->ActiveView = toViewKind(7);
    f.doc->ShowCompanyNotes();
    EXPECT_EQ(f.prompts.notesTitles.last(), QStringLiteral("Acme"));
}

// ---------------------------------------------------------------------------
// Mail

TEST(DocumentMail, WritesAPrivateFileAndStartsTheMailProgramWithArguments)
{
    DocumentFixture f;
    // A name of blanks counts as missing. The user is told what is needed and no program is
    // started.
    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("  "), QStringLiteral("ACM"));
    f.doc->EmailCompanyDatafile(enumDataFile::idZRD);
    EXPECT_TRUE(f.prompts.asked.value(0).startsWith(QStringLiteral("In order to send the company datafile")));
    EXPECT_TRUE(f.prompts.started.isEmpty());

    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Acme & Sons \"Corp\""), QStringLiteral("ACM"));
    f.doc->EmailCompanyDatafile(enumDataFile::idZRD);
    const QString sdf = f.doc->lastMailFile();
    EXPECT_EQ(QFileInfo(sdf).fileName(), QStringLiteral("ACM.SDF"));
    EXPECT_TRUE(QFileInfo(sdf).isFile());
    // The file must not lie directly in the system's temporary folder, which other programs and
    // users share.
    EXPECT_NE(QFileInfo(sdf).absolutePath(), QDir(QDir::tempPath()).absolutePath()) << "a private folder";
    ASSERT_EQ(f.prompts.started.size(), 1);
    // The arguments are passed as a list, each one whole. The ampersand and the quotation marks in
    // the name therefore reach the mail program unchanged, without a shell that could interpret
    // them.
    EXPECT_EQ(f.prompts.started[0],
              (QStringList{QStringLiteral("xdg-email"), QStringLiteral("--subject"),
                           QStringLiteral("Company datafile for Acme & Sons \"Corp\" (ACM)"), QStringLiteral("--attach"),
                           sdf}));

    // A symbol cannot lead the file out of its folder; a trailing blank stays.
    f.ctx->objCurrentCompany->strSymbol = QStringLiteral("../../x ");
    // The symbol is now "../../x ". Used directly in a path it would climb two folders up, but the
    // file has to land in the same folder as the first one, with a name ending in "x .KDF".
    f.doc->EmailCompanyDatafile(enumDataFile::idKDF);
    const QString kdf = f.doc->lastMailFile();
    EXPECT_EQ(QFileInfo(kdf).absolutePath(), QFileInfo(sdf).absolutePath());
    EXPECT_TRUE(QFileInfo(kdf).fileName().endsWith(QStringLiteral("x .KDF")));

    f.prompts.startResult = DocumentPrompts::StartResult::Missing;
    f.doc->EmailCompanyDatafile(enumDataFile::idZRD);
    EXPECT_TRUE(f.prompts.asked.last().contains(QStringLiteral("xdg-email was not found")));

    // The private folder goes with the document at the program's end.
    const QString folder = QFileInfo(sdf).absolutePath();
    // Makes sure the folder exists now, so that its absence after the reset means it was removed
    // and not that the path was wrong.
    ASSERT_TRUE(QFileInfo::exists(folder));
    // Destroys the document while the fixture lives on, which ties the removal to the document and
    // not to the fixture's own temporary folder.
    f.doc.reset();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// ---------------------------------------------------------------------------
// Dropped files

TEST(DocumentDrop, DataAndPriceFilesGoToTheHandOverOthersAreRefused)
{
    DocumentFixture f;
    // Creates an empty file. A drop is judged by its ending and by whether the file exists; what
    // it contains matters only when the hand-over opens it.
    auto make = [&](const QString &name) {
        QFile file(f.path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return f.path(name);
    };
    // The mime data lives on the stack of this lambda, so the document has to take what it needs
    // before AcceptDroppedFile returns.
    auto drop = [&](const QStringList &paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        f.doc->AcceptDroppedFile(&data);
    };
    const QString sdf = make(QStringLiteral("acme.sdf"));
    const QString prc = make(QStringLiteral("prices.PRC"));
    const QString doc = make(QStringLiteral("letter.doc"));
    const QString bare = make(QStringLiteral("README"));

    // Each drop waits in its turn behind what waits already.
    HandOverQueue queue(f.ctx->registry());
    drop({sdf, prc});
    EXPECT_EQ(queue.waiting(), QStringList{sdf}) << "only the first file counts";
    drop({prc});
    // The price file now stands behind the company file. A second drop is added to the queue and
    // does not replace what waits there.
    EXPECT_EQ(queue.waiting(), (QStringList{sdf, prc}));
    EXPECT_TRUE(f.prompts.asked.isEmpty());

    // A refused file leaves a second start's file waiting.
    f.ctx->registry().setKDFNotification(QStringLiteral("/pending/from/second/start.SDF"));
    // One file has an unwanted ending and the other has none at all. Both are refused with the
    // same text.
    for (const QString &refused : {doc, bare}) {
        drop({refused});
        EXPECT_EQ(f.prompts.asked.last(),
                  refused + QStringLiteral("\n\nCan only accept files that have an extension of SDF, KDF, CSV, TXT, PRC ."));
        EXPECT_EQ(f.ctx->registry().KDFNotification(), QStringLiteral("/pending/from/second/start.SDF"));
    }

    f.prompts.asked.clear();
    // The waiting path is cleared first, so that the final check can show a missing file was
    // reported and not handed over as well.
    f.ctx->registry().setKDFNotification(QString());
    drop({f.path(QStringLiteral("gone.SDF"))});
    EXPECT_TRUE(f.prompts.asked.value(0).startsWith(QStringLiteral("Bad or missing ")));
    EXPECT_TRUE(f.ctx->registry().KDFNotification().isEmpty());
}

// ---------------------------------------------------------------------------
// Estimates note

TEST(DocumentEstimatesNote, LabelsPresentValuesOnce)
{
    // The note is built with the default locale, so the amounts and separators expected below need
    // United States formatting. The earlier default is put back at the end.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Localizer localizer;

    ZRDCompany c;
    // An empty result means that there is nothing to add. That holds for a company without
    // estimates, whether or not it has notes, and for a null company.
    EXPECT_TRUE(mdlDocument::BuildEstimatesNote(&c, &localizer).isEmpty());
    c.strNotes = QStringLiteral("anything");
    EXPECT_TRUE(mdlDocument::BuildEstimatesNote(&c, &localizer).isEmpty());
    EXPECT_TRUE(mdlDocument::BuildEstimatesNote(nullptr, &localizer).isEmpty());

    c.strNotes.clear();
    c.sngEPSNextYearEst = 2.5f;
    c.sngSPRating = 3.4f;
    c.strVLSafety = QStringLiteral("2");
    const QString note = mdlDocument::BuildEstimatesNote(&c, &localizer);
    // The labels follow in a fixed order, separated by one blank. The rating 3.4 is shown as 3,
    // without decimals.
    EXPECT_EQ(note, QStringLiteral("Next Yr EPS Est: $2.50 S&P Rating: 3 VL Safety: 2"));

    // Already in the notes (in any letter case): nothing to add.
    c.strNotes = QStringLiteral("Mine. ") + note.toLower();
    // The notes already contain the same text in small letters. The comparison ignores case, so
    // opening the same figures again does not add them twice.
    EXPECT_TRUE(mdlDocument::BuildEstimatesNote(&c, &localizer).isEmpty());

    ZRDCompany d;
    d.strNotes = QStringLiteral("Mine.");
    d.sngEPSACE5YrProjGr = 0.125f;
    d.sngEPSACE5YrEst = -1.25f;
    d.strVLPage = QStringLiteral("   ");
    d.sngSplitRatio = 1500.0f;
    // The result is the complete new text, with the old notes in front. The figure -1.25 becomes
    // ($1.25), 0.125 becomes 12.50%, and 1500 becomes 1,500.00. A page of blanks still gets its
    // label, but nothing after it.
    EXPECT_EQ(mdlDocument::BuildEstimatesNote(&d, &localizer),
              QStringLiteral("Mine. ACE 5Yr EPS Est: ($1.25) ACE 5Yr Proj. EPS Growth: 12.50% Split ratio: 1,500.00 "
                             "VL Page:"));
    QLocale::setDefault(previous);
}

// The whole road on the main window: a file dropped on it is opened by the
// next hand-over poll; a file that holds no company is reported there and
// the open company stays.
TEST(DocumentDrop, DroppedFileOpensOnTheNextPoll)
{
    DocumentFixture f;
    frmMarlow window(*f.ctx);
    auto prompts = std::make_unique<FakePrompts>();
    // Ownership of the prompts moves into the attached document on the next line, so this plain
    // pointer is kept to script them. It is valid as long as that object lives; the fixture's own
    // prompts are not the ones asked here.
    FakePrompts *answers = prompts.get();
    MainWindowDocument attached(*f.ctx, window, std::move(prompts));

    auto source = DocumentFixture::company(QStringLiteral("Dropped Inc"), QStringLiteral("DRP"));
    const QString good = f.path(QStringLiteral("dropped.SDF"));
    ASSERT_TRUE(f.loader->ZRD_Update(*source, good));
    const QString bad = f.path(QStringLiteral("broken.SDF"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first line is taken as the version, so the file is refused as unknown version "0"
        // before the other lines matter.
        file.write("0\r\nnot a company\r\n");
    }
    auto drop = [&](const QString &path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // A drop reaches the window that accepted the drag's entry, as the
        // desktop delivers it: to the window's native window.
        window.winId();
        // winId() above makes Qt create the native window; until then windowHandle() is null and
        // there would be nothing to send the event to.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &enter);
        // Qt delivers a drop only to a target that has accepted the drag, so a refusal here would
        // explain every failure that follows.
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
        // Taken once the drop is answered, when the event loop comes round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    };

    drop(good);
    EXPECT_FALSE(f.ctx->objCurrentCompany) << "nothing happens before the poll";
    EXPECT_EQ(f.ctx->registry().KDFNotification(), good);
    // Runs one poll by hand instead of waiting for a timer, which keeps the moment of opening
    // under the test's control.
    f.ctx->CheckHandOver();
    ASSERT_TRUE(f.ctx->objCurrentCompany);
    EXPECT_EQ(f.ctx->objCurrentCompany->strName, QStringLiteral("Dropped Inc"));
    EXPECT_TRUE(f.ctx->blnCompanyDirty);

    const auto open = f.ctx->objCurrentCompany;
    // The dropped company came from a file and counts as changed, so the next open asks first. No
    // lets it go on to the broken file.
    answers->answers = {No};
    drop(bad);
    f.ctx->CheckHandOver();
    // The same object is still current and still changed: the answer No takes effect only once
    // another company has really been read.
    EXPECT_EQ(f.ctx->objCurrentCompany, open);
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
    EXPECT_EQ(answers->asked.value(0), kSavePrompt);
    EXPECT_EQ(answers->asked.value(1),
              QStringLiteral("Invalid file format.\r") + bad + QStringLiteral("\r\rUnknown version \"0\" on line 1."));
}
