// The string listing the start page writes for the user to read, on a
// computer with no program for text files: the user is told what could not
// be opened and why, as for every document of the program.

#include "../../core/tests/DesktopWithoutViewers.h"

#include "GuiTestApp.h"
#include "MainPageView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(ListingWithoutViewer, TheStartPageSaysWhatCouldNotBeOpened)
{
    guiTestApp();
    DesktopWithoutViewers desktop;
    QWidget window;
    auto *page = new MainPageView(&window);
    window.resize(800, 600);
    window.show();

    QStringList told;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&told] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible())
                continue;
            told << box->text();
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        }
    });
    answer.start();
    const QString listing = page->ListResourceItems(QStringLiteral("StartPageTexts.txt"));
    ASSERT_FALSE(listing.isEmpty());
    (void)QTest::qWaitFor([&] { return !told.isEmpty(); }, 5000);
    ASSERT_EQ(told.size(), 1) << "nothing said of the listing no program opened";
    EXPECT_TRUE(told[0].contains(listing)) << qPrintable(told[0]);
    EXPECT_TRUE(told[0].contains(QLatin1String("No program on this computer opens TXT files."))) << qPrintable(told[0]);
}
