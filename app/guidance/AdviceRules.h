#pragma once

// The assistant's advice rules: for each item of the stock study graph, the
// analysis and the check list that the assistant can ring, whether the item
// deserves an alert (colour 255, red) or not (-1), and the advice text it
// reads about it, from the main program's string table (graph texts
// 20200-20247, analysis 20000-20045 and 20080, check list 20100-20104) with
// "<@1>" and "<@2>" filled in.
//
// The graph and analysis rules weigh figures the views compute (the trend
// and projection rates drawn, the selected prices and the reward figures);
// the caller reads them from the views and hands them in. Every figure is a
// single; products of a figure and a constant are rounded to single before
// they are compared, and the constants are singles.
//
// A rule that finds nothing leaves the text of the item's fallback id: the
// graph's 20248 + item, the analysis's 20046 + item, the check list's
// 20105 + item. A fallback id that falls among another rule family's texts
// counts as absent, so the assistant never reads another view's advice;
// without a text the fallback is "Pelbo ID: " and the id.

#include "ZRDCompany.h"
#include "zrdCompute.h"
#include "zrdValue.h"

#include <QString>
#include <QVector>

#include <functional>

// The graph's rates as drawn, fractions.
struct GraphFigures
{
    float sngEPSHistGr = 0;
    float sngRevHistGr = 0;
    float sngEPSProjGr = 0;
    float sngRevProjGr = 0;
};

// The analysis's figures as last computed, the graph's projected EPS growth
// and the bank rate setting (fractions, the ratio and the P/E aside).
struct AnalysisFigures
{
    float sngRV = 0;
    float sngSelHighPE = 0;
    float sngSelHighPrice = 0;
    float sngSelLowPrice = 0;
    float sngDivYield = 0;
    float sngAvgPayout = 0;
    float sngPriceApp = 0;
    float sngUpDownRatio = 0;
    float sngTotalReturn = 0;
    float sngEPSProjGr = 0;
    float bankRate = 0.05f;
};

class AdviceRules
{
public:
    static constexpr qint32 alertColour = 255;
    static constexpr qint32 noAlert = -1;

    // Items of the views' enumerations that the rules name.
    enum GraphItem { aotEPSGrowth, aotSalesGrowth, aotProjEPS, aotProjSales, aotLatestYrPr, aotTotCap, aotPotDil,
                     aotEPSHist, aotRevHist };
    static constexpr int lastGraphItem = 8;
    static constexpr int lastAnalysisItem = 80;
    static constexpr int lastCheckListItem = 87;

    // Texts by number from the main program's string table ("" for none).
    using LoadString = std::function<QString(int id)>;
    explicit AdviceRules(LoadString loadString);

    void GraphAdvice(const ZRDCompanyPtr &company, const GraphFigures &figures, qint32 &alertColour, QString &text,
                     int item) const;
    void AnalysisAdvice(const ZRDCompanyPtr &company, const AnalysisFigures &figures, qint32 &alertColour,
                        QString &text, int item) const;
    void CheckListAdvice(const ZRDCompanyPtr &company, qint32 &alertColour, QString &text, int item) const;

    // The sentences about a yearly history: its growth (character 1 to 4),
    // its unusual drops (occurrence class 0, 1, 2, 9) and its consistency
    // (fit quality 1 to 5) over years non-zero years.
    void BuildGrowthMessage(float growth, float character, int occurrences, float quality, int years,
                            qint32 &alertColour, QString &text, bool sales) const;
    // The elements of the series that are not 0.
    static int CountNonZeroValues(const QVector<double> &series);
    // Compound yearly growth in percent over the five years from the mean of
    // elements 5 and 6 to the mean of elements 0 and 1 (100, 100, 90, 85,
    // 80, 62, 62 gives about 10.0); 0 for fewer than seven elements, and
    // when the earlier mean is 0 or below (no rate is measured from it).
    static float FiveYearGrowthRate(const QVector<double> &series);

private:
    QString text(int id) const;
    void set(QString &advice, int id) const;
    void append(QString &advice, int id) const;
    // The fallback of a family whose texts lie in [first, first + 99].
    void fallback(QString &advice, int id, int familyFirst) const;

    LoadString m_loadString;
    zrdValue m_value;
    zrdCompute m_compute;
};
