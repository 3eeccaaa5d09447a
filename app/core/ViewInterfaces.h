#pragma once

// What the main window needs of each document view it hosts, one C++
// interface per view kind, and what a view tells its host (IViewHost).
//
// The view controls are libraries of their own and know nothing of the main
// program. The main program wraps each control in an object that implements
// the interface of its kind (or the control implements it itself) and
// installs it on the main window from its one table of views (app/shell,
// InstalledViews.cpp). A view kind whose control is not installed is simply
// absent: the main window shows nothing for it and disables the commands
// that would show it.
//
// Conventions of the members:
// - Property getters carry the control's member name (objCompany(),
//   ZoneType()); setters put "set" before it (setObjCompany(),
//   setZoneType()).
// - Colours are colour values 0x00BBGGRR as the settings store them; the
//   control turns them into QColor (vb colour helper).
// - Printing hands the control the printer; the control draws every page of
//   its form on it through a PrinterSurface, ends the document and tells
//   whether it printed. While a PrintJob runs on the printer (a run of
//   several forms or copies) the form's pages join the job's one document.
// - Nothing here throws; a member that cannot do its work does nothing.

#include <QString>
#include <QVariantMap>
#include <QVector>
#include <QtGlobal>

#include <memory>
#include <optional>

class QPixmap;
class QPrinter;
class QWidget;
class ZRDCompany;
using ZRDCompanyPtr = std::shared_ptr<ZRDCompany>;
class ZRDCompare;
using ZRDComparePtr = std::shared_ptr<ZRDCompare>;

// The view kinds of the main window. 0 names no view (no member; written
// ViewTypeConstants{} or vtNoView below); -1 is accepted by the view switch
// as "the previous view" and by the layout as "whichever view is visible".
enum class ViewTypeConstants : qint32 {
    vtDataEntry = 1,      // full data entry (a window of its own)
    vtCheckList = 2,
    vtGraph = 3,
    vtAnalysis = 4,
    vtStockReport = 5,
    vtMainPage = 7,
    vtComparison = 8,
    vtFYNDataEntry = 22,  // window only
    vtFYNReport = 23,
    vtFYNGraph = 24,
    vtDOLMDataEntry = 25, // window only
    vtDOLMA = 26,
    vtDOLMB = 27,
    vtDOLMGraph = 28,
    vtDOLMReport = 29,
};

inline constexpr ViewTypeConstants vtNoView = ViewTypeConstants{0};
inline constexpr ViewTypeConstants vtPreviousView = ViewTypeConstants{-1};

constexpr qint32 toInt(ViewTypeConstants kind) { return static_cast<qint32>(kind); }
constexpr ViewTypeConstants toViewKind(qint32 value) { return static_cast<ViewTypeConstants>(value); }

// ---------------------------------------------------------------------------
// Events of the views, answered by the main window.

class IViewHost
{
public:
    virtual ~IViewHost() = default;

    // Help on an item: the view's own help topic number.
    virtual void viewMoreHelp(ViewTypeConstants from, qint32 topic) = 0;
    // The mouse moved over the view (the host resets its pointer).
    virtual void viewMouseMove(ViewTypeConstants from) = 0;
    // The assistant is asked to explain an item of the view (check list,
    // graph, analysis, stock report, comparison, review graph).
    virtual void viewAssistantItem(ViewTypeConstants from, qint32 enumObject) = 0;
    // The view worked out its advice text itself (portfolio views).
    virtual void viewAssistantText(ViewTypeConstants from, const QString &message) = 0;
    // The alert circles of the graph or the analysis changed.
    virtual void viewCircleChange(ViewTypeConstants from) = 0;
    // The graph asks for the preferred-procedure window.
    virtual void graphSalesBasedEPS() = 0;
    // The comparison sheet dropped a company.
    virtual void comparisonRemoveCompany(qint32 lngCompanyID) = 0;
    // The comparison sheet asks for its companies to be reloaded; nothing
    // when none could be loaded (the sheet keeps what it has).
    virtual std::optional<QVector<ZRDCompanyPtr>>
    comparisonRefreshCompanies(const QVector<qint32> &companyIDs) = 0;
    // The guide report's High P/E guide method changed.
    virtual void fynReportCalcHighPEGuideMethod() = 0;
    // The review summary report asks for its companies to be reloaded.
    virtual void dolmReportRefresh(const QVector<qint32> &companyIDs) = 0;
    // A command of the start page (study choice, data choice).
    virtual void mainPageAction(qint32 idStudyCommand, qint32 idDataCommand) = 0;
    // A command link of the message center (page shown, command).
    virtual void messageCenterAction(qint32 nPageID, qint32 nCmdID) = 0;
};

// ---------------------------------------------------------------------------
// Every hosted view.

class IHostedView
{
public:
    virtual ~IHostedView() = default;

    virtual ViewTypeConstants viewKind() const = 0;
    // The widget shown in the view area. The main window takes it as its
    // child (and so owns it); the interface object must live as long as the
    // widget (be the widget, or belong to it).
    virtual QWidget *widget() = 0;
    // Where the view sends its events; null detaches it.
    virtual void setViewHost(IViewHost *host) = 0;
};

// Views whose control keeps stored properties (its design-time values): the
// main window hands each the values it keeps for it, by name, when it
// installs the view (InstalledViews.cpp); a name missing from the map takes
// the control's default.
class IStoredPropertiesView
{
public:
    virtual ~IStoredPropertiesView() = default;
    virtual void ReadProperties(const QVariantMap &bag) = 0;
};

// Views scrolled by the mouse wheel: the host hands them an arrow key
// (38 up, 40 down) with shift state 0.
class IKeyScrolledView
{
public:
    virtual ~IKeyScrolledView() = default;
    virtual void UserControl_KeyDown(qint32 keyCode, qint32 shift) = 0;
};

// Views that print their form.
class IPrintableView : public IHostedView
{
public:
    // True when the printed form reached the printer (a printer that refused
    // or a file that could not be written gives false).
    virtual bool PrintReport(QPrinter &printer) = 0;
};

// The nine views that share the current company (2, 3, 4, 5, 23, 24, 26, 27
// and 28). The dirty member is reached through hasDirtyMember / readDirty /
// writeDirty, which each kind's interface maps onto its own member
// (blnDirty or IsDirty); worksheets A and B have none.
class ICompanyView : public IPrintableView
{
public:
    // A copy or the very object, as the control keeps it, with the view's
    // judgement written in; never null (a new company when none was set).
    virtual ZRDCompanyPtr objCompany() = 0;
    virtual void setObjCompany(const ZRDCompanyPtr &company) = 0;

    virtual bool hasDirtyMember() const = 0;
    virtual bool readDirty() = 0;
    virtual void writeDirty(bool dirty) = 0;
};

// Display members that most views share with the settings.
class IViewDisplay
{
public:
    virtual ~IViewDisplay() = default;
    virtual void setDataColor(qint32 colour) = 0;
    virtual void setForeColor(qint32 colour) = 0;
    virtual void setUserMode(qint32 mode) = 0;
};

// ---------------------------------------------------------------------------
// 2: the check list.
class ICheckListView : public ICompanyView, public IKeyScrolledView, public IViewDisplay
{
public:
    ViewTypeConstants viewKind() const override { return ViewTypeConstants::vtCheckList; }
    virtual void setFontFactor(float factor) = 0;
    virtual void setStrPrintLogo(const QString &path) = 0;
    virtual void setStrLogo(const QString &path) = 0;
    virtual bool blnDirty() = 0;
    virtual void setBlnDirty(bool dirty) = 0;
    virtual void Clear() = 0;
    virtual void Refresh() = 0;
    virtual void setMarkSection(qint32 section) = 0; // 10 the conclusions, -1 none
    virtual void setStrUserInitials(const QString &initials) = 0;
    virtual void setShowCircles(bool show) = 0;
    virtual void setFractionPrice(bool fraction) = 0;
    virtual void setShowHighLight(bool show) = 0;
    virtual void setShowHeader(bool show) = 0;

    bool hasDirtyMember() const final { return true; }
    bool readDirty() final { return blnDirty(); }
    void writeDirty(bool dirty) final { setBlnDirty(dirty); }
};

// 3: the stock study graph.
class IGraphView : public ICompanyView, public IViewDisplay
{
public:
    ViewTypeConstants viewKind() const override { return ViewTypeConstants::vtGraph; }
    virtual void setStrPrintLogo(const QString &path) = 0;
    virtual void setStrLogo(const QString &path) = 0;
    virtual void setEnumDefaultMethod(qint32 method) = 0; // 0 mid point, 1 least squares
    virtual qint32 ZoneType() = 0;                        // 0 thirds, 1 25/50/25
    virtual void setZoneType(qint32 zoneType) = 0;
    virtual bool blnDirty() = 0;
    virtual void setBlnDirty(bool dirty) = 0;
    virtual void Clear() = 0;
    virtual void Draw() = 0;
    virtual void setAutoRedraw(bool autoRedraw) = 0;
    virtual void setComputerProjection(bool computer) = 0;

    virtual bool PlotRevenue() = 0;
    virtual void setPlotRevenue(bool value) = 0;
    virtual bool ShowTrendRev() = 0;
    virtual void setShowTrendRev(bool value) = 0;
    virtual bool ShowProjRev() = 0;
    virtual void setShowProjRev(bool value) = 0;
    virtual bool PlotEPS() = 0;
    virtual void setPlotEPS(bool value) = 0;
    virtual bool ShowTrendEPS() = 0;
    virtual void setShowTrendEPS(bool value) = 0;
    virtual bool ShowProjEPS() = 0;
    virtual void setShowProjEPS(bool value) = 0;
    virtual bool PlotPrice() = 0;
    virtual void setPlotPrice(bool value) = 0;
    virtual bool PlotQuarter() = 0;
    virtual void setPlotQuarter(bool value) = 0;
    virtual bool RecentQFigures() = 0;
    virtual void setRecentQFigures(bool value) = 0;
    virtual bool FractionPrice() = 0;
    virtual void setFractionPrice(bool value) = 0;
    virtual bool ShowZone() = 0;
    virtual void setShowZone(bool value) = 0;

    virtual void setStrUserInitials(const QString &initials) = 0;
    virtual void setShowHeader(bool show) = 0;
    virtual void setShowCircles(bool show) = 0;
    virtual void setOptimizeScale(bool optimize) = 0;
    virtual void setShowHighlight(bool show) = 0;
    virtual void setPlotPreTax(bool plot) = 0;

    // What the guide and the assistant read and set: the growth rates of the
    // trend and projection lines as drawn (fractions), the red frame of the
    // beginner's guide, the point on a projection line (2 EPS, 3 sales, in
    // the view's twips) and the alert rings (an AssistantObjectType, a
    // colour value, a width; a negative item switches every ring off).
    virtual float sngEPSHistGr() = 0;
    virtual float sngRevHistGr() = 0;
    virtual float sngEPSProjGr() = 0;
    virtual float sngRevProjGr() = 0;
    virtual void setShowMarkSection(bool show) = 0;
    virtual void ProjLineLoc(qint32 enumObject, float &sngX, float &sngY) = 0;
    virtual void CircleOn(qint32 enumObject, qint32 enumColor, float sngWidth) = 0;
    virtual void CircleOff(qint32 enumObject) = 0;
    virtual void DrawCircle() = 0;

    bool hasDirtyMember() const final { return true; }
    bool readDirty() final { return blnDirty(); }
    void writeDirty(bool dirty) final { setBlnDirty(dirty); }
};

// 4: the stock study analysis.
class IAnalysisView : public ICompanyView, public IKeyScrolledView, public IViewDisplay
{
public:
    ViewTypeConstants viewKind() const override { return ViewTypeConstants::vtAnalysis; }
    virtual void setFontFactor(float factor) = 0;
    virtual qint32 ZoneType() = 0;
    virtual void setZoneType(qint32 zoneType) = 0;
    virtual void setUseBookValue(bool value) = 0;
    virtual void setUseTaxRate(bool value) = 0;
    virtual bool blnDirty() = 0;
    virtual void setBlnDirty(bool dirty) = 0;
    virtual qint32 UserMode() = 0;
    virtual void setFractionPrice(bool value) = 0;
    virtual void setShowCircles(bool show) = 0;
    virtual void setShowHighlight(bool show) = 0;
    virtual void setPart3Extras(bool show) = 0;
    virtual void setBlnSimpleLowPrice(bool value) = 0;
    virtual void Clear() = 0;
    virtual void Draw() = 0;
    virtual void Refresh() = 0;
    virtual void DrawCircle() = 0;
    virtual void setMarkSection(qint32 section) = 0; // -1 none, 0 the first, 11 the last
    // What the assistant reads and points at: the relative value, the price
    // appreciation of 4E as a yearly rate, the rings it puts around items
    // (an AnalysisObjectType, a colour value, a line width in pixels) and
    // where an item lies in the view's twips (sngX stays as passed for
    // most items).
    virtual float sngRV() = 0;
    virtual float sngPriceApp() = 0;
    virtual void CircleOn(qint32 enumObject, qint32 enumColor, float sngWidth) = 0;
    virtual void CircleOff(qint32 enumObject) = 0;
    virtual void ObjectLocation(qint32 enumSection, float &sngX, float &sngY) = 0;
    // The figures the assistant's advice weighs, as last computed: the
    // selected high P/E, high and low prices, the yield, payout and total
    // return (fractions) and the upside/downside ratio; and the trend words
    // the guide's pages set on part 2.
    virtual float sngSelHighPE() = 0;
    virtual float sngSelHighPrice() = 0;
    virtual float sngSelLowPrice() = 0;
    virtual float sngDivYield() = 0;
    virtual float sngAvgPayout() = 0;
    virtual float sngUpDownRatio() = 0;
    virtual float sngTotalReturn() = 0;
    virtual void setStrTrendPTI(const QString &word) = 0;
    virtual void setStrTrendROE(const QString &word) = 0;

    bool hasDirtyMember() const final { return true; }
    bool readDirty() final { return blnDirty(); }
    void writeDirty(bool dirty) final { setBlnDirty(dirty); }
};

// 5: the stock study report.
class IStockReportView : public ICompanyView, public IKeyScrolledView, public IViewDisplay
{
public:
    ViewTypeConstants viewKind() const override { return ViewTypeConstants::vtStockReport; }
    virtual bool IsDirty() = 0;
    virtual void setIsDirty(bool dirty) = 0;
    virtual void Refresh() = 0;
    virtual void setHighlightSection(qint32 section) = 0; // 8 the last, -1 none
    virtual void setZoning(qint32 zoneType) = 0;
    virtual void setFractionPrice(bool value) = 0;
    virtual void setShowCircles(bool show) = 0;
    virtual void setShowHighLight(bool show) = 0;

    bool hasDirtyMember() const final { return true; }
    bool readDirty() final { return IsDirty(); }
    void writeDirty(bool dirty) final { setIsDirty(dirty); }
};

// 7: the start page.
class IMainPageView : public IHostedView
{
public:
    ViewTypeConstants viewKind() const override { return ViewTypeConstants::vtMainPage; }
    virtual void setBackColor(qint32 colour) = 0;
    virtual void setBackgroundImage(const QPixmap &picture) = 0;
    // The data choice the open dialog starts on (121 data file, 123 online).
    virtual qint32 DefaultDataChoice() = 0;
};

// 8: the comparison guide (its own document; never the current company).
class IComparisonView : public IPrintableView, public IKeyScrolledView, public IViewDisplay
{
public:
    ViewTypeConstants viewKind() const override { return ViewTypeConstants::vtComparison; }
    virtual void setStrPrintLogo(const QString &path) = 0;
    virtual void setStrLogo(const QString &path) = 0;
    virtual void setZoneType(qint32 zoneType) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setMarkSection(qint32 section) = 0; // -1 none, 0 to 4
    // Shows or hides the section frame; the marked section stays.
    virtual void setShowSection(bool show) = 0;
    virtual void Refresh() = 0;
    virtual void setUserInitials(const QString &initials) = 0;
    virtual void setShowHeader(bool show) = 0;

    // The open comparison document hands the sheet its record and
    // companies (Clear, setMarkSection(-1), setObjCompare, setVntCompanies,
    // then CompileData for a new comparison, then Refresh).
    virtual void Clear() = 0;
    virtual void setObjCompare(const ZRDComparePtr &record) = 0;
    // The same record with the sheet's preparer, free fields, figures and
    // marks written in.
    virtual ZRDComparePtr objCompare() = 0;
    // One slot per compared company in column order; a slot may be null
    // (a company that did not load).
    virtual void setVntCompanies(const QVector<ZRDCompanyPtr> &companies) = 0;
    // Lines and automatic best-value marks computed afresh.
    virtual void CompileData() = 0;
    virtual void Draw() = 0;
    virtual bool blnDirty() = 0;
    virtual void setBlnDirty(bool dirty) = 0;
};

// The portfolio sheets (23, 24, 26, 27, 28) share their frame members.
class IPortfolioSheetView : public ICompanyView, public IViewDisplay
{
public:
    virtual void setPrintLogoImage(const QString &path) = 0;
    virtual void setDisplayLogoImage(const QString &path) = 0;
    virtual void setBlnResetScrollBar(bool reset) = 0;
    virtual void setShowSectionOutline(bool show) = 0;
    virtual void setMaxEnabledSection(qint32 section) = 0;
    virtual void Draw() = 0;
    virtual void setPreparedBy(const QString &name) = 0;
    virtual void setShowCircles(bool show) = 0;
    virtual void setShowHighlight(bool show) = 0;
};

// 23: the portfolio guide report.
class IFYNReportView : public IPortfolioSheetView, public IKeyScrolledView
{
public:
    ViewTypeConstants viewKind() const override { return ViewTypeConstants::vtFYNReport; }
    virtual bool IsDirty() = 0;
    virtual void setIsDirty(bool dirty) = 0;
    virtual qint32 ZoneType() = 0;
    virtual void setZoneType(qint32 zoneType) = 0;
    virtual qint32 HighPEGuideCalcMethod() = 0;
    virtual void setHighPEGuideCalcMethod(qint32 method) = 0;
    virtual void setHighlightSection(qint32 section) = 0;
    virtual void CheckAssistantData() = 0;
    virtual void setFractionPrice(bool value) = 0;
    virtual void setShowHeader(bool show) = 0;

    bool hasDirtyMember() const final { return true; }
    bool readDirty() final { return IsDirty(); }
    void writeDirty(bool dirty) final { setIsDirty(dirty); }
};

// 24: the portfolio guide graph.
class IFYNGraphView : public IPortfolioSheetView
{
public:
    ViewTypeConstants viewKind() const override { return ViewTypeConstants::vtFYNGraph; }
    virtual bool IsDirty() = 0;
    virtual void setIsDirty(bool dirty) = 0;
    virtual void setHighPEGuideCalcMethod(qint32 method) = 0;
    virtual void setDisplayPlot(qint32 plots) = 0; // bit set, 32 all
    virtual void setPlotZoneStyle(qint32 style) = 0;
    virtual void CheckAssistantData() = 0;
    virtual void setFractionPrice(bool value) = 0;

    bool hasDirtyMember() const final { return true; }
    bool readDirty() final { return IsDirty(); }
    void writeDirty(bool dirty) final { setIsDirty(dirty); }
};

// 26 and 27: review worksheets A and B; they have no dirty member.
class IDOLMWorksheetView : public IPortfolioSheetView, public IKeyScrolledView
{
public:
    virtual void CheckAssistantData() = 0;
    virtual void setFractionPrice(bool value) = 0;
    virtual void setShowHeader(bool show) = 0;

    bool hasDirtyMember() const final { return false; }
    bool readDirty() final { return false; }
    void writeDirty(bool) final {}
};

class IDOLMAView : public IDOLMWorksheetView
{
public:
    ViewTypeConstants viewKind() const override { return ViewTypeConstants::vtDOLMA; }
};

class IDOLMBView : public IDOLMWorksheetView
{
public:
    ViewTypeConstants viewKind() const override { return ViewTypeConstants::vtDOLMB; }
};

// 28: the review graph.
class IDOLMGraphView : public IPortfolioSheetView
{
public:
    ViewTypeConstants viewKind() const override { return ViewTypeConstants::vtDOLMGraph; }
    virtual bool IsDirty() = 0;
    virtual void setIsDirty(bool dirty) = 0;
    virtual void setShowHeader(bool show) = 0;
    virtual void setPlotTrendLine(bool plot) = 0;

    bool hasDirtyMember() const final { return true; }
    bool readDirty() final { return IsDirty(); }
    void writeDirty(bool dirty) final { setIsDirty(dirty); }
};

// 29: the review summary report (its own document; never the current
// company).
class IDOLMReportView : public IPrintableView, public IKeyScrolledView, public IViewDisplay
{
public:
    ViewTypeConstants viewKind() const override { return ViewTypeConstants::vtDOLMReport; }
    virtual void setPrintLogoImage(const QString &path) = 0;
    virtual void setDisplayLogoImage(const QString &path) = 0;
    virtual qint32 GridShadeColor() = 0;
    virtual void setGridShadeColor(qint32 colour) = 0;
    virtual void setTempShadeColor(qint32 colour) = 0;
    virtual void setCurrentSection(qint32 section) = 0; // 1 the first
    virtual void Draw() = 0;
    virtual void setPreparedBy(const QString &name) = 0;
    virtual void setShowHeader(bool show) = 0;
    virtual void setShowHighlight(bool show) = 0;

    // The open review report document hands the report its rows (one per
    // company, a slot may be null) and its name.
    virtual void setVntCompanies(const QVector<ZRDCompanyPtr> &companies) = 0;
    virtual void setTitle(const QString &title) = 0;
    virtual void CheckAssistantData() = 0;
};

// ---------------------------------------------------------------------------
// What the beginner's guide and the assistant ask of a view beyond its
// kind's members. A view that does not offer one is passed over.

// Views whose items the assistant rings (the check list): an item's ring
// on (a colour value, a width) or off.
class IAlertCircleView
{
public:
    virtual ~IAlertCircleView() = default;
    virtual void CircleOn(qint32 enumObject, qint32 enumColor, float sngWidth) = 0;
    virtual void CircleOff(qint32 enumObject) = 0;
};

// Sheets of numbered sections the guide walks through (the portfolio guide's
// report and graph, the review worksheets, graph and summary): scroll to a
// section, outline one highlight area (each sheet's "none" value hides it),
// the outline of the section and the highest section drawn enabled.
class IGuidedSheet
{
public:
    virtual ~IGuidedSheet() = default;
    virtual void GotoSection(qint32 section) = 0;
    virtual void setHighlightSection(qint32 highlight) = 0;
    virtual void setShowSectionOutline(bool show) = 0;
    virtual void setMaxEnabledSection(qint32 section) = 0;
};

// The portfolio guide graph's plots as a bit set (1 price line, 2 P/E line,
// 4 price zone, 8 P/E zone, 16 relative value), which the guide adds to.
class IPlotChoiceView
{
public:
    virtual ~IPlotChoiceView() = default;
    virtual qint32 DisplayPlot() = 0;
};

// ---------------------------------------------------------------------------
// The message center of the left panel (not a view).
class IMessageCenter
{
public:
    virtual ~IMessageCenter() = default;
    virtual QWidget *widget() = 0;
    virtual void setViewHost(IViewHost *host) = 0;

    virtual qint32 CurrentPage() = 0;
    // Shows the page; the page shown before becomes PreviousPage.
    virtual void setCurrentPage(qint32 page) = 0;
    virtual qint32 PreviousPage() = 0;
    virtual void MoveNext() = 0;
    virtual void MovePrevious() = 0;
    virtual qint32 GetHelpIDFromPageID(qint32 nPageID) = 0; // page + 18100
    virtual void setHighPEGuideCalcMethod(qint32 method) = 0;
    virtual void setObjCompanyData(const ZRDCompanyPtr &company) = 0;
    virtual void Refresh() = 0;
    virtual void Clear() = 0;
};
