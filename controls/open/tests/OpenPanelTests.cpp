/*
 * Drives the ZRDOpen panel as a user and its host would: controls are found by object name, worked
 * with mouse and key events, and judged by their texts, the panel's getters and its signals. The
 * panel has three pages, numbered 0 for the database list, 1 for data files and 2 for the member
 * service. OpenPanelTest builds a new panel for each test, and ServicePageTest adds a local
 * service and the settings that lead to it. Property values are often set before the page is
 * shown, because pages 1 and 2 are made late. Menus and message boxes block their caller, so
 * whatever answers them is set up before the action that opens them.
 */
#include "CaptionChecks.h"
#include "FakeMemberService.h"
#include "TestFiles.h"
#include "PlacesListChecks.h"
#include "QuietProxyCauses.h"
#include "TestSupport.h"
#include "ZRDOpen.h"
#include "OpenStrings.h"
#include "DesktopPlaces.h"
#include "TabWalk.h"

#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include <gtest/gtest.h>

namespace {

// Five captions; rows of company name, symbol, industry, date, id.
ZRDOpen::RowData companyRows(const QStringList &names)
{
    // The data is stored by column first, so data[1][2] is the symbol of the third row. Three
    // names give the symbols S0 to S2, the dates 10, 9 and 8 January and the ids 100 to 102. Dates
    // thus run against the row order, which lets a sort by date show. From the eleventh row on the
    // day is below 1 and the date is invalid.
    ZRDOpen::RowData data(5);
    for (int r = 0; r < names.size(); ++r) {
        data[0].append(names[r]);
        data[1].append(QStringLiteral("S%1").arg(r));
        data[2].append(r % 2 ? QStringLiteral("Retail") : QStringLiteral("Chemicals"));
        data[3].append(QDateTime(QDate(2024, 1, 10 - r), QTime(0, 0)));
        data[4].append(100 + r);
    }
    return data;
}

// The order matches the columns of companyRows. The last caption belongs to the id column, which
// the grid keeps but hides.
const QStringList captions{QStringLiteral("Company"), QStringLiteral("Symbol"), QStringLiteral("Industry"),
                           QStringLiteral("Updated"), QStringLiteral("CompanyID")};

} // namespace

// Holds one new panel per test, not yet shown, so a test can set properties before or after the
// first show.
class OpenPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object has to exist before the first widget is made.
        testApp();
        panel = std::make_unique<ZRDOpen>();
        panel->resize(700, 500);
        // The lookup goes by object name, so renaming a control in the panel breaks the tests here
        // rather than at compile time.
        grid = panel->findChild<QTableView *>(QStringLiteral("lstSelection"));
        ok = panel->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        ASSERT_TRUE(grid && ok);
    }

    // Gives null for a name the panel does not have, and the callers use the result at once. A
    // label on page 1 or 2 can be found once that page has been made.
    QLabel *label(const char *name) const { return panel->findChild<QLabel *>(QString::fromLatin1(name)); }

    // Aims at the middle of the row's first cell in viewport coordinates. The row has to be laid
    // out and scrolled into view, or the click lands elsewhere.
    void clickRow(QTableView *view, int row)
    {
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Reads the display text, so stored characters and dates come back as the user sees them, not
    // as they were handed in.
    QString cell(QTableView *view, int row, int column) const
    {
        return view->model()->index(row, column).data().toString();
    }

    QStringList column(QTableView *view, int c) const
    {
        QStringList out;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            out.append(cell(view, r, c));
        return out;
    }

    // Replaces the whole list; rows and selection of an earlier fill do not carry over.
    void fill(const QStringList &names)
    {
        panel->PopulateCompanyList(companyRows(names), captions);
    }

    // The panel owns the grid and the button, so the two plain pointers below are valid as long as
    // it lives and are never deleted here.
    std::unique_ptr<ZRDOpen> panel;
    QTableView *grid = nullptr;
    QPushButton *ok = nullptr;
};

// --- Database list ---------------------------------------------------------

// The count labels read in the singular for one: the last count decides.
TEST(OpenStrings, CountTextsReadInTheSingularForOne)
{
    // Texts with one count ignore the second number, given here as 0. With two counts, 1 out of 4
    // reads "files" and 0 out of 1 reads "file", so the total rules and not the number selected.
    const struct {
        int number;
        qint64 first, second;
        const char *text;
    } cases[] = {
        {3001, 1, 0, "1 item"},   {3001, 0, 0, "0 items"},  {3001, 3, 0, "3 items"},
        {3104, 1, 0, "1 file"},   {3104, 2, 0, "2 files"},  {3002, 1, 1, "1 out of 1 selected"},
        {3105, 1, 1, "1 out of 1 file selected"},           {3105, 1, 4, "1 out of 4 files selected"},
        {3105, 0, 1, "0 out of 1 file selected"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OpenStrings::countText(c.number, c.first, c.second).toStdString(), c.text) << c.number;
}

// Stored names carry the character U+00FF where an apostrophe belongs, and the grid has to show
// the apostrophe. The id column stays in the model, since the selection is reported through it,
// but is hidden.
TEST_F(OpenPanelTest, FillShowsRowsWithTheIdColumnHiddenAndApostrophesRestored)
{
    panel->show();
    fill({QStringLiteral("Acme"), QStringLiteral("O\u00FFNeil"), QStringLiteral("Zed")});
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->columnCount(), 5);
    for (int c = 0; c < 4; ++c)
        EXPECT_FALSE(grid->isColumnHidden(c));
    EXPECT_TRUE(grid->isColumnHidden(4));
    EXPECT_EQ(cell(grid, 1, 0), QStringLiteral("O'Neil"));
    EXPECT_EQ(label("lblDBSelCount")->text(), QStringLiteral("3 items"));

    // Null values show empty; a missing caption list gives no columns.
    ZRDOpen::RowData sparse = companyRows({QStringLiteral("A")});
    // The industry of the one row becomes a null value, which has to show as an empty cell.
    sparse[2][0] = QVariant();
    panel->PopulateCompanyList(sparse, captions);
    EXPECT_EQ(cell(grid, 0, 2), QString());
    EXPECT_EQ(label("lblDBSelCount")->text(), QStringLiteral("1 item"));
    // Without captions the rows are dropped along with the columns, and the count label is emptied
    // rather than set to "0 items".
    panel->PopulateCompanyList(sparse, {});
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(label("lblDBSelCount")->text(), QString());
}

// The panel takes its list either as generic rows or as typed columns. This fills one panel each
// way with the same companies and demands the same texts, alignment, widths and sort order from
// both.
TEST_F(OpenPanelTest, TypedListShowsTheSameTextsAsTheRowsItReplaces)
{
    // The same companies as the generic rows carried them and as typed
    // columns with the dates still in their stored text.
    struct Company
    {
        QString name, symbol, industry, stored; // stored: the date's ISO text, empty for NULL
        qint64 id;
    };
    // The rows cover the cases where the two ways could part: a stored apostrophe mark, a
    // lower-case name, null texts, a null date, a date before 1900, a time other than midnight and
    // an id too large for 32 bits.
    const Company companies[] = {
        {QStringLiteral("O\u00FFNeil"), QStringLiteral("ONL"), QStringLiteral("Retail"),
         QStringLiteral("2024-01-10 00:00:00"), 7},
        {QStringLiteral("acme"), QStringLiteral("ACM"), QString(), QString(), 123456789012},
        {QStringLiteral("Zed"), QString(), QStringLiteral("Chemicals"), QStringLiteral("1899-12-30 00:00:00"), 3},
        {QStringLiteral("Beta"), QStringLiteral("B"), QStringLiteral("Retail"), QStringLiteral("2023-12-31 13:45:00"), 40},
    };
    ZRDOpen::RowData rows(5);
    ZRDListResult list;
    const ZRDListColumn::Kind kinds[] = {ZRDListColumn::Kind::Text, ZRDListColumn::Kind::Text,
                                         ZRDListColumn::Kind::Text, ZRDListColumn::Kind::Date,
                                         ZRDListColumn::Kind::Integer};
    for (int c = 0; c < 5; ++c) {
        ZRDListColumn column;
        column.caption = captions[c];
        column.kind = kinds[c];
        list.columns << column;
    }
    // Adds one value to both forms in the same step, so their rows stay level. A null text becomes
    // a null cell in each; the test is for null, so an empty but non-null text would be added as
    // text.
    auto text = [](ZRDListColumn &column, QVariantList &cells, const QString &value) {
        if (value.isNull()) {
            column.appendNull();
            cells.append(QVariant());
        } else {
            column.appendText(value);
            cells.append(value);
        }
    };
    for (const Company &c : companies) {
        text(list.columns[0], rows[0], c.name);
        text(list.columns[1], rows[1], c.symbol);
        text(list.columns[2], rows[2], c.industry);
        if (c.stored.isEmpty()) {
            list.columns[3].appendNull();
            rows[3].append(QVariant());
        } else {
            // The typed column receives the date as stored text and has to read it itself, while
            // the generic row gets a ready QDateTime.
            list.columns[3].appendText(c.stored);
            rows[3].append(QDateTime::fromString(c.stored, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        }
        list.columns[4].appendInteger(c.id);
        rows[4].append(c.id);
    }

    ZRDOpen typed;
    typed.resize(700, 500);
    auto *typedGrid = typed.findChild<QTableView *>(QStringLiteral("lstSelection"));
    ASSERT_TRUE(typedGrid);
    panel->PopulateCompanyList(rows, captions);
    typed.PopulateCompanyList(list);

    // Lists the headers first and then each cell as its text and alignment, row by row, so one
    // comparison covers the whole visible table.
    auto texts = [](QTableView *view) {
        QStringList all;
        const QAbstractItemModel *m = view->model();
        for (int c = 0; c < m->columnCount(); ++c)
            all << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                all << m->index(r, c).data().toString() + QLatin1Char('|')
                           + m->index(r, c).data(Qt::TextAlignmentRole).toString();
        return all;
    };
    const QStringList before = texts(grid);
    // Five headers and four rows of five cells make 25 entries. Together with the check for O'Neil
    // this makes sure that the comparison below is not between two lists that are empty or wrong
    // in the same way.
    ASSERT_EQ(before.size(), 5 + 4 * 5);
    EXPECT_TRUE(before.join(QLatin1Char(' ')).contains(QStringLiteral("O'Neil")));
    EXPECT_EQ(texts(typedGrid), before);
    // Columns narrower than a date get the same widths: the date column is
    // widened for its text in both.
    panel->setColumnWidths(QStringLiteral("1|1|1|1"));
    typed.setColumnWidths(QStringLiteral("1|1|1|1"));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(typedGrid->columnWidth(c), grid->columnWidth(c)) << "column " << c;
    // Both columns were given the width 1, so the difference comes from the room the date text
    // needs.
    EXPECT_GT(typedGrid->columnWidth(3), typedGrid->columnWidth(2));

    // Sorted by each column in turn, both ways, the rows keep matching.
    for (int c = 0; c < 5; ++c) {
        for (int click = 0; click < 2; ++click) {
            // The signal is sent directly because neither panel is shown in this test. The two
            // rounds for each column cover both sort directions.
            emit grid->horizontalHeader()->sectionClicked(c);
            emit typedGrid->horizontalHeader()->sectionClicked(c);
            EXPECT_EQ(texts(typedGrid), texts(grid)) << "column " << c << " click " << click;
        }
    }
}

// The names are b, C and a with the dates 10, 9 and 8 January, so each sort gives an order of its
// own. A descending sort that minded letter case would give b, a, C instead of C, b, a.
TEST_F(OpenPanelTest, HeaderClicksToggleOrderAndSortEachColumnByItsKind)
{
    panel->show();
    ZRDOpen::RowData data = companyRows({QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")});
    // As text these ids would sort 10, 100, 9. They also let the last check see whether each id
    // stayed with its row.
    data[4] = QVariantList{9, 10, 100};
    panel->PopulateCompanyList(data, {QStringLiteral("Company"), QStringLiteral("Symbol"), QStringLiteral("Industry"),
                                      QStringLiteral("Updated"), QStringLiteral("Id")});
    // Even widths keep the header sections inside the panel, where a click five pixels from their
    // left edge can reach them.
    panel->setColumnWidths(QStringLiteral("10|10|10|10"));
    auto *header = grid->horizontalHeader();
    // Right after a fill the list counts as sorted by column 1 ascending.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(column(grid, 0), (QStringList{QStringLiteral("C"), QStringLiteral("b"), QStringLiteral("a")}));
    // Dates sort by date, not by their text.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 5, 5));
    // Ascending by date puts 8 January first, which is a, then C for the 9th and b for the 10th.
    EXPECT_EQ(column(grid, 0), (QStringList{QStringLiteral("a"), QStringLiteral("C"), QStringLiteral("b")}));
    // The id column moves with its rows.
    EXPECT_EQ(column(grid, 4), (QStringList{QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("9")}));
}

// The getter gives no value while nothing is chosen, which differs from an empty list. A click on
// the third row selects the id 102.
TEST_F(OpenPanelTest, SingleSelectionEnablesOkAndReportsTheClickedRecord)
{
    panel->show();
    fill({QStringLiteral("Acme"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    EXPECT_FALSE(panel->SelectedCompanyDBIDList().has_value());
    EXPECT_FALSE(ok->isEnabled());
    clickRow(grid, 2);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(panel->SelectedCompanyDBIDList(), (QVector<qint32>{102}));

    QSignalSpy unload(panel.get(), &ZRDOpen::Unload);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(unload.size(), 1);
    // Unload carries 0 when the user confirms; cancelling gives -1. The panel only sends the
    // signal and stays usable, so the test can go on with the same one.
    EXPECT_EQ(unload.first().first().toInt(), 0);
    EXPECT_EQ(panel->SelectedCompanyDBIDList(), (QVector<qint32>{102}));
    // The choice was made on the database page, so the file getter has no value.
    EXPECT_FALSE(panel->SelectedFileList().has_value());

    // A double click chooses and confirms at once.
    clickRow(grid, 0);
    // The rectangle is taken after the click on the row, and the double click alone has to both
    // select and confirm: the count of Unload goes from one to two.
    const QRect rect = grid->visualRect(grid->model()->index(0, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_EQ(unload.size(), 2);
    EXPECT_EQ(panel->SelectedCompanyDBIDList(), (QVector<qint32>{100}));
}

// In this mode a plain click adds a row to the selection instead of replacing it, so no modifier
// keys are needed.
TEST_F(OpenPanelTest, MultipleSelectionKeepsToTheLimitAndReportsRowsInOrder)
{
    panel->show();
    panel->setSelectionMode(ZRDOpen::idSelectMultiple);
    panel->setMaxSelections(2);
    fill({QStringLiteral("Acme"), QStringLiteral("Beta"), QStringLiteral("Gamma"), QStringLiteral("Delta")});
    EXPECT_EQ(label("lblDBSelCount")->text(), QStringLiteral("0 out of 4 selected"));
    clickRow(grid, 3);
    clickRow(grid, 1);
    clickRow(grid, 0); // one too many: let go again
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 2);
    EXPECT_EQ(label("lblDBSelCount")->text(), QStringLiteral("2 out of 4 selected"));
    EXPECT_FALSE(grid->selectionModel()->isRowSelected(0, {}));

    QSignalSpy unload(panel.get(), &ZRDOpen::Unload);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(unload.size(), 1);
    // The rows were clicked in the order 3, 1, yet the ids come back as 101, 103: the list order
    // counts, not the order of the clicks.
    EXPECT_EQ(panel->SelectedCompanyDBIDList(), (QVector<qint32>{101, 103}));

    // No limit: every row can be chosen.
    panel->setMaxSelections(0);
    // The two rows chosen before OK are still selected, so two more clicks reach all four.
    clickRow(grid, 0);
    clickRow(grid, 2);
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 4);
}

// The search starts after the current row and ignores letter case. From Beta in row 2 the first M
// finds Max in row 3; the second passes Zed, wraps to the top, skips Acme and stops at mu in row
// 1. The repeated M counts as a new search, not as the text "mm".
TEST_F(OpenPanelTest, TypingALetterFindsTheNextRowAndWraps)
{
    panel->show();
    fill({QStringLiteral("Acme"), QStringLiteral("mu"), QStringLiteral("Beta"), QStringLiteral("Max"),
          QStringLiteral("Zed")});
    grid->setFocus();
    clickRow(grid, 2);
    QTest::keyClick(grid, Qt::Key_M);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    QTest::keyClick(grid, Qt::Key_M);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(1, {}));
    QTest::keyClick(grid, Qt::Key_Q); // no match: nothing moves
    EXPECT_EQ(grid->currentIndex().row(), 1);
}

// Choosing a portfolio does not filter the rows at hand. The panel empties the list and signals
// the host, which has to fill it again.
TEST_F(OpenPanelTest, PortfolioComboEmptiesTheListAndAsksTheHost)
{
    fill({QStringLiteral("Acme")});
    QSignalSpy chosen(panel.get(), &ZRDOpen::PortfolioSelected);
    panel->setPortfolioList({QStringLiteral("Growth"), QStringLiteral("Income")});
    panel->setDisplayPortfolio(true);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    ASSERT_FALSE(chosen.isEmpty());
    // The last signal is read because setting the names and showing the combo may each send one.
    // The true beside the name goes with the entry for all companies.
    EXPECT_EQ(chosen.last().at(0).toString(), QStringLiteral("(All companies)"));
    EXPECT_TRUE(chosen.last().at(1).toBool());
    auto *combo = panel->findChild<QComboBox *>(QStringLiteral("cmbPortfolio"));
    // Two names from the host and the entry for all companies make three. That extra entry is the
    // panel's own and is left out of the saved PortfolioList below.
    EXPECT_EQ(combo->count(), 3);
    // A property still at its default is not written to the bag.
    EXPECT_FALSE(panel->WriteProperties().contains(QStringLiteral("SelectionMode")));
    EXPECT_EQ(panel->WriteProperties().value(QStringLiteral("PortfolioList")).toStringList(),
              (QStringList{QStringLiteral("Growth"), QStringLiteral("Income")}));
}

// Widths are given as counts of the digit 0, parted by bars. As long as the user has not dragged a
// column, the getter returns the host's text unchanged, even a part that cannot be read as a
// number.
TEST_F(OpenPanelTest, ColumnWidthsKeepTheHostTextUntilTheUserDragsAColumn)
{
    panel->show();
    panel->setColumnWidths(QStringLiteral("23|6|x"));
    fill({QStringLiteral("Acme")});
    EXPECT_EQ(panel->ColumnWidths(), QStringLiteral("23|6|x"));
    // The unit follows the grid's font, so the expected pixel widths hold for whatever font the
    // machine uses.
    const int unit = grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    EXPECT_EQ(grid->columnWidth(0), 23 * unit);
    EXPECT_EQ(grid->columnWidth(2), 10 * unit); // unreadable: 10
    // The date column is never narrower than its dates.
    const QString date = grid->model()->index(0, 3).data().toString();
    ASSERT_FALSE(date.isEmpty());
    EXPECT_GT(grid->columnWidth(3), grid->fontMetrics().horizontalAdvance(date));
    // Widths read back with one decimal. With a digit of 8 pixels and a date column of 75, 750 / 8
    // is 93.75, rounded to 94 and written as 9.4.
    const QString dateWidth = QString::number(std::round(10.0 * grid->columnWidth(3) / unit) / 10.0);
    grid->horizontalHeader()->resizeSection(1, 12 * unit);
    // After the drag the text is built anew from all five columns: the unreadable part has become
    // 10, the date column gives its real width, and the hidden id column reads 0.001.
    EXPECT_EQ(panel->ColumnWidths(), QStringLiteral("23|12|10|%1|0.001").arg(dateWidth));
}

// The widths the program keeps by default are counted in digits; a caption
// wider than its column is cut at both sides ("Updated" read "Jpdatec").
TEST_F(OpenPanelTest, HeadersShowTheirCaptionsWholeAtTheKeptWidths)
{
    panel->show();
    fill({QStringLiteral("Acme")});
    // page() makes the page if it is not there yet, so the service list can be tested without
    // choosing its tab.
    auto *kud = panel->page(ZRDOpen::idTabCompanyZRDKUDData)->findChild<QTableView *>(QStringLiteral("lstKUD"));
    ASSERT_TRUE(kud);
    // The first set holds real widths; the second is narrower than any caption and forces each
    // column to be widened.
    for (const char *widths : {"23|6|17|6", "1|1|1|1"}) {
        panel->setColumnWidths(QString::fromLatin1(widths));
        panel->setKUDColumnWidths(QString::fromLatin1(widths));
        // The helper names the headers that are cut. Comparing the joined names with an empty text
        // prints the faulty captions when the check fails.
        EXPECT_EQ(clippedHeaders(*grid).join(QStringLiteral("; ")).toStdString(), "") << widths;
        EXPECT_EQ(clippedHeaders(*kud).join(QStringLiteral("; ")).toStdString(), "") << widths;
        EXPECT_EQ(panel->ColumnWidths(), QString::fromLatin1(widths)) << "the kept widths stay the host's";
    }
    // A fill after the widths keeps the captions whole too.
    fill({QStringLiteral("Acme"), QStringLiteral("Beta")});
    EXPECT_EQ(clippedHeaders(*grid).join(QStringLiteral("; ")).toStdString(), "");
}

// At the size its window is designed for, with the widths the program gives
// each list before a user sets any, the list shows every column whole: none
// runs past the right edge ("Upda", "19 Dec 20") to be scrolled to. A full
// database shows the vertical scroll bar, which takes its share of the width.
TEST_F(OpenPanelTest, DesignedWidthsShowEveryColumnWholeAtTheDesignedSize)
{
    // One entry for each kind of list the grid is used for, with the widths that go with it and
    // texts of a typical length.
    struct Case
    {
        const char *list;
        const char *widths;
        QStringList captions;
        QStringList texts; // one text per shown column; the date column gets dates
    };
    const QStringList companyTexts{QStringLiteral("Cobalt Mining"), QStringLiteral("CBLT"), QStringLiteral("Hand Tools")};
    const QStringList documentCaptions{QStringLiteral("Name"), QStringLiteral("Description"),
                                       QStringLiteral("Last Update"), QStringLiteral("ComparisonID")};
    const Case cases[] = {
        {"companies", "23|6|17|6", captions, companyTexts},
        {"comparisons and review reports", "15|30|7", documentCaptions,
         {QStringLiteral("Walk Comparison"), QStringLiteral("Growth companies")}},
    };
    // There are 1440 twips to an inch, so this converts the design size to pixels of the current
    // screen. At 96 dpi a pixel is 15 twips, and 6855 by 4965 twips become 457 by 331 pixels.
    const double pixelsPerTwip = panel->logicalDpiX() / 1440.0;
    panel->resize(qRound((7200 - 345) * pixelsPerTwip), qRound((5325 - 360) * pixelsPerTwip));
    panel->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        // The date stands second to last, before the id. Five captions put it at index 3 and four
        // at index 2, and the texts fill the columns before it.
        const int dateField = int(c.captions.size()) - 2;
        ZRDOpen::RowData rows(c.captions.size());
        // Forty rows are more than the list can show at this size, so the vertical scroll bar
        // appears and takes its share of the width.
        for (int r = 0; r < 40; ++r) {
            for (int f = 0; f < dateField; ++f)
                rows[f].append(c.texts[f]);
            // Days of two digits, and December: the widest dates.
            rows[dateField].append(QDateTime(QDate(2000 + r % 21, r % 2 ? 12 : 9, r % 2 ? 28 : 19), QTime(0, 0)));
            rows[dateField + 1].append(100 + r);
        }
        // Giving the same text as default and as width marks the widths as the program's own.
        // Those are fitted to the list, while differing ones count as the user's.
        panel->setDefaultColumnWidths(QString::fromLatin1(c.widths));
        panel->setColumnWidths(QString::fromLatin1(c.widths));
        panel->PopulateCompanyList(rows, c.captions);
        // Layout and scroll bars settle in the event loop, so measuring before this would see old
        // sizes.
        QCoreApplication::processEvents();
        ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
        EXPECT_EQ(columnsNotShownWhole(*grid).join(QStringLiteral("; ")).toStdString(), "");
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        EXPECT_EQ(panel->ColumnWidths(), QString::fromLatin1(c.widths)) << "the kept widths stay the host's";
    }
}

// The program's widths fill the list at any width: a wider window widens
// the columns in their proportions. Widths the user dragged stay as set at
// any width, and read back from their text they are the same.
TEST_F(OpenPanelTest, TheProgramsWidthsFillTheListAndTheUsersStayAsSet)
{
    // Covers both kinds of widths on one panel: first the program's, which follow the window, then
    // the same columns after a drag, which have to stay put.
    const QString defaults = QStringLiteral("23|6|17|6");
    const double pixelsPerTwip = panel->logicalDpiX() / 1440.0;
    const QSize designed(qRound((7200 - 345) * pixelsPerTwip), qRound((5325 - 360) * pixelsPerTwip));
    const int unit = grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    auto resizeTo = [this](QSize size) {
        panel->resize(size);
        QCoreApplication::processEvents();
    };
    auto widths = [this] {
        QVector<int> shown;
        for (int c = 0; c < 4; ++c)
            shown << grid->columnWidth(c);
        return shown;
    };
    resizeTo(designed);
    panel->show();
    panel->setDefaultColumnWidths(defaults);
    panel->setColumnWidths(defaults);
    fill({QStringLiteral("Acme"), QStringLiteral("Beta")});
    // The four shown columns have to add up to the viewport exactly, so pixels lost in rounding
    // must be given to some column.
    auto filled = [this, &widths] {
        const QVector<int> shown = widths();
        return std::accumulate(shown.cbegin(), shown.cend(), 0) == grid->viewport()->width();
    };
    EXPECT_TRUE(filled());
    // At the designed size the list is narrower than the 52 digits the widths ask for, so the
    // first column shrinks below 23. At twice the size it grows beyond that.
    EXPECT_LT(grid->columnWidth(0), 23 * unit);
    resizeTo(designed * 2);
    EXPECT_TRUE(filled());
    EXPECT_GT(grid->columnWidth(0), 23 * unit);
    // 23 / 17 is about 1.35. The tolerance leaves room for columns rounded to whole pixels.
    EXPECT_NEAR(double(grid->columnWidth(0)) / grid->columnWidth(2), 23.0 / 17, 0.02);
    resizeTo(designed);
    EXPECT_TRUE(filled());
    EXPECT_LT(grid->columnWidth(0), 23 * unit);

    // A drag makes the widths the user's: no longer the program's text,
    // and no window width changes them.
    grid->horizontalHeader()->resizeSection(2, 30 * unit);
    EXPECT_NE(panel->ColumnWidths(), defaults);
    const QVector<int> dragged = widths();
    resizeTo(designed * 2);
    EXPECT_EQ(widths(), dragged);
    resizeTo(designed);
    EXPECT_EQ(widths(), dragged);
    const QString kept = panel->ColumnWidths();
    // The defaults go in between so that the kept text has to be applied afresh. It holds a tenth
    // of a digit at best, hence the one pixel of tolerance.
    panel->setColumnWidths(defaults);
    panel->setColumnWidths(kept);
    const QVector<int> read = widths();
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(read[c], dragged[c], 1) << "column " << c << " of " << kept.toStdString();
}

// The program's widths are laid out once for each width the list takes: a
// window made only taller leaves every column alone, a new width moves each
// column at most once, and a width taken again gives the widths it gave
// before.
TEST_F(OpenPanelTest, TheProgramsWidthsAreFittedOncePerWidth)
{
    // Counts the header's resize signals to show that fitting does not run more often than the
    // width changes. Repeated fitting would make columns jump while a window is being resized.
    const QString defaults = QStringLiteral("23|6|17|6");
    const double pixelsPerTwip = panel->logicalDpiX() / 1440.0;
    const QSize designed(qRound((7200 - 345) * pixelsPerTwip), qRound((5325 - 360) * pixelsPerTwip));
    auto widths = [this] {
        QVector<int> shown;
        for (int c = 0; c < 4; ++c)
            shown << grid->columnWidth(c);
        return shown;
    };
    panel->resize(designed);
    panel->setDefaultColumnWidths(defaults);
    panel->setColumnWidths(defaults);
    QStringList names;
    // Sixty rows overflow the list even when it is 120 pixels taller. The vertical scroll bar
    // therefore stays, and the width left for the columns does not change with the height.
    for (int r = 0; r < 60; ++r)
        names << QStringLiteral("Company %1").arg(r);
    fill(names);
    panel->show();
    QCoreApplication::processEvents();
    const QVector<int> atDesigned = widths();

    // The spy starts after the first layout, so the signals of the initial fitting are not
    // counted.
    QSignalSpy moved(grid->horizontalHeader(), &QHeaderView::sectionResized);
    panel->resize(designed.width(), designed.height() + 120);
    QCoreApplication::processEvents();
    EXPECT_EQ(moved.count(), 0) << "a taller window";
    panel->hide();
    panel->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(moved.count(), 0) << "shown again at the same width";

    panel->resize(designed.width() + 200, designed.height());
    QCoreApplication::processEvents();
    QMap<int, int> perColumn;
    // The first argument of the signal is the column. A column whose width stays the same sends
    // nothing, so the counts are checked for those that moved, and the last check makes sure there
    // were some.
    for (const QList<QVariant> &signal : moved)
        ++perColumn[signal.at(0).toInt()];
    for (auto it = perColumn.cbegin(); it != perColumn.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << "column " << it.key();
    EXPECT_FALSE(perColumn.isEmpty());

    panel->resize(designed);
    QCoreApplication::processEvents();
    // Going back has to give exactly the first widths. Rounding that built up from one resize to
    // the next would show here.
    EXPECT_EQ(widths(), atDesigned);
    EXPECT_EQ(panel->ColumnWidths(), defaults);
}

// --- Tabs, properties and commands ------------------------------------------

TEST_F(OpenPanelTest, ShowTabsOffersThePagesAndCurrentTabSelectsOnlyOfferedOnes)
{
    // The setting picks which pages have a tab: 0 offers all three, 1 the database list alone, 2
    // two tabs starting at page 0, and 3 the pages 1 and 2. The value 7 offers none. The cases run
    // on one panel, so each also tests the change from the setting before it.
    auto *tabs = panel->findChild<QTabBar *>(QStringLiteral("tabCompany"));
    struct Case {
        int showTabs;
        int tabs;
        int current;
    } cases[] = {{0, 3, 0}, {1, 1, 0}, {2, 2, 0}, {3, 2, 1}, {7, 0, 1}};
    for (const Case &c : cases) {
        panel->setShowTabs(c.showTabs);
        EXPECT_EQ(tabs->count(), c.tabs) << c.showTabs;
        EXPECT_EQ(panel->CurrentTab(), c.current) << c.showTabs;
    }
    panel->setShowTabs(1);
    // With the database list alone on offer, neither a page without a tab nor a number outside the
    // range may change the current page.
    for (int bad : {1, 2, 3, -1}) {
        panel->setCurrentTab(bad);
        EXPECT_EQ(panel->CurrentTab(), 0) << bad;
    }
    panel->setShowTabs(3);
    panel->setCurrentTab(2);
    EXPECT_EQ(panel->CurrentTab(), 2);
    // The tab's data names its page. The position would not do, because the page numbered 2 is the
    // second of two tabs here.
    EXPECT_EQ(tabs->tabData(tabs->currentIndex()).toString(), QStringLiteral("T2"));
}

// The keyboard alone: on every page Tab runs from the tab strip through the
// page's controls to Help, OK and Cancel and comes round to the tab strip;
// Shift+Tab runs the same stops backwards. The pages are chosen last page
// first, so that each one is first shown after the others.
TEST_F(OpenPanelTest, TabWalksEachPageFromTheTabsToCancel)
{
    // Key events go to the widget that has the focus, and the focus is dependable only once the
    // window is active, hence the wait.
    panel->setShowTabs(ZRDOpen::idShowAll);
    panel->show();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    auto *tabs = panel->findChild<QTabBar *>(QStringLiteral("tabCompany"));
    struct Case
    {
        int page;
        QStringList stops; // after the tab strip, up to Cancel; OK is off with nothing chosen
    };
    // The stops are object names in the order Tab should reach them. Adding a control to a page or
    // moving one means changing its row here.
    const Case cases[] = {
        {2, {"txtSymbol", "txtKUDCompany", "lstKUD", "cmdGetKUDList", "cmdHelp", "cmdCancel"}},
        {1, {"dirOpen", "txtTickerSymbol", "fleDataFiles", "drvOpen", "cmbFileType", "cmdHelp", "cmdCancel"}},
        {0, {"lstSelection", "cmdHelp", "cmdCancel"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        panel->setCurrentTab(c.page);
        QCoreApplication::processEvents();
        ASSERT_FALSE(ok->isEnabled());
        // The walk starts on the tab strip and makes one key press for each stop, so the tab strip
        // comes last as the proof that the round closes. The database page takes four presses: the
        // list, Help, Cancel and the tab strip.
        const QStringList forward = c.stops + QStringList{QStringLiteral("tabCompany")};
        QStringList backward = c.stops;
        std::reverse(backward.begin(), backward.end());
        backward << QStringLiteral("tabCompany");
        tabs->setFocus(Qt::TabFocusReason);
        // Each press looks up the focused widget again, since the press before has moved the
        // focus. The second walk starts from the tab strip, where the first one ended.
        const auto walk = [](const QStringList &stops, Qt::Key key, Qt::KeyboardModifiers modifiers) {
            const auto press = [key, modifiers] { QTest::keyClick(QApplication::focusWidget(), key, modifiers); };
            return TabWalk::walk(int(stops.size()), press).stops.join(QStringLiteral(", ")).toStdString();
        };
        EXPECT_EQ(walk(forward, Qt::Key_Tab, {}), forward.join(QStringLiteral(", ")).toStdString());
        EXPECT_EQ(walk(backward, Qt::Key_Backtab, Qt::ShiftModifier), backward.join(QStringLiteral(", ")).toStdString());
    }
}

namespace {

// What a page shows, control by control: kind, place, texts, entries,
// selection mode, column widths and colours.
QStringList pageContents(QWidget *page)
{
    // Turns a page into one line of text for each named control, so that two pages can be compared
    // and a difference read in the failure output.
    QStringList shown;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        // Skips Qt's inner widgets, which have no name or one that starts with qt_, and keeps the
        // panel's own controls.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QPalette p = w->palette();
        QString line = QStringLiteral("%1 %2 shown=%3 at=%4,%5 %6x%7 enabled=%8 colours=%9/%10/%11")
                           .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                           .arg(w->isVisible())
                           .arg(w->x())
                           .arg(w->y())
                           .arg(w->width())
                           .arg(w->height())
                           .arg(w->isEnabled())
                           .arg(p.color(QPalette::Base).name(), p.color(QPalette::Text).name(),
                                p.color(QPalette::WindowText).name());
        if (auto *l = qobject_cast<QLabel *>(w))
            line += QStringLiteral(" text=") + l->text();
        if (auto *b = qobject_cast<QPushButton *>(w))
            line += QStringLiteral(" text=") + b->text();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            line += QStringLiteral(" text=") + e->text();
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            line += QStringLiteral(" current=%1 text=%2 entries=").arg(c->currentIndex()).arg(c->currentText());
            for (int i = 0; i < c->count(); ++i)
                line += c->itemText(i) + QLatin1Char(';');
        }
        // A table also adds the width of each column, hidden ones included; a plain list gives its
        // mode and row count.
        if (auto *v = qobject_cast<QAbstractItemView *>(w)) {
            line += QStringLiteral(" mode=%1 rows=%2 widths=").arg(int(v->selectionMode())).arg(v->model()->rowCount());
            if (auto *t = qobject_cast<QTableView *>(w))
                for (int c = 0; c < t->model()->columnCount(); ++c)
                    line += QString::number(t->columnWidth(c)) + QLatin1Char(';');
        }
        shown << line;
    }
    // Child widgets come in the order they were made, which may differ between two panels. Sorting
    // leaves differences in content alone.
    shown.sort();
    return shown;
}

} // namespace

// The data-file and member-service pages are made when they are first
// shown. Made then, whichever page the window opens on, each shows what the
// host set before: the same as a page made with the panel (its captions,
// selection mode, file types, the service list with its widths, date and
// count, the colours). The service list's widths read back as the host gave
// them until the user drags a column.
TEST_F(OpenPanelTest, PagesFirstShownLateShowWhatTheHostSetBefore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("symbolIndex.txt")),
                              "ACM\tAcme Corp\tChemicals\tNYSE\r\nBEE\tBee Inc\tFood\tNASDAQ\r\n"));
    // Applies the same settings in the same order to both panels. Some come before the start page
    // is chosen and some after, so that depending on the start page they meet a page that exists
    // already or one that does not.
    auto configure = [&dir](ZRDOpen &p, int startPage) {
        p.resize(700, 500);
        p.setShowTabs(ZRDOpen::idShowAll);
        p.setMaxSelections(3);
        p.setSelectionMode(ZRDOpen::idSelectMultiple);
        p.setFilterList(QStringLiteral("KDF files (*.KDF)|All Files (*.*)"));
        p.setFilterList(QStringLiteral("*.KDF")); // no list: the entries stay
        p.PopulateCompanyList(companyRows({QStringLiteral("Acme")}), captions);
        p.setKUDSavePath(dir.path() + QLatin1Char('/'));
        p.setKUDIndexDate(QStringLiteral("2 May 2024"));
        p.PopulateKUDCompanyList(QStringLiteral("symbolindex.txt"), 1);
        p.setCurrentTab(startPage);
        p.setKUDColumnWidths(QStringLiteral("5|20|12"));
        p.setInitDir(dir.path());
        p.show();
    };
    ZRDOpen atOnce;
    // Asking for both pages before anything is set makes this panel the reference: its controls
    // exist when the settings arrive. The other panels have to catch up when a page is first
    // shown.
    for (int page : {1, 2})
        atOnce.page(page);
    configure(atOnce, 0);
    for (int start : {0, 1, 2}) {
        SCOPED_TRACE(start);
        ZRDOpen late;
        configure(late, start);
        // Read before the service page has been shown in two of the three rounds, so the panel has
        // to keep the text itself and not take it from the grid.
        EXPECT_EQ(late.KUDColumnWidths(), QStringLiteral("5|20|12"));
        for (int page : {2, 1, 0}) {
            atOnce.setCurrentTab(page);
            late.setCurrentTab(page);
            QCoreApplication::processEvents();
            EXPECT_EQ(pageContents(late.page(page)).join(QLatin1Char('\n')).toStdString(),
                      pageContents(atOnce.page(page)).join(QLatin1Char('\n')).toStdString())
                << "page " << page;
        }
        // Entry fields and lists in blue on white, grids in black on white.
        for (int page : {1, 2}) {
            for (QWidget *w : late.page(page)->findChildren<QWidget *>()) {
                // A list widget counts as an entry field and a table does not. Both derive from
                // QAbstractItemView, so the test names the exact classes.
                const bool entry = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                                   || qobject_cast<QListWidget *>(w);
                if (w->objectName().isEmpty() || !(entry || qobject_cast<QTableView *>(w)))
                    continue;
                EXPECT_EQ(w->palette().color(QPalette::Base), QColor(Qt::white)) << w->objectName().toStdString();
                EXPECT_EQ(w->palette().color(QPalette::Text), QColor(entry ? Qt::blue : Qt::black))
                    << w->objectName().toStdString();
            }
        }
        EXPECT_EQ(late.KUDColumnWidths(), QStringLiteral("5|20|12"));
        auto *list = late.page(2)->findChild<QTableView *>(QStringLiteral("lstKUD"));
        // The drag sets 30 digit widths on the second column, and the matching part of the text
        // then has to read 30 in place of the host's 20.
        list->horizontalHeader()->resizeSection(1, 30 * list->fontMetrics().horizontalAdvance(QLatin1Char('0')));
        EXPECT_EQ(late.KUDColumnWidths().section(QLatin1Char('|'), 1, 1), QStringLiteral("30"));
    }
}

// The file page offers the desktop's places, starts in the documents
// folder, and never moves into the program's own data folder.
TEST_F(OpenPanelTest, FilePageOffersPlacesAndStartsInDocuments)
{
    // The places box belongs to page 1 and can be found only after that page has been made.
    panel->setCurrentTab(1);
    auto *places = panel->findChild<QComboBox *>(QStringLiteral("drvOpen"));
    ASSERT_TRUE(places);
    ASSERT_GE(places->count(), 1);
    EXPECT_EQ(places->itemText(0), QStringLiteral("Home"));
    EXPECT_EQ(places->itemData(0).toString(), QDir::cleanPath(QDir::homePath()));
    for (int i = 0; i < places->count(); ++i)
        EXPECT_NE(places->itemText(i), QStringLiteral("/")) << "no bare drive roots";

    EXPECT_EQ(panel->InitDir(), DesktopPlaces::documentsFolder());
    // Loading an empty property bag has to lead to the same start folder as a panel that never
    // loaded one.
    ZRDOpen loaded;
    loaded.ReadProperties({});
    EXPECT_EQ(loaded.InitDir(), DesktopPlaces::documentsFolder());

    const QString programData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Remembers whether the program's data folder was there before, so that the cleanup removes it
    // only if this test made it. It has to exist for the check, because a missing folder would be
    // turned down for that reason alone.
    const bool made = !QDir(programData).exists();
    ASSERT_TRUE(QDir().mkpath(programData));
    panel->setInitDir(programData);
    EXPECT_EQ(panel->InitDir(), DesktopPlaces::documentsFolder());
    if (made)
        QDir(programData).removeRecursively();

    // Choosing a place lists its folder; a file opened there reports the place.
    QTemporaryDir dir;
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("ACME.KDF")), "x"));
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("BETA.SDF")), "x"));
    QDir(dir.path()).mkdir(QStringLiteral("archive"));
    panel->setInitDir(dir.path());
    panel->setFilterList(QStringLiteral("All Files (*.*)|KDF files (*.KDF)"));
    panel->setCurrentTab(1);
    panel->show();
    // With the variable set, the page is also saved as a picture in the folder it names; otherwise
    // this does nothing.
    if (const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR"); !shots.isEmpty())
        panel->grab().save(QDir(shots).filePath(QStringLiteral("open-filepage.png")));
    // The wrapped instruction shows all its lines.
    QLabel *instruction = label("lblInstructions1");
    // A wrapped label needs more height the narrower it is, so its real height is compared with
    // the one needed at its present width.
    EXPECT_GE(instruction->height(), instruction->heightForWidth(instruction->width()));
    places->setCurrentIndex(0);
    // Setting the index from code does not send activated, which Qt keeps for a choice by the
    // user, so the test sends it by hand.
    emit places->activated(0);
    auto *folders = panel->findChild<QListWidget *>(QStringLiteral("dirOpen"));
    // The first entry of the folder list is the open folder itself, written with the separators of
    // the platform.
    EXPECT_EQ(QDir::fromNativeSeparators(folders->item(0)->text()), QDir::cleanPath(QDir::homePath()));
}

// A keyboard user passing through the places list keeps the folder: an
// arrow only shows another place, Enter or Space goes there, and Enter on a
// place shown by an arrow opens nothing.
TEST_F(OpenPanelTest, AnArrowOnThePlacesListKeepsTheFolder)
{
    QTemporaryDir first, second, third;
    panel->setCurrentTab(1);
    auto *places = panel->findChild<QComboBox *>(QStringLiteral("drvOpen"));
    auto *folders = panel->findChild<QListWidget *>(QStringLiteral("dirOpen"));
    ASSERT_TRUE(places && folders);
    // Replaces the places of this machine by three empty temporary folders, so the walk knows its
    // entries and does not depend on the user's desktop.
    places->clear();
    int n = 0;
    for (const QTemporaryDir *dir : {&first, &second, &third})
        places->addItem(QStringLiteral("Place %1").arg(++n), QDir::cleanPath(dir->path()));
    panel->setInitDir(first.path());
    panel->show();
    QApplication::setActiveWindow(panel.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    places->setFocus(Qt::TabFocusReason);
    QSignalSpy unload(panel.get(), &ZRDOpen::Unload);
    // The helper gets the box, a way to ask which folder is open and a way to press a key, and
    // returns a sentence for each fault it finds.
    const QStringList faults = PlacesListChecks::walk(
        places, [folders] { return folders->count() ? QDir::fromNativeSeparators(folders->item(0)->text()) : QString(); },
        [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
    // Enter would also press a default button. Used on the places list it has to stop there and
    // not confirm the panel.
    EXPECT_EQ(unload.count(), 0) << "Enter on a place opened a file";
}

// The data-file page reads the places and its folder when it is shown: a
// window opened on the database list reads no folder, and a folder or a
// file type set before the page shows is read once, when it does.
TEST_F(OpenPanelTest, TheDataFilePageReadsItsFolderWhenItIsShown)
{
    // Making the page through page() does not show it, so its lists can be inspected while the
    // database page is in front.
    QWidget *page = panel->page(ZRDOpen::idTabCompanyDataFileList);
    auto *places = page->findChild<QComboBox *>(QStringLiteral("drvOpen"));
    auto *folders = page->findChild<QListWidget *>(QStringLiteral("dirOpen"));
    auto *files = page->findChild<QListWidget *>(QStringLiteral("fleDataFiles"));
    ASSERT_TRUE(places && folders && files);
    QTemporaryDir dir;
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("ACME.KDF")), "x"));
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("BETA.SDF")), "x"));
    panel->setInitDir(dir.path());
    panel->setFilterList(QStringLiteral("KDF files (*.KDF)|All Files (*.*)"));
    panel->show();
    QCoreApplication::processEvents();
    // The folder and the file type are already set, yet all three lists are empty: reading a slow
    // drive is put off until the page is wanted.
    EXPECT_EQ(places->count(), 0);
    EXPECT_EQ(folders->count(), 0);
    EXPECT_EQ(files->count(), 0);

    // The page lists the folder set last.
    QTemporaryDir other;
    panel->setInitDir(other.path());
    panel->setInitDir(dir.path());
    panel->setCurrentTab(1);
    EXPECT_GE(places->count(), 1);
    ASSERT_GE(folders->count(), 1);
    EXPECT_EQ(QDir::fromNativeSeparators(folders->item(0)->text()), QDir::cleanPath(dir.path()));
    // BETA.SDF is missing because the first entry of the filter list, *.KDF, is in force.
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("ACME.KDF"));
    EXPECT_EQ(panel->InitDir(), dir.path());

    // Shown, the page reads a new folder at once, and again when its tab
    // is chosen.
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("CARD.KDF")), "x"));
    // The new file was written without the panel knowing. Leaving the page and choosing its tab
    // again reads the folder anew, so ACME.KDF and CARD.KDF are both listed.
    panel->setCurrentTab(0);
    panel->setCurrentTab(1);
    EXPECT_EQ(files->count(), 2);
}

// The bag holds just the properties that differ from their defaults. A panel loaded from an empty
// bag therefore writes an empty one, and what one panel writes another can load with the same
// result.
TEST_F(OpenPanelTest, PropertyBagRoundTripsAndDefaults)
{
    ZRDOpen loaded;
    loaded.ReadProperties({});
    EXPECT_EQ(loaded.ShowTabs(), 0);
    EXPECT_EQ(loaded.SelectionMode(), 0);
    EXPECT_EQ(loaded.Caption(), QStringLiteral("Open company"));
    EXPECT_TRUE(loaded.WriteProperties().isEmpty());

    QTemporaryDir dir;
    loaded.ReadProperties({{QStringLiteral("MaxSelections"), 5}, {QStringLiteral("InitDir"), dir.path()},
                           {QStringLiteral("SelectionMode"), 1}});
    EXPECT_EQ(loaded.MaxSelections(), 5);
    EXPECT_EQ(loaded.InitDir(), dir.path());
    ZRDOpen again;
    again.ReadProperties(loaded.WriteProperties());
    EXPECT_EQ(again.MaxSelections(), 5);
    EXPECT_EQ(again.SelectionMode(), 1);
    EXPECT_EQ(again.InitDir(), dir.path());

    // A folder that does not exist keeps the old start folder.
    again.setInitDir(dir.filePath(QStringLiteral("nowhere")));
    EXPECT_EQ(again.InitDir(), dir.path());
    // Setting folders chooses no file, so the name stays empty.
    EXPECT_EQ(again.FileName(), QString());
}

// The view is set after the caption and could bring one of its own; the host's text has to win,
// also through the first show.
TEST_F(OpenPanelTest, HostCaptionsSurviveTheShowAndKeysRaiseHelpAndCancelOnce)
{
    panel->setOKCaption(QStringLiteral("&Delete"));
    panel->setCurrentView(ZRDOpen::idSelectComparisonCompanies);
    panel->show();
    EXPECT_EQ(ok->text(), QStringLiteral("&Delete"));

    QSignalSpy help(panel.get(), &ZRDOpen::MoreHelp);
    QSignalSpy unload(panel.get(), &ZRDOpen::Unload);
    QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("cmdHelp")), Qt::LeftButton);
    QTest::keyClick(grid, Qt::Key_F1);
    ASSERT_EQ(help.size(), 2);
    // The Help button and F1 both ask for the topic of the current view. F1 and Escape are pressed
    // in the grid, so the panel has to catch keys its child controls receive.
    EXPECT_EQ(help.at(0).first().toInt(), 2995);
    EXPECT_EQ(help.at(1).first().toInt(), 2995);
    QTest::keyClick(grid, Qt::Key_Escape);
    ASSERT_EQ(unload.size(), 1);
    // Escape reports -1, where OK reports 0, and does so once although the key passes through both
    // the grid and the panel.
    EXPECT_EQ(unload.first().first().toInt(), -1);
}

namespace {

// Runs the action when the next pop-up menu opens, and closes the menu. On a
// busy machine the menu may open well after the request, so this looks again
// until it is there (for a few seconds at most).
void onNextMenu(std::function<void(QMenu *)> action, int triesLeft = 500)
{
    // Has to be called before the menu is requested, because the menu blocks its caller and the
    // timer fires within its event loop. 500 further tries of 10 milliseconds make about five
    // seconds. The action is captured by value, as this function has returned long before the
    // timer runs.
    QTimer::singleShot(10, [action, triesLeft] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            if (triesLeft > 0)
                onNextMenu(action, triesLeft - 1);
            return;
        }
        action(menu);
        // Closing the menu ends its loop and lets the blocked request return. Without it the test
        // would hang whenever the action triggers nothing.
        menu->close();
    });
}

// The text has to match in full, with the & that marks the shortcut letter. A missing entry gives
// null.
QAction *menuItem(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

} // namespace

TEST_F(OpenPanelTest, WhatsThisTipShowsTheViewsTextAndItsLinkAsksForHelp)
{
    panel->setCurrentView(ZRDOpen::idDeleteCompanies);
    // The portfolio label, used below to ask for the tip, belongs to the controls this switches
    // on.
    panel->setDisplayPortfolio(true);
    panel->show();
    QLabel *portfolio = label("lblPortfolio");
    QTest::mouseMove(portfolio, QPoint(3, 3));
    // Stays false if no menu appears or the entry is missing. It is set before the signal below
    // returns, since the menu runs inside that call.
    bool offered = false;
    onNextMenu([&offered](QMenu *menu) {
        QAction *item = menuItem(menu, QStringLiteral("What's this?"));
        offered = item != nullptr;
        if (item)
            item->trigger();
    });
    emit portfolio->customContextMenuRequested(QPoint(3, 3));
    ASSERT_TRUE(offered);
    auto *tip = panel->findChild<QFrame *>(QStringLiteral("picToolTip"));
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(label("lblToolTip")->text(), QStringLiteral("Choose the companies to delete from the database."));

    QSignalSpy help(panel.get(), &ZRDOpen::MoreHelp);
    // The link is followed by sending its signal. It asks for the help topic of the view set at
    // the start and takes the tip away.
    emit label("lblMoreHelp")->linkActivated(QStringLiteral("help"));
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help.first().first().toInt(), 6100);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(OpenPanelTest, TickerBoxEditMenuEnablesByStateAndCutsWithUndo)
{
    panel->setCurrentTab(1);
    panel->show();
    auto *ticker = panel->findChild<QLineEdit *>(QStringLiteral("txtTickerSymbol"));
    // Paste depends on the clipboard, so it gets a text before the menu is looked at.
    QApplication::clipboard()->setText(QStringLiteral("ABC"));
    QMap<QString, bool> enabled;
    onNextMenu([&enabled](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator())
                enabled.insert(a->text(), a->isEnabled());
        }
    });
    emit ticker->customContextMenuRequested(QPoint(2, 2));
    // The second argument is used when the entry is missing and is the opposite of what is
    // expected, so an absent entry fails the check.
    EXPECT_FALSE(enabled.value(QStringLiteral("&Undo"), true));
    EXPECT_FALSE(enabled.value(QStringLiteral("Cu&t"), true));
    EXPECT_FALSE(enabled.value(QStringLiteral("Select &All"), true));
    EXPECT_TRUE(enabled.value(QStringLiteral("&Paste"), false));

    // Typed as keys, not set as text, because QLineEdit clears its undo history on setText and
    // Undo would have nothing to bring back.
    QTest::keyClicks(ticker, QStringLiteral("MSFT"));
    // The closed menu's focus and activation events may still be queued on a
    // busy machine; a late focus-out would drop the selection made next.
    QCoreApplication::processEvents();
    // Selects MS, so that Cut leaves FT in the box and puts MS on the clipboard. Undo then
    // restores the whole MSFT.
    ticker->setSelection(0, 2);
    onNextMenu([](QMenu *menu) { menuItem(menu, QStringLiteral("Cu&t"))->trigger(); });
    emit ticker->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(ticker->text(), QStringLiteral("FT"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("MS"));
    onNextMenu([](QMenu *menu) { menuItem(menu, QStringLiteral("&Undo"))->trigger(); });
    emit ticker->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(ticker->text(), QStringLiteral("MSFT"));
}

// --- Data-file page ----------------------------------------------------------

TEST_F(OpenPanelTest, DataFilePageListsByTypeFindsByTickerAndReportsTheChosenFile)
{
    QTemporaryDir dir;
    QByteArray kdf;
    // These 235 lines put the company name at index 235, where the panel looks for it in a .KDF
    // file. ACX.KDF has a single line and so yields no name.
    for (int i = 0; i < 235; ++i)
        kdf += "line\r\n";
    kdf += "Acme & Sons\r\nrest\r\n";
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("acme.kdf")), kdf));
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("ACX.KDF")), "short\r\n"));
    // Saved by an editor: UTF-8 without a mark, LF line ends.
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("beta.sdf")), "a\nb\nc\nB\xC3\xA9ta Corp\n"));
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("notes.txt")), "x"));

    panel->setSelectionMode(ZRDOpen::idSelectSingle);
    panel->setFilterList(QStringLiteral("KDF files (*.KDF)|TARN Tessel Files (*.SDF)|All Files (*.*)"));
    panel->setInitDir(dir.path());
    panel->setCurrentTab(1);
    panel->show();
    auto *files = panel->findChild<QListWidget *>(QStringLiteral("fleDataFiles"));
    auto *ticker = panel->findChild<QLineEdit *>(QStringLiteral("txtTickerSymbol"));
    auto *types = panel->findChild<QComboBox *>(QStringLiteral("cmbFileType"));
    EXPECT_EQ(types->count(), 3);
    QStringList listed;
    for (int i = 0; i < files->count(); ++i)
        listed.append(files->item(i)->text());
    // The type matches in any letter case, and so does the order: by character code ACX.KDF would
    // come before acme.kdf.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("acme.kdf"), QStringLiteral("ACX.KDF")}));
    EXPECT_EQ(label("lblFileSelCount")->text(), QStringLiteral("2 files"));

    // Blanks only: nothing to open.
    ticker->setText(QStringLiteral("  "));
    EXPECT_FALSE(ok->isEnabled());
    ticker->clear();
    // Return searches at once, without the pause that typing alone waits for. Repeated, it goes to
    // the next file that starts with "ac" and wraps round: rows 0, 1 and 0 again.
    QTest::keyClicks(ticker, QStringLiteral("ac"));
    QTest::keyClick(ticker, Qt::Key_Return);
    EXPECT_EQ(files->currentRow(), 0);
    EXPECT_EQ(label("lblCompany")->text(), QStringLiteral("Acme & Sons"));
    QTest::keyClick(ticker, Qt::Key_Return);
    EXPECT_EQ(files->currentRow(), 1);
    EXPECT_EQ(label("lblCompany")->text(), QString()); // too few lines
    QTest::keyClick(ticker, Qt::Key_Return);
    EXPECT_EQ(files->currentRow(), 0);

    QSignalSpy unload(panel.get(), &ZRDOpen::Unload);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(unload.size(), 1);
    EXPECT_EQ(panel->SelectedFileList(), QStringList{QStringLiteral("acme.kdf")});
    // Compared as folders, so a slash at the end of the reported path makes no difference.
    EXPECT_EQ(QDir(panel->SelectedPath()), QDir(dir.path()));
    EXPECT_FALSE(panel->SelectedCompanyDBIDList().has_value());

    // The .SDF type lists the other file; its name is on line 3, read as
    // the reader of company files reads it.
    types->setCurrentIndex(1);
    ASSERT_EQ(files->count(), 1);
    files->setCurrentRow(0);
    EXPECT_EQ(label("lblCompany")->text(), QStringLiteral(u"B\u00E9ta Corp"));

    // With a typed symbol but no file found, OK leaves the panel open and
    // reports no earlier choice.
    files->setCurrentRow(-1);
    files->clearSelection();
    ticker->setText(QStringLiteral("zz"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(unload.size(), 1);
}

// Typing starts a search after a short pause, so that the list does not jump at each letter.
// Backspace drops the search still waiting; otherwise the choice would come back while the user
// corrects the text.
TEST_F(OpenPanelTest, TickerTypingSearchesAfterAPauseButBackspaceDoesNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("ALPHA.KDF")), "x"));
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("beta.kdf")), "x"));
    panel->setFilterList(QStringLiteral("KDF files (*.KDF)|All Files (*.*)"));
    panel->setInitDir(dir.path());
    panel->setCurrentTab(1);
    panel->show();
    auto *files = panel->findChild<QListWidget *>(QStringLiteral("fleDataFiles"));
    auto *ticker = panel->findChild<QLineEdit *>(QStringLiteral("txtTickerSymbol"));
    QTest::keyClicks(ticker, QStringLiteral("bx"));
    QTest::keyClick(ticker, Qt::Key_Backspace);
    // After the backspace the box holds "b", which would match beta.kdf. The wait gives a search
    // that was wrongly kept the time to run and show itself.
    QTest::qWait(1300);
    EXPECT_EQ(files->currentRow(), -1);
    QTest::keyClicks(ticker, QStringLiteral("E"));
    // Right after the key nothing is chosen yet; the search for "bE" comes with the pause and
    // ignores letter case. The next line polls for it for up to three seconds.
    EXPECT_EQ(files->currentRow(), -1);
    QTRY_COMPARE_WITH_TIMEOUT(files->currentRow(), 1, 3000);
    EXPECT_EQ(files->currentItem()->text(), QStringLiteral("beta.kdf"));
}

// The window goes while its controls are busy: the focus in a page's entry
// box, the ticker search waiting, the pointer over a list and events still
// queued for the controls; once straight away and once from inside a key
// the box is handling. Nothing of the panel is read after it is gone (run
// under a memory checker to see it; here, nothing crashes and the queued
// events go with the controls).
TEST(OpenPanelTeardown, TheWindowGoesWhileItsControlsAreBusy)
{
    struct Case
    {
        int page;
        const char *box;
        bool fromInsideAKey;
    };
    const Case cases[] = {
        {0, "lstSelection", false}, {1, "txtTickerSymbol", false}, {2, "txtSymbol", false},
        {1, "txtTickerSymbol", true}, {2, "txtKUDCompany", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        // The panel is a child of the host and goes with it, as when a real window closes. Nothing
        // else may delete the panel.
        auto *host = new QWidget;
        auto *panel = new ZRDOpen(host);
        panel->resize(700, 500);
        panel->setShowTabs(ZRDOpen::idShowAll);
        panel->PopulateCompanyList(companyRows({QStringLiteral("Acme"), QStringLiteral("Bee")}), captions);
        for (int page : {1, 2})
            panel->page(page);
        panel->setCurrentTab(c.page);
        host->show();
        QCoreApplication::processEvents();
        // A QPointer turns null when its widget is destroyed, which lets the last check ask about
        // the box without touching freed memory.
        QPointer<QWidget> box = panel->findChild<QWidget *>(QString::fromLatin1(c.box));
        ASSERT_TRUE(box);
        box->setFocus(Qt::OtherFocusReason);
        // On the data-file page this letter also starts the waiting ticker search, so its timer is
        // pending when the window goes.
        QTest::keyClicks(box, QStringLiteral("a"));
        for (auto *view : panel->findChildren<QAbstractItemView *>())
            QTest::mouseMove(view->viewport(), QPoint(5, 5));
        // Queued for the controls, to come after the window has gone.
        for (QWidget *w : panel->findChildren<QWidget *>()) {
            // postEvent takes ownership of the events. Qt drops those still queued for an object
            // when that object is destroyed, so they need no cleanup here.
            QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b")));
            QCoreApplication::postEvent(w, new QFocusEvent(QEvent::FocusIn));
        }
        if (c.fromInsideAKey) {
            auto *edit = qobject_cast<QLineEdit *>(box.data());
            ASSERT_TRUE(edit);
            // The queued connection puts the delete on the event queue, so it does not run within
            // the emission of the signal. Both c and d send textEdited; the single-shot flag keeps
            // the second from asking for another delete.
            QObject::connect(edit, &QLineEdit::textEdited, host, [host] { delete host; },
                             Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
            QTest::keyClicks(edit, QStringLiteral("cd"));
        } else {
            delete host;
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Holds for both ways, so it also shows that the queued delete really ran.
        EXPECT_TRUE(box.isNull());
    }
}

// --- Member service page -------------------------------------------------------

class ServicePageTest : public OpenPanelTest
{
protected:
    void SetUp() override
    {
        // The base class makes the panel, so its SetUp has to come before any setting below.
        OpenPanelTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The save folder lies inside the temporary one and does not exist yet; the panel has to
        // make it. The level above it lets a test see a file that escaped.
        folder = dir.filePath(QStringLiteral("TARNDATA")) + QLatin1Char('/');
        panel->setKUDSavePath(folder);
        panel->setUserEmail(QStringLiteral("ann@x.org"));
        panel->setUserPassword(QStringLiteral("pw&1"));
        panel->setClientKey(QStringLiteral("K3Y4TEST"));
        panel->setKUDURL(service.base() + QStringLiteral("/kdffile?email=<E>&password=<P>&key=<K>&ticker="));
        panel->setKUDKDFIndexURL(service.base() + QStringLiteral("/kdfindex/<E>%09<P>%09<K>"));
        panel->setShowTabs(ZRDOpen::idShowAll);
        // The settings are in place before the page is chosen, and the list can be looked up only
        // after that, once the page exists.
        panel->setCurrentTab(2);
        panel->show();
        kud = panel->findChild<QTableView *>(QStringLiteral("lstKUD"));
        ASSERT_TRUE(kud);
    }

    // Packs the index text under the given entry name and makes it the reply to index requests.
    // The entry's time, noon on 3 May 2024, is what the panel takes the index date from.
    void serveIndex(const QByteArray &indexText, const QByteArray &entryName = "kdfIndex.txt")
    {
        // Filler that does not compress keeps a small index archive above
        // the size of an error reply.
        QByteArray filler;
        // 251 is a prime that does not divide 7919, so the values run 0, 138, 25 and so on without
        // a repeat for 251 bytes. That leaves a packer little to shorten.
        for (int i = 0; i < 400; ++i)
            filler.append(char((i * 7919) % 251));
        const QByteArray zip = zipBytes(dir.filePath(QStringLiteral("scratch.zip")),
                                        {{entryName, indexText, QDateTime(QDate(2024, 5, 3), QTime(12, 0))},
                                         {"filler.bin", filler}});
        ASSERT_FALSE(zip.isEmpty());
        service.setReply("/kdfindex/", 200, zip);
    }

    FakeMemberService service;
    QTemporaryDir dir;
    QString folder;
    QTableView *kud = nullptr;
};

// Follows one good download through to the end: the archive is fetched and unpacked, the sorted
// index files are written and the list is filled. A line holds the company first and then its
// symbol; the list shows the symbol first.
TEST_F(ServicePageTest, GetCurrentIndexFillsTheListBySymbolAndReportsTheDate)
{
    serveIndex("Acme Corp\tACM\tChemicals\tNYSE\r\nBee\xFFs Inc\tBEE\tFood\tNASDAQ\r\nAble Co\tZZZ\tTools\tAMEX\r\n");
    QSignalSpy dated(panel.get(), &ZRDOpen::KUDIndexDateChange);
    // Stands ready before the click, as a message box would block the test. None is expected here.
    MessageCatcher messages;
    QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("cmdGetKUDList")), Qt::LeftButton);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(column(kud, 0), (QStringList{QStringLiteral("ACM"), QStringLiteral("BEE"), QStringLiteral("ZZZ")}));
    EXPECT_EQ(cell(kud, 1, 1), QStringLiteral("Bee's Inc"));
    ASSERT_EQ(dated.size(), 1);
    // The date shown is the day before that of the archive's entry: 3 May gives 2 May. It is
    // written in the long form of the current locale.
    EXPECT_EQ(dated.first().first().toString(), QLocale().toString(QDate(2024, 5, 2), QLocale::LongFormat));
    EXPECT_EQ(panel->KUDIndexDate(), dated.first().first().toString());
    for (const char *name : {"kdf_index.zip", "kdfIndex.txt", "companyIndex.txt", "symbolIndex.txt"})
        EXPECT_TRUE(QFile::exists(folder + QString::fromLatin1(name))) << name;

    // Company order comes from its file and is never sorted.
    auto *header = kud->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    // Able Co is the last line of the index as sent. Sorted by company it would move to the top
    // and ZZZ would come first, so the unchanged order shows that the file's own order was used.
    EXPECT_EQ(column(kud, 0), (QStringList{QStringLiteral("ACM"), QStringLiteral("BEE"), QStringLiteral("ZZZ")}));
    // A first sort by industry writes its file.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(column(kud, 2), (QStringList{QStringLiteral("Chemicals"), QStringLiteral("Food"), QStringLiteral("Tools")}));
    // The rows were in industry order already, so the new file is the real sign that the sort took
    // place.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("indusIndex.txt")));

    // The symbol box finds rows from its start; a typed text without a
    // match goes back to the first row.
    auto *symbol = panel->findChild<QLineEdit *>(QStringLiteral("txtSymbol"));
    QTest::keyClicks(symbol, QStringLiteral("b"));
    EXPECT_EQ(cell(kud, kud->currentIndex().row(), 0), QStringLiteral("BEE"));
    // The box now holds "bx", which no symbol starts with, so the current row goes from BEE back
    // to row 0.
    QTest::keyClicks(symbol, QStringLiteral("x"));
    EXPECT_EQ(kud->currentIndex().row(), 0);
    // A new panel shows the stored index, asking for it in any letter case.
    ZRDOpen next;
    // The save folder is all the second panel needs; it reads the stored file and asks the service
    // for nothing.
    next.setKUDSavePath(folder);
    next.PopulateKUDCompanyList(QStringLiteral("symbolindex.txt"), 1);
    auto *shown = next.page(ZRDOpen::idTabCompanyZRDKUDData)->findChild<QTableView *>(QStringLiteral("lstKUD"));
    EXPECT_EQ(shown->model()->rowCount(), 3);
}

TEST_F(ServicePageTest, BadIndexRepliesGiveAClearMessageAndKeepTheOldList)
{
    // The first download succeeds and leaves the single row OLD. Each failure below has to leave
    // exactly this list on show.
    serveIndex("Old Co\tOLD\tX\tY\r\n");
    {
        MessageCatcher messages;
        QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("cmdGetKUDList")), Qt::LeftButton);
    }
    ASSERT_EQ(kud->model()->rowCount(), 1);

    struct Case {
        int status;
        QByteArray body;
        bool zipped;
        QByteArray entry;
        QString message;
    };
    // One case for each step that can fail: an error text with status 200, an error status, an
    // archive whose entry name climbs out of the folder, and an index text that holds no fields.
    const std::vector<Case> cases = {
        {200, "Password does not match: no", false, {}, QStringLiteral("Cannot download company list: Bad password")},
        {503, QByteArray(400, 'x'), false, {}, QStringLiteral("Cannot download company list: Site cannot complete request")},
        {200, "Evil\tEVL\tX\tY\r\n", true, "../kdfIndex.txt", QStringLiteral("Unable to unzip Index: ")},
        {200, "no tabs at all, just a line that says nothing useful\r\n", true, "kdfIndex.txt",
         QStringLiteral("Unable to load Index: ")},
    };
    for (const Case &c : cases) {
        if (c.zipped)
            serveIndex(c.body, c.entry);
        else
            service.setReply("/kdfindex/", c.status, c.body);
        QSignalSpy dated(panel.get(), &ZRDOpen::KUDIndexDateChange);
        // While the user reads the message, the label no longer names the
        // step that failed as under way.
        QString whileShown;
        // The callback runs while the message is up, so it captures the label at that moment and
        // not after the user has closed the box.
        MessageCatcher messages([&] { whileShown = label("lblKUDDate")->text(); });
        QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("cmdGetKUDList")), Qt::LeftButton);
        ASSERT_EQ(messages.texts().size(), 1) << c.message.toStdString();
        // Only the start is compared, since what follows depends on the failure.
        EXPECT_TRUE(messages.texts().first().startsWith(c.message)) << messages.texts().first().toStdString();
        EXPECT_TRUE(dated.isEmpty());
        EXPECT_EQ(column(kud, 0), QStringList{QStringLiteral("OLD")});
        EXPECT_EQ(whileShown, QStringLiteral("Missing KUD KDF Index List"));
        EXPECT_EQ(label("lblKUDDate")->text(), QStringLiteral("Missing KUD KDF Index List"));
        // This is where ../kdfIndex.txt would land if the entry name were followed from the save
        // folder.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("kdfIndex.txt"))));
    }
}

// Failures of OK and of the list button have to tell the user the address tried, the cause and the
// setting that holds the address, each from its own setting.
TEST_F(ServicePageTest, FailedTransfersNameTheAddressTheCauseAndTheSetting)
{
    // The list is loaded while the service still answers, because OK needs a chosen company before
    // it sends anything.
    serveIndex("Acme Corp\tACM\tChemicals\tNYSE\r\n");
    {
        MessageCatcher messages;
        QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("cmdGetKUDList")), Qt::LeftButton);
    }
    clickRow(kud, 0);
    ASSERT_TRUE(ok->isEnabled());

    quint16 port = 0;
    {
        // The block closes the server at its end and leaves a port number on which nothing
        // listens.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        port = closed.serverPort();
    }
    const QString refused = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const QString refusedCause = QStringLiteral("The server 127.0.0.1 refused the connection on port %1: no service "
                                                "listens there, or a firewall turns the connection away.")
                                     .arg(port);
    panel->setKUDURLPlace(QStringLiteral("The address is the setting TARNKUDURL."));
    panel->setKUDKDFIndexURLPlace(QStringLiteral("The address is the setting TARNKDFINDEX."));
    struct Case
    {
        const char *what;
        QString base;
        QString word;
        QString cause;
    };
    // The top-level name .invalid is reserved and never resolves, so the second case fails at the
    // name lookup on any machine.
    const Case cases[] = {
        {"refused", refused, QStringLiteral("Cannot connect to internet server"), refusedCause},
        {"no such name", QStringLiteral("https://www.tarn.invalid"), QStringLiteral("No Internet connection"),
         QStringLiteral("The server name www.tarn.invalid does not resolve: the name service does not know it, or "
                        "this computer has no network connection.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        panel->setKUDURL(c.base + QStringLiteral("/kdffile?email=<E>&password=<P>&key=<K>&ticker="));
        panel->setKUDKDFIndexURL(c.base + QStringLiteral("/kdfindex/<E>%09<P>%09<K>"));
        QStringList said;
        {
            MessageCatcher messages;
            QTest::mouseClick(ok, Qt::LeftButton);
            QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("cmdGetKUDList")), Qt::LeftButton);
            said = messages.texts();
        }
        // The member's e-mail address, password and key stay out of the
        // address shown.
        EXPECT_EQ(said,
                  (QStringList{QStringLiteral("Cannot load company: ACM\r") + c.word + QStringLiteral("\r\rAddress tried: ")
                                   + c.base + QStringLiteral("/kdffile?ticker=ACM\rCause: ") + c.cause
                                   + QStringLiteral("\rThe address is the setting TARNKUDURL."),
                               QStringLiteral("Cannot download company list: ") + c.word
                                   + QStringLiteral("\r\rAddress tried: ") + c.base
                                   + QStringLiteral("/kdfindex/…\rCause: ") + c.cause
                                   + QStringLiteral("\rThe address is the setting TARNKDFINDEX.")}));
        EXPECT_EQ(column(kud, 0), QStringList{QStringLiteral("ACM")});
    }
}

// The company's data file (OK) and the index (Get current list) through
// this computer's proxy, which stays silent or answers with its own page,
// and from a server that cuts its reply or sends it to a file: each is told
// as every download road tells it.
TEST_F(ServicePageTest, ASilentProxyAProxysPageAndACutReplyAreToldOnBothRequests)
{
    serveIndex("Acme Corp\tACM\tChemicals\tNYSE\r\n");
    {
        MessageCatcher messages;
        QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("cmdGetKUDList")), Qt::LeftButton);
    }
    clickRow(kud, 0);
    ASSERT_TRUE(ok->isEnabled());

    FakeHttpServer server;
    FakeHttpServer proxy;
    ASSERT_TRUE(server.listening() && proxy.listening());
    // The proxy holds for as long as this object lives, so it needs a name; a temporary would give
    // the setting back at once.
    const ComputerProxyScope computerProxy(proxy.port());
    panel->setKUDURLPlace(QStringLiteral("The address is the setting TARNKUDURL."));
    panel->setKUDKDFIndexURLPlace(QStringLiteral("The address is the setting TARNKDFINDEX."));
    // The second limit, 300, is the one the silent cases run into, and the expected cause names it
    // as 0.3 seconds.
    panel->setKUDTimeouts(60000, 300);
    for (const QuietProxyCauses::Failure &c :
         QuietProxyCauses::failures(server, proxy, QStringLiteral("www.tarn.example"), QString(),
                                    QStringLiteral("0.3 seconds"), false)) {
        SCOPED_TRACE(c.what);
        // For an https address the proxy is asked to open a tunnel, so its reply is filed under
        // host and port instead of a path. In the other cases the server itself answers both
        // paths.
        if (c.proxied) {
            proxy.serve("www.tarn.example:443", c.reply);
        } else {
            server.serve("/kdffile", c.reply);
            server.serve("/kdfindex", c.reply);
        }
        panel->setKUDURL(c.base + QStringLiteral("/kdffile?email=<E>&password=<P>&key=<K>&ticker="));
        // The values stand in a query here, unlike in the other tests, so the address shown ends
        // at /kdfindex without an ellipsis.
        panel->setKUDKDFIndexURL(c.base + QStringLiteral("/kdfindex?login=<E>%09<P>%09<K>"));
        QStringList said;
        {
            MessageCatcher messages;
            QElapsedTimer clock;
            clock.start();
            QTest::mouseClick(ok, Qt::LeftButton);
            QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("cmdGetKUDList")), Qt::LeftButton);
            // Two requests within five seconds show that the short limit ended the wait and not
            // the one of 60000.
            EXPECT_LT(clock.elapsed(), 5000);
            said = messages.texts();
        }
        // When the proxy is at fault, changing the address setting would not help, so the message
        // names the place of the proxy setting instead.
        const auto placeOf = [&](const QString &setting) {
            return c.proxied ? QuietProxyCauses::computerProxyPlace : QStringLiteral("The address is the setting ") + setting + u'.';
        };
        EXPECT_EQ(said, (QStringList{QStringLiteral("Cannot load company: ACM\r") + c.word
                                         + QStringLiteral("\r\rAddress tried: ") + c.base
                                         + QStringLiteral("/kdffile?ticker=ACM\rCause: ") + c.cause + u'\r'
                                         + placeOf(QStringLiteral("TARNKUDURL")),
                                     QStringLiteral("Cannot download company list: ") + c.word
                                         + QStringLiteral("\r\rAddress tried: ") + c.base
                                         + QStringLiteral("/kdfindex\rCause: ") + c.cause + u'\r'
                                         + placeOf(QStringLiteral("TARNKDFINDEX"))}));
        EXPECT_EQ(column(kud, 0), QStringList{QStringLiteral("ACM")});
    }
}

// Takes one chosen company through three attempts: the service refuses the ticker, then sends a
// file, then the password is missing. Only the second may close the panel.
TEST_F(ServicePageTest, OkFetchesTheChosenCompanyOrSaysWhyNot)
{
    serveIndex("Acme Corp\tACM\tChemicals\tNYSE\r\n");
    {
        MessageCatcher messages;
        QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("cmdGetKUDList")), Qt::LeftButton);
    }
    QSignalSpy unload(panel.get(), &ZRDOpen::Unload);
    // A filled list is not enough for OK; a row has to be chosen.
    EXPECT_FALSE(ok->isEnabled());
    clickRow(kud, 0);
    ASSERT_TRUE(ok->isEnabled());

    service.setReply("/kdffile", 200, "Ticker not found: ACM");
    {
        // The index date is noted before the request, because the label shows the progress of the
        // download while it runs.
        const QString dated = label("lblKUDDate")->text();
        QString whileShown;
        MessageCatcher messages([&] { whileShown = label("lblKUDDate")->text(); });
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(messages.texts().first(),
                  QStringLiteral("Cannot load company: ACM\rBad Company Ticker ACM\r\rAddress tried: ") + service.base()
                      + QStringLiteral("/kdffile?ticker=ACM\rCause: The server 127.0.0.1 answered with the service's "
                                       "own error text \"Ticker not found\"."));
        // The request is over: the label shows the index date again.
        EXPECT_EQ(whileShown, dated);
    }
    EXPECT_TRUE(unload.isEmpty());

    // The name line and 700 bare line feeds are long enough not to be taken for an error text. No
    // content check is set on this panel, so the lines may be empty.
    service.setReply("/kdffile", 200, QByteArray("ACME CORP\r\n") + QByteArray(700, '\n'));
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(unload.size(), 1);
    EXPECT_EQ(unload.first().first().toInt(), 0);
    ASSERT_TRUE(panel->SelectedKUDList().has_value());
    // The getter gives the full path of the stored file, not the symbol, so the host can open it
    // directly.
    EXPECT_EQ(panel->SelectedKUDList()->value(0), folder + QStringLiteral("ACM.KDF"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("ACM.KDF")));
    // The password pw&1 goes out as pw%261, where %26 is the encoded & and the 1 belongs to the
    // password.
    EXPECT_TRUE(service.requests().last().endsWith("password=pw%261&key=K3Y4TEST&ticker=ACM"));

    // Without the password nothing is sent.
    panel->setUserPassword(QString());
    // The number of requests is noted first and compared after the click. The panel has to report
    // the missing logon itself and stay open, with the count of Unload still at one.
    const auto sent = service.requests().size();
    MessageCatcher messages;
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(QStringLiteral("TARN logon credentials incomplete.")));
    EXPECT_EQ(service.requests().size(), sent);
    EXPECT_EQ(unload.size(), 1);
}
