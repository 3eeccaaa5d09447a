// The review data-entry window run through the module as the commands run
// it, for every review kind: OK leaves the figures in the company passed
// in, Cancel leaves the company as it was (and reports no change), and a
// beginner enters pre-tax income without the company's own choice being
// changed.

#include "DataEntryWindowSupport.h"

#include "ZRDDOLMDE.h"
#include "ZRDRegistry.h"
#include "frmDEDOLM.h"
#include "mdlDataEntryWindow.h"

#include <QComboBox>

namespace {

void whenReviewWindowShows(std::function<void(frmDEDOLM &)> act)
{
    whenWindowShows<frmDEDOLM>(std::move(act), 1000);
}

struct ReviewWindowFixture : DataEntryModuleFixture
{
    explicit ReviewWindowFixture(int userMode)
    {
        settings->setUserMode(userMode);
        company->vntQSales[4] = 2.5;
        company->vntOption->blnTaxRate = true;
    }
    int run(int kind, bool &dirty) { return module.ShowDataEntryWindow(1, kind, dirty, company, -1); }
};

} // namespace

TEST(ReviewDataEntryWindow, EveryReviewKindHasTheWindow)
{
    for (int kind = 25; kind <= 28; ++kind)
        EXPECT_TRUE(mdlDataEntryWindow::hasWindow(kind)) << kind;
    EXPECT_FALSE(mdlDataEntryWindow::hasWindow(29));
}

TEST(ReviewDataEntryWindow, OkKeepsTheFiguresCancelDoesNot)
{
    for (const bool ok : {true, false}) {
        ReviewWindowFixture f(1);
        QString caption;
        whenReviewWindowShows([&](frmDEDOLM &window) {
            caption = window.windowTitle();
            QLineEdit *sales = window.control()->cell(ZRDDOLMDE::Sales, 4);
            sales->setFocus(Qt::OtherFocusReason);
            sales->selectAll();
            typeText(sales, QStringLiteral("7.5"));
            QPushButton *button = ok ? window.control()->okButton() : window.control()->cancelButton();
            button->setFocus(Qt::MouseFocusReason);
            button->click();
        });
        bool dirty = false;
        EXPECT_EQ(f.run(26, dirty), ok ? 0 : -1);
        EXPECT_EQ(caption, QStringLiteral("DOLM Data Entry"));
        EXPECT_DOUBLE_EQ(f.company->vntQSales[4], ok ? 7.5 : 2.5) << ok;
        // Cancel hands nothing back: no change to mark.
        EXPECT_EQ(dirty, ok);
    }
}

TEST(ReviewDataEntryWindow, ABeginnerEntersPreTaxIncome)
{
    ReviewWindowFixture f(0);
    bool taxRateShown = true;
    whenReviewWindowShows([&](frmDEDOLM &window) {
        taxRateShown = window.control()->taxRateBox()->currentIndex() == 1;
        window.control()->taxRateBox()->setCurrentIndex(0);
        window.control()->okButton()->click();
    });
    bool dirty = false;
    EXPECT_EQ(f.run(25, dirty), 0);
    EXPECT_FALSE(taxRateShown);
    EXPECT_TRUE(f.company->vntOption->blnTaxRate);
}
