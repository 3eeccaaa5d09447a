// One company, one current P/E: every view of the program that shows the
// current P/E (the analysis, the check list, the comparison guide, the
// review report, the message centre) divides by the same four-quarter EPS,
// also while the latest quarter is empty or the stored figure is no number.

#include "AnalysisCompute.h"
#include "AnalysisLoad.h"
#include "CheckListData.h"
#include "CheckListLoad.h"
#include "ComparisonModel.h"
#include "DOLMReportRows.h"
#include "MessageCenterFields.h"
#include "MessageCenterConstants.h"
#include "TestDates.h"
#include "ZRDCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The latest quarter ends Sep 30, 2026 (index 0 of the quarters); the
// three before it hold 0.60, 0.63 and 0.65; the price is 30.
ZRDCompanyPtr company(double latestQuarter, float stored)
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("One Ratio");
    c->strSymbol = QStringLiteral("ONE");
    c->sngCurPrice = 30;
    c->intLastFY = 2025;
    c->datLastFY = day(2025, 12, 31);
    c->datLatestQEnding = day(2026, 9, 30);
    c->datLatestQData = day(2026, 9, 30);
    c->vntQEPS[0] = latestQuarter;
    c->vntQEPS[1] = 0.60;
    c->vntQEPS[2] = 0.63;
    c->vntQEPS[3] = 0.65;
    for (int y = 0; y < ZRDCompany::YearCount; ++y) {
        c->vntYEPS[y] = 2.2 / std::pow(1.1, y);
        c->vntYHigh[y] = 40;
        c->vntYLow[y] = 25;
    }
    c->sngLatestQEPS = stored;
    // The study's average P/E (12), which the message centre's relative
    // value divides the current P/E by.
    c->vntJAnalysis = std::make_shared<ZRDJAnalysis>();
    c->vntJAnalysis->sngAvgPEHigh = 16;
    c->vntJAnalysis->sngAvgPELow = 8;
    return c;
}

// The current P/E as each view has it, by the view's name.
QMap<QString, double> currentPEs(const ZRDCompanyPtr &c)
{
    QMap<QString, double> pe;

    AnalysisData data;
    AnalysisResults results;
    mdlAnalysis::LoadAnalysisData(data, results, c);
    mdlAnalysis::ComputeAnalysisPage(data, results);
    pe[QStringLiteral("analysis")] = results.sngCurrentPE;

    CheckListData sheet;
    mdlCheckList::LoadSheet(sheet, c.get());
    pe[QStringLiteral("check list")] = sheet.sngCurrentPE;

    ComparisonModel comparison;
    comparison.setObjCompare(std::make_shared<ZRDCompare>());
    comparison.setVntCompanies({c});
    comparison.CompileLines();
    pe[QStringLiteral("comparison guide, line 16")] = comparison.data().text(0, 15).toDouble();

    pe[QStringLiteral("review report")] = dolmreport::ComputeRow(c).sngColumnP1;

    MessageCenterFields fields;
    fields.BindCompany(c);
    pe[QStringLiteral("message centre")] = fields.GetDataFieldValue(idVNLCurrentPE).toDouble();
    pe[QStringLiteral("message centre, relative value x average P/E")] =
        fields.GetDataFieldValue(idFYNraphCurrentRV).toDouble() * 12;
    return pe;
}

} // namespace

TEST(CurrentPEViews, OneCompanyShowsOneCurrentPEInEveryView)
{
    struct Case
    {
        const char *what;
        double latestQuarter;
        float stored;
        double eps; // the four-quarter EPS every view divides by
    };
    const Case cases[] = {
        // Three quarters (1.88) are no four-quarter EPS: the stored figure.
        {"the latest quarter empty, a stored figure", 0, 2.36f, 2.36},
        {"the four whole, a stored figure", 0.58, 2.36f, 2.36},
        {"the four whole, none stored", 0.58, 0, 0.58 + 0.60 + 0.63 + 0.65},
        {"the latest quarter empty, none stored: the last year", 0, 0, 2.2},
        {"a stored figure that is no number: the four", 0.58, std::numeric_limits<float>::quiet_NaN(),
         0.58 + 0.60 + 0.63 + 0.65},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const QMap<QString, double> pe = currentPEs(company(k.latestQuarter, k.stored));
        for (auto it = pe.begin(); it != pe.end(); ++it)
            EXPECT_NEAR(it.value(), 30 / k.eps, 0.06) << it.key().toStdString();
    }
}
