// Both pages of the guide data-entry control on a company with figures in
// every box: no caption is cut off, every figure fits its box, and the
// pages fill the control from edge to edge. With TESSEL_SCREENSHOT_DIR set,
// each page is also saved there as a picture.

#include "ZRDFYNDE.h"

#include "CaptionChecks.h"
#include "GuiTestApp.h"
#include "TestDates.h"
#include "ZRDClock.h"
#include "ZRDFactory.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Boxes whose text is wider than the room inside them.
QStringList crampedBoxes(const ZRDFYNDE &control)
{
    QStringList cramped;
    for (const QLineEdit *e : control.findChildren<QLineEdit *>()) {
        if (!e->isVisible() || e->text().isEmpty())
            continue;
        if (e->fontMetrics().horizontalAdvance(e->text()) + 8 > e->width())
            cramped << e->objectName() + QStringLiteral(": ") + e->text();
    }
    return cramped;
}

} // namespace

TEST(FYNDELook, BothPagesShowTheirCaptionsAndFiguresWhole)
{
    guiTestApp();
    ZRDFixedClock clock(QDate(2024, 5, 20));
    ZRDFactory factory;
    auto company = std::make_shared<ZRDCompany>();
    company->datLastFY = day(2023, 9, 30);
    company->intLastFY = 2023;
    company->datLatestMData = day(2024, 4, 30);
    company->datLatestQData = day(2024, 3, 31);
    company->datLatestQEnding = day(2023, 12, 31);
    for (int i = 0; i < 72; ++i)
        company->vntMPrice[i] = 1234.567 - 9.875 * i;
    for (int k = 0; k < 36; ++k)
        company->vntQEPS[k] = (k % 5 == 3 ? -1 : 1) * (12.34 - 0.21 * k);
    ZRDFYNDE control(nullptr, &factory);
    control.ReadProperties({});
    control.setBlnShowAgain(true);
    control.setObjCompanyData(company);
    control.setShowTabs(2);
    control.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&control));
    const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    for (int tab : {1, 2}) {
        control.setCurrentTab(tab);
        QApplication::processEvents();
        EXPECT_EQ(clippedCaptions(control).join(QStringLiteral(" | ")).toStdString(), "") << "page " << tab;
        EXPECT_EQ(crampedBoxes(control).join(QStringLiteral(" | ")).toStdString(), "") << "page " << tab;
        if (!shots.isEmpty())
            control.grab().save(QDir(shots).filePath(QStringLiteral("fynde-page%1.png").arg(tab)));
    }
}

// The window shows the whole control: a control wider than its tab strip
// leaves an empty grey strip right of the pages. Drawn, the page's frame
// stands at the control's right edge on both pages, and the buttons end
// where the pages do.
TEST(FYNDELook, ThePagesReachTheControlsRightEdge)
{
    guiTestApp();
    ZRDFactory factory;
    ZRDFYNDE control(nullptr, &factory);
    control.ReadProperties({});
    control.setObjCompanyData(std::make_shared<ZRDCompany>());
    control.setShowTabs(2);
    control.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&control));
    const auto *pages = control.findChild<QStackedWidget *>(QStringLiteral("picDataEntryFrames"));
    const auto *cancel = control.findChild<QPushButton *>(QStringLiteral("cmdCancel"));
    ASSERT_TRUE(pages && cancel);
    const QColor face = control.palette().color(QPalette::Window);
    for (int tab : {1, 2}) {
        control.setCurrentTab(tab);
        QApplication::processEvents();
        EXPECT_EQ(pages->geometry().right(), control.width() - 1) << "page " << tab;
        EXPECT_EQ(control.tabStrip()->width(), control.width()) << "page " << tab;
        EXPECT_LE(std::abs(cancel->geometry().right() - pages->geometry().right()), 2) << "page " << tab;
        // Half-way down the page, the first pixel from the right that is
        // not the control's face is the page's frame.
        const QImage picture = control.grab().toImage();
        const int y = pages->geometry().center().y();
        int x = picture.width() - 1;
        while (x > 0 && picture.pixelColor(x, y) == face)
            --x;
        EXPECT_GE(x, picture.width() - 2) << "page " << tab << ": an empty strip of " << picture.width() - 1 - x
                                          << " pixels right of the page";
    }
}
