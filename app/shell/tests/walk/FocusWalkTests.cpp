// The program's windows walked with the keyboard alone, through the real
// program on a fresh settings folder as an experienced user opens them from
// the main window's menus: the preferences (each page), the company's share
// split, its notes, its favourite web sites, Save As and the print
// selection. In each, Tab from where the window opens goes round every stop
// and comes back, Shift+Tab goes the same way back, and every stop shows
// that it holds the focus: its pixels change once the focus has gone on.
// Offscreen the keys are sent to the widget with the focus and the pixels
// are the window's own; on a real desktop (ProgramWalkOnDesktop.TabShowsTheFocus)
// they are the keyboard's keys and the screen's pixels.

#include "ProgramWalk.h"

#include "DesktopInput.h"
#include "TabWalk.h"
#include "frmMarlow.h"
#include "mdlMarlow.h"

#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>


using namespace programWalk;

namespace {

// More stops than any of the program's windows has on one page.
constexpr int mostStops = 120;

void pressTab(bool back)
{
    if (onRealDesktop()) {
        DesktopInput::key(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return;
    }
    if (QWidget *at = QApplication::focusWidget())
        QTest::keyClick(at, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
}

void settleKeys()
{
    if (onRealDesktop())
        DesktopInput::settle();
    else
        ProgramWalk::settle();
}

// One round of Tab and one of Shift+Tab from the stop with the focus.
void expectRoundShowsTheFocus(ProgramWalk &walk, QWidget *window, const QString &page, QSet<QString> &shots)
{
    const QString where = ModalWatcher::windowName(window) + page;
    // The first press also tells the style that the keys are in use, from
    // when it draws the focus frame.
    QWidget *start = QApplication::focusWidget();
    if (!start || start->window() != window) {
        pressTab(false);
        settleKeys();
        start = QApplication::focusWidget();
    }
    ASSERT_TRUE(start && start->window() == window) << walk.step() << ": " << where.toStdString()
                                                    << ": no stop of the window has the focus";
    pressTab(false);
    settleKeys();
    ASSERT_NE(QApplication::focusWidget(), start) << walk.step() << ": " << where.toStdString()
                                                  << ": Tab does not move on from "
                                                  << TabWalk::stopName(start).toStdString();
    int count = 1;
    while (QApplication::focusWidget() != start && count < mostStops) {
        pressTab(false);
        settleKeys();
        ++count;
    }
    ASSERT_EQ(QApplication::focusWidget(), start)
        << walk.step() << ": " << where.toStdString() << ": Tab does not come back to "
        << TabWalk::stopName(start).toStdString() << "; it stays at "
        << TabWalk::stopName(QApplication::focusWidget()).toStdString();

    const QString name = ModalWatcher::windowName(window);
    const TabWalk::Result ahead = TabWalk::walk(count, [] { pressTab(false); }, [&] {
        settleKeys();
        // For the eye: each button of the window once, with its focus frame.
        const QString shot = name + QStringLiteral("-focus-") + TabWalk::stopName(QApplication::focusWidget());
        if (qobject_cast<QPushButton *>(QApplication::focusWidget()) && !shots.contains(shot)) {
            shots.insert(shot);
            walk.screenshot(window, shot);
        }
    });
    const TabWalk::Result back = TabWalk::walk(count, [] { pressTab(true); }, settleKeys);
    walk.note(QStringLiteral("   %1: %2 stops: %3").arg(where).arg(count).arg(ahead.stops.join(u' ')));
    EXPECT_TRUE(ahead.unseen.isEmpty()) << walk.step() << ": " << where.toStdString()
                                        << ": Tab shows no focus on " << ahead.unseen.join(u' ').toStdString();
    EXPECT_TRUE(back.unseen.isEmpty()) << walk.step() << ": " << where.toStdString()
                                       << ": Shift+Tab shows no focus on " << back.unseen.join(u' ').toStdString();
    QStringList backward;
    for (int i = count - 2; i >= 0; --i)
        backward << ahead.stops[i];
    backward << TabWalk::stopName(start);
    EXPECT_EQ(back.stops.join(u' ').toStdString(), backward.join(u' ').toStdString())
        << walk.step() << ": " << where.toStdString() << ": Shift+Tab does not go the way Tab came";
}

// Every page of a window with pages, each chosen with a click on its tab.
void expectEveryPageShowsTheFocus(ProgramWalk &walk, QWidget *window)
{
    QSet<QString> shots;
    auto *pages = window->findChild<QTabWidget *>();
    if (!pages) {
        expectRoundShowsTheFocus(walk, window, QString(), shots);
        return;
    }
    QTabBar *tabs = pages->tabBar();
    for (int i = 0; i < pages->count(); ++i) {
        const QPoint at = tabs->tabRect(i).center();
        if (onRealDesktop())
            DesktopInput::click(tabs->mapToGlobal(at));
        else
            QTest::mouseClick(tabs, Qt::LeftButton, {}, at);
        settleKeys();
        ASSERT_EQ(pages->currentIndex(), i) << walk.step();
        expectRoundShowsTheFocus(walk, window, QStringLiteral(" page \"%1\"").arg(pages->tabText(i)), shots);
    }
}

// Opens the window by the menu item, walks it and leaves it with Escape.
void walkWindow(ProgramWalk &walk, const char *item, const QString &window)
{
    walk.setStep(std::string("the keyboard in ") + window.toStdString());
    walk.clearSeen();
    walk.clearActions();
    walk.on(window, [&walk](QWidget *w) {
        expectEveryPageShowsTheFocus(walk, w);
        walk.leaveWithEscape(w);
    });
    walk.pick(item);
    EXPECT_EQ(walk.seen(), QStringList{window}) << walk.step();
}

} // namespace

TEST(ProgramWalk, TabShowsTheFocus)
{
    ProgramWalk walk(ProgramWalk::Experienced);
    walk.setStep("start-up");
    walk.on(QStringLiteral("frmIntroduction"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("Begin")); });
    walk.on(QStringLiteral("frmTip"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("OK")); });
    ASSERT_EQ(walk.start(), mdlMarlow::StartResult::Running);

    walkWindow(walk, "mnuOptionsPreferences", QStringLiteral("frmOptions"));

    walk.setStep("File > Open Company");
    walk.clearActions();
    walk.on(QStringLiteral("frmOpen"),
            [&walk](QWidget *w) { walk.chooseCompanies(w, {QStringLiteral("Acme Tools")}); });
    walk.pick("mnuFileOpenKDF");
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << "no company is open";

    walkWindow(walk, "mnuOptionsShareSplit", QStringLiteral("frmShareSplit"));
    walkWindow(walk, "mnuViewNotes", QStringLiteral("frmNotes"));
    walkWindow(walk, "mnuViewWebSites", QStringLiteral("frmWebSites"));
    walkWindow(walk, "mnuFileSaveAs", QStringLiteral("frmSave"));
    walkWindow(walk, "mnuFilePrintReport", QStringLiteral("frmPrintDialog"));

    exitWithoutSaving(walk);
    printWalkLog(walk);
}
