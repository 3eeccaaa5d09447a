// Computed defaults of a company study: the scale factors of the graph's
// curves, the revenue and EPS trend and projection lines with their labels,
// the fitted growth rates, the common dividend and the potential dilution.
// A judgement already made (a member that is not 0) stays, except the
// scale factors of EPS, pre-tax income and price, which are always
// recomputed.

#include "zrdLoader.h"

#include "SafeDivide.h"
#include "ZRDCompany.h"
#include "ZRDFactory.h"
#include "zrdCompute.h"
#include "zrdValue.h"

namespace {

void fill(float &member, float value)
{
    if (member == 0.0f)
        member = value;
}

struct GrowthLine
{
    float projGr = 0, histGr = 0, r2 = 0, project = 0, current = 0;
    float endLabelY = 0, endLabelX = 0, projLabelY = 0, projLabelX = 0;
    float projLnY1 = 0, projLnY2 = 0;
    float trendLnX1 = 0, trendLnY1 = 0, trendLnX2 = 0, trendLnY2 = 0;
};

GrowthLine growthLine(const zrdCompute &compute, float factor, ZRD_Enum::SeriesSource source,
                      const QVector<double> &data)
{
    GrowthLine g;
    compute.DefaultGrowthLine(factor, source, data, g.projGr, g.histGr, g.r2, g.project, g.current, g.endLabelY,
                              g.endLabelX, g.projLabelY, g.projLabelX, g.projLnY1, g.projLnY2, g.trendLnX1,
                              g.trendLnY1, g.trendLnX2, g.trendLnY2);
    return g;
}

} // namespace

void zrdLoader::ComputeDefaults(ZRDCompany &objCompany)
{
    // The sibling edition computes with its own components; where they are
    // not installed nothing changes.
    const bool sibling = ProgramPlatform() == 1;
    std::shared_ptr<zrdCompute> compute =
        sibling ? ZRDFactory::instance().create<zrdCompute>(QStringLiteral("IZRD_QXP_Compute.ZRDCompute"))
                : std::make_shared<zrdCompute>();
    if (!compute)
        return;

    // Without a graph record the lines have nowhere to go; the company's own
    // members are still filled.
    ZRDJGraph scratch;
    ZRDJGraph &g = objCompany.vntJGraph ? *objCompany.vntJGraph : scratch;

    using Source = ZRD_Enum::SeriesSource;
    float factor = compute->sngNormalize(objCompany.vntYSales, Source::Sales, true);
    fill(g.sngFactorRev, factor);
    // The line is fitted with the factor just computed, also where an older
    // factor stays on the graph.
    GrowthLine line = growthLine(*compute, factor, Source::Sales, objCompany.vntYSales);
    fill(objCompany.sngRevHistGrowth, line.histGr);
    fill(objCompany.sngRevProjGrRate, line.projGr);
    fill(g.sngRevProjY1, line.projLnY1);
    fill(g.sngRevProjY2, line.projLnY2);
    fill(g.sngRevProjLabel1X, line.endLabelX);
    fill(g.sngRevProjLabel1Y, line.endLabelY);
    fill(g.sngRevProjLabel2X, line.projLabelX);
    fill(g.sngRevProjLabel2Y, line.projLabelY);
    fill(g.sngRevTrendX1, line.trendLnX1);
    fill(g.sngRevTrendY1, line.trendLnY1);
    fill(g.sngRevTrendX2, line.trendLnX2);
    fill(g.sngRevTrendY2, line.trendLnY2);

    factor = compute->sngNormalize(objCompany.vntYEPS, Source::EPS, true);
    g.sngFactorEPS = factor;
    line = growthLine(*compute, factor, Source::EPS, objCompany.vntYEPS);
    fill(objCompany.sngEPSHistGrowth, line.histGr);
    fill(objCompany.sngEPSProjGrRate, line.projGr);
    fill(objCompany.sngEPSHist5YrGrR2, line.r2);
    fill(g.sngEPSProjY1, line.projLnY1);
    fill(g.sngEPSProjY2, line.projLnY2);
    fill(g.sngEPSProjLabel1Y, line.endLabelY);
    fill(g.sngEPSProjLabel1X, line.endLabelX);
    fill(g.sngEPSProjLabel2Y, line.projLabelY);
    fill(g.sngEPSProjLabel2X, line.projLabelX);
    fill(g.sngEPSTrendX1, line.trendLnX1);
    fill(g.sngEPSTrendY1, line.trendLnY1);
    fill(g.sngEPSTrendX2, line.trendLnX2);
    fill(g.sngEPSTrendY2, line.trendLnY2);

    g.sngFactorPTI = compute->sngNormalize(objCompany.vntYPTI, Source::PreTaxProfit, true);
    g.sngFactorPrice52W = compute->sngNormalize(objCompany.vntYHigh, Source::Price, true);

    std::shared_ptr<zrdValue> value =
        sibling ? ZRDFactory::instance().create<zrdValue>(QStringLiteral("IZRD_QXP_Values.ZRDValue"))
                : std::make_shared<zrdValue>(compute);
    if (!value)
        return;
    // The value object reads the company through a shared pointer; this one
    // does not own the caller's record.
    const ZRDCompanyPtr company(&objCompany, [](ZRDCompany *) {});
    fill(objCompany.sngCommDiv, value->sngCommonDiv(company));

    // A fraction: 0.05 when the diluted count is 5 per cent above the common
    // count.
    if (objCompany.sngACS == 0.0f || objCompany.sngCSO == 0.0f)
        objCompany.sngPotDilution = 0;
    else
        objCompany.sngPotDilution =
            float(mdlKDFMisc::SafeDivide(double(objCompany.sngACS) - objCompany.sngCSO, objCompany.sngCSO));
}
