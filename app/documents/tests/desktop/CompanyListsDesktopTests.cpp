// The company lists of the open, New DOLM Report and save windows over a
// large library, as the screen shows them (at 1920 x 1080 and 1280 x 800):
// every column holds its longest text whole, measured by the list's font.
// Symbols of eight characters were cut to "S000…" in the open window, and
// the New DOLM Report window, whose first caption is long, cut its dates
// ("28 Dec 2(").

#include "../OpenSaveDialogFixture.h"

#include "CaptionChecks.h"
#include "DesktopChecks.h"
#include "NextModal.h"

#include <QTableView>

#include <gtest/gtest.h>

TEST(CompanyListsOnTheDesktop, EveryColumnHoldsItsLongestText)
{
    OpenSaveDialogFixture f;
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    ASSERT_TRUE(f.storeCompanies(10000)) << f.loader->database().errorDescription().toStdString();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char *window;
        qint32 kind;
        bool several;
    };
    for (const Case &c : {Case{"Open Company", 9, false}, Case{"New DOLM Report", 30, true},
                          Case{"Save Company", 10, false}}) {
        SCOPED_TRACE(c.window);
        QString cut;
        QRect box;
        onNextModal([&](QWidget *window) {
            waitOnDesktop([window] { return window->isActiveWindow(); });
            auto *grid = window->findChild<QTableView *>(QStringLiteral("lstSelection"));
            ASSERT_TRUE(grid);
            cut = columnsNotShownWhole(*grid).join(QStringLiteral("; "));
            box = window->frameGeometry();
            if (const QString dir = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR"); !dir.isEmpty())
                desktopPixels(screen).save(QStringLiteral("%1/company-list-%2-%3x%4.png")
                                               .arg(dir)
                                               .arg(c.kind)
                                               .arg(screen.width())
                                               .arg(screen.height()));
            window->close();
        });
        QVector<qint32> ids;
        QStringList files;
        ZRDCompany company;
        f.dialogs.ShowCompanyDialog(c.kind, c.several, QString(), c.several ? 50 : 0,
                                    c.kind == 10 ? &company : nullptr, ids, files, false);
        EXPECT_EQ(cut.toStdString(), "");
        EXPECT_TRUE(screen.contains(box)) << "the window leaves the screen";
    }
}
