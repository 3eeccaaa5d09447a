// The assistant's advice rules against small fixed companies, with the
// program's own string table: which items deserve an alert and what is
// said about them, the fallbacks, and the rules mended where the figures
// would have misled.

#include "AdviceRules.h"
#include "Localizer.h"
#include "ZRDCompany.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The table is built on the first call and then shared by all tests. Expected texts come from the
// same table the rules read, so the tests check which string is chosen and how its placeholders
// are filled, not the wording.
const Localizer &strings()
{
    static const Localizer table;
    return table;
}

// The rules get their strings through a function, here a lookup in the shared table. Each call
// returns a new object, so nothing is carried from one case to the next.
AdviceRules rules()
{
    return AdviceRules([](int id) { return strings().LoadString(id); });
}

QString text(int id)
{
    return strings().LoadString(id);
}

// Ten years growing steadily by the rate (element 0 the latest year).
QVector<double> steady(double latest, double rate)
{
    QVector<double> series(10);
    // Going back a year divides by (1 + rate): steady(2.0, 0.10) gives 2.0, 1.82, 1.65 and so on
    // down to about 0.85 in element 9. With a negative rate the divisor is below 1 and the older
    // years come out larger.
    for (int i = 0; i < 10; ++i)
        series[i] = latest / std::pow(1 + rate, i);
    return series;
}

// EPS and sales grow at the same 10 % a year, so a trend figure of 0.1 lies right on the fitted
// growth of both. Each call makes a new company, which a test may change freely.
ZRDCompanyPtr steadyCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->vntYEPS = steady(2.0, 0.10);
    c->vntYSales = steady(1000, 0.10);
    return c;
}

// Takes the two output arguments of the advice methods. The colour starts at 0, which is neither
// Red nor None, so a rule that forgets to set it fails either expectation.
struct Advice
{
    qint32 colour = 0;
    QString text;
};

Advice graph(const ZRDCompanyPtr &c, const GraphFigures &f, int item)
{
    Advice a;
    rules().GraphAdvice(c, f, a.colour, a.text, item);
    return a;
}

Advice analysis(const ZRDCompanyPtr &c, const AnalysisFigures &f, int item)
{
    Advice a;
    rules().AnalysisAdvice(c, f, a.colour, a.text, item);
    return a;
}

Advice checkList(const ZRDCompanyPtr &c, int item)
{
    Advice a;
    rules().CheckListAdvice(c, a.colour, a.text, item);
    return a;
}

// A sentence added to the advice brings two leading spaces with it, even when nothing stands
// before it. That is why some expected texts consist of two(...) alone.
QString two(int id)
{
    return QStringLiteral("  ") + text(id);
}

constexpr qint32 Red = 255;
// No alert. The advice still has a text, so the tests compare colour and text separately.
constexpr qint32 None = -1;

} // namespace

TEST(GraphAdvice, RulesByItem)
{
    const ZRDCompanyPtr c = steadyCompany();
    struct Case
    {
        const char *what;
        int item;
        // In order: EPS trend, sales trend, projected EPS growth, projected sales growth, as
        // fractions per year (0.25 is 25 %). A 0 means that there is no such line.
        GraphFigures figures;
        qint32 colour;
        QString text;
    };
    // An item without a finding falls back to "Pelbo ID: " and a number, here 20248 plus the item:
    // item 4 gives 20252. An EPS trend of 0.13 against the fitted 0.10 is 1.3 times the fit and
    // raises the alert, while the comparison with sales is still appended because both trends are
    // equal.
    const Case cases[] = {
        {"no EPS trend line", 0, {0, 0.1f, 0, 0}, None, QStringLiteral("Pelbo ID: 20248")},
        {"trend on the fit, like sales", 0, {0.1f, 0.1f, 0, 0}, None, two(20213)},
        {"trend 1.3 times the fit", 0, {0.13f, 0.13f, 0, 0}, Red, text(20243) + two(20213)},
        {"EPS trend far above sales", 0, {0.1f, -0.05f, 0, 0}, Red, two(20214)},
        {"sales trend within the fit", 1, {0, 0.1f, 0, 0}, None, QStringLiteral("Pelbo ID: 20249")},
        {"sales trend too steep", 1, {0, 0.2f, 0, 0}, Red, text(20244)},
        {"EPS projected at 25 %", 2, {0.1f, 0.1f, 0.25f, 0.1f}, Red,
         two(20236) + two(20222).replace(QStringLiteral("<@1>"), QStringLiteral("25.0"))},
        {"EPS projected above the trend", 2, {0.1f, 0.1f, 0.14f, 0.14f}, Red, text(20234)},
        {"sales projected at 21 %", 3, {0, 0.1f, 0, 0.21f}, Red, two(20233)},
        {"no 52-week prices", 4, {}, None, QStringLiteral("Pelbo ID: 20252")},
    };
    for (const Case &k : cases) {
        const Advice a = graph(c, k.figures, k.item);
        EXPECT_EQ(a.colour, k.colour) << k.what;
        EXPECT_EQ(a.text, k.text) << k.what;
    }
}

TEST(GraphAdvice, ALineOnAFallingFitIsNotTooSteep)
{
    auto c = std::make_shared<ZRDCompany>();
    // With a negative fit, a limit made by multiplying turns round: 1.3 times -0.05 is -0.065,
    // which lies below the fit, so a line exactly on the fit would count as exceeding it. This
    // company guards against that.
    c->vntYEPS = steady(1.0, -0.05);
    c->vntYSales = steady(1000, -0.05);
    // The trend line drawn right on the falling fit (-5 % a year): only the
    // comparison with sales is said.
    const Advice a = graph(c, {-0.05f, -0.05f, 0, 0}, 0);
    EXPECT_EQ(a.colour, None);
    EXPECT_EQ(a.text, two(20213));
}

TEST(GraphAdvice, CapitalDilutionAndPriceRange)
{
    struct Case
    {
        int item;
        float debt, capital, dilution;
        qint32 colour;
        QString text;
    };
    // Debt of 30 on a capital of 100 is an alert, 10 is not, and no debt has a text of its own.
    // The dilution is written without a trailing zero ("25", "12.5"), unlike the projected growth
    // with its fixed decimal ("25.0").
    const Case cases[] = {
        {5, 30, 100, 0, Red, text(20220)},
        {5, 10, 100, 0, None, text(20219)},
        {5, 0, 100, 0, None, text(20218)},
        {6, 0, 0, 0.25f, Red, text(20226).replace(QStringLiteral("<@1>"), QStringLiteral("25"))},
        {6, 0, 0, 0.125f, None, text(20225).replace(QStringLiteral("<@1>"), QStringLiteral("12.5"))},
        {6, 0, 0, 0, None, text(20224)},
    };
    for (const Case &k : cases) {
        auto c = steadyCompany();
        c->sngTotalDebt = k.debt;
        c->sngTotalCap = k.capital;
        c->sngPotDilution = k.dilution;
        // The figures are left empty: items 5 and 6 get their findings here from the company's own
        // fields.
        const Advice a = graph(c, {}, k.item);
        EXPECT_EQ(a.colour, k.colour) << k.item << " " << k.debt << " " << k.dilution;
        EXPECT_EQ(a.text, k.text) << k.item;
    }
}

TEST(GraphAdvice, HistorySentences)
{
    AdviceRules r = rules();
    // Character 2 never turns red in its growth sentence; steady and very
    // consistent history.
    qint32 colour = None;
    QString said;
    // The rate is passed as a fraction and said in percent: 0.1 becomes "10.0", followed by the
    // number of years, "10".
    r.BuildGrowthMessage(0.1f, 2, 0, 1, 10, colour, said, false);
    EXPECT_EQ(colour, None);
    EXPECT_EQ(said, text(20201).replace(QStringLiteral("<@1>"), QStringLiteral("10.0")).replace(QStringLiteral("<@2>"),
                                                                                                  QStringLiteral("10"))
                        + two(20204) + two(20208));
    // Quality 3 without unusual years: "slowing", in red.
    colour = None;
    said.clear();
    r.BuildGrowthMessage(0.1f, 2, 0, 3, 10, colour, said, true);
    EXPECT_EQ(colour, Red);
    EXPECT_TRUE(said.endsWith(two(20245)));
    colour = None;
    said.clear();
    r.BuildGrowthMessage(0.1f, 2, 0, 3, 10, colour, said, false);
    EXPECT_TRUE(said.endsWith(two(20246)));
    // No growth, nothing said.
    said.clear();
    r.BuildGrowthMessage(0, 1, 0, 1, 10, colour, said, true);
    EXPECT_TRUE(said.isEmpty());

    // Three of the ten values are zero, and they are skipped wherever they stand in the series.
    EXPECT_EQ(AdviceRules::CountNonZeroValues({1, 0, 2, 3, 0, 4, 5, 0, 6, 7}), 7);
    // The EPS history of a steady company.
    const Advice a = graph(steadyCompany(), {}, 7);
    // Only the first 20 characters are compared, because the table's string still holds its
    // placeholders while the advice has them filled in.
    EXPECT_TRUE(a.text.startsWith(text(20201).left(20))) << a.text.toStdString();
    EXPECT_TRUE(a.text.contains(QStringLiteral("over 10 years")));
}

TEST(AnalysisAdvice, RulesByItem)
{
    struct Case
    {
        const char *what;
        int item;
        AnalysisFigures f;
        float curPrice, high52, curPE;
        qint32 colour;
        QString text;
    };
    AnalysisFigures base;
    // Works on a copy of the empty base figures, so each case differs from it only in the fields
    // it sets.
    auto with = [&base](auto set) {
        AnalysisFigures f = base;
        set(f);
        return f;
    };
    // The limits are tested from both sides. A high PE of 15 on 10 % growth is 1.5 times the
    // growth and passes; 16 raises an alert and 21, over twice the growth, a different one. A
    // total return of 0.18 still passes, 0.181 does not. The fallback number is 20046 plus the
    // item, so item 1 gives 20047.
    const Case cases[] = {
        {"no 52-week high", 12, base, 20, 0, 0, Red, text(20012)},
        {"RV 1.2", 30, with([](AnalysisFigures &f) { f.sngRV = 1.2f; }), 20, 30, 20, Red, text(20015)},
        {"RV 1.6", 30, with([](AnalysisFigures &f) { f.sngRV = 1.6f; }), 20, 30, 20, Red, text(20016)},
        {"PE below the growth", 30,
         with([](AnalysisFigures &f) { f.sngRV = 1.0f; f.sngEPSProjGr = 0.15f; }), 20, 30, 14, None,
         text(20014) + two(20026)},
        {"high PE 16 on 10 %", 34, with([](AnalysisFigures &f) { f.sngSelHighPE = 16; f.sngEPSProjGr = 0.10f; }), 20,
         30, 0, Red, text(20017)},
        {"high PE 21 on 10 %", 34, with([](AnalysisFigures &f) { f.sngSelHighPE = 21; f.sngEPSProjGr = 0.10f; }), 20,
         30, 0, Red, text(20027)},
        {"high PE 15 on 10 %", 34, with([](AnalysisFigures &f) { f.sngSelHighPE = 15; f.sngEPSProjGr = 0.10f; }), 20,
         30, 0, None, text(20080)},
        {"payout 0.7", 24, with([](AnalysisFigures &f) { f.sngEPSProjGr = 0.1f; f.sngAvgPayout = 0.7f; f.sngDivYield = 0.04f; }),
         20, 30, 0, None, text(20030)},
        {"up/down 5", 60,
         with([](AnalysisFigures &f) { f.sngSelHighPrice = 40; f.sngSelLowPrice = 12.5f; f.sngUpDownRatio = 5; }), 20,
         30, 0, None,
         text(20036).replace(QStringLiteral("<@1>"), QStringLiteral("5.0")).replace(QStringLiteral("<@2>"),
                                                                                     QStringLiteral("$12.50"))},
        {"up/down without a low price", 60, with([](AnalysisFigures &f) { f.sngSelHighPrice = 40; f.sngUpDownRatio = 5; }),
         20, 30, 0, None, QStringLiteral("Pelbo ID: 20106")},
        {"total return 0.18", 71,
         with([](AnalysisFigures &f) { f.sngSelHighPrice = 40; f.sngSelLowPrice = 12; f.sngTotalReturn = 0.18f; }), 20,
         30, 0, None, text(20040).replace(QStringLiteral("<@1>"), QStringLiteral("18.0%"))},
        {"total return 0.181", 71,
         with([](AnalysisFigures &f) { f.sngSelHighPrice = 40; f.sngSelLowPrice = 12; f.sngTotalReturn = 0.181f; }), 20,
         30, 0, Red, text(20041)},
        {"no rule", 1, base, 20, 30, 0, None, QStringLiteral("Pelbo ID: 20047")},
        // The fallback of item 54 would be a check list text: it is absent.
        {"check list text as fallback", 54, base, 20, 30, 0, None, QStringLiteral("Pelbo ID: 20100")},
    };
    for (const Case &k : cases) {
        auto c = steadyCompany();
        c->sngCurPrice = k.curPrice;
        c->sngHighPrice52W = k.high52;
        c->sngCurPE = k.curPE;
        const Advice a = analysis(c, k.f, k.item);
        EXPECT_EQ(a.colour, k.colour) << k.what;
        EXPECT_EQ(a.text, k.text) << k.what;
    }
}

TEST(AnalysisAdvice, ManagementAveragesAndLosses)
{
    struct Case
    {
        double margin; // pre-tax profit in percent of sales, every year
        qint32 colour;
        int textId;
    };
    // A margin of exactly 12 passes and 11.9 is an alert.
    for (const Case &k : {Case{12, None, 20004}, Case{11.9, Red, 20003}, Case{5, Red, 20002}, Case{20, None, 20005}}) {
        auto c = steadyCompany();
        // The same margin in every year makes any average over the years equal to it: at 12, sales
        // of 1000 get a profit of 120. Writing by index relies on a new company already holding
        // ten yearly profits.
        for (int i = 0; i < 10; ++i)
            c->vntYPTI[i] = c->vntYSales[i] * k.margin / 100;
        const Advice a = analysis(c, {}, 5);
        EXPECT_EQ(a.colour, k.colour) << k.margin;
        EXPECT_EQ(a.text, text(k.textId)) << k.margin;
    }
    auto c = steadyCompany();
    // A loss in the latest year alone is enough for the alert, although the other nine years are
    // profitable.
    c->vntYEPS[0] = -0.10;
    EXPECT_EQ(analysis(c, {}, 80).colour, Red);
    EXPECT_EQ(analysis(c, {}, 80).text, text(20104));
    // Only three years remain, all profitable; years missing from the record must not be taken for
    // losses.
    c->vntYEPS = {1, 2, 3};
    EXPECT_EQ(analysis(c, {}, 76).colour, None);
}

TEST(CheckListAdvice, GrowthAndLosses)
{
    struct Case
    {
        const char *what;
        QVector<double> sales;
        QVector<double> eps;
        int item;
        qint32 colour;
        QString text;
    };
    // The growth rate needs seven yearly values; six give the fallback, numbered 20105 plus the
    // item. From 62 to 100 over five years is the fifth root of 100/62, about 1.100, said as
    // "10.0"; from 70 to 50 it is "-6.5". For losses, a value of exactly 0 or a year beyond the
    // end of the series raises no alert.
    const Case cases[] = {
        {"about 10 %", {100, 100, 90, 85, 80, 62, 62}, {}, 11, None,
         text(20102).replace(QStringLiteral("<@1>"), QStringLiteral("10.0"))},
        {"shrinking", {50, 50, 60, 60, 70, 70, 70}, {}, 11, Red,
         text(20100).replace(QStringLiteral("<@1>"), QStringLiteral("-6.5"))},
        {"six years", {120, 100, 90, 80, 70, 60}, {}, 11, None, QStringLiteral("Pelbo ID: 20116")},
        {"six years of EPS", {}, {1, 1, 1, 1, 1, 1}, 23, None, QStringLiteral("Pelbo ID: 20128")},
        // From a loss to a profit is no growth rate.
        {"EPS from a loss", {}, {3, 3, 2, 1, 0, -1, -1}, 23, None, QStringLiteral("Pelbo ID: 20128")},
        {"loss in year 6", {}, {1, 1, 1, 1, 1, 1, -0.05}, 18, Red, text(20104)},
        {"EPS ends at year 4", {}, {1, 1, 1, 1, 1}, 18, None, QStringLiteral("Pelbo ID: 20123")},
        {"a year of exactly 0", {}, {0, 1, 1}, 13, None, QStringLiteral("Pelbo ID: 20118")},
        {"loss in the oldest of five", {}, {1, 1, 1, 1, -2}, 40, Red, text(20104)},
        // The fallback of item 95 would be a graph text: it is absent.
        {"graph text as fallback", {}, {}, 95, None, QStringLiteral("Pelbo ID: 20200")},
    };
    for (const Case &k : cases) {
        auto c = std::make_shared<ZRDCompany>();
        // The series are replaced whole, so their length is the length of the company's history,
        // and an empty one means no history.
        c->vntYSales = k.sales;
        c->vntYEPS = k.eps;
        const Advice a = checkList(c, k.item);
        EXPECT_EQ(a.colour, k.colour) << k.what;
        EXPECT_EQ(a.text, k.text) << k.what;
    }
    // The rate is in percent, not a fraction, and 0 also stands for "no rate", as here where the
    // oldest years are losses.
    EXPECT_FLOAT_EQ(AdviceRules::FiveYearGrowthRate({3, 3, 2, 1, 0, -1, -3}), 0);
    EXPECT_NEAR(AdviceRules::FiveYearGrowthRate({100, 100, 90, 85, 80, 62, 62}), 10.04, 0.01);
}
