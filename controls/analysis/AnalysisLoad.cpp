#include "AnalysisLoad.h"

#include "AnalysisMath.h"
#include "FourQuarterEPS.h"
#include "GuideRules.h"
#include "ProjectionLines.h"
#include "SafeDivide.h"
#include "VB.h"
#include "ZRDCloneCompany.h"
#include "mdlKDFMisc.h"
#include "zrdCompute.h"
#include "zrdValue.h"

#include <cmath>

namespace mdlAnalysis {

namespace {

QVector<double> padded(QVector<double> values, qsizetype length)
{
    if (values.size() < length)
        values.resize(length, 0.0);
    return values;
}

QVector<bool> paddedFlags(QVector<bool> flags)
{
    if (flags.size() < 5)
        flags.resize(5, false);
    return flags;
}

// A fresh record that keeps the options the host set through the control.
AnalysisData freshRecordKeepingOptions(const AnalysisData &old)
{
    AnalysisData d;
    d.enumUserMode = old.enumUserMode;
    d.enumPlatform = old.enumPlatform;
    d.enumEPSType = old.enumEPSType;
    d.enumAverageMethod = old.enumAverageMethod;
    d.enumZoneOption = old.enumZoneOption;
    d.enumMarkSection = old.enumMarkSection;
    d.enumGraySection = old.enumGraySection;
    d.blnDebt2Equity = old.blnDebt2Equity;
    d.blnPart3Extras = old.blnPart3Extras;
    d.blnBookValue = old.blnBookValue;
    d.blnFraction = old.blnFraction;
    d.blnShowHighlight = old.blnShowHighlight;
    d.blnShowCircles = old.blnShowCircles;
    d.blnSimpleLowPrice = old.blnSimpleLowPrice;
    d.blnShowFYNProjEPS = old.blnShowFYNProjEPS;
    d.lngForeColor = old.lngForeColor;
    d.lngDataColor = old.lngDataColor;
    d.lngStrikeColor = old.lngStrikeColor;
    d.lngMarkColor = old.lngMarkColor;
    d.sngMarkWidth = old.sngMarkWidth;
    d.sngFontFactor = old.sngFontFactor;
    return d;
}

float finiteOrZero(double v)
{
    const float f = float(v);
    return std::isfinite(f) ? f : 0.0f;
}

bool numbersDiffer(double a, double b)
{
    return mdlAnalysisMath::RoundShown(a, 2) != mdlAnalysisMath::RoundShown(b, 2);
}

bool flagsDiffer(const QVector<bool> &a, const QVector<bool> &b)
{
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (vb::at(a, i, false) != vb::at(b, i, false))
            return true;
    }
    return false;
}

// ln(value / factor), or nothing when the factor is 0 or the quotient is
// not positive.
std::optional<float> projectionEnd(float value, float factor)
{
    if (factor == 0)
        return std::nullopt;
    const double y = mdlKDFMisc::SafeDivide(value, factor);
    if (!(y > 0))
        return std::nullopt;
    return finiteOrZero(std::log(y));
}

// The current EPS the study starts from: the start of the graph's EPS
// projection line as the study has it (ProjectionLines::Start: a line the
// graph places anew, its rate 0 as after a new fiscal year, starts where
// the graph places it, not at the start of an earlier placing it still
// holds); else the four-quarter EPS as every view takes it (the stored
// figure, or the four quarters when each holds a figure, or the latest
// fiscal year).
float currentEPSOf(const ZRDCompany &c)
{
    float eps = 0;
    if (const auto start = ProjectionLines::Start(c, ProjectionLines::Line::EPS))
        eps = finiteOrZero(*start);
    if (eps == 0)
        eps = finiteOrZero(FourQuarterEPS::CurrentOf(c));
    return eps;
}

// The load reads the projected EPS and the chosen high and low prices from
// the company only while its EPS and their projection are plotted.
bool readsTheForecast(const ZRDCompany &c)
{
    const ZRDOption *option = c.vntOption.get();
    return option && option->blnEPSPlot && option->blnEPSProjLine;
}

// The projected EPS the load gives: the end of the graph's EPS projection
// as the study has it (ProjectionLines::End: a line the graph places anew
// ends where the graph places it), while the EPS and its projection are
// plotted; else 0.
float projectedEPSOf(const ZRDCompany &c)
{
    if (!readsTheForecast(c))
        return 0;
    const auto end = ProjectionLines::End(c, ProjectionLines::Line::EPS);
    return end ? finiteOrZero(*end) : 0.0f;
}

// The projected EPS shown is the end the graph places for a line it places
// anew, not one the analysis chose: the line stays the graph's to place,
// and the judgement keeps the estimate it holds.
bool endIsTheGraphs(const AnalysisData &data, const ZRDCompany &c)
{
    return !ProjectionLines::EPSLineKept(c) && data.sngProjEPS != 0
           && !numbersDiffer(data.sngProjEPS, projectedEPSOf(c));
}

// What the store writes of a forecast value (a chosen price, the projected
// EPS): the page's value, unless the page never read the company's (its
// EPS projection is not plotted: the page shows "n/a") and the user has set
// none since; that one stays as the company holds it.
float forecastWritten(float page, float held, const ZRDCompany &c)
{
    return page == 0 && !readsTheForecast(c) ? held : page;
}

} // namespace

void LoadAnalysisData(AnalysisData &data, AnalysisResults &results, const ZRDCompanyPtr &company)
{
    if (!company) {
        ComputePEHistory(data);
        return;
    }
    ResetAnalysisResults(results);
    data = freshRecordKeepingOptions(data);
    const ZRDCompany &c = *company;

    data.vntQEPS = padded(c.vntQEPS, 36);
    data.vntDiv = padded(c.vntYDiv, 10);
    data.vntYBookVal = padded(c.vntYBookVal, 10);
    data.vntYEPS = padded(c.vntYEPS, 10);
    data.vntLowPrice = padded(c.vntYLow, 10);
    data.vntHighPrice = padded(c.vntYHigh, 10);
    data.vntRev = padded(c.vntYSales, 10);
    data.vntPreTax = padded(c.vntYPTI, 10);
    data.vntComEquity = padded(c.vntYComEquity, 10);
    data.vntNetInc = padded(c.vntYNetInc, 10);
    data.vntTDebt = padded(c.vntYLongTDebt, 10);

    data.sngEstEPSGrowth = ProjectionLines::Rate(c, ProjectionLines::Line::EPS);
    data.sngEstEPS = c.sngEPSNextYearEst;
    data.sngHighPrice52W = c.sngHighPrice52W;
    data.sngLowPrice52W = c.sngLowPrice52W;

    if (c.sngCommDiv != 0) {
        data.sngCommonDividends = c.sngCommDiv;
    } else if (c.sngCurDiv != 0) {
        company->sngCommDiv = c.sngCurDiv;
        data.sngCommonDividends = c.sngCurDiv;
    } else {
        const float computed = zrdValue().sngCommonDiv(company);
        data.sngCommonDividends = computed;
        company->sngCurDiv = computed;
        company->sngCommDiv = computed;
    }

    data.sngCurrentPrice = c.sngCurPrice;
    data.strCompany = c.strName;
    data.datLastStudied = c.datLastStudied;
    if (c.intLastFY > 0)
        data.intLastFullYear = c.intLastFY;
    else if (mdlKDFMisc::IsValidDate(c.datLastFY))
        data.intLastFullYear = c.datLastFY.date().year();
    data.datLatestQData = c.datLatestQData;
    data.datLatestQEnding = c.datLatestQEnding;
    data.sngLatestQEPS = c.sngLatestQEPS;

    data.sngCurrentEPS = currentEPSOf(c);

    data.sngCalc10YrLow = Calc10YrLow(c.vntYLow);

    const ZRDOptionPtr option = c.vntOption;
    const ZRDJAnalysisPtr judgement = c.vntJAnalysis;
    if (judgement) {
        data.vntExcPrice = paddedFlags(judgement->vntStrikeLowPrice);
        data.vntExcDbt2Eq = paddedFlags(judgement->vntStrikeD2Eq);
        data.vntExcROE = paddedFlags(judgement->vntStrikeROE);
        data.vntExcPTI = paddedFlags(judgement->vntStrikePTI);
        data.vntExcLoPE = paddedFlags(judgement->vntStrikePELow);
        data.vntExcHiPE = paddedFlags(judgement->vntStrikePEHigh);
        data.vntExcPayout = paddedFlags(judgement->vntStrikePayout);
    }
    data.sngProjEPS = projectedEPSOf(c);
    if (readsTheForecast(c)) {
        if (judgement) {
            data.sngSelLowPrice = judgement->sngProjPriceLow;
            data.sngSelHighPrice = judgement->sngEstHighPrice;
        }
    }
    if (judgement) {
        data.sngAvgLowPr = judgement->sngAvgLowPrice;
        data.sngJudAvgLowPr = judgement->sngProjAvgLowPrice;
        data.sngAvgHighPE = judgement->sngAvgPEHigh;
        data.sngJudAvgLowPE = judgement->sngProjAvgPELow;
        data.sngJudAvgHighPE = judgement->sngProjAvgPEHigh;
        data.sngAvgPayout = judgement->sngAvgPayout;
        data.strTrendPTI = judgement->strTrendPTI;
        data.strTrendROE = judgement->strTrendROE;
        data.strTrendDbtEq = judgement->strTrendDebt2Eq;
        data.sngRecentLow = judgement->sngRecentLow;
        data.sngAvgLowPE = judgement->sngAvgPELow;
        data.intLeadPeriod = judgement->intLeadPeriod;
    }
    if (data.intLeadPeriod < 1 || data.intLeadPeriod > 8)
        data.intLeadPeriod = 4;

    if (const ZRDJFYNPtr guide = c.vntJFYN) {
        data.vntFYNHiPE = padded(guide->vntHiPE, 5);
        data.vntFYNLowPE = padded(guide->vntLowPE, 5);
        data.vntFYNBuyBelow = padded(guide->vntBuyBelow, 5);
        data.vntFYNSellAbove = padded(guide->vntSellAbove, 5);
    }
    // The guide's row of the study's year, which the analysis' averages and
    // zone prices go to.
    data.intFYNYearOffset = -1;
    if (mdlKDFMisc::IsValidDate(c.datLastFY))
        data.intFYNYearOffset = GuideRules::GuideYears(c.intLatestFYNFY, c.intLastFY, c.datLastFY).studyRow();

    data.strCurSymbol = QStringLiteral("$");
    if (option && !option->strCurSymbol.trimmed().isEmpty())
        data.strCurSymbol = option->strCurSymbol;
    if (option && data.enumUserMode == 1) {
        data.enumEPSType = option->intPEMethod;
        data.blnPart3Extras = option->blnPart3Extra;
        if (data.enumPlatform == 1)
            data.blnDebt2Equity = option->blnDebt2Eq;
    }
    ComputePEHistory(data);
}

ZRDCompanyPtr StoreAnalysisData(const AnalysisData &data, const ZRDCompanyPtr &company)
{
    if (!company)
        return nullptr;
    ZRDCompanyPtr copy = ZRDCloneCompany().CloneZRDCompany(*company);
    if (!copy)
        return nullptr;
    // A copy without a judgement record gets one, so the user's judgement
    // is never dropped on the way back.
    if (!copy->vntJAnalysis)
        copy->vntJAnalysis = std::make_shared<ZRDJAnalysis>();
    ZRDJAnalysis &a = *copy->vntJAnalysis;
    const ZRDJGraphPtr graph = copy->vntJGraph;
    const bool graphsEnd = endIsTheGraphs(data, *copy);

    // The company's stored P/E is the price over the EPS the study starts
    // from (the start of its projection line), written with that start; the
    // P/E a view works out itself divides by the four-quarter EPS instead.
    std::optional<float> startY;
    if (data.sngCurrentEPS != 0) {
        copy->sngCurPE = finiteOrZero(mdlKDFMisc::SafeDivide(data.sngCurrentPrice, data.sngCurrentEPS));
        if (graph)
            startY = projectionEnd(data.sngCurrentEPS, graph->sngFactorEPS);
    }
    // A line the graph places anew gets a rate only from an end the
    // analysis placed: the end it still holds lies on the years before, and
    // the end the graph places is the graph's.
    bool lineTheStudys = ProjectionLines::EPSLineKept(*copy);
    if (graph && !graphsEnd && a.sngEPSEstHigh != data.sngProjEPS) {
        if (const auto y2 = projectionEnd(data.sngProjEPS, graph->sngFactorEPS)) {
            graph->sngEPSProjY2 = *y2;
            lineTheStudys = true;
        }
    }
    // A line nobody set that the graph cannot place anew (the latest year
    // has no figure to start it from, as just after a year was added) is
    // the line an earlier placing left, and the graph draws it as it
    // stands: a start moved under its old end would show a rate nobody
    // chose.
    const bool leftAsItStands = !lineTheStudys && graph
                                && !ProjectionLines::PlacingOf(*copy, ProjectionLines::Line::EPS).projectionPlaced;
    if (graph && startY && !leftAsItStands)
        graph->sngEPSProjY1 = *startY;
    if (graph && lineTheStudys && graph->sngEPSProjY1 != 0 && graph->sngEPSProjY2 != 0) {
        const float g = zrdCompute().sngGrowthFromLine(9, graph->sngEPSProjY1, 14, graph->sngEPSProjY2);
        // A rate that already reads as the line's (12 % set on the graph,
        // its line read back as 11.99999 %) stays as it was set, as the
        // graph keeps it: only a line that really changed gets its rate.
        if (g != 0 && std::isfinite(g)
            && ProjectionLines::RateAsShown(g) != ProjectionLines::RateAsShown(copy->sngEPSProjGrRate))
            copy->sngEPSProjGrRate = g;
    }

    a.vntStrikeLowPrice = data.vntExcPrice;
    a.vntStrikeD2Eq = data.vntExcDbt2Eq;
    a.vntStrikeROE = data.vntExcROE;
    a.vntStrikePTI = data.vntExcPTI;
    a.vntStrikePELow = data.vntExcLoPE;
    a.vntStrikePEHigh = data.vntExcHiPE;
    a.vntStrikePayout = data.vntExcPayout;
    // The company's options as the load read them: the store below may
    // switch the projection on.
    const ZRDCompany &held = *company;
    a.sngProjPriceLow = forecastWritten(data.sngSelLowPrice, a.sngProjPriceLow, held);
    a.sngEstHighPrice = forecastWritten(data.sngSelHighPrice, a.sngEstHighPrice, held);
    a.sngAvgLowPrice = data.sngAvgLowPr;
    a.sngProjAvgLowPrice = data.sngJudAvgLowPr;
    if (!graphsEnd)
        a.sngEPSEstHigh = forecastWritten(data.sngProjEPS, a.sngEPSEstHigh, held);
    a.sngAvgPELow = data.sngAvgLowPE;
    a.sngAvgPEHigh = data.sngAvgHighPE;
    a.sngProjAvgPELow = data.sngJudAvgLowPE;
    a.sngProjAvgPEHigh = data.sngJudAvgHighPE;
    a.sngAvgPayout = data.sngAvgPayout;
    a.strTrendPTI = data.strTrendPTI;
    a.strTrendROE = data.strTrendROE;
    a.strTrendDebt2Eq = data.strTrendDbtEq;
    a.sngRecentLow = data.sngRecentLow;
    a.intLeadPeriod = data.intLeadPeriod;

    if (!copy->vntJFYN)
        copy->vntJFYN = std::make_shared<ZRDJFYN>();
    copy->vntJFYN->vntHiPE = data.vntFYNHiPE;
    copy->vntJFYN->vntLowPE = data.vntFYNLowPE;
    copy->vntJFYN->vntBuyBelow = data.vntFYNBuyBelow;
    copy->vntJFYN->vntSellAbove = data.vntFYNSellAbove;

    if (data.enumUserMode == 1 && copy->vntOption) {
        ZRDOption &o = *copy->vntOption;
        o.intPEMethod = data.enumEPSType;
        o.blnPart3Extra = data.blnPart3Extras;
        // The debt row comes from the company only in the sibling edition;
        // elsewhere the host's property owns it.
        if (data.enumPlatform == 1)
            o.blnDebt2Eq = data.blnDebt2Equity;
        if (data.sngSelLowPrice > 0 || data.sngSelHighPrice > 0) {
            o.blnEPSPlot = true;
            o.blnEPSProjLine = true;
        }
    }
    return copy;
}

bool IsAnalysisChanged(const AnalysisData &data, const ZRDCompanyPtr &company)
{
    if (!company)
        return false;
    const ZRDJAnalysisPtr judgement = company->vntJAnalysis;
    if (!judgement)
        return true;
    const ZRDJAnalysis &a = *judgement;

    if (const ZRDJGraphPtr graph = company->vntJGraph) {
        if (!ProjectionLines::EPSLineKept(*company)) {
            // No line of the study's: the current EPS is the one the load
            // gives, unless the user chose another.
            if (numbersDiffer(data.sngCurrentEPS, currentEPSOf(*company)))
                return true;
        } else if (const auto y1 = projectionEnd(data.sngCurrentEPS, graph->sngFactorEPS)) {
            if (numbersDiffer(*y1, graph->sngEPSProjY1))
                return true;
        }
    }
    const std::pair<const QVector<bool> &, const QVector<bool> &> flagPairs[] = {
        {a.vntStrikeLowPrice, data.vntExcPrice}, {a.vntStrikeD2Eq, data.vntExcDbt2Eq},
        {a.vntStrikeROE, data.vntExcROE},         {a.vntStrikePTI, data.vntExcPTI},
        {a.vntStrikePELow, data.vntExcLoPE},      {a.vntStrikePEHigh, data.vntExcHiPE},
        {a.vntStrikePayout, data.vntExcPayout},
    };
    for (const auto &[stored, shown] : flagPairs) {
        if (flagsDiffer(stored, shown))
            return true;
    }
    const ZRDCompany &c = *company;
    const std::pair<float, float> numberPairs[] = {
        {a.sngProjPriceLow, forecastWritten(data.sngSelLowPrice, a.sngProjPriceLow, c)},
        {a.sngAvgLowPrice, data.sngAvgLowPr},
        {a.sngProjAvgLowPrice, data.sngJudAvgLowPr},
        {a.sngEstHighPrice, forecastWritten(data.sngSelHighPrice, a.sngEstHighPrice, c)},
        {a.sngEPSEstHigh,
         endIsTheGraphs(data, c) ? a.sngEPSEstHigh : forecastWritten(data.sngProjEPS, a.sngEPSEstHigh, c)},
        {a.sngAvgPELow, data.sngAvgLowPE},
        {a.sngAvgPEHigh, data.sngAvgHighPE},         {a.sngProjAvgPELow, data.sngJudAvgLowPE},
        {a.sngProjAvgPEHigh, data.sngJudAvgHighPE},  {a.sngAvgPayout, data.sngAvgPayout},
        {a.sngRecentLow, data.sngRecentLow},
    };
    for (const auto &[stored, shown] : numberPairs) {
        if (numbersDiffer(stored, shown))
            return true;
    }
    // A stored lead period outside 1 to 8 loads as 4, so it compares as 4.
    const auto lead = [](int quarters) { return quarters < 1 || quarters > 8 ? 4 : quarters; };
    if (lead(a.intLeadPeriod) != lead(data.intLeadPeriod))
        return true;
    const std::pair<const QString &, const QString &> words[] = {
        {a.strTrendPTI, data.strTrendPTI}, {a.strTrendROE, data.strTrendROE}, {a.strTrendDebt2Eq, data.strTrendDbtEq}};
    for (const auto &[stored, shown] : words) {
        if (stored.compare(shown, Qt::CaseInsensitive) != 0)
            return true;
    }
    if (data.enumUserMode == 1) {
        const ZRDOptionPtr option = company->vntOption;
        if (!option)
            return true;
        if (option->intPEMethod != data.enumEPSType || option->blnPart3Extra != data.blnPart3Extras)
            return true;
        if (data.enumPlatform == 1 && option->blnDebt2Eq != data.blnDebt2Equity)
            return true;
    }
    return false;
}

QString NextTrendWord(const QString &word)
{
    const QString w = word.trimmed();
    if (w.isEmpty() || w.compare(TrendWord::Varying, Qt::CaseInsensitive) == 0)
        return TrendWord::Up;
    if (w.compare(TrendWord::Up, Qt::CaseInsensitive) == 0)
        return TrendWord::Down;
    if (w.compare(TrendWord::Down, Qt::CaseInsensitive) == 0)
        return TrendWord::Even;
    if (w.compare(TrendWord::Even, Qt::CaseInsensitive) == 0)
        return TrendWord::Varying;
    return QString();
}

} // namespace mdlAnalysis
