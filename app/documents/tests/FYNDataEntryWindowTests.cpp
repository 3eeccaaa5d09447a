// The portfolio guide's data-entry window run through the module as the
// commands run it: OK leaves the typed figures in the company passed in,
// Cancel (button or Escape) changes nothing, the guide graph's window always
// offers both pages, and the show-again choice reaches the settings.

#include "DataEntryWindowSupport.h"

#include "TestDates.h"
#include "ZRDClock.h"
#include "ZRDFYNDE.h"
#include "frmDEFYN.h"
#include "mdlDataEntryWindow.h"

#include <QCheckBox>
#include <QTabBar>

namespace {

void whenGuideWindowShows(std::function<void(frmDEFYN &)> act)
{
    whenWindowShows<frmDEFYN>(std::move(act));
}

// Clicks the control's button of that caption as the mouse does.
void clickGuideButton(frmDEFYN &window, const QString &caption)
{
    const auto buttons = window.control()->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->text().remove(QLatin1Char('&')) == caption && button->isVisibleTo(&window)) {
            button->setFocus(Qt::MouseFocusReason);
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << qPrintable(caption);
}

struct GuideWindowFixture
{
    GuideWindowFixture()
    {
        guiTestApp();
        settings = makeTestSettings(dir);
        module.InitDataEntry(std::make_shared<Localizer>(), settings, nullptr);
        company = std::make_shared<ZRDCompany>();
        company->datLastFY = day(2007, 12, 31);
        company->intLastFY = 2007;
        company->datLatestMData = day(2008, 12, 31);
        company->datLatestQData = day(2008, 9, 30);
        company->datLatestQEnding = day(2008, 9, 30);
        company->vntMPrice = QVector<double>(30, 10.0); // shorter than the window's 72 months
    }

    ZRDFixedClock clock{QDate(2008, 5, 10)};
    QTemporaryDir dir;
    std::shared_ptr<ZRDRegistry> settings;
    mdlDataEntryWindow module;
    ZRDCompanyPtr company;
};

} // namespace

TEST(GuideDataEntryWindow, OkLeavesTheTypedPricesInTheCompanyPassedIn)
{
    GuideWindowFixture f;
    const ZRDCompanyPtr original = f.company;
    QString caption;
    int pages = 0;
    QWidget *focused = nullptr;
    QLineEdit *may = nullptr;
    whenGuideWindowShows([&](frmDEFYN &window) {
        caption = window.windowTitle();
        pages = window.control()->ShowTabs();
        may = window.control()->priceBox(7); // May 2008: today's month
        focused = QApplication::focusWidget();
        // A box of the sixth year, past the company's 30 stored months.
        QLineEdit *old = window.control()->priceBox(64);
        old->setFocus(Qt::OtherFocusReason);
        old->selectAll();
        typeText(old, QStringLiteral("4.5"));
        clickGuideButton(window, QStringLiteral("OK"));
    });
    bool dirty = false;
    EXPECT_EQ(f.module.ShowDataEntryWindow(2, 22, dirty, f.company, 2), 0);
    EXPECT_EQ(caption, QStringLiteral("FYN Data Entry"));
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(focused, may);
    EXPECT_EQ(f.company, original);
    ASSERT_EQ(f.company->vntMPrice.size(), 72);
    EXPECT_DOUBLE_EQ(f.company->vntMPrice[64], 4.5);
    EXPECT_DOUBLE_EQ(f.company->vntMPrice[0], 10.0);
    EXPECT_TRUE(dirty);
}

TEST(GuideDataEntryWindow, CancelAndEscapeChangeNothing)
{
    GuideWindowFixture f;
    for (const bool escape : {false, true}) {
        whenGuideWindowShows([escape](frmDEFYN &window) {
            QLineEdit *box = window.control()->priceBox(3);
            box->setFocus(Qt::OtherFocusReason);
            typeText(box, QStringLiteral("99"));
            if (escape)
                pressKey(box, Qt::Key_Escape);
            else
                clickGuideButton(window, QStringLiteral("Cancel"));
        });
        bool dirty = false;
        EXPECT_EQ(f.module.ShowDataEntryWindow(2, 23, dirty, f.company, 2), -1);
        EXPECT_EQ(f.company->vntMPrice.size(), 30) << "nothing written back";
        EXPECT_DOUBLE_EQ(f.company->vntMPrice[3], 10.0);
    }
}

TEST(GuideDataEntryWindow, TheGraphsWindowAlwaysOffersBothPages)
{
    GuideWindowFixture f;
    int pages = 0;
    int tab = 0;
    bool showAgain = true;
    whenGuideWindowShows([&](frmDEFYN &window) {
        pages = window.control()->ShowTabs();
        tab = window.control()->CurrentTab();
        QCheckBox *box = window.control()->showAgainBox();
        showAgain = box->isChecked();
        // Clearing the box explains itself; the message is answered.
        QTimer::singleShot(0, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                if (auto *message = qobject_cast<QMessageBox *>(modal))
                    message->accept();
        });
        box->click();
        window.reject();
    });
    f.settings->setShowDataEntry(true);
    bool dirty = false;
    f.module.ShowDataEntryWindow(1, 24, dirty, f.company, 1);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(tab, 1);
    EXPECT_TRUE(showAgain);
    EXPECT_FALSE(f.settings->ShowDataEntry());
    // The guide's kinds have the window; the kind before them has none.
    for (int kind : {22, 23, 24})
        EXPECT_TRUE(mdlDataEntryWindow::hasWindow(kind)) << kind;
    EXPECT_FALSE(mdlDataEntryWindow::hasWindow(21));
}
