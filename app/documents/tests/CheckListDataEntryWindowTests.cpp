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
