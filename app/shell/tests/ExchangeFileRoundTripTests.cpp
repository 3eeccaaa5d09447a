// A company file opened in the program and written again without a change
// comes back as it was: what the graph shows of a study on opening it is
// no change of the study.

#include "GuiTestApp.h"
#include "StartupTestSupport.h"

#include "StudyCompany.h"
#include "ViewInterfaces.h"
#include "frmMarlow.h"
#include "zrdLoader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using VT = ViewTypeConstants;

namespace {

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
}

} // namespace

// The study of another program: its graph judgement placed, its rates and
// its estimated high price to the last digit the file holds.
TEST(ExchangeFileRoundTrip, AnSdfOpenedOnTheGraphAndWrittenAgainKeepsItsFigures)
{
    StartupSandbox box;
    box.script->answers.assign(100, DocumentPrompts::No);
    const QString source = box.root() + QStringLiteral("/study.SDF");
    {
        zrdLoader loader;
        ASSERT_TRUE(loader.Access_blnOpenDatabase(box.databaseFile(), ZRDDB::OpenMode::CreateIfMissing));
        ZRDCompanyPtr c = studyCompany(QStringLiteral("Round Trip Co"), QStringLiteral("RTC"), 1.0);
        loader.ComputeDefaults(*c);
        // The projections at rates of seven digits, their lines drawn so.
        c->sngEPSProjGrRate = 0.1045256f;
        c->sngRevProjGrRate = 0.0987654f;
        ZRDJGraph &j = *c->vntJGraph;
        j.sngEPSProjY2 = float(j.sngEPSProjY1 + 5 * std::log(1.1045256));
        j.sngRevProjY2 = float(j.sngRevProjY1 + 5 * std::log(1.0987654));
        c->vntJAnalysis->sngEstHighPrice = 100.182f;
        c->vntOption->blnEPSProjLine = c->vntOption->blnRevProjLine = true;
        c->vntOption->blnEPSTrendLine = c->vntOption->blnRevTrendLine = true;
        // As the other program wrote it, read and written once, so that
        // the file holds every record a read gives.
        ASSERT_TRUE(loader.ZRD_Update(*c, source));
        ZRDCompany read;
        ASSERT_TRUE(loader.ZRD_Get(source, read));
        ASSERT_TRUE(loader.ZRD_Update(read, source));
    }
    const QStringList before = fileLines(source);
    ASSERT_EQ(before.value(29), QStringLiteral("0.1045256"));
    ASSERT_EQ(before.value(223), QStringLiteral("100.182"));

    auto ctx = box.context(source);
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    ctx->mainWindow()->resize(1280, 800);
    runPostedEvents();
    ASSERT_TRUE(ctx->objCurrentCompany);
    ASSERT_EQ(ctx->ActiveView, VT::vtGraph);

    // Written again as Save As writes it: the view's work taken back first.
    ctx->mainWindow()->ShowView(VT::vtCheckList, false);
    runPostedEvents();
    const QString again = box.root() + QStringLiteral("/again.SDF");
    ASSERT_TRUE(ctx->objLoader->ZRD_Update(*ctx->objCurrentCompany, again));
    const QStringList after = fileLines(again);
    ASSERT_EQ(after.size(), before.size());
    for (int line = 0; line < before.size(); ++line)
        EXPECT_EQ(after[line].toStdString(), before[line].toStdString()) << "line " << line;
    ctx->mainWindow()->close();
}
