// The walk of a user whose company library is damaged: the program started
// as on a fresh machine on a library that only the whole-file check finds
// damaged, a company changed and saved before the check's verdict, and
// the typed work kept in a data file after it (DamagedLibraryRoad.h), and
// a price update asked for on it (PriceUpdateRefusalRoad.h).

#include "ProgramWalk.h"

#include "DamagedLibraryRoad.h"
#include "PriceUpdateRefusalRoad.h"

using namespace programWalk;

TEST(ProgramWalk, DamagedLibrary)
{
    ProgramWalk walk(ProgramWalk::Experienced);
    damagedLibraryRoad::damageTheLibrary(walk);
    walk.setStep("start-up on a damaged library");
    walk.on(QStringLiteral("frmIntroduction"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("Begin")); });
    walk.on(QStringLiteral("frmTip"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("OK")); });
    ASSERT_EQ(walk.start(), mdlMarlow::StartResult::Running);

    QByteArray before;
    walkADamagedLibrary(walk, before);
    walkAPriceUpdateOnADamagedLibrary(walk);
    leaveADamagedLibrary(walk, before);
    printWalkLog(walk);
}
