/*
 * Carries a company's study into the graph and back out. Loading copies the company's figures,
 * options and judgement into the graph's data, its screen labels and the caption module; reading
 * out lays the graph's present state over a clone, so the held company is not written to. The
 * change test compares the graph with the held company field by field, which means that whatever
 * one direction copies, the other two places must treat alike. The dirty flag rests on that test,
 * and lowering it makes the present state the new baseline. While a company is being loaded, a
 * busy flag keeps caption changes from reaching the host.
 */
#include "GraphController.h"

#include "ProjectionLines.h"
#include "ZRDCloneCompany.h"
#include "mdlKDFMisc.h"
#include "zrdValue.h"
#include "SafeDivide.h"
#include "VB.h"

#include <cmath>

GraphController::GraphController()
{
    // The callback holds this object's address, so the controller must stay where it is for as
    // long as the module can call it.
    module.captionChanged = [this](int circle) { onCaptionChanged(circle); };
}

void GraphController::notify(const char *name)
{
    if (propertyChanged)
        propertyChanged(QString::fromLatin1(name));
}

void GraphController::onCaptionChanged(int circle)
{
    if (circle == 2 || circle == 3) {
        // The two estimate labels share the width of the wider one.
        const float w = std::max(screen.eps.estGrowth.width, screen.sales.estGrowth.width);
        screen.eps.estGrowth.width = screen.sales.estGrowth.width = w;
    }
    // The host hears only of changes made on a drawn graph outside a load; captions set while a
    // company comes in are not reported as edits.
    if (!m_busy && !m_notDrawn && circleChange)
        circleChange(circle);
}

// ---------------------------------------------------------------------------
// Company in

void GraphController::setObjCompany(const ZRDCompanyPtr &company)
{
    // Stays up until the function returns, by the early exit too.
    BusyGuard busy(m_busy);
    // The pointer is shared, not copied: the company held is the caller's own object until a new
    // baseline replaces it.
    m_company = company;
    // With no company the graph keeps the data it had.
    if (!company)
        return;
    ZRDCompany &c = *company;
    GraphData &d = data;

    d.strSymbol = c.strSymbol;
    d.sngHistEPSGr = c.sngEPSHistGrowth;
    d.sngHistRevGr = c.sngRevHistGrowth;
    d.sngProjEPSGr = c.sngEPSProjGrRate;
    d.sngProjRevGr = c.sngRevProjGrRate;
    d.vntRevenueQ = c.vntQSales;
    d.vntPreTaxQ = c.vntQPTI;
    d.vntEPSQ = c.vntQEPS;
    d.vntRevenue = c.vntYSales;
    d.vntPreTax = c.vntYPTI;
    d.vntEPS = c.vntYEPS;
    d.vntHighPrice = c.vntYHigh;
    d.vntLowPrice = c.vntYLow;
    d.sngCurrentPrice = c.sngCurPrice;
    d.sngHighPrice52W = c.sngHighPrice52W;
    d.sngLowPrice52W = c.sngLowPrice52W;
    d.sngPrefStock = c.sngPrefStock;
    // The stated year wins over the date's year. If neither is usable, the year already in the
    // data stays.
    if (c.intLastFY > 0)
        d.intLastFullYear = c.intLastFY;
    else if (mdlKDFMisc::IsValidDate(c.datLastFY))
        d.intLastFullYear = c.datLastFY.date().year();

    d.sngTotalCapPercent = zrdValue().sngPercentTotalCap(company);
    d.sngDebt = c.sngTotalDebt;
    // Written into the company itself, not only into the graph's data. It stays 0 unless both
    // share counts are known.
    c.sngPotDilution = 0;
    if (c.sngACS != 0 && c.sngCSO != 0)
        c.sngPotDilution = float(mdlKDFMisc::SafeDivide(double(c.sngACS) - c.sngCSO, c.sngCSO));
    d.sngPotDilPercent = c.sngPotDilution;

    d.sngInstPercent = 0;
    if (c.vntOption) {
        // Holdings count in thousands and shares in powers of ten. Holdings of 5000 against 10
        // shares in unit 6 give 5,000,000 / 10,000,000 = 0.5.
        const double unit = std::pow(10.0, c.vntOption->intUnit);
        // The first share count is preferred, and the second steps in when it is 0. With both at 0
        // the division is skipped and the result stays 0.
        const float shares = c.sngACS != 0 ? c.sngACS : c.sngCSO;
        if (shares != 0)
            d.sngInstPercent = float(mdlKDFMisc::SafeDivide(double(c.sngInstHoldings) * 1000, unit * shares));
    }
    d.sngInsider = c.sngInsideOwnership * 100;
    d.sngCommOustanding = c.sngCSO;
    d.sngPrefOustanding = c.sngPSO;
    d.strIndustry = c.strIndustry;
    d.strExchange = c.strExchange;
    d.strDataSource = c.strDataSource;
    d.strUser = c.strUpdatedPerson;
    d.strCompany = c.strName;
    d.datFYYrEnd = c.datLastFY;
    d.datLatestQEnding = c.datLatestQEnding;
    d.datLatestQData = c.datLatestQData;
    d.datLastStudied = c.datLastStudied;

    // The zones only once the study's low and high price are both chosen;
    // until then there are none to draw or to colour the price by.
    float buy = 0, sell = 0;
    if (c.vntJAnalysis)
        module.compute().ChosenBuySellZone(c.vntJAnalysis->sngProjPriceLow, c.vntJAnalysis->sngEstHighPrice,
                                           ZRD_Enum::ZoneType(d.enumZoneOption), buy, sell);
    d.sngSellZone = sell;
    d.sngBuyZone = buy;

    const ZRDOptionPtr option = c.vntOption;
    const ZRDJGraphPtr judgement = c.vntJGraph;
    if (option) {
        d.strCurSymbol = option->strCurSymbol;
        d.intCompanyUnit = option->intUnit;
    }
    // Trimmed first, so a symbol made only of spaces also becomes the dollar sign.
    if (d.strCurSymbol.trimmed().isEmpty())
        d.strCurSymbol = QStringLiteral("$");
    if (option) {
        setPlotPrice(option->blnPricePlot);
        setPlotPreTax(option->blnPTIPlot);
        setPlotEPS(option->blnEPSPlot);
        setPlotRevenue(option->blnRevPlot);
        d.enumMethod = option->intPEMethod;
        setShowProjRev(option->blnRevProjLine);
        setShowProjEPS(option->blnEPSProjLine);
        setShowTrendRev(option->blnRevTrendLine);
        setShowTrendEPS(option->blnEPSTrendLine);
    }

    // The value captions in the unit the company shows its amounts in.
    module.sngUnitFactor = float(std::pow(10.0, 6 - d.intCompanyUnit));
    module.strUnitLetter = GraphModule::UnitLetter(d.intCompanyUnit);
    // An empty judgement stands in when the company has none, so the captions below need no null
    // test. It is a local of this function because the reference must not outlive it.
    const ZRDJGraph none;
    const ZRDJGraph &j = judgement ? *judgement : none;
    if (judgement) {
        d.objlblEPSMax = Point{j.sngEPSProjLabel1X, j.sngEPSProjLabel1Y};
        d.objlblRevMax = Point{j.sngRevProjLabel1X, j.sngRevProjLabel1Y};
        d.objlblProjEPS = Point{j.sngEPSProjLabel2X, j.sngEPSProjLabel2Y};
        d.objlblProjRev = Point{j.sngRevProjLabel2X, j.sngRevProjLabel2Y};
        d.objEPSLine.objPoint2 = Point{j.sngEPSTrendX2, j.sngEPSTrendY2};
        d.objEPSLine.objPoint1 = Point{j.sngEPSTrendX1, j.sngEPSTrendY1};
        d.objRevLine.objPoint2 = Point{j.sngRevTrendX2, j.sngRevTrendY2};
        d.objRevLine.objPoint1 = Point{j.sngRevTrendX1, j.sngRevTrendY1};
        // Only the heights of a projection are stored. Its ends stand at 9 and 14 across, the
        // values the change test uses.
        d.objProjEPSLine.objPoint1.Y = j.sngEPSProjY1;
        d.objProjEPSLine.objPoint2.Y = j.sngEPSProjY2;
        d.objProjRevLine.objPoint1.Y = j.sngRevProjY1;
        d.objProjRevLine.objPoint2.Y = j.sngRevProjY2;
    }
    auto caption = [&](ScreenLabel &label, Series s, float y, float factor) {
        // A stored height is the natural logarithm of the value over its factor. A height of 0
        // gives the factor itself; 0.5 with a factor of 2 gives about 3.30.
        const double v = std::exp(double(y)) * factor;
        label.value = v;
        module.setCaption(label, module.valueText(s, v, true));
    };
    caption(screen.sales.startValue, Series::Sales, j.sngRevProjY1, j.sngFactorRev);
    caption(screen.sales.endValue, Series::Sales, j.sngRevProjY2, j.sngFactorRev);
    caption(screen.eps.startValue, Series::EPS, j.sngEPSProjY1, j.sngFactorEPS);
    caption(screen.eps.endValue, Series::EPS, j.sngEPSProjY2, j.sngFactorEPS);
    if (judgement) {
        d.sngHighPriceFactor = j.sngFactorPrice52W;
        d.sngRevenueFactor = j.sngFactorRev;
        d.sngPreTaxFactor = j.sngFactorPTI;
        d.sngEPSFactor = j.sngFactorEPS;
    }

    // A series counts as having data once one year is above zero. Ten years of zeros or losses
    // count as none.
    d.blnRevData = d.blnEPSData = false;
    for (double v : c.vntYSales)
        d.blnRevData = d.blnRevData || v > 0;
    for (double v : c.vntYEPS)
        d.blnEPSData = d.blnEPSData || v > 0;
    // Strike element i marks year label 9 - i; a shorter list leaves the
    // older years unstruck.
    if (judgement) {
        for (int k = 0; k < 10; ++k)
            screen.yearStruck[k] = vb::at(j.vntStrike, 9 - k, false);
    }
}

// ---------------------------------------------------------------------------
// Company out

ZRDCompanyPtr GraphController::objCompany() const
{
    if (!m_company)
        return nullptr;
    const ZRDCompanyPtr copy = ZRDCloneCompany().CloneZRDCompany(*m_company);
    if (!copy)
        return nullptr;
    const GraphData &d = data;
    copy->sngEPSHistGrowth = d.sngHistEPSGr;
    copy->sngRevHistGrowth = d.sngHistRevGr;
    // A changed EPS projection makes the estimated high price stale. Only
    // the copy's own analysis record is reset: the held company is left as
    // it is, and the two never share a record.
    if (copy->sngEPSProjGrRate != 0 && d.sngProjEPSGr != 0
        && vb::formatSingle(copy->sngEPSProjGrRate, QStringLiteral("0.00"))
               != vb::formatSingle(d.sngProjEPSGr, QStringLiteral("0.00"))
        && copy->vntJAnalysis) {
        // The rates are compared as text with two decimals: 12.341 and 12.344 both read 12.34 and
        // keep the price, while 12.34 against 12.35 clears it. A rate of 0 on either side also
        // keeps it.
        copy->vntJAnalysis->sngEstHighPrice = 0;
    }
    // Must follow the comparison above, which needs the company's old rate.
    copy->sngEPSProjGrRate = d.sngProjEPSGr;
    copy->sngRevProjGrRate = d.sngProjRevGr;
    copy->sngPrefStock = d.sngPrefStock;

    if (ZRDOption *o = copy->vntOption.get()) {
        o->blnPricePlot = d.blnPlotPrice;
        o->blnEPSPlot = d.blnPlotEPS;
        o->blnRevPlot = d.blnPlotRevenue;
        o->blnRevTrendLine = d.blnTrendRev;
        o->blnRevProjLine = d.blnProjRev;
        o->blnEPSTrendLine = d.blnTrendEPS;
        o->blnEPSProjLine = d.blnProjEPS;
        // In other user modes the clone keeps the company's own method and pre-tax setting. The
        // change test has the same condition; were the two to differ, a setting that is never
        // saved could keep the graph dirty.
        if (d.enumUserMode == 1) {
            o->intPEMethod = d.enumMethod;
            o->blnPTIPlot = d.blnPlotPreTax;
        }
    }
    const float startY = d.objProjEPSLine.objPoint1.Y;
    // The same conversion as for the captions. A start height of 0 or below leaves the stored
    // start value alone.
    if (startY > 0 && copy->vntJPrefProc)
        copy->vntJPrefProc->sngStartEPS = float(std::exp(double(startY)) * d.sngEPSFactor);

    if (ZRDJGraph *j = copy->vntJGraph.get()) {
        j->sngEPSProjLabel1X = d.objlblEPSMax.X;
        j->sngEPSProjLabel1Y = d.objlblEPSMax.Y;
        j->sngRevProjLabel1Y = d.objlblRevMax.Y;
        j->sngRevProjLabel1X = d.objlblRevMax.X;
        j->sngEPSProjLabel2Y = d.objlblProjEPS.Y;
        j->sngEPSProjLabel2X = d.objlblProjEPS.X;
        j->sngRevProjLabel2Y = d.objlblProjRev.Y;
        j->sngRevProjLabel2X = d.objlblProjRev.X;
        j->sngEPSTrendY2 = d.objEPSLine.objPoint2.Y;
        j->sngEPSTrendX2 = d.objEPSLine.objPoint2.X;
        j->sngEPSTrendY1 = d.objEPSLine.objPoint1.Y;
        j->sngEPSTrendX1 = d.objEPSLine.objPoint1.X;
        j->sngRevTrendY2 = d.objRevLine.objPoint2.Y;
        j->sngRevTrendX2 = d.objRevLine.objPoint2.X;
        j->sngRevTrendY1 = d.objRevLine.objPoint1.Y;
        j->sngRevTrendX1 = d.objRevLine.objPoint1.X;
        j->sngEPSProjY1 = d.objProjEPSLine.objPoint1.Y;
        j->sngEPSProjY2 = d.objProjEPSLine.objPoint2.Y;
        j->sngRevProjY1 = d.objProjRevLine.objPoint1.Y;
        j->sngRevProjY2 = d.objProjRevLine.objPoint2.Y;
        j->sngFactorPrice52W = d.sngHighPriceFactor;
        j->sngFactorRev = d.sngRevenueFactor;
        j->sngFactorPTI = d.sngPreTaxFactor;
        j->sngFactorEPS = d.sngEPSFactor;
        // Ten elements are written whatever length the company's list had, in the reverse order
        // that loading reads: label 0 goes to element 9.
        QVector<bool> strike(10, false);
        for (int k = 0; k < 10; ++k)
            strike[9 - k] = screen.yearStruck[k];
        j->vntStrike = strike;
    }
    return copy;
}

bool GraphController::IsGraphChanged(const ZRDCompany *company) const
{
    // Without a record to compare with, the graph counts as changed.
    if (!company || !company->vntOption || !company->vntJGraph)
        return true;
    const GraphData &d = data;
    const ZRDOption &o = *company->vntOption;
    if (d.blnPlotPrice != o.blnPricePlot || d.blnPlotEPS != o.blnEPSPlot || d.blnPlotRevenue != o.blnRevPlot
        || d.blnTrendRev != o.blnRevTrendLine || d.blnProjRev != o.blnRevProjLine
        || d.blnTrendEPS != o.blnEPSTrendLine || d.blnProjEPS != o.blnEPSProjLine)
        return true;
    if (d.enumUserMode == 1 && (d.enumMethod != o.intPEMethod || d.blnPlotPreTax != o.blnPTIPlot))
        return true;
    // Exact comparisons of singles: a label moved by the smallest step a
    // single can take counts as a change.
    const ZRDJGraph &j = *company->vntJGraph;
    // The two arrays are matched by position, so they must list the same fields in the same order;
    // a new field goes into both.
    const float mine[] = {
        d.objlblEPSMax.X, d.objlblEPSMax.Y, d.objlblRevMax.Y, d.objlblRevMax.X,
        d.objlblProjEPS.Y, d.objlblProjEPS.X, d.objlblProjRev.Y, d.objlblProjRev.X,
    };
    const float stored[] = {
        j.sngEPSProjLabel1X, j.sngEPSProjLabel1Y, j.sngRevProjLabel1Y, j.sngRevProjLabel1X,
        j.sngEPSProjLabel2Y, j.sngEPSProjLabel2X, j.sngRevProjLabel2Y, j.sngRevProjLabel2X,
    };
    for (size_t i = 0; i < std::size(mine); ++i)
        if (mine[i] != stored[i])
            return true;

    // A line stands as stored, or, where the company holds it placed anew,
    // where the graph places it by the rule every reader of the study
    // follows: showing what the company already holds is no change.
    using ProjectionLines::Line;
    using ProjectionLines::PaperLine;
    auto same = [](const PaperLine &a, const PaperLine &b) {
        return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
    };
    auto of = [](const UserLine &l) { return PaperLine{l.objPoint1.X, l.objPoint1.Y, l.objPoint2.X, l.objPoint2.Y}; };
    // The ends across are set to the same 9 and 14 on both sides, so in effect only the heights
    // are compared.
    auto heights = [](const UserLine &l) { return PaperLine{9, l.objPoint1.Y, 14, l.objPoint2.Y}; };
    const struct
    {
        Line line;
        const UserLine &trend, &projection;
        PaperLine storedTrend, storedProjection;
    } lines[] = {
        {Line::EPS, d.objEPSLine, d.objProjEPSLine, {j.sngEPSTrendX1, j.sngEPSTrendY1, j.sngEPSTrendX2, j.sngEPSTrendY2},
         {9, j.sngEPSProjY1, 14, j.sngEPSProjY2}},
        {Line::Sales, d.objRevLine, d.objProjRevLine, {j.sngRevTrendX1, j.sngRevTrendY1, j.sngRevTrendX2, j.sngRevTrendY2},
         {9, j.sngRevProjY1, 14, j.sngRevProjY2}},
    };
    for (const auto &l : lines) {
        const bool trendAsStored = same(of(l.trend), l.storedTrend);
        const bool projectionAsStored = same(heights(l.projection), l.storedProjection);
        // The placing is worked out only for a line that differs from what is stored.
        if (trendAsStored && projectionAsStored)
            continue;
        const ProjectionLines::Placing placing = ProjectionLines::PlacingOf(*company, l.line);
        // A trend that differs from the stored one is a change if the company's trend is kept.
        // Otherwise it is a change only if it also differs from where the rule places it.
        if (!trendAsStored && (ProjectionLines::TrendKept(*company, l.line) || !same(of(l.trend), placing.trend)))
            return true;
        // The same for the projection: if the rule places none, any departure from the stored
        // heights is a change.
        if (!projectionAsStored && (!placing.projectionPlaced || !same(heights(l.projection), placing.projection)))
            return true;
    }

    const float factors[] = {d.sngHighPriceFactor, d.sngRevenueFactor, d.sngPreTaxFactor, d.sngEPSFactor};
    const float storedFactors[] = {j.sngFactorPrice52W, j.sngFactorRev, j.sngFactorPTI, j.sngFactorEPS};
    for (size_t i = 0; i < std::size(factors); ++i)
        if (factors[i] != storedFactors[i])
            return true;
    // Also guards the loop below, which reads up to element 9. Loading accepts a shorter list, so
    // such a company counts as changed until a new baseline stores ten elements.
    if (j.vntStrike.size() < 10)
        return true;
    for (int k = 0; k < 10; ++k)
        if (screen.yearStruck[k] != j.vntStrike[9 - k])
            return true;
    return false;
}

bool GraphController::blnDirty()
{
    // Once true, the answer stays true without a further comparison, even if the graph is put back
    // as it was. Only lowering the flag makes it compare again.
    if (!m_dirty)
        m_dirty = IsGraphChanged(m_company.get());
    return m_dirty;
}

void GraphController::setBlnDirty(bool dirty)
{
    m_dirty = dirty;
    // A new baseline: the graph's present state, in a copy of its own.
    if (!dirty && m_company)
        m_company = objCompany();
}
