// The preferences, help and web links on the started program: the
// preferences opened from the menu, applied with OK and pushed into the
// views; the lookup list editors reached from them; help from the views
// and the Help menu.

#include "StartupTestSupport.h"
#include "StudyCompany.h"

#include "LeftLocks.h"
#include "Unwritable.h"

#include "HelpViewer.h"
#include "ModalOwner.h"
#include "NextModal.h"
#include "PreferencesCommands.h"
#include "QtDocumentPrompts.h"
#include "ZRDStockReport.h"
#include "ZRDGraph.h"
#include "frmList.h"
#include "frmMarlow.h"
#include "frmOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

TEST(PreferencesMenu, BeginnerPreferencesWithOkAndTheThreeListEditors)
{
    StartupSandbox box;
    box.settings()->setUserMode(0);
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    ASSERT_NE(window, nullptr);
    QAction *item = window->menuItem(QStringLiteral("mnuOptionsPreferences"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());

    QStringList editors;
    bool beginnerGreyed = false;
    onNextModal([&](QWidget *w) {
        auto *dialog = qobject_cast<frmOptions *>(w);
        ASSERT_NE(dialog, nullptr);
        beginnerGreyed = !dialog->chkPTI()->isEnabled() && !dialog->cmbZoning()->isEnabled();
        dialog->tabs()->setCurrentIndex(4);
        for (QPushButton *button : {dialog->cmdIndustry(), dialog->cmdExchange(), dialog->cmdDataSource()}) {
            onNextModal(
                [&](QWidget *editor) {
                    if (qobject_cast<frmList *>(editor))
                        editors << editor->windowTitle();
                    static_cast<QDialog *>(editor)->reject();
                },
                dialog);
            button->click();
        }
        dialog->chkSplash()->setChecked(false);
        dialog->okButton()->click();
    });
    item->trigger();
    EXPECT_TRUE(beginnerGreyed);
    EXPECT_EQ(editors.size(), 3);
    EXPECT_EQ(editors.removeDuplicates(), 0) << "three different lists";
    EXPECT_FALSE(box.settings()->ShowSplash());
}

TEST(PreferencesMenu, AppliedPreferencesReachTheViewOnScreen)
{
    StartupSandbox box;
    box.settings()->setUserMode(1);
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    ctx->objCurrentCompany = std::make_shared<ZRDCompany>();
    ctx->objCurrentCompany->strName = QStringLiteral("Example Works");
    window->ShowView(ViewTypeConstants::vtStockReport, false);
    auto *report = dynamic_cast<ZRDStockReport *>(window->hostedView(ViewTypeConstants::vtStockReport)->widget());
    ASSERT_NE(report, nullptr);
    ASSERT_FALSE(report->FractionPrice());

    onNextModal([](QWidget *w) {
        auto *dialog = qobject_cast<frmOptions *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->cmbPriceFormat()->setCurrentIndex(1);
        dialog->txtInitials()->setText(QStringLiteral("JR"));
        dialog->okButton()->click();
    });
    window->menuItem(QStringLiteral("mnuOptionsPreferences"))->trigger();
    EXPECT_TRUE(box.settings()->FractionPrice());
    EXPECT_TRUE(report->FractionPrice());
    EXPECT_EQ(ctx->objCurrentCompany->strUpdatedPerson, "JR");
}

// The preparer the user types in the preferences is the one the view on
// screen shows after Apply (pressed by its access key), and the one the
// company keeps when the view hands it back (the graph's is a copy), with
// the level kept and with a level switch the user declines.
TEST(PreferencesMenu, AppliedInitialsAreThePreparerOfTheViewOnScreen)
{
    using VT = ViewTypeConstants;
    for (const bool declinedSwitch : {false, true}) {
        SCOPED_TRACE(declinedSwitch ? "level switch declined" : "level kept");
        StartupSandbox box;
        auto ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        frmMarlow *window = ctx->mainWindow();
        ctx->objCurrentCompany = studyCompany(QStringLiteral("Acme Tools"), QStringLiteral("ACME"), 1.0);
        ctx->objCurrentCompany->strUpdatedPerson = QStringLiteral("OLD");
        const VT kind = VT::vtGraph;
        window->ShowView(kind, false);
        auto *graph = dynamic_cast<ZRDGraph *>(window->hostedView(kind)->widget());
        ASSERT_NE(graph, nullptr);
        auto shownPreparer = [graph] { return graph->data().strUser; };
        ASSERT_EQ(shownPreparer(), "OLD");
        if (declinedSwitch)
            box.script->answers.push_back(DocumentPrompts::No);

        onNextModal([&](QWidget *w) {
            auto *dialog = qobject_cast<frmOptions *>(w);
            ASSERT_NE(dialog, nullptr);
            // Access keys work in the window the user is in.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            if (declinedSwitch)
                dialog->cmbUserMode()->setCurrentIndex(0);
            QLineEdit *initials = dialog->txtInitials();
            initials->setFocus();
            initials->selectAll();
            QTest::keyClicks(initials, QStringLiteral("JR"));
            QTest::keyClick(initials, Qt::Key_A, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->applyButton()->isEnabled(); }, 2000));
            EXPECT_EQ(shownPreparer(), "JR") << "while the preferences are still open";
            dialog->cancelButton()->click();
        });
        window->menuItem(QStringLiteral("mnuOptionsPreferences"))->trigger();
        EXPECT_EQ(box.script->asked.size(), declinedSwitch ? 1 : 0);
        EXPECT_EQ(ctx->registry().UserMode(), 1);
        EXPECT_EQ(shownPreparer(), "JR");
        window->SyncView(kind, false);
        EXPECT_EQ(ctx->objCurrentCompany->strUpdatedPerson, "JR") << "the company the view hands back";
        ctx->objCurrentCompany.reset();
        ctx->blnCompanyDirty = false;
    }
}

TEST(PreferencesMenu, HelpOpensFromTheViewsAndTheHelpMenu)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    PreferencesCommands *group = PreferencesCommands::of(*window);
    ASSERT_NE(group, nullptr);
    // The new database got its web links; their tags were read at start.
    EXPECT_EQ(group->web().tags().size(), 5);
    struct Case
    {
        ViewTypeConstants view;
        qint32 topic;
        const char *page;
    };
    const Case cases[] = {
        {ViewTypeConstants::vtGraph, 10999, "qrc:/help/views.html#graph"},
        {ViewTypeConstants::vtAnalysis, 9999, "qrc:/help/views.html#analysis"},
        {ViewTypeConstants::vtStockReport, 13999, "qrc:/help/views.html#report"},
        {ViewTypeConstants::vtCheckList, 424242, "qrc:/help/tessel.html"},
    };
    for (const Case &c : cases) {
        window->viewMoreHelp(c.view, c.topic);
        ASSERT_NE(group->help().viewer(), nullptr);
        EXPECT_EQ(group->help().viewer()->browser()->source().toString(), QString::fromLatin1(c.page)) << c.topic;
    }
    window->menuItem(QStringLiteral("mnuHelpGloassary"))->trigger();
    EXPECT_EQ(group->help().viewer()->browser()->source().toString(), "qrc:/help/glossary.html");
    window->menuItem(QStringLiteral("mnuHelpTutorial"))->trigger();
    EXPECT_EQ(group->help().viewer()->browser()->source().toString(), "qrc:/help/tutorial.html");
    EXPECT_EQ(standsOver(group->help().viewer()), window);
}

// The notes window's Help opens the notes' page in the help window, over
// the notes window.
TEST(PreferencesMenu, NotesWindowHelpOpensItsPage)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    PreferencesCommands *group = PreferencesCommands::of(*window);
    ASSERT_NE(group, nullptr);
    QtDocumentPrompts prompts(window, nullptr);
    QString shown;
    QWidget *helpOwner = nullptr;
    onNextModal([&](QWidget *notes) {
        auto *help = notes->findChild<QPushButton *>(QStringLiteral("cmdHelp"));
        ASSERT_NE(help, nullptr);
        help->click();
        if (group->help().viewer()) {
            shown = group->help().viewer()->browser()->source().toString();
            helpOwner = standsOver(group->help().viewer());
        }
        static_cast<QDialog *>(notes)->reject();
    });
    QString notes = QStringLiteral("Steady grower.");
    bool changed = false;
    prompts.editNotes(QStringLiteral("Acme (ACM)"), notes, changed);
    EXPECT_EQ(shown, "qrc:/help/dataentry.html#notes");
    EXPECT_NE(helpOwner, window) << "the help window belongs to the notes window while that is up";
    ASSERT_NE(group->help().viewer(), nullptr);
    EXPECT_EQ(standsOver(group->help().viewer()), window) << "and to the main window afterwards";
}

// Preferences the settings' lock keeps out (a lock that cannot be taken
// over) reach the file at the close once the lock has gone; while it stays,
// the user hears at the close, before the program is gone, that they
// cannot be saved, with the lock file and why, and may try again: a lock
// that goes meanwhile lets them through.
TEST(PreferencesMenu, PreferencesTheLockKeptOutAreStoredOrSaidAtTheClose)
{
    enum class Lock { GoesBeforeTheClose, GoesBeforeRetry, Stays };
    for (const Lock when : {Lock::GoesBeforeTheClose, Lock::GoesBeforeRetry, Lock::Stays}) {
        SCOPED_TRACE(int(when));
        StartupSandbox box;
        auto ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        frmMarlow *window = ctx->mainWindow();
        const QString lock = box.settingsFile() + QStringLiteral(".lock");
        ASSERT_TRUE(writeLeftLock(lock, goneProcessId()));
        auto folder = std::make_unique<Unwritable>(QFileInfo(lock).absolutePath());
        if (!folder->done())
            GTEST_SKIP() << "no way to make a folder unwritable here";

        onNextModal([](QWidget *w) {
            auto *dialog = qobject_cast<frmOptions *>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->txtInitials()->setText(QStringLiteral("JR"));
            dialog->okButton()->click();
        });
        window->menuItem(QStringLiteral("mnuOptionsPreferences"))->trigger();
        EXPECT_EQ(ctx->registry().UserInitials(), "JR");
        EXPECT_EQ(box.settings()->UserInitials(), "Dovecrest User") << "the lock kept it out";
        if (when == Lock::GoesBeforeTheClose)
            folder.reset();
        int asked = 0;
        box.retry = [&](const QString &) {
            ++asked;
            if (when != Lock::GoesBeforeRetry)
                return false;
            folder.reset();
            return true;
        };
        box.messages.clear();
        EXPECT_TRUE(window->close());
        const QString said = box.messages.join(QLatin1Char('|'));
        EXPECT_EQ(box.settings()->UserInitials(), when == Lock::Stays ? "Dovecrest User" : "JR");
        folder.reset();
        ctx.reset();
        EXPECT_EQ(asked, when == Lock::GoesBeforeTheClose ? 0 : 1);
        if (when == Lock::GoesBeforeTheClose) {
            EXPECT_TRUE(said.isEmpty()) << said.toStdString();
        } else {
            EXPECT_EQ(box.messages.size(), 1) << said.toStdString();
            EXPECT_TRUE(said.startsWith(QStringLiteral("The settings changed in this run cannot be saved")))
                << said.toStdString();
            EXPECT_TRUE(said.contains(lock + QStringLiteral(": it cannot be removed"))) << said.toStdString();
        }
    }
}

// A run in which the user changed nothing loses nothing of theirs when the
// settings file cannot be written: the close says nothing of the program's
// own records (the running copy, where the window stood), nor of a setting
// given the value it had.
TEST(PreferencesMenu, ARunThatChangedNoSettingSaysNothingAtTheClose)
{
    StartupSandbox box;
    Unwritable readOnly(box.settingsFile());
    if (!readOnly.done())
        GTEST_SKIP() << "no way to make a file unwritable here";
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    ASSERT_EQ(box.messages.size(), 1);
    EXPECT_TRUE(box.messages.first().startsWith(QStringLiteral("The settings cannot be saved:\n")))
        << box.messages.first().toStdString();
    box.messages.clear();
    frmMarlow *window = ctx->mainWindow();
    window->setGeometry(window->geometry().translated(40, 30));
    window->menuItem(QStringLiteral("mnuOptionsUserLevelAdvance"))->trigger();
    EXPECT_EQ(ctx->registry().UserMode(), 1);
    EXPECT_TRUE(window->close());
    const QString said = box.messages.join(QLatin1Char('|'));
    ctx.reset();
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
}

// Settings that their file cannot take (a read-only mount, a file made
// read-only): the start says that the settings cannot be saved, a change
// of level holds for the run all the same, and at the close it reaches the
// file once the file can be written again; while it cannot, the user hears
// at the close, with the file and the cause, that the change is lost.
TEST(PreferencesMenu, ALevelTheSettingsFileCannotTakeIsStoredOrSaidAtTheClose)
{
    for (const bool writableAgain : {true, false}) {
        SCOPED_TRACE(writableAgain ? "the file can be written again before the close" : "it stays read-only");
        StartupSandbox box;
        const QString cannot = box.settingsFile() + QStringLiteral(": it cannot be written (");
        auto readOnly = std::make_unique<Unwritable>(box.settingsFile());
        if (!readOnly->done())
            GTEST_SKIP() << "no way to make a file unwritable here";
        auto ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        ASSERT_EQ(box.messages.size(), 1);
        EXPECT_TRUE(box.messages.first().startsWith(QStringLiteral("The settings cannot be saved:\n") + cannot))
            << box.messages.first().toStdString();
        frmMarlow *window = ctx->mainWindow();

        box.messages.clear();
        window->menuItem(QStringLiteral("mnuOptionsUserLevelBeginner"))->trigger();
        EXPECT_EQ(ctx->registry().UserMode(), 0);
        EXPECT_EQ(box.settings()->UserMode(), 1) << "the file did not take it";
        EXPECT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
        if (writableAgain)
            readOnly.reset();
        EXPECT_TRUE(window->close());
        const QString said = box.messages.join(QLatin1Char('|'));
        ctx.reset();
        readOnly.reset();
        if (writableAgain) {
            EXPECT_TRUE(said.isEmpty()) << said.toStdString();
            EXPECT_EQ(box.settings()->UserMode(), 0);
        } else {
            EXPECT_TRUE(said.startsWith(QStringLiteral("The settings changed in this run cannot be saved:\n") + cannot))
                << said.toStdString();
            EXPECT_TRUE(said.endsWith(QStringLiteral(").\nThey are lost when the program closes.\n"
                                                     "Retry tries to save them again; Cancel closes without them.")))
                << said.toStdString();
            EXPECT_EQ(box.settings()->UserMode(), 1);
        }
    }
}
