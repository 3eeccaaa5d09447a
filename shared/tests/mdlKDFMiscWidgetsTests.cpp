// Widget helpers shared by the controls: the tab under the mouse and
// closing a form that may refuse.

#include "GuiTestApp.h"
#include "mdlKDFMiscWidgets.h"

#include <QCloseEvent>
#include <QDialog>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace mdlKDFMisc;

TEST(TabAtPosition, BoundaryBelongsToTheLeftTab)
{
    const QVector<double> widths{1200, 1500, 1000};
    const std::pair<double, int> cases[] = {{0, 1},    {1200, 1}, {1200.5, 2}, {3700, 3},
                                            {3700.1, 0}, {-1, 0}};
    for (const auto &[x, tab] : cases)
        EXPECT_EQ(TabAtPosition(widths, x), tab) << x;
    EXPECT_EQ(TabAtPosition(QVector<double>{}, 0), 0);
}

TEST(TabAtPosition, OnATabBar)
{
    guiTestApp();
    QTabBar tabs;
    tabs.addTab(QStringLiteral("Company"));
    tabs.addTab(QStringLiteral("Yearly"));
    const int boundary = tabs.tabRect(1).left();
    EXPECT_EQ(TabAtPosition(&tabs, tabs.tabRect(0).left()), 1);
    EXPECT_EQ(TabAtPosition(&tabs, boundary), 1);
    EXPECT_EQ(TabAtPosition(&tabs, boundary + 1), 2);
    EXPECT_EQ(TabAtPosition(&tabs, tabs.tabRect(1).right() + 2), 0);
    EXPECT_EQ(TabAtPosition(static_cast<const QTabBar *>(nullptr), 0), 0);
}

namespace {

class RefusingDialog : public QDialog
{
public:
    bool refuse = true;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refuse)
            event->ignore();
        else
            QDialog::closeEvent(event);
    }
};

} // namespace

TEST(UnloadForm, ClearsTheReferenceOnlyWhenTheFormClosed)
{
    guiTestApp();
    RefusingDialog dialog;
    dialog.show();
    QWidget *form = &dialog;
    EXPECT_TRUE(IsFormLoaded(form));
    EXPECT_FALSE(UnloadForm(form)) << "the form refused";
    EXPECT_EQ(form, &dialog);
    EXPECT_TRUE(dialog.isVisible());

    dialog.refuse = false;
    EXPECT_TRUE(UnloadForm(form));
    EXPECT_EQ(form, nullptr);
    EXPECT_FALSE(dialog.isVisible());

    QWidget child(&dialog); // not a window of its own
    QWidget *notLoaded = &child;
    EXPECT_FALSE(IsFormLoaded(notLoaded));
    EXPECT_FALSE(UnloadForm(notLoaded));
    EXPECT_EQ(notLoaded, &child);
    QWidget *none = nullptr;
    EXPECT_FALSE(UnloadForm(none));
}
