#pragma once

// The value object: ratios, yields and valuations of one company study, the
// stock split and the default judgements of the sibling edition.
//
// Conventions shared by the members:
// - objCompany is only read, except by StockSplit and SetDefaultValues,
//   which change the company and its judgement records in place. A null
//   company gives the member's "nothing" answer (0, false, or outputs left
//   as the caller passed them).
// - Arrays have index 0 for the newest period. An element past an array's
//   end, or one that is not finite or does not fit a single, reads as 0.
//   An empty array stands for "no array".
// - Every quotient is the guarded division: 0 for a zero divisor.
// - Members that have outputs write only those they could compute; an
//   output that was not written keeps the caller's value. No member throws,
//   and no result is NaN or infinite.
// - Percentages are per cent (12.5 for 12.5 %) where a member says so;
//   every other ratio, yield and growth rate is a plain fraction.
// - The quarter distance d between two dates is (4 × year + quarter) of the
//   second minus that of the first; the latest reported quarter sits at
//   quarterly index d.

#include "ZRDCompany.h"
#include "ZRDFactory.h"
#include "ZRD_Enum.h"

#include <QDateTime>
#include <QVector>

#include <memory>

class zrdCompute;

class zrdValue
{
public:
    // Creates its own computation object.
    zrdValue();
    // Works with the given computation object. Without one (nullptr), every
    // output that needs it is left unwritten and valuations built on it
    // (sngPEAvg, sngRV, sngProjRV, sngCompoundedGrowthRate) give 0.
    explicit zrdValue(std::shared_ptr<const zrdCompute> compute);
    ~zrdValue();

    // ---- Valuations -------------------------------------------------------

    // EPS of the four quarters that end with the quarter of
    // datLatestQEnding: entries d to d + 3 of vntQEPS (entries outside the
    // array are left out), or sngCurrentYearEPS when that sum is 0.
    float Last4QuartersEPS(const QDateTime &datLatestQEnding, const QDateTime &datLatestQData,
                           const QVector<double> &vntQEPS, float sngCurrentYearEPS) const;

    // Average yield expected over the next five years: the dividend five
    // years out (estimated high EPS × average payout) over today's price
    // grown at the EPS growth rate for two and a half years. The growth rate
    // is the EPS projection's as the study has it (ProjectionLines::Rate),
    // or when that is 0 the yearly rate from the current EPS to the
    // estimated high EPS. 0 when no yield can be given (no
    // price, no analysis record, or a growth of -100 % or worse).
    float sngEstimatedDividendYield(const ZRDCompanyPtr &objCompany) const;

    // Mean of the average high and the average low price/earnings ratio of
    // indexes 0 to 4; struck years are left out, zero years are counted.
    float sngHistPEAverage(const QVector<double> &vntYPEHigh, const QVector<double> &vntYPELow,
                           const QVector<bool> &vntYStrikePEHigh,
                           const QVector<bool> &vntYStrikePELow) const;

    // EPS and revenue at the end of the graph's projection lines.
    float sngProjEPS(const ZRDCompanyPtr &objCompany) const;
    float sngProjRev(const ZRDCompanyPtr &objCompany) const;

    // Projected relative value: today's price over the estimated high EPS,
    // relative to the average price/earnings ratio.
    float sngProjRV(const ZRDCompanyPtr &objCompany) const;
    // Relative value: the current price/earnings ratio over sngPEAvg.
    float sngRV(const ZRDCompanyPtr &objCompany) const;
    // Mean of the average high and low price/earnings ratios of the newest
    // intYears years (0 means 10); the averages take positive ratios only.
    float sngPEAvg(const ZRDCompanyPtr &objCompany, int intYears = 0) const;

    // Dividend yield plus the yearly rate of the price appreciation over
    // five years.
    float sngCombinedEstYield(const ZRDCompanyPtr &objCompany) const;
    // Total gain from today's price to the estimated high price; 0 without a
    // price or an estimate.
    float sngPriceAppreciation(const ZRDCompanyPtr &objCompany) const;
    // Possible gain to the estimated high price over the possible loss to
    // the projected low price; 0 when any of the three prices is 0.
    float sngUpDownRatio(const ZRDCompanyPtr &objCompany) const;
    // True when the company pays common or preferred dividends, now or in
    // any year or quarter of its history.
    bool blnDividendsPaid(const ZRDCompanyPtr &objCompany) const;

    // Average yearly change in per cent (simple, not compounded): 200 over
    // 100 in 5 years gives 20. 0 unless both values are positive.
    float CalculateCompoundedGrowthRate(double vntProjValue, double vntCurrentValue,
                                        int nNumYears) const;
    // Growth rate of a yearly series by the user's projection method:
    // mid-point, or least squares without the struck years; both capped at
    // ±0.2.
    float sngCompoundedGrowthRate(const QVector<double> &vntYData, const QVector<bool> &vntYStrike,
                                  ZRD_Enum::ProjectionMethod ProjectionMethod) const;
    // Growth in per cent of the quarter of datLatestQEnding over the same
    // quarter a year earlier; 0 when d is outside 0 to 31 or there is no
    // figure.
    float sngQGrowthRate(const QVector<double> &vntQData, const QDateTime &datLatestQEnding,
                         const QDateTime &datLatestQData) const;
    // In how many of the five newest years the yearly high reached today's
    // price (0 without a positive price).
    int NumYrsCurPriceInHistHiLowPrice(const ZRDCompanyPtr &objCompany) const;

    // ---- Stock split ------------------------------------------------------

    // Rewrites the company for a split: per-share values and prices (of the
    // company, its analysis and preferred-procedure records) × the factor,
    // share counts ÷ the factor, the EPS line heights of the graph moved by
    // ln(factor) so that the lines keep their place on the rescaled curve.
    // sngSplitRatio becomes the factor and datDataUpdated dtSplit.
    // A missing record is passed over. A factor of 0 sets every scaled value
    // and share count to 0 (callers pass only positive factors).
    // blnOptimizeGraphScale has no effect.
    void StockSplit(float sngSplitFactor, const QDateTime &dtSplit, const ZRDCompanyPtr &objCompany,
                    bool blnOptimizeGraphScale) const;

    // ---- Yearly ratio series and growth character --------------------------

    // Counts the years whose value dropped below 90 % of the year before and
    // grades the count: 0 none, 1 for one or two, 2 for three or four, 9
    // for five or more. nNumYears is the number of values.
    void UnexpectedOccurances(const QVector<double> &vntData, int &nNumOccurances,
                              int &nNumYears) const;

    // (Total debt + short-term debt) / total capitalisation, a fraction.
    float Debt2CapitalRatio(const ZRDCompanyPtr &objCompany) const;
    // Current dividend / current price, a fraction.
    float DividendYield(const ZRDCompanyPtr &objCompany) const;

    // Highest of the first intYears values of vntHigh and lowest of the
    // first intYears values of vntLow; with an exclusion array, of the
    // values that remain after the struck years (and the indexes beyond the
    // exclusion array) are removed. A zero among them can be the low.
    // Outputs for an empty series are left unwritten.
    void HighLowRange(int intYears, float &sngHigh, float &sngLow, const QVector<double> &vntHigh,
                      const QVector<double> &vntLow, const QVector<bool> *vntHighExclude = nullptr,
                      const QVector<bool> *vntLowExclude = nullptr) const;

    // Long-term debt as a per cent of common equity per year, and the mean
    // of the nonzero values of the five newest years. Returns false, with
    // the outputs unwritten, when there is no company.
    bool DebtOnEq(const ZRDCompanyPtr &objCompany, QVector<double> &vntResult,
                  float &sngLast5Avg) const;
    // Pre-tax income as a per cent of sales per year and its five-year
    // average; with blnJudged, the analysis record's struck years
    // (vntStrikePTI) are left out of the average. Returns false, with the
    // outputs unwritten, when there is no company, or blnJudged and the
    // company has no analysis record.
    bool PTIOnRev(const ZRDCompanyPtr &objCompany, QVector<double> &vntResult, float &sngLast5Avg,
                  bool blnJudged = false) const;

    // Current EPS: the start of the graph's EPS projection line, else the
    // newest yearly EPS, else the four quarters from the latest reported one.
    float sngCurEPS(const ZRDCompanyPtr &objCompany) const;
    // Common dividends: the sum of quarterly dividends in slots 4 to 7.
    float sngCommonDiv(const ZRDCompanyPtr &objCompany) const;
    // Long-term debt as a per cent of total capitalisation.
    float sngPercentTotalCap(const ZRDCompanyPtr &objCompany) const;

    // Yearly high and low price/earnings ratios (0 where the EPS is 0).
    void vntPE(const ZRDCompanyPtr &objCompany, QVector<double> &vntHigh,
               QVector<double> &vntLow) const;
    // Yearly payout ratio as a fraction (0 where the EPS is 0); empty
    // without a company.
    QVector<double> vntYPayout(const ZRDCompanyPtr &objCompany) const;

    // Return on equity per year in per cent (net income over common equity,
    // or where that is 0 EPS over book value per share) and its five-year
    // average; with blnJudged the analysis record's struck years
    // (vntStrikeROE) are left out of the average.
    void ROE(const ZRDCompanyPtr &objCompany, QVector<double> &vntResult, float &sngLast5Avg,
             bool blnJudged = false) const;

    // Pre-tax margin per year in per cent, ten values; a year without
    // pre-tax income derives it from net income and the tax rate.
    QVector<double> vntYPTM(const ZRDCompanyPtr &objComany) const;
    // Return on equity per year in per cent, ten values: net income over
    // common equity, or EPS over book value where there is no equity.
    QVector<double> vntYROE(const ZRDCompanyPtr &objCompany) const;

    // Grades a growth series: sngGrChar 1 (above 17 %) to 4 (5 % or less)
    // for the growth of the longest fit the series allows (sngGr instead,
    // when it is positive), sngQuality 1 (every fit R² above 0.95) to 4, or
    // 5 when fewer than three years have figures. Nothing is written for an
    // empty series.
    void GrowthCharacter(const QVector<double> &vntData, float &sngGrChar, float &sngQuality,
                         float sngGr = 0) const;

    // ---- Default judgements -----------------------------------------------

    // Fills the judgements not yet made (still 0) from the graph's EPS lines
    // and the analysis averages: the minimum EPS projection, the estimated
    // high and low EPS, the high prices, the projected ratios and the
    // projected low price. Acts only for the sibling edition; for the main
    // edition it changes nothing and returns true.
    // Returns false when a step cannot be made (no company, a missing
    // graph, analysis or option record, a value too large for a single);
    // the steps before it stay done, the later ones are not made.
    bool SetDefaultValues(const ZRDCompanyPtr &objCompany, ZRD_Enum::enumProgramPlatform enumPlatform,
                          float sngProjEPSDiffPercent = 0) const;

private:
    // Every element × sngFactor, in place; the changed array is returned.
    QVector<double> vntMultiplyArray(QVector<double> &vntArray, float sngFactor) const;

    // 100 × numerator / denominator per year, and the struck-year average of
    // its five newest values. Writes nothing without the computation object;
    // leaves sngLast5Avg unwritten when the series is empty.
    void YearlyRatio(const QVector<double> &vntNumerator, const QVector<double> &vntDenominator,
                     QVector<double> &vntResult, float &sngLast5Avg,
                     const QVector<bool> &vntStrike = {}) const;

    std::shared_ptr<const zrdCompute> m_compute;
};

// Registers zrdValue with the factory as "IZRD_Values.ZRDValue".
void registerZRD_Values(ZRDFactory &factory = ZRDFactory::instance());
