// Windows the program opens from its modal windows, on a real desktop with
// a window manager: help (F1, the Help buttons, the welcome window's
// Tutorial link and its What's This "More Help..."), and the messages a
// road can end in (a missing manual, a missing help file, a browser that
// fails). Each comes up above the modal window it was asked for in and
// takes the user's keys and clicks; the help window is still in front of
// the main window once the modal window has closed, also after nested
// modal windows.
//
// The commands are the program's own (help, web links, the welcome,
// tip, introduction and preferences windows, the data-entry windows and the
// preferred procedure); the main window is a stand-in of its size.

#include "DesktopProgram.h"
#include "../../../documents/tests/DataEntryWindowSupport.h"

#include "DataEntryCommands.h"
#include "DesktopInput.h"
#include "NextModal.h"
#include "PreferencesCommands.h"
#include "PreferredProcedureCommands.h"
#include "StackingChecks.h"
#include "TestDates.h"
#include "WhatsThisTip.h"
#include "frmAbout.h"
#include "frmIntroduction.h"
#include "frmNotes.h"
#include "frmResetJudgment.h"
#include "frmShareSplit.h"
#include "frmWebSites.h"
#include "mdlKDFMiscShell.h"
#include "mdlOpenSave.h"

#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The road's help window above the modal window, taking input; the modal
// window then closes.
void expectHelpAbove(DesktopProgram &program, QWidget *modal, bool &checked)
{
    EXPECT_TRUE(opensAboveModal(program.helpWindow(), modal));
    checked = true;
    closeModal(modal);
}

// The message box the road shows comes up above the modal window and takes
// input; it is then answered. Set up before the road is taken.
void expectMessageAbove(QWidget *modal, bool &checked)
{
    inNextModal(
        [modal, &checked](QWidget *box) {
            EXPECT_NE(qobject_cast<QMessageBox *>(box), nullptr) << qPrintable(box->objectName());
            EXPECT_TRUE(opensAboveModal(box, modal));
            saveScreen(QStringLiteral("message-over-%1").arg(QString::fromLatin1(modal->metaObject()->className())));
            checked = true;
        },
        modal);
}

} // namespace

// The welcome window's roads to help: F1, the Tutorial link and the "More
// Help..." of its What's This tip. The help window comes up above it and
// is still in front of the main window after Begin.
TEST(ModalRoads, WelcomeWindowHelpComesUpAboveItAndStays)
{
    struct Road
    {
        const char *name;
        std::function<void(frmIntroduction &)> take;
    };
    const Road roads[] = {
        {"F1", [](frmIntroduction &w) { userPresses(&w, Qt::Key_F1); }},
        {"Tutorial", [](frmIntroduction &w) { userClicks(w.link(1)); }},
        {"More Help", [](frmIntroduction &w) {
             w.ShowToolTip(QStringLiteral("What this is"), QPoint(w.width() / 2, w.height() / 2));
             QTest::qWait(50);
             userClicks(w.tip()->link());
         }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        DesktopProgram program;
        ASSERT_TRUE(onRealDesktop());
        bool checked = false;
        inNextModal([&](QWidget *modal) {
            auto *welcome = qobject_cast<frmIntroduction *>(modal);
            ASSERT_NE(welcome, nullptr);
            road.take(*welcome);
            EXPECT_TRUE(opensAboveModal(program.helpWindow(), welcome));
            saveScreen(QStringLiteral("welcome-%1-open").arg(QString::fromLatin1(road.name)));
            checked = true;
            userClicks(welcome->beginButton());
        });
        program.group->ShowWelcome(*program.ctx->objLocalizer, 0);
        EXPECT_TRUE(checked);
        EXPECT_TRUE(staysInFront(program.helpWindow(), program.mainWindow()));
        saveScreen(QStringLiteral("welcome-%1-closed").arg(QString::fromLatin1(road.name)));
    }
}

// The messages the welcome window's roads end in: the manual that is not
// there, and help whose file is missing.
TEST(ModalRoads, WelcomeWindowMessagesComeUpAboveIt)
{
    struct Road
    {
        const char *name;
        std::function<void(DesktopProgram &, frmIntroduction &)> take;
    };
    const Road roads[] = {
        {"manual", [](DesktopProgram &, frmIntroduction &w) { userClicks(w.link(2)); }},
        {"help file missing", [](DesktopProgram &p, frmIntroduction &w) {
             p.settings().store().WriteRegistryValue(QStringLiteral("File"), QStringLiteral("Help"),
                                                     p.dir.filePath(QStringLiteral("gone/help.html")));
             userPresses(&w, Qt::Key_F1);
         }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        DesktopProgram program;
        bool checked = false;
        inNextModal([&](QWidget *modal) {
            auto *welcome = qobject_cast<frmIntroduction *>(modal);
            ASSERT_NE(welcome, nullptr);
            expectMessageAbove(welcome, checked);
            road.take(program, *welcome);
            EXPECT_TRUE(checked);
            // Back in the welcome window once the message is answered.
            EXPECT_TRUE(waitOnDesktop([&] { return QApplication::activeModalWidget() == welcome; }));
            EXPECT_TRUE(desktopTakesInput(welcome));
        });
        program.group->ShowWelcome(*program.ctx->objLocalizer, 0);
        EXPECT_TRUE(checked);
    }
}

// Help from the other small windows of the preferences: the tip of the
// day, a form's introduction, the preferences and the favourite web sites,
// by F1 and by their Help buttons.
TEST(ModalRoads, HelpFromThePreferencesWindowsComesUpAboveThem)
{
    struct Road
    {
        const char *name;
        std::function<void(DesktopProgram &)> open;
        bool helpButton;
    };
    const Road roads[] = {
        {"tip of the day", [](DesktopProgram &p) { p.group->ShowTipOfTheDay(); }, false},
        {"form introduction", [](DesktopProgram &p) { p.group->ShowFormIntroduction(2); }, true},
        {"preferences", [](DesktopProgram &p) { p.group->ShowPreferences(); }, true},
        {"favourite web sites", [](DesktopProgram &p) { p.group->ShowFavoriteWebSites(); }, true},
    };
    for (const Road &road : roads) {
        for (const bool button : {false, true}) {
            if (button && !road.helpButton)
                continue;
            SCOPED_TRACE(std::string(road.name) + (button ? " Help" : " F1"));
            DesktopProgram program;
            bool checked = false;
            inNextModal([&](QWidget *modal) {
                if (button)
                    userClicks(buttonCaptioned(modal, QStringLiteral("Help")));
                else
                    userPresses(modal, Qt::Key_F1);
                expectHelpAbove(program, modal, checked);
            });
            road.open(program);
            EXPECT_TRUE(checked);
            EXPECT_TRUE(staysInFront(program.helpWindow(), program.mainWindow()));
        }
    }
}

// Help already open from the main window, then asked for in the link
// editor over the favourite web sites: it comes up above the editor, stays
// above the web sites window when the editor closes, and above the main
// window when that closes.
TEST(ModalRoads, HelpFollowsNestedModalWindowsDown)
{
    DesktopProgram program;
    program.group->ShowHelp(0, QString());
    ASSERT_TRUE(opensAboveModal(program.helpWindow(), program.mainWindow()));
    const QRect place = program.helpWindow()->geometry();

    bool inEditor = false;
    bool backInSites = false;
    inNextModal([&](QWidget *sites) {
        inNextModal(
            [&](QWidget *editor) {
                userPresses(editor, Qt::Key_F1);
                EXPECT_TRUE(opensAboveModal(program.helpWindow(), editor));
                EXPECT_TRUE(desktopStacksAbove(editor, sites));
                inEditor = true;
                closeModal(editor);
            },
            sites);
        userClicks(qobject_cast<frmWebSites *>(sites)->addButton());
        EXPECT_TRUE(staysInFront(program.helpWindow(), sites));
        backInSites = true;
        closeModal(sites);
    });
    program.group->ShowFavoriteWebSites();
    EXPECT_TRUE(inEditor);
    EXPECT_TRUE(backInSites);
    EXPECT_TRUE(staysInFront(program.helpWindow(), program.mainWindow()));
    // Where the user had it, all the way.
    EXPECT_EQ(program.helpWindow()->size(), place.size());
}

// The help window the user closed while a modal window was up stays
// closed when that window closes, and opens again from the main window;
// closed once more, it opens above the next modal window it is asked for in.
TEST(ModalRoads, ClosedHelpStaysClosedAfterTheModalWindow)
{
    DesktopProgram program;
    bool checked = false;
    inNextModal([&](QWidget *modal) {
        userPresses(modal, Qt::Key_F1);
        EXPECT_TRUE(opensAboveModal(program.helpWindow(), modal));
        program.helpWindow()->close();
        checked = true;
        closeModal(modal);
    });
    program.group->ShowTipOfTheDay();
    EXPECT_TRUE(checked);
    QTest::qWait(200);
    ASSERT_NE(program.helpWindow(), nullptr);
    EXPECT_FALSE(program.helpWindow()->isVisible());
    program.group->ShowHelp(0, QString());
    EXPECT_TRUE(opensAboveModal(program.helpWindow(), program.mainWindow()));

    program.helpWindow()->close();
    bool again = false;
    inNextModal([&](QWidget *modal) {
        userPresses(modal, Qt::Key_F1);
        EXPECT_TRUE(opensAboveModal(program.helpWindow(), modal));
        again = true;
        closeModal(modal);
    });
    program.group->ShowTipOfTheDay();
    EXPECT_TRUE(again);
}

// The about window's links go to the browser; a browser that fails tells
// the user in a message, which comes up above the about window.
TEST(ModalRoads, AMessageOfTheAboutWindowsLinkComesUpAboveIt)
{
    DesktopProgram program;
    program.group->setOpener([](QWidget *owner, const QString &address) {
        mdlKDFMisc::ShowMessageBox(owner, QStringLiteral("No association exists for the address\r\r'") + address
                                              + QStringLiteral("'\r"),
                                   48, QStringLiteral("Tessel"));
    });
    bool checked = false;
    inNextModal([&](QWidget *modal) {
        auto *about = qobject_cast<frmAbout *>(modal);
        ASSERT_NE(about, nullptr);
        expectMessageAbove(about, checked);
        userClicks(about->webLink());
    });
    program.group->ShowAbout();
    EXPECT_TRUE(checked);
}

// F1 in every kind of data-entry window, opened as the guide and the list
// bar open them: the check list's (where users met help behind the
// windows), the full data entry, the graph's, the analysis', the portfolio
// guide's and the review's.
TEST(ModalRoads, HelpFromEveryDataEntryWindowComesUpAboveIt)
{
    struct Road
    {
        ViewTypeConstants view;
        int kind;
        int page;
    };
    const Road roads[] = {
        {ViewTypeConstants::vtCheckList, 2, 1}, {ViewTypeConstants::vtMainPage, 1, 1},
        {ViewTypeConstants::vtGraph, 3, 2},     {ViewTypeConstants::vtAnalysis, 4, 1},
        {ViewTypeConstants::vtFYNReport, 22, 2}, {ViewTypeConstants::vtDOLMA, 25, 1},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.kind);
        DesktopProgram program;
        program.settings().setUserMode(1);
        program.ctx->objCurrentCompany = studyWithQuarters();
        program.ctx->ActiveView = road.view;
        auto commands = DataEntryCommands::plugInto(*program.ctx, program.host);
        bool checked = false;
        inNextModal([&](QWidget *modal) {
            userPresses(modal, Qt::Key_F1);
            if (road.kind == 2 && opensAboveModal(program.helpWindow(), modal))
                saveScreen(QStringLiteral("checklist-entry-F1"));
            expectHelpAbove(program, modal, checked);
        });
        program.host.services().editViewData(road.kind, road.page, 0);
        EXPECT_TRUE(checked);
        EXPECT_TRUE(staysInFront(program.helpWindow(), program.mainWindow()));
    }
}

// The company windows of the File, View and Options menus and the
// preferred procedure: F1 (from the field that has the focus when the
// window opens) and the Help button, with the help road their commands
// give them.
TEST(ModalRoads, HelpFromTheCompanyWindowsComesUpAboveThem)
{
    struct Road
    {
        const char *name;
        std::function<void(DesktopProgram &)> open;
    };
    const auto help = [](DesktopProgram &p) {
        return [&p](int topic) { p.host.services().showHelp(topic, QString()); };
    };
    const Road roads[] = {
        {"notes",
         [help](DesktopProgram &p) {
             frmNotes window(p.mainWindow());
             window.setHelpHandler(help(p));
             QString notes = QStringLiteral("Steady grower.");
             bool changed = false;
             window.EditNotes(QStringLiteral("Acme Tools"), notes, changed, &p.settings());
         }},
        {"share split",
         [help](DesktopProgram &p) {
             frmShareSplit window(p.mainWindow());
             window.setHelpHandler(help(p));
             window.GetShareSplit();
         }},
        {"reset judgment",
         [help](DesktopProgram &p) {
             frmResetJudgment window(p.mainWindow());
             window.setHelpHandler(help(p));
             window.ResetJudgment(2);
         }},
        {"open",
         [help](DesktopProgram &p) {
             mdlOpenSave dialogs(p.ctx->objLoader, p.ctx->objLocalizer, &p.settings());
             dialogs.setOwner(p.mainWindow());
             dialogs.setHelpHandler(help(p));
             QVector<qint32> ids;
             QStringList files;
             dialogs.ShowCompanyDialog(9, false, QString(), 1, nullptr, ids, files, false);
         }},
        {"save",
         [help](DesktopProgram &p) {
             mdlOpenSave dialogs(p.ctx->objLoader, p.ctx->objLocalizer, &p.settings());
             dialogs.setOwner(p.mainWindow());
             dialogs.setHelpHandler(help(p));
             ZRDCompanyPtr company = studyWithQuarters();
             QVector<qint32> ids;
             QStringList files;
             dialogs.ShowCompanyDialog(10, false, QString(), 1, company.get(), ids, files, false);
         }},
        {"preferred procedure",
         [](DesktopProgram &p) {
             ZRDCompanyPtr company = studyWithQuarters();
             PreferredProcedureCommands::LoadPreferredProcedure(*p.ctx, p.host, company);
         }},
    };
    const std::pair<const char *, std::function<void(QWidget *)>> asks[] = {
        {"F1", [](QWidget *w) { userPresses(w, Qt::Key_F1); }},
        {"Help", [](QWidget *w) { userClicks(buttonCaptioned(w, QStringLiteral("Help"))); }},
    };
    for (const Road &road : roads) {
        for (const auto &[how, ask] : asks) {
            SCOPED_TRACE(std::string(road.name) + " " + how);
            DesktopProgram program;
            bool checked = false;
            inNextModal([&, ask = ask](QWidget *modal) {
                ask(modal);
                expectHelpAbove(program, modal, checked);
            });
            road.open(program);
            EXPECT_TRUE(checked);
            EXPECT_TRUE(staysInFront(program.helpWindow(), program.mainWindow()));
        }
    }
}
