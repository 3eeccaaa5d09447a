/*
 * Composes the explanatory text of a page item from numbered strings. setObjLocalizer keeps the
 * string table and prepares the openings and endings that many texts share; strToolTipText then
 * chooses among them by what the user may do on the item and puts them round the item's own line.
 * The table has to be set first, as the text is empty until then.
 */
#include "AnalysisObject.h"

#include "AnalysisStrings.h"

namespace {
const QString CR = QStringLiteral("\r");
} // namespace

void AnalysisObject::setObjLocalizer(std::function<QString(int)> loadString)
{
    // An empty function is not accepted as the first table. A later call leaves the stored table
    // alone but still goes on to the reload below.
    if (!m_loadString && loadString)
        m_loadString = std::move(loadString);
    if (!m_loadString)
        return;
    // These are copies taken at this moment; if the table starts to return other strings, they
    // stay as they are until the method is called again.
    m_head307 = text(307) + CR + CR;
    m_head312 = text(312) + CR + CR;
    m_head316 = text(316) + CR + CR;
    m_tail313 = text(313);
    m_tail317 = CR + text(317);
    m_greyed312 = text(397) + CR + CR;
    m_greyed316 = text(396) + CR + CR;
}

QString AnalysisObject::strToolTipText(int enumAverageMethod, ItemAccess access) const
{
    if (!m_loadString)
        return QString();
    const bool greyed = access == ItemAccess::Greyed;
    const QString &head316 = greyed ? m_greyed316 : m_head316;
    const QString &head312 = greyed ? m_greyed312 : m_head312;
    // A named empty string, because head307 below is a reference and needs an object that lives as
    // long as it does.
    const QString none;
    // This opening and the closing options line depend on the same access value, so both appear or
    // both are missing.
    const QString &head307 = access == ItemAccess::Open ? m_head307 : none;
    // A line that points to the menu's page options, where it offers them.
    const auto options = [&](int id) { return access == ItemAccess::Open ? CR + text(id) : QString(); };
    // A method other than 0 or 1 leaves the prefix empty instead of naming a wrong one.
    const QString p = enumAverageMethod == 0   ? text(163) + u' '
                      : enumAverageMethod == 1 ? text(171) + u' '
                                               : QString();
    // For zrdPart2TrendA this gives string 316 (396 when greyed), a blank line, string 315, and
    // string 317 on a line of its own.
    const auto framed = [&](const QString &middle) { return head316 + middle + m_tail317; };
    const int item = enumObject;
    switch (item) {
    case zrdPart2: return text(300);
    case zrdPart2HeaderA: return text(301) + text(302) + u' ' + AnalysisStrings::DivideSign + u' ' + text(303);
    case zrdPart2HeaderB: return text(304) + text(305) + AnalysisStrings::DivideSign + text(306);
    case zrdPart2HeaderC: return head307 + text(308) + AnalysisStrings::DivideSign + text(309) + CR + text(310) + options(311);
    case zrdPart2Strike: return head312 + m_tail313;
    case zrdPart2AvgA: return text(390);
    case zrdPart2AvgB: return text(391);
    case zrdPart2TrendA: return framed(text(315));
    case zrdPart2TrendB: return framed(text(318));
    case zrdPart2AvgC: return text(392);
    case zrdPart2TrendC: return framed(text(319));
    case zrdPart3: return text(320);
    case zrdPart3CurPrice: return text(389);
    case zrdPart3PrHi: return text(321);
    case zrdPart3PrLo: return head312 + text(322) + CR + m_tail313;
    case zrdPart3PrLoTot: return p + text(323);
    case zrdPart3PrLoAvg: return framed(p + text(324));
    case zrdPart3EPS: return text(325);
    case zrdPart3PEHi: return head312 + text(326) + AnalysisStrings::DivideSign + text(327) + CR + text(328) + CR + m_tail313;
    case zrdPart3PEHiTot: return p + text(329);
    case zrdPart3PEHiAvg: return framed(p + text(330));
    case zrdPart3PELo: return head312 + text(331) + AnalysisStrings::DivideSign + text(327) + CR + text(332) + CR + m_tail313;
    case zrdPart3PELoTot: return p + text(333);
    case zrdPart3PELoAvg: return framed(p + text(334));
    case zrdPart3DPS: return text(335);
    case zrdPart3Payout:
        return head312 + text(340) + AnalysisStrings::DivideSign + text(327) + QStringLiteral(" X 100") + CR + text(336) + CR
               + m_tail313;
    case zrdPart3PayoutTot: return p + text(337);
    case zrdPart3PayoutAvg: return framed(p + text(338));
    case zrdPart3HiYield: return text(339) + CR + CR + text(340) + AnalysisStrings::DivideSign + u' ' + text(331) + QStringLiteral("X 100");
    case zrdPart3AvgPE: return text(341);
    case zrdPart3CurPE: return text(342);
    case zrdPart3Projected: return head307 + text(343) + options(344);
    case zrdPart4: return text(345);
    case zrdPart4A: return text(346);
    case zrdPart4A1:
    case zrdPart4A2:
    // Relies on the three items being consecutive: zrdPart4A2 is one past zrdPart4A1 and gets 348.
    case zrdPart4A3: return framed(text(347 + item - zrdPart4A1));
    case zrdPart4B: return text(350);
    case zrdPart4Ba1: return framed(text(351));
    case zrdPart4Ba2: return text(352);
    case zrdPart4Ba3: return text(353);
    case zrdPart4Bb:
    // The same offset rule: zrdPart4Bb gives 354 and zrdPart4Bc 355.
    case zrdPart4Bc: return framed(text(354 + item - zrdPart4Bb));
    case zrdPart4Bd: return text(356);
    case zrdPart4Be: return framed(text(357));
    case zrdPart4Cm: return head307 + text(371) + options(372);
    case zrdPart5C: return text(382) + CR + text(383);
    case zrdPart5Ca: return text(384);
    case zrdPart5Cb: return text(385);
    case zrdPart5Cc: return text(386) + CR + text(387);
    case zrd52WHigh: return text(393);
    case zrd52WLow: return text(394);
    case zrdDividend: return text(395);
    default: break;
    }
    // zrdPart4C is 45 and gives 358, zrdPart4Cl is 57 and gives 370. An item inserted into the
    // enumeration would shift these texts.
    if (item >= zrdPart4C && item <= zrdPart4Cl)
        return text(item + 313);
    // The offset is one higher because zrdPart4Cm, just before this range, uses two strings, 371
    // and 372. zrdPart4D, 59, therefore gives 373 and zrdPart5Ba, 67, gives 381.
    if (item >= zrdPart4D && item <= zrdPart5Ba)
        return text(item + 314);
    // The five single EPS items share the text of zrdPart3EPS.
    if (item >= zrdpart3epsa && item <= zrdPart3EPSe)
        return text(325);
    // Reached by zrdKDFAnalysis, the value enumObject starts with, and by numbers outside the
    // enumeration.
    return text(388);
}
