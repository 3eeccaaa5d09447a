// The main window as a user reaches it, through the real program: the View
// menu's document items, the title's marker of unsaved changes along every
// road, F1 wherever the focus is, and a company saved without a name.

#include "GuiTestApp.h"
#include "StartupTestSupport.h"
#include "DocumentTestSupport.h"
#include "LayoutChecks.h"

#include "ComparisonView.h"
#include "HelpCatalogue.h"
#include "MainWindowDocument.h"
#include "NextModal.h"
#include "QtDocumentPrompts.h"
#include "ViewInterfaces.h"
#include "ZRDListBar.h"
#include "frmMarlow.h"
#include "mdlDocument.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

namespace {

// F1 pressed and released on the widget, as the keyboard sends it.
void pressF1On(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The program's questions go to prompts the test keeps.
class RoadsPrompts : public DocumentPrompts
{
public:
    explicit RoadsPrompts(std::shared_ptr<FakePrompts> to) : m_to(std::move(to)) {}
    int messageBox(const QString &text, int type, const QString &caption) override
    {
        return m_to->messageBox(text, type, caption);
    }
    bool companyDialog(CompanyDialogMode mode, bool several, const QString &file, int most, ZRDCompany *company,
                       QStringList &ids, QStringList &files, bool startPage) override
    {
        return m_to->companyDialog(mode, several, file, most, company, ids, files, startPage);
    }
    bool editNotes(const QString &title, QString &notes, bool &changed) override
    {
        return m_to->editNotes(title, notes, changed);
    }
    bool selectPrinter(QPrinter &printer, int &copies) override { return m_to->selectPrinter(printer, copies); }
    StartResult startProgram(const QString &program, const QStringList &arguments) override
    {
        return m_to->startProgram(program, arguments);
    }
    bool askText(const QString &prompt, const QString &caption, QString &text) override
    {
        return m_to->askText(prompt, caption, text);
    }

private:
    std::shared_ptr<FakePrompts> m_to;
};

// The real program at a user level, with stored companies and prompts the
// test answers (No to every save question unless the test queues others).
struct RoadsProgram
{
    // dataEntryWindows: the beginner's guide opens the data-entry window of
    // the form shown (the test must answer it); otherwise no window of its
    // own waits for the user along the roads.
    explicit RoadsProgram(qint32 level = 1, bool dataEntryWindows = false)
    {
        box.settings()->setUserMode(level);
        box.settings()->setShowDataEntry(dataEntryWindows);
        mdlMarlow::Options options;
        options.registryLocation = box.location();
        options.commandLine = QString();
        options.programFile = box.programFolder() + QStringLiteral("/Tessel");
        auto shared = prompts;
        options.documentPrompts = [shared] { return std::make_unique<RoadsPrompts>(shared); };
        auto startScript = box.startScript;
        options.startupPrompts = [startScript] { return std::make_unique<ScriptedStartupPrompts>(startScript); };
        ctx = std::make_unique<mdlMarlow>(options);
        ctx->tipWindow = [](zrdLoader &, Localizer &, ZRDRegistry &) {};
        ctx->introductionWindow = [](Localizer &, qint32) { return true; };
        ctx->setMessageHandler([](const QString &, mdlMarlow::MessageIcon) {});
        running = ctx->Main() == mdlMarlow::StartResult::Running;
        if (!running)
            return;
        window()->resize(1280, 800);
        // No form introduction waits for the user either.
        window()->services().showFormIntroduction = [](ViewTypeConstants) { return true; };
        zrdLoader &loader = *ctx->objLoader;
        loader.Access_AddExchange(QStringLiteral("NYSE"));
        for (const char *name : {"Acme Tools", "Beta Mills", "Gamma Foods"}) {
            ZRDCompanyPtr c = study(QString::fromLatin1(name), QString::fromLatin1(name).left(3).toUpper());
            loader.Access_Update(*c);
            ids << c->lngCompanyID;
        }
        runPostedEvents();
    }
    ~RoadsProgram()
    {
        if (ctx && ctx->mainWindow()) {
            prompts->answers.assign(100, No);
            ctx->mainWindow()->close();
        }
    }

    static ZRDCompanyPtr study(const QString &name, const QString &symbol)
    {
        auto c = std::make_shared<ZRDCompany>();
        c->strName = name;
        c->strSymbol = symbol;
        c->strExchange = QStringLiteral("NYSE");
        c->sngCurPrice = 40;
        for (int k = 0; k < 10; ++k) {
            c->vntYSales[k] = 1000 / (k + 1.0);
            c->vntYEPS[k] = 3 / (k + 1.0);
            c->vntYPTI[k] = 150 / (k + 1.0);
            c->vntYHigh[k] = 50 / (k + 1.0);
            c->vntYLow[k] = 30 / (k + 1.0);
        }
        for (int q = 0; q < 12; ++q) {
            c->vntQSales[q] = 260 - 5 * q;
            c->vntQEPS[q] = 0.8 - 0.02 * q;
        }
        for (int m = 0; m < c->vntMPrice.size(); ++m)
            c->vntMPrice[m] = 40 - 0.25 * (m % 9);
        // Choices of its own that the views take over on entering.
        c->vntOption->blnBookVal = true;
        c->vntOption->blnTaxRate = true;
        c->vntOption->blnEPSPlot = true;
        c->vntOption->blnEPSProjLine = true;
        c->vntJGraph->sngFactorEPS = 0.5f;
        return c;
    }

    frmMarlow *window() const { return ctx->mainWindow(); }
    mdlDocument &document() const { return MainWindowDocument::of(*window())->document(); }
    QAction *item(const char *name) const { return window()->menuItem(QString::fromLatin1(name)); }
    // The title as the desktop shows it, without the marker's placeholder.
    QString title() const { return window()->windowTitle().remove(QStringLiteral("[*]")); }
    bool marked() const { return window()->isWindowModified(); }

    // The dialogs choose these companies, and save to the database under
    // the name they were given.
    void answerDialogs()
    {
        const QVector<qint32> chosen = ids;
        prompts->dialog = [chosen](CompanyDialogMode mode, ZRDCompany *, QStringList &idList, QStringList &files) {
            switch (mode) {
            case CompanyDialogMode::Comparison:
            case CompanyDialogMode::DOLMReport:
                for (qint32 id : chosen)
                    idList << QString::number(id);
                return true;
            case CompanyDialogMode::Save:
                files << QString();
                return true;
            default:
                return false;
            }
        };
    }

    StartupSandbox box;
    std::shared_ptr<FakePrompts> prompts = std::make_shared<FakePrompts>();
    std::unique_ptr<mdlMarlow> ctx;
    QVector<qint32> ids;
    bool running = false;
};

} // namespace

// View > Halvern and View > DOLM Report start a new document when none is
// open and show the open one otherwise, as the list bar and the guide's
// link do; a beginner's data-entry item stays on in the review's views.
TEST(MainWindowRoads, ViewMenuReachesTheComparisonAndTheReviewReport)
{
    RoadsProgram p;
    ASSERT_TRUE(p.running);
    p.answerDialogs();
    struct Case
    {
        const char *item;
        VT view;
        CompanyDialogMode dialog;
    };
    for (const Case &c : {Case{"mnuViewHalvern", VT::vtComparison, CompanyDialogMode::Comparison},
                          Case{"mnuViewDOLMReport", VT::vtDOLMReport, CompanyDialogMode::DOLMReport}}) {
        SCOPED_TRACE(c.item);
        QAction *item = p.item(c.item);
        ASSERT_TRUE(item);
        p.window()->UpdateMenus();
        EXPECT_TRUE(item->isEnabled()) << "nothing open: the item starts a new document";
        item->trigger();
        runPostedEvents();
        EXPECT_EQ(p.prompts->dialogModes.count(c.dialog), 1);
        EXPECT_EQ(p.ctx->ActiveView, c.view);
        EXPECT_TRUE(p.window()->isViewVisible(c.view));

        // Another view in front; the item brings the open document back
        // without asking for companies again.
        ASSERT_TRUE(p.document().OpenCurrentCompany(false, QString(), false, p.ids[0]));
        p.window()->ShowView(VT::vtGraph, true);
        p.window()->UpdateMenus();
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        runPostedEvents();
        EXPECT_EQ(p.prompts->dialogModes.count(c.dialog), 1);
        EXPECT_EQ(p.ctx->ActiveView, c.view);
        EXPECT_TRUE(p.window()->isViewVisible(c.view));
    }
    // The guide's review-report link does the same.
    p.window()->ShowView(VT::vtGraph, true);
    p.window()->MessageCenterAction(0, 162);
    EXPECT_EQ(p.ctx->ActiveView, VT::vtDOLMReport);
    EXPECT_EQ(p.prompts->dialogModes.count(CompanyDialogMode::DOLMReport), 1);
}

TEST(MainWindowRoads, BeginnerDataEntryItemFollowsTheFormInFront)
{
    RoadsProgram p(0);
    ASSERT_TRUE(p.running);
    ASSERT_TRUE(p.document().OpenCurrentCompany(false, QString(), false, p.ids[0]));
    QAction *dataEntry = p.item("mnuViewDataEntry");
    ASSERT_TRUE(dataEntry);
    struct Case
    {
        const char *key;
        VT view;
        bool enabled;
    };
    for (const Case &c : {Case{"DOLMA", VT::vtDOLMA, true}, Case{"DOLMB", VT::vtDOLMB, true},
                          Case{"DOLMGraphics", VT::vtDOLMGraph, true}, Case{"FYNReport", VT::vtFYNReport, true},
                          Case{"Report", VT::vtStockReport, false}, Case{"Graph", VT::vtGraph, true}}) {
        SCOPED_TRACE(c.key);
        p.window()->ListBarItemKeyClick(c.view == VT::vtFYNReport ? 3 : c.view >= VT::vtDOLMA ? 4 : 2,
                                        QString::fromLatin1(c.key));
        runPostedEvents();
        ASSERT_EQ(p.ctx->ActiveView, c.view);
        EXPECT_EQ(dataEntry->isEnabled(), c.enabled);
        // Whatever refreshes the menus next keeps it so.
        p.window()->UpdateMenus();
        EXPECT_EQ(dataEntry->isEnabled(), c.enabled);
    }
}

// The title's marker and the save question follow the user's edits only:
// showing views, opening, importing and saving as the user would.
TEST(MainWindowRoads, TitleMarksRealChangesOnly)
{
    RoadsProgram p;
    ASSERT_TRUE(p.running);
    p.answerDialogs();
    const VT views[] = {VT::vtGraph,     VT::vtAnalysis, VT::vtStockReport, VT::vtCheckList, VT::vtFYNReport,
                        VT::vtFYNGraph,  VT::vtDOLMA,    VT::vtDOLMB,       VT::vtDOLMGraph, VT::vtGraph};

    // A stored company shown in every view is unchanged.
    ASSERT_TRUE(p.document().OpenCurrentCompany(false, QString(), false, p.ids[0]));
    for (VT kind : views) {
        p.window()->ShowView(kind, true);
        runPostedEvents();
        EXPECT_FALSE(p.marked()) << "after showing view " << toInt(kind);
        EXPECT_TRUE(p.title().contains(QStringLiteral("Acme Tools"))) << p.title().toStdString();
    }
    ASSERT_TRUE(p.document().OpenCurrentCompany(false, QString(), false, p.ids[1]));
    EXPECT_TRUE(p.prompts->asked.isEmpty()) << p.prompts->asked.join(u'|').toStdString();

    // An imported company is changed until it is saved; Save As to the
    // database clears the marker, and nothing asks again afterwards.
    const QString file = writeDataFile(p.box.root() + QStringLiteral("/IMP.SDF"), QStringLiteral("IMP"));
    ASSERT_TRUE(p.document().OpenCurrentCompany(false, file, false, 0));
    p.window()->ShowView(VT::vtGraph, true);
    runPostedEvents();
    EXPECT_TRUE(p.marked());
    EXPECT_TRUE(p.title().contains(QStringLiteral("IMP Inc")));
    ASSERT_TRUE(p.document().SaveCompanyCommand(true));
    runPostedEvents();
    EXPECT_FALSE(p.marked()) << "saved";
    for (VT kind : views) {
        p.window()->ShowView(kind, true);
        runPostedEvents();
        EXPECT_FALSE(p.marked()) << "after the save, in view " << toInt(kind);
    }
    p.prompts->asked.clear();
    ASSERT_TRUE(p.document().OpenCurrentCompany(false, QString(), false, p.ids[2]));
    EXPECT_TRUE(p.prompts->asked.isEmpty()) << p.prompts->asked.join(u'|').toStdString();

    // A real edit (the notes) marks the title at once.
    p.prompts->notesEdit = [](QString &notes) {
        notes = QStringLiteral("Watch the margins");
        return true;
    };
    p.item("mnuViewNotes")->trigger();
    EXPECT_TRUE(p.marked());
}

// The beginner's road from the start page: the title names the company
// that was opened, already while the form's data-entry window the guide
// opens is up.
TEST(MainWindowRoads, StartPageOpenNamesTheCompanyInTheTitle)
{
    RoadsProgram p(0, true);
    ASSERT_TRUE(p.running);
    const qint32 id = p.ids[1];
    p.prompts->dialog = [id](CompanyDialogMode mode, ZRDCompany *, QStringList &ids, QStringList &) {
        if (mode != CompanyDialogMode::Open)
            return false;
        ids << QString::number(id);
        return true;
    };
    QString titleBehindTheWindow;
    onNextModal([&](QWidget *dataEntry) {
        titleBehindTheWindow = p.title();
        if (auto *dialog = qobject_cast<QDialog *>(dataEntry))
            dialog->reject();
    });
    p.window()->MainPageAction(110, 120);
    runPostedEvents();
    EXPECT_EQ(titleBehindTheWindow, mdlMarlow::programTitle() + QStringLiteral(" - Beta Mills (BET)"));
    ASSERT_TRUE(p.ctx->objCurrentCompany);
    EXPECT_EQ(p.ctx->ActiveView, VT::vtCheckList);
    EXPECT_EQ(p.title(), mdlMarlow::programTitle() + QStringLiteral(" - Beta Mills (BET)"));
    EXPECT_FALSE(p.marked());
}
// F1 opens the help of the form in front from anywhere in the window; the
// form's own F1 (the focus inside it) opens the same page.
TEST(MainWindowRoads, F1OpensTheHelpOfTheFormInFront)
{
    RoadsProgram p;
    ASSERT_TRUE(p.running);
    p.window()->show();
    QApplication::setActiveWindow(p.window());
    QList<qint32> topics;
    p.window()->services().showHelp = [&topics](qint32 topic, const QString &) { topics << topic; };
    ASSERT_TRUE(p.document().OpenCurrentCompany(false, QString(), false, p.ids[0]));

    struct Case
    {
        VT view;
        qint32 topic;
    };
    const Case cases[] = {{VT::vtCheckList, 16210}, {VT::vtGraph, 16220},    {VT::vtAnalysis, 16230},
                          {VT::vtStockReport, 16240}, {VT::vtFYNReport, 23000}, {VT::vtFYNGraph, 23600},
                          {VT::vtDOLMA, 22200},     {VT::vtDOLMB, 24600},    {VT::vtDOLMGraph, 25000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(toInt(c.view));
        p.window()->ShowView(c.view, true);
        runPostedEvents();
        // The list bar has the focus, as after a click on it: its open
        // group's commands take it.
        p.window()->listBar()->setFocus();
        ASSERT_TRUE(p.window()->listBar()->isAncestorOf(QApplication::focusWidget()));
        topics.clear();
        pressF1On(QApplication::focusWidget());
        ASSERT_EQ(topics, QList<qint32>{c.topic});
        const QString page = HelpCatalogue::topicTarget(c.topic);
        EXPECT_FALSE(page.isEmpty());

        // Inside the form its own help number leads to the same page.
        QWidget *form = p.window()->hostedView(c.view)->widget();
        form->setFocus();
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && (focus == form || form->isAncestorOf(focus)));
        topics.clear();
        pressF1On(focus);
        ASSERT_EQ(topics.size(), 1);
        EXPECT_EQ(HelpCatalogue::topicTarget(topics[0]), page) << topics[0];
    }
    // No form in front: the contents.
    p.prompts->answers.assign(5, No);
    p.item("mnuFileClose")->trigger();
    runPostedEvents();
    topics.clear();
    p.window()->listBar()->setFocus();
    pressF1On(QApplication::focusWidget());
    EXPECT_EQ(topics, QList<qint32>{0});
}
// A company without a name is not saved without one: saving it to a file
// asks for the name first, and a question left unanswered saves nothing.
TEST(MainWindowRoads, AnUnnamedCompanyIsSavedOnlyUnderAName)
{
    RoadsProgram p;
    ASSERT_TRUE(p.running);
    const QString source = p.box.root() + QStringLiteral("/HLX.SDF");
    {
        ZRDCompany unnamed;
        unnamed.strSymbol = QStringLiteral("HLX");
        unnamed.strExchange = QStringLiteral("NYSE");
        ASSERT_TRUE(zrdLoader().ZRD_Update(unnamed, source));
    }
    ASSERT_TRUE(p.document().OpenCurrentCompany(false, source, false, 0));
    p.window()->ShowView(VT::vtGraph, true);
    const QString target = p.box.root() + QStringLiteral("/HLX2.SDF");
    p.prompts->dialog = saveTo(target);

    // The name question cancelled: nothing written, still changed.
    p.prompts->textAnswer = [](const QString &, QString &) { return false; };
    EXPECT_FALSE(p.document().SaveCompanyCommand(false));
    ASSERT_FALSE(p.prompts->textPrompts.isEmpty());
    EXPECT_TRUE(p.prompts->textPrompts[0].contains(QStringLiteral("name")));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(p.marked());

    // Answered with blanks only: refused with a message, nothing written.
    p.prompts->textPrompts.clear();
    p.prompts->textAnswer = [](const QString &, QString &text) {
        text = QStringLiteral("   ");
        return true;
    };
    p.prompts->asked.clear();
    EXPECT_FALSE(p.document().SaveCompanyCommand(false));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(p.prompts->asked.size(), 1);

    // Named: written under the name, which the title shows.
    p.prompts->textAnswer = [](const QString &prompt, QString &text) {
        if (prompt.contains(QStringLiteral("name")))
            text = QStringLiteral("Helix Labs");
        return true;
    };
    p.prompts->asked.clear();
    p.prompts->answers = {Yes}; // what the file type cannot hold
    ASSERT_TRUE(p.document().SaveCompanyCommand(false)) << p.prompts->asked.join(u'|').toStdString();
    ZRDCompany written;
    ASSERT_TRUE(zrdLoader().ZRD_Get(target, written));
    EXPECT_EQ(written.strName, QStringLiteral("Helix Labs"));
    EXPECT_EQ(p.title(), mdlMarlow::programTitle() + QStringLiteral(" - Helix Labs (HLX)"));
    EXPECT_FALSE(p.marked());
}

// A company of the library without an exchange, saved as a file: the
// program asks for the exchange in its own window over the main window, and
// what the user types there reaches the library too, so the comparison
// shows where the company is traded and nothing is left to save.
TEST(MainWindowRoads, AnExchangeTypedForAFileReachesTheLibrary)
{
    RoadsProgram p;
    ASSERT_TRUE(p.running);
    ZRDCompanyPtr c = RoadsProgram::study(QStringLiteral("Delta Dyes"), QStringLiteral("DDY"));
    c->strExchange.clear();
    ASSERT_TRUE(p.ctx->objLoader->Access_Update(*c));
    const qint32 id = c->lngCompanyID;
    const QString target = p.box.root() + QStringLiteral("/DDY.SDF");
    p.prompts->dialog = [id, target](CompanyDialogMode mode, ZRDCompany *, QStringList &ids, QStringList &files) {
        if (mode == CompanyDialogMode::Save)
            files << target;
        else if (mode == CompanyDialogMode::Comparison)
            ids << QString::number(id);
        return mode == CompanyDialogMode::Save || mode == CompanyDialogMode::Comparison;
    };
    // The program's own question window, answered by typing into it.
    QWidget *asker = nullptr;
    p.prompts->textAnswer = [&p, &asker](const QString &prompt, QString &text) {
        onNextModal([&asker](QWidget *modal) {
            asker = modal->parentWidget();
            auto *edit = modal->findChild<QLineEdit *>();
            auto *dialog = qobject_cast<QDialog *>(modal);
            if (!edit || !dialog)
                return;
            edit->setText(QStringLiteral(" NYSE "));
            dialog->accept();
        });
        return QtDocumentPrompts(p.window(), p.ctx->objLoader).askText(prompt, mdlMarlow::programTitle(), text);
    };

    ASSERT_TRUE(p.document().OpenCurrentCompany(false, QString(), false, id));
    p.window()->ShowView(VT::vtGraph, true);
    runPostedEvents();
    EXPECT_FALSE(p.marked());
    p.prompts->answers = {Yes}; // what the file type cannot hold, if anything
    p.item("mnuFileSaveAs")->trigger();
    runPostedEvents();
    ASSERT_EQ(p.prompts->textPrompts.size(), 1);
    EXPECT_TRUE(p.prompts->textPrompts[0].contains(QStringLiteral("exchange")));
    EXPECT_EQ(asker, p.window()) << "the question stands over the main window";

    ZRDCompany written;
    ASSERT_TRUE(zrdLoader().ZRD_Get(target, written));
    EXPECT_EQ(written.strExchange, QStringLiteral("NYSE"));
    ZRDCompany stored;
    ASSERT_TRUE(p.ctx->objLoader->Access_Get(id, QString(), QString(), stored));
    EXPECT_EQ(stored.strExchange, QStringLiteral("NYSE"));
    EXPECT_FALSE(p.marked()) << "the library holds what was typed";

    p.prompts->answers.clear();
    p.item("mnuViewHalvern")->trigger();
    runPostedEvents();
    auto *view = dynamic_cast<ComparisonView *>(p.window()->hostedViewAs<IComparisonView>(VT::vtComparison));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->model().data().intCompanyCount, 1);
    EXPECT_EQ(view->model().data().text(0, 29), QStringLiteral("NYSE")) << "Where Traded";
}

// Pictures of the whole screen (the title bar with its marker included)
// after each road, and of every form with a company whose name is 300
// letters long, on the screen and printed to one PDF. Written only when
// TESSEL_SCREENSHOT_DIR names a folder; run under a real X server with a
// window manager (xvfb-run -s "-screen 0 1920x1080x24"), whose screen the
// forms' fonts follow.
TEST(MainWindowRoads, Screenshots)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSEL_SCREENSHOT_DIR to write the main window's pictures";
    auto shoot = [&folder](RoadsProgram &p, const QString &name) {
        // The window manager draws the title bar in its own time.
        waitUntil([] { return false; }, 300);
        QScreen *screen = p.window()->screen();
        EXPECT_TRUE(screen->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    };
    auto fillScreen = [](RoadsProgram &p) {
        p.window()->showMaximized();
        const int wide = p.window()->screen()->availableGeometry().width() - 20;
        waitUntil([&p, wide] { return p.window()->frameGeometry().width() >= wide; }, 3000);
    };

    // A beginner opens a stored company from the start page: the guide's
    // data-entry window stands over the main window, whose title names the
    // company.
    {
        RoadsProgram p(0, true);
        ASSERT_TRUE(p.running);
        fillScreen(p);
        shoot(p, QStringLiteral("road-1-start-page"));
        const qint32 id = p.ids[1];
        p.prompts->dialog = [id](CompanyDialogMode mode, ZRDCompany *, QStringList &ids, QStringList &) {
            ids << QString::number(id);
            return mode == CompanyDialogMode::Open;
        };
        onNextModal([&](QWidget *dataEntry) {
            shoot(p, QStringLiteral("road-2-start-page-open"));
            if (auto *dialog = qobject_cast<QDialog *>(dataEntry))
                dialog->reject();
        });
        p.window()->MainPageAction(110, 120);
        shoot(p, QStringLiteral("road-3-start-page-opened"));
    }

    RoadsProgram p;
    ASSERT_TRUE(p.running);
    fillScreen(p);
    p.answerDialogs();
    // An imported company is marked changed until Save As stores it.
    const QString file = writeDataFile(p.box.root() + QStringLiteral("/IMP.SDF"), QStringLiteral("IMP"));
    ASSERT_TRUE(p.document().OpenCurrentCompany(false, file, false, 0));
    p.window()->ShowView(VT::vtGraph, true);
    shoot(p, QStringLiteral("road-4-imported-marked"));
    p.item("mnuFileSaveAs")->trigger();
    shoot(p, QStringLiteral("road-5-saved-as"));
    p.window()->ShowView(VT::vtAnalysis, true);
    shoot(p, QStringLiteral("road-6-view-switched"));
    p.prompts->notesEdit = [](QString &notes) {
        notes = QStringLiteral("Watch the margins");
        return true;
    };
    p.item("mnuViewNotes")->trigger();
    shoot(p, QStringLiteral("road-7-notes-marked"));
    p.item("mnuFileSave")->trigger();
    // The View menu's document items.
    p.item("mnuViewHalvern")->trigger();
    shoot(p, QStringLiteral("road-8-view-menu-halvern"));
    p.item("mnuViewDOLMReport")->trigger();
    shoot(p, QStringLiteral("road-9-view-menu-dolm-report"));

    // Every form with a name of 300 letters.
    const ZRDCompanyPtr named = RoadsProgram::study(longCompanyName(), QStringLiteral("LONG"));
    p.ctx->objLoader->Access_Update(*named);
    ASSERT_TRUE(p.document().OpenCurrentCompany(false, QString(), false, named->lngCompanyID));
    for (VT kind : {VT::vtGraph, VT::vtAnalysis, VT::vtStockReport, VT::vtCheckList, VT::vtFYNReport,
                    VT::vtFYNGraph, VT::vtDOLMA, VT::vtDOLMB, VT::vtDOLMGraph}) {
        p.window()->ShowView(kind, true);
        shoot(p, QStringLiteral("long-name-view-%1").arg(toInt(kind)));
    }
    // F1 from the list bar, the graph in front: its help page.
    p.window()->ShowView(VT::vtGraph, true);
    p.window()->listBar()->setFocus();
    pressF1On(p.window()->listBar());
    shoot(p, QStringLiteral("road-10-f1-graph-help"));

    // Every printed form of the company with the long name, in one file.
    const QString pdf = QDir(folder).filePath(QStringLiteral("long-name-forms.pdf"));
    p.ctx->registry().SetOpenSavePos(19, 0, 0, 0, 0, QStringLiteral("2|3|4|5|23|24|26|27|28"), QString());
    p.prompts->printerChoice = [pdf](QPrinter &printer, int &copies) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        copies = 1;
        return true;
    };
    onNextModal([](QWidget *modal) {
        if (auto *print = modal->findChild<QPushButton *>(QStringLiteral("cmdPrint")))
            print->click();
    });
    p.item("mnuFilePrintReport")->trigger();
    EXPECT_TRUE(QFileInfo::exists(pdf));
}
