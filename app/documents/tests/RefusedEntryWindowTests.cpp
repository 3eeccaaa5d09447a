// A refused entry in every kind of data-entry window (RefusedEntryCases.h),
// offscreen.

#include "RefusedEntryCases.h"

TEST(RefusedEntryInEveryWindow, FocusComesBackToTheFieldShowingWhatIsStored)
{
    refusedEntry::checkEveryKind();
}
