/*
 * Translates between an object's fixed number, its name and its pointer code, all by constant
 * lookup with no state kept between calls.
 */
#include "GraphControls.h"

#include <array>

namespace {

// Position is the enum value, so a new entry goes at the same place in both; a list left too short
// still compiles and ends in null pointers.
const std::array<const char *, GraphControlCount> names = {
    "picGraph",         "picHeader",     "lblRev",           "lblYear",         "lblEstRev",
    "lblEPS",           "lblEstEPS",     "lblCompRev",       "lblCompEPS",      "picQuarterInfo",
    "lblRevMax",        "lblEPSMax",     "lblProjRev",       "lblProjEPS",      "lnUserRev",
    "lblRevMarker",     "lnUserEPS",     "lblEPSMarker",     "lnUserProjEPS",   "lblProjEPSMarker",
    "lnUserProjRev",    "lblProjRevMarker", "imgLogo",       "lblBubble",       "picToolTip",
    "shpCircles",       "shpMarkSection",
};

} // namespace

QString graphControlName(int index)
{
    // Also catches the -1 that graphControlIndex gives for an unknown name.
    if (index < 0 || index >= GraphControlCount)
        return QString();
    return QString::fromLatin1(names[size_t(index)]);
}

int graphControlIndex(const QString &name)
{
    for (int i = 0; i < GraphControlCount; ++i)
        if (name == QLatin1String(names[size_t(i)]))
            return i;
    return -1;
}

int graphPointerPicture(int index)
{
    // Needs no range check: numbers outside the table fall to the default, as do the lines
    // themselves, such as gcLnUserRev (14).
    switch (index) {
    case gcLblRevMarker:
    case gcLblEPSMarker:
    case gcLblProjRevMarker:
    case gcLblProjEPSMarker:
    case gcLblRevMax:
    case gcLblEPSMax:
    case gcLblProjRev:
    case gcLblProjEPS: return 101;
    case gcLblYear: return 102;
    case gcLblEstRev:
    case gcLblEstEPS: return 103;
    default: return 0;
    }
}
