#pragma once

// The road of a user who puts another library in the place of Tessel.db
// while the program runs, as a file manager's replace, a sync tool or a
// restore by hand does (ReplacedLibraryWalkTests.cpp). A price typed and
// saved before goes into the library as ever. Once the other library lies
// there, a price typed and saved with Ctrl+S is refused in the program's
// own message, in front, which names the whole copy beside it that keeps
// the price saved before, and offers a data file; Yes opens the save
// window on its file page, which keeps the typed company in an SDF file.
// File > Exit asks nothing. The library moved in is as it was moved,
// nothing of the old file lies under its name, and the next start opens it
// without a word and finds it whole, with its own prices.

#include "ProgramWalk.h"

#include "DamagedLibraryRoad.h"
#include "ReadOnlyRunRoad.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>

namespace programWalk {

namespace replacedLibraryRoad {

inline QString library(ProgramWalk &walk)
{
    return walk.dataFolder() + QStringLiteral("/Tessel.db");
}

// The other library: the walk's own as it was before the start, with a
// price of its own for Acme Tools.
inline QString makeTheOtherLibrary(ProgramWalk &walk, float acmePrice)
{
    const QString other = walk.file(QStringLiteral("Other.db"));
    EXPECT_TRUE(QFile::copy(library(walk), other));
    ZRDDB db;
    EXPECT_TRUE(db.blnOpenDatabase(other));
    EXPECT_TRUE(db.blnExecute(QStringLiteral("UPDATE Company SET sngCurPrice = ? WHERE strSymbol = 'ACME'"), {acmePrice}));
    return other;
}

inline QString sideFiles(ProgramWalk &walk)
{
    return QDir(walk.dataFolder())
        .entryList({QStringLiteral("Tessel*.db-*")}, QDir::Files | QDir::Hidden, QDir::Name)
        .join(QLatin1Char(' '));
}

} // namespace replacedLibraryRoad

inline void walkALibraryReplacedWhileOpen(ProgramWalk &walk)
{
    using namespace replacedLibraryRoad;
    constexpr float otherPrice = 77.25f;
    const QString other = makeTheOtherLibrary(walk, otherPrice);
    const QByteArray movedIn = readTestFile(other);

    walk.setStep("a library replaced while open: the start");
    walk.on(QStringLiteral("frmIntroduction"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("Begin")); });
    walk.on(QStringLiteral("frmTip"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("OK")); });
    ASSERT_EQ(walk.start(), mdlMarlow::StartResult::Running);
    mdlMarlow &ctx = walk.ctx();
    // The program's questions and messages are its own message boxes.
    ctx.setMessageHandler({});
    QStringList said;
    walk.answerMessage = [&said](const QString &text) {
        said << text;
        return QMessageBox::No;
    };

    walk.setStep("a library replaced while open: a price saved before");
    openCompanyNamed(walk, QStringLiteral("Acme Tools"));
    ASSERT_TRUE(ctx.objCurrentCompany);
    const float first = ctx.objCurrentCompany->sngCurPrice + 1.5f;
    damagedLibraryRoad::typeCurrentPrice(walk, QString::number(first, 'f', 2));
    EXPECT_TRUE(ctx.blnCompanyDirty) << walk.step();
    damagedLibraryRoad::pressKeys(&walk.window(), Qt::Key_S, Qt::ControlModifier);
    (void)QTest::qWaitFor([&ctx, &said] { return !ctx.blnCompanyDirty || !said.isEmpty(); }, 10000);
    EXPECT_TRUE(said.isEmpty()) << walk.step() << ": " << said.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(ctx.blnCompanyDirty) << walk.step() << ": the company was not saved";

    walk.setStep("a library replaced while open: another library moved over Tessel.db");
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(library(walk)).constData()), 0);
    const QString kept = walk.dataFolder() + QStringLiteral("/Tessel-replaced.db");
    const QString refusal =
        QStringLiteral("The database cannot be changed: another file was put in its place while open (")
        + library(walk) + QStringLiteral("). Every save of this run is kept in ") + kept
        + QStringLiteral(". Start Tessel again to open the file that is now at that place.");
    const QString second = QString::number(first + 2.25f, 'f', 2);
    damagedLibraryRoad::typeCurrentPrice(walk, second);
    EXPECT_TRUE(ctx.blnCompanyDirty) << walk.step();

    walk.setStep("a library replaced while open: Ctrl+S, and Yes to a data file");
    said.clear();
    walk.answerMessage = [&walk, &said](const QString &text) {
        said << text;
        if (said.size() == 1)
            walk.screenshot(&walk.window(), QStringLiteral("replaced-library-refusal-over-the-main-window"));
        // What the file cannot hold is let go.
        return text.endsWith(QStringLiteral("data file instead?")) || text.endsWith(QStringLiteral("Save anyway?"))
                   ? QMessageBox::Yes
                   : QMessageBox::NoButton;
    };
    const QString target = walk.file(QStringLiteral("Acme kept.SDF"));
    bool saveWindow = false;
    walk.on(QStringLiteral("frmSave"), damagedLibraryRoad::saveOnTheFilePage(walk, refusal, target, &saveWindow));
    damagedLibraryRoad::pressKeys(&walk.window(), Qt::Key_S, Qt::ControlModifier);
    // On a desktop the keys travel through the X server.
    (void)QTest::qWaitFor([&saveWindow, &said] { return saveWindow || said.size() > 1; }, 10000);
    ProgramWalk::settle();
    ASSERT_FALSE(said.isEmpty()) << walk.step() << ": Ctrl+S said nothing";
    EXPECT_EQ(said.first().toStdString(),
              (refusal + QStringLiteral("\n\nSave the company to a data file instead?")).toStdString())
        << walk.step();
    for (const QString &text : said.mid(1))
        EXPECT_TRUE(text.endsWith(QStringLiteral("Save anyway?"))) << walk.step() << ": " << text.toStdString();
    ASSERT_TRUE(saveWindow) << walk.step() << ": Yes opened no save window";
    ASSERT_TRUE(QFileInfo::exists(target)) << walk.step() << ": no file written";
    walk.keepFile(target);
    {
        zrdLoader reader;
        ZRDCompany saved;
        ASSERT_TRUE(reader.ZRD_Get(target, saved)) << walk.step();
        EXPECT_EQ(QString::number(saved.sngCurPrice, 'f', 2).toStdString(), second.toStdString())
            << walk.step() << ": the typed price is not in the file";
    }
    EXPECT_FALSE(ctx.blnCompanyDirty) << walk.step();

    walk.setStep("a library replaced while open: File > Exit");
    walk.clearActions();
    said.clear();
    walk.answerMessage = [&said](const QString &text) {
        said << text;
        return QMessageBox::No;
    };
    walk.pick("mnuFileExit");
    EXPECT_TRUE(ctx.programEnded()) << walk.step();
    EXPECT_TRUE(said.isEmpty()) << walk.step() << ": " << said.join(QLatin1Char('|')).toStdString();
    walk.answerMessage = {};
    EXPECT_TRUE(readTestFile(library(walk)) == movedIn) << walk.step() << ": the library moved in was written";
    // Nothing of the old file lies beside any name; the run's save is in
    // the whole copy the refusal named.
    EXPECT_EQ(sideFiles(walk).toStdString(), "") << walk.step();
    EXPECT_TRUE(QFileInfo::exists(kept)) << walk.step();
    {
        zrdLoader reader;
        ASSERT_TRUE(reader.Access_blnOpenDatabase(kept)) << walk.step();
        QStringList fields;
        ZRDDBData prices;
        ASSERT_TRUE(reader.database().blnExecute(QStringLiteral("SELECT sngCurPrice FROM Company WHERE strSymbol = 'ACME'"),
                                                 {}, fields, prices))
            << walk.step();
        EXPECT_EQ(QString::number(prices.value(0).value(0).toDouble(), 'f', 2).toStdString(),
                  QString::number(first, 'f', 2).toStdString())
            << walk.step() << ": the price saved before is not in the copy";
    }

    // Any start-up notice is a fault (ProgramWalk::start).
    walk.setStep("a library replaced while open: the next start");
    walk.clearActions();
    walk.on(QStringLiteral("frmIntroduction"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("Begin")); });
    walk.on(QStringLiteral("frmTip"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("OK")); });
    ASSERT_EQ(walk.start(), mdlMarlow::StartResult::Running);
    ZRDDB &db = walk.ctx().objLoader->database();
    EXPECT_TRUE(db.verifyContents()) << walk.step() << ": " << db.errorDescription().toStdString();
    EXPECT_TRUE(walk.ctx().libraryWriteRefusal().isEmpty())
        << walk.step() << ": " << walk.ctx().libraryWriteRefusal().toStdString();
    walk.pick("mnuFileExit");
    EXPECT_TRUE(walk.ctx().programEnded()) << walk.step();
    EXPECT_FLOAT_EQ(readOnlyRunRoad::storedPrice(walk, QStringLiteral("ACME")), otherPrice)
        << "the library moved in lost its own price";
}

} // namespace programWalk
