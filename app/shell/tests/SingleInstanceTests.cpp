// The hand-over between two processes: this test process runs the first
// instance, the real program is started as the second, with its settings
// and data folders pointed at the same temporary place. And a file handed
// over while the running copy saves, which waits for the save.

#include "StartupTestSupport.h"
#include "StudyCompany.h"

#include "HandOverQueue.h"
#include "MainWindowDocument.h"
#include "ZRDCompany.h"
#include "frmMarlow.h"
#include "mdlDocument.h"
#include "zrdLoader.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <functional>
#include <memory>

#include <gtest/gtest.h>


// Two second starts in quick succession while the running copy is busy
// behind a window that waits for an answer (a data entry): neither file
// replaces the other. Each start waits, its file not taken, until the
// window is answered; then the copy opens the data file, then gives the
// price file to the price update, and each start ends once its own file
// was taken, not before.
TEST(SingleInstanceTest, TwoStartsWhileTheCopyIsBusyHaveBothFilesTakenInTurn)
{
    StartupSandbox box;
    SecondStart second(box.root());
    ASSERT_TRUE(QFileInfo(SecondStart::program()).isExecutable()) << "build the Tessel program first";
    QStringList messages;
    auto first = firstInstance(second.firstInstanceLocation(), messages);
    ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    const auto taken = recordHandOvers(*first);
    QStringList priceFiles;
    first->updateFromPriceFile = [&priceFiles](const QString &file) { priceFiles << file; };

    QDialog entry(first->mainWindow());
    entry.setWindowModality(Qt::ApplicationModal);
    entry.show();

    const QString data = writeDataFile(box.root() + QStringLiteral("/a.sdf"), QStringLiteral("AAA"));
    const QString prices = box.root() + QStringLiteral("/prices.csv");
    {
        QFile file(prices);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Symbol,Date,Price\r\nAAA,2026-03-02,10.5\r\n");
    }
    ZRDRegistry settings(second.firstInstanceLocation());
    HandOverQueue queue(settings);
    const auto startOne = second.start({data});
    ASSERT_TRUE(waitUntil([&] { return !queue.waiting().isEmpty(); }, 10000));
    const auto startTwo = second.start({prices});
    ASSERT_TRUE(waitUntil([&] { return queue.waiting().contains(prices) || startOne->state() != QProcess::Running; },
                          10000));
    EXPECT_EQ(queue.waiting(), (QStringList{data, prices}));
    // The window still waits: nothing is taken, and neither start ends.
    waitUntil([] { return false; }, 1000);
    EXPECT_TRUE(taken->isEmpty());
    EXPECT_EQ(startOne->state(), QProcess::Running) << "exit code " << SecondStart::exitCode(*startOne);
    EXPECT_EQ(startTwo->state(), QProcess::Running) << "exit code " << SecondStart::exitCode(*startTwo);

    entry.close();
    ASSERT_TRUE(waitUntil([&] { return taken->size() == 2; }, 5000)) << taken->join(u'|').toStdString();
    EXPECT_EQ(*taken, (QStringList{data, prices}));
    ASSERT_TRUE(first->objCurrentCompany);
    EXPECT_EQ(first->objCurrentCompany->strSymbol, QStringLiteral("AAA"));
    EXPECT_EQ(priceFiles, QStringList{prices});
    EXPECT_TRUE(queue.waiting().isEmpty());
    for (QProcess *start : {startOne.get(), startTwo.get()}) {
        EXPECT_TRUE(waitUntil([&] { return start->state() == QProcess::NotRunning; }, 5000))
            << "its message stayed up";
        EXPECT_EQ(SecondStart::exitCode(*start), 0) << start->readAllStandardError().toStdString();
        if (start->state() != QProcess::NotRunning) {
            start->kill();
            start->waitForFinished();
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// A missing file ends the second start before it looks for the first; a
// start without a file asks the running copy to show its window, which it
// does at once, also while a modal window holds up a file handed to it
// earlier: that file stays handed over, and the company stays as it was.
TEST(SingleInstanceTest, SecondProcessWithMissingFileOrNoneChangesNothing)
{
    StartupSandbox box;
    SecondStart second(box.root());
    ASSERT_TRUE(QFileInfo(SecondStart::program()).isExecutable()) << "build the Tessel program first";
    QStringList messages;
    auto first = firstInstance(second.firstInstanceLocation(), messages);
    ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    ZRDRegistry settings(second.firstInstanceLocation());
    const auto slot = [&settings] { return handOverSlot(settings); };
    const QString before = slot();

    // It says so in a message box, which nobody answers here, so it is left
    // after a short while: what matters is that nothing was handed over.
    EXPECT_NE(second.run({box.root() + QStringLiteral("/gone.sdf")}, 1500), 0);
    EXPECT_EQ(slot(), before);

    // A file an earlier start handed over waits for a modal window.
    const QString waiting = writeDataFile(box.root() + QStringLiteral("/waiting.sdf"), QStringLiteral("WAIT"));
    settings.setKDFNotification(waiting);
    QDialog modal(first->mainWindow());
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    const auto taken = recordHandOvers(*first);
    int shown = 0;
    QObject::connect(first.get(), &mdlMarlow::showRequestTaken, [&shown] { ++shown; });

    const auto start = second.start({});
    ASSERT_TRUE(waitUntil([&] { return start->state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(SecondStart::exitCode(*start), 0) << start->readAllStandardError().toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(slot(), waiting);
    EXPECT_TRUE(taken->isEmpty());
    EXPECT_FALSE(first->objCurrentCompany);

    modal.close();
    ASSERT_TRUE(waitUntil([&] { return !taken->isEmpty(); }, 3000));
    EXPECT_EQ(*taken, QStringList{waiting});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// A file handed over while a save runs opens once the save is over: the
// save's progress window lets the event loop in while it takes its first
// paint, and the hand-over poll is due then.
TEST(SingleInstanceTest, AFileHandedOverDuringASaveOpensOnceTheSaveIsOver)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    const ZRDCompanyPtr study = studyCompany(QStringLiteral("Study"), QStringLiteral("STU"), 1.0);
    ASSERT_TRUE(ctx->objLoader->Access_Update(*study));
    MainWindowDocument *document = MainWindowDocument::of(*ctx->mainWindow());
    ASSERT_NE(document, nullptr);
    document->document().OpenRecentEntry(QString::number(study->lngCompanyID));
    ASSERT_TRUE(ctx->objCurrentCompany);
    ctx->blnCompanyDirty = true;
    const auto taken = recordHandOvers(*ctx);

    const QString handed = writeDataFile(box.root() + QStringLiteral("/handed.sdf"), QStringLiteral("HAND"));
    box.settings()->setKDFNotification(handed);
    // The poll is due as the save begins.
    waitWithoutEvents([] { return false; }, 600);
    // Were the file opened in the middle, its question about the changed
    // company would be answered No.
    box.script->answers = {DocumentPrompts::No};
    QAction *save = ctx->mainWindow()->menuItem(QStringLiteral("mnuFileSave"));
    ASSERT_NE(save, nullptr);
    save->trigger();

    EXPECT_TRUE(taken->isEmpty()) << "opened in the middle of the save";
    EXPECT_TRUE(box.script->asked.isEmpty()) << box.script->asked.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(ctx->objCurrentCompany);
    EXPECT_EQ(ctx->objCurrentCompany->strSymbol, QStringLiteral("STU"));
    EXPECT_FALSE(ctx->blnCompanyDirty) << "saved";

    ASSERT_TRUE(waitUntil([&] { return !taken->isEmpty(); }, 3000));
    EXPECT_EQ(*taken, QStringList{handed});
    ASSERT_TRUE(ctx->objCurrentCompany);
    EXPECT_EQ(ctx->objCurrentCompany->strSymbol, QStringLiteral("HAND"));
}
