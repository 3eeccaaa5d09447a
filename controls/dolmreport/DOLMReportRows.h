#pragma once

// The rows of the portfolio review summary report: one record of review
// figures per company (dividend yield, estimated EPS and how it was
// estimated, the latest quarter against the same quarter a year earlier,
// trailing twelve-month EPS, price-earnings ratios, relative value, up/down
// ratio, five-year total return and price range), worked out once when the
// companies are handed over. Nothing here draws or needs a window.
//
// Every figure is single precision. Growth rates, margins, changes and the
// total return are fractions (0.12 is 12 %); the relative value is in per
// cent. A figure of 0 stands for "no data" everywhere in the report.

#include <QDateTime>
#include <QString>
#include <QVector>

#include <memory>

class ZRDCompany;
class zrdValue;

namespace dolmreport {

// --- Cell ids ---------------------------------------------------------------
// Every figure, heading and hit area of the table is addressed by one id: the
// lettered columns BD, C, E, F .. U, VW, YZ, AAAB get three consecutive ids
// each (3k + 1 .. 3k + 3), cell 1 first.
constexpr int cloColumnBD1 = 1, cloColumnBD2 = 2, cloColumnBD3 = 3;
constexpr int cloColumnC1 = 4, cloColumnC2 = 5, cloColumnC3 = 6;
constexpr int cloColumnE1 = 7, cloColumnE2 = 8, cloColumnE3 = 9;
constexpr int cloColumnF1 = 10, cloColumnF2 = 11, cloColumnF3 = 12;
constexpr int cloColumnG1 = 13, cloColumnG2 = 14, cloColumnG3 = 15;
constexpr int cloColumnH1 = 16, cloColumnH2 = 17, cloColumnH3 = 18;
constexpr int cloColumnI1 = 19, cloColumnI2 = 20, cloColumnI3 = 21;
constexpr int cloColumnJ1 = 22, cloColumnJ2 = 23, cloColumnJ3 = 24;
constexpr int cloColumnK1 = 25, cloColumnK2 = 26, cloColumnK3 = 27;
constexpr int cloColumnL1 = 28, cloColumnL2 = 29, cloColumnL3 = 30;
constexpr int cloColumnM1 = 31, cloColumnM2 = 32, cloColumnM3 = 33;
constexpr int cloColumnN1 = 34, cloColumnN2 = 35, cloColumnN3 = 36;
constexpr int cloColumnO1 = 37, cloColumnO2 = 38, cloColumnO3 = 39;
constexpr int cloColumnP1 = 40, cloColumnP2 = 41, cloColumnP3 = 42;
constexpr int cloColumnQ1 = 43, cloColumnQ2 = 44, cloColumnQ3 = 45;
constexpr int cloColumnR1 = 46, cloColumnR2 = 47, cloColumnR3 = 48;
constexpr int cloColumnS1 = 49, cloColumnS2 = 50, cloColumnS3 = 51;
constexpr int cloColumnT1 = 52, cloColumnT2 = 53, cloColumnT3 = 54;
constexpr int cloColumnU1 = 55, cloColumnU2 = 56, cloColumnU3 = 57;
constexpr int cloColumnVW1 = 58, cloColumnVW2 = 59, cloColumnVW3 = 60;
constexpr int cloColumnYZ1 = 61, cloColumnYZ2 = 62, cloColumnYZ3 = 63;
constexpr int cloColumnAAAB1 = 64, cloColumnAAAB2 = 65, cloColumnAAAB3 = 66;
constexpr int cloProj5YrEPSGrowth = 70;
constexpr int cloProj5YrSalesGrowth = 71;
constexpr int clo5YrAvgPTISales = 72;
constexpr int cloGeneral = 99; // every cell

constexpr int firstCellId = 1;
constexpr int lastCellId = 66;
constexpr bool isTableCell(int id) { return id >= firstCellId && id <= lastCellId; }

// How the estimated EPS of a row was made.
enum class ProjectedEPSType : int {
    peDOLM4Q = 0,    // the sum of the latest four quarters
    peACE = 1,       // current EPS grown at the rate the next-year estimate implies
    peEPSGrowth = 2, // current EPS grown at the projected EPS growth rate
};

// One company's row. A new record holds "$" as its currency symbol and 0,
// empty text or the zero date everywhere else.
struct DOLMReportData
{
    qint32 lCompanyID = 0;
    QString strCurSymbol = QStringLiteral("$");
    float sngProj5YrEPSGrowth = 0;
    float sngProj5YrSalesGrowth = 0;
    float sng5YrAvgPTISales = 0;       // per cent
    QString strColumnC1;               // company name
    float sngColumnBD1 = 0;            // dividend yield
    float sngColumnBD2 = 0;            // annual dividend
    float sngColumnE1 = 0;             // estimated EPS
    QString strColumnE2;               // how it was estimated
    QDateTime datColumnF1;             // end of the latest reported quarter
    QDateTime datColumnF2;             // month end one year earlier
    float sngColumnG1 = 0, sngColumnG2 = 0, sngColumnH1 = 0, sngColumnH3 = 0;
    float sngColumnI1 = 0, sngColumnI2 = 0, sngColumnJ1 = 0, sngColumnJ3 = 0;
    float sngColumnK1 = 0, sngColumnK2 = 0, sngColumnL1 = 0, sngColumnL2 = 0;
    float sngColumnM1 = 0, sngColumnM2 = 0, sngColumnM3 = 0;
    float sngColumnN1 = 0, sngColumnN2 = 0, sngColumnO1 = 0;
    float sngColumnP1 = 0, sngColumnP2 = 0;
    float sngColumnQ1 = 0, sngColumnQ2 = 0;
    float sngColumnR1 = 0, sngColumnR2 = 0;
    float sngColumnS1 = 0, sngColumnT1 = 0, sngColumnU1 = 0;
    float sngColumnVW1 = 0, sngColumnVW2 = 0;
    float sngColumnYZ1 = 0, sngColumnYZ2 = 0;
    float sngColumnAAAB1 = 0, sngColumnAAAB2 = 0;
};

// The change of a against b as a fraction. A figure of 0 (either one) means
// no data and gives 0. A base above 0 gives a / b - 1, a loss after a profit
// included (0.80 falling to -0.40 is -150 %). A negative base gives the
// plain ratio a / b, which the report prints as "NMF".
float chg(float a, float b);

// The quarter offset q of a company: the calendar quarters from
// datLatestQEnding to datLatestQData (index q of a quarterly array is the
// latest reported quarter, q + 4 the same quarter a year earlier). 0 when
// either date is missing.
int QuarterOffset(const ZRDCompany &company);

// The sum of a(k) .. a(k + 3), 0 as soon as one of them is 0 or lies
// outside the array.
float SumTrailingEPS(const QVector<double> &a, int k);

// How many quarters the newest quarter with an EPS above 0 lies after the
// latest reported quarter (newest first over indexes 0 .. q - 1); 0 when
// none does or q is 0 or less.
int ReportedQuarterCount(const ZRDCompany &company);

// The projected EPS of one method, with its label and value texts ("Q = ",
// " 2"; "ACE 4Q", ""; "Gr = ", "15.0%"). False when a figure it needs lies
// outside the company's arrays: the EPS is then 0 and the texts are left as
// the caller gave them.
bool mdlAnalysis_Part3_ProjPECalc(const ZRDCompany &objCompany, ProjectedEPSType enumEPSType,
                                  float &sngCalcProjEPS, QString &strLabel, QString &strValue);

struct ProjectedEPS
{
    float eps = 0;
    QString label;
    QString value;
};
// The estimated EPS by the company's intPEMethod, falling back to the next
// method while a try gives exactly 0: 2 growth; 0 four quarters, then
// growth; 1 estimate, then four quarters, then growth; any other method 0.
ProjectedEPS GetProjectedEPS(const ZRDCompany &company);

// The row of one company; a null company gives a new record. values: the
// value object of the pass (one of its own when null).
DOLMReportData ComputeRow(const std::shared_ptr<const ZRDCompany> &company, const zrdValue *values = nullptr);

// One row per company in order; a single new record for an empty list.
QVector<DOLMReportData> BuildRows(const QVector<std::shared_ptr<ZRDCompany>> &companies);

} // namespace dolmreport
