// A study opened from the library, shown in a view and saved with Ctrl+S
// without an edit: every judgement the library held comes back as it was.
// What a view only shows ("n/a" for a forecast it does not read) writes
// nothing over the stored value; what it fills in where the library held
// nothing yet (a default, a scale) may be saved.

#include "DrawnStudy.h"
#include "GuideRules.h"
#include "GuiTestApp.h"
#include "StartupTestSupport.h"
#include "UnwritableLibrary.h"

#include "MainWindowDocument.h"
#include "ProjectionLines.h"
#include "ViewInterfaces.h"
#include "frmMarlow.h"
#include "mdlDocument.h"

#include <QMetaProperty>

#include <cmath>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

namespace untouchedJudgement {

bool sameFigure(double before, double after)
{
    return std::fabs(after - before) <= 1e-5 * std::max(1.0, std::fabs(before));
}

QString shown(const QVariant &v)
{
    QStringList parts;
    if (v.metaType() == QMetaType::fromType<QVector<double>>()) {
        for (double d : v.value<QVector<double>>())
            parts << QString::number(d);
        return parts.join(u',');
    }
    if (v.metaType() == QMetaType::fromType<QVector<bool>>()) {
        for (bool b : v.value<QVector<bool>>())
            parts << QString::number(b);
        return parts.join(u',');
    }
    return v.toString();
}

// Whether a value held before stays: a figure within a single's rounding,
// each element of a list that held one; a value that was empty (0, no
// text) may be filled in.
bool kept(const QVariant &before, const QVariant &after)
{
    if (before.metaType() == QMetaType::fromType<QVector<double>>()) {
        const auto b = before.value<QVector<double>>(), a = after.value<QVector<double>>();
        for (qsizetype k = 0; k < b.size(); ++k) {
            if (b[k] != 0 && !sameFigure(b[k], a.value(k)))
                return false;
        }
        return true;
    }
    if (before.metaType() == QMetaType::fromType<QVector<bool>>())
        return before == after;
    if (before.metaType() == QMetaType::fromType<float>() || before.metaType() == QMetaType::fromType<double>())
        return before.toDouble() == 0 || sameFigure(before.toDouble(), after.toDouble());
    if (before.metaType() == QMetaType::fromType<QString>())
        return before.toString().isEmpty() || before == after;
    return true;
}

template <class Rec>
void changedMembers(const char *name, const Rec *before, const Rec *after, QStringList &out)
{
    if (!before || !after)
        return;
    const QMetaObject &meta = Rec::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        const QVariant b = p.readOnGadget(before), a = p.readOnGadget(after);
        if (!QByteArray(p.name()).startsWith("lng") && !kept(b, a))
            out << QStringLiteral("%1.%2 %3 became %4")
                       .arg(QString::fromLatin1(name), QString::fromLatin1(p.name()), shown(b), shown(a));
    }
}

// Every judgement of the study that was held and did not stay.
QStringList changedJudgements(const ZRDCompany &before, const ZRDCompany &after)
{
    QStringList out;
    changedMembers("analysis", before.vntJAnalysis.get(), after.vntJAnalysis.get(), out);
    changedMembers("graph", before.vntJGraph.get(), after.vntJGraph.get(), out);
    changedMembers("check list", before.vntJVNL.get(), after.vntJVNL.get(), out);
    changedMembers("report", before.vntJKDR.get(), after.vntJKDR.get(), out);
    changedMembers("guide", before.vntJFYN.get(), after.vntJFYN.get(), out);
    changedMembers("assessment", before.vntJAssessment.get(), after.vntJAssessment.get(), out);
    changedMembers("preferred procedure", before.vntJPrefProc.get(), after.vntJPrefProc.get(), out);
    for (qsizetype k = 0; k < std::min(before.vntJDOLM.size(), after.vntJDOLM.size()); ++k)
        changedMembers("review graph", before.vntJDOLM[k].get(), after.vntJDOLM[k].get(), out);
    for (float ZRDCompany::*rate : {&ZRDCompany::sngEPSProjGrRate, &ZRDCompany::sngRevProjGrRate,
                                    &ZRDCompany::sngEPSHistGrowth, &ZRDCompany::sngRevHistGrowth}) {
        if (!sameFigure(before.*rate, after.*rate))
            out << QStringLiteral("a growth rate %1 became %2").arg(before.*rate).arg(after.*rate);
    }
    return out;
}

// How the study's options leave its forecast on the analysis.
enum class Forecast { Read, ProjectionHidden, EPSNotPlotted };

// The study as the graph drew it at the user's rates, judged on every form:
// a low price of 31 and the rest of the analysis' forecast chosen, the
// guide's ratios (those of the study's year the analysis' averages, which
// the analysis writes there), the check list's and the assessment's
// figures.
ZRDCompanyPtr judgedStudy(Forecast forecast)
{
    ZRDCompanyPtr study = drawnStudy(QStringLiteral("Judged Tools"), QStringLiteral("JUD"), true);
    ZRDJAnalysis &a = *study->vntJAnalysis;
    a.sngProjPriceLow = 31;
    a.sngEstHighPrice = 95;
    a.sngEPSEstHigh = float(*ProjectionLines::End(*study, ProjectionLines::Line::EPS));
    a.sngEstLowEPS = 2.1f;
    a.sngProjAvgLowPrice = 27;
    a.sngRecentLow = 26;
    a.sngAvgPayout = 0.31f;
    a.sngAvgPEHigh = 22;
    a.sngAvgPELow = 14;
    a.sngAvgLowPrice = 28;
    a.strTrendROE = QStringLiteral("UP");
    a.strTrendPTI = QStringLiteral("DOWN");
    a.strTrendDebt2Eq = QStringLiteral("EVEN");
    ZRDJFYN &guide = *study->vntJFYN;
    for (int k = 0; k < 5; ++k) {
        guide.vntHiPE[k] = 25.5 + k;
        guide.vntLowPE[k] = 12.5 + k;
        guide.vntBuyBelow[k] = 40.25 + k;
        guide.vntSellAbove[k] = 70.75 + k;
    }
    const int studyRow =
        GuideRules::GuideYears(study->intLatestFYNFY, study->intLastFY, study->datLastFY).studyRow();
    if (studyRow >= 0 && studyRow < 5) {
        guide.vntHiPE[studyRow] = a.sngAvgPEHigh;
        guide.vntLowPE[studyRow] = a.sngAvgPELow;
    }
    study->vntJVNL->sngPEHigh = 23.5f;
    study->vntJVNL->sngPELow = 11.5f;
    if (!study->vntJAssessment)
        study->vntJAssessment = std::make_shared<ZRDJAssessment>();
    study->vntJAssessment->sngProjSalesGrowth = 0.075f;
    study->vntJAssessment->sngProjEPSGrowth = 0.105f;
    study->vntJAssessment->sngHistAvgPE = 17.5f;
    if (forecast == Forecast::ProjectionHidden)
        study->vntOption->blnEPSProjLine = false;
    if (forecast == Forecast::EPSNotPlotted)
        study->vntOption->blnEPSPlot = false;
    return study;
}

struct Library
{
    StartupSandbox box;
    std::unique_ptr<mdlMarlow> ctx;
    qint32 id = 0;
    ZRDCompany stored;

    explicit Library(const ZRDCompanyPtr &study)
    {
        // Any question is answered No and counted: none may come.
        box.script->answers.assign(100, DocumentPrompts::No);
        ctx = box.context(QString());
        if (ctx->Main() != mdlMarlow::StartResult::Running)
            return;
        ctx->mainWindow()->resize(1280, 800);
        zrdLoader &loader = *ctx->objLoader;
        loader.Access_AddExchange(study->strExchange);
        loader.Access_AddIndustry(study->strIndustry);
        loader.Access_AddDataSource(study->strDataSource);
        if (loader.Access_Update(*study))
            id = study->lngCompanyID;
        loader.Access_Get(id, QString(), QString(), stored);
    }
    ~Library()
    {
        if (ctx && ctx->mainWindow())
            ctx->mainWindow()->close();
    }

    // Opened from the library and shown in the view, then Ctrl+S.
    ZRDCompany savedFrom(VT view)
    {
        ZRDCompany back;
        mdlDocument &document = MainWindowDocument::of(*ctx->mainWindow())->document();
        EXPECT_TRUE(document.OpenCurrentCompany(false, QString(), false, id));
        ctx->mainWindow()->ShowView(view, false);
        runPostedEvents();
        EXPECT_FALSE(ctx->blnCompanyDirty) << "a view only shown marked the study changed";
        EXPECT_FALSE(ctx->mainWindow()->isWindowModified()) << "the title shows a change";
        pressInMainWindow(*ctx, Qt::Key_S, Qt::ControlModifier);
        runPostedEvents();
        EXPECT_TRUE(box.script->asked.isEmpty()) << box.script->asked.join(u'|').toStdString();
        EXPECT_TRUE(ctx->objLoader->Access_Get(id, QString(), QString(), back));
        return back;
    }
};

} // namespace untouchedJudgement

using namespace untouchedJudgement;

// The analysis reads a study's chosen prices and projected EPS only while
// its EPS projection is plotted; otherwise it shows "Selected Estimated Low
// Price n/a". Shown that way and saved, the study keeps its low price of
// 31, its high price and its projected EPS.
TEST(UntouchedJudgement, TheAnalysisShownAndSavedKeepsWhatItDoesNotShow)
{
    const struct
    {
        const char *what;
        Forecast forecast;
    } cases[] = {
        {"the forecast read", Forecast::Read},
        {"the EPS projection hidden", Forecast::ProjectionHidden},
        {"the EPS not plotted", Forecast::EPSNotPlotted},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Library library(judgedStudy(c.forecast));
        ASSERT_GT(library.id, 0);
        const ZRDCompany back = library.savedFrom(VT::vtAnalysis);
        ASSERT_TRUE(back.vntJAnalysis && back.vntJFYN);
        EXPECT_FLOAT_EQ(back.vntJAnalysis->sngProjPriceLow, 31);
        EXPECT_FLOAT_EQ(back.vntJAnalysis->sngEstHighPrice, 95);
        EXPECT_NEAR(back.vntJAnalysis->sngEPSEstHigh, library.stored.vntJAnalysis->sngEPSEstHigh, 1e-4);
        const QStringList changed = changedJudgements(library.stored, back);
        EXPECT_TRUE(changed.isEmpty()) << changed.join(QStringLiteral("; ")).toStdString();
    }
}

// Every view of a study, shown and saved without an edit, gives each
// judgement the library held back as it was.
TEST(UntouchedJudgement, EveryViewShownAndSavedKeepsTheStudysJudgement)
{
    for (Forecast forecast : {Forecast::Read, Forecast::ProjectionHidden}) {
        for (VT view : {VT::vtGraph, VT::vtCheckList, VT::vtStockReport, VT::vtFYNReport, VT::vtFYNGraph,
                        VT::vtDOLMA, VT::vtDOLMB, VT::vtDOLMGraph, VT::vtAnalysis}) {
            SCOPED_TRACE(toInt(view));
            SCOPED_TRACE(forecast == Forecast::Read ? "the forecast read" : "the EPS projection hidden");
            Library library(judgedStudy(forecast));
            ASSERT_GT(library.id, 0);
            const QStringList changed = changedJudgements(library.stored, library.savedFrom(view));
            EXPECT_TRUE(changed.isEmpty()) << changed.join(QStringLiteral("; ")).toStdString();
        }
    }
}
