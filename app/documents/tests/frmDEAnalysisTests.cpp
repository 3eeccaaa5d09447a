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

frmDEAnalysis *shownAnalysisWindow()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (auto *window = qobject_cast<frmDEAnalysis *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Runs act once the modal window is up and active; a window act leaves
// open is cancelled, so a failing test never hangs.
void whenAnalysisShows(std::function<void(frmDEAnalysis &)> act, int triesLeft = 50)
{
    QTimer::singleShot(triesLeft == 50 ? 0 : 20, [act, triesLeft]() {
        frmDEAnalysis *window = shownAnalysisWindow();
        if (window && QApplication::activeWindow() != window) {
            window->activateWindow();
            window = nullptr;
        }
        if (!window) {
            if (triesLeft > 0)
                whenAnalysisShows(act, triesLeft - 1);
            else
                ADD_FAILURE() << "the analysis window did not show";
            return;
        }
        QPointer<frmDEAnalysis> acted(window);
        act(*window);
        QTimer::singleShot(0, [acted] {
            if (acted && acted->isVisible()) {
                ADD_FAILURE() << "the analysis window was left open";
                acted->reject();
            }
        });
    });
}

struct AnalysisWindowFixture
{
    AnalysisWindowFixture()
    {
        guiTestApp();
        settings = makeTestSettings(dir);
        module.InitDataEntry(std::make_shared<Localizer>(), settings, nullptr);
        company = std::make_shared<ZRDCompany>();
        company->intLastFY = 2024;
    }

    QTemporaryDir dir;
    std::shared_ptr<ZRDRegistry> settings;
    mdlDataEntryWindow module;
    ZRDCompanyPtr company;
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
