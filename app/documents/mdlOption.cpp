/*
 * Pushes the stored display settings into the installed views, one view kind at a time. A routine
 * finds its view through the lookup, uses the number of the view's kind to ask the settings for
 * that view's own colours and header switch, and writes the values through the view's interface.
 * The analysis and FYN report routines take the zone type from the graph view instead of the
 * settings, so ApplyGraphOptions has to run before them if a changed zone is to reach them. The
 * new-company defaults stand apart: they need no view and work directly on the company passed in.
 */
#include "mdlOption.h"

#include "ZRDCompany.h"
#include "ZRDRegistry.h"

// The settings are held by reference and must outlive this object. Both lookups are kept and
// called again on each use, so a view installed later is found without building a new mdlOption.
// Either lookup may be empty.
mdlOption::mdlOption(ZRDRegistry &settings, ViewLookup views, MessageCenterLookup messageCenter)
    : m_settings(settings), m_views(std::move(views)), m_messageCenter(std::move(messageCenter))
{
}

// Gives null in three cases: no lookup was supplied, the lookup found no view of that kind, or the
// view found does not implement T. Callers therefore need just one null test before they write.
template <typename T>
T *mdlOption::view(ViewTypeConstants kind) const
{
    return m_views ? dynamic_cast<T *>(m_views(kind)) : nullptr;
}

// The numbers are 0x00BBGGRR, so red is the lowest byte. 32768 is 0x008000, a green of 128;
// 1317035 is 0x1418AB, blue 20, green 24 and red 171, a dark red; 16711680 is 0xFF0000, pure blue.
// A kind without a case of its own gets the blue.
qint32 mdlOption::DefaultBackColor(ViewTypeConstants kind)
{
    switch (kind) {
    case ViewTypeConstants::vtCheckList:
        return 8; // practically black, but not 0
    case ViewTypeConstants::vtGraph:
    case ViewTypeConstants::vtAnalysis:
        return 32768;
    case ViewTypeConstants::vtComparison:
    case ViewTypeConstants::vtDOLMReport:
        return 1317035;
    default:
        return 16711680;
    }
}

void mdlOption::ApplyCheckListOptions()
{
    auto *v = view<ICheckListView>(ViewTypeConstants::vtCheckList);
    if (!v)
        return;
    const qint32 k = toInt(ViewTypeConstants::vtCheckList);
    v->setStrUserInitials(m_settings.UserInitials());
    // The mode first: a beginner's check list refuses fractions and hidden
    // rings, so the choices are set under the mode they will be used in.
    v->setUserMode(m_settings.UserMode());
    v->setShowCircles(m_settings.ShowAlert());
    v->setFractionPrice(m_settings.FractionPrice());
    v->setShowHighLight(m_settings.ShowHighlight());
    v->setShowHeader(m_settings.GetShowHeader(k));
    // The names cross over here and in the other routines: the stored fore colour becomes the
    // view's data colour, while the stored back colour becomes its ForeColor, the colour of the
    // captions. Swapping them to match the names would exchange the two colours on screen.
    v->setDataColor(m_settings.GetForeColor(k));
    v->setForeColor(m_settings.GetBackColor(k, DefaultBackColor(ViewTypeConstants::vtCheckList)));
}

void mdlOption::ApplyGraphOptions(bool blnFromPreferences)
{
    auto *v = view<IGraphView>(ViewTypeConstants::vtGraph);
    if (!v)
        return;
    const qint32 k = toInt(ViewTypeConstants::vtGraph);
    v->setStrUserInitials(m_settings.UserInitials());
    v->setShowHeader(m_settings.GetShowHeader(k));
    v->setShowCircles(m_settings.ShowAlert());
    v->setRecentQFigures(m_settings.ShowRecentQ());
    v->setShowZone(m_settings.ShowZone());
    v->setZoneType(m_settings.Zonning());
    v->setFractionPrice(m_settings.FractionPrice());
    // A constant, not a user setting: each call turns the optimized scale back on.
    v->setOptimizeScale(true);
    v->setShowHighlight(m_settings.ShowHighlight());
    v->setForeColor(m_settings.GetBackColor(k, DefaultBackColor(ViewTypeConstants::vtGraph)));
    v->setDataColor(m_settings.GetForeColor(k));
    v->setEnumDefaultMethod(m_settings.ProjectionMethod());
    // Written only on a call from the preferences. On other calls the view keeps the pre-tax
    // choice it already has.
    if (blnFromPreferences)
        v->setPlotPreTax(m_settings.ShowPTI());
    v->setUserMode(m_settings.UserMode());
}

void mdlOption::ApplyAnalysisOptions(bool blnFromPreferences)
{
    auto *v = view<IAnalysisView>(ViewTypeConstants::vtAnalysis);
    if (!v)
        return;
    const qint32 k = toInt(ViewTypeConstants::vtAnalysis);
    v->setShowCircles(m_settings.ShowAlert());
    // The zone type comes from the graph as it stands now, not from the settings. Without an
    // installed graph the analysis keeps its present zone type.
    if (auto *graph = view<IGraphView>(ViewTypeConstants::vtGraph))
        v->setZoneType(graph->ZoneType());
    v->setFractionPrice(m_settings.FractionPrice());
    v->setShowHighlight(m_settings.ShowHighlight());
    v->setDataColor(m_settings.GetForeColor(k));
    v->setForeColor(m_settings.GetBackColor(k, DefaultBackColor(ViewTypeConstants::vtAnalysis)));
    if (blnFromPreferences)
        v->setPart3Extras(m_settings.ShowPart3Extra());
    // Mode 0 overrules the preference: with the extras switched on in the settings and mode 0, the
    // lines above set them to true and this sets them to false again. In other modes a call that
    // is not from the preferences leaves the extras as they are.
    const qint32 level = m_settings.UserMode();
    if (level == 0)
        v->setPart3Extras(false);
    // The mode is written only when it differs, so an unchanged mode causes no call to
    // setUserMode.
    if (v->UserMode() != level)
        v->setUserMode(level);
}

void mdlOption::ApplyStockReportOptions()
{
    auto *v = view<IStockReportView>(ViewTypeConstants::vtStockReport);
    if (!v)
        return;
    const qint32 k = toInt(ViewTypeConstants::vtStockReport);
    // Read straight from the settings, so this view does not depend on the graph being installed
    // or already updated.
    v->setZoning(m_settings.Zonning());
    v->setDataColor(m_settings.GetForeColor(k));
    v->setForeColor(m_settings.GetBackColor(k, DefaultBackColor(ViewTypeConstants::vtStockReport)));
    // The user mode before the fraction switch: the beginner mode turns
    // fractions off, so set afterwards it would drop an experienced user's
    // fraction setting.
    v->setUserMode(m_settings.UserMode());
    v->setFractionPrice(m_settings.FractionPrice());
    v->setShowCircles(m_settings.ShowAlert());
    v->setShowHighLight(m_settings.ShowHighlight());
}

void mdlOption::ApplyComparisonOptions()
{
    auto *v = view<IComparisonView>(ViewTypeConstants::vtComparison);
    if (!v)
        return;
    const qint32 k = toInt(ViewTypeConstants::vtComparison);
    v->setUserInitials(m_settings.UserInitials());
    v->setShowHeader(m_settings.GetShowHeader(k));
    v->setDataColor(m_settings.GetForeColor(k));
    v->setForeColor(m_settings.GetBackColor(k, DefaultBackColor(ViewTypeConstants::vtComparison)));
    v->setZoneType(m_settings.Zonning());
    v->setUserMode(m_settings.UserMode());
}

void mdlOption::ApplyFYNReportOptions()
{
    auto *v = view<IFYNReportView>(ViewTypeConstants::vtFYNReport);
    // A block instead of an early return, because the message center below must get the guide
    // method even when the report view is not installed.
    if (v) {
        const qint32 k = toInt(ViewTypeConstants::vtFYNReport);
        v->setPreparedBy(m_settings.UserInitials());
        v->setDataColor(m_settings.GetForeColor(k));
        v->setForeColor(m_settings.GetBackColor(k, DefaultBackColor(ViewTypeConstants::vtFYNReport)));
        v->setFractionPrice(m_settings.FractionPrice());
        v->setShowCircles(m_settings.ShowAlert());
        v->setShowHighlight(m_settings.ShowHighlight());
        v->setShowHeader(m_settings.GetShowHeader(k));
        v->setHighPEGuideCalcMethod(m_settings.FYNHighPECalcMethod());
        // As in the analysis, the zone follows the graph view and stays untouched when there is no
        // graph.
        if (auto *graph = view<IGraphView>(ViewTypeConstants::vtGraph))
            v->setZoneType(graph->ZoneType());
        v->setUserMode(m_settings.UserMode());
    }
    // The message center's page figures use the same guide method.
    if (IMessageCenter *center = m_messageCenter ? m_messageCenter() : nullptr)
        center->setHighPEGuideCalcMethod(m_settings.FYNHighPECalcMethod());
}

void mdlOption::ApplyFYNGraphOptions()
{
    auto *v = view<IFYNGraphView>(ViewTypeConstants::vtFYNGraph);
    if (!v)
        return;
    const qint32 k = toInt(ViewTypeConstants::vtFYNGraph);
    v->setPreparedBy(m_settings.UserInitials());
    v->setDataColor(m_settings.GetForeColor(k));
    v->setForeColor(m_settings.GetBackColor(k, DefaultBackColor(ViewTypeConstants::vtFYNGraph)));
    v->setFractionPrice(m_settings.FractionPrice());
    v->setShowCircles(m_settings.ShowAlert());
    v->setShowHighlight(m_settings.ShowHighlight());
    v->setHighPEGuideCalcMethod(m_settings.FYNHighPECalcMethod());
    v->setPlotZoneStyle(m_settings.FYNGraphPlotZoneStyle());
    v->setUserMode(m_settings.UserMode());
}

// Shared by the two worksheets. The kind selects both the view and the settings entries, so each
// worksheet keeps its own colours and header switch. DefaultBackColor has no case for either, so
// both fall back to 16711680.
void mdlOption::applyWorksheetOptions(ViewTypeConstants kind)
{
    auto *v = view<IDOLMWorksheetView>(kind);
    if (!v)
        return;
    const qint32 k = toInt(kind);
    v->setPreparedBy(m_settings.UserInitials());
    v->setDataColor(m_settings.GetForeColor(k));
    v->setForeColor(m_settings.GetBackColor(k, DefaultBackColor(kind)));
    v->setFractionPrice(m_settings.FractionPrice());
    v->setShowCircles(m_settings.ShowAlert());
    v->setShowHighlight(m_settings.ShowHighlight());
    v->setShowHeader(m_settings.GetShowHeader(k));
    v->setUserMode(m_settings.UserMode());
}

void mdlOption::ApplyDOLMAOptions()
{
    applyWorksheetOptions(ViewTypeConstants::vtDOLMA);
}

void mdlOption::ApplyDOLMBOptions()
{
    applyWorksheetOptions(ViewTypeConstants::vtDOLMB);
}

void mdlOption::ApplyDOLMGraphOptions()
{
    auto *v = view<IDOLMGraphView>(ViewTypeConstants::vtDOLMGraph);
    if (!v)
        return;
    const qint32 k = toInt(ViewTypeConstants::vtDOLMGraph);
    v->setPreparedBy(m_settings.UserInitials());
    v->setDataColor(m_settings.GetForeColor(k));
    v->setForeColor(m_settings.GetBackColor(k, DefaultBackColor(ViewTypeConstants::vtDOLMGraph)));
    v->setShowCircles(m_settings.ShowAlert());
    v->setShowHighlight(m_settings.ShowHighlight());
    v->setShowHeader(m_settings.GetShowHeader(k));
    v->setUserMode(m_settings.UserMode());
    v->setPlotTrendLine(m_settings.DOLMGraphicsPlotTrendLines());
}

// The alert circles and the fraction switch are not passed on here, so a change to those settings
// does not reach this view through this routine.
void mdlOption::ApplyDOLMReportOptions()
{
    auto *v = view<IDOLMReportView>(ViewTypeConstants::vtDOLMReport);
    if (!v)
        return;
    const qint32 k = toInt(ViewTypeConstants::vtDOLMReport);
    v->setPreparedBy(m_settings.UserInitials());
    v->setShowHeader(m_settings.GetShowHeader(k));
    v->setDataColor(m_settings.GetForeColor(k));
    v->setForeColor(m_settings.GetBackColor(k, DefaultBackColor(ViewTypeConstants::vtDOLMReport)));
    v->setShowHighlight(m_settings.ShowHighlight());
    v->setUserMode(m_settings.UserMode());
}

void mdlOption::SetNewCompanyDefaults(ZRDRegistry &settings, ZRDCompany *company)
{
    if (!company)
        return;
    company->strUpdatedPerson = settings.UserInitials();
    // An option object the company already has is changed in place, so whatever else shares it
    // sees the new values, and fields not assigned below keep theirs. A new object is made only
    // when there is none.
    ZRDOptionPtr option = company->vntOption ? company->vntOption : std::make_shared<ZRDOption>();
    option->blnDebt2Eq = settings.ShowDebt2Eq();
    option->blnPart3Extra = settings.ShowPart3Extra();
    option->blnEPSProjLine = false;
    option->blnRevProjLine = false;
    // In any mode other than 1 the projection method stays as the option object had it.
    if (settings.UserMode() == 1)
        option->intPEMethod = settings.ProjectionMethod();

    // Works on a copy without blanks, so "V L" is matched as "VL" while the company's own text
    // stays unchanged.
    QString source = company->strDataSource;
    source.remove(QLatin1Char(' '));
    // These are substring tests that ignore letter case, and the first match wins: a source
    // holding both "SP" and "VL" is handled here, with both flags false.
    if (source.contains(QLatin1String("S&P"), Qt::CaseInsensitive)
        || source.contains(QLatin1String("SP"), Qt::CaseInsensitive)) {
        option->blnTaxRate = false;
        option->blnBookVal = false;
    } else if (source.contains(QLatin1String("ValueLine"), Qt::CaseInsensitive)
               || source.contains(QLatin1String("VL"), Qt::CaseInsensitive)) {
        option->blnTaxRate = true;
        option->blnBookVal = true;
    } else {
        // An empty or unrecognized source ends here. Both flags are written in each branch, so no
        // value from an earlier source survives in a reused option object.
        option->blnTaxRate = false;
        option->blnBookVal = false;
    }
    // Needed for an option object made above; for an existing one it stores the same pointer
    // again.
    company->vntOption = option;
}
