/*
 * Checks what freshly constructed company records contain and how their members are reached by
 * name. The default checks walk the member names that ZRDMembers reports and compare each value
 * with a map of exceptions, so a member missing from the map must hold its empty value. Tests
 * whose expectations include today's date put a ZRDFixedClock in scope before building any record,
 * because the dates are set during construction. The last test writes and reads members through
 * the same by-name interface and covers the requests it refuses.
 */
#include "ZRDCompany.h"
#include "ZRDMembers.h"

#include "ZRDClock.h"
#include "TestDates.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// The QDebug temporary writes into the string and is destroyed at the end of its statement, so the
// text is complete before it is returned.
QString shown(const QVariant &value)
{
    QString text;
    QDebug(&text) << value;
    return text;
}

// Every member of a new record holds its "nothing" value (0, empty text,
// false, the zero date, an empty list) unless listed in `expected`.
template <typename Record>
void expectDefaults(const Record &record, const QMap<QByteArray, QVariant> &expected, const char *label)
{
    // Several record types pass through this one template, so the trace is what tells a failure in
    // one record from the same member name in another.
    SCOPED_TRACE(label);
    for (const QByteArray &name : ZRDMembers::names<Record>()) {
        const QVariant actual = ZRDMembers::read(record, name.constData());
        // The wanted value is chosen in order: a listed exception wins, then dates get the zero
        // date, and any other type gets the value its meta type constructs by default.
        QVariant wanted;
        if (expected.contains(name))
            wanted = expected.value(name);
        else if (actual.metaType() == QMetaType::fromType<QDateTime>())
            wanted = vb::zeroDate();
        else
            wanted = QVariant(actual.metaType());
        // Exceptions are written as plain literals, so their type can differ from the member's.
        // Converting to the member's type first makes the comparison one of values within a single
        // type.
        if (wanted.metaType() != actual.metaType())
            wanted.convert(actual.metaType());
        EXPECT_TRUE(actual == wanted) << name.constData() << ": " << shown(actual).toStdString()
                                      << " instead of " << shown(wanted).toStdString();
    }
    // The loop above looks only at names the record has, so a misspelt or removed name in the map
    // would go unnoticed without this second pass.
    for (const QByteArray &name : expected.keys())
        EXPECT_TRUE(ZRDMembers::names<Record>().contains(name)) << "no member " << name.constData();
}

// Wraps an unstruck list as QVector<bool>. Its length matters: a list of 5 does not equal one of
// 10, nor an empty one.
QVariant strikes(int count)
{
    return QVariant::fromValue(QVector<bool>(count, false));
}

} // namespace

TEST(ZRDCompanyTest, NewCompanyDerivesItsDatesFromToday)
{
    struct Case {
        QDate today;
        int lastFY;
        QDateTime latestMData;
    };
    const Case cases[] = {
        {QDate(2024, 3, 15), 2023, day(2024, 2, 29)}, // leap February
        {QDate(2025, 1, 1), 2024, day(2024, 12, 31)}, // previous month is last year
        {QDate(2023, 12, 31), 2022, day(2023, 11, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // Must precede the company: the constructor takes its dates from the current day, and the
        // expectations below are worked out from c.today.
        ZRDFixedClock clock(c.today);
        const ZRDCompany company;
        const QDateTime today(c.today, QTime(0, 0));

        // For 15 March 2024 the last fiscal year is 2023, ending 2023-12-31. The quarterly data
        // date falls a year later, on 2024-12-31, the guide year is 2024, and the monthly data
        // date is the end of the previous month, 2024-02-29.
        QMap<QByteArray, QVariant> expected{
            {"intLastFY", c.lastFY},
            {"datLastFY", day(c.lastFY, 12, 31)},
            {"datLatestQEnding", day(c.lastFY, 12, 31)},
            {"datLatestQData", day(c.lastFY + 1, 12, 31)},
            {"datLatestMData", c.latestMData},
            {"intLatestFYNFY", c.lastFY + 1},
            {"datDataUpdated", today},
            {"datLastStudied", today},
            {"datDataCreated", today},
        };
        // Zero arrays of full length: 10 years, 36 quarters, 72 months.
        for (const QByteArray &name : ZRDMembers::names<ZRDCompany>()) {
            if (!name.startsWith("vnt"))
                continue;
            // The prefix decides the length: vntY gives 10, vntQ gives 36 and any other vnt name
            // 72. A new list member of another length needs its own case here. vntQExDiv is the
            // one list of dates, filled with default QDateTime values.
            const int length = name.startsWith("vntY") ? 10 : name.startsWith("vntQ") ? 36 : 72;
            expected.insert(name, name == "vntQExDiv" ? QVariant::fromValue(QVector<QDateTime>(36))
                                                      : QVariant::fromValue(QVector<double>(length, 0.0)));
        }
        expectDefaults(company, expected, "ZRDCompany");
    }
}

TEST(ZRDCompanyTest, NewCompanyHoldsDefaultChildrenAndFourReviewGraphs)
{
    ZRDFixedClock clock(QDate(2024, 3, 15));
    const ZRDCompany company;

    // The fixed total fails as soon as a member is added to or dropped from the names, a prompt to
    // revisit the expected defaults too.
    EXPECT_EQ(ZRDMembers::names<ZRDCompany>().size(), 110 + 23);
    EXPECT_TRUE(company.vntJGraph && company.vntJAnalysis && company.vntJKDR && company.vntJVNL
                && company.vntJPrefProc && company.vntJFYN && company.vntOption);
    // The assessment is the one child a new company lacks, so code using it has to test the
    // pointer first.
    EXPECT_EQ(company.vntJAssessment, nullptr);
    EXPECT_EQ(company.vntJKDR->datKDR8g, day(2024, 3, 15));

    // ASSERT stops the test here, since the loop below indexes four entries.
    ASSERT_EQ(company.vntJDOLM.size(), 4);
    const GraphTypeConstants kinds[] = {GraphTypeConstants::QuarterlyEPS, GraphTypeConstants::QuarterlySales,
                                        GraphTypeConstants::PreTaxIncome, GraphTypeConstants::PreTaxIncomeOnSales};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(company.vntJDOLM[i]);
        EXPECT_EQ(company.vntJDOLM[i]->GraphType, kinds[i]);
        // The numeric values run from 1 to 4 in list order, so the graph at index 2 has type 3.
        EXPECT_EQ(static_cast<int>(company.vntJDOLM[i]->GraphType), i + 1);
        // Compares the pointers of each pair, so that no two graphs share one record and a change
        // to one cannot show up in another.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(company.vntJDOLM[i], company.vntJDOLM[j]);
    }
    // A stand-alone record judges the first graph.
    EXPECT_EQ(ZRDJDOLM().GraphType, GraphTypeConstants::QuarterlyEPS);
}

TEST(ZRDCompanyTest, RecordDefaults)
{
    // Held for the whole test, because the report records below take today's date when they are
    // built.
    ZRDFixedClock clock(QDate(2024, 3, 15));
    const QVariant today = day(2024, 3, 15);

    expectDefaults(ZRDJGraph(), {{"vntStrike", strikes(10)}}, "ZRDJGraph");
    expectDefaults(ZRDJAnalysis(),
                   {{"intLeadPeriod", 4},
                    {"vntStrikeD2Eq", strikes(5)}, {"vntStrikeROE", strikes(5)}, {"vntStrikePTI", strikes(5)},
                    {"vntStrikeLowPrice", strikes(5)}, {"vntStrikePEHigh", strikes(5)},
                    {"vntStrikePELow", strikes(5)}, {"vntStrikePayout", strikes(5)}},
                   "ZRDJAnalysis");
    expectDefaults(ZRDJReport(), {{"datKDR8g", today}}, "ZRDJReport");
    expectDefaults(ZRDJCheckList(),
                   {{"vntDiscuss", strikes(9)}, {"vntStrikePEHigh", strikes(5)}, {"vntStrikePELow", strikes(5)}},
                   "ZRDJCheckList");
    expectDefaults(ZRDOption(),
                   {{"blnBookVal", true}, {"blnTaxRate", true}, {"blnRevPlot", true}, {"blnEPSPlot", true},
                    {"blnPricePlot", true}, {"blnPTIPlot", true}, {"intUnit", 6}, {"intPEMethod", 2},
                    {"strCurSymbol", QStringLiteral("$")}},
                   "ZRDOption");
    expectDefaults(ZRDJPrefProc(), {{"vntStrikeTaxRate", strikes(10)}}, "ZRDJPrefProc");
    expectDefaults(ZRDJAssessment(),
                   {{"vntContribFactors", strikes(5)}, {"vntStrikePEHigh", strikes(5)}, {"vntStrikePELow", strikes(5)}},
                   "ZRDJAssessment");
    // Lists that start with five zeros differ from the empty list expected by default, so each one
    // has to be named as an exception.
    const QVariant fiveZeros = QVariant::fromValue(QVector<double>(5, 0.0));
    expectDefaults(ZRDJFYN(),
                   {{"vntHiPE", fiveZeros}, {"vntLowPE", fiveZeros}, {"vntBuyBelow", fiveZeros},
                    {"vntSellAbove", fiveZeros}},
                   "ZRDJFYN");
    expectDefaults(ZRDJDOLM(), {{"GraphType", QVariant::fromValue(GraphTypeConstants::QuarterlyEPS)}}, "ZRDJDOLM");
    expectDefaults(ZRDCompare(), {}, "ZRDCompare");
    expectDefaults(ZRDDOLMReport(), {{"datLastUpdate", today}}, "ZRDDOLMReport");
}

TEST(ZRDCompanyTest, MembersByName)
{
    ZRDCompany company;
    // Child members are written through the child itself, as the company does not offer its child
    // records by name.
    ZRDJGraph &graph = *company.vntJGraph;

    EXPECT_TRUE(ZRDMembers::write(graph, "sngFactorEPS", 0.5));
    EXPECT_FLOAT_EQ(graph.sngFactorEPS, 0.5f);
    EXPECT_EQ(ZRDMembers::read(graph, "sngFactorEPS").toFloat(), 0.5f);

    EXPECT_TRUE(ZRDMembers::write(company, "strSymbol", QStringLiteral("ABC")));
    EXPECT_EQ(company.strSymbol, "ABC");
    // Writing a list replaces it whole: the ten entries of a new company become two, with no
    // padding back to the old length.
    EXPECT_TRUE(ZRDMembers::write(company, "vntYEPS", QVariant::fromValue(QVector<double>{1.5, 2.5})));
    EXPECT_EQ(company.vntYEPS, (QVector<double>{1.5, 2.5}));

    ZRDJDOLM review;
    // A plain integer is accepted for the enum member, and reading it back converts to the same
    // number.
    EXPECT_TRUE(ZRDMembers::write(review, "GraphType", 3));
    EXPECT_EQ(review.GraphType, GraphTypeConstants::PreTaxIncome);
    EXPECT_EQ(ZRDMembers::read(review, "GraphType").toInt(), 3);

    // Refused: no such member, a child record, text that is no number.
    EXPECT_FALSE(ZRDMembers::read(company, "sngNoSuchMember").isValid());
    EXPECT_FALSE(ZRDMembers::write(company, "sngNoSuchMember", 1));
    EXPECT_FALSE(ZRDMembers::read(company, "vntJGraph").isValid());
    // Text that cannot be converted is refused and the member keeps its earlier value, here the
    // initial 0.
    EXPECT_FALSE(ZRDMembers::write(company, "sngCurPrice", QStringLiteral("abc")));
    EXPECT_EQ(company.sngCurPrice, 0.0f);
}
