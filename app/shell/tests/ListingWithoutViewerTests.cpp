// The string listing the start page writes for the user to read, on a
// computer with no program for text files: it still reaches the user, in
// the program's own window, with what the desktop said beside it, and no
// message hides it.

#include "../../core/tests/DesktopWithoutViewers.h"

#include "GuiTestApp.h"
#include "MainPageView.h"
#include "TextFileWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(ListingWithoutViewer, TheStartPageShowsItsListingItself)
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
    QPointer<TextFileWindow> shown;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *text = qobject_cast<TextFileWindow *>(w); text && text->isVisible() && text->path() == listing)
                    shown = text;
            return shown || !told.isEmpty();
        },
        5000);
    QTest::qWait(50);
    EXPECT_EQ(told, QStringList());
    ASSERT_TRUE(shown) << "nothing shows the listing";
    EXPECT_TRUE(shown->note().contains(QLatin1String("The desktop said: xdg-open: no method available")))
        << qPrintable(shown->note());
    delete shown.data();
}
