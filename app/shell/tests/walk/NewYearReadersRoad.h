#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): a new
// fiscal year added and read where the study's current EPS and sales are
// read without the graph.
//
// The library holds a study of last year whose graph placed both
// projections (EPS from last year's $2.10, sales from $2,400 M), their rates
// set. The user opens it with the check list in front (a view that writes
// no projection back), adds a new year in the full data entry, types its row
// (sales 2,650, EPS 2.86), gives OK and saves, and without showing the
// graph reads the study where it is read apart from the graph: the
// preferred procedure's start sales and start EPS, a new comparison's line
// 8 (the EPS of the next five years from the start, at the rate the graph
// will draw: 11.2 %, fitted anew with the new year) and a new review
// report's estimated EPS (the current EPS, a year on at that rate) with the
// lead P/E drawn from it. Each starts from the new year, where the graph
// will place both lines, as the analysis' Present EPS does; none from the
// old year's placing the study still holds, nor at the rate of 0 the year
// move left. The company the walk had open is opened again afterwards.

#include "NewYearRoad.h"

#include "ComparisonView.h"
#include "ZRDDOLMReportControl.h"

namespace programWalk {

namespace newYearReadersRoad {

inline const QString companyName = QStringLiteral("New Year Readers");

// The preferred procedure's start sales and start EPS as its boxes show
// them; the calculator is cancelled.
inline std::pair<QString, QString> startFiguresShown(ProgramWalk &walk, const QString &shot = QString())
{
    std::pair<QString, QString> shown{QStringLiteral("<no calculator>"), QStringLiteral("<no calculator>")};
    walk.clearActions();
    walk.on(QStringLiteral("frmPrefProc"), [&walk, &shown, shot](QWidget *w) {
        auto *sales = w->findChild<QLineEdit *>(QStringLiteral("txtStartRevenue"));
        auto *eps = w->findChild<QLineEdit *>(QStringLiteral("txtStartEPS"));
        if (sales && eps)
            shown = {sales->text(), eps->text()};
        if (!shot.isEmpty())
            walk.screenshot(w, shot);
        walk.click(w, QStringLiteral("Cancel"));
    });
    walk.clearSeen();
    walk.pick("mnuViewPreferredProcedure");
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmPrefProc"))) << walk.step() << ": no calculator";
    walk.clearActions();
    return shown;
}

// A new document of the File menu's item, made of the company of that name
// chosen in the company window; an open one of its kind is left unsaved.
inline void newDocumentOf(ProgramWalk &walk, const char *item, const QString &name)
{
    walk.clearActions();
    walk.answerMessage = [](const QString &text) {
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };
    walk.on(QStringLiteral("frmOpen"), [&walk, name](QWidget *w) { walk.chooseCompanies(w, {name}); });
    walk.on(QStringLiteral("frmFormIntro"), [&walk](QWidget *w) { walk.leaveWithEscape(w); });
    walk.clearSeen();
    EXPECT_TRUE(walk.pick(item)) << walk.step();
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmOpen"))) << walk.step() << ": no company window";
    walk.clearActions();
}

// The comparison's line 8 in the company's column.
inline QString comparisonLine8(ProgramWalk &walk, const QString &name)
{
    auto *view = dynamic_cast<ComparisonView *>(walk.window().hostedView(ViewTypeConstants::vtComparison));
    if (!view)
        return QStringLiteral("<no comparison>");
    view->widget()->grab();
    const ComparisonData &data = view->model().data();
    for (qsizetype c = 0; c < data.vntCompanies.size(); ++c) {
        if (data.vntCompanies[c] && data.vntCompanies[c]->strName == name)
            return vb::at(vb::at(data.vntData, c), 7);
    }
    return QStringLiteral("<no column of %1>").arg(name);
}

// The review report's estimated EPS in the company's row and the lead P/E
// the report shows from it (the estimate's own column is drawn only once a
// low price is chosen, which a new year leaves unchosen): "3.18 / 19.2".
inline QString summaryEstimatedEPS(ProgramWalk &walk, const QString &name)
{
    auto *report = walk.window().findChild<dolmreport::ZRDDOLMReport *>();
    if (!report)
        return QStringLiteral("<no summary report>");
    report->grab();
    const dolmreport::DOLMReportModel &model = report->model();
    for (int i = 0; i < model.rowCount(); ++i) {
        if (const auto *row = model.row(i); row && row->strColumnC1 == name)
            return vb::format(row->sngColumnE1, QStringLiteral("0.00")) + QStringLiteral(" / ")
                   + vb::format(row->sngColumnP2, QStringLiteral("0.0"));
    }
    return QStringLiteral("<no row of %1>").arg(name);
}

} // namespace newYearReadersRoad

inline void walkANewYearReadWithoutTheGraph(ProgramWalk &walk)
{
    using namespace newYearReadersRoad;
    walk.setStep("a new year read without the graph: a study of last year, the check list in front");
    walk.clearActions();
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step() << ": no company is open";
    const QString before = walk.ctx().objCurrentCompany->strName;

    ZRDCompanyPtr study = studyCompany(companyName, QStringLiteral("NEWR"), 1.0);
    const double quarters[] = {0.74, 0.72, 0.71, 0.69};
    for (int k = 0; k < 4; ++k)
        study->vntQEPS[k] = quarters[k];
    ASSERT_TRUE(walk.ctx().objLoader) << walk.step();
    walk.ctx().objLoader->ComputeDefaults(*study);
    study->sngCurDiv = study->sngCommDiv;
    ASSERT_NE(study->sngEPSProjGrRate, 0.0f) << walk.step() << ": the study's graph has no EPS rate";
    ASSERT_NE(study->sngRevProjGrRate, 0.0f) << walk.step() << ": the study's graph has no sales rate";
    ASSERT_TRUE(walk.ctx().objLoader->Access_Update(*study)) << walk.step();
    const int lastYear = study->intLastFY;
    openCompanyNamed(walk, companyName);
    walk.pick("mnuViewVarnet");
    const auto startsBefore = startFiguresShown(walk);
    EXPECT_EQ(startsBefore.second.toStdString(), "2.10") << walk.step() << ": last year's start EPS";

    walk.setStep("a new year read without the graph: Add New Year in the company data entry, OK, Save");
    walk.clearActions();
    QStringList asked;
    walk.answerMessage = [&asked](const QString &text) {
        asked << text;
        if (text.startsWith(QStringLiteral("Adding a new year removes the data of the year")))
            return QMessageBox::Yes;
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };
    walk.on(QStringLiteral("frmFormIntro"), [&walk](QWidget *w) { walk.leaveWithEscape(w); });
    walk.on(QStringLiteral("frmDataEntry"), [&walk](QWidget *w) { newYearRoad::typeTheNewYear(walk, w); });
    walk.clearSeen();
    walk.pick("mnuViewDataEntry");
    ProgramWalk::settle();
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmDataEntry"))) << walk.step() << ": no data-entry window";
    EXPECT_EQ(asked.size(), 1) << walk.step() << ": " << asked.join(u'|').toStdString();
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    EXPECT_EQ(walk.ctx().objCurrentCompany->intLastFY, lastYear + 1) << walk.step();
    saveAfterRoad(walk, "a new year read without the graph: File > Save");

    walk.setStep("a new year read without the graph: the preferred procedure's start figures");
    const auto starts = startFiguresShown(walk, QStringLiteral("frmPrefProc-new-year"));
    EXPECT_EQ(starts.first.toStdString(), "2650.000") << walk.step() << ": the start sales";
    EXPECT_EQ(starts.second.toStdString(), "2.86") << walk.step() << ": the start EPS";

    // The year move left the EPS rate at 0, so the line is the graph's to
    // place: 2.86 x (1.112 + 1.112^2 + ... + 1.112^5), at the rate the graph
    // fits to the ten years.
    walk.setStep("a new year read without the graph: a new comparison's line 8");
    newDocumentOf(walk, "mnuFileNewComparison", companyName);
    EXPECT_EQ(comparisonLine8(walk, companyName).toStdString(), "19.89") << walk.step();
    walk.screenshot(&walk.window(), QStringLiteral("comparison-new-year"));

    walk.setStep("a new year read without the graph: a new review report's estimated EPS");
    newDocumentOf(walk, "mnuFileNewDOLMReport", companyName);
    // The new year's EPS four quarters on at 11.2 %, and the price of
    // $61.20 over it.
    EXPECT_EQ(summaryEstimatedEPS(walk, companyName).toStdString(), "3.18 / 19.2") << walk.step();
    walk.screenshot(&walk.window(), QStringLiteral("summary-report-new-year"));

    walk.setStep("a new year read without the graph: the analysis agrees");
    openCompanyNamed(walk, companyName);
    EXPECT_EQ(newYearRoad::presentEPSShown(walk).toStdString(), "$2.86") << walk.step();

    walk.setStep("File > Open the company of the walk again");
    openCompanyNamed(walk, before);
    walk.answerMessage = {};
    walk.clearActions();
}

} // namespace programWalk
