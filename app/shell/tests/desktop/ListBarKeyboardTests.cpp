// The main window with the keyboard alone, on a real X server with a window
// manager, with keys pressed as a keyboard presses them: Tab walks the list
// bar's group headers and every command of the open group, then the view in
// front, and comes round; Shift+Tab walks back; Enter runs a command and a
// header's Space opens its group with the focus on its first command. At
// each stop the screen shows where the focus is: the stop's pixels differ
// from those it shows once the focus has moved on. While the guide's
// message center lies over the list bar, the bar's covered stops are left
// out of the walk, and the guide's links are stops of their own.

#include "DesktopChecks.h"
#include "DesktopInput.h"
#include "ModalWatcher.h"
#include "StartupTestSupport.h"
#include "StudyCompany.h"

#include "ZRDListBar.h"
#include "ZRDMessageCenter.h"
#include "frmMarlow.h"

#include <QDialog>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

class ListBarKeyboard : public ::testing::Test
{
protected:
    void start(int userMode, VT view)
    {
        ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
        ASSERT_TRUE(DesktopInput::available());
        box.settings()->setUserMode(userMode);
        watcher = std::make_unique<ModalWatcher>(&ModalWatcher::turnDown);
        ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        window = ctx->mainWindow();
        ASSERT_TRUE(window);
        ASSERT_TRUE(giveKeyboardTo(window));
        ctx->objCurrentCompany = studyCompany(QStringLiteral("Acme Tools"), QStringLiteral("ACME"), 1.0);
        window->ShowView(view, false);
        window->UpdateMenus();
        pause(300);
        ASSERT_TRUE(window->isViewVisible(view));
    }

    void TearDown() override
    {
        if (ctx) {
            ctx->objCurrentCompany.reset();
            ctx->blnCompanyDirty = false;
        }
        ctx.reset();
        watcher.reset();
    }

    static void pause(int ms)
    {
        waitUntil([] { return false; }, ms);
    }

    QToolButton *header(const QString &caption) const
    {
        for (QToolButton *b : window->listBar()->findChildren<QToolButton *>()) {
            if (b->text() == caption)
                return b;
        }
        return nullptr;
    }

    QWidget *messageCenter() const { return window->findChild<QWidget *>(QStringLiteral("zrdMessage")); }
    QWidget *frontView() const
    {
        IHostedView *v = window->hostedView(ctx->ActiveView);
        return v ? v->widget() : nullptr;
    }

    // The stop that has the focus: a header by its caption, a command as
    // group:position, "view" or "message center".
    QString stop() const
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("nothing");
        ZRDListBar *bar = window->listBar();
        if (auto *b = qobject_cast<QToolButton *>(focus); b && bar->isAncestorOf(b))
            return b->text();
        if (bar == focus || bar->isAncestorOf(focus)) {
            const int item = bar->focusedItem();
            return item ? QStringLiteral("%1:%2").arg(bar->currentGroup()).arg(item)
                        : QStringLiteral("the list bar, on no command");
        }
        auto holds = [focus](QWidget *w) { return w && (w == focus || w->isAncestorOf(focus)); };
        if (holds(frontView()))
            return QStringLiteral("view");
        if (holds(messageCenter()))
            return QStringLiteral("message center");
        return QString::fromLatin1(focus->metaObject()->className());
    }

    // Where on the screen the stop shows its focus: the header or the
    // command itself, the band beside a view's or the message center's left
    // edge.
    QRect stopOnScreen() const
    {
        QWidget *focus = QApplication::focusWidget();
        ZRDListBar *bar = window->listBar();
        const QString name = stop();
        if (name == QLatin1String("view") || name == QLatin1String("message center")) {
            QWidget *panel = name == QLatin1String("view") ? frontView() : messageCenter();
            return QRect(panel->mapToGlobal(QPoint(-3, 0)), QSize(3, panel->height()));
        }
        if (bar->focusedItem()) {
            const QRect r = bar->itemRect(bar->currentGroup(), bar->focusedItem());
            return QRect(bar->mapToGlobal(r.topLeft()), r.size());
        }
        return focus ? QRect(focus->mapToGlobal(QPoint(0, 0)), focus->size()) : QRect();
    }

    static QImage screenPart(const QRect &r)
    {
        return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    }

    // Presses the key count times and names each stop; each stop must show
    // the focus (its pixels change once the focus has left it).
    QStringList walk(int count, Qt::KeyboardModifiers modifiers)
    {
        QStringList stops;
        QString last;
        QRect lastPlace;
        QImage lastFocused;
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(DesktopInput::key(Qt::Key_Tab, modifiers));
            pause(60);
            const QString name = stop();
            stops << name;
            if (!lastPlace.isEmpty() && name != last) {
                EXPECT_NE(screenPart(lastPlace), lastFocused)
                    << last.toStdString() << " looks the same with the focus as without it";
            }
            last = name;
            lastPlace = stopOnScreen();
            EXPECT_FALSE(lastPlace.isEmpty()) << name.toStdString();
            lastFocused = screenPart(lastPlace);
        }
        return stops;
    }

    StartupSandbox box;
    std::unique_ptr<ModalWatcher> watcher;
    std::unique_ptr<mdlMarlow> ctx;
    frmMarlow *window = nullptr;
};

TEST_F(ListBarKeyboard, TabWalksEveryHeaderAndCommandThenTheView)
{
    start(1, VT::vtGraph);
    ZRDListBar *bar = window->listBar();
    ASSERT_EQ(bar->currentGroup(), 2);
    QToolButton *first = header(QStringLiteral("Companies"));
    ASSERT_TRUE(first);
    first->setFocus(Qt::OtherFocusReason);
    pause(60);
    ASSERT_EQ(stop(), QStringLiteral("Companies"));

    QStringList round{QStringLiteral("Analysis")};
    for (int i = 1; i <= bar->itemCount(2); ++i) {
        if (bar->isItemEnabled(2, i))
            round << QStringLiteral("2:%1").arg(i);
    }
    ASSERT_GE(round.size(), 6) << "the study group's commands with a company open";
    for (int g = 3; g <= bar->groupCount(); ++g)
        round << bar->groupCaption(g);
    round << QStringLiteral("view") << QStringLiteral("Companies");
    EXPECT_EQ(walk(int(round.size()), Qt::NoModifier), round);

    // Back again from the first header.
    QStringList back;
    for (qsizetype i = round.size() - 2; i >= 0; --i)
        back << round[i];
    back << QStringLiteral("Companies");
    EXPECT_EQ(walk(int(back.size()), Qt::ShiftModifier), back);

    // Enter on a command runs it: the analysis.
    for (int i = 0; i < 10 && stop() != QLatin1String("2:4"); ++i)
        DesktopInput::key(Qt::Key_Tab);
    ASSERT_EQ(stop(), QStringLiteral("2:4"));
    ASSERT_TRUE(DesktopInput::key(Qt::Key_Return));
    EXPECT_TRUE(waitOnDesktop([this] { return ctx->ActiveView == VT::vtAnalysis && window->isViewVisible(VT::vtAnalysis); }));

    // Space on a header opens its group, and the focus goes to the group's
    // first command.
    QToolButton *fyn = header(QStringLiteral("FYN"));
    ASSERT_TRUE(fyn);
    fyn->setFocus(Qt::OtherFocusReason);
    pause(60);
    ASSERT_TRUE(DesktopInput::key(Qt::Key_Space));
    EXPECT_TRUE(waitOnDesktop([bar] { return bar->currentGroup() == 3; }));
    pause(200);
    EXPECT_EQ(stop(), QStringLiteral("3:1"));
}

TEST_F(ListBarKeyboard, TheCoveredListBarIsNoStop)
{
    start(0, VT::vtCheckList);
    QWidget *guide = messageCenter();
    ASSERT_TRUE(guide && guide->isVisible());
    ASSERT_EQ(guide->geometry(), window->listBar()->geometry()) << "the message center lies over the list bar";
    frontView()->setFocus(Qt::OtherFocusReason);
    pause(60);
    const QStringList stops = walk(4, Qt::NoModifier);
    EXPECT_EQ(stops, QStringList({QStringLiteral("message center"), QStringLiteral("view"),
                                  QStringLiteral("message center"), QStringLiteral("view")}));
    EXPECT_EQ(walk(2, Qt::ShiftModifier), QStringList({QStringLiteral("message center"), QStringLiteral("view")}));
}

// A beginner with the keyboard alone goes on through the guide: Tab comes
// into the guide at its first link and steps to "Next >>", whose focus frame
// shows on the screen, and Enter turns the page, the keyboard staying on
// the new page's "Next >>".
TEST_F(ListBarKeyboard, TheGuidesLinksTakeTabAndEnter)
{
    start(0, VT::vtCheckList);
    auto *guide = dynamic_cast<ZRDMessageCenter *>(messageCenter());
    ASSERT_TRUE(guide && guide->isVisible());
    guide->setCurrentPage(1004);
    ASSERT_EQ(guide->links(), (QVector<qint32>{101, 100}));
    frontView()->setFocus(Qt::OtherFocusReason);
    pause(60);
    EXPECT_EQ(walk(2, Qt::ShiftModifier), QStringList({QStringLiteral("message center"), QStringLiteral("message center")}));
    ASSERT_EQ(guide->focusedLink(), 101) << "Shift+Tab comes in at the last link, then the one before";
    EXPECT_EQ(walk(1, Qt::NoModifier), QStringList({QStringLiteral("message center")}));
    ASSERT_EQ(guide->focusedLink(), 100);
    // The frame shows round "Next >>": its pixels change as it goes.
    const QRect frame(guide->mapToGlobal(guide->focusFrameRect().topLeft()), guide->focusFrameRect().size());
    ASSERT_FALSE(frame.isEmpty());
    const QImage focused = screenPart(frame);
    ASSERT_TRUE(DesktopInput::key(Qt::Key_Return));
    EXPECT_TRUE(waitOnDesktop([guide] { return guide->CurrentPage() == 1005; }));
    EXPECT_EQ(guide->focusedLink(), 100);
    EXPECT_EQ(stop(), QStringLiteral("message center"));
    ASSERT_TRUE(DesktopInput::key(Qt::Key_Tab));
    pause(60);
    EXPECT_EQ(stop(), QStringLiteral("view"));
    EXPECT_NE(screenPart(frame), focused) << "the guide's link looks the same with the focus as without it";
}

// "<< Back" from the keyboard onto a page with no Back link (the first page
// of the stock report, of the portfolio guide), or onto the graph's first
// step, whose data window opens again and is closed with Escape as a user
// closes it: the keyboard stays in the guide, on "Next >>", and the next
// Enter goes on with the guide.
TEST_F(ListBarKeyboard, BackOntoAPageWithoutBackKeepsTheKeyboardOnNext)
{
    const struct
    {
        int from;
        VT view;
        int shown;  // the page shown once Back is done
        const char *window; // the window Back opens, or ""
    } cases[] = {
        {1303, VT::vtStockReport, 1302, ""},
        {2002, VT::vtFYNReport, 2001, ""},
        {1102, VT::vtGraph, 1102, "frmDEGraph"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        start(0, c.view);
        // The windows Back opens are closed with a real Escape once they
        // are in front, as the user closes them.
        watcher = std::make_unique<ModalWatcher>([](QWidget *w) {
            waitOnDesktop([w] { return keysGoTo(w); });
            DesktopInput::key(Qt::Key_Escape);
        });
        auto *guide = dynamic_cast<ZRDMessageCenter *>(messageCenter());
        ASSERT_TRUE(guide && guide->isVisible());
        guide->setCurrentPage(c.from);
        ASSERT_EQ(guide->links(), (QVector<qint32>{101, 100}));
        frontView()->setFocus(Qt::OtherFocusReason);
        pause(60);
        walk(1, Qt::ShiftModifier);
        walk(1, Qt::ShiftModifier);
        ASSERT_EQ(guide->focusedLink(), 101);
        ASSERT_TRUE(DesktopInput::key(Qt::Key_Return));
        EXPECT_TRUE(waitOnDesktop([&] { return guide->CurrentPage() == c.shown && !QApplication::activeModalWidget(); }));
        pause(300);
        EXPECT_EQ(watcher->seen().join(u','), QString::fromLatin1(c.window));
        EXPECT_EQ(stop(), QStringLiteral("message center"));
        EXPECT_EQ(guide->focusedLink(), 100);
        watcher->clearSeen();
        ASSERT_TRUE(DesktopInput::key(Qt::Key_Return));
        EXPECT_TRUE(waitOnDesktop([&] { return guide->CurrentPage() > c.shown; }))
            << "Enter did not go on with the guide from " << guide->CurrentPage();
        pause(300);
        EXPECT_FALSE(watcher->seen().contains(QStringLiteral("frmDEGraph")) && c.shown != 1102)
            << watcher->seen().join(u',').toStdString();
        TearDown();
    }
}
