/*
 * Turns a company's figures into one advice text and one colour for a single item of the graph,
 * the analysis or the check list. Each of the three public advice methods starts from noAlert,
 * tests the item's figures against fixed limits, and raises the colour to alertColour where a rule
 * warns. Texts come by number from the loader given to the constructor; set replaces the advice,
 * append adds to it, and fill then puts figures into its placeholders, so fill has to follow the
 * text it completes. An item whose rules leave the advice empty ends in fallback.
 */
#include "AdviceRules.h"

#include "VB.h"
#include "mdlKDFMisc.h"

#include <cmath>

namespace {

// Items of the analysis's enumeration that carry a rule.
enum AnalysisItem {
    zrdPart2AvgA = 5,
    zrdPart2AvgB = 6,
    zrdPart2TrendA = 7,
    zrdPart2TrendB = 8,
    zrdPart2AvgC = 9,
    zrdPart3CurPrice = 12,
    zrdPart3DPS = 24,
    zrdPart3PayoutAvg = 27,
    zrdPart3CurPE = 30,
    zrdPart4A1 = 34,
    zrdPart4A3 = 36,
    zrdPart4Be = 44,
    zrdPart4Da = 60,
    zrdPart5Ca = 69,
    zrdPart5Cc = 71,
    // The default case of AnalysisAdvice treats 76 to 80 as one unbroken run and counts back from
    // the last, so 80 reads year 0 and 76 reads year 4. Renumbering either end shifts the years.
    zrdpart3epsa = 76,
    zrdPart3EPSe = 80,
};

// Items of the check list's enumeration that carry a rule.
enum CheckListItem {
    cloPart1k = 11,
    cloPart2a = 13,
    clopart2b = 14,
    cloPart2e = 17,
    cloPart2f = 18,
    cloPart2k = 23,
    // Like the analysis items, 40 to 44 form a run counted back from its end: 44 reads year 0, 40
    // reads year 4.
    cloPart3EPSa = 40,
    cloPart3EPSe = 44,
};

// First text number of each family. A family spans 100 numbers, and fallback uses that width to
// keep an item from picking up another family's text.
constexpr int graphFamily = 20200;
constexpr int analysisFamily = 20000;
constexpr int checkListFamily = 20100;
constexpr int lossText = 20104;

// A figure times a constant, rounded to single before it is compared.
float times(float constant, float figure)
{
    // The product of two singles is exact in double, so the only rounding is the one back to
    // single. The limit then has the same precision as the single figure it is compared with.
    return float(double(constant) * double(figure));
}

// A year beyond the end of the series comes back as nullopt, which keeps a missing year apart from
// a stored 0 and spares callers their own range checks.
std::optional<double> element(const QVector<double> &values, qsizetype index)
{
    if (index < 0 || index >= values.size())
        return std::nullopt;
    return values[index];
}

void fill(QString &advice, const char *placeholder, const QString &value)
{
    mdlKDFMisc::ReplaceString(advice, QString::fromLatin1(placeholder), value);
}

// Least-squares growth of the whole series (no year left out, no cap); 0
// when no fit can be made.
float leastSquareGrowth(const zrdCompute &compute, const QVector<double> &series, float *r2 = nullptr)
{
    // Both start at 0 so that a fit which sets nothing reads as no growth; callers take 0 as "no
    // rate" and skip their rule or sentence.
    float growth = 0;
    float fit = 0;
    compute.LeastSquare(series, growth, fit);
    if (r2)
        *r2 = fit;
    return growth;
}

int whole(float value)
{
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. A rating therefore counts
    // as 3 only strictly between 2.5 and 3.5.
    return int(vb::roundHalfEven(value));
}

} // namespace

AdviceRules::AdviceRules(LoadString loadString) : m_loadString(std::move(loadString)) {}

QString AdviceRules::text(int id) const
{
    // Without a loader each text is empty; set then leaves the advice empty and fallback writes
    // the number instead.
    return m_loadString ? m_loadString(id) : QString();
}

void AdviceRules::set(QString &advice, int id) const
{
    // Drops whatever earlier rules wrote, so a rule that calls set after an append discards the
    // appended text.
    advice = text(id);
}

void AdviceRules::append(QString &advice, int id) const
{
    advice += QStringLiteral("  ") + text(id);
}

void AdviceRules::fallback(QString &advice, int id, int familyFirst) const
{
    // Runs last in each advice method and must not disturb advice a rule has given.
    if (!advice.isEmpty())
        return;
    // The number is looked up only inside its own family. Analysis item 12 gives 20058 and is
    // looked up; item 60 gives 20106, which lies in the check list's range, so the number itself
    // is shown rather than a check list text.
    if (id >= familyFirst && id < familyFirst + 100)
        advice = text(id);
    if (advice.isEmpty())
        advice = QStringLiteral("Pelbo ID: ") + QString::number(id);
}

// A 0 stands for a year without a figure; losses count as years.
int AdviceRules::CountNonZeroValues(const QVector<double> &series)
{
    int n = 0;
    for (double v : series) {
        if (v != 0)
            ++n;
    }
    return n;
}

// Compares the mean of years 0 and 1 with the mean of years 5 and 6, year 0 being the latest, and
// returns a yearly rate in percent. Means of 160 and 100 give x = 0.6 and 1.6^0.2 = 1.099, so
// about 9.9. A result of 0 means no rate could be formed.
float AdviceRules::FiveYearGrowthRate(const QVector<double> &series)
{
    auto mean = [&series](qsizetype first) -> float {
        const std::optional<double> a = element(series, first);
        const std::optional<double> b = element(series, first + 1);
        // Both years are needed; if one is missing the mean is 0. A series shorter than seven
        // years thus has an earlier mean of 0 and ends at the next test.
        return a && b ? float(*a + *b) / 2.0f : 0.0f;
    };
    const float recent = mean(0);
    const float earlier = mean(5);
    // Growth from a base of 0 or below is no growth rate: the ratio would
    // turn a smaller loss into a rise.
    if (earlier <= 0)
        return 0;
    const float x = (recent - earlier) / earlier;
    // A recent mean of 0 or below makes 1 + x zero or negative, and the fractional power of a
    // negative number is not a number.
    if (1 + x <= 0)
        return 0;
    const float rate = (std::pow(1 + x, 0.2f) - 1) * 100;
    return std::isfinite(rate) ? rate : 0.0f;
}

// Builds the history text in three parts: the growth sentence, the unexpected years (o) and the
// quality of the growth (q). g is a fraction, shown as a percentage; n is the number of years with
// figures. With g at 0 nothing is written and the caller's fallback speaks.
void AdviceRules::BuildGrowthMessage(float g, float c, int o, float q, int n, qint32 &colour, QString &advice,
                                     bool sales) const
{
    if (g == 0)
        return;
    // The growth sentence, unless the history is too uneven to speak of a
    // growth rate.
    const bool inconsistent = q > 2 || o > 1;
    // The sentence is left out only when the history is uneven and c lies from 1 to 3; a c outside
    // that range still gets its sentence, text 20203. This has to come before the appends, because
    // set would wipe them.
    if (!(inconsistent && c >= 1 && c <= 3)) {
        if (c != 2)
            colour = alertColour;
        const int character = whole(c);
        set(advice, character >= 1 && character <= 3 ? 20199 + character : 20203);
        fill(advice, "<@1>", vb::formatSingle(times(100, g), QStringLiteral("0.0")));
        fill(advice, "<@2>", vb::format(n, QStringLiteral("0")));
    }
    // None, one or two unexpected years select 20204, 20205 or 20206; more than two share 20207.
    if (o >= 0 && o <= 2)
        append(advice, 20204 + o);
    else if (o > 2)
        append(advice, 20207);
    // The rounded rating is used as an offset from 20207, so a rating of 1 gives 20208 and 2 gives
    // 20209. From 3 upwards the text also depends on o: with no unexpected years the sales or
    // earnings wording for slowing growth is used.
    const int quality = whole(q);
    const int slowing = sales ? 20245 : 20246;
    if (quality <= 2) {
        append(advice, 20207 + quality);
    } else if (quality == 3) {
        colour = alertColour;
        append(advice, o != 0 ? 20210 : slowing);
    } else if (o == 0) {
        append(advice, slowing);
    } else if (o > 1) {
        colour = alertColour;
        append(advice, 20207 + quality);
    }
}

// The advice is not emptied on entry: text already in it survives unless a rule calls set, and it
// also keeps the fallback from running. Growth figures in f are fractions, so 0.08 means 8
// percent.
void AdviceRules::GraphAdvice(const ZRDCompanyPtr &company, const GraphFigures &f, qint32 &colour, QString &advice,
                              int item) const
{
    colour = noAlert;
    if (!company) {
        fallback(advice, graphFamily + 48 + item, graphFamily);
        return;
    }
    const ZRDCompany &c = *company;
    // Worked out before the switch because several items share them; the character and the year
    // counts serve the history items, the quality also the drawn trend lines.
    float salesCharacter = 0, salesQuality = 0, epsCharacter = 0, epsQuality = 0;
    m_value.GrowthCharacter(c.vntYSales, salesCharacter, salesQuality);
    m_value.GrowthCharacter(c.vntYEPS, epsCharacter, epsQuality);
    int salesOccurrences = 0, epsOccurrences = 0, unusedYears = 0;
    m_value.UnexpectedOccurances(c.vntYSales, salesOccurrences, unusedYears);
    m_value.UnexpectedOccurances(c.vntYEPS, epsOccurrences, unusedYears);
    const int salesYears = CountNonZeroValues(c.vntYSales);
    const int epsYears = CountNonZeroValues(c.vntYEPS);

    // A trend line drawn more steeply than the history's fit; only a rising
    // fit can be overdrawn (against a falling one the test would call a line
    // drawn right on the fit too steep).
    auto steepness = [&](float drawn, float fitted) {
        if (fitted <= 0)
            return;
        // With a fit of 0.10, a drawn 0.13 lies above 0.12 and up to 0.15 and gets the milder
        // text; 0.16 gets the stronger one. Up to 0.12 nothing is said.
        if (drawn > times(1.2f, fitted) && drawn <= times(1.5f, fitted)) {
            colour = alertColour;
            set(advice, 20243);
        } else if (drawn > times(1.5f, fitted)) {
            colour = alertColour;
            set(advice, 20244);
        }
    };

    switch (item) {
    case aotEPSGrowth: {
        const float h = f.sngEPSHistGr;
        if (h == 0)
            break;
        // The rounded test has to come first: a quality of 3.2 rounds to 3 and belongs here, yet
        // would also pass the > 3 tests below. Those are left with 3.5 and above.
        if (whole(epsQuality) == 3) {
            colour = alertColour;
            set(advice, 20241);
        } else if (epsQuality > 3 && epsOccurrences <= 1) {
            colour = alertColour;
            set(advice, 20247);
        } else if (epsQuality > 3) {
            colour = alertColour;
            set(advice, 20242);
        } else {
            // Steepness goes first because it calls set; the comparison with sales growth is
            // appended after it.
            steepness(h, leastSquareGrowth(m_compute, c.vntYEPS));
            // The band is ten percentage points either way. Earnings at 0.18 against sales at 0.05
            // differ by 0.13, which is above it and gives 20214.
            const float d = f.sngEPSHistGr - f.sngRevHistGr;
            if (d >= -0.1f && d <= 0.1f) {
                append(advice, 20213);
            } else if (d > 0.1f) {
                colour = alertColour;
                append(advice, 20214);
            } else {
                colour = alertColour;
                append(advice, 20215);
            }
        }
        break;
    }
    case aotSalesGrowth: {
        const float h = f.sngRevHistGr;
        if (h == 0)
            break;
        if (whole(salesQuality) == 3) {
            colour = alertColour;
            set(advice, 20241);
        } else if (salesQuality > 3) {
            colour = alertColour;
            set(advice, 20242);
        } else {
            steepness(h, leastSquareGrowth(m_compute, c.vntYSales));
        }
        break;
    }
    case aotProjEPS: {
        const float p = f.sngEPSProjGr;
        if (p > 0.2f) {
            colour = alertColour;
            append(advice, 20236);
        } else if (p > 0.08f && p > times(1.3f, f.sngEPSHistGr)) {
            colour = alertColour;
            set(advice, 20234);
        }
        // Projected earnings growth over projected sales growth; no sales growth gives 0, which
        // avoids the division and triggers no text. Slow sales allow a wider gap: up to 0.08 the
        // ratio must pass 1.5, above that 1.3. Earnings at 0.15 against sales at 0.10 give 1.5 and
        // so 20222, appended to any text from above.
        const float r = f.sngRevProjGr == 0 ? 0.0f : p / f.sngRevProjGr;
        int faster = 0;
        if (r > 1.5f && f.sngRevProjGr <= 0.08f)
            faster = 20223;
        else if (r > 1.3f && f.sngRevProjGr > 0.08f)
            faster = 20222;
        if (faster) {
            colour = alertColour;
            append(advice, faster);
            fill(advice, "<@1>", vb::formatSingle(times(100, p), QStringLiteral("0.0")));
        }
        break;
    }
    case aotProjSales: {
        const float p = f.sngRevProjGr;
        if (p > 0.2f) {
            colour = alertColour;
            append(advice, 20233);
        } else if (p > 0.08f && p > times(1.3f, f.sngRevHistGr)) {
            colour = alertColour;
            set(advice, 20231);
        }
        break;
    }
    case aotLatestYrPr: {
        if (c.sngHighPrice52W == 0 || c.sngLowPrice52W == 0)
            break;
        // The wider the price swings, the more sales growth is needed to avoid an alert: from 0.6
        // a growth of 0.15 is enough, from 0.8 it must exceed 0.25, and from 1 no growth prevents
        // it.
        const float v = m_compute.sngVariance(c.vntYHigh, c.vntYLow);
        const float s = leastSquareGrowth(m_compute, c.vntYSales);
        if (v < 0.6f) {
            set(advice, 20228);
        } else if (v < 0.8f) {
            if (s < 0.15f) {
                colour = alertColour;
                set(advice, 20229);
            } else {
                set(advice, 20230);
            }
        } else if (v < 1) {
            if (s < 0.15f) {
                colour = alertColour;
                set(advice, 20237);
            } else if (s <= 0.25f) {
                colour = alertColour;
                set(advice, 20238);
            } else {
                set(advice, 20239);
            }
        } else {
            colour = alertColour;
            set(advice, 20240);
        }
        break;
    }
    case aotTotCap: {
        // In percent, unlike the growth fractions: the alert begins at 30, and 60 switches to the
        // stronger text.
        const float capital = m_value.sngPercentTotalCap(company);
        if (capital < 10) {
            set(advice, 20218);
        } else if (capital < 30) {
            set(advice, 20219);
        } else {
            colour = alertColour;
            set(advice, capital < 60 ? 20220 : 20221);
        }
        break;
    }
    case aotPotDil: {
        const float d = times(100, c.sngPotDilution);
        // No dilution has its own text and leaves before the fill, as there is no figure to show.
        if (d == 0) {
            set(advice, 20224);
            break;
        }
        if (d < 20) {
            set(advice, 20225);
        } else {
            colour = alertColour;
            set(advice, d < 60 ? 20226 : 20227);
        }
        fill(advice, "<@1>", vb::cstrSingle(d));
        break;
    }
    case aotEPSHist:
    case aotRevHist: {
        const bool sales = item == aotRevHist;
        const float growth = leastSquareGrowth(m_compute, sales ? c.vntYSales : c.vntYEPS);
        if (growth == 0)
            break;
        if (sales)
            BuildGrowthMessage(growth, salesCharacter, salesOccurrences, salesQuality, salesYears, colour, advice, true);
        else
            BuildGrowthMessage(growth, epsCharacter, epsOccurrences, epsQuality, epsYears, colour, advice, false);
        break;
    }
    default:
        break;
    }
    fallback(advice, graphFamily + 48 + item, graphFamily);
}

// Follows the same course as GraphAdvice, including the advice that is not emptied on entry. Items
// whose figure is 0 count as not filled in and go to the fallback without an alert.
void AdviceRules::AnalysisAdvice(const ZRDCompanyPtr &company, const AnalysisFigures &f, qint32 &colour,
                                 QString &advice, int item) const
{
    colour = noAlert;
    if (!company) {
        fallback(advice, analysisFamily + 46 + item, analysisFamily);
        return;
    }
    const ZRDCompany &c = *company;
    // Both prices must be chosen before the up/down ratio, the appreciation or the total return is
    // judged.
    const bool pricesSelected = f.sngSelHighPrice > 0 && f.sngSelLowPrice > 0;
    auto red = [&colour] { colour = alertColour; };

    // Four bands of a five-year average (percent): below a, below b, below c,
    // and above; the texts in order, with whether each is an alert.
    struct Bands
    {
        float a, b, c;
        int texts[4];
        bool alerts[4];
    };
    auto banded = [&](float value, const Bands &bands) {
        // A value equal to a limit belongs to the band above it. With limits 8, 12 and 17, an
        // average of 10 is band 1 and exactly 12 is band 2.
        const int band = value < bands.a ? 0 : value < bands.b ? 1 : value < bands.c ? 2 : 3;
        if (bands.alerts[band])
            red();
        set(advice, bands.texts[band]);
    };
    // The trend of a part-2 figure: its rating from the five-year average
    // and its two latest years, and the trend word the user chose.
    auto trend = [&](const QVector<double> &yearly, float average, const QString &word, int inconsistent,
                     int varying, int steady) {
        // Stays 0 when either of the two latest years is missing, which is then handled like the
        // lowest rating: alert and the inconsistent text.
        int t = 0;
        const std::optional<double> latest = element(yearly, 0);
        const std::optional<double> before = element(yearly, 1);
        if (latest && before)
            t = whole(m_compute.sngTrendRating(average, *latest, *before));
        const bool saysVarying = word.contains(QStringLiteral("var"), Qt::CaseInsensitive);
        if (t == 0 || t == 1) {
            red();
            set(advice, inconsistent);
        } else if (t == 2 || t == 4) {
            red();
            set(advice, varying);
        } else if (t == 3 || t == 5 || t == 6) {
            set(advice, steady);
            // The user's own word can overrule a good rating: if it contains "var", the steady
            // text just set is replaced and the alert raised.
            if (saysVarying) {
                red();
                set(advice, inconsistent);
            }
        } else if (saysVarying) {
            red();
            set(advice, inconsistent);
        }
    };
    // May be null; the trend items then pass an empty word, which never counts as varying.
    const ZRDJAnalysisPtr judgement = c.vntJAnalysis;

    switch (item) {
    case zrdPart2AvgA:
    case zrdPart2TrendA: {
        QVector<double> yearly;
        float average = 0;
        m_value.PTIOnRev(company, yearly, average, false);
        if (item == zrdPart2AvgA) {
            if (average != 0)
                banded(average, {8, 12, 17, {20002, 20003, 20004, 20005}, {true, true, false, false}});
        } else {
            trend(yearly, average, judgement ? judgement->strTrendPTI : QString(), 20001, 20043, 20000);
        }
        break;
    }
    case zrdPart2AvgB:
    case zrdPart2TrendB: {
        QVector<double> yearly;
        float average = 0;
        m_value.ROE(company, yearly, average, false);
        if (item == zrdPart2AvgB) {
            if (average != 0)
                banded(average, {8, 12, 17, {20008, 20009, 20010, 20011}, {true, true, false, false}});
        } else {
            trend(yearly, average, judgement ? judgement->strTrendROE : QString(), 20006, 20044, 20007);
        }
        break;
    }
    case zrdPart2AvgC: {
        QVector<double> yearly;
        float average = 0;
        m_value.DebtOnEq(company, yearly, average);
        // Here a high figure is the bad one, so the alerts sit on the two upper bands, the reverse
        // of the two averages above.
        if (average != 0)
            banded(average, {10, 30, 60, {20022, 20023, 20024, 20025}, {false, false, true, true}});
        break;
    }
    case zrdPart3CurPrice: {
        if (c.sngCurPrice == 0)
            break;
        const float r = c.sngHighPrice52W == 0 ? 0.0f : c.sngCurPrice / c.sngHighPrice52W;
        if (r < 0.5f) {
            red();
            set(advice, 20012);
        } else if (r < 0.7f) {
            red();
            set(advice, 20013);
        }
        break;
    }
    case zrdPart3CurPE: {
        if (c.sngCurPE == 0)
            break;
        const float v = f.sngRV;
        if (v < 1.1f) {
            set(advice, 20014);
        } else {
            red();
            set(advice, v < 1.5f ? 20015 : 20016);
        }
        // Growth is scaled to percent to stand against the price/earnings figure: 0.18 becomes 18
        // and passes a ratio of 15. The sentence is added whichever text was set above.
        if (times(100, f.sngEPSProjGr) >= c.sngCurPE)
            append(advice, 20026);
        break;
    }
    case zrdPart4A1: {
        const float h = f.sngSelHighPE;
        if (h == 0)
            break;
        const float g = times(100, f.sngEPSProjGr);
        // The higher limit is tested first, since a ratio above twice the growth also exceeds one
        // and a half times. With growth of 0.10, a ratio of 21 gives 20027 and 18 gives 20017.
        if (h > times(2, g)) {
            red();
            set(advice, 20027);
        } else if (h > times(1.5f, g)) {
            red();
            set(advice, 20017);
        }
        break;
    }
    case zrdPart4A3:
        if (f.sngSelHighPrice != 0 && times(3, c.sngCurPrice) < f.sngSelHighPrice) {
            red();
            set(advice, 20018);
        }
        break;
    case zrdPart4Be: {
        if (f.sngSelLowPrice == 0 || c.sngCurPrice == 0)
            break;
        // Only the middle range, from 0.5 to below 0.8, is free of an alert. A low of 45 against a
        // price of 50 gives 0.9: too close to the current price, so 20020.
        const float r = f.sngSelLowPrice / c.sngCurPrice;
        if (r < 0.5f) {
            red();
            set(advice, 20019);
        } else if (r < 0.8f) {
            set(advice, 20021);
        } else {
            red();
            set(advice, 20020);
        }
        break;
    }
    case zrdPart3DPS: {
        if (!(f.sngEPSProjGr > 0))
            break;
        float r2 = 0;
        const float growth = leastSquareGrowth(m_compute, c.vntYDiv, &r2);
        if (growth > times(0.5f, f.sngEPSProjGr) && r2 > 0.85f)
            set(advice, 20028);
        if (f.sngDivYield > 0.03f || f.sngDivYield > times(0.5f, f.bankRate))
            append(advice, 20029);
        // Must stay last: a payout of 0.6 or more replaces both dividend texts above. The same
        // text raises an alert under the payout item, but not here.
        if (f.sngAvgPayout != 0 && f.sngAvgPayout >= 0.6f)
            set(advice, 20030);
        break;
    }
    case zrdPart3PayoutAvg:
        if (f.sngAvgPayout != 0 && f.sngAvgPayout >= 0.6f) {
            red();
            set(advice, 20030);
        }
        break;
    case zrdPart4Da: {
        const float u = f.sngUpDownRatio;
        if (!pricesSelected || u == 0)
            break;
        // Ratios from 3 to below 9 pass without an alert; a ratio of 9 or more is alerted again,
        // as is all below 3.
        if (u < 0) {
            red();
            set(advice, 20045);
        } else if (u < 2) {
            red();
            set(advice, 20033);
        } else if (u < 3) {
            red();
            set(advice, 20034);
        } else if (u < 5) {
            set(advice, 20035);
        } else if (u < 9) {
            set(advice, 20036);
        } else {
            red();
            set(advice, 20037);
        }
        fill(advice, "<@1>", vb::formatSingle(u, QStringLiteral("0.0")));
        fill(advice, "<@2>", vb::formatSingle(f.sngSelLowPrice, QStringLiteral("$0.00")));
        break;
    }
    case zrdPart5Ca: {
        const float a = f.sngPriceApp;
        if (!pricesSelected || a == 0)
            break;
        if (a < 0.1f) {
            red();
            set(advice, 20031);
        } else if (a < 0.15f) {
            red();
            set(advice, 20032);
            // Filled inside this branch only; the texts of the other two branches are left as
            // loaded.
            fill(advice, "<@1>", vb::formatSingle(a, QStringLiteral("0.0%")));
        } else {
            set(advice, 20042);
        }
        break;
    }
    case zrdPart5Cc: {
        const float t = f.sngTotalReturn;
        if (!pricesSelected || t == 0)
            break;
        if (t < 0.12f) {
            red();
            set(advice, 20038);
        } else if (t < 0.15f) {
            red();
            set(advice, 20039);
        } else if (t <= 0.18f) {
            set(advice, 20040);
        } else {
            red();
            set(advice, 20041);
        }
        fill(advice, "<@1>", vb::formatSingle(t, QStringLiteral("0.0%")));
        break;
    }
    default:
        if (item >= zrdpart3epsa && item <= zrdPart3EPSe) {
            const std::optional<double> eps = element(c.vntYEPS, zrdPart3EPSe - item);
            if (eps && *eps < 0) {
                // The loss text belongs to the check list's family. That works because set, unlike
                // fallback, does not check the range.
                red();
                set(advice, lossText);
            }
        }
        break;
    }
    fallback(advice, analysisFamily + 46 + item, analysisFamily);
}

// Each rule here is about growth over five years or a loss in one year. A year without a loss, or
// a rate of 0, writes nothing and leaves the item to the fallback.
void AdviceRules::CheckListAdvice(const ZRDCompanyPtr &company, qint32 &colour, QString &advice, int item) const
{
    colour = noAlert;
    if (!company) {
        fallback(advice, checkListFamily + 5 + item, checkListFamily);
        return;
    }
    const ZRDCompany &c = *company;
    const float salesGrowth = FiveYearGrowthRate(c.vntYSales);
    auto growthRule = [&](float g, int slow) {
        if (g == 0)
            return;
        // These limits are in percent because FiveYearGrowthRate returns percent. From 8 to 20
        // inclusive there is no alert; both slower and faster growth raise one, and only the slow
        // text differs between sales and earnings.
        if (g < 8) {
            colour = alertColour;
            set(advice, slow);
        } else if (g <= 20) {
            set(advice, 20102);
        } else {
            colour = alertColour;
            set(advice, 20101);
        }
        fill(advice, "<@1>", vb::formatSingle(g, QStringLiteral("0.0")));
    };
    auto loss = [&](qsizetype year) {
        // A missing year counts as no loss.
        const std::optional<double> eps = element(c.vntYEPS, year);
        if (eps && *eps < 0) {
            colour = alertColour;
            set(advice, lossText);
        }
    };

    switch (item) {
    case cloPart1k: growthRule(salesGrowth, 20100); break;
    case cloPart2k: growthRule(FiveYearGrowthRate(c.vntYEPS), 20103); break;
    case cloPart2a:
    // Items 13 and 14 give years 0 and 1.
    case clopart2b: loss(item - cloPart2a); break;
    case cloPart2e:
    // Items 17 and 18 give years 5 and 6, the same years FiveYearGrowthRate takes as its base.
    case cloPart2f: loss(item - 12); break;
    default:
        if (item >= cloPart3EPSa && item <= cloPart3EPSe)
            loss(cloPart3EPSe - item);
        break;
    }
    fallback(advice, checkListFamily + 5 + item, checkListFamily);
}
