// Best marks: the automatic marking of each line, and clicks on the sheet.

#include "ComparisonModel.h"
#include "ComparisonTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ComparisonLayout;

// A model with texts set by hand for a few companies (no computing).
struct Marked
{
    ComparisonModel model;
    // The texts start as one empty column of EntryCount strings per company, put in after
    // setVntCompanies. CompileLines is not called, so a line holds text only where a test puts it
    // with setRow.
    explicit Marked(int companies)
    {
        QVector<ZRDCompanyPtr> list;
        for (int c = 0; c < companies; ++c)
            list << studiedCompany(QStringLiteral("C%1").arg(c), QStringLiteral("S%1").arg(c), c + 1);
        model.setVntCompanies(list);
        model.data().vntData = QVector<QStringList>(companies, QStringList(EntryCount, QString()));
    }
    void setRow(int row, const QStringList &texts)
    {
        for (int c = 0; c < texts.size(); ++c)
            model.data().vntData[c][row] = texts[c];
    }
    // The result has intCompanyCount entries, so an expected vector needs one entry per company to
    // compare equal.
    QVector<bool> marks(int row) const
    {
        QVector<bool> out;
        for (int c = 0; c < model.data().intCompanyCount; ++c)
            out << model.data().mark(c, row);
        return out;
    }
};

// The x of the middle of company column c.
float columnMiddle(int c)
{
    // The columns are counted back from the right edge. With five columns, column 0 has its middle
    // 4.5 column widths left of SheetRight and column 4 half a width left of it.
    return SheetRight - float(ColumnCount - c) * ColumnWidth + ColumnWidth / 2;
}

} // namespace

TEST(ComparisonMarks, BestValueOfEachKindOfLine)
{
    struct Case
    {
        const char *what;
        int row;
        QStringList texts;
        QVector<bool> expected;
    };
    // Ties mark every holder of the best value, while values that are negative, zero, empty or
    // "N/A" drop out before the comparison. BUY is matched without regard to case.
    const Case cases[] = {
        {"highest growth, a tie", 2, {"12.0", "12.0", "9.0"}, {true, true, false}},
        {"negative growth counts nothing", 0, {"-5.0", "-3.0", "-3.0"}, {false, false, false}},
        {"lowest of the positive PEs", 14, {"N/A", "9.0", "11.0"}, {false, true, false}},
        {"a negative current PE is passed over", 15, {"-8.0", "12.0", "15.0"}, {false, true, false}},
        {"the average PE 0.0 everywhere", 12, {"0.0", "0.0", "0.0"}, {false, false, false}},
        {"every BUY", 19, {"BUY", "HOLD", "buy"}, {true, false, true}},
        {"no BUY, no mark", 19, {"HOLD", "SELL", "HOLD"}, {false, false, false}},
        {"None is never marked", 24, {"None", "None", "None"}, {false, false, false}},
        {"the payout, lowest", 25, {"30.0", "", "25.0"}, {false, false, true}},
        {"a price range is not marked", 8, {"40.00-20.00", "50.00-30.00", "60.00-40.00"}, {false, false, false}},
        {"the user lines are not marked", 26, {"5.0", "9.0", "1.0"}, {false, false, false}},
    };
    for (const Case &k : cases) {
        // A new model for each case, so that texts and marks of the case before cannot leak into
        // this one.
        Marked m(3);
        m.setRow(k.row, k.texts);
        m.model.MarkBestValues();
        EXPECT_EQ(m.marks(k.row), k.expected) << k.what;
    }
}

TEST(ComparisonMarks, LineEightComparesTheEPSTotalWithThePrice)
{
    Marked m(3);
    // The third company has the largest total but a price of 0, so ranking by the total alone
    // would mark the wrong column. Dividing by the price puts the first company ahead, 10 / 20 =
    // 0.5 against 12 / 30 = 0.4.
    m.setRow(7, {"10.00", "12.00", "50.00"});
    m.model.data().vntCompanies[0]->sngCurPrice = 20; // 0.5
    m.model.data().vntCompanies[1]->sngCurPrice = 30; // 0.4
    m.model.data().vntCompanies[2]->sngCurPrice = 0;  // never marked
    m.model.MarkBestValues();
    EXPECT_EQ(m.marks(7), QVector<bool>({true, false, false}));
}

TEST(ComparisonMarks, ClicksToggleOnlyFilledCellsOfMarkableLines)
{
    Marked m(3);
    m.setRow(2, {"12.0", "", "9.0"});
    m.setRow(9, {"100.00", "90.00", "80.00"});
    m.setRow(4, {"15.0", "16.0", "17.0"});
    m.model.data().enumGraySection = cosNone;
    ComparisonModel &model = m.model;
    struct Case
    {
        const char *what;
        int object;
        float x;
        int gray;
        int row;
        QVector<bool> expected;
    };
    const Case cases[] = {
        {"a filled cell of line 3", 3, columnMiddle(0), cosNone, 2, {true, false, false}},
        {"an empty cell", 3, columnMiddle(1), cosNone, 2, {false, false, false}},
        {"line 10 takes no mark", 12, columnMiddle(0), cosNone, 9, {false, false, false}},
        {"line 5 while only section 1 was reached", 6, columnMiddle(2), 1, 4, {false, false, false}},
        {"line 5 once section 2 was reached", 6, columnMiddle(2), 2, 4, {false, false, true}},
        {"the column of a fourth company", 3, columnMiddle(3), cosNone, 2, {false, false, false}},
        {"right of the sheet", 3, 7.6f, cosNone, 2, {false, false, false}},
    };
    for (const Case &k : cases) {
        // Marks are cleared for all ColumnCount columns, not just the three companies, so the
        // click in the fourth column meets a column that exists and has to be refused for want of
        // a company.
        model.data().vntSelected = QVector<QVector<bool>>(ColumnCount, QVector<bool>(EntryCount, false));
        model.data().enumGraySection = k.gray;
        // ClickSheet gets only an x; it takes the line from enumObject, which the pointer tracking
        // sets when the sheet is in use. It has to be set before the click.
        model.current().enumObject = k.object;
        model.ClickSheet(k.x);
        EXPECT_EQ(m.marks(k.row), k.expected) << k.what;
    }
    // A second click takes the mark off again; the redraw names the line's
    // section and the company header.
    model.data().enumGraySection = cosNone;
    model.current().enumObject = 3;
    // The last case left no mark in this cell, so the first click sets it and the second has
    // something to take off.
    const SheetRedraw first = model.ClickSheet(columnMiddle(2));
    EXPECT_EQ(first.section, 1);
    EXPECT_TRUE(first.companyHeader);
    EXPECT_TRUE(model.data().mark(2, 2));
    model.ClickSheet(columnMiddle(2));
    EXPECT_FALSE(model.data().mark(2, 2));
}

TEST(ComparisonMarks, ColumnsShareOneEdgeRule)
{
    struct Case
    {
        float x;
        int column;
    };
    const float edge = SheetRight - 4 * ColumnWidth; // first and second company columns meet
    const Case cases[] = {{0.04f, -2}, {0.05f, -1}, {3.0f, -1}, {SheetRight - 5 * ColumnWidth, -1},
                          {3.2f, 0},   {edge, 0},   {edge + 0.001f, 1}, {5.0f, 2},
                          {7.55f, 4},  {7.56f, -2}};
    for (const Case &k : cases)
        EXPECT_EQ(columnAt(k.x), k.column) << k.x;
}

TEST(ComparisonMarks, CompilingAgainReplacesTheUsersMarks)
{
    QVector<ZRDCompanyPtr> companies = {studiedCompany(QStringLiteral("A"), QStringLiteral("A")),
                                        studiedCompany(QStringLiteral("B"), QStringLiteral("B"))};
    companies[1]->sngEPSProjGrRate = 0.2f;
    ComparisonModel model;
    model.setVntCompanies(companies);
    model.CompileLines();
    // An assertion that stops the test, because the clicks below toggle: without B's mark to begin
    // with, the second click would set it instead of removing it.
    ASSERT_TRUE(model.data().mark(1, 3));
    model.data().enumGraySection = cosNone;
    model.current().enumObject = 4;
    model.ClickSheet(columnMiddle(0));
    model.ClickSheet(columnMiddle(1));
    EXPECT_TRUE(model.data().mark(0, 3));
    EXPECT_FALSE(model.data().mark(1, 3));
    model.CompileLines();
    EXPECT_FALSE(model.data().mark(0, 3));
    EXPECT_TRUE(model.data().mark(1, 3));
}
