// The check list's data-entry window run through the module as the
// commands run it: OK leaves the edits in the company passed in; Cancel,
// also after Add Year, changes nothing and reports no change.

#include "DataEntryWindowSupport.h"

#include "ZRDCheckListDE.h"
#include "ZRDRegistry.h"
#include "frmDECheckList.h"
#include "mdlDataEntryWindow.h"

namespace {

void whenCheckListWindowShows(std::function<void(frmDECheckList &)> act)
{
    whenWindowShows<frmDECheckList>(std::move(act), 1000);
}

void typeIntoCheckListField(frmDECheckList &window, const char *name, const QString &text)
{
    typeIntoField(window, name, text);
}

struct CheckListWindowFixture : DataEntryModuleFixture
{
    CheckListWindowFixture()
    {
        company->strName = QStringLiteral("Acme Tools");
        company->intLastFY = 2004;
        company->vntYEPS[0] = 2.5;
        company->vntJAnalysis->sngEstHighPrice = 50;
    }

    int run(bool &dirty, int tab = 3) { return module.ShowDataEntryWindow(tab, 2, dirty, company, 4); }
};

} // namespace

TEST(CheckListDataEntryWindow, OkLeavesTheEditInTheCompanyPassedIn)
{
    EXPECT_TRUE(mdlDataEntryWindow::hasWindow(2));
    CheckListWindowFixture f;
    const ZRDCompanyPtr original = f.company;
    QString caption;
    whenCheckListWindowShows([&](frmDECheckList &window) {
        caption = window.windowTitle();
        typeIntoCheckListField(window, "txtYearlyEPS0", QStringLiteral("3.75"));
        clickAsTheMouseDoes(window.control()->okButton());
    });
    bool dirty = false;
    EXPECT_EQ(f.run(dirty), 0);
    EXPECT_EQ(caption, QStringLiteral("Varnet - Stock Data"));
    EXPECT_EQ(f.company, original);
    EXPECT_DOUBLE_EQ(f.company->vntYEPS[0], 3.75);
    EXPECT_TRUE(dirty);
}

TEST(CheckListDataEntryWindow, CancelAfterAddYearChangesNothing)
{
    CheckListWindowFixture f;
    whenCheckListWindowShows([&](frmDECheckList &window) {
        window.control()->messageBox = [](QMessageBox::Icon, const QString &, const QString &,
                                          QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            return QMessageBox::Ok;
        };
        window.control()->findChild<QPushButton *>(QStringLiteral("cmdEPSAddYear"))->click();
        EXPECT_TRUE(window.control()->IsDirty());
        pressKey(QApplication::focusWidget(), Qt::Key_Escape);
    });
    bool dirty = true;
    EXPECT_EQ(f.run(dirty), -1);
    EXPECT_FALSE(dirty);
    EXPECT_EQ(f.company->intLastFY, 2004);
    EXPECT_DOUBLE_EQ(f.company->vntYEPS[0], 2.5);
    EXPECT_EQ(f.company->vntJAnalysis->sngEstHighPrice, 50.0f);
}

// A year added in the check list when the year has closed moves the end of
// the last fiscal year with it: the full data entry then names the quarter
// that closed the year after that year, not after the one following it.
TEST(CheckListDataEntryWindow, AddYearMovesTheFiscalYearEndThatTheQuartersAreNamedBy)
{
    CheckListWindowFixture f;
    f.company->intLastFY = 2024;
    f.company->datLastFY = day(2024, 12, 31);
    f.company->datLatestQData = day(2025, 12, 31);
    f.company->datLatestQEnding = day(2025, 12, 31);
    for (int k = 0; k < 8; ++k)
        f.company->vntQEPS[k] = 0.6;
    whenCheckListWindowShows([&](frmDECheckList &window) {
        window.control()->messageBox = [](QMessageBox::Icon, const QString &, const QString &,
                                          QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            return QMessageBox::Ok;
        };
        window.control()->findChild<QPushButton *>(QStringLiteral("cmdEPSAddYear"))->click();
        clickAsTheMouseDoes(window.control()->okButton());
    });
    bool dirty = false;
    ASSERT_EQ(f.run(dirty), 0);
    EXPECT_TRUE(dirty);
    EXPECT_EQ(f.company->intLastFY, 2025);
    EXPECT_EQ(f.company->datLastFY, day(2025, 12, 31));

    // The grid starts with the four quarters to come.
    QStringList captions;
    whenDataEntryShows([&](frmDataEntry &window) {
        for (int row = 3; row < 6; ++row) {
            auto *label = window.control()->findChild<QLabel *>(QStringLiteral("lblQLabel%1").arg(row));
            captions << (label ? label->text() : QString());
        }
        window.reject();
    });
    f.module.ShowDataEntryWindow(ZRDDataEntry::toQuarterly, 1, dirty, f.company, -1);
    EXPECT_EQ(captions.join(QLatin1Char('|')).toStdString(),
              "Q1 2026 (Mar 2026)|Q4 2025 (Dec 2025)|Q3 2025 (Sep 2025)");
}
