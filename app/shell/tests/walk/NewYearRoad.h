#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): a new
// fiscal year added and read back in every view that works from the years.
//
// The library holds a study of last year: its graph's projections placed
// (their rates and lines as a saved study keeps them, the EPS projection
// starting from last year's EPS of $2.10), and the portfolio guide's P/E
// rows of the five years from the year after it (the analysis writes its
// averages into the newest as it is left, the report shows the others as
// stored: 20.2 / 14.1 for last year, down to 19.6 / 13.7). The user opens
// it, reads the analysis and the guide report, puts the analysis in front
// again, opens the full data entry with View > Data Entry, adds a new year
// on its yearly page (the question answered Yes), types the new year's row
// (sales 2,650, EPS 2.86 and the rest), gives OK and saves. The company is
// opened again. The analysis' part 4B then multiplies by a Present EPS of
// $2.86, the four quarters to the latest one (which sum to the new year's
// EPS), not by last year's start; the saved study keeps no projection rate
// taken from the old lines, so the graph places both projections anew from
// the new year ($2.86 and $2,650 M); and the guide report shows each row it
// showed before under the same year, a row down, with the new year on top.
// The company the walk had open is opened again afterwards. Offscreen the
// keys go to the widget with the focus; on a desktop they are the
// keyboard's.

#include "ProgramWalk.h"

#include "AnalysisView.h"
#include "FYNReportView.h"
#include "RecordingSurface.h"
#include "VB.h"
#include "ZRDGraph.h"
#include "ZRDJFYN.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace programWalk {

namespace newYearRoad {

inline const QString companyName = QStringLiteral("New Year Figures");

// The figure part 4B of the analysis in front multiplies the average low
// P/E by, as the page draws it: the text after "X Present EPS".
inline QString presentEPSShown(ProgramWalk &walk)
{
    walk.pick("mnuViewKDFAnalysis");
    auto *view = dynamic_cast<AnalysisView *>(walk.window().hostedView(ViewTypeConstants::vtAnalysis));
    if (!view)
        return QStringLiteral("<no analysis>");
    view->widget()->grab(); // drawn as the screen shows it
    // The page drawn again from the record the view holds, onto a surface
    // that keeps every text.
    AnalysisData shown = view->data();
    AnalysisPage page(shown);
    RecordingSurface surface(QSizeF(1200, 4000), 96);
    page.SetupPageFonts(18000, 9000, 1, surface, 19200);
    surface.Scale(0, 0, 7.6, surface.ScaleHeight());
    page.DrawAnalysisPage(false, surface);
    const QStringList texts = surface.texts();
    const qsizetype at = texts.indexOf(QStringLiteral("X Present EPS"));
    for (qsizetype i = at + 1; at >= 0 && i < texts.size() && i < at + 6; ++i) {
        if (texts[i].startsWith(u'$'))
            return texts[i];
    }
    return QStringLiteral("<no Present EPS among %1>").arg(texts.mid(at, 6).join(u'|'));
}

// The guide report's P/E rows as it shows them: "year high / low", the
// newest year first.
inline QStringList guideRowsShown(ProgramWalk &walk)
{
    walk.pick("mnuViewFYNReport");
    auto *view = dynamic_cast<FYNReportView *>(walk.window().hostedView(ViewTypeConstants::vtFYNReport));
    if (!view)
        return {QStringLiteral("<no guide report>")};
    view->widget()->grab();
    const fynreport::FYNReportModel &model = view->model();
    QStringList rows;
    for (int k = 0; k < 5; ++k)
        rows << QStringLiteral("%1 %2 / %3")
                    .arg(int(model.number(fynreport::cloPart1a4 - k)))
                    .arg(vb::format(model.number(fynreport::clopart1b4 - k), QStringLiteral("0.0")))
                    .arg(vb::format(model.number(fynreport::cloPart1c4 - k), QStringLiteral("0.0")));
    return rows;
}

inline void typeTheNewYear(ProgramWalk &walk, QWidget *window)
{
    auto *tabs = window->findChild<QTabBar *>(QStringLiteral("tbsDataEntry"));
    if (!tabs) {
        ADD_FAILURE() << walk.step() << ": no tab strip";
        walk.leaveWithEscape(window);
        return;
    }
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    settleKeys();
    auto *add = window->findChild<QPushButton *>(QStringLiteral("cmdAddYear"));
    if (!add || !add->isVisible()) {
        ADD_FAILURE() << walk.step() << ": no Add New Year on the yearly page";
        walk.leaveWithEscape(window);
        return;
    }
    walk.click(window, add->text().remove(u'&'));
    // The window has the keyboard again once the question is gone.
    settleKeys();
    if (QApplication::activeWindow() != window->window())
        window->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); }, 2000))
        << walk.step() << ": the data entry is not active after the question";
    // The newest year's row, 9 in each column.
    const std::pair<const char *, const char *> row[] = {
        {"txtSales9", "2650"}, {"txtYNetInc9", "343.2"}, {"txtYEPS9", "2.86"}, {"txtDiv9", "0.86"},
        {"txtHigh9", "70"},    {"txtLow9", "44"},        {"txtCSO9", "120"},
    };
    for (const auto &[name, figure] : row) {
        auto *box = window->findChild<QLineEdit *>(QLatin1String(name));
        if (!box || !box->isVisible()) {
            ADD_FAILURE() << walk.step() << ": no box " << name;
            continue;
        }
        EXPECT_TRUE(box->text().isEmpty()) << walk.step() << ": the new year's " << name << " shows "
                                           << box->text().toStdString();
        ProgramWalk::typeInto(box, QLatin1String(figure));
    }
    walk.screenshot(window, QStringLiteral("frmDataEntry-new-year"));
    walk.click(window, QStringLiteral("OK"));
    (void)QTest::qWaitFor([window] { return !window->isVisible(); }, 2000);
}

} // namespace newYearRoad

inline void walkANewYearIntoTheStudy(ProgramWalk &walk)
{
    using namespace newYearRoad;
    walk.setStep("a new year: a study of last year with its guide rows");
    walk.clearActions();
    QStringList asked;
    walk.answerMessage = [&asked](const QString &text) {
        asked << text;
        if (text.startsWith(QStringLiteral("Adding a new year removes the data of the year")))
            return QMessageBox::Yes;
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step() << ": no company is open";
    const QString before = walk.ctx().objCurrentCompany->strName;

    ZRDCompanyPtr study = studyCompany(companyName, QStringLiteral("NEWY"), 1.0);
    // Four quarters to the latest one that make the new year's EPS.
    const double quarters[] = {0.74, 0.72, 0.71, 0.69};
    for (int k = 0; k < 4; ++k)
        study->vntQEPS[k] = quarters[k];
    const int lastYear = study->intLastFY;
    study->intLatestFYNFY = lastYear + 1;
    study->vntJFYN->vntHiPE = {20.5, 20.2, 19.9, 19.6, 19.3};
    study->vntJFYN->vntLowPE = {14.3, 14.1, 13.9, 13.7, 13.5};
    ASSERT_TRUE(walk.ctx().objLoader) << walk.step();
    walk.ctx().objLoader->ComputeDefaults(*study);
    study->sngCurDiv = study->sngCommDiv;
    ASSERT_NE(study->sngEPSProjGrRate, 0.0f) << walk.step() << ": the study's graph has no EPS rate";
    ASSERT_TRUE(walk.ctx().objLoader->Access_Update(*study)) << walk.step();
    openCompanyNamed(walk, companyName);
    EXPECT_EQ(presentEPSShown(walk).toStdString(), "$2.10") << walk.step() << ": last year's start";
    // The analysis writes its averages into the guide's newest row as it
    // is left; the report shows the rest as stored.
    const QStringList rowsBefore = guideRowsShown(walk);
    ASSERT_EQ(rowsBefore.size(), 5) << walk.step();
    EXPECT_EQ(rowsBefore[1].toStdString(), QStringLiteral("%1 20.2 / 14.1").arg(lastYear).toStdString())
        << walk.step() << ": " << rowsBefore.join(QStringLiteral(" | ")).toStdString();
    walk.pick("mnuViewKDFAnalysis");

    walk.setStep("company data entry: Add New Year, the new year's row typed, OK");
    walk.clearActions();
    asked.clear();
    walk.on(QStringLiteral("frmFormIntro"), [&walk](QWidget *w) { walk.leaveWithEscape(w); });
    walk.on(QStringLiteral("frmDataEntry"), [&walk](QWidget *w) { typeTheNewYear(walk, w); });
    walk.clearSeen();
    walk.pick("mnuViewDataEntry");
    ProgramWalk::settle();
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmDataEntry"))) << walk.step() << ": no data-entry window";
    EXPECT_EQ(asked.size(), 1) << walk.step() << ": " << asked.join(u'|').toStdString();
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    EXPECT_EQ(walk.ctx().objCurrentCompany->intLastFY, lastYear + 1) << walk.step();
    EXPECT_TRUE(walk.ctx().blnCompanyDirty) << walk.step();


    saveAfterRoad(walk, "File > Save of the new year");
    walk.answerMessage = [](const QString &text) {
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };

    walk.setStep("the new year's study opened again");
    openCompanyNamed(walk, before);
    openCompanyNamed(walk, companyName);
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    {
        const ZRDCompany &saved = *walk.ctx().objCurrentCompany;
        EXPECT_EQ(saved.intLastFY, lastYear + 1) << walk.step();
        EXPECT_FLOAT_EQ(float(saved.vntYEPS.value(0)), 2.86f) << walk.step();
        EXPECT_EQ(saved.sngEPSProjGrRate, 0.0f) << walk.step() << ": an EPS rate from the old lines was saved";
        EXPECT_EQ(saved.sngRevProjGrRate, 0.0f) << walk.step();
        EXPECT_EQ(saved.intLatestFYNFY, lastYear + 2) << walk.step();
    }

    walk.setStep("the new year in the analysis, the graph and the guide report");
    EXPECT_EQ(presentEPSShown(walk).toStdString(), "$2.86") << walk.step() << ": part 4B's Present EPS";
    walk.pick("mnuViewKDFraph");
    ProgramWalk::settle();
    if (auto *graph = dynamic_cast<ZRDGraph *>(walk.window().hostedView(ViewTypeConstants::vtGraph)->widget())) {
        graph->grab();
        const GraphScreen &shown = graph->controller().screen;
        EXPECT_EQ(shown.eps.startValue.caption.trimmed().toStdString(), "$2.86")
            << walk.step() << ": the graph's EPS projection starts elsewhere";
        EXPECT_EQ(shown.sales.startValue.caption.trimmed().toStdString(), "$2,650 M") << walk.step();
    } else {
        ADD_FAILURE() << walk.step() << ": no graph";
    }
    // Each row under its own year: the rows of before, a year down, and a
    // new year on top.
    const QStringList rows = guideRowsShown(walk);
    ASSERT_EQ(rows.size(), 5) << walk.step() << ": " << rows.join(u'|').toStdString();
    EXPECT_EQ(rows.mid(1).join(QStringLiteral(" | ")).toStdString(),
              rowsBefore.mid(0, 4).join(QStringLiteral(" | ")).toStdString())
        << walk.step() << ": the guide report's rows, the new year's first: "
        << rows.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(rows[0].startsWith(QString::number(lastYear + 2))) << walk.step();

    walk.setStep("File > Open the company of the walk again");
    openCompanyNamed(walk, before);
    walk.answerMessage = {};
    walk.clearActions();
}

} // namespace programWalk
