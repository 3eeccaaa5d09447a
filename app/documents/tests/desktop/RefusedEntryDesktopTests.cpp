// A refused entry in every kind of data-entry window (RefusedEntryCases.h),
// typed with real keys on a desktop whose window manager activates the
// window again only once the message has closed.

#include "../RefusedEntryCases.h"

TEST(RefusedEntryOnTheDesktop, FocusComesBackToTheFieldShowingWhatIsStored)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    refusedEntry::checkEveryKind();
}

TEST(RefusedEntryOnTheDesktop, AnotherWindowForAMomentLeavesTheFieldAsItWas)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    refusedEntry::checkWindowSwitchKeepsTheEntry();
}
