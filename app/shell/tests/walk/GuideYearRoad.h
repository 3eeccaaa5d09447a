#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): the
// portfolio guide moved on a year in its own data entry, and read back in
// its report and its chart.
//
// The library holds a study of last year whose guide rows of the five
// years from the year after it read 20.5 / 14.3 down to 19.3 / 13.5, with
// quarterly data to the latest quarter and prices to last month. The user
// opens it and reads the guide report (each row under its year) and the
// guide chart (its years, and last month's close in its own month). Then
// FYN > FYN Data, the Monthly Prices page, Add Year, Yes to "… and the guide
// moves on to the next fiscal year", OK. The report then shows every row of
// before under the same year, a row down, the new guide year empty on top;
// the chart's years go a year on with it and last month's close still
// stands in its own month under its own year. The same after Save and the
// company opened again. The company the walk had open is opened again
// afterwards. Offscreen the keys go to the widget with the focus; on a
// desktop they are the keyboard's.

#include "ProgramWalk.h"

#include "AnalysisView.h"
#include "FYNGraphDraw.h"
#include "FYNGraphView.h"
#include "GuideRules.h"
#include "NewYearRoad.h"
#include "ZRDJFYN.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <cmath>

namespace programWalk {

namespace guideYearRoad {

inline const QString companyName = QStringLiteral("Guide Year Figures");

// What the guide chart in front shows: its five years from the left, and
// the month and the year a price stands under, read from where the chart
// drew it.
struct ChartShown
{
    QStringList years;
    QDateTime month; // of the price's point
    int yearUnder = 0;
};

inline ChartShown guideChartShown(ProgramWalk &walk, double price)
{
    ChartShown shown;
    walk.pick("mnuViewFYNGraph");
    auto *view = dynamic_cast<FYNGraphView *>(walk.window().hostedView(ViewTypeConstants::vtFYNGraph));
    if (!view) {
        shown.years << QStringLiteral("<no guide chart>");
        return shown;
    }
    view->widget()->grab(); // drawn as the screen shows it
    const fyngraph::FYNGraphModel &model = view->model();
    for (int i = 0; i < 5; ++i)
        shown.years << QString::number(model.YearLabel(i));
    auto *chart = dynamic_cast<FYNGraphSection1 *>(view->section(fyngraph::csSection1));
    if (!chart || !(chart->chartWidth > 0))
        return shown;
    for (int item = fyngraph::cloPart1c71; item >= fyngraph::cloPart1c0; --item) {
        if (std::abs(model.value(item) - price) > 1e-6)
            continue;
        const auto area = view->drawState().state.GetDataObject(item);
        if (!area)
            break;
        const double x = area->objUpperLeft()->X + 75;
        // Months back from the chart's right edge, which closes the year
        // after the guide's newest one; twelve columns a year.
        const int back = int(std::lround((chart->chartLeft + chart->chartWidth - x) * 60 / chart->chartWidth));
        shown.month = GuideRules::MonthEndAfter(model.guideYearEnd(), 12 - back);
        const int column = 4 - back / 12;
        if (column >= 0 && column < 5)
            shown.yearUnder = shown.years[column].toInt();
        break;
    }
    return shown;
}

inline void addTheGuidesYear(ProgramWalk &walk, QWidget *window)
{
    auto *tabs = window->findChild<QTabBar *>(QStringLiteral("tbDataEntry"));
    int prices = -1;
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        if (tabs->tabText(i).remove(u'&') == QLatin1String("Monthly Prices"))
            prices = i;
    }
    if (prices < 0) {
        ADD_FAILURE() << walk.step() << ": no Monthly Prices page";
        walk.leaveWithEscape(window);
        return;
    }
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(prices).center());
    settleKeys();
    auto *add = window->findChild<QPushButton *>(QStringLiteral("cmdAddYear"));
    if (!add || !add->isVisible()) {
        ADD_FAILURE() << walk.step() << ": no Add Year on the price page";
        walk.leaveWithEscape(window);
        return;
    }
    walk.click(window, add->text().remove(u'&'));
    settleKeys();
    walk.screenshot(window, QStringLiteral("frmDEFYN-year-added"));
    walk.click(window, QStringLiteral("OK"));
    (void)QTest::qWaitFor([window] { return !window->isVisible(); }, 2000);
}

} // namespace guideYearRoad

inline void walkTheGuideOnAYear(ProgramWalk &walk)
{
    using namespace guideYearRoad;
    using newYearRoad::guideRowsShown;
    walk.setStep("the guide's Add Year: a study of last year with its guide rows");
    walk.clearActions();
    QStringList asked;
    walk.answerMessage = [&asked](const QString &text) {
        asked << text;
        if (text.startsWith(QStringLiteral("Add a new year?")))
            return QMessageBox::Yes;
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step() << ": no company is open";
    const QString before = walk.ctx().objCurrentCompany->strName;

    ZRDCompanyPtr study = studyCompany(companyName, QStringLiteral("GYRF"), 1.0);
    const int lastYear = study->intLastFY;
    study->intLatestFYNFY = lastYear + 1;
    study->vntJFYN->vntHiPE = {20.5, 20.2, 19.9, 19.6, 19.3};
    study->vntJFYN->vntLowPE = {14.3, 14.1, 13.9, 13.7, 13.5};
    // Last month's close, a figure of its own.
    const double lastClose = 61.25;
    study->vntMPrice[0] = lastClose;
    const QDate lastMonth = study->datLatestMData.date();
    ASSERT_TRUE(walk.ctx().objLoader) << walk.step();
    walk.ctx().objLoader->ComputeDefaults(*study);
    ASSERT_TRUE(walk.ctx().objLoader->Access_Update(*study)) << walk.step();
    openCompanyNamed(walk, companyName);

    const QStringList rowsBefore = guideRowsShown(walk);
    ASSERT_EQ(rowsBefore.size(), 5) << walk.step();
    EXPECT_EQ(rowsBefore.join(QStringLiteral(" | ")).toStdString(),
              QStringLiteral("%1 20.5 / 14.3 | %2 20.2 / 14.1 | %3 19.9 / 13.9 | %4 19.6 / 13.7 | %5 19.3 / 13.5")
                  .arg(lastYear + 1)
                  .arg(lastYear)
                  .arg(lastYear - 1)
                  .arg(lastYear - 2)
                  .arg(lastYear - 3)
                  .toStdString())
        << walk.step();
    const ChartShown chartBefore = guideChartShown(walk, lastClose);
    EXPECT_EQ(chartBefore.years.join(u' ').toStdString(),
              QStringLiteral("%1 %2 %3 %4 %5")
                  .arg(lastYear - 2)
                  .arg(lastYear - 1)
                  .arg(lastYear)
                  .arg(lastYear + 1)
                  .arg(lastYear + 2)
                  .toStdString())
        << walk.step();
    EXPECT_EQ(chartBefore.month.date(), lastMonth) << walk.step() << ": last month's close stands elsewhere";
    EXPECT_EQ(chartBefore.yearUnder, lastMonth.year()) << walk.step();

    walk.setStep("FYN > FYN Data: Monthly Prices, Add Year, Yes, OK");
    walk.clearActions();
    asked.clear();
    walk.on(QStringLiteral("frmFormIntro"), [&walk](QWidget *w) { walk.leaveWithEscape(w); });
    walk.on(QStringLiteral("frmDEFYN"), [&walk](QWidget *w) { addTheGuidesYear(walk, w); });
    walk.clearSeen();
    walk.window().listBar()->clickItem(3, 1);
    ProgramWalk::settle();
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmDEFYN"))) << walk.step() << ": no guide data entry";
    EXPECT_EQ(asked.size(), 1) << walk.step() << ": " << asked.join(u'|').toStdString();
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    EXPECT_EQ(walk.ctx().objCurrentCompany->intLatestFYNFY, lastYear + 2) << walk.step();
    EXPECT_EQ(walk.ctx().objCurrentCompany->intLastFY, lastYear) << walk.step();
    EXPECT_TRUE(walk.ctx().blnCompanyDirty) << walk.step();

    // Each row under its own year: the rows of before, a year down, and the
    // new guide year on top, empty; the chart's years a year on, and last
    // month's close where it stood.
    const auto expectEachRowUnderItsYear = [&] {
        const QStringList rows = guideRowsShown(walk);
        ASSERT_EQ(rows.size(), 5) << walk.step() << ": " << rows.join(u'|').toStdString();
        EXPECT_EQ(rows.mid(1).join(QStringLiteral(" | ")).toStdString(),
                  rowsBefore.mid(0, 4).join(QStringLiteral(" | ")).toStdString())
            << walk.step() << ": the guide report's rows, the new guide year's first: "
            << rows.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(rows[0].toStdString(), QStringLiteral("%1 0.0 / 0.0").arg(lastYear + 2).toStdString())
            << walk.step();
        const ChartShown chart = guideChartShown(walk, lastClose);
        EXPECT_EQ(chart.years.join(u' ').toStdString(),
                  QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(lastYear - 1)
                      .arg(lastYear)
                      .arg(lastYear + 1)
                      .arg(lastYear + 2)
                      .arg(lastYear + 3)
                      .toStdString())
            << walk.step() << ": the guide chart's years";
        EXPECT_EQ(chart.month.date(), lastMonth) << walk.step() << ": last month's close stands elsewhere";
        EXPECT_EQ(chart.yearUnder, lastMonth.year()) << walk.step() << ": last month's close under another year";
    };
    expectEachRowUnderItsYear();
    if (auto *view = walk.window().hostedView(ViewTypeConstants::vtFYNGraph))
        walk.screenshot(view->widget(), QStringLiteral("FYNGraph-guide-year-on"));
    walk.pick("mnuViewFYNReport");
    if (auto *view = walk.window().hostedView(ViewTypeConstants::vtFYNReport))
        walk.screenshot(view->widget(), QStringLiteral("FYNReport-guide-year-on"));

    saveAfterRoad(walk, "File > Save of the guide's new year");
    walk.answerMessage = [](const QString &text) {
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };

    walk.setStep("the guide's new year opened again");
    openCompanyNamed(walk, before);
    openCompanyNamed(walk, companyName);
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    EXPECT_EQ(walk.ctx().objCurrentCompany->intLatestFYNFY, lastYear + 2) << walk.step();
    expectEachRowUnderItsYear();

    // The analysis writes its averages into the row of its own year, the
    // year after the last fiscal year, and leaves the guide's new year as
    // it is.
    walk.setStep("the analysis in front, then the guide report");
    walk.pick("mnuViewKDFAnalysis");
    auto *analysis = dynamic_cast<AnalysisView *>(walk.window().hostedView(ViewTypeConstants::vtAnalysis));
    ASSERT_TRUE(analysis) << walk.step();
    analysis->widget()->grab();
    const AnalysisData &figures = analysis->data();
    ASSERT_GT(figures.sngAvgHighPE, 0) << walk.step();
    const QStringList rows = guideRowsShown(walk);
    ASSERT_EQ(rows.size(), 5) << walk.step();
    EXPECT_EQ(rows[0].toStdString(), QStringLiteral("%1 0.0 / 0.0").arg(lastYear + 2).toStdString()) << walk.step();
    EXPECT_EQ(rows[1].toStdString(), QStringLiteral("%1 %2 / %3")
                                         .arg(lastYear + 1)
                                         .arg(vb::format(figures.sngAvgHighPE, QStringLiteral("0.0")))
                                         .arg(vb::format(figures.sngAvgLowPE, QStringLiteral("0.0")))
                                         .toStdString())
        << walk.step() << ": the analysis' averages stand elsewhere: " << rows.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(rows.mid(2).join(QStringLiteral(" | ")).toStdString(),
              rowsBefore.mid(1, 3).join(QStringLiteral(" | ")).toStdString())
        << walk.step();

    walk.setStep("File > Open the company of the walk again");
    openCompanyNamed(walk, before);
    walk.answerMessage = {};
    walk.clearActions();
}

} // namespace programWalk
