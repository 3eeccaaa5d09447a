// The whole program walked as a user walks it, once as a beginner and once
// as an experienced user: the real start-up (mdlMarlow::Main) on a fresh
// settings folder with the start-up windows shown, the start page's choices,
// the guide's steps through every form, every View menu and list-bar item
// with a company, a comparison and a review report open, every data-entry
// window through the command that opens it, and the printed selection of
// forms in one PDF. The program's own windows open as they do for a user
// (message boxes, company dialogs, data-entry windows); the walk answers
// each one as a user would (ModalWatcher) and checks it on the way: its
// size, its control laid out inside, its buttons whole and visible, and
// that Escape or a button leaves it. Only the printer is the walk's own: a
// PDF file in place of the platform's printer dialog.
//
// The screen is 1920 x 1080 (offscreen, or the X server's screen when the
// walk runs under one for its pictures). With TESSEL_SCREENSHOT_DIR set,
// every window the walk meets is saved there as a picture.
//
// A failure names the step of the walk and the window it happened in.

#include "ProgramWalk.h"
#include "RefusedFigureRoad.h"

#include "CharacterOverlay.h"
#include "DropListChecks.h"
#include "OverlayPixels.h"

#include "ZRDListBar.h"
#include "frmIntroduction.h"
#include "frmMarlow.h"
#include "mdlMarlow.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace programWalk;

// --- The roads of the walk -------------------------------------------------------------

namespace {

// The view a guide page talks about.
VT viewOfGuidePage(int page)
{
    const struct {
        int first;
        int last;
        VT view;
    } runs[] = {{1001, 1016, VT::vtCheckList}, {1101, 1118, VT::vtGraph},     {1119, 1140, VT::vtAnalysis},
                {1301, 1310, VT::vtStockReport}, {1501, 1507, VT::vtComparison}, {1701, 1709, VT::vtFYNReport},
                {1801, 1810, VT::vtFYNGraph},  {2001, 2009, VT::vtDOLMReport}, {2101, 2119, VT::vtDOLMA},
                {2201, 2207, VT::vtDOLMB},     {2301, 2306, VT::vtDOLMGraph}};
    for (const auto &run : runs) {
        if (page >= run.first && page <= run.last)
            return run.view;
    }
    return vtNoView;
}

// A data-entry window taken as it is: OK.
void acceptDataEntry(ProgramWalk &walk)
{
    for (const QString &name : dataEntryWindows())
        walk.on(name, [&walk](QWidget *w) { walk.click(w, QStringLiteral("OK")); });
}

void leaveWithEscape(ProgramWalk &walk, const QStringList &names)
{
    for (const QString &name : names)
        walk.on(name, [&walk](QWidget *w) { walk.leaveWithEscape(w); });
}

// The windows that may come on any road of a study: each form's
// introduction (Begin) and the data-entry windows of the guide (OK).
void studyWindows(ProgramWalk &walk)
{
    walk.clearActions();
    walk.on(QStringLiteral("frmFormIntro"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("Begin")); });
    acceptDataEntry(walk);
    // A new comparison or review report is named and described when it is
    // first saved.
    walk.on(QStringLiteral("frmSave"), [&walk](QWidget *w) {
        const QString what = w->windowTitle().section(QLatin1Char(' '), 1);
        for (const char *field : {"txtCompany", "txtDescription"}) {
            auto *edit = w->findChild<QLineEdit *>(QString::fromLatin1(field));
            EXPECT_TRUE(edit && edit->isVisible()) << walk.step() << ": the save window has no " << field;
            if (edit)
                ProgramWalk::typeInto(edit, QStringLiteral("Walk ") + what);
        }
        auto *ok = w->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        EXPECT_TRUE(ok && ok->isEnabled()) << walk.step() << ": the save window's button is grey";
        if (ok && ok->isEnabled())
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            walk.closeAnyway(w);
    });
}

// The save questions of a company, a comparison or a review report,
// answered No; any other message is a fault of the step.
QMessageBox::StandardButton saveQuestionsNo(const QString &text)
{
    return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
}

void expectView(ProgramWalk &walk, VT kind)
{
    const QStringList faults = walk.viewFaults(kind);
    EXPECT_TRUE(faults.isEmpty()) << walk.step() << ": " << faults.join(QStringLiteral("; ")).toStdString();
    walk.expectMenuState();
    walk.screenshot(&walk.window(), QStringLiteral("view-%1").arg(toInt(kind)));
}

void expectSeen(ProgramWalk &walk, const QString &name)
{
    EXPECT_TRUE(walk.seen().contains(name)) << walk.step() << ": no " << name.toStdString() << " opened; seen: "
                                            << walk.seen().join(QStringLiteral(", ")).toStdString();
}

// The title marks unsaved changes exactly while there are some. (The
// program looks at the view's own changes every half second; the walk asks
// at once.)
void expectMarker(ProgramWalk &walk, bool changed)
{
    walk.window().updateModifiedMarker();
    EXPECT_EQ(walk.window().isWindowModified(), changed)
        << walk.step() << ": the title \"" << walk.window().windowTitle().toStdString() << "\" "
        << (changed ? "does not mark" : "marks") << " unsaved changes";
}

// File > Save, and the marker goes.
void saveCompany(ProgramWalk &walk)
{
    walk.setStep("File > Save");
    walk.clearActions();
    walk.answerMessage = {};
    // File > Save saves the document in front: the company's view first.
    if (!isCompanyViewKind(walk.ctx().ActiveView))
        walk.window().ShowView(VT::vtGraph, false);
    walk.pick("mnuFileSave");
    expectMarker(walk, false);
    EXPECT_FALSE(walk.ctx().blnCompanyDirty) << walk.step();
}

// The comparison or the review report shown by its list-bar group, the road
// left when the View menu does not offer it; false for any other view.
bool showDocumentByListBar(ProgramWalk &walk, VT view)
{
    const int group = view == VT::vtComparison ? 6 : view == VT::vtDOLMReport ? 5 : 0;
    if (group == 0)
        return false;
    walk.window().listBar()->clickGroup(group);
    ProgramWalk::settle();
    return walk.ctx().ActiveView == view;
}

// On a real desktop, where the assistant stands over the view of a guide
// page: the screen round the character and its balloon is the view's own,
// and the character's boxes show the character and its words, not a stale
// copy of the view.
void expectCleanAssistant(ProgramWalk &walk, int page)
{
    if (!onRealDesktop())
        return;
    auto *figure = walk.window().findChild<CharacterOverlay *>();
    IHostedView *hosted = walk.window().hostedView(walk.ctx().ActiveView);
    QWidget *view = hosted ? hosted->widget() : nullptr;
    if (!figure || !figure->isVisible() || !view || !view->isVisible())
        return;
    const OverlayPixels seen = overlayPixelsOver(view, figure, QStringLiteral("assistant-%1").arg(page));
    if (!seen.outside.matches())
        walk.faultOnce(QStringLiteral("assistant outside %1").arg(page),
                       QStringLiteral("page %1: the screen round the assistant is not the view's own: %2")
                           .arg(page)
                           .arg(QString::fromStdString(seen.outside.describe())));
    if (seen.inside.compared > 0 && !seen.inside.matches(seen.inside.compared / 50))
        walk.faultOnce(QStringLiteral("assistant inside %1").arg(page),
                       QStringLiteral("page %1: the assistant's boxes do not show the assistant: %2")
                           .arg(page)
                           .arg(QString::fromStdString(seen.inside.describe())));
}

// Every guide step's Next, from each form's first page to its last. Each
// page shows the form it talks about; a data-entry step passes through its
// window (OK).
void walkTheGuide(ProgramWalk &walk)
{
    struct Form {
        const char *item;
        VT view;
    } const forms[] = {{"mnuViewVarnet", VT::vtCheckList},       {"mnuViewKDFraph", VT::vtGraph},
                       {"mnuViewKDFAnalysis", VT::vtAnalysis},   {"mnuViewWenzor", VT::vtStockReport},
                       {"mnuViewFYNReport", VT::vtFYNReport},    {"mnuViewFYNGraph", VT::vtFYNGraph},
                       {"mnuViewDOLMA", VT::vtDOLMA},            {"mnuViewDOLMB", VT::vtDOLMB},
                       {"mnuViewDOLMGraphics", VT::vtDOLMGraph}, {"mnuViewHalvern", VT::vtComparison},
                       {"mnuViewDOLMReport", VT::vtDOLMReport}};
    QSet<int> visited;
    for (const Form &form : forms) {
        walk.setStep(std::string("guide of ") + form.item);
        studyWindows(walk);
        walk.answerMessage = saveQuestionsNo;
        MessageCenterView *guide = walk.guide();
        ASSERT_TRUE(guide);
        // A click on the comparison's or the review report's list-bar group
        // put the guide away; a click on a study group brings it back.
        if (!guide->isVisible()) {
            const int group = (form.view == VT::vtFYNReport || form.view == VT::vtFYNGraph) ? 3
                              : (form.view == VT::vtDOLMA || form.view == VT::vtDOLMB || form.view == VT::vtDOLMGraph)
                                  ? 4
                                  : 2;
            walk.window().listBar()->clickGroup(group);
            ProgramWalk::settle();
        }
        if (!walk.pick(form.item) && !showDocumentByListBar(walk, form.view))
            continue;
        // The list bar's road to the comparison and the review report puts
        // the guide away: its pages are out of the user's reach then.
        if (!guide->isVisible()) {
            walk.note(QStringLiteral("the guide is put away"));
            continue;
        }
        int page = guide->CurrentPage();
        for (int steps = 0; steps < 60; ++steps) {
            visited << page;
            walk.note(QStringLiteral("page %1").arg(page));
            const VT shown = viewOfGuidePage(page);
            if (shown != vtNoView && (walk.ctx().ActiveView != shown || !walk.window().isViewVisible(shown)))
                walk.faultOnce(QStringLiteral("page view %1").arg(page),
                               QStringLiteral("page %1 talks about view %2, view %3 is in front")
                                   .arg(page)
                                   .arg(toInt(shown))
                                   .arg(toInt(walk.ctx().ActiveView)));
            expectCleanAssistant(walk, page);
            if (!walk.clickGuideLink(100))
                break;
            const int next = guide->CurrentPage();
            if (next == page)
                walk.faultOnce(QStringLiteral("Next %1").arg(page),
                               QStringLiteral("Next does not leave page %1").arg(page));
            if (next == page || visited.contains(next))
                break;
            page = next;
        }
    }
    walk.clearActions();
}

// A new comparison and a new review report, through the View menu (the
// list bar when the menu does not offer them).
void openComparisonAndReview(ProgramWalk &walk)
{
    const QStringList companies = {QStringLiteral("Acme Tools"), QStringLiteral("Birch Foods"),
                                   QStringLiteral("Cobalt Mining")};
    struct Document {
        const char *step;
        const char *item;
        int group;
        const char *key;
        VT view;
    } const documents[] = {{"new comparison", "mnuViewHalvern", 6, "NewCompare", VT::vtComparison},
                           {"new review report", "mnuViewDOLMReport", 5, "NewDOLMReport", VT::vtDOLMReport}};
    for (const Document &document : documents) {
        walk.setStep(document.step);
        studyWindows(walk);
        walk.answerMessage = saveQuestionsNo;
        walk.on(QStringLiteral("frmOpen"), [&walk, companies](QWidget *w) { walk.chooseCompanies(w, companies); });
        walk.clearSeen();
        if (!walk.pick(document.item)) {
            ZRDListBar *bar = walk.window().listBar();
            for (int i = 1; i <= bar->itemCount(document.group); ++i) {
                if (bar->itemKey(document.group, i) == QLatin1String(document.key)) {
                    bar->clickGroup(document.group);
                    bar->clickItem(document.group, i);
                    ProgramWalk::settle();
                }
            }
        }
        expectSeen(walk, QStringLiteral("frmOpen"));
        expectView(walk, document.view);
    }
    walk.clearActions();
}

// Every View menu item the state offers, each showing its view or window.
void walkTheViewMenu(ProgramWalk &walk)
{
    const bool beginner = walk.m_level == ProgramWalk::Beginner;
    // Saved first: looking at views and windows changes nothing.
    saveCompany(walk);
    struct Item {
        const char *name;
        VT view;            // the view it shows, or none
        const char *window; // the window it opens, or none
        bool beginnerSees;
        bool experiencedSees;
    } const items[] = {
        {"mnuViewMainPage", VT::vtMainPage, nullptr, true, false},
        {"mnuViewVarnet", VT::vtCheckList, nullptr, true, true},
        {"mnuViewDataEntry", vtNoView, "frmDataEntry", true, true},
        {"mnuViewKDFraph", VT::vtGraph, nullptr, true, true},
        {"mnuViewPreferredProcedure", vtNoView, "frmPrefProc", false, true},
        {"mnuViewKDFAnalysis", VT::vtAnalysis, nullptr, true, true},
        {"mnuViewWenzor", VT::vtStockReport, nullptr, true, true},
        {"mnuViewNotes", vtNoView, "frmNotes", true, true},
        {"mnuViewFYNReport", VT::vtFYNReport, nullptr, true, true},
        {"mnuViewFYNGraph", VT::vtFYNGraph, nullptr, true, true},
        {"mnuViewDOLMA", VT::vtDOLMA, nullptr, true, true},
        {"mnuViewDOLMB", VT::vtDOLMB, nullptr, true, true},
        {"mnuViewDOLMGraphics", VT::vtDOLMGraph, nullptr, true, true},
        {"mnuViewHalvern", VT::vtComparison, nullptr, true, true},
        {"mnuViewDOLMReport", VT::vtDOLMReport, nullptr, true, true},
        {"mnuViewWebSites", vtNoView, "frmWebSites", true, true},
    };
    for (const Item &item : items) {
        walk.setStep(std::string("View > ") + item.name);
        studyWindows(walk);
        walk.answerMessage = saveQuestionsNo;
        leaveWithEscape(walk, {QStringLiteral("frmNotes"), QStringLiteral("frmPrefProc"),
                               QStringLiteral("frmWebSites"), QStringLiteral("frmDataEntry")});
        const bool sees = beginner ? item.beginnerSees : item.experiencedSees;
        QAction *action = walk.menuItem(item.name);
        ASSERT_TRUE(action) << item.name;
        if (!sees) {
            EXPECT_FALSE(action->isVisible()) << walk.step() << ": shown at this level";
            continue;
        }
        walk.clearSeen();
        const float taxRate = walk.ctx().objCurrentCompany ? walk.ctx().objCurrentCompany->sngTaxRate : 0;
        if (!walk.pick(item.name) && !showDocumentByListBar(walk, item.view))
            continue;
        if (item.view != vtNoView)
            expectView(walk, item.view);
        expectMarker(walk, false);
        if (walk.ctx().objCurrentCompany) {
            EXPECT_EQ(walk.ctx().objCurrentCompany->sngTaxRate, taxRate)
                << walk.step() << ": the company's tax rate changed, and the title does not say so";
        }
        if (item.window) {
            const QString expected = QString::fromLatin1(item.window);
            // A beginner's View > Data Entry opens the window of the guide
            // page shown.
            if (expected == QLatin1String("frmDataEntry") && beginner) {
                bool any = false;
                for (const QString &name : dataEntryWindows())
                    any = any || walk.seen().contains(name);
                EXPECT_TRUE(any) << walk.step() << ": no data-entry window opened";
            } else {
                expectSeen(walk, expected);
            }
        }
    }
    walk.clearActions();
}

// Every list-bar item, each by a click on its group and then on it. The
// company's New comes last, on its own (walkNewCompany).
void walkTheListBar(ProgramWalk &walk)
{
    ZRDListBar *bar = walk.window().listBar();
    ASSERT_EQ(bar->groupCount(), 7);
    const std::map<QString, VT> views = {
        {QStringLiteral("CheckList"), VT::vtCheckList}, {QStringLiteral("Graph"), VT::vtGraph},
        {QStringLiteral("Analysis"), VT::vtAnalysis},   {QStringLiteral("Report"), VT::vtStockReport},
        {QStringLiteral("FYNReport"), VT::vtFYNReport}, {QStringLiteral("FYNGraph"), VT::vtFYNGraph},
        {QStringLiteral("DOLMA"), VT::vtDOLMA},         {QStringLiteral("DOLMB"), VT::vtDOLMB},
        {QStringLiteral("DOLMGraphics"), VT::vtDOLMGraph}};
    const std::map<QString, QString> windows = {
        {QStringLiteral("DataEntry"), QStringLiteral("frmDataEntry")},
        {QStringLiteral("FYNDE"), QStringLiteral("frmDEFYN")},
        {QStringLiteral("DOLMDE"), QStringLiteral("frmDEDOLM")},
        {QStringLiteral("Open"), QStringLiteral("frmOpen")},
        {QStringLiteral("Delete"), QStringLiteral("frmOpen")},
        {QStringLiteral("OpenDOLMReport"), QStringLiteral("frmOpen")},
        {QStringLiteral("DeleteDOLMReport"), QStringLiteral("frmOpen")},
        {QStringLiteral("OpenCompare"), QStringLiteral("frmOpen")},
        {QStringLiteral("DeleteCompare"), QStringLiteral("frmOpen")},
        {QStringLiteral("FavoriteSites"), QStringLiteral("frmWebSites")},
        {QStringLiteral("InternetLinks"), QStringLiteral("QMenu")},
        {QStringLiteral("CompanySite"), QStringLiteral("QMenu")}};
    for (int group = 1; group <= bar->groupCount(); ++group) {
        // A new comparison or review report is saved before the open and
        // delete windows list it.
        QList<int> order;
        for (int position = 1; position <= bar->itemCount(group); ++position)
            order << position;
        if (group == 5 || group == 6)
            order = {1, 3, 2, 4};
        for (const int position : std::as_const(order)) {
            const QString key = bar->itemKey(group, position);
            if (key == QLatin1String("New") || key == QLatin1String("NewCompare")
                || key == QLatin1String("NewDOLMReport"))
                continue; // made already, or last
            walk.setStep(QStringLiteral("list bar %1 / %2")
                             .arg(bar->groupCaption(group), bar->itemCaption(group, position))
                             .toStdString());
            studyWindows(walk);
            walk.answerMessage = saveQuestionsNo;
            leaveWithEscape(walk, {QStringLiteral("frmOpen"), QStringLiteral("frmWebSites"),
                                   QStringLiteral("frmDataEntry"), QStringLiteral("frmDEFYN"),
                                   QStringLiteral("frmDEDOLM"), QStringLiteral("QMenu")});
            bar->clickGroup(group);
            ProgramWalk::settle();
            EXPECT_TRUE(bar->isItemEnabled(group, position)) << walk.step() << ": the item is grey";
            if (!bar->isItemEnabled(group, position))
                continue;
            walk.clearSeen();
            bar->clickItem(group, position);
            ProgramWalk::settle();
            if (auto view = views.find(key); view != views.end())
                expectView(walk, view->second);
            if (auto window = windows.find(key); window != windows.end())
                expectSeen(walk, window->second);
        }
    }
    walk.clearActions();
}

// Every kind of data-entry window, each through the command that opens it
// for the view in front, left with Escape.
void walkTheDataEntryWindows(ProgramWalk &walk)
{
    const struct {
        int kind;
        VT view;
        const char *window;
    } kinds[] = {{1, VT::vtGraph, "frmDataEntry"},    {2, VT::vtCheckList, "frmDECheckList"},
                 {3, VT::vtGraph, "frmDEGraph"},      {4, VT::vtAnalysis, "frmDEAnalysis"},
                 {22, VT::vtFYNReport, "frmDEFYN"},   {23, VT::vtFYNReport, "frmDEFYN"},
                 {24, VT::vtFYNGraph, "frmDEFYN"},    {25, VT::vtDOLMA, "frmDEDOLM"},
                 {26, VT::vtDOLMA, "frmDEDOLM"},      {27, VT::vtDOLMB, "frmDEDOLM"},
                 {28, VT::vtDOLMGraph, "frmDEDOLM"}};
    QSet<QString> typedInto;
    for (const auto &k : kinds) {
        walk.setStep("data-entry window of kind " + std::to_string(k.kind));
        // The view first, as the user has it in front.
        studyWindows(walk);
        walk.answerMessage = saveQuestionsNo;
        walk.window().ShowView(k.view, false);
        ProgramWalk::settle();
        walk.clearActions();
        walk.answerMessage = {};
        for (const QString &name : dataEntryWindows())
            walk.on(name, [&walk, &typedInto](QWidget *w) {
                // On a real desktop, each kind of window's drop lists typed
                // into once, as a user types: the text stays whether the
                // list is open or not, and Tab moves on.
                const QString name = ModalWatcher::windowName(w);
                if (onRealDesktop() && !typedInto.contains(name) && !DropListChecks::dropListsOf(w).isEmpty()) {
                    typedInto.insert(name);
                    const DropListChecks::Outcome typed = DropListChecks::typeIntoEveryDropList(w);
                    walk.note(QStringLiteral("   typed into %1 drop lists").arg(typed.typed.size()));
                    for (const QString &fault : typed.faults)
                        walk.faultOnce(name + fault, name + QStringLiteral(": drop list ") + fault);
                }
                walk.leaveWithEscape(w);
            });
        walk.clearSeen();
        ASSERT_TRUE(walk.window().services().editViewData);
        walk.window().services().editViewData(k.kind, 1, 104);
        ProgramWalk::settle();
        EXPECT_EQ(walk.seen(), QStringList{QString::fromLatin1(k.window)}) << walk.step();
    }
    walk.clearActions();
}

// The printed lines that show a figure computed from the estimated low
// price while none is chosen: the report's buy, hold and sell zones, the
// portfolio guide's price zones, and the analysis's up-side down-side line
// with the low price taken as 0.
QStringList figuresFromUnsetLowPrice(const QStringList &pages)
{
    const QRegularExpression figure(QStringLiteral("\\d+\\.\\d\\d"));
    QStringList found;
    for (int i = 0; i < pages.size(); ++i) {
        bool inPriceZones = false;
        for (const QString &line : pages[i].split(QLatin1Char('\n'))) {
            const QString shown = QStringLiteral("page %1: %2").arg(i + 1).arg(line.simplified());
            if (line.contains(QStringLiteral("Consider Buying Below"))) {
                inPriceZones = true;
                continue;
            }
            if (inPriceZones && line.contains(QStringLiteral("CUMULATIVE")))
                inPriceZones = false;
            if (inPriceZones && line.contains(figure))
                found << shown;
            // The zones end at the estimated high price, which the study
            // chose: only the figures before it come from the low price.
            static const QRegularExpression highPrice(QStringLiteral("(sell from.*to)\\s*[\\d,]+\\.\\d\\d"));
            const QString zones = QString(line).replace(highPrice, QStringLiteral("\\1"));
            if (line.contains(QStringLiteral("Buy from")) && zones.contains(figure))
                found << shown;
            if (line.contains(QStringLiteral("Low Price (4B1)")) && line.contains(QStringLiteral("$0.00")))
                found << shown;
        }
    }
    return found;
}

// File > Print Report Selections: every form ticked, printed into one PDF.
void printTheSelection(ProgramWalk &walk, const QString &pdf)
{
    walk.setStep("File > Print Report Selections");
    walk.clearActions();
    walk.answerMessage = {};
    walk.pdf = pdf;
    walk.on(QStringLiteral("frmPrintDialog"), [&walk](QWidget *w) {
        walk.click(w, QStringLiteral("Select All"));
        walk.click(w, QStringLiteral("Print"));
    });
    walk.clearSeen();
    walk.pick("mnuFilePrintReport");
    expectSeen(walk, QStringLiteral("frmPrintDialog"));
    walk.pdf.clear();
    walk.keepFile(pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << walk.step() << ": no PDF written";
    EXPECT_TRUE(file.read(5).startsWith("%PDF")) << walk.step();
    file.close();
    if (!pdfToolsInstalled())
        return;
    const QStringList pages = pdfPageTexts(pdf);
    EXPECT_GE(pages.size(), 9) << walk.step() << ": one page at least for each of the nine forms";
    // No judgement chose a low price: no zone or figure from it is printed.
    const QStringList faults = figuresFromUnsetLowPrice(pages);
    EXPECT_TRUE(faults.isEmpty()) << walk.step() << ": figures from a low price nobody chose:\n"
                                  << faults.join(QStringLiteral("\n")).toStdString();
}

// The list bar's New Company, left at once: its data-entry window closed
// with Escape, then File > Close, whose question about the new company is
// answered No.
void walkNewCompany(ProgramWalk &walk)
{
    walk.setStep("list bar Companies / New Company");
    studyWindows(walk);
    leaveWithEscape(walk, dataEntryWindows());
    walk.answerMessage = saveQuestionsNo;
    ZRDListBar *bar = walk.window().listBar();
    bool found = false;
    for (int i = 1; i <= bar->itemCount(1); ++i) {
        if (bar->itemKey(1, i) != QLatin1String("New"))
            continue;
        found = true;
        bar->clickGroup(1);
        bar->clickItem(1, i);
        ProgramWalk::settle();
    }
    EXPECT_TRUE(found) << walk.step() << ": no New Company item";
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step() << ": no new company";
    EXPECT_TRUE(walk.ctx().objCurrentCompany->strName.isEmpty()) << walk.step() << ": the company is not a new one";

    walk.setStep("File > Close");
    QStringList asked;
    walk.answerMessage = [&asked](const QString &text) {
        asked << text;
        return saveQuestionsNo(text);
    };
    walk.pick("mnuFileClose");
    walk.answerMessage = {};
    EXPECT_EQ(asked.size(), 1) << walk.step() << ": a new company is offered for saving once: "
                               << asked.join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(walk.ctx().objCurrentCompany) << walk.step() << ": the company is still open";
    expectMarker(walk, false);
}

// Closing the program. Everything was saved since its last change, so
// nothing is asked; a question is answered No.
void exitTheProgram(ProgramWalk &walk)
{
    walk.setStep("File > Exit");
    walk.clearActions();
    QStringList asked;
    walk.answerMessage = [&asked](const QString &text) {
        asked << text;
        return saveQuestionsNo(text);
    };
    walk.pick("mnuFileExit");
    walk.answerMessage = {};
    EXPECT_TRUE(walk.ctx().programEnded()) << walk.step();
    EXPECT_TRUE(asked.isEmpty()) << walk.step() << ": asks to save what was saved: "
                                 << asked.join(QStringLiteral(" / ")).toStdString();
}

} // namespace

// --- The beginner ---------------------------------------------------------------------

TEST(ProgramWalk, Beginner)
{
    ProgramWalk walk(ProgramWalk::Beginner);

    // Start-up: the welcome window and the tip of the day, each answered.
    walk.setStep("start-up");
    walk.on(QStringLiteral("frmIntroduction"), [&walk](QWidget *w) { walk.leaveWithEscape(w); });
    walk.on(QStringLiteral("frmTip"), [&walk](QWidget *w) {
        walk.click(w, QStringLiteral("Next Tip"));
        walk.leaveWithEscape(w);
    });
    ASSERT_EQ(walk.start(), mdlMarlow::StartResult::Running);
    EXPECT_EQ(walk.seen(), (QStringList{QStringLiteral("frmIntroduction"), QStringLiteral("frmTip")}));
    frmMarlow &window = walk.window();
    EXPECT_EQ(window.frameGeometry(), window.screen()->availableGeometry());
    expectView(walk, VT::vtMainPage);
    EXPECT_TRUE(walk.guide() && walk.guide()->isVisible()) << "the guide stands beside the start page";

    // The start page's choices as they come: the check list, from my
    // database. Begin opens the company window, then the check list with
    // its introduction and its data-entry window, which the user fills.
    walk.setStep("Begin");
    ASSERT_TRUE(walk.startPage());
    EXPECT_EQ(walk.startPage()->DefaultStudyChoice(), 110);
    EXPECT_EQ(walk.startPage()->DefaultDataChoice(), 120);
    walk.clearSeen();
    walk.clearActions();
    walk.on(QStringLiteral("frmOpen"),
            [&walk](QWidget *w) { walk.chooseCompanies(w, {QStringLiteral("Acme Tools")}); });
    walk.on(QStringLiteral("frmFormIntro"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("Begin")); });
    walk.on(QStringLiteral("frmDECheckList"), [&walk](QWidget *w) {
        // The company's industry typed in, then OK.
        auto *industry = w->findChild<QComboBox *>(QStringLiteral("cmbIndustry"));
        EXPECT_TRUE(industry && industry->isEnabled() && industry->lineEdit()) << walk.step() << ": no industry field";
        if (industry && industry->lineEdit())
            ProgramWalk::typeInto(industry->lineEdit(), QStringLiteral("Hand Tools"));
        walk.click(w, QStringLiteral("OK"));
    });
    walk.clickStartPageLink(100);
    EXPECT_EQ(walk.seen(), (QStringList{QStringLiteral("frmOpen"), QStringLiteral("frmFormIntro"),
                                        QStringLiteral("frmDECheckList")}));
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << "no company is open";
    EXPECT_EQ(walk.ctx().objCurrentCompany->strIndustry, QStringLiteral("Hand Tools")) << "the entry was not kept";
    expectView(walk, VT::vtCheckList);
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("Acme Tools")))
        << "the title names the company: " << window.windowTitle().toStdString();
    expectMarker(walk, true);

    // Saved, the marker goes; switching views alone brings it back never.
    saveCompany(walk);
    walk.setStep("graph after a save");
    studyWindows(walk);
    walk.pick("mnuViewKDFraph");
    expectMarker(walk, false);

    openComparisonAndReview(walk);
    walkTheGuide(walk);
    walkTheViewMenu(walk);
    walkTheListBar(walk);
    walkTheDataEntryWindows(walk);
    walkARefusedFigure(walk);
    printTheSelection(walk, walk.file(QStringLiteral("selection.pdf")));
    walkNewCompany(walk);
    exitTheProgram(walk);
    printWalkLog(walk);
}

// --- The experienced user ------------------------------------------------------------

TEST(ProgramWalk, ExperiencedUser)
{
    ProgramWalk walk(ProgramWalk::Experienced);

    walk.setStep("start-up");
    // On a real desktop the welcome window's Tutorial link first: the
    // help comes up above the welcome window, and is still in front of the
    // main window once the welcome window has gone.
    walk.on(QStringLiteral("frmIntroduction"), [&walk](QWidget *w) {
        if (onRealDesktop()) {
            if (QLabel *tutorial = static_cast<frmIntroduction *>(w)->link(1)) {
                walk.checkHelpAboveOnDesktop(
                    w,
                    [tutorial] {
                        QTest::mouseClick(tutorial->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                          tutorial->mapTo(tutorial->window(), tutorial->rect().center()));
                    },
                    QStringLiteral("the Tutorial link"), false);
            }
        }
        walk.click(w, QStringLiteral("Begin"));
    });
    walk.on(QStringLiteral("frmTip"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("OK")); });
    ASSERT_EQ(walk.start(), mdlMarlow::StartResult::Running);
    EXPECT_EQ(walk.seen(), (QStringList{QStringLiteral("frmIntroduction"), QStringLiteral("frmTip")}));
    frmMarlow &window = walk.window();
    if (onRealDesktop()) {
        QWidget *help = ProgramWalk::helpWindow();
        EXPECT_TRUE(staysInFront(help, &window)) << "help from the welcome window's Tutorial link";
        if (help)
            help->close();
    }
    const QRect free = window.screen()->availableGeometry();
    if (onRealDesktop()) {
        // The place kept on a larger screen, low and right of this one: the
        // window comes back to this one's lower right corner with the size
        // it had (1800 x 1000), cut to the screen. Its frame is the
        // desktop's to add, and under load it may come a moment after the
        // start: the window is kept on the screen once it is framed.
        (void)QTest::qWaitFor([&] { return free.contains(window.frameGeometry()); }, 3000);
        const QRect frame = window.frameGeometry();
        const QSize room = free.size() - (frame.size() - window.size());
        EXPECT_EQ(window.size(), QSize(1800, 1000).boundedTo(room));
        EXPECT_EQ(frame.bottomRight(), free.bottomRight());
        EXPECT_TRUE(free.contains(frame));
    } else {
        EXPECT_EQ(window.frameGeometry(), free);
    }
    EXPECT_FALSE(walk.guide() && walk.guide()->isVisible()) << "no guide for an experienced user";

    // File > Open Company: the graph.
    walk.setStep("File > Open Company");
    walk.clearSeen();
    walk.clearActions();
    walk.on(QStringLiteral("frmOpen"),
            [&walk](QWidget *w) { walk.chooseCompanies(w, {QStringLiteral("Acme Tools")}); });
    walk.pick("mnuFileOpenKDF");
    EXPECT_EQ(walk.seen(), QStringList{QStringLiteral("frmOpen")});
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << "no company is open";
    expectView(walk, VT::vtGraph);
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("Acme Tools"))) << window.windowTitle().toStdString();
    expectMarker(walk, false);

    // The full data-entry window: a figure changed, then OK.
    walk.setStep("View > Data Entry");
    walk.clearSeen();
    walk.on(QStringLiteral("frmDataEntry"), [&walk](QWidget *w) {
        // The company's industry typed in, then OK.
        // The field that shows the industry.
        QComboBox *industry = nullptr;
        for (QComboBox *box : w->findChildren<QComboBox *>()) {
            if (box->isVisible() && box->lineEdit() && box->currentText() == QLatin1String("Tools"))
                industry = box;
        }
        EXPECT_TRUE(industry) << walk.step() << ": no industry field";
        if (industry)
            ProgramWalk::typeInto(industry->lineEdit(), QStringLiteral("Hand Tools"));
        walk.click(w, QStringLiteral("OK"));
    });
    walk.pick("mnuViewDataEntry");
    expectSeen(walk, QStringLiteral("frmDataEntry"));
    EXPECT_EQ(walk.ctx().objCurrentCompany->strIndustry, QStringLiteral("Hand Tools")) << "the entry was not kept";
    expectMarker(walk, true);
    saveCompany(walk);
    walk.setStep("analysis after a save");
    studyWindows(walk);
    walk.pick("mnuViewKDFAnalysis");
    expectMarker(walk, false);

    openComparisonAndReview(walk);
    walkTheViewMenu(walk);
    walkTheListBar(walk);
    walkTheDataEntryWindows(walk);
    walkARefusedFigure(walk);
    printTheSelection(walk, walk.file(QStringLiteral("selection.pdf")));
    walkNewCompany(walk);
    exitTheProgram(walk);
    printWalkLog(walk);
}

