/*
 * Fills the pop-up menu of a right-clicked item with captions, command codes and check marks taken
 * from the page record. In full mode five items of Parts 3 and 4 get a menu of their own and the
 * method returns early. Other cases take the general path: page options first, then the commands
 * of the item, then the closing entries. Along that path a flag remembers whether a dividing line
 * is still owed before the next block.
 */
#include "AnalysisModule.h"
#include "AnalysisStrings.h"
#include "VB.h"

#include <cmath>

using AnalysisStrings::Text;
using namespace mdlMenu;

namespace {

const QString Separator = QStringLiteral("-");

bool sameAtTwoDecimals(double a, double b)
{
    // Compares whole hundredths, so a float field and a double from a list agree when they hold
    // the same number: 18.4 kept as a float is 18.3999996, and both sides give 1840.
    return std::llround(a * 100) == std::llround(b * 100);
}

void add(MenuGroup &group, const QString &caption, int code, bool checked = false, bool enabled = true)
{
    // The helper's last argument is the disabled state, hence the negation.
    AddMenuItemState(caption, code, group, checked, !enabled);
}

void addSeparator(MenuGroup &group)
{
    AddMenuItemState(Separator, PopupSeparatorCode, group, false, false);
}

} // namespace

// More than a reader of the record: for zrdPart3Projected in full mode it may also change
// data.enumEPSType before the entries are made.
void AnalysisModule::BuildItemMenu(float sngX, float sngY, int enumObject, bool blnCircled,
                                   mdlMenu::PopupMenuGroups &menu)
{
    const bool greyed = IsItemGreyed(enumObject, sngX, sngY);
    // Everything below appends, so entries left from an earlier call would stay in the menu
    // without this.
    menu.ClearAllMenus();
    MenuGroup &top = menu.mnuItemTop;
    MenuGroup &bottom = menu.mnuItemBottom;
    // A submenu is a caption group and an item group under the same index; a caption added to one
    // must have its entries added to the other.
    MenuGroup &sub1 = menu.mnuSubTop[0];
    MenuGroup &sub1Items = menu.mnuSubTopItem[0];
    MenuGroup &sub2 = menu.mnuSubTop[1];
    MenuGroup &sub2Items = menu.mnuSubTopItem[1];
    const bool full = data.enumUserMode == 1;
    const QString explain = Text(182);
    const QString assistant = Text(220);

    const auto highChoice = [&](int k, const QString &label, int code) {
        if (k >= data.vntHighPEList.size())
            return; // a choice not computed gives no entry
        const double v = data.vntHighPEList[k];
        // The caption has one decimal but the mark is decided at two: 18.42 and 18.44 both read
        // 18.4, and just the one that equals the chosen average is checked. A zero choice stays
        // unmarked even while the average is 0 too.
        add(bottom, vb::format(v, QStringLiteral("0.0")) + QStringLiteral(" - ") + label, code,
            v != 0 && sameAtTwoDecimals(v, data.sngAvgHighPE));
    };
    const auto lowChoice = [&](int k, const QString &label, int code) {
        if (k >= data.vntLowPEList.size())
            return;
        const double v = data.vntLowPEList[k];
        add(bottom, vb::format(v, QStringLiteral("0.0")) + QStringLiteral(" - ") + label, code,
            v != 0 && sameAtTwoDecimals(v, data.sngAvgLowPE));
    };
    const auto candidate = [&](MenuGroup &group, int k, int code) {
        if (k >= data.vntLowPriceList.size())
            return;
        const double v = data.vntLowPriceList[k];
        QString caption = data.strCurSymbol + vb::format(v, QStringLiteral("##0.00")) + QStringLiteral(" - ");
        bool checked = false;
        if (k < 4) {
            // The first four candidates take consecutive string ids and letters, so k = 2 gives
            // text 185 and "4B(c)".
            caption += Text(183 + k) + QStringLiteral(" 4B(") + QChar(u'a' + k) + u')';
            // Without the test for a positive selection, a candidate of 0 would appear chosen
            // while the selected price is still 0.
            checked = data.sngSelLowPrice > 0 && sameAtTwoDecimals(v, data.sngSelLowPrice);
        } else {
            // Indexed by k - 4, so k must stay at 7 or below; the fourth id, 500, does not
            // continue the run and cannot be computed from k.
            static const int labels[4] = {187, 188, 189, 500};
            caption += Text(labels[k - 4]);
            checked = v != 0 && sameAtTwoDecimals(v, data.sngSelLowPrice);
        }
        add(group, caption, code, checked);
    };

    if (full && (enumObject == zrdPart4Be || enumObject == zrdPart4A1 || enumObject == zrdPart3Projected
                 || enumObject == zrdPart4Ba1 || enumObject == zrdPart4A2)) {
        switch (enumObject) {
        case zrdPart4Be:
            for (int k = 0; k < 4; ++k)
                candidate(bottom, k, 14 + k);
            // The simple setting stops after the four lettered candidates. Candidate 7 has code
            // 36, outside the run 18 to 20, so these codes are written out one by one.
            if (!data.blnSimpleLowPrice) {
                candidate(bottom, 4, 18);
                candidate(bottom, 5, 19);
                candidate(bottom, 6, 20);
                candidate(bottom, 7, 36);
            }
            add(bottom, Text(172), 11);
            add(bottom, Text(174), 6);
            if (blnCircled)
                add(bottom, assistant, 35);
            add(bottom, explain, 0);
            break;
        case zrdPart4A1: {
            static const char *labels[9] = {"5Yr Avg High PE",           "Avg High PE (all years)",
                                            "Forecasted High PE",        "150% Est.Proj.EPS Growth%",
                                            "125% Est.Proj.EPS Growth%", "100% Est.Proj.EPS Growth%",
                                            "Weighted Avg High PE",      "Forecasted Avg PE",
                                            "Historical Avg PE"};
            // Gives codes 41 to 49. The last two, 48 and 49, are used again for the same two
            // averages in the zrdPart4Ba1 menu, so a code alone does not tell high from low.
            for (int k = 0; k < 9; ++k)
                highChoice(k, QString::fromLatin1(labels[k]), 41 + k);
            add(bottom, Text(172), 55);
            if (blnCircled)
                add(bottom, assistant, 35);
            add(bottom, explain, 0);
            break;
        }
        case zrdPart3Projected: {
            // The kind in use falls back to one that has earnings.
            const bool estimate = mdlAnalysis::ProjectedEPS(data, 1) > 0;
            const bool quarters = mdlAnalysis::ProjectedEPS(data, 0) > 0;
            // The order of these two tests matters: with neither estimate nor quarters, kind 1
            // first becomes 0 and then 2. Reversed, it would stop at 0, which has no earnings.
            // Kind 2 is the last resort and is not tested.
            if (!estimate && data.enumEPSType == 1)
                data.enumEPSType = 0;
            if (!quarters && data.enumEPSType == 0)
                data.enumEPSType = 2;
            AddMenuCaption(Text(175), sub1);
            if (data.blnShowFYNProjEPS)
                add(sub1Items, Text(176), 23, data.enumEPSType == 0, quarters);
            add(sub1Items, Text(177), 24, data.enumEPSType == 1, estimate);
            add(sub1Items, Text(178), 25, data.enumEPSType == 2);
            // Tested after the fallback above, so the lead periods also appear when the kind has
            // just moved to 2.
            if (data.enumEPSType != 0) {
                AddMenuCaption(Text(179), sub2);
                const QString unit = u' ' + Text(180);
                // Periods 1 to 8 take codes 26 to 33; n = 3 gives code 28 and a plural unit.
                for (int n = 1; n <= 8; ++n)
                    add(sub2Items, QString::number(n) + unit + (n > 1 ? QStringLiteral("s") : QString()), 25 + n,
                        data.intLeadPeriod == n);
            }
            add(bottom, explain, 0);
            break;
        }
        case zrdPart4Ba1: {
            static const char *labels[4] = {"5Yr Avg Low PE", "Avg Low PE (all years)", "Forecasted Low PE",
                                            "Weighted Avg Low PE"};
            for (int k = 0; k < 4; ++k)
                lowChoice(k, QString::fromLatin1(labels[k]), 50 + k);
            lowChoice(4, QStringLiteral("Forecasted Avg PE"), 48);
            lowChoice(5, QStringLiteral("Historical Avg PE"), 49);
            add(bottom, Text(172), 55);
            if (blnCircled)
                add(bottom, assistant, 35);
            add(bottom, explain, 0);
            break;
        }
        default: // zrdPart4A2
            add(bottom, Text(172), 11);
            add(bottom, QStringLiteral("Preferred Procedure"), 40);
            add(bottom, explain, 0);
            break;
        }
        return;
    }

    // True while a block has been added that still needs a line after it. Whoever adds the line
    // clears the flag, which prevents two lines in a row.
    bool separator = false;
    if (full && !greyed) {
        add(top, Text(166), 10, data.blnPart3Extras);
        add(top, Text(167), 34, data.blnFraction);
        separator = true;
    }
    const bool trendItem = enumObject >= zrdPart2TrendA && enumObject <= zrdPart2TrendC;
    // Trend items must stay out of this block because their words go into sub2, the same submenu
    // the averaging methods would fill.
    if (!trendItem && enumObject != zrdPart3Projected && enumObject != zrdPart4Be && !greyed) {
        if (separator) {
            addSeparator(top);
            separator = false;
        }
        if (full) {
            AddMenuCaption(Text(169), sub1);
            add(sub1Items, QStringLiteral("33/33/33"), 12, data.enumZoneOption == 0);
            add(sub1Items, QStringLiteral("25/50/25"), 13, data.enumZoneOption == 1);
            separator = true;
            if (data.enumPlatform == 1) {
                AddMenuCaption(Text(170), sub2);
                add(sub2Items, Text(163), 8, data.enumAverageMethod == 0);
                add(sub2Items, Text(171), 9, data.enumAverageMethod == 1);
            }
        }
    }
    if (!greyed) {
        switch (enumObject) {
        case zrdPart2TrendA:
        case zrdPart2TrendB:
        case zrdPart2TrendC: {
            if (separator) {
                addSeparator(top);
                separator = false;
            }
            // Each trend row has its own stored word; row C is the remaining case, since the
            // labels above admit three items.
            const QString stored = enumObject == zrdPart2TrendA   ? data.strTrendPTI
                                   : enumObject == zrdPart2TrendB ? data.strTrendROE
                                                                  : data.strTrendDbtEq;
            AddMenuCaption(Text(172), sub2);
            // Pairs of string id and command code, in the order shown. The codes are the 2 to 5
            // that TrendWordText takes, so a change here must be matched there. An empty stored
            // word marks no entry.
            for (const auto &[id, code] : {std::pair{221, 5}, {223, 2}, {222, 3}, {173, 4}})
                add(sub2Items, Text(id), code,
                    !stored.isEmpty() && stored.compare(Text(id), Qt::CaseInsensitive) == 0);
            add(bottom, Text(174), 6);
            separator = true;
            break;
        }
        // zrdPart4A1, zrdPart4A2 and zrdPart4Ba1 arrive here outside full mode only, as full mode
        // has already returned for them.
        case zrdPart3PrLoAvg: case zrdPart3PEHiAvg: case zrdPart3PELoAvg: case zrdPart3PayoutAvg:
        case zrdPart4A1: case zrdPart4A2: case zrdPart4A3: case zrdPart4Ba1: case zrdPart4Ba2:
        case zrdPart4Bb: case zrdPart4Bc:
            if (separator) {
                addSeparator(bottom);
                separator = false;
            }
            add(bottom, Text(172), 11);
            add(bottom, Text(174), 6);
            separator = true;
            break;
        case zrdPart4Be:
            if (separator) {
                addSeparator(top);
                separator = false;
            }
            // The shorter form of the low-price menu, reached outside full mode: the candidates
            // move into a submenu and number 7 is not offered.
            AddMenuCaption(Text(181), sub2);
            for (int k = 0; k < 4; ++k)
                candidate(sub2Items, k, 14 + k);
            if (!data.blnSimpleLowPrice) {
                candidate(sub2Items, 4, 18);
                candidate(sub2Items, 5, 19);
                candidate(sub2Items, 6, 20);
            }
            add(bottom, Text(172), 11);
            add(bottom, Text(174), 6);
            separator = true;
            break;
        default: break;
        }
    }
    // Sets the closing entries apart from whatever came before; a greyed item has added nothing,
    // so its menu begins without a line.
    if (separator)
        addSeparator(bottom);
    if (blnCircled)
        add(bottom, assistant, 35);
    add(bottom, explain, 0);
}
