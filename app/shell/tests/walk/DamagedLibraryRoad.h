#pragma once

// The road of a user whose library is damaged where only the whole-file
// check finds it (DamagedLibraryWalkTests.cpp): the program starts without
// a word, as the check is left for after its window is up. The user opens
// a company, types a new current price into the data entry and saves
// before the check has its verdict: the save finds the damage, and the
// user hears of it once, with the notice every road gives, not the
// database's raw error. Save goes grey; Ctrl+S says why and offers a data
// file, which the user declines; then File > Save As, whose window opens
// on its file page with the database page off, keeps the typed company in
// an SDF file. Closed, the company's recent-file entry opens that file,
// and a Ctrl+S of the file so opened offers a data file again rather than
// writing over it. Other roads on the damaged library follow; then the
// program closes without a question (leaveADamagedLibrary), and the
// library's file is as it was.

#include "ProgramWalk.h"
#include "../RecentMenuItems.h"

#include "DamagedDatabase.h"
#include "DesktopInput.h"
#include "HeldContentCheck.h"
#include "PreferencesCommands.h"
#include "TestFiles.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <chrono>

namespace programWalk {

namespace damagedLibraryRoad {

// The walk's library as a run of the program leaves it (its lists of web
// sites and tips filled, so that the start writes nothing), with free
// pages that a study stored and deleted leaves; the first of them is then
// overwritten, where no read of a company looks.
inline void damageTheLibrary(ProgramWalk &walk)
{
    const QString path = walk.dataFolder() + QStringLiteral("/Tessel.db");
    {
        zrdLoader loader;
        ASSERT_TRUE(loader.Access_blnOpenDatabase(path));
        PreferencesCommands::SeedLists(loader);
        ZRDCompanyPtr gone = studyCompany(QStringLiteral("Gone Ltd"), QStringLiteral("GONE"), 2.0);
        ASSERT_TRUE(loader.Access_Update(*gone));
        ASSERT_TRUE(loader.Access_Delete(gone->lngCompanyID));
    }
    ASSERT_TRUE(damageFreeList(path));
}

// A key pressed in the main window, where its focus is.
inline void pressKeys(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!giveKeyboardTo(window)) {
        ADD_FAILURE() << "the keyboard never came to " << window->objectName().toStdString() << " (it is in X window "
                      << std::hex << desktopKeyboardWindow() << ")";
        return;
    }
    if (onRealDesktop()) {
        DesktopInput::key(key, modifiers);
        DesktopInput::settle(60);
    } else {
        QWidget *at = QApplication::focusWidget();
        QTest::keyClick(at && at->window() == window ? at : window, key, modifiers);
        ProgramWalk::settle();
    }
}

// A price typed over the open company's current price in its data entry
// (View > Data Entry), then OK.
inline void typeCurrentPrice(ProgramWalk &walk, const QString &price)
{
    walk.clearActions();
    walk.on(QStringLiteral("frmDataEntry"), [&walk, price](QWidget *w) {
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("txtCurrentPrice"));
        if (!box || !box->isVisible()) {
            ADD_FAILURE() << walk.step() << ": the data entry shows no current price";
            walk.leaveWithEscape(w);
            return;
        }
        ProgramWalk::typeInto(box, price);
        walk.click(w, QStringLiteral("OK"));
    });
    walk.pick("mnuViewDataEntry");
}

// The save window of a library that takes no writes: on its file page, its
// database page off with the refusal as its tip; the company saved to the
// file named. shown: set once the window came.
inline ProgramWalk::Action saveOnTheFilePage(ProgramWalk &walk, const QString &refusal, const QString &target,
                                             bool *shown = nullptr)
{
    return [&walk, refusal, target, shown](QWidget *w) {
        if (shown)
            *shown = true;
        auto *tabs = w->findChild<QTabBar *>(QStringLiteral("tabCompany"));
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("txtFile"));
        if (!tabs || tabs->count() < 2 || !name || !name->isVisible()) {
            ADD_FAILURE() << walk.step() << ": the save window is not on its file page";
            walk.closeAnyway(w);
            return;
        }
        EXPECT_FALSE(tabs->isTabEnabled(0)) << walk.step() << ": the database page can be chosen";
        EXPECT_EQ(tabs->tabToolTip(0).toStdString(), refusal.toStdString()) << walk.step();
        ProgramWalk::typeInto(name, target);
        walk.screenshot(w, QStringLiteral("frmSave-file-page"));
        walk.click(w, QStringLiteral("Save"));
    };
}

} // namespace damagedLibraryRoad

// before: the library's file as the road found it, for the close.
inline void walkADamagedLibrary(ProgramWalk &walk, QByteArray &before)
{
    using namespace damagedLibraryRoad;
    const QString library = walk.dataFolder() + QStringLiteral("/Tessel.db");
    before = readTestFile(library);
    mdlMarlow &ctx = walk.ctx();
    // Until the save, a background check that starts waits with its verdict;
    // the save that finds the damage is the one before the verdict.
    HeldContentCheck hold(ctx.objLoader->database(), std::chrono::seconds(60));
    // The program's notices are its own message boxes, answered below.
    ctx.setMessageHandler({});
    const QString notice = QStringLiteral("The database is damaged:\n") + library
                           + QStringLiteral(": database disk image is malformed\nNothing more is saved to it, but a "
                                            "company can still be saved to a data file with Save As in the File "
                                            "menu. Restore a backup of it with Restore Database in the Options "
                                            "menu.");
    const QString refusal = QStringLiteral("The database cannot be changed: it is damaged (") + library
                            + QStringLiteral(").");

    walk.setStep("a damaged library: File > Open Company");
    walk.clearActions();
    walk.on(QStringLiteral("frmOpen"), [&walk](QWidget *w) { walk.chooseCompanies(w, {QStringLiteral("Acme Tools")}); });
    walk.pick("mnuFileOpenKDF");
    ASSERT_TRUE(ctx.objCurrentCompany) << walk.step() << ": no company is open";
    const QString price = QString::number(ctx.objCurrentCompany->sngCurPrice + 2.5, 'f', 2);

    walk.setStep("a damaged library: a price typed in the data entry");
    typeCurrentPrice(walk, price);
    ASSERT_TRUE(ctx.objCurrentCompany);
    EXPECT_EQ(QString::number(ctx.objCurrentCompany->sngCurPrice, 'f', 2).toStdString(), price.toStdString())
        << walk.step();
    EXPECT_TRUE(ctx.blnCompanyDirty) << walk.step();

    // Every message of the road, in order.
    QStringList said;
    walk.setStep("a damaged library: File > Save before the check's verdict");
    walk.clearActions();
    walk.answerMessage = [&said](const QString &text) {
        said << text;
        return QMessageBox::Ok;
    };
    hold.releaseSoon();
    walk.pick("mnuFileSave");
    EXPECT_EQ(said.join(QLatin1Char('|')).toStdString(), notice.toStdString()) << walk.step();
    EXPECT_TRUE(ctx.blnCompanyDirty) << walk.step();
    EXPECT_FALSE(walk.menuItem("mnuFileSave")->isEnabled()) << walk.step() << ": Save is still offered";
    EXPECT_EQ(walk.menuItem("mnuFileSave")->toolTip().toStdString(), refusal.toStdString()) << walk.step();
    EXPECT_TRUE(walk.menuItem("mnuFileSaveAs")->isEnabled()) << walk.step() << ": Save As is grey";
    walk.screenshot(&walk.window(), QStringLiteral("damaged-library-after-save"));

    walk.setStep("a damaged library: Ctrl+S");
    said.clear();
    walk.answerMessage = [&said](const QString &text) {
        said << text;
        return QMessageBox::No;
    };
    pressKeys(&walk.window(), Qt::Key_S, Qt::ControlModifier);
    // Under load the refusal may take a moment; the check below tells a wait that ran out.
    (void)QTest::qWaitFor([&said] { return !said.isEmpty(); }, 10000);
    EXPECT_EQ(said.join(QLatin1Char('|')).toStdString(),
              (refusal + QStringLiteral("\n\nSave the company to a data file instead?")).toStdString())
        << walk.step();

    walk.setStep("a damaged library: File > Save As to an SDF file");
    said.clear();
    const QString target = walk.file(QStringLiteral("Acme typed.SDF"));
    walk.answerMessage = [&said](const QString &text) {
        said << text;
        // What the file cannot hold is let go; nothing else is expected.
        return text.endsWith(QStringLiteral("Save anyway?")) ? QMessageBox::Yes : QMessageBox::NoButton;
    };
    walk.on(QStringLiteral("frmSave"), saveOnTheFilePage(walk, refusal, target));
    walk.pick("mnuFileSaveAs");
    for (const QString &text : std::as_const(said))
        EXPECT_TRUE(text.endsWith(QStringLiteral("Save anyway?"))) << walk.step() << ": " << text.toStdString();
    ASSERT_TRUE(QFileInfo::exists(target)) << walk.step() << ": no file written";
    walk.keepFile(target);
    {
        zrdLoader reader;
        ZRDCompany saved;
        ASSERT_TRUE(reader.ZRD_Get(target, saved)) << walk.step();
        EXPECT_EQ(saved.strName.toStdString(), "Acme Tools") << walk.step();
        EXPECT_EQ(QString::number(saved.sngCurPrice, 'f', 2).toStdString(), price.toStdString())
            << walk.step() << ": the typed price is not in the file";
    }
    EXPECT_FALSE(ctx.blnCompanyDirty) << walk.step();
    walk.window().updateModifiedMarker();
    EXPECT_FALSE(walk.window().isWindowModified()) << walk.step();

    // The file holds the company's newest copy: the recent-file list opens
    // it, not the library's older record.
    walk.setStep("a damaged library: File > Close, and the company's recent-file entry");
    said.clear();
    walk.answerMessage = [&said](const QString &text) {
        said << text;
        return QMessageBox::No;
    };
    walk.pick("mnuFileClose");
    EXPECT_TRUE(said.isEmpty()) << walk.step() << ": " << said.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(ctx.objCurrentCompany) << walk.step();
    const QList<QAction *> recent = recentMenuItems(walk.window());
    ASSERT_FALSE(recent.isEmpty()) << walk.step() << ": the File menu lists no recent file";
    EXPECT_EQ(recent.first()->text().toStdString(), "&1  Acme Tools") << walk.step();
    recent.first()->trigger();
    ProgramWalk::settle();
    ASSERT_TRUE(ctx.objCurrentCompany) << walk.step();
    EXPECT_EQ(ctx.strCompanyFile.toStdString(), target.toStdString()) << walk.step() << ": not the saved file";
    EXPECT_EQ(QString::number(ctx.objCurrentCompany->sngCurPrice, 'f', 2).toStdString(), price.toStdString())
        << walk.step() << ": the library's older copy opened";
    walk.screenshot(&walk.window(), QStringLiteral("damaged-library-reopened-from-the-recent-files"));

    // A file the user opened is not written over by Ctrl+S: the refusal
    // offers a data file, declined here, and so is the close prompt's.
    walk.setStep("a damaged library: Ctrl+S on the reopened file");
    said.clear();
    pressKeys(&walk.window(), Qt::Key_S, Qt::ControlModifier);
    (void)QTest::qWaitFor([&said] { return !said.isEmpty(); }, 3000);
    EXPECT_EQ(said.join(QLatin1Char('|')).toStdString(),
              (refusal + QStringLiteral("\n\nSave the company to a data file instead?")).toStdString())
        << walk.step();
    walk.setStep("a damaged library: File > Close of the reopened file");
    said.clear();
    walk.pick("mnuFileClose");
    EXPECT_EQ(said.join(QLatin1Char('|')).toStdString(),
              (refusal + QStringLiteral("\n\nCompany information has changed. Save the changes to a data file?"))
                  .toStdString())
        << walk.step();
    EXPECT_FALSE(ctx.objCurrentCompany) << walk.step();
    walk.answerMessage = {};

    hold.release();
}

// The close after the roads on the damaged library: no question, and the
// library's file as it was before them.
inline void leaveADamagedLibrary(ProgramWalk &walk, const QByteArray &before)
{
    walk.setStep("a damaged library: File > Exit");
    walk.clearActions();
    walk.answerMessage = {};
    walk.pick("mnuFileExit");
    EXPECT_TRUE(walk.ctx().programEnded()) << walk.step();
    EXPECT_TRUE(readTestFile(walk.dataFolder() + QStringLiteral("/Tessel.db")) == before)
        << walk.step() << ": the damaged library was written";
}

} // namespace programWalk
