// The tip of the day's rotation through the Tip table and its start-up box,
// and the form introductions: which kinds have one, what they show, and the
// position and show flag each kind keeps.

#include "PreferencesTestSupport.h"

#include "NextModal.h"
#include "PreferencesCommands.h"
#include "frmFormIntro.h"
#include "frmIntroduction.h"
#include "frmTip.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QLabel>
#include <QPushButton>

namespace {

void storeTips(zrdLoader &loader, const QList<qint32> &ids)
{
    for (qint32 id : ids)
        ASSERT_TRUE(loader.Access_InsertRow(ZRDListTable::Tip, {QStringLiteral("TipID"), QStringLiteral("Tip")},
                                            {id, QStringLiteral("tip %1").arg(id)}));
}

} // namespace

TEST(TipOfTheDay, EachShowingMovesOnAndWrapsToTheFirstTipAboveZero)
{
    struct Case {
        QList<qint32> stored;
        qint32 lastTip;
        QList<qint32> shown; // three showings in a row
    };
    const Case cases[] = {
        {{3, 7, 9}, 7, {9, 3, 7}},
        {{3, 7, 9}, 0, {3, 7, 9}},
        {{3, 9}, 5, {9, 3, 9}},      // a deleted tip: the next larger one
        {{-2, 0, 4}, 4, {4, 4, 4}},  // TipIDs of 0 and below are never shown
        {{3, 7}, -5, {3, 7, 3}},     // a LastTip below 0 starts at the first
    };
    for (const Case &c : cases) {
        PreferencesSandbox box;
        storeTips(box.loader(), c.stored);
        box.settings().setLastTip(c.lastTip);
        QList<qint32> shown;
        for (int k = 0; k < 3; ++k) {
            frmTip tip(box.loader(), *box.ctx->objLocalizer, box.settings());
            shown << box.settings().LastTip();
            EXPECT_EQ(tip.tipText()->text(), QStringLiteral("tip %1").arg(shown.last()));
        }
        EXPECT_EQ(shown, c.shown) << "last tip " << c.lastTip;
    }
}

TEST(TipOfTheDay, EmptyTableLeavesTextAndLastTipAndNextTipAdvances)
{
    PreferencesSandbox box;
    box.settings().setLastTip(5);
    {
        frmTip tip(box.loader(), *box.ctx->objLocalizer, box.settings());
        EXPECT_TRUE(tip.tipText()->text().isEmpty());
        EXPECT_EQ(box.settings().LastTip(), 5);
    }
    // A new database gets tips once; Next Tip moves on by one.
    EXPECT_TRUE(frmTip::SeedTips(box.loader()));
    EXPECT_FALSE(frmTip::SeedTips(box.loader())) << "tips are seeded only into a database without any";
    box.settings().setLastTip(0);
    frmTip tip(box.loader(), *box.ctx->objLocalizer, box.settings());
    EXPECT_EQ(box.settings().LastTip(), 1);
    EXPECT_FALSE(tip.tipText()->text().isEmpty());
    tip.nextButton()->click();
    EXPECT_EQ(box.settings().LastTip(), 2);
    EXPECT_EQ(tip.windowTitle(), QStringLiteral("Tip of the Day"));
}

TEST(TipOfTheDay, ClearingTheBoxStoresAtOnceAndTheMenuOpensTheWindow)
{
    PreferencesSandbox box;
    PreferencesCommands::plug(*box.ctx, box.host);
    ASSERT_TRUE(box.host.commands.contains(QStringLiteral("mnuHelpTipOfTheDay")));
    ASSERT_TRUE(box.ctx->tipWindow);
    bool sawTip = false;
    onNextModal([&](QWidget *w) {
        auto *tip = qobject_cast<frmTip *>(w);
        ASSERT_NE(tip, nullptr);
        sawTip = !tip->tipText()->text().isEmpty(); // the seeded tips
        tip->showAtStart()->setChecked(false);
        EXPECT_FALSE(box.settings().ShowTipOfTheDay()) << "stored before the window closes";
        tip->okButton()->click();
    });
    box.host.commands.value(QStringLiteral("mnuHelpTipOfTheDay"))();
    EXPECT_TRUE(sawTip);
    EXPECT_FALSE(box.settings().ShowTipOfTheDay());
}

TEST(FormIntroduction, KindsWithoutOneShowNothingAndChangeNothing)
{
    PreferencesSandbox box;
    PreferencesCommands::plug(*box.ctx, box.host);
    ASSERT_TRUE(box.host.services().showFormIntroduction);
    const QByteArray before = [&] {
        QFile f(box.dir.filePath(QStringLiteral("Tessel.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (ViewTypeConstants kind : {ViewTypeConstants(1), ViewTypeConstants(7), ViewTypeConstants(22),
                                   ViewTypeConstants(25)}) {
        box.host.services().showFormIntroduction(kind); // a modal window would wait here
        EXPECT_EQ(frmFormIntro::entryFor(toInt(kind)), nullptr);
    }
    QFile after(box.dir.filePath(QStringLiteral("Tessel.ini")));
    EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), before);
}

TEST(FormIntroduction, BeginStoresThePlaceAndTheBoxOfThatKindOnly)
{
    PreferencesSandbox box;
    PreferencesCommands::plug(*box.ctx, box.host);
    QList<qint32> topics;
    box.host.services().showHelp = [&topics](qint32 topic, const QString &) { topics << topic; };
    PreferencesCommands *group = PreferencesCommands::of(box.host);
    ASSERT_NE(group, nullptr);

    QString title, text;
    onNextModal([&](QWidget *w) {
        auto *intro = qobject_cast<frmFormIntro *>(w);
        ASSERT_NE(intro, nullptr);
        title = intro->titleLabel()->text();
        text = intro->infoLabel()->text();
        EXPECT_EQ(intro->FORM_HELP_ID, 16260);
        EXPECT_TRUE(intro->showCheck()->isChecked());
        intro->move(intro->pos() + QPoint(40, 30));
        intro->showCheck()->setChecked(false);
        intro->beginButton()->click();
    });
    group->ShowFormIntroduction(8);
    EXPECT_EQ(title, box.ctx->objLocalizer->LoadString(640));
    EXPECT_FALSE(text.contains(QStringLiteral("<CR>")) || text.contains(u'\r')) << "line feeds, not the marker";
    EXPECT_TRUE(text.contains(u'\n'));
    EXPECT_FALSE(text.isEmpty());

    float left = 0, top = 0, width = 0, height = 0;
    bool show = true;
    box.settings().GetFormIntroDetails(8, left, top, width, height, show);
    EXPECT_FALSE(show);
    float otherLeft = 0, otherTop = 0;
    bool otherShow = false;
    box.settings().GetFormIntroDetails(2, otherLeft, otherTop, width, height, otherShow);
    EXPECT_TRUE(otherShow) << "another kind keeps its flag";

    // Switched off: the next request shows nothing (a window would wait).
    group->ShowFormIntroduction(8);

    // Another kind opens, and its Help asks for its topic; Begin with the
    // box ticked keeps it on.
    onNextModal([&](QWidget *w) {
        auto *intro = qobject_cast<frmFormIntro *>(w);
        ASSERT_NE(intro, nullptr);
        intro->helpButton()->click();
        intro->beginButton()->click();
    });
    group->ShowFormIntroduction(3);
    EXPECT_EQ(topics, QList<qint32>{16220});
    box.settings().GetFormIntroDetails(3, left, top, width, height, show);
    EXPECT_TRUE(show);
}

// The window reopens exactly where the user left it, frame and all, and is
// pulled back so that the whole of it (its frame included) stays on the
// screen's free area.
TEST(FormIntroduction, ReopensWhereTheUserLeftItAndWhollyOnTheScreen)
{
    PreferencesSandbox box;
    PreferencesCommands::plug(*box.ctx, box.host);
    PreferencesCommands *group = PreferencesCommands::of(box.host);
    ASSERT_NE(group, nullptr);
    auto showAndBegin = [group](const std::function<void(frmFormIntro *)> &act) {
        onNextModal([act](QWidget *w) {
            auto *intro = qobject_cast<frmFormIntro *>(w);
            ASSERT_NE(intro, nullptr);
            act(intro);
            intro->beginButton()->click();
        });
        group->ShowFormIntroduction(4);
    };

    // A window manager places and frames a window in its own time.
    auto settled = [](frmFormIntro *intro, const QPoint &at) {
        QElapsedTimer clock;
        clock.start();
        while (intro->frameGeometry().topLeft() != at && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return intro->frameGeometry();
    };
    showAndBegin([&settled](frmFormIntro *intro) {
        intro->move(40, 30);
        settled(intro, QPoint(40, 30));
    });
    QRect frame;
    for (int round = 0; round < 3; ++round) {
        showAndBegin([&](frmFormIntro *intro) { frame = settled(intro, QPoint(40, 30)); });
        EXPECT_EQ(frame.topLeft(), QPoint(40, 30)) << "showing " << round + 2;
    }
    // The frame the desktop draws round it is part of what must show.
    EXPECT_NE(frame.size(), QSize()) << "the window was shown";

    // Left low and right on the screen, as the window's box without its
    // frame would allow.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const double tpp = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInch();
    QSize inner;
    showAndBegin([&inner](frmFormIntro *intro) { inner = intro->size(); });
    box.settings().SetFormIntroDetails(4, float((free.right() + 1 - inner.width()) * tpp),
                                       float((free.bottom() + 1 - inner.height()) * tpp), float(inner.width() * tpp),
                                       float(inner.height() * tpp), true);
    showAndBegin([&](frmFormIntro *intro) { frame = settled(intro, QPoint(-1, -1)); });
    EXPECT_TRUE(free.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height();
}

// Begin and Enter go on to the form's work; Escape leaves the introduction
// without it, and keeps what the user set in the window as Begin does.
TEST(FormIntroduction, EscapeLeavesWithoutGoingOn)
{
    PreferencesSandbox box;
    PreferencesCommands::plug(*box.ctx, box.host);
    PreferencesCommands *group = PreferencesCommands::of(box.host);
    ASSERT_NE(group, nullptr);
    const struct
    {
        const char *road;
        std::function<void(frmFormIntro *)> leave;
        bool goesOn;
    } roads[] = {
        {"Begin", [](frmFormIntro *intro) { intro->beginButton()->click(); }, true},
        {"Enter", [](frmFormIntro *intro) { QTest::keyClick(intro, Qt::Key_Return); }, true},
        {"Escape",
         [](frmFormIntro *intro) {
             intro->showCheck()->setChecked(false);
             QTest::keyClick(intro->focusWidget() ? intro->focusWidget() : intro, Qt::Key_Escape);
         },
         false},
    };
    for (const auto &r : roads) {
        SCOPED_TRACE(r.road);
        bool shown = false;
        onNextModal([&](QWidget *w) {
            auto *intro = qobject_cast<frmFormIntro *>(w);
            ASSERT_NE(intro, nullptr);
            shown = true;
            r.leave(intro);
            if (intro->isVisible()) {
                ADD_FAILURE() << "the introduction stayed open";
                intro->accept();
            }
        });
        EXPECT_EQ(group->ShowFormIntroduction(2), r.goesOn);
        EXPECT_TRUE(shown);
    }
    float left = 0, top = 0, width = 0, height = 0;
    bool show = true;
    box.settings().GetFormIntroDetails(2, left, top, width, height, show);
    EXPECT_FALSE(show) << "the box cleared before Escape is kept";
    // Switched off, nothing is shown and the form's work goes on.
    EXPECT_TRUE(group->ShowFormIntroduction(2));
}

TEST(FormIntroduction, AmpersandsShowAsThemselves)
{
    PreferencesSandbox box;
    frmFormIntro intro(QStringLiteral("Title"), QStringLiteral("Profit & loss"), *box.ctx->objLocalizer, {});
    EXPECT_EQ(intro.infoLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(intro.infoLabel()->text(), QStringLiteral("Profit & loss"));
}

TEST(FormIntroduction, KeepsItsDesignedSizeForAShortTextAndGrowsForALongOne)
{
    PreferencesSandbox box;
    // 7995 x 5160 twips with the frame; the client area at 96 dpi is at
    // least that less a frame's allowance.
    const QSize designedInside(qRound((7995 - 240) / 15.0), qRound((5160 - 600) / 15.0));
    frmFormIntro shortText(QStringLiteral("Title"), QStringLiteral("One line."), *box.ctx->objLocalizer, {});
    shortText.adjustSize();
    EXPECT_GE(shortText.width(), designedInside.width());
    EXPECT_GE(shortText.height(), designedInside.height());

    QString paragraph;
    for (int i = 0; i < 60; ++i)
        paragraph += QStringLiteral("Have the company's last ten years of figures at hand. ");
    frmFormIntro longText(QStringLiteral("Title"), paragraph, *box.ctx->objLocalizer, {});
    longText.adjustSize();
    EXPECT_GT(longText.height(), shortText.height());
    EXPECT_GE(longText.infoLabel()->height(), longText.infoLabel()->heightForWidth(longText.infoLabel()->width()));
}

// Pictures of the tip window and a form introduction as a user sees them,
// written only when TESSEL_SCREENSHOT_DIR names a folder (run under
// xvfb-run -s "-screen 0 1920x1080x24").
TEST(TipAndIntroduction, Screenshots)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSEL_SCREENSHOT_DIR to write the windows' pictures";
    PreferencesSandbox box;
    frmTip::SeedTips(box.loader());
    {
        frmTip tip(box.loader(), *box.ctx->objLocalizer, box.settings());
        tip.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(tip.grab().save(QDir(folder).filePath(QStringLiteral("tip-of-the-day.png"))));
    }
    for (int kind : {8, 4}) {
        const frmFormIntro::Entry *entry = frmFormIntro::entryFor(kind);
        ASSERT_NE(entry, nullptr);
        QString text = box.ctx->objLocalizer->LoadString(entry->textString);
        text.replace(u'\r', u'\n');
        frmFormIntro intro(box.ctx->objLocalizer->LoadString(entry->titleString), text, *box.ctx->objLocalizer, {});
        intro.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(intro.grab().save(QDir(folder).filePath(QStringLiteral("form-introduction-%1.png").arg(kind))));
    }
    // The welcome window with the assistant (its tour not started here) and
    // without it, for an experienced user.
    for (bool available : {true, false}) {
        WelcomeAssistant assistant;
        assistant.available = [available] { return available; };
        frmIntroduction welcome(assistant, {});
        welcome.Initialize(*box.ctx->objLocalizer, available ? 0 : 1);
        welcome.setAttribute(Qt::WA_DontShowOnScreen, false);
        welcome.adjustSize();
        EXPECT_TRUE(welcome.grab().save(
            QDir(folder).filePath(available ? QStringLiteral("welcome.png") : QStringLiteral("welcome-written.png"))));
    }
}
