// The welcome window: the written explanation without the assistant, the
// tour's texts and order with it (a beginner's prompt-window step, Replay
// that cannot start a second tour), the right-click tips and Begin.

#include "PreferencesTestSupport.h"

#include "WhatsThisTip.h"
#include "frmIntroduction.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// A character that records what it is asked to do; it is never visible,
// so the tour's pauses are left out.
struct RecordingCharacter
{
    bool isAvailable = true;
    QStringList said;
    QStringList played;
    // Where it was sent (screen twips) and the box it was to keep out of
    // at the time.
    QList<QPointF> moves;
    QList<QRect> clearOf;
    QRect keepClear;
    QList<bool> shows;
    QList<bool> modes;
    std::function<void()> replay;

    WelcomeAssistant port()
    {
        WelcomeAssistant a;
        a.available = [this] { return isAvailable; };
        a.availableOrTell = [this] { return isAvailable; };
        a.visible = [] { return false; };
        a.show = [this](bool on) { shows << on; };
        a.introductionMode = [this](bool on) { modes << on; };
        a.play = [this](const QString &name) { played << name; };
        a.moveTo = [this](double x, double y, bool, bool) {
            moves << QPointF(x, y);
            clearOf << keepClear;
        };
        a.keepClearOf = [this](const QRect &box) { keepClear = box; };
        a.speak = [this](const QString &text, bool) { said << text; };
        a.setReplay = [this](std::function<void()> r) { replay = std::move(r); };
        return a;
    }
};

template <typename Condition>
bool waitFor(Condition condition, int ms = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return condition();
}

frmIntroduction::Actions actionsWithStartPage()
{
    frmIntroduction::Actions actions;
    actions.startPageTwips = [] { return QRectF(3000, 1000, 12000, 9000); };
    return actions;
}

} // namespace

TEST(WelcomeWindow, WithoutTheAssistantTheWindowExplainsInWritingAndGrows)
{
    PreferencesSandbox box;
    const Localizer &s = *box.ctx->objLocalizer;
    int heightWith = 0;
    {
        RecordingCharacter character;
        frmIntroduction w(character.port(), {});
        w.Initialize(s, 0);
        EXPECT_EQ(w.header(1)->text(), s.LoadString(652));
        heightWith = w.height();
    }
    for (int mode : {0, 1}) {
        RecordingCharacter character;
        character.isAvailable = false;
        frmIntroduction w(character.port(), {});
        w.Initialize(s, mode);
        QString expected = s.LoadString(652) + QStringLiteral("\n\n") + s.LoadString(657);
        if (mode != 0)
            expected += QStringLiteral("\n\n") + s.LoadString(669);
        EXPECT_EQ(w.header(1)->text(), expected) << mode;
        EXPECT_GT(w.height(), heightWith) << mode;
        // Nothing overlaps: links below the header, Begin and the box below the links.
        const int headerBottom = w.header(1)->geometry().bottom();
        EXPECT_GT(w.link(0)->y(), headerBottom);
        EXPECT_GT(w.link(2)->y(), w.link(0)->geometry().bottom());
        EXPECT_GT(w.showCheck()->y(), w.link(2)->geometry().bottom());
        EXPECT_LE(w.beginButton()->geometry().bottom(), w.height());
        EXPECT_LE(w.showCheck()->geometry().right(), w.beginButton()->x());
    }
}

TEST(WelcomeWindow, TourSpeaksInOrderAndOnlyABeginnerSeesThePromptWindow)
{
    PreferencesSandbox box;
    const Localizer &s = *box.ctx->objLocalizer;
    for (int mode : {0, 1}) {
        RecordingCharacter character;
        frmIntroduction w(character.port(), actionsWithStartPage());
        w.Initialize(s, mode);
        w.move(240, 160);
        w.show();
        // The character comes to the first link, shows, takes the
        // introduction mode; then the tour runs.
        ASSERT_TRUE(waitFor([&] { return !character.said.isEmpty() && !w.touring(); }, 5000)) << mode;
        // Its places are screen twips 2000 left of and 200 above each link
        // and Begin, and every move keeps out of the window's box.
        const double tpp = 1440.0 / w.logicalDpiX();
        auto besideOf = [&](const QWidget *part) {
            const QPoint at = part->mapToGlobal(QPoint(0, 0));
            return QPointF(at.x() * tpp - 2000, at.y() * tpp - 200);
        };
        ASSERT_EQ(character.moves.size(), mode == 0 ? 4 : 3) << mode;
        EXPECT_EQ(character.moves.first(), besideOf(w.link(0)));
        EXPECT_EQ(character.moves.value(1), besideOf(w.link(1)));
        EXPECT_EQ(character.moves.last(), besideOf(w.beginButton()));
        if (mode == 0) {
            EXPECT_EQ(character.moves.value(2), QPointF(3000 - 500, 1000 + 9000 / 3.0));
        }
        for (const QRect &clear : character.clearOf)
            EXPECT_EQ(clear, w.frameGeometry());
        QStringList expected = {s.LoadString(659), s.LoadString(657), s.LoadString(658)};
        if (mode == 0)
            expected << s.LoadString(664);
        expected << s.LoadString(667);
        EXPECT_EQ(character.said, expected) << mode;
        EXPECT_EQ(character.played.first(), QStringLiteral("Greet"));
        EXPECT_EQ(character.played.contains(QStringLiteral("GestureRight")), mode == 0);
        EXPECT_EQ(character.modes.value(0), true);
        ASSERT_TRUE(character.replay) << "Replay replays the tour while the window is open";

        // Replay: the tour again, once, however often it is asked for.
        character.said.clear();
        character.replay();
        character.replay();
        ASSERT_TRUE(waitFor([&] { return !w.touring(); }));
        EXPECT_EQ(character.said, expected) << "one tour, not two";

        // Begin: the mode ends, the character hides, Replay lets go.
        w.beginButton()->click();
        EXPECT_EQ(character.modes.last(), false);
        EXPECT_EQ(character.shows.last(), false);
        EXPECT_FALSE(character.replay);
        EXPECT_TRUE(character.keepClear.isEmpty()) << "the box goes with the window";
        EXPECT_TRUE(w.showCheck()->isChecked());
    }
}

TEST(WelcomeWindow, RightClickTipsAndTheAssistantItem)
{
    PreferencesSandbox box;
    const Localizer &s = *box.ctx->objLocalizer;
    RecordingCharacter character;
    frmIntroduction w(character.port(), {});
    w.Initialize(s, 0);
    struct Case {
        QWidget *part;
        QString tip;
        bool assistantItem;
    };
    const Case cases[] = {
        {w.link(0), s.LoadString(665), true},
        {w.link(1), s.LoadString(666), true},
        {w.showCheck(), s.LoadString(669), false},
        {w.beginButton(), s.LoadString(670), true},
        {&w, s.LoadString(668), false},
    };
    for (const Case &c : cases) {
        w.pressAt(c.part);
        EXPECT_EQ(w.tipText(), c.tip);
        EXPECT_EQ(w.assistantItemShown(), c.assistantItem) << c.tip.toStdString();
    }
    // The manual link and the headers have texts of their own.
    w.pressAt(w.link(2));
    EXPECT_FALSE(w.tipText().isEmpty());
    EXPECT_NE(w.tipText(), s.LoadString(667));
    w.pressAt(w.header(0));
    EXPECT_FALSE(w.assistantItemShown());

    // The tip's lower right corner at the point, pushed to 0, 0 near the
    // window's top left corner.
    w.show();
    w.ShowToolTip(s.LoadString(665), QPoint(10, 10));
    EXPECT_TRUE(w.tip()->isVisible());
    EXPECT_EQ(w.tip()->pos(), QPoint(0, 0));
    w.ShowToolTip(QStringLiteral("Short"), QPoint(w.width() - 5, w.height() - 5));
    EXPECT_LE(w.tip()->geometry().right(), w.width());
    w.reject();
}
