// The string listing each data-entry control writes for the user to read,
// on a computer with no program for text files: the window it was asked in
// says what could not be opened and why, as every document of the program
// does.

#include "../../core/tests/DesktopWithoutViewers.h"
#include "RefusedEntryCases.h"

#include "ZRDAnalysisDE.h"
#include "ZRDCheckListDE.h"
#include "ZRDDOLMDE.h"
#include "ZRDFYNDE.h"
#include "ZRDGraphDE.h"
#include "frmDEAnalysis.h"
#include "frmDECheckList.h"
#include "frmDEDOLM.h"
#include "frmDEFYN.h"
#include "frmDEGraph.h"

#include <QTest>

namespace {

// The listing the window's control writes and opens; "" when the window is
// none of these.
QString listStrings(QDialog &window)
{
    if (auto *w = qobject_cast<frmDECheckList *>(&window))
        return w->control()->ListResourceItems();
    if (auto *w = qobject_cast<frmDEGraph *>(&window))
        return w->control()->ListResourceItems();
    if (auto *w = qobject_cast<frmDEAnalysis *>(&window))
        return w->control()->ListResourceItems();
    if (auto *w = qobject_cast<frmDEFYN *>(&window))
        return w->control()->ListResourceItems();
    if (auto *w = qobject_cast<frmDEDOLM *>(&window))
        return w->control()->ListResourceItems();
    return QString();
}

} // namespace

TEST(ListingWithoutViewer, EveryDataEntryWindowSaysWhatCouldNotBeOpened)
{
    DesktopWithoutViewers desktop;
    for (int kind : {2, 3, 4, 22, 25}) {
        SCOPED_TRACE(kind);
        DataEntryModuleFixture f;
        f.company = studyWithQuarters();
        QString listing;
        QStringList told;
        bool toldOverTheWindow = false;
        refusedEntry::whenActive([&](QDialog &window) {
            refusedEntry::MessageAnswerer answerer;
            listing = listStrings(window);
            (void)QTest::qWaitFor([&] { return !answerer.texts.isEmpty(); }, 5000);
            told = answerer.texts;
            toldOverTheWindow = window.isVisible();
        });
        bool dirty = false;
        f.module.ShowDataEntryWindow(1, kind, dirty, f.company, -1);
        ASSERT_FALSE(listing.isEmpty()) << "no listing written";
        ASSERT_EQ(told.size(), 1) << "nothing said of the listing no program opened";
        EXPECT_TRUE(told[0].contains(listing)) << qPrintable(told[0]);
        EXPECT_TRUE(told[0].contains(QLatin1String("No program on this computer opens TXT files.")))
            << qPrintable(told[0]);
        EXPECT_TRUE(toldOverTheWindow);
    }
}
