// A file the program writes itself (its logs, what it keeps in its data
// folder), handed back to it: by the command line, by a second start, by a
// drop on its window. It is shown to the user in the program's read-only
// window, or named in a message, and never read as a price or data file;
// the file stays as it was. The program's downloads are read as before.

#include "StartupTestSupport.h"

#include "HandOverQueue.h"
#include "NextModal.h"
#include "TestFiles.h"
#include "TextFileWindow.h"
#include "frmDEAnalysis.h"
#include "frmMarlow.h"
#include "frmOptions.h"
#include "frmPriceUpdate.h"
#include "zrdLoader.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <QWindow>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Result = mdlMarlow::StartResult;

TextFileWindow *textWindowOf(const QString &path)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<TextFileWindow *>(w); window && window->isVisible() && window->path() == path)
            return window;
    return nullptr;
}

void closeOwnTextWindows()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<TextFileWindow *>(w))
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A log of the program's as it writes one: a line the price reader would
// refuse, and would write a log of its own over.
const QByteArray logText = "Update Company Prices Friday, December 18, 2026\r\n\r\nAcme, 12.50 - updated\r\n";

} // namespace

TEST(OwnFileRoads, AHandedOverOwnFileIsShownAndNeverRead)
{
    StartupSandbox box;
    const QString data = box.dataFolder();
    for (const char *folder : {"Backup", "LXBackup/20261218-101500", "updates", "TARNDATA", "logs"})
        QDir().mkpath(data + "/" + folder);
    box.settings()->setKDFUpdateLogFile(data + "/logs/data-files.csv");
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), Result::Running);
    QStringList priceFiles;
    ctx->updateFromPriceFile = [&priceFiles](const QString &file) { priceFiles << file; };

    const struct
    {
        const char *file;
        bool own;
    } cases[] = {
        {"PRICE_UP.TXT", true},              // the price log where the settings put it by default
        {"logs/data-files.csv", true},       // the data-file log where the user put it
        {"UPDATE.LOG", true},                // the update script's log
        {"Update.Log", true},                // the program update's log
        {"Backup/prices-copy.txt", true},    // what the program keeps
        {"LXBackup/20261218-101500/notes.txt", true},
        {"updates/1.2.txt", true},
        {"TARNDATA/quotes.csv", false},      // the quote service's reply: read on purpose
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = data + "/" + c.file;
        ASSERT_TRUE(writeTestFile(path, logText));
        priceFiles.clear();
        ASSERT_TRUE(HandOverQueue(*box.settings()).hand(path).stored);
        ctx->CheckHandOver();
        EXPECT_EQ(bytesOf(path), logText) << "the file was written over";
        if (!c.own) {
            EXPECT_EQ(priceFiles, QStringList{path});
            EXPECT_EQ(textWindowOf(path), nullptr);
            continue;
        }
        EXPECT_TRUE(priceFiles.isEmpty()) << "read as a price file";
        TextFileWindow *shown = textWindowOf(path);
        ASSERT_NE(shown, nullptr) << "not shown";
        EXPECT_TRUE(shown->text()->isReadOnly());
        EXPECT_EQ(shown->text()->toPlainText(), QString::fromLatin1(logText).replace("\r\n", "\n"));
        EXPECT_TRUE(shown->note().startsWith("Tessel writes this file itself: it is ")) << shown->note().toStdString();
        closeOwnTextWindows();
    }

    // The library is no text: it is named, and not opened.
    priceFiles.clear();
    QStringList told;
    onNextModal([&told](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            told << box->text();
        modal->close();
    });
    ASSERT_TRUE(HandOverQueue(*box.settings()).hand(box.databaseFile()).stored);
    ctx->CheckHandOver();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().startsWith(box.databaseFile() + "\n\nTessel writes this file itself: it is its library."))
        << told.first().toStdString();
    EXPECT_TRUE(priceFiles.isEmpty());
    EXPECT_FALSE(ctx->objCurrentCompany);

    // Dropped on the main window, the price log takes the same road.
    const QString log = data + "/PRICE_UP.TXT";
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(log)});
    QWindow *window = ctx->mainWindow()->windowHandle();
    ASSERT_NE(window, nullptr);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    // Taken once the drop is answered, when the event loop comes round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    ctx->CheckHandOver();
    EXPECT_NE(textWindowOf(log), nullptr);
    EXPECT_TRUE(priceFiles.isEmpty());
    EXPECT_EQ(bytesOf(log), logText);
    closeOwnTextWindows();
}

// The program started with its own log, as the desktop starts it for a
// text file once the program is the opener of text: the log is shown in
// front of the main window, no price window opens, no tip comes over it.
TEST(OwnFileRoads, AStartWithItsOwnLogShowsIt)
{
    StartupSandbox box;
    const QString log = box.dataFolder() + "/PRICE_UP.TXT";
    ASSERT_TRUE(writeTestFile(log, logText));
    auto ctx = box.context(log);
    int tips = 0;
    ctx->tipWindow = [&tips](zrdLoader &, Localizer &, ZRDRegistry &) { ++tips; };
    QStringList priceFiles;
    ctx->updateFromPriceFile = [&priceFiles](const QString &file) { priceFiles << file; };

    ASSERT_EQ(ctx->Main(), Result::Running);

    EXPECT_TRUE(priceFiles.isEmpty());
    TextFileWindow *shown = textWindowOf(log);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parentWidget(), ctx->mainWindow());
    EXPECT_EQ(tips, 0);
    EXPECT_EQ(bytesOf(log), logText);
    closeOwnTextWindows();
}

// The library and the update script's log have extensions no data or
// price file has. Dropped on any window (the main window, the
// preferences, the price window, a data window) they are known as the
// program's own before the extension is looked at: they go to the
// hand-over, whose poll shows the log read-only and names the library.
// A file of another kind is refused with its name; so is one handed over
// by the command line or a second start, which was dropped without a word.
TEST(OwnFileRoads, ItsOwnFilesDroppedOnAnyWindowAreShownWhateverTheirExtension)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), Result::Running);
    QStringList priceFiles;
    ctx->updateFromPriceFile = [&priceFiles](const QString &file) { priceFiles << file; };
    frmMarlow *main = ctx->mainWindow();
    ASSERT_NE(main, nullptr);
    const QString log = box.dataFolder() + "/UPDATE.LOG";
    ASSERT_TRUE(writeTestFile(log, "UPDATE.TXT run Friday, December 18, 2026\r\nSQL - UPDATE|... 1 row\r\n"));
    const QByteArray libraryBytes = bytesOf(box.databaseFile());
    ASSERT_FALSE(libraryBytes.isEmpty());
    const QString letter = box.root() + "/letter.doc";
    ASSERT_TRUE(writeTestFile(letter, "Dear club,"));

    ZRDRegistry &settings = ctx->registry();
    const struct
    {
        const char *window;
        std::function<std::unique_ptr<QWidget>()> make;
    } windows[] = {
        {"main window", nullptr},
        {"preferences", [&] { return std::make_unique<frmOptions>(frmOptions::Host{}, main); }},
        {"price window", [&] {
             return std::make_unique<frmPriceUpdate>(settings, *ctx->objLocalizer, *ctx->objLoader, nullptr, nullptr,
                                                     main);
         }},
        {"data window", [&] { return std::make_unique<frmDEAnalysis>(main); }},
    };
    const auto dropOn = [](QWidget &window, const QString &file) {
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(file)});
        window.winId();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &drop);
        // Taken once the drop is answered, when the event loop comes round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    };
    HandOverQueue queue(settings);
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window);
        std::unique_ptr<QWidget> made = w.make ? w.make() : nullptr;
        QWidget &window = made ? *made : static_cast<QWidget &>(*main);
        window.show();
        box.script->asked.clear();

        dropOn(window, log);
        EXPECT_TRUE(box.script->asked.isEmpty()) << box.script->asked.join('|').toStdString();
        EXPECT_EQ(queue.waiting(), QStringList{log});
        dropOn(window, box.databaseFile());
        EXPECT_TRUE(box.script->asked.isEmpty()) << box.script->asked.join('|').toStdString();
        EXPECT_EQ(queue.waiting(), (QStringList{log, box.databaseFile()}));

        dropOn(window, letter);
        ASSERT_EQ(box.script->asked.size(), 1);
        EXPECT_EQ(box.script->asked.first(),
                  letter + "\n\nCan only accept files that have an extension of SDF, KDF, CSV, TXT, PRC .");
        EXPECT_EQ(queue.waiting(), (QStringList{log, box.databaseFile()})) << "a refused file hands nothing over";
        if (made)
            window.hide();

        ctx->CheckHandOver();
        TextFileWindow *shown = textWindowOf(log);
        ASSERT_NE(shown, nullptr) << "the update script's log is not shown";
        EXPECT_TRUE(shown->text()->isReadOnly());
        EXPECT_TRUE(shown->note().startsWith("Tessel writes this file itself: it is the log of its update script."))
            << shown->note().toStdString();
        closeOwnTextWindows();

        QStringList told;
        onNextModal([&told](QWidget *modal) {
            if (auto *message = qobject_cast<QMessageBox *>(modal))
                told << message->text();
            modal->close();
        });
        ctx->CheckHandOver();
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.first().startsWith(box.databaseFile() + "\n\nTessel writes this file itself: it is its library."))
            << told.first().toStdString();
        EXPECT_TRUE(priceFiles.isEmpty());
        EXPECT_FALSE(ctx->objCurrentCompany);
    }
    EXPECT_EQ(bytesOf(box.databaseFile()), libraryBytes);

    // Handed over by a second start, or named on the command line.
    box.messages.clear();
    ASSERT_TRUE(HandOverQueue(settings).hand(letter).stored);
    ctx->CheckHandOver();
    EXPECT_EQ(box.messages,
              QStringList{letter + "\n\nCan only accept files that have an extension of SDF, KDF, CSV, TXT, PRC ."});
}

TEST(OwnFileRoads, AStartWithAFileOfAnotherKindSaysSo)
{
    StartupSandbox box;
    const QString letter = box.root() + "/letter.doc";
    ASSERT_TRUE(writeTestFile(letter, "Dear club,"));
    auto ctx = box.context(letter);
    ASSERT_EQ(ctx->Main(), Result::Running);
    EXPECT_EQ(box.messages,
              QStringList{letter + "\n\nCan only accept files that have an extension of SDF, KDF, CSV, TXT, PRC ."});
}
