// The analysis data-entry window run through the data-entry module: OK
// writes the typed figures into the caller's own company and reports the
// change, Cancel writes nothing, and the show-again choice reaches the
// settings.

#include "DataEntryWindowSupport.h"

#include "ZRDAnalysisDE.h"
#include "frmDEAnalysis.h"
#include "mdlDataEntryWindow.h"

#include <QCheckBox>

namespace {

// The analysis window closes at once when act clicks OK or Cancel.
void whenAnalysisShows(std::function<void(frmDEAnalysis &)> act)
{
    whenWindowShows<frmDEAnalysis>(std::move(act), 0);
}

struct AnalysisWindowFixture : DataEntryModuleFixture
{
    AnalysisWindowFixture()
    {
        company->intLastFY = 2024;
    }
};

void typeIntoAnalysisField(frmDEAnalysis &window, const char *name, const QString &text)
{
    auto *box = window.findChild<QLineEdit *>(QLatin1String(name));
    ASSERT_NE(box, nullptr) << name;
    box->setFocus(Qt::MouseFocusReason);
    box->setText(QString());
    for (const QChar c : text)
        pressKey(box, 0, Qt::NoModifier, QString(c));
}

} // namespace

TEST(AnalysisDataEntryWindow, OkWritesIntoTheSameCompany)
{
    AnalysisWindowFixture f;
    const ZRDCompanyPtr original = f.company;
    ASSERT_TRUE(mdlDataEntryWindow::hasWindow(4));
    whenAnalysisShows([](frmDEAnalysis &window) {
        EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" - Stock Data")));
        EXPECT_EQ(window.control()->CurrentTab(), 3);
        typeIntoAnalysisField(window, "txtPriceYearlyHighPrice_2", QStringLiteral("12.5"));
        // The user's choice not to see the window again arrives unticked.
        EXPECT_FALSE(window.findChild<QCheckBox *>(QStringLiteral("chkShowAgain"))->isChecked());
        window.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    f.settings->setShowDataEntry(false);
    bool dirty = false;
    const int mode = f.module.ShowDataEntryWindow(3, 4, dirty, f.company, 4);
    EXPECT_EQ(mode, 0);
    EXPECT_TRUE(dirty);
    EXPECT_EQ(f.company, original);
    EXPECT_DOUBLE_EQ(f.company->vntYHigh.value(2), 12.5);
    EXPECT_FALSE(f.settings->ShowDataEntry());
}

TEST(AnalysisDataEntryWindow, CancelWritesNothing)
{
    AnalysisWindowFixture f;
    whenAnalysisShows([](frmDEAnalysis &window) {
        typeIntoAnalysisField(window, "txtPriceYearlyHighPrice_2", QStringLiteral("12.5"));
        window.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    bool dirty = false;
    const int mode = f.module.ShowDataEntryWindow(3, 4, dirty, f.company, 4);
    EXPECT_EQ(mode, -1);
    EXPECT_DOUBLE_EQ(f.company->vntYHigh.value(2), 0.0);
}
