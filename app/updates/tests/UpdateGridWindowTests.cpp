#include "UpdateGridTestSupport.h"
#include "UpdateGridWindow.h"

#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// A grid window with a tick, a name, a shown date and its hidden serial key.
class TestGridWindow : public UpdateGridWindow
{
public:
    explicit TestGridWindow(ZRDRegistry &settings) : UpdateGridWindow(settings, 16)
    {
        using K = UpdateGridColumn::Kind;
        gridModel().setColumns({{QStringLiteral("Update"), K::Check, Qt::AlignCenter, {}},
                                {QStringLiteral("Name"), K::ReadOnlyText, Qt::AlignLeft, {}},
                                {QStringLiteral("Date"), K::ReadOnlyText, Qt::AlignRight, {}, false, 3},
                                {QStringLiteral("Serial"), K::WholeNumber, Qt::AlignRight, {}, true}});
        QVector<UpdateGridRow> rows;
        rows << UpdateGridModel::rowFromLine(QStringLiteral("beta\t01-Feb-2024\t45323"), 4, 1)
             << UpdateGridModel::rowFromLine(QStringLiteral("Alpha\t15-Mar-2023\t45000"), 4, 1)
             << UpdateGridModel::rowFromLine(QStringLiteral("Gamma's\t01-Jan-2025\t45658"), 4, 1);
        gridModel().setRows(rows);
    }
    void AdjustForm() override { adjusted++; updateSelectCaption(QStringLiteral("Select &All"), QStringLiteral("&Clear All")); }
    int adjusted = 0;
    QStringList names() const
    {
        QStringList out;
        for (int r = 0; r < gridModel().rowCount(); ++r)
            out << gridModel().text(r, 1);
        return out;
    }
};

class UpdateGridWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(guiTestApp(), nullptr);
        ASSERT_TRUE(dir.isValid());
        settings = updateTestSettings(dir);
    }
    QTemporaryDir dir;
    std::unique_ptr<ZRDRegistry> settings;
};

TEST_F(UpdateGridWindowTest, SelectButtonTicksAllThenClearsAll)
{
    TestGridWindow w(*settings);
    w.AdjustForm();
    EXPECT_EQ(w.selectButton()->text(), "Select &All");
    // Ticking every row by hand turns the button into Clear All.
    for (int r = 0; r < 3; ++r)
        w.gridModel().setData(w.gridModel().index(r, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(w.GetTotalRowsSelected(), 3);
    EXPECT_EQ(w.selectButton()->text(), "&Clear All");
    w.selectButton()->click();
    EXPECT_EQ(w.GetTotalRowsSelected(), 0);
    EXPECT_EQ(w.selectButton()->text(), "Select &All");
    w.selectButton()->click();
    EXPECT_TRUE(w.AreAllRowsChecked());
}

TEST_F(UpdateGridWindowTest, TextsAreShownAsStored)
{
    // Apostrophes are stored as typed (those of older databases were turned
    // back when the database was upgraded), so a character 255 is the
    // user's own.
    TestGridWindow w(*settings);
    EXPECT_EQ(w.gridModel().text(2, 1), "Gamma's");
    const QString typed = QString::fromUtf8("L'Ha\xC3\xBF Holdings");
    EXPECT_EQ(UpdateGridModel::rowFromLine(typed + QStringLiteral("\t01-Jan-2025"), 3, 1).cells[1], typed);
}

TEST_F(UpdateGridWindowTest, HeaderSortRules)
{
    TestGridWindow w(*settings);
    // The date sorts by its hidden serial, not by the shown text.
    w.SortByHeader(2);
    EXPECT_EQ(w.names(), (QStringList{"Alpha", "beta", "Gamma's"}));
    w.SortByHeader(2);
    EXPECT_EQ(w.names(), (QStringList{"Gamma's", "beta", "Alpha"}));
    EXPECT_EQ(w.sortOrder(), 2);
    // The tick header sorts by name ascending, twice in a row too.
    w.SortByHeader(0);
    EXPECT_EQ(w.names(), (QStringList{"Alpha", "beta", "Gamma's"}));
    w.SortByHeader(0);
    EXPECT_EQ(w.names(), (QStringList{"Alpha", "beta", "Gamma's"}));
    EXPECT_EQ(w.lastSortColumn(), 1);
    // ...and the name header after it turns the order round.
    w.SortByHeader(1);
    EXPECT_EQ(w.names(), (QStringList{"Gamma's", "beta", "Alpha"}));
}

TEST_F(UpdateGridWindowTest, ColumnWidthsAndPlacementSurviveReopening)
{
    {
        TestGridWindow w(*settings);
        w.ApplyColumnWidths(QStringLiteral("3|abc|20|40"));
        EXPECT_DOUBLE_EQ(w.columnWidthChars(0), 7);
        EXPECT_DOUBLE_EQ(w.columnWidthChars(1), 7);
        EXPECT_DOUBLE_EQ(w.columnWidthChars(2), 20);
        EXPECT_TRUE(w.grid()->isColumnHidden(3));
        w.setPlacementFolder(QStringLiteral("/tmp/prices"));
        w.close();
    }
    TestGridWindow again(*settings);
    EXPECT_EQ(again.restorePlacement(), "/tmp/prices");
    EXPECT_DOUBLE_EQ(again.columnWidthChars(2), 20);
    EXPECT_TRUE(again.grid()->isColumnHidden(3));
}

TEST_F(UpdateGridWindowTest, DateColumnOfEightUnitsShowsAWholeDate)
{
    TestGridWindow w(*settings);
    w.ApplyColumnWidths(QStringLiteral("3|10|8|40"));
    const int date = w.grid()->fontMetrics().horizontalAdvance(QStringLiteral("30-Jun-2003"));
    EXPECT_GE(w.grid()->columnWidth(2) - 8, date);
    EXPECT_DOUBLE_EQ(w.columnWidthChars(2), 8);
}

} // namespace
