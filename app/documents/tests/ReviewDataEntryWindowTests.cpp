// The review data-entry window run through the module as the commands run
// it, for every review kind: OK leaves the figures in the company passed
// in, Cancel leaves the company as it was, and a beginner enters pre-tax
// income without the company's own choice being changed.

#include "DataEntryWindowSupport.h"

#include "ZRDDOLMDE.h"
#include "ZRDRegistry.h"
#include "frmDEDOLM.h"
#include "mdlDataEntryWindow.h"

#include <QComboBox>

namespace {

frmDEDOLM *shownReviewWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<frmDEDOLM *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

void whenReviewWindowShows(std::function<void(frmDEDOLM &)> act, int triesLeft = 50)
{
    QTimer::singleShot(triesLeft == 50 ? 0 : 20, [act, triesLeft]() {
        frmDEDOLM *window = shownReviewWindow();
        if (window && QApplication::activeWindow() != window) {
            window->activateWindow();
            window = nullptr;
        }
        if (!window) {
            if (triesLeft > 0)
                whenReviewWindowShows(act, triesLeft - 1);
            else
                ADD_FAILURE() << "the review data-entry window did not show";
            return;
        }
        QPointer<frmDEDOLM> acted(window);
        act(*window);
        QTimer::singleShot(1000, [acted] {
            if (acted && acted->isVisible()) {
                ADD_FAILURE() << "the review data-entry window was left open";
                acted->reject();
            }
        });
    });
}

struct ReviewWindowFixture
{
    explicit ReviewWindowFixture(int userMode)
    {
        guiTestApp();
        settings = makeTestSettings(dir);
        settings->setUserMode(userMode);
        module.InitDataEntry(std::make_shared<Localizer>(), settings, nullptr);
        company = std::make_shared<ZRDCompany>();
        company->vntQSales[4] = 2.5;
        company->vntOption->blnTaxRate = true;
    }
    int run(int kind, bool &dirty) { return module.ShowDataEntryWindow(1, kind, dirty, company, -1); }

    QTemporaryDir dir;
    std::shared_ptr<ZRDRegistry> settings;
    mdlDataEntryWindow module;
    ZRDCompanyPtr company;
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
        EXPECT_TRUE(dirty);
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
