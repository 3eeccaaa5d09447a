#pragma once

// Whose the graph's projection lines are. A projection line whose growth
// rate is 0 is not the study's: the graph places it anew from the latest
// figures each time it draws (a new study, a moved fiscal year), so the
// heights its record still holds (ZRDJGraph's sngEPSProjY1 and Y2, the
// ends of an earlier placing) are no judgement and nobody reads them as
// one. A rate once chosen, on the graph or by the analysis, keeps the line.

#include "ZRDCompany.h"

namespace ProjectionLines {

// The stored EPS projection line (its start the study's current EPS, its
// end the projected EPS) is the study's.
inline bool EPSLineKept(const ZRDCompany &company)
{
    return company.sngEPSProjGrRate != 0;
}

// Neither line is the study's: the graph opens with the computer's
// projection of both.
inline bool BothPlacedAnew(const ZRDCompany &company)
{
    return company.sngEPSProjGrRate == 0 && company.sngRevProjGrRate == 0;
}

} // namespace ProjectionLines
