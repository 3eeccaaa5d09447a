/*
 * Runs the string lookups against the real resource, so both the lookup code and the stored texts
 * are pinned down. Tests build a default Localizer and compare single texts or whole ranges with
 * literals; one reads the resource directly, because the loader skips malformed and repeated lines
 * silently. Tables are read once per process and shared, so a test cannot expect a changed
 * resource to be picked up. The picture test needs a process that has no Qt application yet, so
 * neither the test main nor an earlier test may leave one alive.
 */
#include "Localizer.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <climits>

// Reaches the private text replacement, which LoadString only ever calls with
// the upper-case mark found in the stored texts.
struct LocalizerTextAccess
{
    // The friend declaration in Localizer names a struct at global scope, so moving this one into
    // the unnamed namespace below would cut off its access.
    static QString replace(const QString &text, const QString &find, const QString &replacement)
    {
        return Localizer::ReplaceText(text, find, replacement);
    }
};

namespace {

// Number of texts the program carries; every one of them must survive the
// trip from the resource file to the lookup.
constexpr int storedTextCount = 386;

// A number and the text LoadString must give for it. The text is UTF-8 and in its loaded form:
// where the stored line has "<CR>", the literal has \r.
struct TextCase
{
    int id;
    const char *text;
};

// Texts across the groups, chosen for what a careless copy loses: double
// spaces, leading and trailing spaces, quotes, access keys, placeholders,
// the filter's bars and the line breaks.
const TextCase textCases[] = {
    {100, "&Help"},
    {128, "You do not have a company opened.  Click OK to open a company."},
    {142, "Unable to load Pelbo file <@1>"},
    {153, " - Choose up to fifty"},
    {210, "Preferred Procedure EPS"},
    {231, "Comma Separated Values File (*.csv)|*.csv|Price Update Files (*.prc)|*.prc|"
          "Text Files (*.txt)|*.txt|All Files (*.*)|*.*"},
    {303, "S&P Rating:"},
    {356, "Bad or missing from database."},
    {426, "Delete "},
    {457, "Are you sure you want to issue a <@1> stock split?"},
    {607, "De&faults"},
    {659, "Greetings, Pelbo at your service.  I can help you interpret circled data.  "
          "Right click on the red circled data to call me.  Right click on me to hide me."},
    {691, "It is recommended that you save company information before proceeding.\r\rSave now?"},
    {694, "PRC file currently is not associated with TARN Tessel Plus. Please go to "
          "\"Options\"--\"Preferences\" to set associations before updating."},
    {711, "The goal of the Brenmark Report (FYN) is to help monitor the changes in value while you "
          "hold this company.  Value is determined by comparing the current price-earnings (PE) ratio "
          "compared to the historical average PE derived from the KDF. Although historical monthly "
          "valuations are interesting to have for this report, the benefit is derived from monitoring "
          "the on-going variations compared to your expectations from the KDF.\r\rData needed: \r"
          "   1) Historical monthly prices (as may be available)\r"
          "   2) Quarterly EPS (previously entered in the KDF section)"},
    {719, "DOLM Graphics plots data from the DOLM A report. Here you will graphically assess growth of "
          "EPS, sales and pre-tax profit and compare them to your expectations set in the Quorvel."},
    {20000, "Profitability in the past was consistent or improving, indicating good management."},
    {20033, "The upside/downside ratio of <@1> is not adequate to consider a purchase.  "
            "The reward is not sufficient to warrant a new purchase.  "},
    {20036, "An upside/downside ratio of <@1> suggests an exceptional opportunity, provided other "
            "analysis factors are positive.  Review your selected low price of <@2> to be sure that it "
            "is reasonable."},
    {20216, "Historical pre-tax profit growth of <@1>% is greater than sales growth. This indicates "
            "improving management style. Review earnings growth and select the the smaller of EPS and "
            "sales growth as the basis future expectations."},
    {20247, "Historical data indicates that growth is slowing.  Determine why this is happening."},
};

// The default passed in equals none of the expected texts, so a number lost from the table shows
// up as "missing" in the failure output and can be told from a text that was stored wrongly.
TEST(LocalizerLoadString, ReturnsTextsExactly)
{
    const Localizer localizer;
    for (const TextCase &c : textCases)
        EXPECT_EQ(localizer.LoadString(c.id, QStringLiteral("missing")), QString::fromUtf8(c.text))
            << "text " << c.id;
}

// The numbers cover gaps between stored texts (116, 119, 143, 639, 20248), values below the first
// text, 100 (0, 99, -1), and the largest int. Without a default argument the answer is an empty
// string.
TEST(LocalizerLoadString, NumbersWithoutTextGiveTheDefault)
{
    const Localizer localizer;
    for (int id : {119, 116, 0, 99, 143, 639, 20248, -1, INT_MAX}) {
        EXPECT_EQ(localizer.LoadString(id, QStringLiteral("none")), QStringLiteral("none")) << id;
        EXPECT_TRUE(localizer.LoadString(id).isEmpty()) << id;
    }
}

// Text 234 holds eight marks. Four of them are in the prefix compared here, two pairs that each
// make a blank line, so the count also covers the marks further on.
TEST(LocalizerLoadString, EveryLineBreakMarkBecomesOneCarriageReturn)
{
    const Localizer localizer;
    const QString text = localizer.LoadString(234);
    EXPECT_EQ(text.count(u'\r'), 8);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Based on the price update file %1, no company prices were updated.\r\r"
                       "Possible reasons for this are:\r\r1) ")));

    // No mark of any letter case is left anywhere in the table.
    const auto table = localizer.GetStringTable(INT_MIN, INT_MAX);
    // Reading an empty optional is undefined, so the test has to stop here if the call failed; an
    // EXPECT would carry on into the loop.
    ASSERT_TRUE(table.has_value());
    for (const auto &row : *table)
        EXPECT_FALSE(row[1].toString().contains(QStringLiteral("<cr>"), Qt::CaseInsensitive))
            << row[0].toInt();
}

// Goes through the private function because the stored marks exercise only one spelling.
// "<<CR>CR>" becomes "<\rCR>": the replacement is a single pass, and its result is not searched
// again. Near misses such as "<C R>" stay as they are, and an empty pattern returns the text
// unchanged.
TEST(LocalizerReplaceText, MatchesWithoutRegardToCase)
{
    const struct
    {
        const char *text;
        const char *find;
        const char *expected;
    } cases[] = {
        {"a<CR>b", "<CR>", "a\rb"},
        {"a<cr>b<Cr>c<cR>", "<CR>", "a\rb\rc\r"},
        {"<CR><CR>", "<CR>", "\r\r"},
        {"<<CR>CR>", "<CR>", "<\rCR>"},
        {"<C R> and <CRX", "<CR>", "<C R> and <CRX"},
        {"plain", "<CR>", "plain"},
        {"", "<CR>", ""},
        {"keep me", "", "keep me"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LocalizerTextAccess::replace(QString::fromUtf8(c.text), QString::fromUtf8(c.find),
                                               QStringLiteral("\r")),
                  QString::fromUtf8(c.expected))
            << c.text;
}

// Numbers 100 to 105 all have a text, so row k must carry number 100 + k. The size checks are
// ASSERTs because the indexing after them relies on six rows of three columns.
TEST(LocalizerGetStringTable, ReturnsRowsOfNumberTextAndEmptyColumn)
{
    const Localizer localizer;
    const auto table = localizer.GetStringTable(100, 105);
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->size(), 6);
    for (int k = 0; k < 6; ++k) {
        const auto &row = table->at(k);
        ASSERT_EQ(row.size(), 3);
        EXPECT_EQ(row[0].toInt(), 100 + k);
        EXPECT_EQ(row[1].toString(), localizer.LoadString(100 + k));
        // Column 2 is an invalid QVariant, which differs from a valid one holding an empty string.
        EXPECT_FALSE(row[2].isValid());
    }
    EXPECT_EQ(table->at(0)[1].toString(), QStringLiteral("&Help"));
    EXPECT_EQ(table->at(5)[1].toString(), QStringLiteral("Open Company"));
}

// Of the six numbers asked for, 116 and 119 have no text, which leaves four rows. A gap gives no
// placeholder row, so callers must read the number from column 0 and not derive it from the row
// position.
TEST(LocalizerGetStringTable, SkipsNumbersWithoutTextAndKeepsLineBreaks)
{
    const Localizer localizer;
    const auto table = localizer.GetStringTable(115, 120);
    ASSERT_TRUE(table.has_value());
    QVector<int> ids;
    for (const auto &row : *table)
        ids.append(row[0].toInt());
    // The extra parentheses keep the commas of the braced list from being taken as separators
    // between macro arguments.
    EXPECT_EQ(ids, (QVector<int>{115, 117, 118, 120}));

    // Equal start and end is a valid range of one number; only a start above the end fails.
    const auto single = localizer.GetStringTable(691, 691);
    ASSERT_TRUE(single.has_value());
    ASSERT_EQ(single->size(), 1);
    EXPECT_EQ(single->at(0)[1].toString().count(u'\r'), 2);
}

// Keeps two outcomes apart: an empty table for a valid range with no texts, and std::nullopt for a
// reversed range. The ranges lie in a gap, before the first text, after the last one (20928) and
// below zero.
TEST(LocalizerGetStringTable, RangeWithoutTextsIsEmptyAndReversedRangeFails)
{
    const Localizer localizer;
    for (const auto &[first, last] : {std::pair{143, 149}, std::pair{0, 0}, std::pair{0, 99},
                                      std::pair{20929, 32767}, std::pair{-5, -1}}) {
        const auto table = localizer.GetStringTable(first, last);
        ASSERT_TRUE(table.has_value()) << first << ".." << last;
        EXPECT_TRUE(table->isEmpty()) << first << ".." << last;
    }
    // The default arguments ask for 0 to 0, which has no text, so the result is present but empty.
    const auto omitted = localizer.GetStringTable();
    ASSERT_TRUE(omitted.has_value());
    EXPECT_TRUE(omitted->isEmpty());

    // Texts do exist between 100 and 110, yet the reversed order alone makes the call fail. The
    // pair 1 and 0 is the smallest reversal.
    EXPECT_FALSE(localizer.GetStringTable(110, 100).has_value());
    EXPECT_FALSE(localizer.GetStringTable(1, 0).has_value());
}

// The extreme bounds are cheap because GetStringTable walks the stored entries and does not count
// through the range. Adding or removing a text means updating storedTextCount, and the first and
// last numbers below if the ends move.
TEST(LocalizerGetStringTable, WholeTableHoldsEveryTextInRisingOrder)
{
    const Localizer localizer;
    const auto table = localizer.GetStringTable(INT_MIN, INT_MAX);
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->size(), storedTextCount);
    // Starts at 1 so that each row has a predecessor. The strict comparison rules out repeated
    // numbers as well as wrong order.
    for (qsizetype k = 1; k < table->size(); ++k)
        EXPECT_LT(table->at(k - 1)[0].toInt(), table->at(k)[0].toInt());
    EXPECT_EQ(table->first()[0].toInt(), 100);
    EXPECT_EQ(table->last()[0].toInt(), 20928);
}

// The resource file itself: a duplicate number would hide a text behind
// another one, and a malformed line would drop it silently.
TEST(LocalizerResource, EveryLineIsOneUniqueNumberAndItsText)
{
    QFile file(QStringLiteral(":/tessel/strings.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    // The closing newline is required because chopped(1) removes the last character whatever it
    // is. Without that cut, split would add an empty last line, which the pattern rejects.
    ASSERT_TRUE(content.endsWith(u'\n'));
    const QStringList lines = content.chopped(1).split(u'\n');

    // A number without sign or leading zero, one tab, then a text that is not empty and contains
    // no further tab or carriage return. Line breaks within a text therefore have to be stored as
    // "<CR>".
    const QRegularExpression shape(QStringLiteral("^([1-9][0-9]*)\\t([^\\t\\r\\n]+)$"));
    QSet<int> ids;
    for (const QString &line : lines) {
        const auto match = shape.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        const int id = match.captured(1).toInt();
        EXPECT_FALSE(ids.contains(id)) << "duplicate " << id;
        ids.insert(id);
        EXPECT_LE(id, 32767) << "numbers are 16-bit";
    }
    // The line count catches added or dropped lines; the set size equals it only if no number is
    // repeated.
    EXPECT_EQ(lines.size(), storedTextCount);
    EXPECT_EQ(ids.size(), storedTextCount);
}

// The order matters: the call without a GUI has to come before the application object is built.
// That object is local, so it is gone again when the test ends.
TEST(LocalizerLoadPicture, OnlyTheLinkPointerCursorExists)
{
    const Localizer localizer;
    // Without a GUI there is no cursor to give, and asking must not end the
    // process.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_FALSE(localizer.LoadPicture(101, Localizer::PictureKind::Cursor).has_value());

    // QGuiApplication takes argc by reference and keeps using argc and argv, so these variables
    // are declared before it and outlive it.
    int argc = 1;
    char name[] = "LocalizerTest";
    char *argv[] = {name, nullptr};
    const QGuiApplication app(argc, argv);
    const auto pointer = localizer.LoadPicture(101, Localizer::PictureKind::Cursor);
    ASSERT_TRUE(pointer.has_value());
    EXPECT_EQ(pointer->shape(), Qt::PointingHandCursor);

    // With the GUI now running, an empty answer can only come from the wrong number or the wrong
    // kind.
    EXPECT_FALSE(localizer.LoadPicture(102, Localizer::PictureKind::Cursor).has_value());
    EXPECT_FALSE(localizer.LoadPicture(0, Localizer::PictureKind::Cursor).has_value());
    EXPECT_FALSE(localizer.LoadPicture(101, Localizer::PictureKind::Bitmap).has_value());
    EXPECT_FALSE(localizer.LoadPicture(101, Localizer::PictureKind::Icon).has_value());
}

// Uses a factory of its own, since the default argument of registerZRD_Tessel would add the class
// to the shared instance. Looking up a text shows that the created object reads the program's
// table.
TEST(LocalizerRegistration, CreatedByItsClassName)
{
    ZRDFactory factory;
    registerZRD_Tessel(factory);
    const auto localizer = factory.create<Localizer>(QStringLiteral("IZRD_Tessel.Localizer"));
    ASSERT_NE(localizer, nullptr);
    EXPECT_EQ(localizer->LoadString(356), QStringLiteral("Bad or missing from database."));
}

} // namespace
