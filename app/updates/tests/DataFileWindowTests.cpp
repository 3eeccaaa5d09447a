// The data-file update window driven as a user would: the grid, the
// source and type choices, the Update button's rules, a run from local
// files, and the menu command's questions.

#include "DamagedDatabase.h"
#include "DataFileTestSupport.h"
#include "DataFileUpdateCommand.h"
#include "Localizer.h"
#include "TestFiles.h"
#include "frmKDFUpdate.h"
#include "ProgramContext.h"

#include "NextModal.h"

#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QElapsedTimer>

class DataFileWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings = updateTestSettings(settingsDir);
        settings->setKDFUpdateLogFile(settingsDir.filePath(QStringLiteral("KDF_UPDT.TXT")));
        ZRDCompany zulu = dataFileCompany(QStringLiteral("ZULU INC"), QStringLiteral("ZULU"), 2024, 1);
        zulu.datLatestQEnding = dataFileDay(2024, 3, 31);
        ids << db.store(zulu);
        ZRDCompany acme = dataFileCompany(QStringLiteral("ACME CORP"), QStringLiteral("ACME"), 2024, 2.0);
        acme.datLatestQEnding = dataFileDay(2024, 12, 31);
        ids << db.store(acme);
        ids << db.store(dataFileCompany(QStringLiteral("MIKE'S DINER"), QStringLiteral("MIKE"), 2024, 1));
        ZRDCompany acmeFile = dataFileCompany(QStringLiteral("ACME CORP"), QStringLiteral("ACME"), 2024, 2.01);
        acmeFile.vntYSales[2] = 42;
        db.writeDataFile(acmeFile, QStringLiteral("nested/acme.kdf"));
    }

    QStringList column(const frmKDFUpdate &form, int c) const
    {
        QStringList out;
        for (int r = 0; r < form.gridModel().rowCount(); ++r)
            out << form.gridModel().text(r, c);
        return out;
    }

    QTemporaryDir settingsDir;
    std::unique_ptr<ZRDRegistry> settings;
    DataFileDatabase db;
    Localizer localizer;
    ScriptedDataFilePrompts prompts;
    QVector<qint32> ids;
};

TEST_F(DataFileWindowTest, OpensWithCompaniesByNameAndNothingChosen)
{
    frmKDFUpdate form(*settings, localizer, db.loader, 0, &prompts);
    form.prepare();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Update Companies from KDF Datafiles"));
    EXPECT_EQ(column(form, frmKDFUpdate::colName), (QStringList{"ACME CORP", "MIKE'S DINER", "ZULU INC"}));
    EXPECT_EQ(column(form, frmKDFUpdate::colQuarter), (QStringList{"31-Dec-2024", "31-Dec-2024", "31-Mar-2024"}));
    EXPECT_TRUE(form.grid()->isColumnHidden(frmKDFUpdate::colInternalDate));
    EXPECT_TRUE(form.grid()->isColumnHidden(frmKDFUpdate::colCompanyID));
    EXPECT_EQ(form.GetTotalRowsSelected(), 0);
    EXPECT_EQ(form.selectButton()->text(), QStringLiteral("Select &All"));
    EXPECT_FALSE(form.updateButton()->isEnabled());
    EXPECT_TRUE(form.internetOption()->isChecked());
    EXPECT_FALSE(form.pathBox()->isEnabled());
    EXPECT_FALSE(form.browseButton()->isEnabled());
    EXPECT_EQ(form.updateTypeList()->currentText(), QStringLiteral("New info only"));
    EXPECT_FALSE(form.fullUpdate());

    // The quarter column sorts by its hidden day number.
    form.SortByHeader(frmKDFUpdate::colQuarter);
    EXPECT_EQ(column(form, frmKDFUpdate::colSymbol).first(), QStringLiteral("ZULU"));
    form.SortByHeader(frmKDFUpdate::colQuarter);
    EXPECT_EQ(column(form, frmKDFUpdate::colSymbol).last(), QStringLiteral("ZULU"));
}

TEST_F(DataFileWindowTest, UpdateButtonNeedsATickAPathAndAType)
{
    frmKDFUpdate form(*settings, localizer, db.loader, 0, &prompts);
    form.prepare();
    form.selectButton()->click();
    EXPECT_EQ(form.GetTotalRowsSelected(), 3);
    EXPECT_EQ(form.selectButton()->text(), QStringLiteral("Clear &All"));
    EXPECT_TRUE(form.updateButton()->isEnabled()); // the stored folder fills the path box

    form.localOption()->click();
    EXPECT_TRUE(form.pathBox()->isEnabled());
    form.pathBox()->clear();
    EXPECT_FALSE(form.updateButton()->isEnabled());
    form.pathBox()->insert(db.filesFolder());
    EXPECT_TRUE(form.updateButton()->isEnabled());

    form.selectButton()->click();
    EXPECT_EQ(form.selectButton()->text(), QStringLiteral("Select &All"));
    EXPECT_FALSE(form.updateButton()->isEnabled());

    prompts.folderAnswer = QStringLiteral("/chosen/folder");
    form.browseButton()->click();
    EXPECT_EQ(form.pathBox()->text(), QStringLiteral("/chosen/folder"));
}

TEST_F(DataFileWindowTest, LocalRunUpdatesAndOffersTheLog)
{
    frmKDFUpdate form(*settings, localizer, db.loader, 0, &prompts);
    form.prepare();
    form.chooseLocalSource();
    form.pathBox()->setText(db.filesFolder());
    form.updateTypeList()->setCurrentIndex(0); // Full update
    // Ticked as a click in the tick box does: ACME, and ZULU without a file.
    for (int row : {0, 2})
        form.gridModel().setData(form.gridModel().index(row, 0), Qt::Checked, Qt::CheckStateRole);
    ASSERT_TRUE(form.updateButton()->isEnabled());
    prompts.answers = {6};                      // Yes: review the details

    form.updateButton()->click();

    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0], QStringLiteral("Update Complete!\r\n\r\n1 Records processed\r\n1 Companies updated"
                                                  "\r\n\r\nWould you like to review the details?"));
    EXPECT_EQ(prompts.types[0], 4 | 32);
    EXPECT_EQ(prompts.opened, QStringList{settings->KDFUpdateLogFile()});
    EXPECT_DOUBLE_EQ(db.load(ids[1]).vntYSales[2], 42);
    EXPECT_EQ(form.updatedIds(), QVector<qint32>{ids[1]});
    EXPECT_TRUE(form.updateButton()->isEnabled()); // the window is given back

    // Nothing found: the warning instead.
    form.pathBox()->setText(db.dir.filePath(QStringLiteral("empty")));
    form.updateButton()->click();
    EXPECT_EQ(prompts.messages.last(), QStringLiteral("No Datafiles were found for the update."));
}

// The log's folder is gone: the run updates all the same, and its closing
// message says the log could not be written, in place of offering details
// that are not there.
TEST_F(DataFileWindowTest, ALogThatCannotBeWrittenIsToldInPlaceOfTheDetails)
{
    const QString folder = settingsDir.filePath(QStringLiteral("gone"));
    settings->setKDFUpdateLogFile(folder + QStringLiteral("/KDF_UPDT.TXT"));
    frmKDFUpdate form(*settings, localizer, db.loader, 0, &prompts);
    form.prepare();
    form.chooseLocalSource();
    form.pathBox()->setText(db.filesFolder());
    form.updateTypeList()->setCurrentIndex(0);
    form.gridModel().setData(form.gridModel().index(0, 0), Qt::Checked, Qt::CheckStateRole); // ACME
    prompts.answers = {6};
    form.updateButton()->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0], QStringLiteral("Update Complete!\r\n\r\n1 Records processed\r\n1 Companies updated"
                                                  "\r\n\r\nThe log of the update could not be written: Path not "
                                                  "found: ")
                                       + folder);
    EXPECT_EQ(prompts.types[0], 48);
    EXPECT_TRUE(prompts.opened.isEmpty());
    EXPECT_DOUBLE_EQ(db.load(ids[1]).vntYSales[2], 42);
}

// The only data file found is the open company's, which the run leaves
// alone: the closing message says so, not that no file was found. A ticked
// open company without a file of its own changes nothing of the message.
TEST_F(DataFileWindowTest, AFileFoundOnlyForTheOpenCompanyIsNamedAsTheReason)
{
    frmKDFUpdate form(*settings, localizer, db.loader, ids[1], &prompts);
    form.prepare();
    form.chooseLocalSource();
    form.pathBox()->setText(db.filesFolder());
    for (int row : {0, 2}) // ACME (open, with a file) and ZULU (no file)
        form.gridModel().setData(form.gridModel().index(row, 0), Qt::Checked, Qt::CheckStateRole);
    form.updateButton()->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0], QStringLiteral("No company was updated. The data file found for ACME CORP (ACME) "
                                                  "was not used: the company is open in the main window.\r\rClose "
                                                  "it and run the update again."));
    EXPECT_EQ(prompts.types[0], 48);
    EXPECT_NE(db.load(ids[1]).vntYSales[2], 42); // the file's figure

    frmKDFUpdate other(*settings, localizer, db.loader, ids[0], &prompts);
    other.prepare();
    other.chooseLocalSource();
    other.pathBox()->setText(db.filesFolder());
    other.gridModel().setData(other.gridModel().index(2, 0), Qt::Checked, Qt::CheckStateRole); // ZULU, open
    other.updateButton()->click();
    EXPECT_EQ(prompts.messages.last(), QStringLiteral("No Datafiles were found for the update."));
}

// A data file is read as the text it was written in, as File > Open reads
// it: the address an editor saved in UTF-8 (no mark) or in UTF-16 (its
// mark) reaches the stored company as written.
TEST_F(DataFileWindowTest, DataFilesAreReadAsTheTextTheyWereWrittenIn)
{
    const QString address = QStringLiteral(u"B\u00FCrostra\u00DFe 5, Se\u00F1or \u00D6l");
    ZRDCompany acmeFile = dataFileCompany(QStringLiteral("ACME CORP"), QStringLiteral("ACME"), 2024, 2.01);
    acmeFile.strAddress1 = address;
    const QString path = db.writeDataFile(acmeFile, QStringLiteral("nested/acme.kdf"));
    const QString text = QString::fromLatin1(readTestFile(path));
    ASSERT_TRUE(text.contains(address));
    const struct
    {
        const char *form;
        QByteArray bytes;
    } files[] = {{"UTF-8", text.toUtf8()}, {"UTF-16", utf16TestText(text)}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.form);
        ASSERT_TRUE(writeTestFile(path, f.bytes));
        ZRDCompany cleared = db.load(ids[1]);
        cleared.strAddress1.clear();
        ASSERT_TRUE(db.loader.Access_Update(cleared, false));
        prompts.messages.clear();
        frmKDFUpdate form(*settings, localizer, db.loader, 0, &prompts);
        form.prepare();
        form.chooseLocalSource();
        form.pathBox()->setText(db.filesFolder());
        form.gridModel().setData(form.gridModel().index(0, 0), Qt::Checked, Qt::CheckStateRole); // ACME
        form.updateButton()->click();
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages[0].startsWith("Update Complete!\r\n\r\n1 Records processed\r\n1 Companies "
                                                   "updated"))
            << prompts.messages[0].toStdString();
        EXPECT_EQ(db.load(ids[1]).strAddress1, address);
    }
}

// A data file found for a ticked company that the reader refuses (cut
// short, no text) is named with the reader's cause in the log and in the
// closing message, which says how many could not be read: the run does
// not end saying that no data file was found.
TEST_F(DataFileWindowTest, ADataFileThatCannotBeReadIsNamedWithTheCause)
{
    const QString acme = db.dir.filePath(QStringLiteral("files/nested/acme.kdf"));
    const QByteArray whole = readTestFile(acme);
    QByteArray cut;
    for (int i = 0, at = 0; i < 324; ++i) {
        const qsizetype end = whole.indexOf("\r\n", at);
        cut += whole.mid(at, end + 2 - at);
        at = int(end + 2);
    }
    ASSERT_TRUE(writeTestFile(acme, cut));
    const QString mike = db.dir.filePath(QStringLiteral("files/MIKE.KDF"));
    ASSERT_TRUE(writeTestFile(mike, QByteArray("1.0\0\0\x01\x02", 8)));
    ZRDCompany unnamed = dataFileCompany(QString(), QStringLiteral("ZULU"), 2024, 1);
    const QString zulu = db.writeDataFile(unnamed, QStringLiteral("ZULU.KDF"));
    const QString cutCause = QStringLiteral("The file is cut short at line 324: a KDF file has at least 616 lines.");
    const QString binaryCause = QStringLiteral("The file holds binary data, not the text of a company file.");
    const QString named = QStringLiteral("ACME CORP (ACME), ") + acme + QStringLiteral(": ") + cutCause
                          + QStringLiteral("\rMIKE'S DINER (MIKE), ") + mike + QStringLiteral(": ") + binaryCause;

    // Nothing else to update: the closing message says why, not that no
    // data file was found.
    frmKDFUpdate form(*settings, localizer, db.loader, 0, &prompts);
    form.prepare();
    form.chooseLocalSource();
    form.pathBox()->setText(db.filesFolder());
    form.selectButton()->click(); // ACME, MIKE and ZULU
    form.updateButton()->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0], QStringLiteral("No company was updated.\r\r3 data files could not be read:\r") + named
                                       + QStringLiteral("\rZULU INC (ZULU), ") + zulu
                                       + QStringLiteral(": The file names no company."));
    EXPECT_EQ(prompts.types[0], 48);
    const QString log = QString::fromUtf8(readTestFile(settings->KDFUpdateLogFile()));
    EXPECT_TRUE(log.contains(QStringLiteral("\r\nACME CORP (ACME) not updated (the data file ") + acme
                             + QStringLiteral(" could not be read: ") + cutCause.chopped(1) + QStringLiteral(")\r\n")
                             + QStringLiteral("MIKE'S DINER (MIKE) not updated (the data file ") + mike
                             + QStringLiteral(" could not be read: ") + binaryCause.chopped(1)
                             + QStringLiteral(")\r\n")))
        << log.toStdString();

    // Beside a company that is updated: the summary names them too.
    ZRDCompany zuluFile = dataFileCompany(QStringLiteral("ZULU INC"), QStringLiteral("ZULU"), 2024, 1);
    zuluFile.datLatestQEnding = dataFileDay(2024, 3, 31);
    db.writeDataFile(zuluFile, QStringLiteral("ZULU.KDF"));
    prompts.messages.clear();
    prompts.types.clear();
    form.updateButton()->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0], QStringLiteral("Update Complete!\r\n\r\n1 Records processed\r\n1 Companies "
                                                  "updated\r\n\r\n2 data files could not be read:\r")
                                       + named + QStringLiteral("\r\n\r\nWould you like to review the details?"));
    EXPECT_EQ(prompts.types[0], 4 | 48);
}

// The user put the log of the data-file updates where a data file is
// looked for (ZULU.KDF in the folder of data files). The run writes its
// log there; the file is named as the program's own and not read, rather
// than read back as whatever the log made of it.
TEST_F(DataFileWindowTest, ItsOwnLogFoundAsADataFileIsNamedAndNotRead)
{
    ZRDCompany zuluFile = dataFileCompany(QStringLiteral("ZULU INC"), QStringLiteral("ZULU"), 2024, 3);
    zuluFile.datLatestQEnding = dataFileDay(2024, 3, 31);
    const QString zulu = db.writeDataFile(zuluFile, QStringLiteral("ZULU.KDF"));
    settings->setKDFUpdateLogFile(zulu);
    const float storedSales = db.load(ids[0]).vntYSales[0];

    frmKDFUpdate form(*settings, localizer, db.loader, 0, &prompts);
    form.prepare();
    form.chooseLocalSource();
    form.pathBox()->setText(db.filesFolder());
    form.selectButton()->click();
    form.updateButton()->click();
    const QString why = QStringLiteral("Tessel writes this file itself: it is its log of the data-file updates. It is "
                                       "not read as a data file.");
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0], QStringLiteral("Update Complete!\r\n\r\n1 Records processed\r\n1 Companies "
                                                  "updated\r\n\r\n1 data file could not be read:\rZULU INC (ZULU), ")
                                       + zulu + QStringLiteral(": ") + why
                                       + QStringLiteral("\r\n\r\nWould you like to review the details?"));
    EXPECT_EQ(db.load(ids[0]).vntYSales[0], storedSales) << "the company was updated from the log";
    const QString log = QString::fromUtf8(readTestFile(zulu));
    EXPECT_TRUE(log.contains(QStringLiteral("ZULU INC (ZULU) not updated (the data file ") + zulu
                             + QStringLiteral(" could not be read: ") + why.chopped(1) + QStringLiteral(")\r\n")))
        << log.toStdString();
}

// The closing message naming data files that could not be read, over the
// window, as a desktop shows it: whole on the screen. Pictures are written
// only when TESSEL_SCREENSHOT_DIR names a folder (run it under
// cmake/run-on-desktop.sh at each screen size).
TEST_F(DataFileWindowTest, UnreadDataFilesMessageFitsTheScreen)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSEL_SCREENSHOT_DIR to see the message on the desktop";
    const QString files = db.dir.filePath(QStringLiteral("a rather long folder name for the data files of a club"));
    for (int i = 0; i < 7; ++i) {
        const QString symbol = QStringLiteral("CUT%1").arg(i);
        db.store(dataFileCompany(QStringLiteral("A COMPANY WITH A LONG NAME %1").arg(i), symbol, 2024, 1));
        QDir().mkpath(files);
        ASSERT_TRUE(writeTestFile(files + QLatin1Char('/') + symbol + QStringLiteral(".KDF"), "1.0\r\nshort\r\n"));
    }
    DataFilePrompts real;
    frmKDFUpdate form(*settings, localizer, db.loader, 0, &real);
    form.prepare();
    form.chooseLocalSource();
    form.pathBox()->setText(files);
    form.selectButton()->click();
    form.show();
    QRect box;
    QRect screen;
    onNextModal([&](QWidget *modal) {
        QEventLoop frame; // the window manager draws the frame in its own time
        QTimer::singleShot(300, &frame, &QEventLoop::quit);
        frame.exec();
        box = modal->frameGeometry();
        screen = modal->screen()->availableGeometry();
        const QSize whole = modal->screen()->size();
        const QString size = QStringLiteral("%1x%2").arg(whole.width()).arg(whole.height());
        modal->screen()->grabWindow(0).save(QDir(folder).filePath("data_files_not_read_" + size + ".png"));
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->accept();
    });
    form.updateButton()->click();
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(screen.contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
}

// A library that cannot give a ticked company or take it back says so:
// a company whose rows sit on a damaged page is named with the database's
// cause, not taken for one without a data file; damage found by the first
// save, and a save SQLite itself refuses as read-only (here by the
// connection's query_only setting), end the run with the reason every road
// gives, in the closing message and in the log.
TEST_F(DataFileWindowTest, ACompanyTheLibraryCannotReadOrTakeIsNamedWithTheCause)
{
    enum class Damage { RowsOfTheCompany, FoundByTheSave, ReadOnlyFoundByTheSave };
    for (const Damage damage : {Damage::RowsOfTheCompany, Damage::FoundByTheSave, Damage::ReadOnlyFoundByTheSave}) {
        SCOPED_TRACE(damage == Damage::RowsOfTheCompany  ? "its rows damaged"
                     : damage == Damage::FoundByTheSave ? "damage found by the save"
                                                        : "found read-only by the save");
        DataFileDatabase library;
        library.store(dataFileCompany(QStringLiteral("ACME CORP"), QStringLiteral("ACME"), 2024, 2.0));
        ZRDCompany acmeFile = dataFileCompany(QStringLiteral("ACME CORP"), QStringLiteral("ACME"), 2024, 2.01);
        acmeFile.vntYSales[2] = 42;
        library.writeDataFile(acmeFile, QStringLiteral("ACME.KDF"));
        // Pages left free, where only a whole-file check looks.
        ZRDDB &file = library.loader.database();
        ASSERT_TRUE(file.blnExecute(QStringLiteral("CREATE TABLE Bulk (x)")));
        ASSERT_TRUE(file.blnExecute(QStringLiteral("INSERT INTO Bulk VALUES (randomblob(200000))")));
        ASSERT_TRUE(file.blnExecute(QStringLiteral("DROP TABLE Bulk")));
        const QString path = library.loader.database().databaseFile();
        library.loader.Access_CloseDatabase();
        if (damage != Damage::ReadOnlyFoundByTheSave) {
            ASSERT_TRUE(damage == Damage::RowsOfTheCompany ? damageTablePage(path, "Quarterly") : damageFreeList(path));
        }
        // As the program opens a library after a run that closed it: the
        // whole-file check left for later.
        ASSERT_TRUE(library.loader.Access_blnOpenDatabase(path, ZRDDB::OpenMode::MustExist, ZRDDB::ContentCheck::Deferred));
        if (damage == Damage::ReadOnlyFoundByTheSave) {
            ASSERT_TRUE(library.loader.database().blnExecute(QStringLiteral("PRAGMA query_only=1")));
        }

        ScriptedDataFilePrompts said;
        frmKDFUpdate form(*settings, localizer, library.loader, 0, &said);
        form.prepare();
        ASSERT_EQ(column(form, frmKDFUpdate::colName), QStringList{QStringLiteral("ACME CORP")});
        form.chooseLocalSource();
        form.pathBox()->setText(library.filesFolder());
        form.gridModel().setData(form.gridModel().index(0, 0), Qt::Checked, Qt::CheckStateRole);
        form.updateButton()->click();

        ASSERT_EQ(said.messages.size(), 1);
        const QString log = QString::fromUtf8(readTestFile(settings->KDFUpdateLogFile()));
        if (damage == Damage::RowsOfTheCompany) {
            EXPECT_EQ(said.messages[0], QStringLiteral("No company was updated.\r\rACME CORP (ACME) was not updated: "
                                                       "the company could not be read from the database (database "
                                                       "disk image is malformed)."));
            EXPECT_EQ(said.types[0], 48);
            EXPECT_TRUE(log.contains(QStringLiteral("\r\nACME CORP (ACME) not updated (the company could not be read "
                                                    "from the database: database disk image is malformed)\r\n")))
                << log.toStdString();
        } else {
            const QString refusal =
                damage == Damage::FoundByTheSave
                    ? QStringLiteral("The database cannot be changed: it is damaged (") + path + QStringLiteral(").")
                    : QStringLiteral("The database cannot be changed: it is read-only (the file cannot be written: ")
                          + path + QStringLiteral(").");
            EXPECT_EQ(said.messages[0], QStringLiteral("Update Complete!\r\n\r\n1 Records processed\r\n0 Companies "
                                                       "updated\r\n\r\nThe update stopped: ")
                                            + refusal + QStringLiteral("\r\n\r\nWould you like to review the details?"));
            EXPECT_EQ(said.types[0], 4 | 48);
            EXPECT_TRUE(log.contains(QStringLiteral("\r\nACME CORP (ACME) not updated (the company could not be "
                                                    "saved: ") + refusal + QStringLiteral(")\r\n")))
                << log.toStdString();
        }
        EXPECT_TRUE(form.updatedIds().isEmpty());
    }
}

TEST_F(DataFileWindowTest, InternetSourceWithoutLoginAsksForIt)
{
    frmKDFUpdate form(*settings, localizer, db.loader, 0, &prompts);
    form.prepare();
    form.gridModel().setTicked(0, true);
    form.AdjustForm();
    form.updateButton()->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith(QStringLiteral("TARN logon credentials incomplete.")));
    EXPECT_FALSE(QDir(form.downloadFolder()).exists());
}

TEST_F(DataFileWindowTest, ScreenshotWhenAsked)
{
    const QByteArray target = qgetenv("TESSEL_SCREENSHOT_DIR");
    if (target.isEmpty())
        GTEST_SKIP() << "set TESSEL_SCREENSHOT_DIR to write the window's picture";
    frmKDFUpdate form(*settings, localizer, db.loader, 0, &prompts);
    form.prepare();
    form.gridModel().setTicked(1, true);
    form.AdjustForm();
    form.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200)
        QCoreApplication::processEvents();
    EXPECT_TRUE(form.grab().save(QDir(QString::fromLocal8Bit(target)).filePath(QStringLiteral("frmKDFUpdate.png"))));
}

TEST_F(DataFileWindowTest, CommandAsksAboutTheOpenCompanyAndNeedsCompanies)
{
    ProgramContext::Options options;
    ZRDRegistryLocation where;
    where.settingsFile = settingsDir.filePath(QStringLiteral("context.ini"));
    where.dataFolder = settingsDir.path();
    where.programFolder = settingsDir.path();
    options.registryLocation = where;
    ProgramContext ctx(options);
    ctx.objLocalizer = std::make_shared<Localizer>();
    ctx.objLoader = std::shared_ptr<zrdLoader>(&db.loader, [](zrdLoader *) {});
    ctx.objCurrentCompany = std::make_shared<ZRDCompany>(db.load(ids[1]));

    prompts.answers = {7}; // No: stop
    DataFileUpdateCommand::UpdateFromDataFilesCommand(ctx, nullptr, &prompts);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0], QStringLiteral("Please save changes and close the current company before "
                                                  "updating.\r\rWould you like to continue to update anyhow? "
                                                  "(Open company will not be updated)"));
    EXPECT_EQ(prompts.captions[0], QStringLiteral("Update Alert - Company Record Open"));
    EXPECT_EQ(prompts.types[0], 4);

    DataFileDatabase empty;
    ctx.objLoader = std::shared_ptr<zrdLoader>(&empty.loader, [](zrdLoader *) {});
    ctx.objCurrentCompany.reset();
    DataFileUpdateCommand::UpdateFromDataFilesCommand(ctx, nullptr, &prompts);
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[1], QStringLiteral("There are no companies in the database."));
    EXPECT_EQ(prompts.types[1], 48);
    ctx.objLoader.reset();
}
