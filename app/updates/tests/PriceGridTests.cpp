/*
 * Checks the rules of the price grid without opening a window: which alert a price gives, how
 * typed prices are rewritten, which keys a cell accepts, and what leaving an edited cell does to
 * its row. The first three are tables of cases passed to free functions. The cell tests work on
 * one row held by a fixture, where leaveCell reads and changes the same row each time. Steps
 * within such a test therefore build on each other, and their order matters.
 */
#include "PriceGrid.h"
#include "PriceTestSupport.h"
#include "ZRDClock.h"

using namespace PriceGrid;

namespace {

// Both limits are inclusive: 10 against a high of 10 is a new high, 5 against a low of 5 a new
// low. A high of 0 counts as none, so 7 gives no alert there, and prices of 0 or -1 give none
// although they lie below the low.
TEST(PriceAlert, Rule)
{
    const AlertTexts texts;
    const struct {
        float price, high, low;
        const char *alert;
    } cases[] = {
        {10, 10, 5, "New 52 week high price"}, {5, 9, 5, "New 52 week low price"}, {7, 9, 5, ""},
        {0, 9, 5, ""},                          {7, 0, 5, ""},                         {7, 9, 0, ""},
        {-1, 9, 5, ""},
        // With the high at or below the low both hold; the high wins.
        {6, 5, 7, "New 52 week high price"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetPriceAlert(c.price, c.high, c.low, texts), QString::fromLatin1(c.alert))
            << c.price << " " << c.high << " " << c.low;
}

TEST(PriceText, TypedPricesAreNormalised)
{
    // A whole number and a fraction are added, so "12 3/4" is 12.750, but a blank without a
    // fraction is dropped and "12 5" becomes 125.000. Zero empties the cell, and text that is no
    // number stays as typed.
    const struct {
        const char *typed;
        const char *shown;
    } cases[] = {{"12 3/4", "12.750"}, {"12 5", "125.000"}, {"0", ""},         {"0.000", ""},
                 {" 7.5 ", "7.500"},  {"3/4", "0.750"},    {"abc", "abc"},    {"", ""},
                 {"-2", "-2.000"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormatPriceText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
}

TEST(PriceText, KeyFilter)
{
    // The text is what the cell holds before the key. A slash needs a digit before it and no
    // earlier point or slash; a point is refused after either. Backspace must pass, or typing
    // could not be corrected.
    const struct {
        char key;
        const char *text;
        bool accepted;
    } cases[] = {
        {'+', "12", false}, {'+', "", true},     {'-', "12", true},   {'-', "-12", false}, {'.', "12", true},
        {'.', "12.5", false}, {'.', "12 3/", false}, {'/', "12 3", true}, {'/', "12.", false}, {'/', "", false},
        {'/', "12-", false}, {'/', "1/", false}, {'a', "12", false},  {'5', "12", true},   {' ', "12", true},
        {'\b', "12", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FilterPriceKey(QChar::fromLatin1(c.key), QString::fromLatin1(c.text)), c.accepted)
            << "'" << c.key << "' into '" << c.text << "'";
}

class PriceCellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list gets its full length first, since assigning by index needs the element to
        // exist.
        row.cells = QStringList(ColumnCount, QString());
        row.cells[colDate] = "01-Jun-2003";
        // The day number of 1 June 2003; the date test below moves it to 37774 for 2 June.
        row.cells[colInternalDate] = "37773";
        row.cells[colPrice] = "10.000";
        row.cells[colOldPrice] = "10";
        row.cells[colHigh] = "11.500";
        row.cells[colHighBase] = "11.5";
        row.cells[colLow] = "8.000";
        row.cells[colLowBase] = "8";
    }
    // Puts the text in the cell as an editor would, then leaves it. False means the entry was
    // refused.
    bool leave(int column, const QString &typed)
    {
        row.cells[column] = typed;
        return leaveCell(row, column, today, texts);
    }
    UpdateGridRow row;
    AlertTexts texts;
    const QDateTime today{QDate(2026, 12, 17), QTime(9, 0)};
};

TEST_F(PriceCellTest, TypedPriceAboveTheHigh)
{
    // 12.75 differs from the old price 10, which ticks the row and dates it today, and exceeds the
    // stored high 11.5, which raises the high.
    EXPECT_TRUE(leave(colPrice, "12 3/4"));
    EXPECT_EQ(row.cells[colPrice], "12.750");
    EXPECT_TRUE(row.ticked);
    EXPECT_EQ(row.cells[colDate], "17-Dec-2026");
    EXPECT_EQ(row.cells[colInternalDate], "37773"); // the last accepted date stays
    EXPECT_EQ(row.cells[colHigh], "12.750");
    EXPECT_EQ(row.cells[colAlert], "New 52 week high price");
}

TEST_F(PriceCellTest, EmptiedOrUnchangedPriceTicksNothing)
{
    EXPECT_TRUE(leave(colPrice, ""));
    EXPECT_EQ(row.cells[colPrice], "10.000");
    EXPECT_FALSE(row.ticked);
    EXPECT_TRUE(leave(colPrice, "10"));
    EXPECT_FALSE(row.ticked);
}

TEST_F(PriceCellTest, DateCell)
{
    EXPECT_FALSE(leave(colDate, "not a date"));
    EXPECT_FALSE(row.ticked);
    EXPECT_TRUE(leave(colDate, ""));
    // The shown date was overwritten twice by now, so it can only come back from the internal date
    // cell.
    EXPECT_EQ(row.cells[colDate], "01-Jun-2003");
    EXPECT_FALSE(row.ticked);
    EXPECT_TRUE(leave(colDate, "6/2/2003"));
    EXPECT_EQ(row.cells[colDate], "02-Jun-2003");
    EXPECT_EQ(row.cells[colInternalDate], "37774");
    EXPECT_TRUE(row.ticked);
    // A typed month and day are this year's, unlike a price file's.
    ZRDFixedClock clock(QDate(2026, 12, 17));
    EXPECT_TRUE(leave(colDate, "12/2"));
    EXPECT_EQ(row.cells[colDate], "02-Dec-2026");
}

TEST_F(PriceCellTest, FiftyTwoWeekCells)
{
    // A higher high is judged as a price against the stored extremes.
    EXPECT_TRUE(leave(colHigh, "13"));
    EXPECT_EQ(row.cells[colHigh], "13.000");
    EXPECT_EQ(row.cells[colAlert], "New 52 week high price");
    EXPECT_TRUE(row.ticked);
    row.ticked = false;
    // 11 is below the stored high 11.5, so the alert of the first edit is cleared.
    EXPECT_TRUE(leave(colHigh, "11"));
    EXPECT_EQ(row.cells[colAlert], "");
    // A changed low below the shown high gives the low alert.
    EXPECT_TRUE(leave(colLow, "9"));
    // 9 is above the stored low of 8, yet the alert appears because the low changed and lies under
    // the shown high of 11.
    EXPECT_EQ(row.cells[colAlert], "New 52 week low price");
    EXPECT_TRUE(row.ticked);
}

} // namespace
