// Files dragged from a file manager, another program on the desktop, and
// dropped on the program's windows as the desktop's drop protocol brings
// them: the main window, the price window while it waits, the main window
// and a log's window that the price window blocks, the price window under
// a question of its own, the question. Each takes the file as a copy into
// the hand-over, where it waits until no window waits for an answer; the
// program's own log dropped on it is shown, never read.

#include "../StartupTestSupport.h"

#include "DesktopChecks.h"

#include "HandOverQueue.h"
#include "NextModal.h"
#include "TestFiles.h"
#include "TextFileWindow.h"
#include "ZRDCompany.h"
#include "frmMarlow.h"
#include "frmOptions.h"
#include "frmPriceUpdate.h"
#include "mdlKDFMiscShell.h"
#include "zrdLoader.h"

#include <QAction>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

enum class Offer { CopyMoveOrLink, MoveAlone };

// What the file manager's drag of the file onto the window came to, in
// the helper's words: "accepted copy", "finished 1 copy" when taken,
// "refused".
QString dragFromFileManager(QWidget &window, const QString &file, Offer offer = Offer::CopyMoveOrLink)
{
    QProcess drag;
    QStringList arguments{QString::number(window.winId()), file};
    if (offer == Offer::MoveAlone)
        arguments << QStringLiteral("move");
    drag.start(QStringLiteral(FILE_DRAG_SOURCE), arguments);
    if (!drag.waitForStarted(10000))
        return QStringLiteral("the file manager did not start");
    waitOnDesktop([&] { return drag.state() == QProcess::NotRunning; }, 30000);
    return QString::fromLatin1(drag.readAllStandardOutput()).trimmed();
}

const QString taken = QStringLiteral("accepted copy\nfinished 1 copy");

bool shownOnDesktop(QWidget &window)
{
    return waitOnDesktop([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 5000);
}

// With TESSEL_SCREENSHOT_DIR set, the screen as the user sees it.
void picture(const char *name)
{
    const QString dir = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QTest::qWait(200);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    desktopPixels(screen).save(QStringLiteral("%1/%2-%3x%4.png")
                                   .arg(dir, QString::fromLatin1(name))
                                   .arg(screen.width())
                                   .arg(screen.height()));
}

} // namespace

// The program running with its main window on the desktop, its own
// questions and messages as a user meets them; the price files the
// hand-over gives the price update are recorded.
class FileDropsOnTheDesktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!onRealDesktop())
            GTEST_SKIP() << "needs the X server of run-on-desktop.sh";
        ctx = firstInstance(box.location(), messages);
        ctx->updateFromPriceFile = [this](const QString &file) { priceFiles << file; };
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        main = ctx->mainWindow();
        ASSERT_TRUE(main && shownOnDesktop(*main));
    }

    StartupSandbox box;
    QStringList messages;
    QStringList priceFiles;
    std::unique_ptr<mdlMarlow> ctx;
    frmMarlow *main = nullptr;
};

TEST_F(FileDropsOnTheDesktop, EveryWindowTakesAFileDroppedWhileThePriceWindowWaits)
{
    // The price window opens only over a library with a company.
    ZRDCompany stored;
    stored.strName = QStringLiteral("Marlpit Valves");
    stored.strSymbol = QStringLiteral("MRLP");
    ASSERT_TRUE(ctx->objLoader->Access_Update(stored));
    QStringList files;
    for (const char *name : {"first.csv", "on-the-main-window.csv", "on-the-price-window.PRC", "on-a-log.txt",
                             "under-a-question.csv", "on-the-question.csv"}) {
        files << box.root() + QLatin1Char('/') + QLatin1String(name);
        ASSERT_TRUE(writeTestFile(files.last(), "MRLP,84.50,6/30/2003\r\n"));
    }
    const QString notes = box.root() + QStringLiteral("/notes.odt");
    ASSERT_TRUE(writeTestFile(notes, "notes"));

    // No window waits: the poll takes the file at once.
    EXPECT_EQ(dragFromFileManager(*main, files[0]), taken);
    EXPECT_TRUE(waitOnDesktop([&] { return priceFiles == QStringList{files[0]}; }, 5000))
        << priceFiles.join(u' ').toStdString();

    // A log the user looks at in the program's window, left open.
    const QString logFile = box.dataFolder() + QStringLiteral("/PRICE_UP.TXT");
    ASSERT_TRUE(writeTestFile(logFile, "Update Company Prices\r\n\r\nMarlpit Valves, 84.50 - updated\r\n"));
    TextFileWindow log(logFile, main);
    log.show();
    ASSERT_TRUE(shownOnDesktop(log));
    QAction *update = main->menuItem(QStringLiteral("mnuFileUpdatePrice"));
    ASSERT_NE(update, nullptr);
    bool waited = false;
    onNextModal([&](QWidget *modal) {
        auto *prices = qobject_cast<frmPriceUpdate *>(modal);
        const auto close = qScopeGuard([modal] { modal->close(); });
        if (!prices || !shownOnDesktop(*prices)) {
            ADD_FAILURE() << "the price window did not come up";
            return;
        }
        waited = true;
        EXPECT_EQ(dragFromFileManager(*main, files[1]), taken) << "the main window, which the price window blocks";
        EXPECT_EQ(dragFromFileManager(*prices, files[2]), taken) << "the price window";
        EXPECT_EQ(dragFromFileManager(log, files[3]), taken) << "a log's window, which the price window blocks";
        // A file of another kind is refused with a word, over the price
        // window where the user looks.
        QString refusal;
        onNextModal([&](QWidget *message) {
            const auto answer = qScopeGuard([message] { message->close(); });
            if (auto *shown = qobject_cast<QMessageBox *>(message))
                refusal = shown->text();
            EXPECT_TRUE(shownOnDesktop(*message));
            EXPECT_TRUE(waitOnDesktop([&] { return desktopStacksAbove(message, prices); }, 3000))
                << "the refusal stands under the price window";
            picture("refused-while-the-price-window-waits");
        }, prices);
        EXPECT_EQ(dragFromFileManager(*main, notes), taken);
        EXPECT_TRUE(waitOnDesktop([&] { return !refusal.isEmpty(); }, 5000));
        EXPECT_EQ(refusal, notes + "\n\nCan only accept files that have an extension of SDF, KDF, CSV, TXT, PRC .");
        // A drag that only offers to move the file would delete it: refused
        // by the window Qt answers for and by the one it blocks alike.
        EXPECT_EQ(dragFromFileManager(*main, files[0], Offer::MoveAlone), "refused");
        EXPECT_EQ(dragFromFileManager(*prices, files[0], Offer::MoveAlone), "refused");
        // A question of the price window's over it.
        onNextModal([&](QWidget *question) {
            const auto answer = qScopeGuard([question] { question->close(); });
            ASSERT_TRUE(shownOnDesktop(*question));
            EXPECT_EQ(dragFromFileManager(*prices, files[4]), taken) << "the price window under its question";
            EXPECT_EQ(dragFromFileManager(*question, files[5]), taken) << "the question";
        }, prices);
        mdlKDFMisc::ShowMessageBox(prices, QStringLiteral("No company was chosen."), 48, QStringLiteral("Tessel"));
        EXPECT_EQ(HandOverQueue(ctx->registry()).waiting(), files.mid(1));
        // Two polls go by: nothing is taken while the window waits.
        QTest::qWait(1200);
        EXPECT_EQ(priceFiles, QStringList{files[0]}) << "taken while the price window waits";
    });
    update->trigger();
    EXPECT_TRUE(waited);
    // The window closed: the poll takes them one after another, in the
    // order they came.
    EXPECT_TRUE(waitOnDesktop([&] { return priceFiles.size() == files.size(); }, 10000));
    EXPECT_EQ(priceFiles, files);
}

// The program's price log dropped on the main window, as a user drags it
// from the folder the "review the details" viewer showed: it is shown in
// the program's read-only window as it is, never read for prices.
TEST_F(FileDropsOnTheDesktop, ItsOwnLogDroppedOnItIsShownNotRead)
{
    const QString log = box.dataFolder() + QStringLiteral("/PRICE_UP.TXT");
    const QByteArray text = "Update Company Prices Friday, December 18, 2026\r\n\r\nAcme, 12.50 - updated\r\n";
    ASSERT_TRUE(writeTestFile(log, text));

    EXPECT_EQ(dragFromFileManager(*main, log), taken);
    TextFileWindow *shown = nullptr;
    EXPECT_TRUE(waitOnDesktop([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<TextFileWindow *>(w); t && t->isVisible() && t->path() == log)
                shown = t;
        return shown != nullptr;
    }, 5000));
    ASSERT_NE(shown, nullptr);
    if (shownOnDesktop(*shown))
        picture("own-log-dropped");
    EXPECT_TRUE(shown->text()->isReadOnly());
    EXPECT_TRUE(priceFiles.isEmpty()) << "read as a price file";
    EXPECT_EQ(readTestFile(log), text) << "the log was written over";
    shown->close();
}

// The update script's log and the library, whose extensions no data or
// price file has, dragged from the file manager onto the preferences and
// onto the main window: the log is shown read-only once the preferences
// are closed, the library is named in a message, neither is refused for
// its extension.
TEST_F(FileDropsOnTheDesktop, ItsLibraryAndItsScriptLogDroppedOnItAreItsOwn)
{
    const QString log = box.dataFolder() + QStringLiteral("/UPDATE.LOG");
    const QByteArray text = "UPDATE.TXT run Friday, December 18, 2026\r\nSQL - UPDATE|... 1 row\r\n";
    ASSERT_TRUE(writeTestFile(log, text));
    const QString library = box.databaseFile();
    ASSERT_TRUE(QFileInfo::exists(library));

    QStringList refusals;
    bool dropped = false;
    onNextModal([&](QWidget *preferences) {
        const auto close = qScopeGuard([preferences] { preferences->close(); });
        if (!shownOnDesktop(*preferences)) {
            ADD_FAILURE() << "the preferences did not come up";
            return;
        }
        onNextModalOver(preferences, [&](QWidget *message) {
            if (auto *shown = qobject_cast<QMessageBox *>(message))
                refusals << shown->text();
            message->close();
        });
        dropped = dragFromFileManager(*preferences, log) == taken;
        QTest::qWait(600);
        picture("update-log-dropped-on-the-preferences");
    });
    {
        // Gone once closed, with the answer armed for a refusal over it.
        frmOptions preferences(frmOptions::Host{}, main);
        preferences.exec();
    }
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(refusals.isEmpty()) << refusals.join(u'|').toStdString();
    TextFileWindow *shown = nullptr;
    EXPECT_TRUE(waitOnDesktop([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<TextFileWindow *>(w); t && t->isVisible() && t->path() == log)
                shown = t;
        return shown != nullptr;
    }, 5000));
    ASSERT_NE(shown, nullptr) << "the update script's log is not shown";
    if (shownOnDesktop(*shown))
        picture("update-log-shown");
    EXPECT_TRUE(shown->text()->isReadOnly());
    EXPECT_TRUE(shown->note().startsWith("Tessel writes this file itself: it is the log of its update script."));
    EXPECT_EQ(readTestFile(log), text);
    shown->close();

    QString named;
    onNextModal([&](QWidget *message) {
        const auto answer = qScopeGuard([message] { message->close(); });
        if (auto *m = qobject_cast<QMessageBox *>(message))
            named = m->text();
        EXPECT_TRUE(shownOnDesktop(*message));
        picture("library-dropped");
    });
    EXPECT_EQ(dragFromFileManager(*main, library), taken);
    EXPECT_TRUE(waitOnDesktop([&] { return !named.isEmpty(); }, 5000)) << "the library is not named";
    EXPECT_TRUE(named.startsWith(library + "\n\nTessel writes this file itself: it is its library."))
        << named.toStdString();
    EXPECT_TRUE(priceFiles.isEmpty());
}
