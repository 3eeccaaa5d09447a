#pragma once

// A study as the graph drew it and handed it back, and as the user then
// judged it: what the shell's tests and walks bring a data file over.

#include "GraphController.h"
#include "GuiTestApp.h"
#include "RecordingSurface.h"
#include "StudyCompany.h"

#include <QSizeF>

// The study of that name with every line plotted, drawn by the graph on a
// screen of 1920 x 1080 (both lines where it places them, their rates the
// ones it fitted) and handed back; with userRates, the rates then typed on
// the graph (EPS 12 %, sales 8.5 %) and the analysis judged (P/Es 20 / 13,
// a low price of 30).
inline ZRDCompanyPtr drawnStudy(const QString &name, const QString &symbol, bool userRates)
{
    guiTestApp(); // the graph measures its captions in the application's fonts
    ZRDCompanyPtr study = studyCompany(name, symbol, 1.0);
    ZRDOption &option = *study->vntOption;
    option.blnEPSPlot = option.blnEPSTrendLine = option.blnEPSProjLine = true;
    option.blnRevPlot = option.blnRevTrendLine = option.blnRevProjLine = true;
    GraphController graph;
    graph.setUserMode(1);
    graph.setComputerProjection(true);
    graph.setObjCompany(study);
    RecordingSurface screen(QSizeF(1920, 1080), 96, false);
    graph.module.DrawGraph(screen, false);
    if (userRates) {
        graph.ChangeProjPercent(QStringLiteral("12"), 14, false);
        graph.ChangeProjPercent(QStringLiteral("8.5"), 5, false);
    }
    ZRDCompanyPtr drawn = graph.objCompany();
    if (drawn && userRates) {
        drawn->vntJAnalysis->sngProjAvgPEHigh = 20;
        drawn->vntJAnalysis->sngProjAvgPELow = 13;
        drawn->vntJAnalysis->sngProjPriceLow = 30;
    }
    return drawn;
}
