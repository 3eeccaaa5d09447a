// The calculator without its window: the yearly series, loading a company
// and its defaults, the projection, the commit, and the field texts.

#include "GuiTestApp.h"
#include "PrefProcModel.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A company whose figures make the defaults easy to follow.
ZRDCompanyPtr sampleCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->intLastFY = 2023;
    c->datLastFY = QDateTime(QDate(2023, 12, 31), QTime(0, 0));
    c->datLatestQEnding = QDateTime(QDate(2024, 6, 30), QTime(0, 0));
    c->datLatestQData = c->datLatestQEnding;
    // Index 0 is the latest fiscal year: sales fall from 1000 to 550 and EPS from 2.0 to 1.1 going
    // back, and the pre-tax profit is a tenth of the sales, so the margin is 10 % throughout.
    for (int i = 0; i < 10; ++i) {
        c->vntYSales[i] = 1000 - 50 * i;
        c->vntYPTI[i] = 0.1 * c->vntYSales[i];
        c->vntYEPS[i] = 2.0 - 0.1 * i;
        c->vntYShareOust[i] = 100;
    }
    // The 0 among the latest five tests that an empty year is left out: (34 + 35 + 36 + 37) / 4 =
    // 35.5, where counting it would give 28.4.
    c->vntYTaxRate = {34, 0, 35, 36, 37, 30, 30, 30, 30, 30};
    // The latest four quarters sum to an EPS of 2.1 and sales of 1080, both unlike the yearly 2.0
    // and 1000, so a test can tell which source was used. The resize below fills the older
    // quarters with 0.
    c->vntQEPS = {0.6, 0.55, 0.5, 0.45};
    c->vntQSales = {300, 280, 260, 240};
    c->vntQEPS.resize(36);
    c->vntQSales.resize(36);
    c->sngCSO = 20;
    c->sngPrefDiv = 1.5f;
    c->sngRevProjGrRate = 0.08f;
    // The graph lines hold natural logarithms of the figure divided by its factor. The EPS line
    // therefore starts at 1 * 2 = 2 and the revenue line at 100 * 9 = 900, which differs on
    // purpose from the latest year's sales of 1000.
    c->vntJGraph->sngFactorEPS = 1;
    c->vntJGraph->sngFactorRev = 100;
    c->vntJGraph->sngEPSProjY1 = float(std::log(2.0));
    c->vntJGraph->sngRevProjY1 = float(std::log(9.0)); // 900 / 100
    return c;
}

} // namespace

TEST(YearlyValues, AveragesTheStrikeableYearsLeft)
{
    colYearlyValues empty;
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Item(QStringLiteral("0")), nullptr);
    EXPECT_EQ(empty.CalculateAverage(), 0);
    EXPECT_EQ(empty.DefaultStrikeOutBackColor(), 0xFFFFFF);
    // A series nobody has configured has blue text on white; setStrikeOutYears(0), called at the
    // end of this test, turns the text black.
    EXPECT_EQ(empty.DefaultStrikeOutForeColor(), 0xFF0000);

    colYearlyValues s;
    s.setStrikeOutYears(5);
    // One amount for each way of being left out: the 0 is an empty year, the 40 is struck, and the
    // 50 in sixth place lies past the five strikeable years. That leaves 30, 35 and 45, a mean of
    // 36.67.
    const double amounts[] = {30, 0, 40, 35, 45, 50};
    for (int i = 0; i < 6; ++i)
        s.Add(amounts[i], i < 5, i == 2, QStringLiteral("0.0"), QString(), 1, QString::number(i));
    EXPECT_NEAR(s.CalculateAverage(), (30 + 35 + 45) / 3.0, 1e-9);
    EXPECT_EQ(s.Item(QStringLiteral("6")), nullptr);
    EXPECT_EQ(s.DefaultStrikeOutBackColor(), 0x00FFFF);

    // Every strikeable year struck: nothing left to average.
    for (int i = 0; i < 5; ++i)
        s.Item(QString::number(i))->setStrikeout(true);
    EXPECT_EQ(s.CalculateAverage(), 0);
    s.setStrikeOutYears(0);
    EXPECT_EQ(s.DefaultStrikeOutBackColor(), 0xFFFFFF);
    EXPECT_EQ(s.DefaultStrikeOutForeColor(), 0);
}

TEST(YearlyValues, EntryColoursAndShownAmounts)
{
    clsYearlyValue v;
    // Struck before it is allowed, so the flag is dropped; the entry needs a second setStrikeout
    // after setAllowStrikeOut to turn red.
    v.setStrikeout(true);
    EXPECT_FALSE(v.Strikeout()) << "a year that may not be struck";
    EXPECT_EQ(v.ForeColor(), 0);
    v.setAllowStrikeOut(true);
    EXPECT_EQ(v.BackColor(), 0x00FFFF);
    v.setStrikeout(true);
    EXPECT_EQ(v.ForeColor(), 0x0000FF);
    v.setStrikeout(false);
    EXPECT_EQ(v.ForeColor(), 0xFF0000);

    struct Case
    {
        double amount;
        int units;
        const char *format, *shown;
    };
    // Units 3 turn 12.3456 million into 12345.6 thousand, and units 9 turn 1500 million into 1.5
    // billion. Units 1 leave a rate or a per-share figure unscaled, so only the format rounds it.
    const Case cases[] = {{35.04, 1, "0.0", " 35.0 "},        {12.3456, 3, "0.000", " 12345.600 "},
                          {1500, 9, "0.000", " 1.500 "},       {2.346, 1, "0.00", " 2.35 "}};
    for (const Case &k : cases) {
        clsYearlyValue e;
        e.setAmount(k.amount);
        e.setCurrencyUnits(k.units);
        e.setFormat(QString::fromLatin1(k.format));
        EXPECT_EQ(e.DisplayFormattedAmount(), QString::fromLatin1(k.shown)) << k.amount;
    }
}

TEST(PrefProcModel, LoadingACompanyFillsInputsDefaultsAndSeries)
{
    ZRDCompanyPtr c = sampleCompany();
    c->vntOption->intUnit = 4;
    // The judgement's own share count wins over the company's 20, which remains the default a
    // reset returns to.
    c->vntJPrefProc->sngNumShares = 12.5f;
    // Unlike the 35.5 that the history gives, so the checks below can tell the copy's rate from
    // the host's.
    c->sngTaxRate = 30;
    PrefProcModel m;
    m.setObjCompanyData(c);
    ASSERT_NE(m.HeldCompany, c) << "the calculator works on a copy";
    EXPECT_EQ(m.HeldCompany->vntOption->intUnit, 6) << "an unknown unit becomes millions";
    EXPECT_FLOAT_EQ(m.StartEPS, 2.0f);
    // The input starts from the graph's line (900), while the default offered beside it is the
    // latest year's sales (1000).
    EXPECT_NEAR(m.StartRevenue, 900.0f, 1e-3);
    // The company holds growth as a fraction, 0.08; the input is in percent.
    EXPECT_FLOAT_EQ(m.RevenueGrowth, 8.0f);
    EXPECT_FLOAT_EQ(m.NumShares, 12.5f);
    EXPECT_FLOAT_EQ(m.DefaultNumShares, 20.0f);
    EXPECT_FLOAT_EQ(m.PrefDivPaid, 1.5f);
    EXPECT_FLOAT_EQ(m.DefaultStartEPS, 2.0f);
    EXPECT_FLOAT_EQ(m.DefaultStartRevenue, 1000.0f);
    // The tax rate of a judgement without one: the average of the latest
    // five years, the zero year left out, and the copy takes it too.
    EXPECT_FLOAT_EQ(m.WorkJPrefProc->sngTaxRate, 35.5f);
    EXPECT_FLOAT_EQ(m.HeldCompany->sngTaxRate, 35.5f);
    // The host's company is not written: a Cancel leaves it as it was.
    EXPECT_FLOAT_EQ(c->sngTaxRate, 30.0f);
    EXPECT_EQ(c->vntOption->intUnit, 4);
    EXPECT_NEAR(m.WorkJPrefProc->sngPTIRev, 10.0f, 1e-4);
    EXPECT_NE(m.WorkJPrefProc, c->vntJPrefProc) << "a working copy";
    EXPECT_EQ(m.ShownSeries, m.TaxRateSeries);
    EXPECT_EQ(m.TaxRateSeries->Count(), 10);
    EXPECT_EQ(m.TaxRateSeries->StrikeOutYears(), 5);
    EXPECT_EQ(m.RevenueSeries->StrikeOutYears(), 0);
    // The four quarters end after the last fiscal year.
    EXPECT_NEAR(m.QuarterlyStartEPS, 2.1f, 1e-5);
    EXPECT_NEAR(m.QuarterlyStartRevenue, 1080.0f, 1e-3);

    // Quarters that end with the fiscal year, or that sum to the yearly
    // figure, give no alternative.
    ZRDCompanyPtr same = sampleCompany();
    // With the same end date the four quarters are the fiscal year itself, so even their differing
    // sum of 2.1 is not offered.
    same->datLatestQEnding = same->datLastFY;
    PrefProcModel m2;
    m2.setObjCompanyData(same);
    EXPECT_EQ(m2.QuarterlyStartEPS, 0);
    ZRDCompanyPtr equal = sampleCompany();
    // Here the dates differ but the quarters sum to 2.0, the latest yearly EPS, so a choice
    // between the two would mean nothing.
    equal->vntQEPS = QVector<double>(36, 0.0);
    equal->vntQEPS[0] = 2.0;
    PrefProcModel m3;
    m3.setObjCompanyData(equal);
    EXPECT_EQ(m3.QuarterlyStartEPS, 0);

    // A year with no sales: margin 0, not counted in the average.
    ZRDCompanyPtr gap = sampleCompany();
    // The pre-tax profit of that year stays at 95, so the margin cannot be worked out by division
    // and must come out as 0. The average is then 45 / 4 = 11.25 rather than 45 / 5 = 9.
    gap->vntYSales[1] = 0;
    gap->vntYPTI[0] = 150; // 15 % in the latest year
    PrefProcModel m4;
    m4.setObjCompanyData(gap);
    EXPECT_EQ(m4.YearlyMargins[1], 0);
    EXPECT_NEAR(m4.WorkJPrefProc->sngPTIRev, (15 + 10 + 10 + 10) / 4.0, 1e-4);

    // Letting go of the company: the panel empties, the inputs stay.
    m.setObjCompanyData(nullptr);
    EXPECT_EQ(m.ShownSeries, nullptr);
    EXPECT_FLOAT_EQ(m.StartEPS, 2.0f);
    EXPECT_EQ(m.objCompanyData(), nullptr);
}

TEST(PrefProcModel, DefaultSalesGrowthByMethod)
{
    ZRDCompanyPtr c = sampleCompany();
    // Sales grow 30 % a year from 100 to about 1060, so either method lands above the cap.
    for (int i = 0; i < 10; ++i)
        c->vntYSales[i] = 100 * std::pow(1.3, 9 - i);
    PrefProcModel m;
    m.setObjCompanyData(c);
    m.setEnumDefaultMethod(0);
    EXPECT_NEAR(m.DefaultRevenueGrowth, 20.0f, 1e-4) << "capped at 20 %";
    m.setEnumDefaultMethod(2);
    EXPECT_NEAR(m.DefaultRevenueGrowth, 20.0f, 1e-4);

    // Least squares leaves out the years struck on the graph.
    c->vntYSales = {200, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    // Handed over again because the model works on its own copy: the new sales in c would not
    // reach it otherwise.
    m.setObjCompanyData(c);
    m.setEnumDefaultMethod(1);
    const float withNewest = m.DefaultRevenueGrowth;
    // The strike goes on the held copy for the same reason, and setting the method once more makes
    // the default be worked out again. Without the newest year the other nine are level, so the
    // growth falls to 0.
    m.HeldCompany->vntJGraph->vntStrike[0] = true;
    m.setEnumDefaultMethod(1);
    EXPECT_GT(withNewest, 0.5f);
    EXPECT_NEAR(m.DefaultRevenueGrowth, 0.0f, 1e-3);
}

TEST(PrefProcModel, ProjectsTheEPSFiveYearsAhead)
{
    struct Case
    {
        const char *what;
        float start, growth, margin, tax, preferred, shares, startEPS, factor;
        PrefProcModel::CalcResult result;
        double eps;
        float percent;
    };
    using R = PrefProcModel::CalcResult;
    // The worked example step by step: 100 * 1.1^5 = 161.051 revenue, 16.1051 before tax at 10 %,
    // 9.66306 after 40 % tax, 0.9663 over 10 shares. Taking off 1.66306 of preferred dividends
    // leaves 8, hence 0.8 a share. With no growth the result is 6 / 10 = 0.6, the start EPS, and
    // gives no projection.
    const Case cases[] = {
        {"the worked example", 100, 10, 10, 40, 0, 10, 0.6f, 1, R::Done, 0.9663, 10.0f},
        {"a fall from the start EPS", 100, 10, 10, 40, 0, 10, 1.2f, 1, R::Done, 0.9663, -4.4272f},
        {"preferred dividends come off", 100, 10, 10, 40, 1.66306f, 10, 0.6f, 1, R::Done, 0.8, 5.9224f},
        {"no shares: the start EPS again", 100, 10, 10, 40, 0, 0, 0.5f, 1, R::Done, 0.5, 0.0f},
        {"a loss: the start EPS again", 100, 10, 10, 40, 20, 10, 0.5f, 1, R::Done, 0.5, 0.0f},
        // The growth comes from the two EPS, whatever the graph's factor.
        {"a graph never scaled", 100, 10, 10, 40, 0, 10, 0.6f, 0, R::Done, 0.9663, 10.0f},
        {"the projection equals the start", 100, 0, 10, 40, 0, 10, 0.6f, 1, R::SameAsStart, 0, 0},
        {"a start EPS of 0", 100, 10, 10, 40, 0, 10, 0.0f, 1, R::NoStartEPS, 0, 0},
    };
    for (const Case &k : cases) {
        PrefProcModel m;
        m.setObjCompanyData(sampleCompany());
        // The inputs are set after loading, since loading fills them from the company and would
        // overwrite the case's figures.
        m.HeldCompany->vntJGraph->sngFactorEPS = k.factor;
        m.StartRevenue = k.start;
        m.RevenueGrowth = k.growth;
        m.WorkJPrefProc->sngPTIRev = k.margin;
        m.WorkJPrefProc->sngTaxRate = k.tax;
        m.PrefDivPaid = k.preferred;
        m.NumShares = k.shares;
        m.StartEPS = k.startEPS;
        EXPECT_EQ(m.Calculate(), k.result) << k.what;
        if (k.result != R::Done) {
            // A calculation that ends in anything but Done leaves the results untouched, here at
            // the 0 of a new model.
            EXPECT_EQ(m.ResultEPS, 0) << k.what << ": the results stay";
            continue;
        }
        EXPECT_NEAR(m.ResultEPS, k.eps, 5e-4) << k.what;
        // The rate is the fifth root of the EPS ratio less 1: 0.9663 / 0.6 = 1.6105 gives 10 %. A
        // fall is measured the other way round and then negated: 1.2 / 0.9663 gives 4.4272 %,
        // hence -4.4272, not the -4.24 of a compound rate.
        EXPECT_NEAR(m.ResultEPSGrowth, k.percent, 2e-3) << k.what;
        EXPECT_TRUE(m.canCommit());
    }
    PrefProcModel shown;
    shown.setObjCompanyData(sampleCompany());
    shown.ResultEPS = 0.9663;
    shown.ResultEPSGrowth = 10.0f;
    EXPECT_EQ(shown.fieldText(idResultEPS), "0.97");
    EXPECT_EQ(shown.fieldText(idResultEPSGrowth), "10.0");
}

TEST(PrefProcModel, CommitWritesTheProjectionIntoTheCompany)
{
    ZRDCompanyPtr c = sampleCompany();
    // Two arbitrary values that no calculation here would produce, so that an overwritten revenue
    // line shows up.
    c->vntJGraph->sngRevProjY1 = 1.5f;
    c->vntJGraph->sngRevProjY2 = 2.5f;
    c->vntYTaxRate = {30, 31, 32};
    // The graph is copied by value to compare its figures later, while for the judgement the
    // pointer is kept, to see that the host's company still holds the same object.
    const ZRDJGraph graphBefore = *c->vntJGraph;
    const ZRDJPrefProcPtr judgementBefore = c->vntJPrefProc;
    PrefProcModel m;
    m.setObjCompanyData(c);
    m.StartEPS = 2;
    m.StartRevenue = 0; // no start revenue: the revenue line stays
    m.RevenueGrowth = 8;
    m.ResultEPSGrowth = 10;
    m.ResultEPS = 3.221;
    m.NumShares = 18;
    // The tax rates are the series shown after loading. Should year 1 be absent, the test stops
    // here instead of failing later in the struck flags.
    ASSERT_TRUE(m.ShownSeries->Item(QStringLiteral("1")));
    m.ToggleValueStrikeOut(1);
    m.CommitOK();
    const ZRDCompanyPtr held = m.HeldCompany;
    EXPECT_FLOAT_EQ(held->sngEPSProjGrRate, 0.1f);
    EXPECT_FLOAT_EQ(held->sngRevProjGrRate, 0.08f);
    // A reference into the held copy, so the checks further down see what objCompanyData() writes
    // after the commit.
    const ZRDJGraph &g = *held->vntJGraph;
    EXPECT_NEAR(g.sngEPSProjY1, std::log(2.0), 1e-6);
    EXPECT_NEAR(g.sngEPSMinProjY1, std::log(2.0), 1e-6);
    // CommitOK derives the line's end from the growth rate: 2 * 1.1^5 = 3.22102. The minimum line
    // ends at 80 % of it, 2.576816.
    EXPECT_NEAR(g.sngEPSProjY2, std::log(3.22102), 1e-5);
    EXPECT_NEAR(g.sngEPSMinProjY2, std::log(2.576816), 1e-5);
    EXPECT_FLOAT_EQ(g.sngRevProjY1, 1.5f);
    EXPECT_FLOAT_EQ(g.sngRevProjY2, 2.5f);
    EXPECT_TRUE(held->vntOption->blnEPSMinProjLine && held->vntOption->blnRevProjLine && held->vntOption->blnEPSPlot);

    // The host reads the copy back: the working judgement with five
    // struck flags, the shares, and the EPS line from start to projection.
    EXPECT_EQ(m.objCompanyData(), held);
    // The held company takes the working judgement object itself, not a copy of it.
    EXPECT_EQ(held->vntJPrefProc, m.WorkJPrefProc);
    EXPECT_EQ(held->vntJPrefProc->vntStrikeTaxRate, QVector<bool>({false, true, false, false, false}));
    EXPECT_FLOAT_EQ(held->vntJPrefProc->sngNumShares, 18);
    // Reading the company back sets the end from ResultEPS, 3.221, instead of from the growth
    // rate.
    EXPECT_NEAR(g.sngEPSProjY2, std::log(3.221), 1e-5);

    // None of it reached the company handed over.
    EXPECT_EQ(c->sngEPSProjGrRate, 0);
    EXPECT_EQ(c->vntJGraph->sngEPSProjY1, graphBefore.sngEPSProjY1);
    EXPECT_EQ(c->vntJGraph->sngEPSProjY2, graphBefore.sngEPSProjY2);
    EXPECT_EQ(c->vntJPrefProc, judgementBefore);
    EXPECT_FALSE(c->vntOption->blnEPSMinProjLine);

    // A projection of 0 has no logarithm: the line end keeps its place.
    m.ResultEPS = 0;
    const float before = g.sngEPSProjY2;
    m.objCompanyData();
    EXPECT_EQ(g.sngEPSProjY2, before);
}

TEST(PrefProcModel, FieldTextsAndTheirUnits)
{
    struct Entry
    {
        const char *typed, *format, *shown;
    };
    // Fractions are worked out and the figure is rounded to the format, a half away from zero
    // (-2.25 gives -2.3). A zero becomes an empty field, and a text that is no number comes back
    // as typed.
    const Entry entries[] = {{"1 1/2", "0.00", "1.50"}, {"3/4", "0.000", "0.750"}, {"0.000", "0.000", ""},
                             {"", "0.0", ""},           {" -2.25 ", "0.0", "-2.3"}, {"-", "0.0", "-"}};
    for (const Entry &e : entries)
        EXPECT_EQ(PrefProcModel::FormatEntry(QString::fromLatin1(e.typed), QString::fromLatin1(e.format)),
                  QString::fromLatin1(e.shown))
            << e.typed;

    ZRDCompanyPtr c = sampleCompany();
    c->vntOption->intUnit = 3;
    c->sngCSO = 2.4f;
    PrefProcModel m;
    m.setObjCompanyData(c);
    // Shares are held in millions and shown in the company's unit: 2.4 million is 2400 thousand,
    // and typing 2500 stores 2.5.
    EXPECT_EQ(m.fieldText(idNumShares), "2400.000");
    EXPECT_TRUE(m.storeFieldText(idNumShares, QStringLiteral("2500")));
    EXPECT_FLOAT_EQ(m.NumShares, 2.5f);
    EXPECT_FALSE(m.storeFieldText(idTaxRate, QStringLiteral("-")));
    EXPECT_FLOAT_EQ(m.WorkJPrefProc->sngTaxRate, 35.5f) << "a text that is no number stores nothing";
    m.HeldCompany->vntOption->intUnit = 9;
    m.StartRevenue = 2.4f;
    // 2.4 million is 0.0024 billion, which three decimals cut to 0.002; the stored figure keeps
    // its precision.
    EXPECT_EQ(m.fieldText(idStartRevenue), "0.002");
    // The defaults offered in the field's own form: 45 million shares in
    // billions, and the sales growth in percent.
    m.DefaultNumShares = 45;
    EXPECT_NEAR(m.offeredDefault(idNumShares), 0.045, 1e-9);
    EXPECT_NEAR(m.labelDefault(idRevenueGrowth), 8.0, 1e-5);

    struct Paste
    {
        const char *text;
        bool number;
    };
    // An empty text passes, since a field may be empty; a second decimal point does not.
    const Paste pastes[] = {{"12.5", true}, {"1 1/2", true}, {"abc", false}, {"1.2.3", false}, {"-5", true},
                            {"", true}};
    for (const Paste &p : pastes)
        EXPECT_EQ(PrefProcModel::isEntryNumber(QString::fromLatin1(p.text)), p.number) << p.text;
}

TEST(PrefProcModel, StrikingAYearAveragesTheOthers)
{
    PrefProcModel m;
    m.setObjCompanyData(sampleCompany());
    EXPECT_TRUE(m.ToggleValueStrikeOut(2));
    // The struck 35 and the empty year both drop out, leaving 107 / 3 = 35.67. The toggle writes
    // the new mean straight into the working judgement, and a second toggle brings back 35.5.
    EXPECT_NEAR(m.WorkJPrefProc->sngTaxRate, (34 + 36 + 37) / 3.0, 1e-4);
    EXPECT_EQ(m.fieldText(idTaxRate), "35.7");
    EXPECT_TRUE(m.ToggleValueStrikeOut(2));
    EXPECT_FLOAT_EQ(m.WorkJPrefProc->sngTaxRate, 35.5f);
    EXPECT_FALSE(m.ToggleValueStrikeOut(7)) << "older than the five latest years";
    // The sales series has no strikeable years, so even its latest year is refused.
    m.ShownSeries = m.RevenueSeries;
    EXPECT_FALSE(m.ToggleValueStrikeOut(0));
    // A reset takes the average of the years left.
    m.ShownSeries = m.TaxRateSeries;
    m.ToggleValueStrikeOut(0);
    // Stands in for a rate typed by the user. The reset replaces it with the mean of 35, 36 and
    // 37, which is 36, and not with the 35.5 from loading, because year 0 is still struck.
    m.WorkJPrefProc->sngTaxRate = 50;
    m.Reset(idTaxRate);
    EXPECT_NEAR(m.WorkJPrefProc->sngTaxRate, (35 + 36 + 37) / 3.0, 1e-4);
}
