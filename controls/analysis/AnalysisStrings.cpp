/*
 * Looks up the page's fixed captions by number in one table that is built on first use and then
 * only read. A number without an entry comes back as a visible placeholder, so callers get
 * printable text in either case and need no error path. The explanations from 300 upwards are kept
 * in a separate table behind TipText, and this lookup does not consult it.
 */
#include "AnalysisStrings.h"

#include <QHash>

namespace AnalysisStrings {

// The text is returned by value, but QString shares its characters until one copy is changed, so
// repeated calls while drawing stay cheap and a caller cannot alter the table through its copy.
QString Text(int id)
{
    // The order of the entries has no effect, but an id must appear once, since the hash holds one
    // text per id. Leading and trailing spaces, as in " Zone" or "Proj. P/E ", are part of the
    // text and keep a gap when pieces are joined. The texts do not pass through tr(), so an
    // installed translator leaves them as they are and comparisons by text keep working.
    static const QHash<int, QString> texts = {
        {1, QStringLiteral("Tessel stock study")},
        {2, QStringLiteral("Stock Selection Guide: analysis")},
        {101, QStringLiteral("Projected")},
        {102, QStringLiteral("EVALUATING MANAGEMENT")},
        {103, QStringLiteral("AVG.")},
        {104, QStringLiteral("% Pre-tax Profit on Sales")},
        {105, QStringLiteral("% Earned on Equity")},
        {106, QStringLiteral("% Debt To Equity")},
        {107, QStringLiteral("PRICE-EARNINGS HISTORY")},
        {108, QStringLiteral("This shows how stock prices have moved with earnings and dividends over the last "
                             "five years, as a guide to the future.")},
        {109, QStringLiteral("Proj. P/E ")},
        {110, QStringLiteral("TOTAL")},
        {111, QStringLiteral("AVERAGE")},
        {112, QStringLiteral("WEIGHTED TOTAL")},
        {113, QStringLiteral("WEIGHTED AVG.")},
        {114, QStringLiteral("PRICE")},
        {115, QStringLiteral("HIGH")},
        {116, QStringLiteral("LOW")},
        {117, QStringLiteral("Price Earnings Ratio")},
        {118, QStringLiteral("Earnings")},
        {119, QStringLiteral("Per")},
        {120, QStringLiteral("Share")},
        {121, QStringLiteral("Dividend")},
        {122, QStringLiteral("% Payout")},
        {123, QStringLiteral("% High Yield")},
        {124, QStringLiteral("Present Price ")},
        {125, QStringLiteral("High This Year ")},
        {126, QStringLiteral("Low This Year ")},
        {127, QStringLiteral("Present Divd. ")},
        {192, QStringLiteral("AVERAGE PRICE EARNINGS RATIO")},
        {193, QStringLiteral("CURRENT P/E")},
        {194, QStringLiteral("Year")},
        {195, QStringLiteral("EPS ")},
        {196, QStringLiteral("  Rel. Value ")},
        {197, QStringLiteral("Last 4 Qtrs")},
        {198, QStringLiteral("EPS Growth")},
        {199, QStringLiteral("Est. EPS")},
        {173, QStringLiteral("EVEN")},
        {190, QStringLiteral("TREND")},
        {191, QStringLiteral("LAST 5 YEAR")},
        {221, QStringLiteral("UP")},
        {222, QStringLiteral("VARYING")},
        {223, QStringLiteral("DOWN")},
        {128, QStringLiteral("EVALUATING RISK and REWARD over the next 5 years")},
        {129, QStringLiteral("Assuming one recession and one business boom every 5 years, calculations are made "
                             "of how high and how low the stock might sell. The upside-downside ratio is the key "
                             "to evaluating risk and reward.")},
        {131, QStringLiteral("HIGH PRICE - NEXT 5 YEARS")},
        {132, QStringLiteral("LOW PRICE - NEXT 5 YEARS")},
        {133, QStringLiteral("ZONING")},
        {134, QStringLiteral("UP-SIDE DOWN-SIDE RATIO (The Potential Gain vs. The Risk of Loss)")},
        {135, QStringLiteral("PRICE TARGET (Note: This shows the potential market price appreciation over the "
                             "next five years in simple interest terms.)")},
        {141, QStringLiteral("Forecast High Price")},
        {142, QStringLiteral("Minus Forecast Low Price")},
        {143, QStringLiteral("Range")},
        {144, QStringLiteral("Present Market Price of")},
        {145, QStringLiteral("BUY")},
        {146, QStringLiteral("HOLD")},
        {147, QStringLiteral("SELL")},
        {148, QStringLiteral("is in the")},
        {149, QStringLiteral(" Zone")},
        {150, QStringLiteral("Zone split")},
        {152, QStringLiteral("X Present EPS")},
        {154, QStringLiteral("(c) Recent Severe Market Low Price =")},
        {156, QStringLiteral("Selected Estimated Low Price")},
        {201, QStringLiteral("Avg. High P/E")},
        {202, QStringLiteral("X Estimate High Earnings/Share")},
        {203, QStringLiteral("= Forecast High Price")},
        {225, QStringLiteral("n/a")},
        // Lines the Part 4 and 5 printers recognise by their text.
        {130, QStringLiteral("Buy Zone =")},
        {151, QStringLiteral("(a) Avg Low PE")},
        {153, QStringLiteral("(b) Avg Low Price of Last 5 Years =")},
        {155, QStringLiteral("(d) Price Dividend Will Support =")},
        {159, QStringLiteral("Hold Zone =")},
        {200, QStringLiteral("Sell Zone =")},
        {208, QStringLiteral("Avg. 5 Year Appreciation Potential = ")},
        {209, QStringLiteral("Average Yield")},
        {210, QStringLiteral("Average Total Annual Return Over the Next 5 Years")},
    };
    // Finding once and testing the iterator avoids a second search, and the end iterator must not
    // be dereferenced, so the test comes first.
    const auto it = texts.constFind(id);
    // Text(145) gives "BUY", while Text(300) gives "Resource ID: 300" because that id belongs to
    // TipText. Since a miss is an ordinary string, a caller cannot tell it from a caption except
    // by its wording.
    return it != texts.constEnd() ? *it : QStringLiteral("Resource ID: %1").arg(id);
}

} // namespace AnalysisStrings
