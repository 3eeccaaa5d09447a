// Each data-entry window opened on a study and closed with OK, nothing
// typed, reports no change: what a window shows of a study (rounded
// figures, derived values, filled-in pages) is not an edit.

#include "DataEntryWindowSupport.h"

#include "frmDEAnalysis.h"
#include "frmDECheckList.h"
#include "frmDEDOLM.h"
#include "frmDEFYN.h"
#include "frmDEGraph.h"
#include "mdlDataEntryWindow.h"

namespace {

// Thirds and sevenths everywhere, so that what the fields show is rounded.
ZRDCompanyPtr awkwardStudy()
{
    auto company = std::make_shared<ZRDCompany>();
    ZRDCompany &c = *company;
    c.strName = QStringLiteral("Thirds And Sevenths");
    c.strSymbol = QStringLiteral("THS");
    c.strExchange = QStringLiteral("NYSE");
    c.sngCurPrice = 37.777f;
    c.intLastFY = 2024;
    c.datLastFY = QDateTime(QDate(2024, 12, 31), QTime(0, 0));
    for (int k = 0; k < 10; ++k) {
        c.vntYSales[k] = 1000.0 / (k + 3);
        c.vntYPTI[k] = 100.0 / 3 - k;
        // Falls from 23.33 to 17.03 over the ten years, below the pre-tax income of the same year
        // (33.33 to 24.33).
        c.vntYNetInc[k] = 70.0 / 3 - k * 0.7;
        // The added seventh keeps the divisor above zero at k = 0: the first EPS is 21, the next
        // 2.625.
        c.vntYEPS[k] = 3.0 / (k + 1.0 / 7);
        c.vntYDiv[k] = 1.0 / 3;
        // The high stays above the low in each year: 50.14 against 30.11 at k = 0, 5.14 against
        // 3.11 at k = 9.
        c.vntYHigh[k] = 50.0 / (k + 1) + 1.0 / 7;
        c.vntYLow[k] = 30.0 / (k + 1) + 1.0 / 9;
        c.vntYComEquity[k] = 200.0 / 3;
        c.vntYBookVal[k] = 13.0 / 7;
        c.vntYLongTDebt[k] = 10.0 / 3;
        c.vntYTaxRate[k] = 100.0 / 3;
        c.vntYShareOust[k] = 10.0 / 7;
    }
    for (int k = 0; k < c.vntQEPS.size(); ++k) {
        c.vntQEPS[k] = 0.7 + k / 9.0;
        c.vntQSales[k] = 250.0 / 3 + k;
    }
    c.vntJGraph->sngFactorEPS = 0.3f;
    c.vntJGraph->sngEPSProjY1 = 1.2345f;
    c.vntJGraph->sngEPSProjY2 = 1.9876f;
    c.sngEPSProjGrRate = 12.3456f;
    c.vntJAnalysis->sngAvgLowPrice = 12.345f;
    return company;
}

// Only arranges the click on OK, so it has to run before the window is opened.
template <typename Window>
void okWhenShown()
{
    whenWindowShows<Window>([](Window &window) { clickButton(window, QStringLiteral("OK")); }, 1000);
}

} // namespace

TEST(UnchangedDataEntry, OkWithoutAnEditReportsNoChange)
{
    struct Case
    {
        const char *name;
        int kind;
        int tab;
        // Wraps the template call, so that one table can hold cases whose window classes differ.
        std::function<void()> closeWithOK;
    };
    const Case cases[] = {
        {"data entry", 1, 1, [] { okWhenShown<frmDataEntry>(); }},
        {"check list", 2, 1, [] { okWhenShown<frmDECheckList>(); }},
        {"graph", 3, 1, [] { okWhenShown<frmDEGraph>(); }},
        {"analysis", 4, 3, [] { okWhenShown<frmDEAnalysis>(); }},
        {"guide graph", 22, 2, [] { okWhenShown<frmDEFYN>(); }},
        {"review", 25, 1, [] { okWhenShown<frmDEDOLM>(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both studies, the awkward one and a default one, are built anew for each window, so
        // nothing one window writes into a study reaches the next case.
        for (ZRDCompanyPtr study : {awkwardStudy(), std::make_shared<ZRDCompany>()}) {
            DataEntryModuleFixture f;
            f.company = study;
            c.closeWithOK();
            // Starts as true, so the check below also fails if the call never sets the flag.
            bool dirty = true;
            f.module.ShowDataEntryWindow(c.tab, c.kind, dirty, f.company, -1);
            EXPECT_FALSE(dirty) << "company " << qPrintable(study->strName);
        }
    }
}
