// The roads of help and of the program's documents and links, through the
// real program on a fresh settings folder as a beginner takes them:
//
// - Help asked for in a modal window (the welcome window's Tutorial link,
//   F1 in the preferences, in a form's introduction and in the data-entry
//   window that follows it) comes up above that window, wholly on the
//   screen, and stays in sight while the user clicks into the modal window
//   to work on there and once the next modal window has opened. What the
//   window manager does is seen on a real desktop only
//   (ProgramWalkOnDesktop.HelpAndDocuments).
// - On a computer with no program for the manual or for web pages, the
//   welcome window's manual link, Help > Manual and the support web site
//   each tell the user what could not be opened and why.
// - Price files opened from the desktop (handed to the running copy): the
//   price update window opens on the file's source, the message on lines
//   left out stands over it and names the file and the log, which holds
//   them; a one-line file of a company that is not open is shown there
//   (PriceFileHandedOverRoad.h).
// - With TXT ticked in the preferences, the program the desktop's default
//   for text, "review the details" after a price update and a data-file
//   update gives each log to the user's own viewer, never to the program
//   (ReviewTheDetailsRoad.h).

#include "ProgramWalk.h"
#include "PriceFileHandedOverRoad.h"
#include "ReviewTheDetailsRoad.h"

#include "../../../core/tests/DesktopWithoutViewers.h"

#include "DesktopInput.h"
#include "DesktopOpener.h"
#include "frmIntroduction.h"
#include "frmMarlow.h"
#include "mdlMarlow.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace programWalk;

namespace {

// A road to a document or a link on a computer without a program for it:
// the user is told in a message naming what could not be opened and why.
// The message comes once the desktop has looked, and the walk checks it as
// any window: in front, over the window the road started in.
void noViewerRoad(ProgramWalk &walk, const char *road, const std::function<void()> &take, const QString &what,
                  const QString &why)
{
    DesktopWithoutViewers desktop;
    QStringList told;
    const auto answerBefore = walk.answerMessage;
    walk.answerMessage = [&told](const QString &text) {
        if (!text.startsWith(QStringLiteral("No association exists for the")))
            return QMessageBox::NoButton;
        told << text;
        return QMessageBox::Ok;
    };
    take();
    const bool said = QTest::qWaitFor([&] { return !told.isEmpty(); }, 5000);
    EXPECT_TRUE(said) << walk.step() << ": " << road << " with no program for it says nothing";
    if (said) {
        EXPECT_TRUE(told.first().contains(what) && told.first().contains(why))
            << walk.step() << ": " << road << " says \"" << told.first().toStdString() << "\"";
    }
    walk.answerMessage = answerBefore;
}

QWidget *shownHelp()
{
    QWidget *help = nullptr;
    waitOnDesktop([&] { return (help = ProgramWalk::helpWindow()) && help->isVisible(); });
    return help;
}

// Help asked for in a modal window, on a real desktop: it comes up above
// that window, stands over it for the window manager, wholly on the
// screen; the user then clicks into the modal window to go on there. That
// window comes to the front, as the user asked, and help stays in sight
// beside it, above the main window. Help is left open.
void helpStaysInSightAfterAClick(ProgramWalk &walk, QWidget *modal, const std::function<void()> &ask,
                                 const char *road)
{
    if (!onRealDesktop())
        return;
    const std::string where = walk.step() + ": help by " + road + " in " + ModalWatcher::windowName(modal).toStdString();
    const bool comesUp = !ProgramWalk::helpWindow() || !ProgramWalk::helpWindow()->isVisible();
    ask();
    QWidget *help = shownHelp();
    ASSERT_TRUE(help) << where;
    EXPECT_TRUE(opensAboveModal(help, modal)) << where;
    EXPECT_EQ(desktopStandsOver(help), quint32(modal->winId())) << where << ": WM_TRANSIENT_FOR";
    waitOnDesktop([&] { return desktopFramed(help) && placementFault(help).isEmpty(); });
    EXPECT_TRUE(inSightAbove(help, {modal, &walk.window()})) << where;
    if (auto *viewer = qobject_cast<HelpViewer *>(help); viewer && comesUp) {
        EXPECT_TRUE(standsBeside(help, modal, viewer->readableSize())) << where;
    }
    walk.screenshot(&walk.window(), ModalWatcher::windowName(modal) + QStringLiteral("-help"));

    const QPoint at = pointToWorkIn(modal, help);
    ASSERT_FALSE(at.isNull()) << where << ": help covers the whole window";
    DesktopInput::click(at);
    EXPECT_TRUE(waitOnDesktop([&] { return keysGoTo(modal); })) << where;
    // The window manager's raise, and whatever the program does about it.
    DesktopInput::settle(300);
    EXPECT_TRUE(inSightAbove(help, {&walk.window()})) << where << ", after a click in the window";
    walk.screenshot(&walk.window(), ModalWatcher::windowName(modal) + QStringLiteral("-help-after-click"));
}

// Help left open in the modal window before: once the next modal window
// is up, and after a click into it, help is still in sight above the main
// window.
void helpStaysInSightInTheNextWindow(ProgramWalk &walk, QWidget *next)
{
    const std::string where = walk.step() + ": help once " + ModalWatcher::windowName(next).toStdString() + " opened";
    waitOnDesktop([&] { return desktopStackPosition(next) >= 0 && desktopFramed(next); });
    DesktopInput::settle(300);
    QWidget *help = ProgramWalk::helpWindow();
    EXPECT_TRUE(inSightAbove(help, {&walk.window()})) << where;
    if (const QPoint at = pointToWorkIn(next, help); !at.isNull())
        DesktopInput::click(at);
    DesktopInput::settle(300);
    EXPECT_TRUE(inSightAbove(help, {&walk.window()})) << where << ", after a click in it";
    walk.screenshot(&walk.window(), ModalWatcher::windowName(next) + QStringLiteral("-after-the-introductions-help"));
}

void pressF1(QWidget *window)
{
    QTest::keyClick(window->windowHandle(), Qt::Key_F1);
}

void closeHelp()
{
    if (QWidget *help = ProgramWalk::helpWindow())
        help->close();
}

const QString manualName = QStringLiteral("Tessel_FYN_DOLM_Manual.pdf");
const QString noPdfViewer = QStringLiteral("No program on this computer opens PDF files.");

} // namespace

TEST(ProgramWalk, HelpAndDocuments)
{
    ProgramWalk walk(ProgramWalk::Beginner);
    // The manual lies in the program's folder, as it is installed.
    QFile manual(QDir(walk.programFolder()).filePath(manualName));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("%PDF-1.4\n");
    manual.close();

    // The welcome window: its manual link with no PDF viewer, then the
    // Tutorial link; help is still in front once Begin closed it.
    walk.setStep("start-up");
    walk.on(QStringLiteral("frmIntroduction"), [&walk](QWidget *w) {
        auto *welcome = static_cast<frmIntroduction *>(w);
        noViewerRoad(
            walk, "the welcome window's manual link",
            [welcome] { QTest::mouseClick(welcome->link(2), Qt::LeftButton); }, manualName, noPdfViewer);
        helpStaysInSightAfterAClick(
            walk, w,
            [welcome] {
                QLabel *tutorial = welcome->link(1);
                DesktopInput::click(tutorial->mapToGlobal(tutorial->rect().center()));
            },
            "the Tutorial link");
        walk.click(w, QStringLiteral("Begin"));
    });
    walk.on(QStringLiteral("frmTip"), [&walk](QWidget *w) { walk.leaveWithEscape(w); });
    ASSERT_EQ(walk.start(), mdlMarlow::StartResult::Running);
    EXPECT_EQ(walk.seen(), (QStringList{QStringLiteral("frmIntroduction"), QStringLiteral("QMessageBox"),
                                        QStringLiteral("frmTip")}));
    if (onRealDesktop()) {
        EXPECT_TRUE(staysInFront(ProgramWalk::helpWindow(), &walk.window())) << "help from the Tutorial link";
    }
    closeHelp();

    walk.setStep("Options > Preferences, F1");
    walk.clearSeen();
    walk.clearActions();
    walk.on(QStringLiteral("frmOptions"), [&walk](QWidget *w) {
        helpStaysInSightAfterAClick(walk, w, [w] { pressF1(w); }, "F1");
        closeHelp();
        walk.leaveWithEscape(w);
    });
    walk.pick("mnuOptionsPreferences");
    EXPECT_EQ(walk.seen(), QStringList{QStringLiteral("frmOptions")});

    // Begin on the start page: the company window, the check list's
    // introduction (F1, a click into it, Begin) and then its data-entry
    // window, in which help is still in sight; F1 there too.
    walk.setStep("Begin: the introduction's help, then the data entry");
    walk.clearSeen();
    walk.clearActions();
    walk.on(QStringLiteral("frmOpen"),
            [&walk](QWidget *w) { walk.chooseCompanies(w, {QStringLiteral("Acme Tools")}); });
    walk.on(QStringLiteral("frmFormIntro"), [&walk](QWidget *w) {
        helpStaysInSightAfterAClick(walk, w, [w] { pressF1(w); }, "F1");
        if (onRealDesktop())
            walk.onArrival(QStringLiteral("frmDECheckList"),
                           [&walk](QWidget *next) { helpStaysInSightInTheNextWindow(walk, next); });
        walk.click(w, QStringLiteral("Begin"));
    });
    walk.on(QStringLiteral("frmDECheckList"), [&walk](QWidget *w) {
        helpStaysInSightAfterAClick(walk, w, [w] { pressF1(w); }, "F1");
        closeHelp();
        auto *industry = w->findChild<QComboBox *>(QStringLiteral("cmbIndustry"));
        if (industry && industry->lineEdit())
            ProgramWalk::typeInto(industry->lineEdit(), QStringLiteral("Hand Tools"));
        walk.click(w, QStringLiteral("OK"));
    });
    walk.clickStartPageLink(100);
    EXPECT_EQ(walk.seen(), (QStringList{QStringLiteral("frmOpen"), QStringLiteral("frmFormIntro"),
                                        QStringLiteral("frmDECheckList")}));

    // The Help menu's roads to the manual and to the support web site, with
    // no PDF viewer and no browser.
    walk.setStep("Help menu, no viewer");
    walk.clearActions();
    noViewerRoad(walk, "Help > Manual", [&walk] { walk.pick("mnuShowManual"); }, manualName, noPdfViewer);
    noViewerRoad(
        walk, "Help > support web site", [&walk] { walk.pick("mnuHelpSupportWebSite"); }, QStringLiteral("http"),
        QStringLiteral("No web browser is set up on this computer."));

    walkPriceFilesHandedOver(walk);
    walkReviewTheDetailsWithTxtRegistered(walk);

    walk.setStep("File > Exit");
    walk.answerMessage = [](const QString &text) {
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };
    walk.pick("mnuFileExit");
    walk.answerMessage = {};
    EXPECT_TRUE(walk.ctx().programEnded()) << walk.step();
    printWalkLog(walk);
}
