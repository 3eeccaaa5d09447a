/*
 * Copies a company's facts and stored answers into the record the sheet is drawn from, and builds
 * a new judgement from that record when the answers are to be kept. LoadSheet and StoreAnswers
 * mirror each other field by field, and IsSheetDirty compares the same fifteen answers. An answer
 * added to one of them therefore has to be added to all three, or it is lost on storing or its
 * change goes unnoticed. No state is held between calls, and neither the company nor the judgement
 * passed in is written to.
 */
#include "CheckListLoad.h"

#include "FourQuarterEPS.h"
#include "SafeDivide.h"

#include <cmath>

namespace mdlCheckList {

namespace {

// A copy of a yearly array padded with zeros to ten years.
QVector<double> tenYears(const QVector<double> &values)
{
    // Index 0 is the newest year, so zeros appended at the end stand for older years: 7 stored
    // years get zeros at indexes 7 to 9. An array longer than ten keeps its length.
    QVector<double> copy = values;
    if (copy.size() < ZRDCompany::YearCount)
        copy.resize(ZRDCompany::YearCount, 0.0);
    return copy;
}

QVector<bool> flags(const QVector<bool> &values, int count)
{
    // The same padding for flags: missing ones read as false, and none are cut off when more than
    // count are stored.
    QVector<bool> copy = values;
    if (copy.size() < count)
        copy.resize(count, false);
    return copy;
}

} // namespace

void LoadSheet(CheckListData &data, const ZRDCompany *company)
{
    if (!company)
        return;

    const ZRDJCheckList fresh;
    // Every answer below is assigned from one of these two sources, so no answer can survive from
    // the previous company.
    const ZRDJCheckList &j = company->vntJVNL ? *company->vntJVNL : fresh;
    data.strPriceCondition = j.strStockPrice;
    data.strEPSGrObjMeet = j.strProjEPSObj;
    data.strEPSObjMeet = j.strEPSObj;
    data.strSalesObjMeet = j.strRevObj;
    data.strUnusualPE = j.strUnusualPE;
    data.strPast5YSold = j.strStockSold;
    data.strPEChangeCompare = j.strCompare;
    data.sngAdjustedLowPE = j.sngPELow;
    data.sngAdjustedHighPE = j.sngPEHigh;
    data.blnPEGrowthContinue = j.blnPEContinue;
    data.enumPastPECompare = j.intPastCompare;
    data.vntGrowthDiscuss = flags(j.vntDiscuss, 9);
    data.strPart2Explanation = j.strReason;
    data.vntPEHighStrike = flags(j.vntStrikePEHigh, 5);
    data.vntPELowStrike = flags(j.vntStrikePELow, 5);

    data.intUnit = company->vntOption ? company->vntOption->intUnit : 6;
    data.strCurrencySymbol = company->vntOption ? company->vntOption->strCurSymbol : QStringLiteral("$");
    data.intLastFY = company->intLastFY;
    data.sngCurrentPrice = company->sngCurPrice;
    data.sngCurrentEPS = FourQuarterEPS::CurrentOf(*company);
    // Divides by the EPS assigned one line earlier, so the two lines cannot change places.
    data.sngCurrentPE = float(mdlKDFMisc::SafeDivide(company->sngCurPrice, data.sngCurrentEPS, true, 0.0));

    data.vntYEPS = tenYears(company->vntYEPS);
    data.vntYLow = tenYears(company->vntYLow);
    data.vntYHigh = tenYears(company->vntYHigh);
    data.vntYRevenue = tenYears(company->vntYSales);
    data.strPreparedBy = company->strUpdatedPerson;
    data.datLastUpdate = company->datLastStudied;
    data.strCompanyName = company->strName;

    // Sales are stored in millions; the sheet shows them in the company's
    // unit. The sheet's copy is its own: the company keeps its sales.
    const double scale = std::pow(10.0, 6 - data.intUnit);
    // The exponent is 6 minus the unit: unit 3 multiplies by 1000, unit 6 by 1 and unit 9 by
    // 0.001. Each result is rounded to single precision, so about seven digits are kept.
    for (double &v : data.vntYRevenue)
        v = double(float(v * scale));
}

ZRDJCheckListPtr StoreAnswers(const CheckListData &data)
{
    // A fresh object on each call; the judgement the company holds stays as it is until the caller
    // replaces it.
    auto j = std::make_shared<ZRDJCheckList>();
    j->strStockPrice = data.strPriceCondition;
    j->strProjEPSObj = data.strEPSGrObjMeet;
    j->strEPSObj = data.strEPSObjMeet;
    j->strRevObj = data.strSalesObjMeet;
    j->strUnusualPE = data.strUnusualPE;
    j->strStockSold = data.strPast5YSold;
    j->strCompare = data.strPEChangeCompare;
    j->sngPELow = data.sngAdjustedLowPE;
    j->sngPEHigh = data.sngAdjustedHighPE;
    j->blnPEContinue = data.blnPEGrowthContinue;
    j->intPastCompare = data.enumPastPECompare;
    j->vntDiscuss = data.vntGrowthDiscuss;
    j->strReason = data.strPart2Explanation;
    j->vntStrikePEHigh = data.vntPEHighStrike;
    j->vntStrikePELow = data.vntPELowStrike;
    return j;
}

bool ArraysDiffer(const QVector<bool> &first, const QVector<bool> &second)
{
    if (first.size() != second.size())
        return false;
    for (qsizetype i = 0; i < first.size(); ++i) {
        if (first[i] != second[i])
            return true;
    }
    return false;
}

bool IsSheetDirty(const CheckListData &data, const ZRDJCheckList *judgement)
{
    if (!judgement)
        return true;
    const ZRDJCheckList &j = *judgement;
    const auto differ = [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) != 0;
    };
    if (differ(j.strStockPrice, data.strPriceCondition) || differ(j.strProjEPSObj, data.strEPSGrObjMeet)
        || differ(j.strEPSObj, data.strEPSObjMeet) || differ(j.strRevObj, data.strSalesObjMeet)
        || differ(j.strUnusualPE, data.strUnusualPE) || differ(j.strStockSold, data.strPast5YSold)
        || differ(j.strCompare, data.strPEChangeCompare))
        return true;
    // Exact comparison of these figures works because loading and storing copy them without
    // arithmetic; rounding in either direction would make an untouched sheet look changed.
    if (j.sngPELow != data.sngAdjustedLowPE || j.sngPEHigh != data.sngAdjustedHighPE)
        return true;
    if (j.blnPEContinue != data.blnPEGrowthContinue || j.intPastCompare != data.enumPastPECompare)
        return true;
    if (j.strReason != data.strPart2Explanation)
        return true;
    return ArraysDiffer(j.vntDiscuss, data.vntGrowthDiscuss) || ArraysDiffer(j.vntStrikePEHigh, data.vntPEHighStrike)
           || ArraysDiffer(j.vntStrikePELow, data.vntPELowStrike);
}

QString UnitLetter(int intUnit)
{
    if (intUnit == 3)
        return QStringLiteral("T");
    if (intUnit == 9)
        return QStringLiteral("B");
    return QStringLiteral("M");
}

} // namespace mdlCheckList
