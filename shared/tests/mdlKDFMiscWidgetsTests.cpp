// Widget helpers shared by the controls: the tab under the mouse, closing
// a form that may refuse, grid columns fitted to their list, and figures
// fitted to their boxes.

#include "CaptionChecks.h"
#include "GuiTestApp.h"
#include "mdlKDFMiscWidgets.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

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

// The columns fill the room: they grow in proportion, or the widest give
// first and the short ones keep their width; none goes below its floor.
TEST(FitWidthsToRoom, ColumnsGrowInProportionOrTheWidestGiveFirst)
{
    struct Case
    {
        QVector<int> widths, floors;
        int room;
        QVector<int> fitted;
    };
    const Case cases[] = {
        {{100, 50}, {}, 150, {100, 50}},                                   // fits: as they are
        {{102, 132, 86}, {}, 380, {122, 156, 102}},                        // the odd pixel to the left
        {{40, 100}, {60}, 1000, {375, 625}},                               // a width below its floor
        {{184, 54, 136, 89}, {67, 54, 61, 89}, 380, {119, 54, 118, 89}},   // the odd pixel to the left
        {{120, 240, 89}, {43, 82, 89}, 380, {120, 171, 89}},               // the short name keeps its width
        {{300, 100}, {0, 100}, 200, {100, 100}},
        {{300, 100}, {250, 0}, 300, {250, 50}},                            // a floor above the level
        {{200, 100}, {150, 90}, 200, {150, 90}},                           // floors wider than the room
        {{0, 0}, {}, 5, {3, 2}},
        {{}, {}, 100, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FitWidthsToRoom(c.widths, c.floors, c.room), c.fitted) << c.room << " from " << c.widths.size()
                                                                           << " columns";
    }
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

// A figure in a box too narrow for it: a label sets it smaller, then cuts
// it with an ellipsis (the whole figure in its tip); an edit box keeps the
// whole figure, whatever its most characters, in a smaller font.
TEST(ShowFigure, SetSmallerThenCutInALabelWholeInAnEditBox)
{
    guiTestApp();
    QFont font = QApplication::font();
    font.setPointSizeF(10);
    const QString fits = QStringLiteral(" 12.50 ");
    const QString wider = QStringLiteral(" 1234567890.000 ");
    const QString huge = QStringLiteral(" 300000000000000000000000000000000000000.000 ");

    QLabel label;
    label.setFrameShape(QFrame::Box);
    label.resize(QFontMetricsF(font).horizontalAdvance(QStringLiteral(" 1234567.000 ")) + 6, 20);
    ShowFigureInLabel(&label, fits, font);
    EXPECT_EQ(label.text(), fits);
    EXPECT_DOUBLE_EQ(label.font().pointSizeF(), 10);
    ShowFigureInLabel(&label, wider, font);
    EXPECT_EQ(label.text(), wider);
    EXPECT_LT(label.font().pointSizeF(), 10);
    EXPECT_GE(label.font().pointSizeF(), 6);
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width());
    ShowFigureInLabel(&label, huge, font);
    EXPECT_TRUE(label.text().startsWith(QStringLiteral(" 30000"))) << label.text().toStdString();
    EXPECT_TRUE(label.text().endsWith(QStringLiteral("\u2026 "))) << label.text().toStdString();
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width());
    EXPECT_EQ(label.toolTip(), huge.trimmed());
    ShowFigureInLabel(&label, fits, font);
    EXPECT_DOUBLE_EQ(label.font().pointSizeF(), 10) << "a figure that fits has the font back";
    EXPECT_TRUE(label.toolTip().isEmpty());

    QLineEdit box;
    box.setMaxLength(12);
    box.resize(label.width(), 24);
    ShowFigureInEditBox(&box, huge.trimmed(), font);
    EXPECT_EQ(box.text(), huge.trimmed()) << "never cut by the box's most characters";
    EXPECT_LT(box.font().pointSizeF(), 10);
    EXPECT_EQ(box.cursorPosition(), 0) << "the figure's start shows";
    ShowFigureInEditBox(&box, QStringLiteral("12.5"), font);
    EXPECT_DOUBLE_EQ(box.font().pointSizeF(), 10);
}

namespace {

// One column of texts that counts how many of them were made, and gives
// the count of a text's characters without making it.
class CountedTexts : public QAbstractTableModel
{
public:
    void setTexts(QStringList texts)
    {
        beginResetModel();
        m_texts = std::move(texts);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_texts.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole) {
            ++made;
            return m_texts.at(index.row());
        }
        if (role == TextLengthRole)
            return m_texts.at(index.row()).size();
        return {};
    }
    mutable int made = 0;

private:
    QStringList m_texts;
};

} // namespace

// A column's width is measured by the font for the texts with the most
// characters and for the rows in view, never for every row: 10,000 rows
// cost the font a hundred texts or so. In a proportional font a shorter
// text may still be wider (ten "W" beside twenty "i"), so each row is
// measured as it comes into view, by a taller list or a scroll, and its
// column is widened before it is painted: no row in view is ever cut.
TEST(ColumnTextWidths, TheLongestTextsAndTheRowsInViewAreMeasuredAndNoRowIsShownCut)
{
    ASSERT_NE(guiTestApp(), nullptr);
    const QString narrow(20, QLatin1Char('i'));
    const QString belowTheFirstRows(10, QLatin1Char('W'));
    const QString farDown(14, QLatin1Char('W'));
    QStringList texts(10000, narrow);
    texts[40] = belowTheFirstRows;
    texts[6000] = farDown;
    CountedTexts model;
    model.setTexts(texts);
    QTableView table;
    table.setModel(&model);
    table.resize(400, 200);
    table.show();
    ASSERT_GT(TextCellWidth(&table, belowTheFirstRows), TextCellWidth(&table, narrow))
        << "the table's font is not proportional";
    ASSERT_GT(TextCellWidth(&table, farDown), TextCellWidth(&table, belowTheFirstRows));
    std::unique_ptr<ColumnTextWidths> widths;
    int told = 0;
    widths = std::make_unique<ColumnTextWidths>(table, [&] {
        ++told;
        table.setColumnWidth(0, widths->width(0));
    });

    model.made = 0;
    table.setColumnWidth(0, widths->width(0));
    EXPECT_LT(model.made, 200) << "the text of every row was made";
    ASSERT_LT(table.rowAt(table.viewport()->height() - 1), 40);
    EXPECT_EQ(table.columnWidth(0), TextCellWidth(&table, narrow));
    EXPECT_EQ(widths->width(0), table.columnWidth(0)) << "measured again";
    EXPECT_EQ(told, 0);

    // Made taller, the list shows row 40; scrolled, row 6000. Each time the
    // column is wide enough before anything is painted.
    table.resize(400, table.rowViewportPosition(40) + 4 * table.rowHeight(0));
    EXPECT_EQ(table.columnWidth(0), TextCellWidth(&table, belowTheFirstRows));
    EXPECT_EQ(columnsNotShownWhole(table, RowsChecked::InView).join(u';').toStdString(), "");
    table.scrollTo(model.index(6000, 0));
    EXPECT_EQ(table.columnWidth(0), TextCellWidth(&table, farDown));
    EXPECT_EQ(columnsNotShownWhole(table, RowsChecked::InView).join(u';').toStdString(), "");
    EXPECT_EQ(told, 2);
    table.scrollToTop();
    EXPECT_EQ(table.columnWidth(0), TextCellWidth(&table, farDown)) << "a column shrank back as its row left the view";

    // New rows are measured anew.
    model.setTexts(QStringList(50, QStringLiteral("ii")));
    EXPECT_EQ(widths->width(0), TextCellWidth(&table, QStringLiteral("ii")));
}

// A list in a window not shown yet has no rows in view: its viewport has no
// height, and taking every row for one in view made the text of every row
// (100,000 companies held the save window a second and more). Its widths
// come from the longest texts until it is shown; then the rows in view are
// measured before anything is painted, and a wider one among them widens
// its column.
TEST(ColumnTextWidths, AListNotShownYetHasNoRowsInViewTillItIsShown)
{
    ASSERT_NE(guiTestApp(), nullptr);
    const QString narrow(20, QLatin1Char('i'));
    const QString wide(10, QLatin1Char('W'));
    QStringList texts(10000, narrow);
    texts[2] = wide;
    CountedTexts model;
    model.setTexts(texts);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *table = new QTableView;
    layout->addWidget(table);
    table->setModel(&model);
    window.resize(400, 300);
    ASSERT_GT(TextCellWidth(table, wide), TextCellWidth(table, narrow)) << "the table's font is not proportional";
    std::unique_ptr<ColumnTextWidths> widths;
    int told = 0;
    widths = std::make_unique<ColumnTextWidths>(*table, [&] {
        ++told;
        table->setColumnWidth(0, widths->width(0));
    });

    model.made = 0;
    table->setColumnWidth(0, widths->width(0));
    EXPECT_LT(model.made, 200) << "the text of every row was made";
    EXPECT_EQ(table->columnWidth(0), TextCellWidth(table, narrow)) << "the longest texts by count";
    EXPECT_EQ(told, 0);

    // Shown, the list has row 2 in view: its column is widened for it as
    // the list is shown, before a paint.
    window.show();
    ASSERT_GT(table->rowAt(table->viewport()->height() - 1), 2);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(table->columnWidth(0), TextCellWidth(table, wide));
    EXPECT_EQ(columnsNotShownWhole(*table, RowsChecked::InView).join(u';').toStdString(), "");
    EXPECT_LT(model.made, 400) << "the rows in view only";
}
