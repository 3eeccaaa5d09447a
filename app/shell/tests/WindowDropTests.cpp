// A file dragged from the desktop onto any window of the program: the main
// window, each dialog that may be up when the drop comes, a message box,
// the window a log is shown in. Every one takes it into the hand-over, as
// the main window does; while a modal window is up the file waits there,
// and the price update takes it once the window closes. The drag reaches
// each window where the desktop delivers it, at its native window.

#include "DocumentTestSupport.h"
#include "TestFiles.h"

#include "FileDrops.h"
#include "HandOverQueue.h"
#include "Localizer.h"
#include "MainWindowDocument.h"
#include "TextFileWindow.h"
#include "frmDEAnalysis.h"
#include "frmEditWebSite.h"
#include "frmKDFUpdate.h"
#include "frmMarlow.h"
#include "frmNotes.h"
#include "frmOpen.h"
#include "frmPriceConfig.h"
#include "frmPriceUpdate.h"
#include "frmShareSplit.h"
#include "zrdLoader.h"

#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Dragged {
    bool entered = false;
    Qt::DropAction action = Qt::IgnoreAction;
    bool dropped = false;
};

// Drags the file over the window and drops it, offering the actions a file
// manager offers. The drop is answered at once; the file is taken when the
// event loop comes round (afterTheDrop).
Dragged dragOnto(QWidget &window, const QString &file, Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    window.winId();
    QWindow *native = window.windowHandle();
    EXPECT_NE(native, nullptr);
    Dragged dragged;
    if (!native)
        return dragged;
    QDragEnterEvent enter(QPoint(5, 5), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(native, &enter);
    dragged.entered = enter.isAccepted();
    dragged.action = enter.dropAction();
    QDropEvent drop(QPointF(5, 5), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(native, &drop);
    dragged.dropped = drop.isAccepted();
    return dragged;
}

void afterTheDrop()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

} // namespace

TEST(WindowDrops, EveryWindowTakesADroppedFileIntoTheHandOver)
{
    DocumentFixture f;
    frmMarlow main(*f.ctx);
    MainWindowDocument attached(*f.ctx, main, std::make_unique<FakePrompts>());
    Localizer &localizer = *f.ctx->objLocalizer;
    ZRDRegistry &settings = f.ctx->registry();
    const QString prices = f.path("prices.csv");
    ASSERT_TRUE(writeTestFile(prices, "ABC,84.50,6/30/2003\r\n"));
    const QString log = f.path("data/PRICE_UP.TXT");
    ASSERT_TRUE(writeTestFile(log, "Update Company Prices\r\n"));

    const struct
    {
        const char *window;
        std::function<std::unique_ptr<QWidget>()> make;
    } windows[] = {
        {"main window", nullptr},
        {"price window", [&] { return std::make_unique<frmPriceUpdate>(settings, localizer, *f.loader, nullptr, nullptr, &main); }},
        {"data-file update", [&] { return std::make_unique<frmKDFUpdate>(settings, localizer, *f.loader, 0, nullptr, &main); }},
        {"field order", [&] { return std::make_unique<frmPriceConfig>(localizer, settings, &main); }},
        {"data entry", [&] { return std::make_unique<frmDEAnalysis>(&main); }},
        {"notes", [&] { return std::make_unique<frmNotes>(&main); }},
        {"open", [&] { return std::make_unique<frmOpen>(&main); }},
        {"share split", [&] { return std::make_unique<frmShareSplit>(&main); }},
        {"web site", [&] { return std::make_unique<frmEditWebSite>(&main); }},
        {"message box", [&] { return std::make_unique<QMessageBox>(QMessageBox::Warning, "Tessel", "A question", QMessageBox::Ok, &main); }},
        {"a log's window", [&] { return std::make_unique<TextFileWindow>(log, &main); }},
    };
    HandOverQueue queue(settings);
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window);
        std::unique_ptr<QWidget> made = w.make ? w.make() : nullptr;
        QWidget &window = made ? *made : static_cast<QWidget &>(main);
        window.show();
        const Dragged dragged = dragOnto(window, prices);
        EXPECT_TRUE(dragged.entered);
        EXPECT_EQ(dragged.action, Qt::CopyAction) << "a file manager asked to move it would delete it";
        EXPECT_TRUE(dragged.dropped);
        // A message the file may bring (a kind not taken) would hold the
        // file manager's drag until answered.
        EXPECT_TRUE(queue.waiting().isEmpty()) << "taken before the drop was answered";
        afterTheDrop();
        EXPECT_EQ(queue.waiting(), QStringList{prices});
        settings.setKDFNotification(QString());
        window.hide();
    }

    // A drag that only offers to move the file is refused; one that brings
    // no file is left to the controls.
    main.show();
    EXPECT_FALSE(dragOnto(main, prices, Qt::MoveAction).entered);
    afterTheDrop();
    EXPECT_TRUE(queue.waiting().isEmpty());
    QMimeData words;
    words.setText("ABC");
    main.winId();
    QDragEnterEvent text(QPoint(5, 5), Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main.windowHandle(), &text);
    EXPECT_FALSE(text.isAccepted());
}

// With the price window up, a price file dropped on the main window and
// one dropped on the price window both wait; once the window is closed the
// poll hands them to the price update, one a poll, in the order they came.
TEST(WindowDrops, FilesDroppedWhileAWindowWaitsWaitForIt)
{
    DocumentFixture f;
    frmMarlow main(*f.ctx);
    MainWindowDocument attached(*f.ctx, main, std::make_unique<FakePrompts>());
    QStringList priceFiles;
    f.ctx->updateFromPriceFile = [&priceFiles](const QString &file) { priceFiles << file; };
    const QString first = f.path("first.csv");
    const QString second = f.path("second.PRC");
    ASSERT_TRUE(writeTestFile(first, "ABC,84.50,6/30/2003\r\n"));
    ASSERT_TRUE(writeTestFile(second, "ABC,85.50,7/1/2003\r\n"));
    main.show();
    {
        frmPriceUpdate prices(f.ctx->registry(), *f.ctx->objLocalizer, *f.loader, nullptr, nullptr, &main);
        prices.setWindowModality(Qt::ApplicationModal);
        prices.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &prices);
        EXPECT_TRUE(dragOnto(main, first).dropped);
        EXPECT_TRUE(dragOnto(prices, second).dropped);
        afterTheDrop();
        f.ctx->CheckHandOver();
        EXPECT_TRUE(priceFiles.isEmpty()) << "taken while the window waits";
        EXPECT_EQ(HandOverQueue(f.ctx->registry()).waiting(), (QStringList{first, second}));
    }
    f.ctx->CheckHandOver();
    EXPECT_EQ(priceFiles, QStringList{first});
    f.ctx->CheckHandOver();
    EXPECT_EQ(priceFiles, (QStringList{first, second}));
}
