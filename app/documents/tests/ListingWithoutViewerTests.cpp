// The string listing each data-entry control writes for the user to read,
// on a computer with no program for text files: it still reaches the user,
// in the program's own window over the window it was asked in, with what
// the desktop said beside it, and no message hides it.

#include "../../core/tests/DesktopWithoutViewers.h"
#include "RefusedEntryCases.h"

#include "ModalOwner.h"
#include "TextFileWindow.h"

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

// The program's own window that shows the listing, if one is up.
TextFileWindow *shownListing(const QString &listing)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<TextFileWindow *>(w); window && window->isVisible() && window->path() == listing)
            return window;
    return nullptr;
}

} // namespace

TEST(ListingWithoutViewer, EveryDataEntryWindowShowsItsListingItself)
{
    DesktopWithoutViewers desktop;
    for (int kind : {2, 3, 4, 22, 25}) {
        SCOPED_TRACE(kind);
        DataEntryModuleFixture f;
        f.company = studyWithQuarters();
        QString listing;
        QStringList told;
        QString note;
        bool shown = false;
        bool shownOverTheWindow = false;
        refusedEntry::whenActive([&](QDialog &window) {
            refusedEntry::MessageAnswerer answerer;
            listing = listStrings(window);
            TextFileWindow *text = nullptr;
            (void)QTest::qWaitFor([&] { return (text = shownListing(listing)) || !answerer.texts.isEmpty(); }, 5000);
            QTest::qWait(50);
            told = answerer.texts;
            shown = text;
            if (text) {
                note = text->note();
                shownOverTheWindow = window.isVisible() && standsOver(text) == &window;
                text->close();
            }
        });
        bool dirty = false;
        f.module.ShowDataEntryWindow(1, kind, dirty, f.company, -1);
        ASSERT_FALSE(listing.isEmpty()) << "no listing written";
        EXPECT_EQ(told, QStringList());
        ASSERT_TRUE(shown) << "nothing shows the listing";
        EXPECT_TRUE(note.contains(QLatin1String("The desktop said: xdg-open: no method available"))) << qPrintable(note);
        EXPECT_TRUE(shownOverTheWindow);
    }
}
