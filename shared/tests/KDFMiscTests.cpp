/*
 * Pins down helpers that join arrays into delimited text, split such text into typed values, quote
 * and replace text, and convert strike flags. Joining and splitting mirror each other in part:
 * true is written as -1 and read back from it, and dates use the same Dec/31/2004 form both ways.
 * JoinArray takes its bounds by reference and corrects them, so the tests set start and end again
 * before each call.
 */
#include "QtPrinters.h"
#include "TestDates.h"
#include "mdlKDFMisc.h"

#include <gtest/gtest.h>

using namespace mdlKDFMisc;

namespace {

TEST(KDFMisc, IsValidDateRange)
{
    // The lower limit goes by day: late on 1 January 1900 is still refused, and 2 January is the
    // first day accepted. At the top, 30 November 2999 is the last.
    EXPECT_FALSE(IsValidDate(dt(1900, 1, 1, 23)));
    EXPECT_TRUE(IsValidDate(dt(1900, 1, 2)));
    EXPECT_TRUE(IsValidDate(dt(2999, 11, 30, 23)));
    EXPECT_FALSE(IsValidDate(dt(2999, 12, 1)));
    EXPECT_FALSE(IsValidDate(QDateTime(QDate(1899, 12, 30), QTime(0, 0))));
    EXPECT_FALSE(IsValidDate(QDateTime()));
}

TEST(KDFMisc, JoinArrayByKind)
{
    // An end of -1 asks for everything up to the last element.
    int start = 0, end = -1;
    EXPECT_EQ(JoinArray(QVector<double>{1.5, 2, 3}, "\t", start, end, vbSingle), "1.5\t2\t3");
    EXPECT_EQ(end, 2); // corrected end goes back to the caller

    // Single precision: a double holding a single's value is written with 7 digits.
    start = 0, end = -1;
    // Widened to double, 0.1f is about 0.10000000149; seven digits bring back 0.1.
    EXPECT_EQ(JoinArray(QVector<double>{double(12.34567f), double(0.1f)}, ",", start, end, vbSingle),
              "12.34567,0.1");

    start = 0, end = -1;
    // Numbers and numeric text count as true when not zero, so 5 and "2" give -1, while text that
    // is no number gives 0.
    EXPECT_EQ(JoinArray(QVariantList{0, 5, QStringLiteral("word"), true, QStringLiteral("2")}, "\t", start, end,
                        vbBoolean),
              "0\t-1\t0\t-1\t-1");

    start = 0, end = -1;
    // The integer kind does not round here: 1.25 stays as it is. Text that is no number and a date
    // give 0, but an empty variant gives an empty field.
    EXPECT_EQ(JoinArray(QVariantList{1.25, QStringLiteral("7.5"), QStringLiteral("abc"), QVariant(),
                                     QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
                        "\t", start, end, vbInteger),
              "1.25\t7.5\t0\t\t0");

    start = 0, end = -1;
    EXPECT_EQ(JoinArray(QStringList{"a", " b ", ""}, "|", start, end, vbString), "a| b |");

    start = 0, end = -1;
    EXPECT_EQ(JoinArray(QVector<bool>{true, false, true}, "\t", start, end, vbBoolean), "-1\t0\t-1");
}

TEST(KDFMisc, JoinArrayDates)
{
    int start = 0, end = -1;
    // Dates that are null or out of range leave an empty field and keep their separator, so later
    // items stay in position. The time of day is dropped.
    const QVector<QDateTime> dates{dt(2004, 12, 31), QDateTime(QDate(1899, 12, 30), QTime(0, 0)), QDateTime(),
                                   dt(1900, 1, 1), dt(2026, 3, 5, 15)};
    EXPECT_EQ(JoinArray(dates, "\t", start, end, vbDate), "Dec/31/2004\t\t\t\tMar/05/2026");

    start = 0, end = -1;
    EXPECT_EQ(JoinArray(QVariantList{QStringLiteral("12/31/2004"), QStringLiteral("soon"), 5}, "\t", start, end,
                        vbDate),
              "Dec/31/2004\t\t");
}

TEST(KDFMisc, JoinArrayBounds)
{
    const QVector<double> values{1, 2, 3, 4};
    // Bounds outside the array are pulled in to 0 and 3, the first and last index, and handed
    // back.
    int start = -3, end = 10;
    EXPECT_EQ(JoinArray(values, ",", start, end, vbDouble), "1,2,3,4");
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);

    start = 1, end = 2;
    EXPECT_EQ(JoinArray(values, ",", start, end, vbDouble), "2,3");

    start = 5, end = -1;
    EXPECT_EQ(JoinArray(values, ",", start, end, vbDouble), "");

    start = 0, end = -1;
    EXPECT_EQ(JoinArray(QVector<double>{}, ",", start, end, vbDouble), "");

    start = 3, end = 1; // start past end: nothing to join
    EXPECT_EQ(JoinArray(values, ",", start, end, vbDouble), "");
}

TEST(KDFMisc, QuoteText)
{
    // The text is trimmed, then the quote is chosen: double quotes when it holds an apostrophe,
    // apostrophes otherwise.
    EXPECT_EQ(QuoteText("  O'Neil  "), "\"O'Neil\"");
    EXPECT_EQ(QuoteText(" Smith "), "'Smith'");
    // A quote character given by the caller is used as it is, and quotes inside the text are not
    // doubled; the pair here was already in the input.
    EXPECT_EQ(QuoteText("O''Neil ", '\''), "'O''Neil'");
    EXPECT_EQ(QuoteText("say \"hi\"", '"'), "\"say \"hi\"\"");
    EXPECT_EQ(QuoteText("\tx\t", 0), "'\tx\t'"); // only blanks are trimmed
    EXPECT_EQ(QuoteText(""), "''");
}

TEST(KDFMisc, ReplaceString)
{
    QString text = "O'Neil's 'x'";
    // The replacement contains the searched text, so the scan must go on after what it inserted;
    // searching it again would never end.
    ReplaceString(text, "'", "''");
    EXPECT_EQ(text, "O''Neil''s ''x''");

    text = "þLine oneÞline two";
    ReplaceString(text, "þ", "\r\n"); // case ignored: Þ too
    EXPECT_EQ(text, "\r\nLine one\r\nline two");

    text = "aAa";
    ReplaceString(text, "a", "ba");
    EXPECT_EQ(text, "bababa");

    text = "abc";
    // An empty search text matches nothing and leaves the text alone.
    ReplaceString(text, "", "x");
    EXPECT_EQ(text, "abc");
}

TEST(KDFMisc, SplitString)
{
    // One separator at the end closes the last item and adds none: "a,b," gives two items, "a,b,,"
    // three with the last empty.
    EXPECT_EQ(SplitString(",", "a,b,"), (QStringList{"a", "b"}));
    EXPECT_EQ(SplitString(",", "a,,b"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(SplitString(",", ","), (QStringList{""}));
    EXPECT_EQ(SplitString(",", "a,b,,"), (QStringList{"a", "b", ""}));
    EXPECT_EQ(SplitString(",", "abc"), (QStringList{"abc"}));
    EXPECT_EQ(SplitString("\r", "x\ry"), (QStringList{"x", "y"}));
    EXPECT_TRUE(SplitString("", "a,b").isEmpty());
    EXPECT_TRUE(SplitString(",", "").isEmpty());
}

TEST(KDFMisc, SplitFixedConvertsAndPads)
{
    // An empty field inside the text stays an empty string, while places past its end get the pad
    // value unconverted, here an int 0 among floats.
    const QVariantList singles = SplitFixed("\t", "1\t\t3", 5, 0, vbSingle);
    ASSERT_EQ(singles.size(), 5);
    EXPECT_EQ(singles[0].typeId(), QMetaType::Float);
    EXPECT_EQ(singles[0].toFloat(), 1.0f);
    EXPECT_EQ(singles[1], QVariant(QString()));
    EXPECT_EQ(singles[1].typeId(), QMetaType::QString);
    EXPECT_EQ(singles[2].toFloat(), 3.0f);
    EXPECT_EQ(singles[3], QVariant(0));
    EXPECT_EQ(singles[4], QVariant(0));

    const QVariantList cut = SplitFixed("\t", "1\t2\t3\t4", 2, 0, vbSingle);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_EQ(cut[1].toFloat(), 2.0f);

    // Empty text counts as no fields at all, so every place is padded.
    const QVariantList empty = SplitFixed("\t", "", 3, false, vbBoolean);
    EXPECT_EQ(empty, (QVariantList{false, false, false}));
    EXPECT_TRUE(SplitFixed("\t", "1", 0, 0, vbSingle).isEmpty());
}

TEST(KDFMisc, SplitFixedKinds)
{
    // A field that cannot be converted stays text, as "yes" does, so a caller must be ready for
    // mixed types in the list.
    const QVariantList flags = SplitFixed("\t", "-1\t0\t5\tTrue\tyes", 5, false, vbBoolean);
    EXPECT_EQ(flags, (QVariantList{true, false, true, true, QStringLiteral("yes")}));

    // Halves round to the even number: 2.5 gives 2 and 3.5 gives 4. 40000 is above the 16-bit
    // limit of 32767 and stays text; blanks around 7 are ignored.
    const QVariantList ints = SplitFixed(",", "2.5,3.5,40000,x, 7 ", 5, 0, vbInteger);
    EXPECT_EQ(ints, (QVariantList{2, 4, QStringLiteral("40000"), QStringLiteral("x"), 7}));

    const QVariantList bytes = SplitFixed(",", "255,256,-1", 3, 0, vbByte);
    EXPECT_EQ(bytes, (QVariantList{255, QStringLiteral("256"), QStringLiteral("-1")}));

    const QVariantList dates = SplitFixed("\t", "Dec/31/2004\tnope", 2, 0, vbDate);
    EXPECT_EQ(dates[0], QVariant(QDateTime(QDate(2004, 12, 31), QTime(0, 0))));
    EXPECT_EQ(dates[1], QVariant(QStringLiteral("nope")));

    const QVariantList texts = SplitFixed("\t", "a\t1", 2, QString(), vbString);
    EXPECT_EQ(texts, (QVariantList{QStringLiteral("a"), QStringLiteral("1")}));

    // Currency keeps four decimals, so 1.23455 becomes 1.2346.
    const QVariantList money = SplitFixed(",", "1.23455", 1, 0, vbCurrency);
    EXPECT_DOUBLE_EQ(money[0].toDouble(), 1.2346);
}

TEST(KDFMisc, EscapeApostrophes)
{
    // Apostrophes already doubled are doubled again, so escaping twice changes the text.
    EXPECT_EQ(EscapeApostrophes("''"), "''''");
    EXPECT_EQ(EscapeApostrophes("O'Neil"), "O''Neil");
    EXPECT_EQ(EscapeApostrophes("plain"), "plain");
}

TEST(KDFMisc, StrikeFlags)
{
    // Three blocks of five flags, addressed by a start counted from 1: the second begins at 6, the
    // third at 11. The third has only four characters.
    const QString text = "10100" "01011" "1x 1";
    EXPECT_EQ(StrikeTextToArray(text, 1, 5), (QVector<bool>{true, false, true, false, false}));
    EXPECT_EQ(StrikeTextToArray(text, 6, 5), (QVector<bool>{false, true, false, true, true}));
    // Past the end, and characters other than "1", read as false.
    EXPECT_EQ(StrikeTextToArray(text, 11, 5), (QVector<bool>{true, false, false, true, false}));
    // A length of 0 takes the whole text; a negative one gives an empty list.
    EXPECT_EQ(StrikeTextToArray("101", 1, 0), (QVector<bool>{true, false, true}));
    EXPECT_TRUE(StrikeTextToArray("", 1, 0).isEmpty());
    EXPECT_TRUE(StrikeTextToArray("101", 1, -2).isEmpty());
    // Start 0 lies one place before the text, so it reads as false and the first "1" comes second.
    EXPECT_EQ(StrikeTextToArray("11", 0, 2), (QVector<bool>{false, true}));

    const QVector<bool> flags{true, false, false, true, true};
    EXPECT_EQ(StrikeArrayToText(flags), "10011");
    EXPECT_EQ(StrikeTextToArray(StrikeArrayToText(flags), 1, 0), flags);
    EXPECT_EQ(StrikeArrayToText(QVector<bool>{}), "");
    EXPECT_EQ(StrikeArrayToText(QVariantList{true, 0, -1, QStringLiteral("x"), QVariant(), 2.5}), "101001");
}

} // namespace
