#pragma once

// The road of a user, not the super-user, whose library was read-only for
// a while (ReadOnlyRunWalkTests.cpp): the program starts on Tessel.db at
// mode 0444 in the user's own data folder, says it is read-only and leaves
// nothing beside it when it ends. A read-only run that did not end so (it
// was killed, or an older program) left its log and index beside the
// library at the library's mode 0444; the user gives the library its write
// permission back, and the next start says nothing, takes a price typed in
// the data entry with Ctrl+S and the prices of a price file handed to it,
// and ends without a question, all of it stored.

#include "ProgramWalk.h"

#include "DamagedLibraryRoad.h"
#include "TestFiles.h"
#include "ZRDClock.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>

#include <sqlite3.h>

#include <sys/stat.h>

namespace programWalk {

namespace readOnlyRunRoad {

inline QString library(ProgramWalk &walk)
{
    return walk.dataFolder() + QStringLiteral("/Tessel.db");
}

inline int modeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

// The files beside the library SQLite keeps (its log, its index).
inline QStringList sideFiles(ProgramWalk &walk)
{
    return QDir(walk.dataFolder()).entryList({QStringLiteral("Tessel.db-*")}, QDir::Files | QDir::Hidden);
}

// The price the library holds for the company of that symbol.
inline float storedPrice(ProgramWalk &walk, const QString &symbol)
{
    ZRDDB db;
    QStringList fields;
    ZRDDBData rows;
    if (!db.blnOpenDatabase(library(walk))
        || !db.blnExecute(QStringLiteral("SELECT sngCurPrice FROM Company WHERE strSymbol = ?"), {symbol}, fields, rows)
        || rows.isEmpty())
        return -1;
    return rows[0][0].toFloat();
}

} // namespace readOnlyRunRoad

// The start on the library at mode 0444, and its end.
inline void walkAReadOnlyRun(ProgramWalk &walk)
{
    using namespace readOnlyRunRoad;
    walk.setStep("a read-only library: the start");
    ASSERT_EQ(::chmod(QFile::encodeName(library(walk)).constData(), 0444), 0);
    const QString notice = QStringLiteral("The database is read-only:\n") + library(walk)
                           + QStringLiteral(": no permission to write the file\nCompanies can be viewed, but saving "
                                            "is disabled.");
    QStringList said;
    walk.startNotice = [&said](const QString &text) {
        said << text;
        return true;
    };
    walk.on(QStringLiteral("frmIntroduction"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("Begin")); });
    walk.on(QStringLiteral("frmTip"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("OK")); });
    ASSERT_EQ(walk.start(), mdlMarlow::StartResult::Running);
    walk.startNotice = {};
    EXPECT_EQ(said.join(QLatin1Char('|')).toStdString(), notice.toStdString()) << walk.step();
    EXPECT_FALSE(walk.menuItem("mnuFileUpdatePrice")->isEnabled()) << walk.step();
    EXPECT_TRUE(sideFiles(walk).isEmpty())
        << walk.step() << ": beside the library: " << sideFiles(walk).join(QLatin1Char(' ')).toStdString();

    walk.setStep("a read-only library: File > Exit");
    walk.clearActions();
    walk.pick("mnuFileExit");
    EXPECT_TRUE(walk.ctx().programEnded()) << walk.step();
    EXPECT_TRUE(sideFiles(walk).isEmpty())
        << walk.step() << ": left beside the library: " << sideFiles(walk).join(QLatin1Char(' ')).toStdString();
}

// A read-only run that left its side files (SQLite's own read-only
// connection leaves them so), then the library writable again.
inline void leaveTheSideFilesOfAReadOnlyRun(ProgramWalk &walk)
{
    using namespace readOnlyRunRoad;
    walk.setStep("a read-only run that left its side files");
    sqlite3 *reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(library(walk)).constData(), &reader, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM Company", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(reader);
    ASSERT_EQ(sideFiles(walk), (QStringList{"Tessel.db-shm", "Tessel.db-wal"})) << walk.step();
    ASSERT_EQ(modeOf(library(walk) + QStringLiteral("-shm")), 0444) << walk.step();
    ASSERT_EQ(::chmod(QFile::encodeName(library(walk)).constData(), 0644), 0);
}

// The next start, a save and a price update on the library, and the end.
inline void walkTheLibraryAReadOnlyRunLeft(ProgramWalk &walk)
{
    using namespace readOnlyRunRoad;
    walk.setStep("the library a read-only run left: the start");
    walk.clearActions();
    walk.on(QStringLiteral("frmIntroduction"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("Begin")); });
    walk.on(QStringLiteral("frmTip"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("OK")); });
    // Any start-up notice is a fault (ProgramWalk::start).
    ASSERT_EQ(walk.start(), mdlMarlow::StartResult::Running);
    mdlMarlow &ctx = walk.ctx();
    EXPECT_TRUE(ctx.libraryWriteRefusal().isEmpty()) << walk.step() << ": " << ctx.libraryWriteRefusal().toStdString();
    // The program's questions and messages are its own message boxes.
    ctx.setMessageHandler({});
    QStringList said;
    walk.answerMessage = [&said](const QString &text) {
        said << text;
        return QMessageBox::No;
    };

    walk.setStep("the library a read-only run left: a price typed in the data entry");
    openCompanyNamed(walk, QStringLiteral("Acme Tools"));
    ASSERT_TRUE(ctx.objCurrentCompany);
    const QString price = QString::number(ctx.objCurrentCompany->sngCurPrice + 3.25, 'f', 2);
    damagedLibraryRoad::typeCurrentPrice(walk, price);
    EXPECT_TRUE(ctx.blnCompanyDirty) << walk.step();

    walk.setStep("the library a read-only run left: Ctrl+S");
    walk.clearActions();
    damagedLibraryRoad::pressKeys(&walk.window(), Qt::Key_S, Qt::ControlModifier);
    // On a desktop the keys travel through the X server: the save is
    // waited for (or a message).
    (void)QTest::qWaitFor([&ctx, &said] { return !ctx.blnCompanyDirty || !said.isEmpty(); }, 10000);
    EXPECT_TRUE(said.isEmpty()) << walk.step() << ": " << said.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ctx.blnCompanyDirty) << walk.step() << ": the company was not saved";
    walk.window().UpdateMenus();
    EXPECT_TRUE(walk.menuItem("mnuFileSave")->isEnabled()) << walk.step();

    walk.setStep("the library a read-only run left: a price file handed to the program");
    said.clear();
    const QString prices = walk.file(QStringLiteral("prices.csv"));
    // A day newer than the prices the library holds.
    const QByteArray day = ZRDClock::today().addDays(1).toString(QStringLiteral("M/d/yyyy")).toLatin1();
    ASSERT_TRUE(writeTestFile(prices, "BRCH,12.75," + day + "\r\nCBLT,33.50," + day + "\r\n"));
    bool updated = false;
    walk.on(QStringLiteral("frmPriceUpdate"), [&walk, &updated](QWidget *w) {
        walk.screenshot(w, QStringLiteral("price-update-after-a-read-only-run"));
        walk.click(w, QStringLiteral("Start Update"));
        updated = true;
        walk.click(w, QStringLiteral("Exit"));
    });
    ctx.OpenCommandLineFile(prices);
    ASSERT_TRUE(QTest::qWaitFor([&updated] { return updated; }, 5000)) << walk.step() << ": no price update window";
    ProgramWalk::settle();
    ASSERT_EQ(said.size(), 1) << walk.step() << ": " << said.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("2 companies updated."))) << walk.step() << ": " << said[0].toStdString();
    EXPECT_FALSE(said[0].contains(QStringLiteral("not stored"))) << walk.step() << ": " << said[0].toStdString();

    walk.setStep("the library a read-only run left: File > Exit");
    walk.clearActions();
    said.clear();
    walk.pick("mnuFileExit");
    EXPECT_TRUE(ctx.programEnded()) << walk.step();
    EXPECT_TRUE(said.isEmpty()) << walk.step() << ": " << said.join(QLatin1Char('|')).toStdString();
    walk.answerMessage = {};

    EXPECT_EQ(QString::number(storedPrice(walk, QStringLiteral("ACME")), 'f', 2).toStdString(), price.toStdString())
        << "the typed price is not in the library";
    EXPECT_FLOAT_EQ(storedPrice(walk, QStringLiteral("BRCH")), 12.75f);
    EXPECT_FLOAT_EQ(storedPrice(walk, QStringLiteral("CBLT")), 33.5f);
}

} // namespace programWalk
