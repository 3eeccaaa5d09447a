// The check list's data-entry window run through the module as the
// commands run it: OK leaves the edits in the company passed in; Cancel,
// also after Add Year, changes nothing and reports no change.

#include "DataEntryWindowSupport.h"

#include "ZRDCheckListDE.h"
#include "ZRDRegistry.h"
#include "frmDECheckList.h"
#include "mdlDataEntryWindow.h"

namespace {

frmDECheckList *shownCheckListWindow()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (auto *window = qobject_cast<frmDECheckList *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Acts on the window once the modal loop has shown and activated it; a
// window left open is cancelled so that a failing test never hangs.
void whenCheckListWindowShows(std::function<void(frmDECheckList &)> act, int triesLeft = 50)
{
    QTimer::singleShot(triesLeft == 50 ? 0 : 20, [act, triesLeft]() {
        frmDECheckList *window = shownCheckListWindow();
        if (window && QApplication::activeWindow() != window) {
            window->activateWindow();
            window = nullptr;
        }
        if (!window) {
            if (triesLeft > 0)
                whenCheckListWindowShows(act, triesLeft - 1);
            else
                ADD_FAILURE() << "the check list data-entry window did not show";
            return;
        }
        QPointer<frmDECheckList> acted(window);
        act(*window);
        QTimer::singleShot(1000, [acted] {
            if (acted && acted->isVisible()) {
                ADD_FAILURE() << "the check list data-entry window was left open";
                acted->reject();
            }
        });
    });
}


void typeIntoCheckListField(frmDECheckList &window, const char *name, const QString &text)
{
    auto *field = qobject_cast<QLineEdit *>(window.control()->field(QString::fromLatin1(name)));
    ASSERT_NE(field, nullptr) << name;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    typeText(field, text);
}

struct CheckListWindowFixture
{
    CheckListWindowFixture()
    {
        guiTestApp();
        settings = makeTestSettings(dir);
        module.InitDataEntry(std::make_shared<Localizer>(), settings, nullptr);
        company = std::make_shared<ZRDCompany>();
        company->strName = QStringLiteral("Acme Tools");
        company->intLastFY = 2004;
        company->vntYEPS[0] = 2.5;
        company->vntJAnalysis->sngEstHighPrice = 50;
    }

    int run(bool &dirty, int tab = 3) { return module.ShowDataEntryWindow(tab, 2, dirty, company, 4); }

    QTemporaryDir dir;
    std::shared_ptr<ZRDRegistry> settings;
    mdlDataEntryWindow module;
    ZRDCompanyPtr company;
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
