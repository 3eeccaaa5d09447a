// A refused entry in every kind of data-entry window (RefusedEntryCases.h),
// offscreen.

#include "RefusedEntryCases.h"

TEST(RefusedEntryInEveryWindow, FocusComesBackToTheFieldShowingWhatIsStored)
{
    refusedEntry::checkEveryKind();
}

// A window manager that leaves the focus on no window once the message has
// closed: the window asks for the focus itself, and the keys still land in
// the refused field.
TEST(RefusedEntryInEveryWindow, TheWindowTakesTheFocusBackWhenTheWindowManagerDoesNot)
{
    refusedEntry::checkEveryKind(false);
}

// Another window takes the keyboard and gives it back while a field is
// typed into: the field keeps what it shows, its selection and its caret.
TEST(RefusedEntryInEveryWindow, AnotherWindowForAMomentLeavesTheFieldAsItWas)
{
    refusedEntry::checkWindowSwitchKeepsTheEntry();
}
