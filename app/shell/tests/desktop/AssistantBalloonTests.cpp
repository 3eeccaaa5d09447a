// The assistant's speech balloon as a user reads it on a real desktop: the
// greeting of the welcome window's tour at the start, and advice over the
// views. Every balloon shows its whole text, lies wholly in the main window
// and on the screen, is hidden under no window, and covers no command of
// the main window (a list-bar item or group, the menu bar).

#include "DesktopChecks.h"
#include "DesktopInput.h"
#include "Localizer.h"
#include "ModalWatcher.h"
#include "PlacementChecks.h"
#include "StartupTestSupport.h"
#include "StudyCompany.h"

#include "CharacterOverlay.h"
#include "ICommandHost.h"
#include "WelcomeAssistant.h"
#include "ZRDListBar.h"
#include "frmMarlow.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QDir>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

namespace {

QString boxText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// With TESSEL_SCREENSHOT_DIR set, the screen as the user sees it.
void balloonShot(const QString &name)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(200);
    const QSize size = QGuiApplication::primaryScreen()->size();
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(folder).filePath(QStringLiteral("balloon-%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(name)));
}

// The commands of the main window a user clicks, by caption, in the
// window's pixels: the list bar's group headers and the items of its open
// group, and the menu bar.
QList<std::pair<QString, QRect>> mainWindowCommands(QWidget &window)
{
    QList<std::pair<QString, QRect>> commands;
    auto add = [&](const QString &name, const QWidget *w, const QRect &r) {
        const QRect shown = r & w->rect();
        if (!shown.isEmpty())
            commands.append({name, QRect(w->mapTo(&window, shown.topLeft()), shown.size())});
    };
    for (const ZRDListBar *bar : window.findChildren<ZRDListBar *>()) {
        for (const QToolButton *header : bar->findChildren<QToolButton *>())
            if (header->isVisible())
                add(header->text(), header, header->rect());
        for (const QListWidget *list : bar->findChildren<QListWidget *>()) {
            if (!list->isVisible())
                continue;
            for (int i = 0; i < list->count(); ++i)
                add(list->item(i)->text(), list->viewport(), list->visualItemRect(list->item(i)));
        }
    }
    for (const QMenuBar *menus : window.findChildren<QMenuBar *>())
        if (menus->isVisible())
            add(QStringLiteral("the menu bar"), menus, menus->rect());
    return commands;
}

// What is wrong with the balloon as it stands once its speech is said.
QStringList balloonFaults(QWidget &window, const CharacterOverlay &figure)
{
    const QRect box = figure.balloonRect();
    if (box.isEmpty() || !figure.isVisible())
        return {QStringLiteral("no balloon shows")};
    QStringList faults;
    // Its whole text: wrapped as it is drawn, the words need no more room
    // than their box has.
    const QString text = figure.balloonWhole();
    const QRect words = figure.balloonTextRect();
    const QRect needed =
        QFontMetrics(figure.font()).boundingRect(words, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    if (figure.balloon() != text)
        faults << QStringLiteral("it shows \"%1\" of \"%2\"").arg(figure.balloon(), text);
    if (!box.contains(words) || needed.height() > words.height() || needed.width() > words.width())
        faults << QStringLiteral("its words need %1, their box is %2").arg(boxText(needed), boxText(words));
    if (!window.rect().contains(box))
        faults << QStringLiteral("it stands at %1, partly outside the window %2").arg(boxText(box), boxText(window.rect()));
    const QRect global(window.mapToGlobal(box.topLeft()), box.size());
    if (!QGuiApplication::primaryScreen()->geometry().contains(global))
        faults << QStringLiteral("it stands at %1, partly off the screen").arg(boxText(global));
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = other->windowType();
        if (other != &window && other->isVisible() && (type == Qt::Window || type == Qt::Dialog)
            && desktopFrameGeometry(other).intersects(global))
            faults << QStringLiteral("it lies under \"%1\"").arg(other->windowTitle());
    }
    for (const auto &[name, command] : mainWindowCommands(window))
        if (box.intersects(command))
            faults << QStringLiteral("it (%2) covers \"%1\" at %3").arg(name, boxText(box), boxText(command));
    return faults;
}

CharacterOverlay *characterOf(QWidget *window)
{
    return window ? window->findChild<CharacterOverlay *>() : nullptr;
}

// Waits until the character has said the text whole.
bool waitForSpeech(CharacterOverlay *figure, const QString &text)
{
    return waitOnDesktop(
        [&] { return figure && figure->isVisible() && figure->balloon() == text.simplified(); }, 15000);
}

} // namespace

// The welcome window's tour at a beginner's first start: the greeting, then
// the first link's help.
TEST(AssistantBalloon, TheTourAtTheStart)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop());
    StartupSandbox box;
    box.settings()->setPelboAutoPopUp(true);
    auto ctx = box.context(QString());
    // The program's own welcome window.
    ctx->introductionWindow = nullptr;
    bool seen = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *welcome = QApplication::activeModalWidget();
        if (!welcome || seen || !ctx->mainWindow())
            return;
        seen = true;
        poll.stop();
        QWidget *window = ctx->mainWindow();
        CharacterOverlay *figure = characterOf(window);
        EXPECT_TRUE(figure);
        for (const int id : {659, 657}) {
            const QString text = ctx->objLocalizer->LoadString(id);
            EXPECT_TRUE(waitForSpeech(figure, text)) << id << ": " << (figure ? figure->balloon().toStdString() : "");
            balloonShot(QStringLiteral("tour-%1").arg(id));
            EXPECT_EQ(balloonFaults(*window, *figure).join(QStringLiteral("; ")).toStdString(), "") << "speech " << id;
        }
        welcome->close();
    });
    poll.start();
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    EXPECT_TRUE(seen);
}

// While the welcome window's tour waits for the character to reach its
// place (through a whole greeting), a key the user presses in the window
// works at once: Escape closes it. A wait elsewhere holds the user's keys
// until the character has moved, so that nothing the user does takes a
// view from under the advice. The key is pressed from a timer that takes
// in no events itself, as a user's keyboard does.
TEST(AssistantBalloon, TheWelcomeTourWaitsWithoutHoldingTheUsersKeys)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop());
    ASSERT_TRUE(DesktopInput::available());
    StartupSandbox box;
    box.settings()->setPelboAutoPopUp(true);
    ModalWatcher watcher(&ModalWatcher::turnDown);
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    ASSERT_TRUE(window);
    WelcomeAssistant &tour = welcomeAssistantOf(*window);
    ASSERT_TRUE(tour.moveTo && tour.speak && tour.introductionMode && tour.show);
    const DesktopInput::KeyOnBoard escape = DesktopInput::keyFor(DesktopInput::keysymOf(Qt::Key_Escape));
    ASSERT_NE(escape.code, 0);
    const QString speech = ctx->objLocalizer->LoadString(659);

    for (const bool introduction : {true, false}) {
        SCOPED_TRACE(introduction ? "the welcome tour" : "elsewhere");
        tour.show(true);
        tour.introductionMode(introduction);
        QDialog welcome(window);
        welcome.setWindowTitle(QStringLiteral("Welcome"));
        welcome.resize(300, 120);
        welcome.show();
        ASSERT_TRUE(giveKeyboardTo(&welcome));
        bool waiting = true;
        bool closedWhileWaiting = false;
        QObject::connect(&welcome, &QDialog::finished, [&] { closedWhileWaiting = waiting; });
        QTimer::singleShot(400, &welcome, [&] {
            DesktopInput::fake(XCB_KEY_PRESS, escape.code);
            DesktopInput::fake(XCB_KEY_RELEASE, escape.code);
            xcb_flush(desktopConnection());
        });
        // The wait ends with the character's hiding in any case.
        QTimer::singleShot(2500, window, [&] { tour.show(false); });
        const QRect main = window->geometry();
        tour.speak(speech, false);
        tour.moveTo(main.left() * 15.0 + 3000, main.top() * 15.0 + 3000, true, false);
        waiting = false;
        EXPECT_EQ(closedWhileWaiting, introduction);
        waitOnDesktop([&] { return !welcome.isVisible(); }, 1000);
        tour.introductionMode(false);
    }
}

// Advice over the views: where the character stands after the start (the
// window's lower left corner, over the list bar), the guide's pointing
// steps, and beside the list bar and the menu bar.
TEST(AssistantBalloon, AdviceOverTheViews)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop());
    StartupSandbox box;
    box.settings()->setPelboAutoPopUp(true);
    ModalWatcher watcher(&ModalWatcher::turnDown);
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    ASSERT_TRUE(giveKeyboardTo(window));
    ctx->objCurrentCompany = studyCompany(QStringLiteral("Acme Tools"), QStringLiteral("ACME"), 1.0);
    const QString advice = ctx->objLocalizer->LoadString(663);

    // A view's request right after the start, the character where it was
    // put at the start.
    window->ShowView(VT::vtGraph, false);
    window->services().pelboSay(advice);
    CharacterOverlay *figure = characterOf(window);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(waitForSpeech(figure, advice)) << figure->balloon().toStdString();
    balloonShot(QStringLiteral("advice-start-place"));
    EXPECT_EQ(balloonFaults(*window, *figure).join(QStringLiteral("; ")).toStdString(), "") << "at the start place";

    // The guide's pointing steps.
    IMessageCenter *center = window->messageCenter();
    ASSERT_TRUE(center);
    center->setObjCompanyData(ctx->objCurrentCompany);
    const struct
    {
        VT view;
        int page;
        int text;
    } steps[] = {{VT::vtGraph, 1111, 661}, {VT::vtAnalysis, 1133, 662}, {VT::vtAnalysis, 1136, 663}};
    for (const auto &step : steps) {
        window->ShowView(step.view, false);
        center->setCurrentPage(step.page);
        window->services().onMessageCenterPage(100);
        const QString text = ctx->objLocalizer->LoadString(step.text);
        EXPECT_TRUE(waitForSpeech(figure, text)) << step.page << ": " << figure->balloon().toStdString();
        balloonShot(QStringLiteral("guide-%1").arg(step.page));
        EXPECT_EQ(balloonFaults(*window, *figure).join(QStringLiteral("; ")).toStdString(), "") << "page " << step.page;
    }

    // Beside the list bar's items, and under the menu bar.
    window->ShowView(VT::vtGraph, false);
    const QWidget *view = window->hostedView(VT::vtGraph)->widget();
    const double tpp = 1440.0 / window->logicalDpiX();
    for (const QPoint at : {QPoint(10, view->height() / 4), QPoint(10, 10)}) {
        const QPoint global = view->mapToGlobal(at);
        welcomeAssistantOf(*window).moveTo(global.x() * tpp, global.y() * tpp, false, true);
        window->services().pelboSay(advice + QStringLiteral(" ") + QString::number(at.y()));
        EXPECT_TRUE(waitForSpeech(figure, advice + QStringLiteral(" ") + QString::number(at.y())));
        balloonShot(QStringLiteral("advice-%1").arg(at.y()));
        EXPECT_EQ(balloonFaults(*window, *figure).join(QStringLiteral("; ")).toStdString(), "") << "beside the list bar at " << at.y();
    }
    ctx->objCurrentCompany.reset();
    ctx->blnCompanyDirty = false;
}
