#pragma once

// The items of the analysis page that can be hit, circled, explained or
// pointed at, and AnalysisObject: the item under the pointer with the
// point where it was found and its explanatory text.

#include "ClickArea.h"

#include <QString>

#include <functional>

// One value per item of the page, consecutive from 0 (the published
// numbering the host's assistant and help topics use).
enum AnalysisObjectType : int {
    zrdPart2 = 0, zrdPart2HeaderA, zrdPart2HeaderB, zrdPart2HeaderC, zrdPart2Strike, zrdPart2AvgA, zrdPart2AvgB,
    zrdPart2TrendA, zrdPart2TrendB, zrdPart2AvgC, zrdPart2TrendC,
    zrdPart3 = 11, zrdPart3CurPrice, zrdPart3PrHi, zrdPart3PrLo, zrdPart3PrLoTot, zrdPart3PrLoAvg, zrdPart3EPS,
    zrdPart3PEHi, zrdPart3PEHiTot, zrdPart3PEHiAvg, zrdPart3PELo, zrdPart3PELoTot, zrdPart3PELoAvg, zrdPart3DPS,
    zrdPart3Payout, zrdPart3PayoutTot, zrdPart3PayoutAvg, zrdPart3HiYield, zrdPart3AvgPE, zrdPart3CurPE,
    zrdPart3Projected,
    zrdPart4 = 32, zrdPart4A, zrdPart4A1, zrdPart4A2, zrdPart4A3, zrdPart4B, zrdPart4Ba1, zrdPart4Ba2, zrdPart4Ba3,
    zrdPart4Bb, zrdPart4Bc, zrdPart4Bd, zrdPart4Be, zrdPart4C, zrdPart4Ca, zrdPart4Cb, zrdPart4Cc, zrdPart4Cd,
    zrdPart4Ce, zrdPart4Cf, zrdPart4Cg, zrdPart4Ch, zrdPart4Ci, zrdPart4Cj, zrdPart4Ck, zrdPart4Cl, zrdPart4Cm,
    zrdPart4D, zrdPart4Da, zrdPart4E, zrdPart4Ea,
    zrdPart5 = 63, zrdPart5A, zrdPart5Aa, zrdPart5B, zrdPart5Ba, zrdPart5C, zrdPart5Ca, zrdPart5Cb, zrdPart5Cc,
    zrd52WHigh = 72, zrd52WLow, zrdDividend, zrdKDFAnalysis, zrdpart3epsa, zrdPart3EPSb, zrdPart3EPSc,
    zrdPart3EPSd, zrdPart3EPSe,
};

// What the user can do on an item where it stands, so that its explanation
// promises only that: everything; everything but the page options, which
// the pop-up menu offers an experienced user only; or nothing yet, while
// the guided study has not come to the item's part of the page (greyed).
enum class ItemAccess { Open, NoPageOptions, Greyed };

class AnalysisObject
{
public:
    // The string table the texts come from ("" for an id it lacks). The
    // first table set stays; every later set reloads the cached parts.
    void setObjLocalizer(std::function<QString(int)> loadString);

    // The explanatory text of enumObject; the averaging method (0 simple, 1
    // weighted) prefixes the totals and averages of Part 3. Empty without a
    // string table. A greyed item's text tells how to get to it (396, 397)
    // where an open one says what a click does (316, 312); "Right-click for
    // options." (307) is left out where the menu offers none.
    QString strToolTipText(int enumAverageMethod, ItemAccess access = ItemAccess::Open) const;

    int enumObject = zrdKDFAnalysis;
    Point objLocation;

private:
    QString text(int id) const { return m_loadString ? m_loadString(id) : QString(); }
    std::function<QString(int)> m_loadString;
    QString m_head307, m_head312, m_head316, m_tail313, m_tail317, m_greyed312, m_greyed316;
};
