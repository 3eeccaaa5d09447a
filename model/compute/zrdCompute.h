#pragma once

// The computation object: growth fits, trend and projection lines on the
// logarithmic graph paper, price zones, averages and array operations. It
// holds no state; every member works only on its arguments.
//
// Conventions shared by the members:
// - Yearly series are arrays with index 0 the newest year; 0 means "no
//   figure". Every element is read as a single-precision number; an element
//   that is not finite or does not fit a single reads as 0. An empty array
//   stands for "no array".
// - Struck years: a Boolean array parallel to a series, true leaves the year
//   out. An index past the end of a strike array counts as not struck.
// - Growth rates are fractions per year, fit quality is R² (which the
//   single-precision sums can put slightly above 1; it is not clamped).
// - Graph paper: a value v of a series with scale factor F is drawn at
//   height ln(v / F); the paper runs from 0 to ln 200. Yearly index k lies at
//   x = 9 - k.
// - Arithmetic is single precision; logarithms, exponentials and powers are
//   taken in double precision and rounded to single when stored.
// - No member throws or produces NaN or infinity: a step that cannot be
//   done (the logarithm of a value that is not positive, a division by 0, an
//   overflow) is skipped, and an output it was to write keeps its value.

#include "ZRD_Enum.h"

#include <QVector>

class zrdCompute
{
public:
    // Top of the buy zone and bottom of the sell zone of a price range:
    // thirds (buy below low + 1/3, sell above low + 2/3 of the range) or
    // quarters (1/4 and 3/4). Any other split gives both prices equal to the
    // low price.
    void BuySellZone(float sngLowPrice, float sngHighPrice, ZRD_Enum::ZoneType enumZone,
                     float &sngBuyPrice, float &sngSellPrice) const;

    // The zones of a study's chosen prices, for the views that show them.
    // The zones exist only once both the low and the high price are chosen
    // (above 0): until then both outputs are 0, which every view shows as
    // blank, and the result is false. (30, 60, thirds) gives 40 and 50;
    // (0, 100.71, thirds) gives 0 and 0, not a buy price of 33.57 made from
    // a low price nobody chose.
    bool ChosenBuySellZone(float sngLowPrice, float sngHighPrice, ZRD_Enum::ZoneType enumZone,
                           float &sngBuyPrice, float &sngSellPrice) const;

    // Summed (vntData1 - vntData2) over summed vntData1, taken over the
    // indexes both series hold; 0 when the sum of vntData1 is 0.
    float sngVariance(const QVector<double> &vntData1, const QVector<double> &vntData2) const;

    // Mean of the least-squares growth of the yearly lows and of the highs; a
    // fit that cannot be made counts as 0.
    float sngAvgSharePrice(const QVector<double> &vntLowPrice, const QVector<double> &vntHighPrice) const;

    // Element-wise sngFactor × numerator / denominator, as single-precision
    // values, over indexes 0 to the larger last index of the two; 0 where the
    // denominator is 0 or either array lacks the index.
    QVector<double> vntDivide(const QVector<double> &vntNumerator, const QVector<double> &vntDenominator,
                              float sngFactor = 1.0f) const;

    // 0 to 6: where the newer value sngPrevAvg and the older value
    // sngPrevPrevAvg stand against the average sng5YrAvg (3 both level, 6 both
    // above, 0 both below). The two values are currency amounts: they are
    // rounded to four decimals first.
    float sngTrendRating(float sng5YrAvg, double sngPrevAvg, double sngPrevPrevAvg) const;

    // The next (blnNext) or previous factor of the sequence 1, 2, 5 times a
    // power of ten. A factor whose leading digits are not near 1, 2 or 5
    // comes back unchanged, as does a factor that is not positive.
    float sngNewFactor(float sngCurrentFactor, bool blnNext) const;

    // Growth between the sums of the newer and the older half of the years
    // that hold a figure, over half the years from the newest figure to the
    // oldest; a year of 0 has no figure and is in neither half ({0, 10, 9,
    // ...} fits as {10, 9, ...}). 0 with fewer than four figures or a half
    // that does not sum above 0. blnCapValue limits it to ±0.2.
    float sngMidPoint(const QVector<double> &vntData, bool blnCapValue = false) const;

    // Log-linear least-squares growth (sngLSq) and its fit quality (sngR2)
    // of the series without its struck years and its years of 0 (no
    // figure). Writes nothing, and returns false, for fewer than three
    // elements or fewer than two values that are nonzero and not struck;
    // callers preset both outputs. Negative and tiny values that are not
    // struck enter the fit as 1.01 against the others lifted ×200.
    // blnCapValue limits sngLSq to ±0.2; sngR2 is never capped.
    bool LeastSquare(const QVector<double> &vntData, float &sngLSq, float &sngR2,
                     const QVector<bool> &vntExclude = {}, bool blnCapValue = false) const;

    // Growth rate of a line on the paper: a line rising s per year gives
    // e^s - 1, one falling s per year gives -(e^s - 1); 0 for a vertical or
    // a level line. s is the slope (y2 - y1) / (x2 - x1), so ends given
    // right to left ((8, 2) then (5, 3)) give the rate of the same line.
    float sngGrowthFromLine(float sngX1, float sngY1, float sngX2, float sngY2) const;

    // A first scale factor for a series (0 when no value is positive, or for
    // an unknown source with blnOptimize).
    float sngNormalize(const QVector<double> &vntData, ZRD_Enum::SeriesSource enumSource,
                       bool blnOptimize) const;

    // Fitted growth of a series and its default historical trend line and
    // five-year projection line on the paper. sngProjGr and sngR2 come from
    // LeastSquare (they keep their values when no fit can be made);
    // sngProjGr is then limited to ±0.2, sngHistGr keeps the uncapped rate.
    // A newest EPS or sales value below the factor is replaced by 10 or 50
    // times the factor. A value whose logarithm cannot be taken (one that is
    // not positive) is placed at height 0. Returns false and writes nothing
    // for an empty series or a factor that is not positive.
    bool DefaultGrowthLine(float sngFactor, ZRD_Enum::SeriesSource enumSource,
                           const QVector<double> &vntData, float &sngProjGr, float &sngHistGr,
                           float &sngR2, float &sngProject, float &sngCurrent, float &sngEndLabelY,
                           float &sngEndLabelX, float &sngProjLabelY, float &sngProjLabelX,
                           float &sngProjLnY1, float &sngProjLnY2, float &sngTrendLnX1,
                           float &sngTrendLnY1, float &sngTrendLnX2, float &sngTrendLnY2) const;

    // Moves each end of a line along the line into its band: the start to
    // 0..sngB1, the end to 0..sngB2. An end inside its band stays exactly
    // where it is; a vertical line counts as level, so a moved end gets x 0.
    void TrendLineBound(float &sngX1, float &sngY1, float &sngX2, float &sngY2, float sngB1,
                        float sngB2) const;

    // Low-price estimate: the 52-week high scaled by the average low over
    // the average high (the 52-week high itself when there is no high).
    float sngEmberlin(const QVector<double> &vntHiPrice, const QVector<double> &vntLowPrice,
                      float sngHiPr52Wk) const;

    // Mean of the positive values of vntData(0 … intUBound); intUBound 0
    // means the whole array, and indexes past its end count as not positive.
    // 0 when no value is positive.
    float sngAverage(const QVector<double> &vntData, int intUBound = 0) const;

    // The series without its struck years, the rest in index order. An index
    // past the end of the exclusion array is dropped like a struck one.
    QVector<double> vntExcludeElements(const QVector<double> &vntDataArray,
                                       const QVector<bool> &vntExcludeArray) const;
};

// Registers zrdCompute with the program's factory as "IZRD_Compute.ZRDCompute".
void registerZRD_Compute();
