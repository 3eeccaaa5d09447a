#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): a data
// file of the next fiscal year brought in over a study the user made.
//
// The library holds two studies of last year whose graph placed both
// projections. In one the user then set the rates on the graph (EPS 12 %,
// sales 8.5 %) and judged the analysis (P/Es 20 / 13, a low price of 30);
// in the other the rates are the ones the graph fitted. A data file of the
// next fiscal year lies beside each. The user takes File > Update > From
// KDF Datafiles (Yes to going on with another company open), the local
// files, both companies ticked, "New info only", Update (no question
// comes: each file is a year newer and agrees with the stored year), and No
// to reviewing the details. Opened again, the user's
// study keeps its rates and judgement: the graph draws both projections
// from the new year at 12.0 % and 8.5 %, each captioned "(User set)", and
// the analysis starts from the new year's EPS with the judged P/Es and low
// price. The other study's rates are fitted anew from the new years: the
// graph names its method for both, and its EPS line starts from the new
// year too. The company the walk had open is opened again afterwards.

#include "NewYearRoad.h"

#include "AnalysisView.h"
#include "../DrawnStudy.h"
#include "UpdateGridWindow.h"
#include "VB.h"
#include "ZRDGraph.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

namespace programWalk {

namespace dataFileNewYearRoad {

inline const QString usersName = QStringLiteral("Filed Rates");
inline const QString fittedName = QStringLiteral("Filed Fits");

// What the graph in front shows of a series' projection: "12.0% (User set)
// from $2.31".
inline QString projectionShown(ProgramWalk &walk, bool sales)
{
    walk.pick("mnuViewKDFraph");
    ProgramWalk::settle();
    auto *view = walk.window().hostedView(ViewTypeConstants::vtGraph);
    auto *graph = view ? dynamic_cast<ZRDGraph *>(view->widget()) : nullptr;
    if (!graph)
        return QStringLiteral("<no graph>");
    graph->grab();
    const SeriesObjects &o = sales ? graph->controller().screen.sales : graph->controller().screen.eps;
    return o.estGrowth.caption.trimmed() + QLatin1Char(' ') + o.methodCaption.caption + QStringLiteral(" from ")
           + o.startValue.caption.trimmed();
}

} // namespace dataFileNewYearRoad

inline void walkADataFileOfTheNextYearOverAStudy(ProgramWalk &walk)
{
    using namespace dataFileNewYearRoad;
    walk.setStep("a data file of the next year: two studies of last year, one with the user's rates and judgement");
    walk.clearActions();
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step() << ": no company is open";
    const QString before = walk.ctx().objCurrentCompany->strName;
    ASSERT_TRUE(walk.ctx().objLoader) << walk.step();
    const QString files = walk.file(QStringLiteral("datafiles-next-year"));
    ASSERT_TRUE(QDir().mkpath(files)) << walk.step();
    QString newEPS;
    for (const auto &[name, symbol, userRates] :
         {std::tuple{usersName, QStringLiteral("FRAT"), true}, std::tuple{fittedName, QStringLiteral("FFIT"), false}}) {
        const ZRDCompanyPtr study = drawnStudy(name, symbol, userRates);
        ASSERT_TRUE(study) << walk.step();
        ASSERT_NE(study->sngEPSProjGrRate, 0.0f) << walk.step() << ": the graph gave " << name.toStdString()
                                                 << " no EPS rate";
        ASSERT_TRUE(walk.ctx().objLoader->Access_Update(*study)) << walk.step();
        ZRDCompany file = nextFiscalYearsFile(*study);
        ASSERT_TRUE(walk.ctx().objLoader->KDF_Update(file, files + QLatin1Char('/') + symbol + QStringLiteral(".KDF")))
            << walk.step();
        newEPS = QLatin1Char('$') + vb::format(file.vntYEPS[0], QStringLiteral("0.00"));
    }

    walk.setStep("a data file of the next year: File > Update > From KDF Datafiles, New info only, Update");
    QStringList asked;
    walk.answerMessage = [&asked](const QString &text) {
        asked << text;
        // The company open in the main window is another one.
        if (text.startsWith(QStringLiteral("Please save changes and close the current company")))
            return QMessageBox::Yes;
        if (text.endsWith(QStringLiteral("Would you like to review the details?")))
            return QMessageBox::No;
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };
    walk.clearSeen();
    walk.clearActions();
    walk.on(QStringLiteral("frmKDFUpdate"), [&walk, files](QWidget *w) {
        auto *local = w->findChild<QRadioButton *>(QStringLiteral("SSOptLocal"));
        auto *type = w->findChild<QComboBox *>(QStringLiteral("cmbUpdateType"));
        if (!local || !type) {
            ADD_FAILURE() << walk.step() << ": no source or update type";
            walk.leaveWithEscape(w);
            return;
        }
        local->click();
        ProgramWalk::typeInto(w->findChild<QLineEdit *>(QStringLiteral("txtPath")), files);
        EXPECT_EQ(type->currentText().toStdString(), "New info only") << walk.step();
        auto &window = *static_cast<UpdateGridWindow *>(w);
        for (const QString &name : {usersName, fittedName}) {
            UpdateGridModel &model = window.gridModel();
            for (int row = 0; row < model.rowCount(); ++row) {
                if (model.text(row, 1) == name)
                    model.setData(model.index(row, 0), Qt::Checked, Qt::CheckStateRole);
            }
        }
        window.AdjustForm();
        walk.screenshot(w, QStringLiteral("frmKDFUpdate-next-year"));
        walk.click(w, QStringLiteral("Update"));
        walk.click(w, QStringLiteral("Exit"));
    });
    walk.pick("mnuFileUpdateKDF");
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmKDFUpdate"))) << walk.step() << ": no update window";
    ASSERT_EQ(asked.size(), 2) << walk.step() << ": " << asked.join(u'|').toStdString();
    EXPECT_TRUE(asked[1].contains(QStringLiteral("2 Companies updated"))) << walk.step() << ": "
                                                                          << asked[1].toStdString();

    walk.setStep("a data file of the next year: the user's study in the graph and the analysis");
    openCompanyNamed(walk, usersName);
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    EXPECT_FLOAT_EQ(walk.ctx().objCurrentCompany->sngEPSProjGrRate, 0.12f) << walk.step();
    EXPECT_FLOAT_EQ(walk.ctx().objCurrentCompany->sngRevProjGrRate, 0.085f) << walk.step();
    EXPECT_EQ(projectionShown(walk, false).toStdString(), ("12.0% (User set) from " + newEPS).toStdString())
        << walk.step() << ": the EPS projection";
    EXPECT_TRUE(projectionShown(walk, true).startsWith(QStringLiteral("8.5% (User set) from ")))
        << walk.step() << ": the sales projection: " << projectionShown(walk, true).toStdString();
    walk.screenshot(&walk.window(), QStringLiteral("graph-after-a-data-file-of-the-next-year"));
    // The legend with the rates and their captions, the graph scrolled down
    // as the user scrolls it.
    if (auto *graph = dynamic_cast<ZRDGraph *>(walk.window().hostedView(ViewTypeConstants::vtGraph)->widget());
        graph && graph->scrollBar()) {
        graph->scrollBar()->setValue(graph->scrollBar()->maximum());
        ProgramWalk::settle();
        walk.screenshot(&walk.window(), QStringLiteral("graph-legend-after-a-data-file-of-the-next-year"));
        graph->scrollBar()->setValue(graph->scrollBar()->minimum());
    }
    EXPECT_EQ(newYearRoad::presentEPSShown(walk).toStdString(), newEPS.toStdString()) << walk.step();
    if (auto *analysis = dynamic_cast<AnalysisView *>(walk.window().hostedView(ViewTypeConstants::vtAnalysis))) {
        const AnalysisData &shown = analysis->data();
        EXPECT_FLOAT_EQ(shown.sngJudAvgHighPE, 20) << walk.step();
        EXPECT_FLOAT_EQ(shown.sngJudAvgLowPE, 13) << walk.step();
        EXPECT_FLOAT_EQ(shown.sngSelLowPrice, 30) << walk.step();
        EXPECT_NEAR(shown.sngEstEPSGrowth, 0.12, 1e-6) << walk.step();
    } else {
        ADD_FAILURE() << walk.step() << ": no analysis";
    }
    walk.screenshot(&walk.window(), QStringLiteral("analysis-after-a-data-file-of-the-next-year"));
    walk.pick("mnuViewKDFraph");
    EXPECT_FALSE(walk.ctx().blnCompanyDirty) << walk.step() << ": showing the study changed it";

    walk.setStep("a data file of the next year: the fitted study in the graph");
    openCompanyNamed(walk, fittedName);
    const QString eps = projectionShown(walk, false);
    EXPECT_FALSE(eps.contains(QStringLiteral("(User set)"))) << walk.step() << ": " << eps.toStdString();
    EXPECT_TRUE(eps.contains(QStringLiteral("(Mid Point)")) || eps.contains(QStringLiteral("(Lst Square)")))
        << walk.step() << ": " << eps.toStdString();
    EXPECT_TRUE(eps.endsWith(QStringLiteral(" from ") + newEPS)) << walk.step() << ": " << eps.toStdString();
    EXPECT_EQ(asked.filter(QStringLiteral("Save changes?")), QStringList()) << walk.step();

    walk.setStep("File > Open the company of the walk again");
    openCompanyNamed(walk, before);
    walk.answerMessage = {};
    walk.clearActions();
}

namespace dataFileNewYearRoad {

// The window's button of that name, its page chosen on the tab strip until
// it shows.
inline QAbstractButton *buttonOnItsPage(QWidget *window, const QString &name)
{
    auto shown = [&]() -> QAbstractButton * {
        auto *b = window->findChild<QAbstractButton *>(name);
        return b && b->isVisible() ? b : nullptr;
    };
    if (QAbstractButton *b = shown())
        return b;
    for (QTabBar *tabs : window->findChildren<QTabBar *>()) {
        if (!tabs->isVisible())
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            settleKeys();
            if (QAbstractButton *b = shown())
                return b;
        }
    }
    return nullptr;
}

} // namespace dataFileNewYearRoad

// The user's study, of the new year now, in each data entry that adds a
// year: Add New Year (Yes to its question), OK, nothing typed. The graph
// keeps drawing the lines of the year before until the new year has its
// figures, and names no one's rate for them: the study holds no rate now,
// and the analysis reads none. Each window's year is left unsaved.
inline void walkAYearAddedWithoutItsFigures(ProgramWalk &walk)
{
    using namespace dataFileNewYearRoad;
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << "no company is open";
    const QString before = walk.ctx().objCurrentCompany->strName;
    const struct
    {
        const char *window, *button;
        int kind, tab; // 0: View > Data Entry
    } roads[] = {
        {"frmDataEntry", "cmdAddYear", 0, 0},
        {"frmDEGraph", "cmdSalesAddYear", 3, 5},
        {"frmDECheckList", "cmdEPSAddYear", 2, 4},
        {"frmDEAnalysis", "cmdAddYear1", 4, 4},
    };
    for (const auto &road : roads) {
        walk.setStep(std::string("a year added without its figures: ") + road.window + ", Add New Year, OK");
        openCompanyNamed(walk, usersName);
        ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
        const int year = walk.ctx().objCurrentCompany->intLastFY;
        walk.pick("mnuViewKDFraph");
        QStringList asked;
        walk.answerMessage = [&asked](const QString &text) {
            if (text.endsWith(QStringLiteral("Save changes?")))
                return QMessageBox::No;
            asked << text;
            // The company data entry asks Yes or No; the others OK or Cancel.
            return text.startsWith(QStringLiteral("Add a new fiscal year?")) ? QMessageBox::Ok : QMessageBox::Yes;
        };
        walk.clearSeen();
        walk.clearActions();
        walk.on(QStringLiteral("frmFormIntro"), [&walk](QWidget *w) { walk.leaveWithEscape(w); });
        const QString windowName = QLatin1String(road.window);
        const QString buttonName = QLatin1String(road.button);
        walk.on(windowName, [&walk, buttonName](QWidget *w) {
            QAbstractButton *add = buttonOnItsPage(w, buttonName);
            if (!add) {
                ADD_FAILURE() << walk.step() << ": no " << buttonName.toStdString();
                walk.leaveWithEscape(w);
                return;
            }
            add->click();
            settleKeys();
            if (QApplication::activeWindow() != w->window())
                w->window()->activateWindow();
            walk.click(w, QStringLiteral("OK"));
            (void)QTest::qWaitFor([w] { return !w->isVisible(); }, 2000);
        });
        if (road.kind == 0)
            walk.pick("mnuViewDataEntry");
        else
            walk.window().services().editViewData(road.kind, road.tab, 104);
        ProgramWalk::settle();
        EXPECT_TRUE(walk.seen().contains(windowName)) << walk.step() << ": no data-entry window";
        EXPECT_EQ(asked.size(), 1) << walk.step() << ": " << asked.join(u'|').toStdString();
        ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
        EXPECT_EQ(walk.ctx().objCurrentCompany->intLastFY, year + 1) << walk.step();
        EXPECT_EQ(walk.ctx().objCurrentCompany->sngEPSProjGrRate, 0.0f) << walk.step();

        walk.setStep(std::string("a year added without its figures: ") + road.window + ", the graph's captions");
        for (const bool sales : {false, true}) {
            const QString shown = projectionShown(walk, sales);
            EXPECT_FALSE(shown.contains(QStringLiteral("(User set)"))) << walk.step() << ": " << shown.toStdString();
            EXPECT_FALSE(shown.contains(QStringLiteral("(Mid Point)")) || shown.contains(QStringLiteral("(Lst Square)")))
                << walk.step() << ": " << shown.toStdString();
        }
        if (road.kind == 0) {
            auto *graph = dynamic_cast<ZRDGraph *>(walk.window().hostedView(ViewTypeConstants::vtGraph)->widget());
            if (graph && graph->scrollBar()) {
                graph->scrollBar()->setValue(graph->scrollBar()->maximum());
                ProgramWalk::settle();
                walk.screenshot(&walk.window(), QStringLiteral("graph-legend-a-year-added-without-its-figures"));
                graph->scrollBar()->setValue(graph->scrollBar()->minimum());
            }
        }
        if (auto *analysis = dynamic_cast<AnalysisView *>(walk.window().hostedView(ViewTypeConstants::vtAnalysis))) {
            walk.pick("mnuViewKDFAnalysis");
            EXPECT_EQ(analysis->data().sngEstEPSGrowth, 0.0f) << walk.step() << ": the analysis reads a rate";
        }
    }
    walk.setStep("File > Open the company of the walk again, the year added not saved");
    openCompanyNamed(walk, before);
    walk.answerMessage = {};
    walk.clearActions();
}

} // namespace programWalk
