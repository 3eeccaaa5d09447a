// The walk of an experienced user's month at the keyboard: the program
// started as on a fresh machine, a company opened with Tab and Enter, and
// the roads where typed work, a refused figure, an exchange file's first
// graph, a scrolled report, a first save, a visit of the analysis data
// entry, a quarter's EPS typed in one data entry and read in another, a new
// fiscal year added and read in the analysis, the graph and the guide
// report, and in the preferred procedure, a comparison and a review report
// without the graph, a data file of the next year brought in over a study
// the user made and a year then added without its figures in every data
// entry that adds one, the guide moved on a year in its own data entry and
// read in its report and chart, a file name typed past the save window's
// file list, and a company saved under the name of another stored company
// went wrong for users, each taken as the user takes it.

#include "ProgramWalk.h"

#include "AccessKeysRoad.h"
#include "AnalysisVisitRoad.h"
#include "CancelKeysRoad.h"
#include "DataFileNewYearRoad.h"
#include "ExchangeFileGraphRoad.h"
#include "FirstSaveRoad.h"
#include "GuideYearRoad.h"
#include "NewYearReadersRoad.h"
#include "NewYearRoad.h"
#include "OpenByKeyboardRoad.h"
#include "PrefProcRefusalRoad.h"
#include "QuarterEPSRoad.h"
#include "ReviewScrollRoad.h"
#include "SaveFileNameRoad.h"
#include "SaveOverStoredRoad.h"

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
    walkCancelLettersKeepTheWork(walk);
    walkARefusedFigureInThePreferredProcedure(walk);
    walkAnExchangeFileGraphAtOnce(walk);
    walkTheSummaryReportScrolledBack(walk);
    // The review report of the scroll is still new and in front here.
    walkNewDocumentsNamedAtTheirFirstSave(walk);
    walkAVisitOfTheAnalysisDataEntry(walk);
    walkTheFourQuarterEPSThroughTheDataEntries(walk);
    walkANewYearIntoTheStudy(walk);
    walkANewYearReadWithoutTheGraph(walk);
    walkADataFileOfTheNextYearOverAStudy(walk);
    walkAYearAddedWithoutItsFigures(walk);
    walkTheGuideOnAYear(walk);
    walkAFileNameTypedPastTheFileList(walk);
    walkSaveOverAStoredCompany(walk);

    exitWithoutSaving(walk);
    printWalkLog(walk);
}
