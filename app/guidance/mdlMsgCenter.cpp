/*
 * Drives the step-by-step guide: for the message center's current page it frames the matching part
 * of a form, opens that step's data-entry window, switches on graph options and lets the assistant
 * point. OnMessageCenterPage runs these in a fixed order, while ShowStartPage puts a form at the
 * beginning of its part of the guide. The page number is read afresh from the message center by
 * each step, because stepping back can move it half-way. The depth counter and the set of opened
 * pages are shared by both entries and keep one step from opening a window twice.
 */
#include "mdlMsgCenter.h"

#include "ICommandHost.h"
#include "ProgramContext.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "mdlAssistant.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

using VT = ViewTypeConstants;

namespace {

// Bits of the portfolio guide graph's plots.
constexpr qint32 plotPriceLine = 1;
// Each plot has a bit of its own, so addPlot can switch one on without touching the others: a
// display of 1 with the price zone added becomes 1 | 4 = 5, and adding it again changes nothing.
constexpr qint32 plotPELine = 2;
constexpr qint32 plotPriceZone = 4;
constexpr qint32 plotPEZone = 8;
constexpr qint32 plotRV = 16;

// Both ends belong to the range: in(page, 1119, 1140) accepts 1119 as well as 1140.
bool in(qint32 value, qint32 first, qint32 last)
{
    return value >= first && value <= last;
}

// The pages whose data-entry step Previous passes over.
bool opensDataEntry(qint32 page)
{
    // Pages 1001, 1101 and 1802 open a window too but are not listed, so Previous does not pass
    // over them: OpenDataEntryForPage reaches its switch for them and opens the window again.
    switch (page) {
    case 1003: case 1006: case 1011: case 1103: case 1108: case 1113: case 1116: case 1119: case 1122: case 1128:
    case 1705: case 1707: case 1805: case 2103: case 2106: case 2109:
        return true;
    default:
        return false;
    }
}

// Depth of the nested page actions, for the guard of the data-entry step.
struct Depth
{
    // Counts up for as long as the object lives and down again on whichever way the scope is left,
    // so an early return cannot leave the counter raised. A counter stuck above 0 would keep
    // m_openedPages from being cleared.
    int &depth;
    explicit Depth(int &d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
};

} // namespace

// The assistant may be null; the methods that use it test for that and the guide then runs without
// the character.
mdlMsgCenter::mdlMsgCenter(ICommandHost &host, ProgramContext &context, mdlAssistant *assistant)
    : m_host(host), m_ctx(context), m_assistant(assistant)
{
}

// Returns 0 while there is no message center. No page has that number, so the page tests and
// switches below then match nothing.
qint32 mdlMsgCenter::currentPage() const
{
    IMessageCenter *center = m_host.messageCenter();
    return center ? center->CurrentPage() : 0;
}

void mdlMsgCenter::setPage(qint32 page)
{
    if (IMessageCenter *center = m_host.messageCenter())
        center->setCurrentPage(page);
}

// Without an introduction service the answer is true, so the caller goes on to the data entry as
// if the user had read the introduction. False means that the user left it.
bool mdlMsgCenter::formIntroduction(ViewTypeConstants kind)
{
    return !m_host.services().showFormIntroduction || m_host.services().showFormIntroduction(kind);
}

void mdlMsgCenter::openDataEntry(qint32 page, qint32 kind, qint32 tab, qint32 command)
{
    // A page's window opens once in one step of the guide: the start page
    // of the analysis (page 1119) may have opened it already.
    if (m_openedPages.contains(page) || !m_host.services().editViewData)
        return;
    // Entered before the window opens, because page actions that run while it is open must already
    // find the page in the set.
    m_openedPages.insert(page);
    m_host.services().editViewData(kind, tab, command);
}

void mdlMsgCenter::showForm(ViewTypeConstants kind)
{
    // Without the form the start page stays where it is; hiding it would leave nothing in its
    // place.
    if (!m_host.hostedView(kind))
        return;
    // A form that is already showing is not shown again, and the start page is hidden only after
    // the form has been dealt with.
    if (IHostedView *view = m_host.hostedView(kind); view && view->widget()->isHidden())
        m_host.ShowView(kind, false);
    if (IHostedView *start = m_host.hostedView(VT::vtMainPage); start && !start->widget()->isHidden())
        start->widget()->hide();
}

void mdlMsgCenter::OnMessageCenterPage(qint32 command)
{
    // Only the outermost step forgets the opened windows. A step started from inside another finds
    // m_depth at 1 or more and keeps the set, which is what stops the second opening.
    if (m_depth == 0)
        m_openedPages.clear();
    Depth depth(m_depth);
    if (m_assistant)
        m_assistant->ShowOrHidePelbo(false, false);
    // The order matters. The section is framed before a data-entry window opens over the form, the
    // graph option follows because the data-entry step may have moved the page, and the gesture
    // comes last so that the assistant points at a line already switched on.
    MessageCenterPageMap(command);
    OpenDataEntryForPage(command);
    ApplyGraphStepForPage();
    if (m_ctx.registry().PelboAutoPopUp())
        GestureForPage(command);
}

void mdlMsgCenter::MessageCenterPageMap(qint32 command)
{
    const qint32 page = currentPage();
    const bool back = command == idPrevious;
    FrameSectionOfPage(page, back);
    // Going forward ends here: bringing another form in front is needed only when Previous crosses
    // from one form's pages to another's.
    if (!back)
        return;
    auto *comparison = m_host.hostedViewAs<IComparisonView>(VT::vtComparison);
    // Stepping back onto another form's page brings that form in front.
    if (in(page, 1501, 1506)) {
        showForm(VT::vtComparison);
        // FrameSectionOfPage has just set -1 for these two pages. Stepping back wants section 0
        // instead, so this must come after it.
        if ((page == 1501 || page == 1502) && comparison)
            comparison->setMarkSection(0);
    } else if (in(page, 1001, 1016)) {
        showForm(VT::vtCheckList);
    } else if (in(page, 1119, 1140)) {
        showForm(VT::vtAnalysis);
    } else if (in(page, 1101, 1118)) {
        showForm(VT::vtGraph);
    } else if (in(page, 1301, 1310)) {
        showForm(VT::vtStockReport);
    }
}

// Only frames, and opens no data entry. The back flag matters on pages with a data-entry step:
// going forward, 1003 frames section 1, the part about to be filled in, but going back it frames
// section 0, that of the pages before it.
void mdlMsgCenter::FrameSectionOfPage(qint32 page, bool back)
{
    auto *checkList = m_host.hostedViewAs<ICheckListView>(VT::vtCheckList);
    auto *graph = m_host.hostedViewAs<IGraphView>(VT::vtGraph);
    auto *analysis = m_host.hostedViewAs<IAnalysisView>(VT::vtAnalysis);
    auto *report = m_host.hostedViewAs<IStockReportView>(VT::vtStockReport);
    auto *comparison = m_host.hostedViewAs<IComparisonView>(VT::vtComparison);
    auto sheet = [this](VT kind) { return dynamic_cast<IGuidedSheet *>(m_host.hostedView(kind)); };
    auto markCheckList = [&](qint32 section) {
        if (checkList)
            checkList->setMarkSection(section);
    };
    auto markAnalysis = [&](qint32 section) {
        if (analysis)
            analysis->setMarkSection(section);
    };
    // A sheet's highlight and section, in the order the sheet wants them.
    auto highlightThenGo = [&](VT kind, qint32 highlight, qint32 section) {
        if (IGuidedSheet *s = sheet(kind)) {
            s->setHighlightSection(highlight);
            s->GotoSection(section);
        }
    };
    auto goThenHighlight = [&](VT kind, qint32 section, qint32 highlight) {
        if (IGuidedSheet *s = sheet(kind)) {
            s->GotoSection(section);
            s->setHighlightSection(highlight);
        }
    };
    // Two interfaces of the same view are needed, one to read the present plots and one to set
    // them. If either is missing nothing is changed, since setting the bit alone would drop the
    // other plots.
    auto addPlot = [&](qint32 bit) {
        auto *fynGraph = m_host.hostedViewAs<IFYNGraphView>(VT::vtFYNGraph);
        auto *plots = dynamic_cast<IPlotChoiceView *>(m_host.hostedView(VT::vtFYNGraph));
        if (fynGraph && plots)
            fynGraph->setDisplayPlot(plots->DisplayPlot() | bit);
    };
    // The outline is switched on each time because page 2119 switches it off; stepping back from
    // there to 2118 brings it back.
    auto worksheetA = [&](qint32 highlight) {
        if (auto *a = m_host.hostedViewAs<IDOLMAView>(VT::vtDOLMA))
            a->setShowSectionOutline(true);
        goThenHighlight(VT::vtDOLMA, 1, highlight);
    };

    // Where pages and sections run in step the section is worked out from the page: 1008 to 1010
    // give 4 to 6 and 1013 to 1015 give 8 to 10. Inserting a page into such a run shifts the
    // sections after it, so the offsets must change with it. A section of -1 goes with the closing
    // page of a form, such as 1016 or 1140.
    if (page == 1001 || page == 1002) markCheckList(0);
    else if (page == 1003) markCheckList(back ? 0 : 1);
    else if (page == 1004) markCheckList(1);
    else if (page == 1005) markCheckList(2);
    else if (page == 1006) markCheckList(back ? 2 : 3);
    else if (page == 1007) markCheckList(3);
    else if (in(page, 1008, 1010)) markCheckList(page - 1004);
    else if (page == 1011) markCheckList(back ? 6 : 7);
    else if (page == 1012) markCheckList(7);
    else if (in(page, 1013, 1015)) markCheckList(page - 1005);
    else if (page == 1016) markCheckList(-1);
    else if (page == 1101) { if (graph) graph->setShowMarkSection(true); }
    else if (page == 1103) { if (graph) graph->setShowMarkSection(back); }
    else if (in(page, 1119, 1121)) {
        markAnalysis(0);
        // The analysis's guide starts with its own first page and window.
        if (page == 1119 && analysis && analysis->widget()->isHidden())
            m_host.ShowView(VT::vtAnalysis, true);
    }
    else if (page == 1122) markAnalysis(back ? 0 : 1);
    else if (page == 1123 || page == 1124) markAnalysis(1);
    else if (in(page, 1125, 1127)) markAnalysis(2);
    else if (page == 1128 || page == 1129) markAnalysis(3);
    else if (in(page, 1130, 1132)) markAnalysis(page - 1126);
    else if (page == 1133 || page == 1134) markAnalysis(7);
    else if (page == 1135 || page == 1136) markAnalysis(8);
    else if (page == 1137 || page == 1138) markAnalysis(page - 1128);
    else if (page == 1139) markAnalysis(11);
    else if (page == 1140) markAnalysis(-1);
    else if (in(page, 1301, 1309)) { if (report) report->setHighlightSection(page - 1301); }
    else if (page == 1310) { if (report) report->setHighlightSection(1); }
    else if (page == 1501 || page == 1502) { if (comparison) comparison->setMarkSection(-1); }
    else if (in(page, 1503, 1506)) { if (comparison) comparison->setMarkSection(page - 1502); }
    else if (page == 1507) { if (comparison) comparison->setShowSection(false); }
    else if (page == 1701 || page == 1702) highlightThenGo(VT::vtFYNReport, 0, 1);
    else if (page == 1703) highlightThenGo(VT::vtFYNReport, 1, 2);
    else if (page == 1704) highlightThenGo(VT::vtFYNReport, 2, 3);
    // 1706 and 1708 talk about the columns their data-entry page framed;
    // they frame them again when the guide steps back onto them.
    else if (page == 1705 || page == 1706) highlightThenGo(VT::vtFYNReport, 3, 4);
    else if (page == 1707 || page == 1708) highlightThenGo(VT::vtFYNReport, 4, 4);
    else if (page == 1709) highlightThenGo(VT::vtFYNReport, 5, 4);
    else if (in(page, 1801, 1810)) {
        // Pages 1801 to 1807 stay on section 2 and 1808 to 1810 on section 3; the same number
        // serves as highlight and section.
        const qint32 part = page >= 1808 ? 3 : 2;
        highlightThenGo(VT::vtFYNGraph, part, part);
        // The plots add up as the guide goes forward. Stepping back removes none of them, and
        // pages such as 1805 or 1809 leave the display as it is.
        if (page == 1803) addPlot(plotPriceLine);
        else if (page == 1804) addPlot(plotPriceZone);
        else if (page == 1806) addPlot(plotPELine);
        else if (page == 1807) addPlot(plotPEZone);
        else if (page == 1808) addPlot(plotRV);
    }
    else if (in(page, 2001, 2008)) goThenHighlight(VT::vtDOLMReport, 1, page - 2001);
    else if (page == 2009) goThenHighlight(VT::vtDOLMReport, 1, 9);
    else if (page == 2101 || page == 2102) worksheetA(0);
    else if (page == 2103 || page == 2104) worksheetA(1);
    else if (page == 2105) worksheetA(2);
    else if (page == 2106 || page == 2107) worksheetA(3);
    else if (page == 2108) worksheetA(4);
    else if (page == 2109 || page == 2110) worksheetA(5);
    else if (in(page, 2111, 2118)) worksheetA(page - 2105);
    else if (page == 2119) {
        if (auto *a = m_host.hostedViewAs<IDOLMAView>(VT::vtDOLMA)) {
            a->setShowSectionOutline(false);
            a->Draw();
            // The worksheet scrolls to its end: the key goes to its own
            // widget, never to whatever window is active.
            QWidget *target = a->widget();
            // Posted events are delivered later by the event loop, after the drawing asked for
            // above, and Qt deletes them. That is why they are made with new and not freed here.
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier));
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier));
        }
    }
    else if (page == 2201) highlightThenGo(VT::vtDOLMB, 0, 1);
    else if (page == 2202) highlightThenGo(VT::vtDOLMB, 1, 2);
    else if (in(page, 2203, 2205)) highlightThenGo(VT::vtDOLMB, page - 2201, 2);
    else if (page == 2206 || page == 2207) highlightThenGo(VT::vtDOLMB, 5, 2);
    else if (in(page, 2302, 2304)) highlightThenGo(VT::vtDOLMGraph, page - 2300, page - 2300);
    else if (page == 2305 || page == 2306) highlightThenGo(VT::vtDOLMGraph, 5, 5);
}

void mdlMsgCenter::OpenDataEntryForPage(qint32 command)
{
    const qint32 page = currentPage();
    // Previous onto a page with a window, such as 1006, means the step before it. The guide moves
    // back once more, so the user is not asked for the same data again.
    if (command == idPrevious && opensDataEntry(page)) {
        // Back past the window's step without opening it; the page now
        // shown frames its own section, not the one the window's page
        // framed.
        if (IMessageCenter *center = m_host.messageCenter()) {
            // The page is read again after the move. If it has not changed there is nothing new to
            // frame.
            center->MovePrevious();
            if (currentPage() != page)
                FrameSectionOfPage(currentPage(), true);
        }
        // Page 1118 is the last of the graph's pages, reached by going back from the analysis.
        // MessageCenterPageMap brought the analysis in front for the page before the move, so the
        // graph has to be shown here.
        if (currentPage() == 1118)
            m_host.ShowView(VT::vtGraph, false);
        return;
    }
    // For the first pages of the check list and the graph: Previous opens their window again, and
    // the guide then goes on to the next page instead of resting on the one whose step has just
    // been done.
    auto moveNextAfterPrevious = [&] {
        if (command != idPrevious)
            return;
        if (IMessageCenter *center = m_host.messageCenter())
            center->MoveNext();
    };
    // After the page come the view kind as a number and the tab of its window: page 1113 opens tab
    // 4 for kind 3, the graph. Pages 2103, 2106 and 2109 share one tab but count as separate
    // pages, so each can open it.
    switch (page) {
    case 1001:
        openDataEntry(page, 2, 1, command);
        moveNextAfterPrevious();
        break;
    case 1003: openDataEntry(page, 2, 2, command); break;
    case 1006: openDataEntry(page, 2, 3, command); break;
    case 1011: openDataEntry(page, 2, 4, command); break;
    case 1101:
        if (auto *graph = m_host.hostedViewAs<IGraphView>(VT::vtGraph))
            graph->setShowMarkSection(true);
        openDataEntry(page, 3, 1, command);
        moveNextAfterPrevious();
        break;
    case 1103: openDataEntry(page, 3, 2, command); break;
    case 1108: openDataEntry(page, 3, 3, command); break;
    case 1113: openDataEntry(page, 3, 4, command); break;
    case 1116: openDataEntry(page, 3, 5, command); break;
    case 1119: openDataEntry(page, 4, 1, command); break;
    case 1122: openDataEntry(page, 4, 2, command); break;
    case 1128: openDataEntry(page, 4, 3, command); break;
    case 1705: openDataEntry(page, 23, 1, command); break;
    case 1707: openDataEntry(page, 23, 2, command); break;
    case 1802: openDataEntry(page, 24, 2, command); break;
    case 1805: openDataEntry(page, 24, 1, command); break;
    case 2103:
    case 2106:
    case 2109: openDataEntry(page, 26, 1, command); break;
    default: break;
    }
}

// Takes no command, because the options are only ever switched on: Previous onto 1105 sets the
// same flag as Next does. The graph's state is changed even while it is hidden, and just the
// drawing is left out.
void mdlMsgCenter::ApplyGraphStepForPage()
{
    auto *graph = m_host.hostedViewAs<IGraphView>(VT::vtGraph);
    if (!graph)
        return;
    const qint32 page = currentPage();
    const bool visible = !graph->widget()->isHidden();
    // One display option of the company switched on; paging back leaves it.
    auto option = [&](bool ZRDOption::*flag) {
        // The flag to set is passed as a pointer to member, so one routine serves the seven
        // options. A graph without a company, or a company without options, is left alone.
        ZRDCompanyPtr company = graph->objCompany();
        if (!company || !company->vntOption)
            return;
        (*company->vntOption).*flag = true;
        // The company is handed back to the graph after the change and before Draw, so that the
        // view takes up the new option.
        graph->setObjCompany(company);
        if (visible)
            graph->Draw();
    };
    switch (page) {
    case 1104: option(&ZRDOption::blnRevPlot); break;
    case 1105: option(&ZRDOption::blnRevTrendLine); break;
    case 1106: option(&ZRDOption::blnRevProjLine); break;
    case 1109: option(&ZRDOption::blnEPSPlot); break;
    case 1110: option(&ZRDOption::blnEPSTrendLine); break;
    case 1111: option(&ZRDOption::blnEPSProjLine); break;
    case 1114: option(&ZRDOption::blnPricePlot); break;
    case 1117:
        graph->setPlotQuarter(true);
        if (visible)
            graph->Draw();
        break;
    case 1118:
        graph->setRecentQFigures(true);
        if (visible)
            graph->Draw();
        break;
    default: break;
    }
}

// Points only when the user goes forward. On 1106 and 1111 the projection line pointed at is the
// one ApplyGraphStepForPage has just switched on, so this must run after it.
void mdlMsgCenter::GestureForPage(qint32 command)
{
    if (command != idNext || !m_assistant)
        return;
    switch (currentPage()) {
    case 1106: m_assistant->PointAtGraphLine(mdlAssistant::aotProjSales); break;
    case 1111: m_assistant->PointAtGraphLine(mdlAssistant::aotProjEPS); break;
    case 1133: m_assistant->PointAtAnalysisItem(mdlAssistant::zrdPart4A2); break;
    case 1136: m_assistant->PointAtAnalysisItem(mdlAssistant::zrdPart4Be); break;
    default: break;
    }
}

void mdlMsgCenter::ShowStartPage(ViewTypeConstants kind, qint32 userMode, const ZRDCompanyPtr &company)
{
    // Only user mode 0 gets the guide; in other modes neither the page nor the form is touched.
    if (userMode != 0)
        return;
    // The same guard as in OnMessageCenterPage: when a guide step shows a form and so leads here,
    // the set is kept. A window opened here for 1119 is then not opened a second time when that
    // step goes on.
    if (m_depth == 0)
        m_openedPages.clear();
    Depth depth(m_depth);
    IMessageCenter *center = m_host.messageCenter();
    // The company goes to the message center before any page is set, so the pages chosen below
    // find it in place. Without one the message center keeps what it has.
    if (company && center)
        center->setObjCompanyData(company);
    auto sheet = [this](VT k) { return dynamic_cast<IGuidedSheet *>(m_host.hostedView(k)); };
    auto outline = [&](VT k, bool show) {
        if (IGuidedSheet *s = sheet(k))
            s->setShowSectionOutline(show);
    };
    auto maxEnabled = [&](VT k, qint32 section) {
        if (IGuidedSheet *s = sheet(k))
            s->setMaxEnabledSection(section);
    };
    auto go = [&](VT k, qint32 section) {
        if (IGuidedSheet *s = sheet(k))
            s->GotoSection(section);
    };
    auto highlight = [&](VT k, qint32 h) {
        if (IGuidedSheet *s = sheet(k))
            s->setHighlightSection(h);
    };

    // Escape on a form's introduction leaves the form without its data
    // entry: the user goes on from the guide's page when ready.
    bool begun = true;
    switch (kind) {
    case VT::vtCheckList:
        setPage(1001);
        // The page is set before the introduction appears, and the section is framed even if the
        // user leaves the introduction. Only the data entry depends on the answer.
        begun = formIntroduction(kind);
        if (auto *checkList = m_host.hostedViewAs<ICheckListView>(kind))
            checkList->setMarkSection(0);
        if (begun)
            openDataEntry(1001, 2, 1, idNext);
        break;
    case VT::vtGraph:
        setPage(1101);
        begun = formIntroduction(kind);
        if (auto *graph = m_host.hostedViewAs<IGraphView>(kind))
            graph->setShowMarkSection(true);
        if (begun)
            openDataEntry(1101, 3, 1, idNext);
        break;
    case VT::vtAnalysis:
        setPage(1119);
        if (auto *analysis = m_host.hostedViewAs<IAnalysisView>(kind))
            analysis->setMarkSection(0);
        // Here the section is framed before the introduction, and the answer is used directly
        // because nothing else comes between it and the data entry.
        if (formIntroduction(kind))
            openDataEntry(1119, 4, 1, idNext);
        break;
    case VT::vtStockReport:
        setPage(1302);
        // The page frames its section whichever road led here: a study
        // begun before opens the report framed on its last section, which
        // the first page does not talk about.
        FrameSectionOfPage(1302, false);
        formIntroduction(kind);
        break;
    case VT::vtMainPage:
        setPage(company ? 910 : 900);
        break;
    case VT::vtComparison:
        setPage(1501);
        if (auto *comparison = m_host.hostedViewAs<IComparisonView>(kind))
            comparison->setMarkSection(0);
        break;
    case VT::vtFYNReport:
        // The guided sheets share a pattern: the outline is off while the introduction shows, then
        // the page moves on, the outline returns and the sheet goes to its section. For this one
        // the introduction belongs to page 1701 and the work starts on 1702.
        maxEnabled(kind, 4);
        outline(kind, false);
        setPage(1701);
        formIntroduction(kind);
        setPage(1702);
        outline(kind, true);
        go(kind, 1);
        highlight(kind, 0);
        break;
    case VT::vtFYNGraph:
        maxEnabled(kind, 3);
        outline(kind, false);
        // The display starts from the company's stored choice of plots. Later pages add their bits
        // to it, so this must be set before the guide goes on.
        if (auto *graph = m_host.hostedViewAs<IFYNGraphView>(kind); graph && company)
            graph->setDisplayPlot(company->intFYNGraphDisplay);
        setPage(1801);
        begun = formIntroduction(kind);
        setPage(1802);
        outline(kind, true);
        go(kind, 2);
        highlight(kind, 2);
        // Passed as idNext, since a start page counts as going forward. OpenDataEntryForPage opens
        // the same tab for page 1802 and finds it in the set if both run in one step.
        if (begun)
            openDataEntry(1802, 24, 2, idNext);
        break;
    case VT::vtDOLMA:
        maxEnabled(kind, 2);
        outline(kind, false);
        setPage(2101);
        formIntroduction(kind);
        outline(kind, true);
        setPage(2102);
        go(kind, 1);
        highlight(kind, 0);
        break;
    case VT::vtDOLMB:
        maxEnabled(kind, 2);
        outline(kind, false);
        setPage(2201);
        // This sheet shows section 1 behind its introduction and moves to section 2 only
        // afterwards, together with page 2202.
        go(kind, 1);
        formIntroduction(kind);
        setPage(2202);
        outline(kind, true);
        go(kind, 2);
        highlight(kind, 1);
        break;
    case VT::vtDOLMGraph:
        maxEnabled(kind, 5);
        outline(kind, false);
        setPage(2301);
        formIntroduction(kind);
        setPage(2302);
        outline(kind, true);
        go(kind, 2);
        highlight(kind, 2);
        break;
    case VT::vtDOLMReport:
        maxEnabled(kind, 2);
        outline(kind, false);
        setPage(2001);
        formIntroduction(kind);
        outline(kind, true);
        go(kind, 1);
        highlight(kind, 0);
        break;
    default:
        break;
    }
}

// Turns a menu command into the word that is stored, for example 112 into "DOWN". Any other
// command returns before something is changed or drawn.
void mdlMsgCenter::SetTrendChoice(qint32 page, qint32 command)
{
    QString word;
    switch (command) {
    case 111: word = QStringLiteral("UP"); break;
    case 112: word = QStringLiteral("DOWN"); break;
    case 113: word = QStringLiteral("EVEN"); break;
    case 114: word = QStringLiteral("VARYING"); break;
    default: return;
    }
    // The company's judgement and the analysis view are filled independently: without a company
    // the view still takes the word, and without the view the company does.
    ZRDJAnalysisPtr judgement = m_ctx.objCurrentCompany ? m_ctx.objCurrentCompany->vntJAnalysis : nullptr;
    auto *analysis = m_host.hostedViewAs<IAnalysisView>(VT::vtAnalysis);
    // The page decides which trend is meant, 1121 for strTrendPTI and 1124 for strTrendROE. On
    // another page no word is stored and the analysis is merely redrawn.
    if (page == 1121) {
        if (analysis)
            analysis->setStrTrendPTI(word);
        if (judgement)
            judgement->strTrendPTI = word;
    } else if (page == 1124) {
        if (analysis)
            analysis->setStrTrendROE(word);
        if (judgement)
            judgement->strTrendROE = word;
    }
    // The circles are drawn after the sheet itself, so that its redraw does not cover them.
    if (analysis) {
        analysis->Draw();
        analysis->DrawCircle();
    }
    if (m_ctx.objCurrentCompany && judgement)
        m_ctx.objCurrentCompany->vntJAnalysis = judgement;
}
