#include "mdlKDFMiscCheckMark.h"

#include "TwipsSurface.h"

namespace mdlKDFMisc {

void DrawCheckMark(float, float, float, float, TwipsSurface &, qint32, qint32, int) {}

} // namespace mdlKDFMisc
