// The walk of a user whose library was read-only for a run
// (ReadOnlyRunRoad.h): a read-only start and its end, then the side files a
// read-only run that did not end so leaves, the library writable again,
// and a save and a price update on it. File modes bind an ordinary user
// only: run as the super-user, the walk runs as one in a program of its
// own.

#include "ProgramWalk.h"

#include "OrdinaryUser.h"
#include "ReadOnlyRunRoad.h"

using namespace programWalk;

TEST(ProgramWalk, LibraryAReadOnlyRunLeft)
{
    if (!runsAsOrdinaryUser())
        return;
    ProgramWalk walk(ProgramWalk::Experienced);
    walkAReadOnlyRun(walk);
    if (::testing::Test::HasFatalFailure())
        return;
    leaveTheSideFilesOfAReadOnlyRun(walk);
    if (::testing::Test::HasFatalFailure())
        return;
    walkTheLibraryAReadOnlyRunLeft(walk);
    printWalkLog(walk);
}
