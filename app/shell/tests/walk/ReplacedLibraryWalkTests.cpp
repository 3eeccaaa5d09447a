// The walk of a user who puts another library in the place of the one the
// program runs on (ReplacedLibraryRoad.h): a save before, the refusal of a
// save after with its data file, the end, and the next start on the
// library moved in.

#include "ProgramWalk.h"

#include "ReplacedLibraryRoad.h"

using namespace programWalk;

TEST(ProgramWalk, LibraryReplacedWhileOpen)
{
    ProgramWalk walk(ProgramWalk::Experienced);
    walkALibraryReplacedWhileOpen(walk);
    printWalkLog(walk);
}
