// Company values as field texts and typed texts as values: quarter
// captions, unit captions, grid columns, fraction prices and the reading
// of typed numbers.

#include "DataEntryLocalizer.h"
#include "TestApplication.h"
#include "mdlDataEntry.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

using namespace mdlDataEntry;

// The year after the quarter name and the bracketed month with its year come from separate
// arguments, so a fiscal quarter may end in another calendar year: Q1 2006 with Dec 2005.
TEST(QuarterRowCaption, NameYearAndMonth)
{
    const DataEntryLocalizer strings;
    const QDateTime sep2005(QDate(2005, 9, 30), QTime(0, 0));
    EXPECT_EQ(QuarterRowCaption(3, 2005, sep2005, &strings), QStringLiteral("Q3 2005 (Sep 2005)"));
    EXPECT_EQ(QuarterRowCaption(1, 2006, QDateTime(QDate(2005, 12, 31), QTime(0, 0)), &strings),
              QStringLiteral("Q1 2006 (Dec 2005)"));
    // A quarter outside 1 to 4 has no name: the caption starts with the blank.
    EXPECT_EQ(QuarterRowCaption(5, 2005, sep2005, &strings), QStringLiteral(" 2005 (Sep 2005)"));
    EXPECT_EQ(QuarterRowCaption(0, 2005, sep2005, &strings), QStringLiteral(" 2005 (Sep 2005)"));
}

TEST(ReplaceCaptionTail, SwapsTheUnitWord)
{
    struct Case { const char *caption; const char *oldTail; const char *newTail; const char *expected; };
    // The old tail is matched with its case, so "(millions)" is not taken for "(Millions)" and the
    // new unit is added behind it. Outer blanks go, and one blank stands before the new unit even
    // where the old tail was empty or absent.
    const Case cases[] = {
        {"Revenue (Millions)", "(Millions)", "(Thousands)", "Revenue (Thousands)"},
        {"Revenue (Thousands)", "(Thousands)", "(Billions)", "Revenue (Billions)"},
        {"Revenue ", "", "(Millions)", "Revenue (Millions)"},
        {" Revenue", "(Millions)", "(Millions)", "Revenue (Millions)"}, // old tail absent
        {"Revenue (millions)", "(Millions)", "(Billions)", "Revenue (millions) (Billions)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceCaptionTail(QString::fromLatin1(c.caption), QString::fromLatin1(c.oldTail),
                                     QString::fromLatin1(c.newTail)),
                  QString::fromLatin1(c.expected))
            << c.caption;
}

TEST(ArrayRowTexts, YearlyAndQuarterlyOrder)
{
    QVector<double> years;
    for (int i = 1; i <= 10; ++i)
        years.append(i);
    // In yearly order row r shows the value at index count - 1 - r. With ten rows, row 9 reads
    // index 0 and row 0 reads index 9.
    const auto yearly = ArrayRowTexts(true, QStringLiteral("#0"), years, 10, true, 1.0, 0);
    EXPECT_EQ(yearly[9].value(), QStringLiteral("1"));  // index 0 at the bottom
    EXPECT_EQ(yearly[0].value(), QStringLiteral("10")); // the oldest at the top

    // Zero is empty; a negative value only when negatives are shown.
    const QVector<double> mixed{0, -2, 1.5};
    // A hidden or zero value is an empty text, not a missing one: value() would throw on a row
    // that holds nothing. With three rows, row 2 reads the 0, row 1 the -2 and row 0 the 1.5.
    const auto hidden = ArrayRowTexts(true, QStringLiteral("#0.00"), mixed, 3, false, 1.0, 0);
    const auto shown = ArrayRowTexts(true, QStringLiteral("#0.00"), mixed, 3, true, 1.0, 0);
    EXPECT_EQ(hidden[2].value(), QString());
    EXPECT_EQ(hidden[1].value(), QString());
    EXPECT_EQ(shown[1].value(), QStringLiteral("-2.00"));
    // The factor turns millions into thousands.
    EXPECT_EQ(shown[0].value(), QStringLiteral("1.50"));
    EXPECT_EQ(ArrayRowTexts(true, QStringLiteral("#0.00"), mixed, 3, true, 1000.0, 0)[0].value(),
              QStringLiteral("1500.00"));

    // Quarterly: row r shows value r + offset; rows past the end have none.
    const QVector<double> quarters{10, 11, 12, 13, 14, 15};
    // With offset 3 the rows 0 to 2 read indexes 3 to 5. Row 3 would need index 6 of six values,
    // so it holds no value at all, which differs from an empty text.
    const auto q = ArrayRowTexts(false, QStringLiteral("#0"), quarters, 5, true, 1.0, 3);
    EXPECT_EQ(q[0].value(), QStringLiteral("13"));
    EXPECT_EQ(q[2].value(), QStringLiteral("15"));
    EXPECT_FALSE(q[3].has_value());
    // Row 0 with offset -1 would read index -1; an index before the start is treated like one past
    // the end.
    EXPECT_FALSE(ArrayRowTexts(false, QStringLiteral("#0"), quarters, 2, true, 1.0, -1)[0].has_value());
}

TEST(ShowArrayInRow, RowsWithoutValueLoseTheirTag)
{
    // Qt needs the application object before the first widget is constructed, so this call comes
    // ahead of the line edits.
    dataEntryTestApp();
    QVector<QLineEdit *> rows;
    for (int r = 0; r < 4; ++r) {
        rows.append(new QLineEdit);
        setTextAndTag(rows.last(), QStringLiteral("old"));
    }
    // Three values from offset 1 fill rows 0 and 1 only. The "old" put into text and tag
    // beforehand shows that the call clears both in the rows left over, not just the text.
    ShowArrayInRow(false, QStringLiteral("#0.00"), {1.25, 2.5, 3}, rows, true, 1.0f, 1);
    EXPECT_EQ(rows[0]->text(), QStringLiteral("2.50"));
    EXPECT_EQ(fieldTag(rows[0]), QStringLiteral("2.50"));
    EXPECT_TRUE(rows[1]->isEnabled());
    // Leaving such a row unchanged can no longer look like an edit.
    EXPECT_EQ(rows[2]->text(), QString());
    EXPECT_EQ(fieldTag(rows[2]), QString());
    EXPECT_FALSE(rows[2]->isEnabled());
    // The line edits have no parent widget, so nothing else deletes them. The checks above are
    // EXPECTs, which do not return early, so this line is reached even when one fails.
    qDeleteAll(rows);
}

TEST(ValueFieldText, SinglePrecisionValues)
{
    // 2.675f is stored as about 2.67499995, and rounding that exact value would give 2.67. The
    // expected 2.68 holds only if the value is rounded as the decimal 2.675.
    EXPECT_EQ(ValueFieldText(2.675f, QStringLiteral("#0.00"), false), QStringLiteral("2.68"));
    EXPECT_EQ(ValueFieldText(-1.5f, QStringLiteral("#0.00"), false), QString());
    EXPECT_EQ(ValueFieldText(-1.5f, QStringLiteral("#0.00"), true), QStringLiteral("-1.50"));
    // The percent pattern multiplies by 100 before rounding: 0.125 becomes 12.50.
    EXPECT_EQ(ValueFieldText(0.125f, QStringLiteral("#0.00%"), true), QStringLiteral("12.50%"));
    // A value that is not a number gives an empty field even where negatives are shown.
    EXPECT_EQ(ValueFieldText(std::nanf(""), QStringLiteral("#0.00"), true), QString());
}

TEST(ConvertFractionText, BetweenDecimalAndEighths)
{
    struct Case { bool toDecimal; const char *text; const char *expected; };
    // Eighths work out as 12.375 = 12 + 3/8. A text already in the wanted form comes back
    // unchanged, and so does an empty one.
    const Case cases[] = {
        {true, "12 3/4-", "-12.75"}, // the minus sign goes to the front
        {true, "", ""},
        {true, "12.375", "12.375"},
        {true, "12 a/4", "12 a/4"},  // no price: kept for the write-back to refuse
        {false, "12.375", "12 3/8"},
        {false, "", ""},
        {false, "12 3/8", "12 3/8"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConvertFractionText(c.toDecimal, QString::fromLatin1(c.text)), QString::fromLatin1(c.expected))
            << c.text;
}

TEST(FieldTextToNumber, RefusesWhatIsNotANumber)
{
    struct Case { const char *text; bool fraction; std::optional<double> expected; };
    // An empty text is the number 0, not a refusal. Commas count only as thousands separators, so
    // "1,234.5" is read and "1,5" refused; a percent sign divides by 100. Fractions need the flag,
    // and a zero denominator or a number beyond the range of double, such as 1e400, is refused.
    const Case cases[] = {
        {"12.5", false, 12.5},     {" 7 ", false, 7},        {"", false, 0},
        {"12 3/4", true, 12.75},   {"12 3/4", false, {}},    {"3/4", true, 0.75},
        {"-12 3/4", true, -12.75}, {"12-", false, -12},      {"+5", false, 5},
        {"12.50%", false, 0.125},  {"1,234.5", false, 1234.5}, {"1,5", false, {}},
        {"abc", false, {}},        {"12abc", false, {}},     {"12 3/0", true, {}},
        {"-", false, {}},          {"1e400", false, {}},
    };
    for (const Case &c : cases) {
        const std::optional<double> got = FieldTextToNumber(QString::fromLatin1(c.text), c.fraction);
        // The first mismatch ends the test here, so the comparison below runs only when both sides
        // hold a number.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.expected) << c.text;
        }
    }
}

TEST(FillComboFromList, OnlyListsReplaceTheItems)
{
    dataEntryTestApp();
    QComboBox combo;
    EXPECT_TRUE(FillComboFromList(QStringList{QStringLiteral("NYSE"), QStringLiteral("AMEX")}, &combo));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("AMEX"));
    // A single text is no list: the call reports false and leaves the two earlier items in place.
    EXPECT_FALSE(FillComboFromList(QStringLiteral("NASDAQ"), &combo));
    EXPECT_EQ(combo.count(), 2);
    // A list of mixed values counts as a list too. Its items replace the old ones, and the number
    // 3 is shown as text.
    EXPECT_TRUE(FillComboFromList(QVariantList{QStringLiteral("TSX"), 3}, &combo));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("3"));

    // A sorted combo box shows the names sorted, whatever their case.
    QComboBox sorted;
    // In Qt this policy governs only entries typed by the user, so the order checked below has to
    // come from FillComboFromList itself.
    sorted.setInsertPolicy(QComboBox::InsertAlphabetically);
    FillComboFromList(QStringList{QStringLiteral("nyse"), QStringLiteral("AMEX"), QStringLiteral("LSE")}, &sorted);
    EXPECT_EQ(sorted.itemText(0), QStringLiteral("AMEX"));
    EXPECT_EQ(sorted.itemText(2), QStringLiteral("nyse"));
}
