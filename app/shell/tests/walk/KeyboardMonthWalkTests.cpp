// The walk of an experienced user's month at the keyboard: the program
// started as on a fresh machine, a company opened with Tab and Enter, and
// the roads where typed work, a refused figure, an exchange file's first
// graph and a scrolled report went wrong for users, each taken as the user
// takes it.

#include "ProgramWalk.h"

#include "AccessKeysRoad.h"
#include "ExchangeFileGraphRoad.h"
#include "OpenByKeyboardRoad.h"
#include "PrefProcRefusalRoad.h"
#include "ReviewScrollRoad.h"

using namespace programWalk;

TEST(ProgramWalk, KeyboardMonth)
{
    ProgramWalk walk(ProgramWalk::Experienced);
    walk.setStep("start-up");
    walk.on(QStringLiteral("frmIntroduction"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("Begin")); });
    walk.on(QStringLiteral("frmTip"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("OK")); });
    ASSERT_EQ(walk.start(), mdlMarlow::StartResult::Running);

    walkOpenTheFirstCompanyWithTheKeys(walk);
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << "no company is open";

    walkAccessKeysKeepTypedWork(walk);
    walkARefusedFigureInThePreferredProcedure(walk);
    walkAnExchangeFileGraphAtOnce(walk);
    walkTheSummaryReportScrolledBack(walk);

    exitWithoutSaving(walk);
    printWalkLog(walk);
}
