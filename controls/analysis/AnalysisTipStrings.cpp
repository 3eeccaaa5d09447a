/*
 * Supplies the explanations for the page's items from a fixed table with ids from 300 to 397. Some
 * entries are whole sentences; others are pieces that make sense only when a caller joins them,
 * such as the two sides of a division. The lookup does no joining and does not choose between the
 * normal and the guided wording, so both are left to the caller. Unlike Text, which shares the
 * namespace, it reports an unknown id as no value, so a missing explanation can be left out
 * instead of being shown as a placeholder.
 */
#include "AnalysisStrings.h"

#include <QHash>

namespace AnalysisStrings {

// The explanations the page shows for its items (What's This?), and the
// parts they are joined from.
std::optional<QString> TipText(int id)
{
    // The table is built on the first call, which C++ guards against two threads starting it
    // together, and is only read afterwards. Spaces at the ends of pieces matter: 305 ends with
    // one and 306 begins with one, so with DivideSign between them they read "Net Income ÷ Common
    // Equity". Entries such as 323 start in lower case because they are not complete sentences.
    // Equal texts under two ids, such as 306 and 309 or 349 and 359, are separate entries, so
    // changing one leaves the other as it was. Ids need not be contiguous: 314 has no entry.
    static const QHash<int, QString> texts = {
        {300, QStringLiteral("Part 2 judges how well management runs the company: the profit it keeps from each "
                             "sale, the return it earns on the owners' equity and, optionally, its debt.")},
        {301, QStringLiteral("% Pre-tax Profit on Sales = ")},
        {302, QStringLiteral("Pre-tax Profit")},
        {303, QStringLiteral("Sales")},
        {304, QStringLiteral("% Earned on Equity = ")},
        {305, QStringLiteral("Net Income ")},
        {306, QStringLiteral(" Common Equity")},
        {307, QStringLiteral("Right-click for options.")},
        {308, QStringLiteral("% Debt to Equity = Long-term Debt ")},
        {309, QStringLiteral(" Common Equity")},
        {310, QStringLiteral("Shows how much of the company is financed by borrowing.")},
        {311, QStringLiteral("The row can be shown or hidden from the pop-up menu.")},
        {312, QStringLiteral("Click a value to strike it out of the average; click it again to bring it back.")},
        {313, QStringLiteral("Strike out a year that is not typical of the company.")},
        {315, QStringLiteral("The trend of the pre-tax profit margin over the last five years.")},
        {316, QStringLiteral("Click to change this value, or right-click for the choices.")},
        {317, QStringLiteral("Your judgement is kept with the study.")},
        {318, QStringLiteral("The trend of the return on equity over the last five years.")},
        {319, QStringLiteral("The trend of the debt to equity ratio over the last five years.")},
        {320, QStringLiteral("Part 3 shows how the stock's price has moved with its earnings and dividends over "
                             "the last five years.")},
        {321, QStringLiteral("The highest price of each fiscal year.")},
        {322, QStringLiteral("The lowest price of each fiscal year.")},
        {323, QStringLiteral("total of the yearly low prices not struck out.")},
        {324, QStringLiteral("average of the yearly low prices not struck out.")},
        {325, QStringLiteral("Earnings per share of each fiscal year.")},
        {326, QStringLiteral("High P/E = High Price ")},
        {327, QStringLiteral(" EPS")},
        {328, QStringLiteral("The highest price-earnings ratio of each year.")},
        {329, QStringLiteral("total of the yearly high P/E ratios not struck out.")},
        {330, QStringLiteral("average of the yearly high P/E ratios not struck out.")},
        {331, QStringLiteral("Low Price ")},
        {332, QStringLiteral("The lowest price-earnings ratio of each year.")},
        {333, QStringLiteral("total of the yearly low P/E ratios not struck out.")},
        {334, QStringLiteral("average of the yearly low P/E ratios not struck out.")},
        {335, QStringLiteral("Dividend per share of each fiscal year.")},
        {336, QStringLiteral("The share of earnings paid out as dividends.")},
        {337, QStringLiteral("total of the yearly payouts not struck out.")},
        {338, QStringLiteral("average of the yearly payouts not struck out.")},
        {339, QStringLiteral("The highest dividend yield of each year.")},
        {340, QStringLiteral("Dividend ")},
        {341, QStringLiteral("The average of the average high and low price-earnings ratios.")},
        {342, QStringLiteral("The present price divided by the earnings of the last four quarters.")},
        {343, QStringLiteral("The present price divided by projected earnings.")},
        {344, QStringLiteral("The earnings basis and lead period can be chosen from the pop-up menu.")},
        {345, QStringLiteral("Part 4 estimates how high and how low the stock may sell over the next five "
                             "years.")},
        {346, QStringLiteral("The forecast high price: a high P/E times the estimated high earnings.")},
        {347, QStringLiteral("The average high P/E used for the forecast high price.")},
        {348, QStringLiteral("The estimated high earnings per share in five years.")},
        {349, QStringLiteral("The forecast high price.")},
        {350, QStringLiteral("The forecast low price: the lowest price the stock may reach.")},
        {351, QStringLiteral("The average low P/E used for the forecast low price.")},
        {352, QStringLiteral("The present earnings per share.")},
        {353, QStringLiteral("Low P/E times present earnings.")},
        {354, QStringLiteral("The average low price of the last five years.")},
        {355, QStringLiteral("The recent severe market low price.")},
        {356, QStringLiteral("The price the present dividend will support at the highest yield.")},
        {357, QStringLiteral("The low price you select from the estimates.")},
        {358, QStringLiteral("Zoning splits the range between the forecast high and low into buy, hold and sell "
                             "zones.")},
        {359, QStringLiteral("The forecast high price.")},
        {360, QStringLiteral("The forecast low price.")},
        {361, QStringLiteral("The range between the forecast high and low price.")},
        {362, QStringLiteral("The range divided into the zones.")},
        {363, QStringLiteral("The lower end of the buy zone.")},
        {364, QStringLiteral("The upper end of the buy zone.")},
        {365, QStringLiteral("The lower end of the hold zone.")},
        {366, QStringLiteral("The upper end of the hold zone.")},
        {367, QStringLiteral("The lower end of the sell zone.")},
        {368, QStringLiteral("The upper end of the sell zone.")},
        {369, QStringLiteral("The present market price.")},
        {370, QStringLiteral("The zone the present price lies in.")},
        {371, QStringLiteral("How the range is split: thirds, or a quarter, a half and a quarter.")},
        {372, QStringLiteral("Choose the split from the pop-up menu.")},
        {373, QStringLiteral("The up-side down-side ratio weighs the potential gain against the risk of loss.")},
        {374, QStringLiteral("A ratio of 3 to 1 or better is looked for.")},
        {375, QStringLiteral("The price target: the potential price appreciation over five years.")},
        {376, QStringLiteral("The forecast high price over the present price.")},
        {377, QStringLiteral("Part 5 combines price appreciation with dividend yield.")},
        {378, QStringLiteral("The present yield: the dividend over the present price.")},
        {379, QStringLiteral("The present yield in percent.")},
        {380, QStringLiteral("The average yield over the next five years.")},
        {381, QStringLiteral("The average yield in percent.")},
        {382, QStringLiteral("The estimated average total annual return over the next five years.")},
        {383, QStringLiteral("Appreciation plus average yield.")},
        {384, QStringLiteral("The five-year appreciation as a yearly rate.")},
        {385, QStringLiteral("The average yield.")},
        {386, QStringLiteral("The average total annual return.")},
        {387, QStringLiteral("Compare it with the return you require of a stock.")},
        {388, QStringLiteral("The stock study analysis: management, price history, risk and reward, and "
                             "five-year potential.")},
        {389, QStringLiteral("The present price of the stock.")},
        {390, QStringLiteral("The average pre-tax profit margin of the last five years.")},
        {391, QStringLiteral("The average return on equity of the last five years.")},
        {392, QStringLiteral("The average debt to equity ratio of the last five years.")},
        {393, QStringLiteral("The highest price of the last 52 weeks.")},
        {394, QStringLiteral("The lowest price of the last 52 weeks.")},
        {395, QStringLiteral("The present yearly dividend.")},
        // In place of 316 and 312 while the guided study has not come to the
        // item's part of the page, where neither click works yet.
        {396, QStringLiteral("The guide opens this part of the study at its step: go on with Next >> in the "
                             "guide, then click to change this value, or right-click for the choices.")},
        {397, QStringLiteral("The guide opens this part of the study at its step: go on with Next >> in the "
                             "guide, then click a value to strike it out of the average; click it again to "
                             "bring it back.")},
    };
    // A const lookup adds nothing to the table on a miss, so asking for unknown ids does not make
    // it grow. The ids asked for here must be those of this table: a caption id such as 145, known
    // to Text, is a miss, just as 314 is.
    const auto it = texts.constFind(id);
    // The found text is wrapped explicitly because the two arms of the conditional need a common
    // type, and a plain QString and std::nullopt have none. TipText(303) gives an optional holding
    // "Sales"; TipText(314) gives an empty optional, which the caller must test before reading.
    // The optional holds its own QString, so it stays valid after the call and can be appended to
    // when pieces are joined, without changing the table.
    return it != texts.constEnd() ? std::optional<QString>(*it) : std::nullopt;
}

} // namespace AnalysisStrings
