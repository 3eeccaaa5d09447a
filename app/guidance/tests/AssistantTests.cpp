// The assistant through a stand-in character: loading and unavailability,
// keeping the character inside the window, the one-text speech queue, the
// declined request, Replay, and the waits that end without ending the
// program.

#include "GuidanceFakes.h"
#include "NextModal.h"
#include "Localizer.h"
#include "ZRDRegistry.h"
#include "mdlAssistant.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Assistant : AppFirst
{
    Assistant()
    {
        ZRDRegistryLocation where;
        where.settingsFile = dir.path() + QStringLiteral("/settings.ini");
        where.programFolder = dir.path();
        where.dataFolder = dir.path();
        settings = std::make_shared<ZRDRegistry>(where);
        auto fake = std::make_unique<FakeCharacter>();
        character = fake.get();
        character->completeAtOnce = false;
        assistant = std::make_unique<mdlAssistant>(host, std::make_shared<Localizer>(), settings, std::move(fake));
        assistant->setInformationBox([this](const QString &text) { messages << text; });
        host.window.show();
    }

    void start()
    {
        assistant->InitAssistant();
        assistant->LoadPelbo();
        character->completeAll();
    }

    QTemporaryDir dir;
    std::shared_ptr<ZRDRegistry> settings;
    FakeHost host;
    FakeCharacter *character = nullptr;
    std::unique_ptr<mdlAssistant> assistant;
    QStringList messages;
};

const QString unavailable = QStringLiteral(
    "Pelbo is currently unavailable as one or more of the required components are not installed.  Please refer to "
    "the README.DOC file on how to install Pelbo.");

} // namespace

TEST(Assistant, LoadsTheBuiltInBundleAtTheLowerLeft)
{
    Assistant a;
    a.start();
    // The setting's old default names the built-in bundle.
    ASSERT_TRUE(a.character->log.first().startsWith(QStringLiteral("load ")));
    EXPECT_TRUE(a.character->log.first().endsWith(QStringLiteral("PELBO.ACS")));
    EXPECT_TRUE(a.assistant->IsAssistantAvailable());
    EXPECT_FALSE(a.character->isVisible());
    // At the left edge, 1880 twips above the bottom of the 768-pixel area.
    const double tpp = 1440.0 / a.host.window.logicalDpiX();
    EXPECT_EQ(a.character->geometry().topLeft(), QPoint(0, qRound(768 - 1880 / tpp)));
}

// Asked for from inside a modal window (a data-entry window's Assistant
// command), the message that the character is unavailable stands over that
// window, where the user is, and the window is still there afterwards.
TEST(Assistant, TheUnavailableMessageStandsOverTheModalWindowTheUserIsIn)
{
    Assistant a;
    a.assistant->setInformationBox({});
    a.character->loadResult = false;
    a.start();
    QDialog window(&a.host.window);
    window.setWindowTitle(QStringLiteral("Stock Data"));
    QWidget *boxOwner = nullptr;
    QString boxText;
    bool asked = false;
    onNextModal([&](QWidget *modal) {
        // Inside the window: the assistant is asked for.
        onNextModal(
            [&](QWidget *box) {
                boxOwner = box->parentWidget();
                if (auto *message = qobject_cast<QMessageBox *>(box)) {
                    boxText = message->text();
                    message->accept();
                } else {
                    box->close();
                }
            },
            modal);
        asked = !a.assistant->IsPelboAvailable();
        qobject_cast<QDialog *>(modal)->accept();
    });
    window.exec();
    EXPECT_TRUE(asked);
    EXPECT_EQ(boxOwner, &window);
    EXPECT_EQ(boxText, unavailable);
}

TEST(Assistant, AnUnreadableBundleMakesItUnavailableForEveryRequest)
{
    Assistant a;
    a.character->loadResult = false;
    a.start();
    EXPECT_TRUE(a.messages.isEmpty()); // nothing said at start-up
    EXPECT_FALSE(a.assistant->IsAssistantAvailable());
    a.assistant->PelboExplain(0, ViewTypeConstants::vtGraph, std::make_shared<ZRDCompany>());
    a.assistant->PelboSay(QStringLiteral("A text"));
    EXPECT_FALSE(a.assistant->IsPelboAvailable());
    EXPECT_EQ(a.messages, QStringList({unavailable, unavailable, unavailable}));
    EXPECT_TRUE(a.character->spoken().isEmpty());
    EXPECT_FALSE(a.character->log.contains(QStringLiteral("show")));
}

TEST(Assistant, KeptInsideTheWindowWithItsMargins)
{
    struct Case
    {
        QRect box;
        QPoint expected;
    };
    const Case cases[] = {
        {QRect(-50, 200, 96, 120), QPoint(30, 200)},               // past the left edge
        {QRect(500, 768 + 20 - 120, 96, 130), QPoint(500, 578)},   // 20 below a 768 area
        {QRect(1000, -5, 96, 120), QPoint(1024 - 96 - 30, 10)},    // past the right and top
        {QRect(100, 100, 96, 120), QPoint(100, 100)},              // inside: no move
    };
    for (const Case &k : cases) {
        Assistant a;
        a.start();
        a.assistant->ShowOrHidePelbo(true, false);
        a.character->box = k.box;
        a.character->log.clear();
        // The move is waited for: the request ends while the call waits.
        QTimer::singleShot(30, a.character, [&a] { a.character->completeAll(); });
        a.assistant->KeepPelboOnScreen();
        EXPECT_EQ(a.character->geometry().topLeft(), k.expected) << k.box.x() << "," << k.box.y();
        EXPECT_EQ(a.character->log.filter(QStringLiteral("move")).size(), k.box.topLeft() == k.expected ? 0 : 1);
    }
}

TEST(Assistant, ScreenPointsOfTheTourAreTakenIntoTheWindowAndStandClearOfItsDialog)
{
    // A main window away from the screen's origin; the character (96 x 120)
    // lives in its 1024 x 768 area.
    struct Case
    {
        QPoint askedInWindow;
        QRect clearInWindow; // empty: nothing kept clear
        QPoint expected;
    };
    const Case cases[] = {
        {QPoint(100, 50), QRect(), QPoint(100, 50)},
        {QPoint(500, 300), QRect(10, 10, 100, 100), QPoint(500, 300)},   // no overlap: as asked
        {QPoint(100, 50), QRect(150, 40, 400, 300), QPoint(44, 50)},      // left of the dialog
        {QPoint(100, 50), QRect(60, 40, 400, 300), QPoint(470, 50)},      // no room left: right
        {QPoint(100, 50), QRect(40, 20, 960, 300), QPoint(100, 330)},     // wide dialog: below
    };
    for (const Case &k : cases) {
        Assistant a;
        a.host.window.move(300, 200);
        a.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return a.host.window.mapToGlobal(QPoint(0, 0)) != QPoint(0, 0); }));
        const QPoint origin = a.host.window.mapToGlobal(QPoint(0, 0));
        a.assistant->ShowOrHidePelbo(true, false);
        a.assistant->KeepClearOf(k.clearInWindow.isEmpty() ? QRect() : k.clearInWindow.translated(origin));
        const double tpp = 1440.0 / a.host.window.logicalDpiX();
        const QPoint screen = k.askedInWindow + origin;
        a.assistant->MovePelboToScreenPoint(screen.x() * tpp, screen.y() * tpp, false, true);
        a.character->completeAll();
        EXPECT_EQ(a.character->geometry().topLeft(), k.expected) << k.clearInWindow.x() << "," << k.clearInWindow.width();
        // The balloon keeps out of the same box, in the window's pixels.
        EXPECT_EQ(a.character->balloonClearOf, k.clearInWindow);
    }
}

TEST(Assistant, OnlyTheLatestOfTwoQuickTextsIsSpoken)
{
    Assistant a;
    a.start();
    a.assistant->PelboSay(QStringLiteral("First"));
    a.assistant->PelboSay(QStringLiteral("Second"));
    EXPECT_TRUE(a.character->spoken().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!a.character->spoken().isEmpty(), 2000);
    QTest::qWait(600);
    EXPECT_EQ(a.character->spoken(), QStringList({QStringLiteral("speak Second")}));
    // Both requests played their reading gestures.
    EXPECT_EQ(a.character->log.filter(QStringLiteral("play Read")).size(), 4);
    EXPECT_EQ(a.assistant->lastText(), QStringLiteral("Second"));
}

TEST(Assistant, NothingToSayIsDeclinedAtOnce)
{
    struct Case
    {
        ViewTypeConstants kind;
        const char *what;
    };
    for (const Case &k : {Case{ViewTypeConstants::vtMainPage, "a view with no texts"},
                          Case{ViewTypeConstants::vtDOLMReport, "an empty message"}}) {
        Assistant a;
        a.start();
        if (k.kind == ViewTypeConstants::vtDOLMReport)
            a.assistant->PelboSay(QString());
        else
            a.assistant->PelboExplain(3, k.kind, nullptr);
        const QStringList log = a.character->log;
        const qsizetype decline = log.indexOf(QStringLiteral("play Decline"));
        ASSERT_GE(decline, 0) << k.what;
        EXPECT_EQ(log.value(decline + 1), QStringLiteral("speak No message at this time")) << k.what;
        EXPECT_EQ(log.value(decline + 2), QStringLiteral("play DeclineReturn")) << k.what;
        EXPECT_FALSE(a.assistant->playTimer().isActive()) << k.what;
    }
}

TEST(Assistant, ExplanationTextsByView)
{
    Assistant a;
    a.start();
    RecordingGraph graph;
    a.host.add(ViewTypeConstants::vtGraph, &graph);
    // The graph's rule, its fallback for an item without a finding.
    auto company = std::make_shared<ZRDCompany>();
    EXPECT_EQ(a.assistant->explanation(1, ViewTypeConstants::vtGraph, company), QStringLiteral("Pelbo ID: 20249"));
    // A view of its own texts: the number is the base plus the view kind.
    EXPECT_FALSE(a.assistant->explanation(5, ViewTypeConstants::vtStockReport, company).startsWith(QStringLiteral("Pelbo")));
    EXPECT_EQ(a.assistant->explanation(0, ViewTypeConstants::vtDOLMB, company), QStringLiteral("Pelbo ID: 20827"));
    EXPECT_EQ(a.assistant->explanation(0, ViewTypeConstants::vtMainPage, company), QString());
}

TEST(Assistant, ReplaySpeaksAgainOrReplaysTheTour)
{
    Assistant a;
    a.start();
    a.assistant->ShowOrHidePelbo(true, false);
    a.assistant->SpeakText(QStringLiteral("Steady growth."), false, true);
    EXPECT_TRUE(a.character->replayEnabled);
    a.character->log.clear();
    emit a.character->replayCommand();
    EXPECT_EQ(a.character->log.mid(0, 3),
              QStringList({QStringLiteral("stop"), QStringLiteral("play RestPose"), QStringLiteral("speak Steady growth.")}));

    int replays = 0;
    a.assistant->replayIntroduction = [&replays] { ++replays; };
    a.assistant->SetIntroductionMode(true);
    a.character->log.clear();
    emit a.character->replayCommand();
    EXPECT_EQ(replays, 1);
    EXPECT_TRUE(a.character->spoken().isEmpty());

    // Closing the company disables Replay until the next speech.
    a.assistant->SetIntroductionMode(false);
    a.assistant->EnableReplayCommand(false);
    EXPECT_FALSE(a.character->replayEnabled);
    a.assistant->SpeakText(QStringLiteral("Again."), false, true);
    EXPECT_TRUE(a.character->replayEnabled);
}

TEST(Assistant, AHiddenCharacterNeitherSpeaksNorMovesUnlessForced)
{
    Assistant a;
    a.start();
    a.assistant->ShowOrHidePelbo(true, false);
    a.assistant->ShowOrHidePelbo(false, false);
    EXPECT_FALSE(a.assistant->shown());
    a.character->log.clear();
    a.assistant->SpeakText(QStringLiteral("Hello"), false, true);
    a.assistant->MovePelboTo(3000, 3000, true, false);
    EXPECT_TRUE(a.character->log.isEmpty());
    a.assistant->MovePelboTo(3000, 3000, true, true);
    EXPECT_EQ(a.character->log.filter(QStringLiteral("move")).size(), 1);
}

TEST(Assistant, WaitsEndWhenTheCharacterHidesOrTheWindowCloses)
{
    Assistant a;
    a.start();
    a.assistant->ShowOrHidePelbo(true, false);
    QElapsedTimer clock;
    clock.start();
    // A move that never ends: hiding the character ends the wait.
    QTimer::singleShot(50, a.character, [&a] { a.assistant->ShowOrHidePelbo(false, false); });
    a.assistant->MovePelboTo(3000, 3000, true, false);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(a.character->isVisible());

    // The window closing ends the wait, and the program goes on.
    a.assistant->ShowOrHidePelbo(true, false);
    clock.restart();
    QTimer::singleShot(50, &a.host.window, [&a] { a.host.window.hide(); });
    a.assistant->MovePelboTo(6000, 3000, true, false);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_NE(QCoreApplication::instance(), nullptr);
}

TEST(Assistant, IdleSnoozeHidesTheCharacterAndItsWindowComesForward)
{
    Assistant a;
    a.start();
    a.assistant->ShowOrHidePelbo(true, false);
    a.assistant->snoozeTimer().setInterval(30);
    emit a.character->idleStart();
    QTRY_VERIFY_WITH_TIMEOUT(!a.character->isVisible(), 2000);
    // A click stops it: the character stays.
    a.assistant->ShowOrHidePelbo(true, false);
    emit a.character->idleStart();
    emit a.character->clicked();
    QTest::qWait(100);
    EXPECT_TRUE(a.character->isVisible());
}

TEST(Assistant, PointsAtTheGraphsProjectionLine)
{
    Assistant a;
    a.start();
    RecordingGraph graph;
    a.host.add(ViewTypeConstants::vtGraph, &graph);
    graph.setGeometry(200, 100, 600, 500);
    a.assistant->PointAtGraphLine(mdlAssistant::aotProjSales);
    EXPECT_TRUE(graph.called(QStringLiteral("ProjLineLoc=3")));
    // At the line's point: the graph's place plus the point, in pixels.
    const double tpp = 1440.0 / a.host.window.logicalDpiX();
    const QString move = a.character->log.filter(QStringLiteral("move")).last();
    EXPECT_EQ(move, QStringLiteral("move %1 %2").arg(qRound(200 + 3000 / tpp)).arg(qRound(100 + 1500 / tpp)));
    EXPECT_TRUE(a.character->log.contains(QStringLiteral("play GestureRight")));
    EXPECT_EQ(a.assistant->pendingText(), Localizer().LoadString(660));
}

TEST(Assistant, PointsAtTheAnalysisItemsWithOffsetsInTwips)
{
    // The analysis gives its item's point in twips (4000, 2000 here); the
    // high P/E is pointed at 200 twips right and below it, the low price
    // from 1600 twips to its left.
    struct Case
    {
        int item;
        double dx, dy;
        const char *gesture;
        int text;
    };
    const Case cases[] = {
        {mdlAssistant::zrdPart4A2, 200, 200, "play GestureRight", 662},
        {mdlAssistant::zrdPart4Be, -1600, 0, "play GestureLeft", 663},
    };
    for (const Case &k : cases) {
        Assistant a;
        a.start();
        RecordingAnalysis analysis;
        a.host.add(ViewTypeConstants::vtAnalysis, &analysis);
        analysis.setGeometry(100, 50, 800, 600);
        a.assistant->PointAtAnalysisItem(k.item);
        const double tpp = 1440.0 / a.host.window.logicalDpiX();
        const QString move = a.character->log.filter(QStringLiteral("move")).last();
        EXPECT_EQ(move, QStringLiteral("move %1 %2").arg(qRound(100 + (4000 + k.dx) / tpp)).arg(qRound(50 + (2000 + k.dy) / tpp)))
            << k.item;
        EXPECT_TRUE(a.character->log.contains(QString::fromLatin1(k.gesture))) << k.item;
        EXPECT_EQ(a.assistant->pendingText(), Localizer().LoadString(k.text));
    }
}
