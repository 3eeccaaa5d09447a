#pragma once

// The road of a user on a damaged library who wants new prices in it
// (DamagedLibraryWalkTests.cpp, once DamagedLibraryRoad.h found the
// damage): File > Update and its two items are grey, each saying why as
// its tip; a price file handed to the program all the same (opened from
// the file manager, which hands it to the running copy) is refused with
// the reason before the price update window opens, so the user does not
// tick companies and set up a run that could store nothing.

#include "ProgramWalk.h"

#include "TestFiles.h"

#include <QAction>
#include <QMessageBox>

namespace programWalk {

inline void walkAPriceUpdateOnADamagedLibrary(ProgramWalk &walk)
{
    mdlMarlow &ctx = walk.ctx();
    const QString refusal = QStringLiteral("The database cannot be changed: it is damaged (") + walk.dataFolder()
                            + QStringLiteral("/Tessel.db).");

    walk.setStep("a damaged library: File > Update");
    walk.window().UpdateMenus();
    for (const char *name : {"mnuFileUpdate", "mnuFileUpdateKDF", "mnuFileUpdatePrice"}) {
        QAction *item = walk.menuItem(name);
        ASSERT_TRUE(item) << walk.step() << ": no menu item " << name;
        EXPECT_FALSE(item->isEnabled()) << walk.step() << ": " << name << " is offered";
        EXPECT_EQ(item->toolTip().toStdString(), refusal.toStdString()) << walk.step() << ": " << name;
    }

    walk.setStep("a damaged library: a price file handed to the program");
    const QString prices = walk.file(QStringLiteral("prices.csv"));
    ASSERT_TRUE(writeTestFile(prices, "ACME,31.25,6/30/2025\r\n"));
    QStringList said;
    walk.clearActions();
    walk.on(QStringLiteral("frmPriceUpdate"), [&walk](QWidget *w) {
        ADD_FAILURE() << walk.step() << ": the price update window opened";
        walk.closeAnyway(w);
    });
    walk.answerMessage = [&said](const QString &text) {
        said << text;
        return QMessageBox::Ok;
    };
    ctx.OpenCommandLineFile(prices);
    ProgramWalk::settle();
    EXPECT_EQ(said.join(QLatin1Char('|')).toStdString(),
              (refusal + QStringLiteral("\n\nNo price can be stored in it.")).toStdString())
        << walk.step();
    walk.answerMessage = {};
    walk.clearActions();
}

} // namespace programWalk
