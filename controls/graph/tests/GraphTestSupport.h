#pragma once

// Small builders shared by the graph tests.

#include "GraphController.h"

#include <QDate>
#include <QSizeF>

#include <cmath>

// Every caption measures 0.1 plot units a character and 0.2 high, so label
// placement is predictable.
inline void useFixedMeasure(GraphModule &module)
{
    module.measure = [](const QString &text) { return QSizeF(0.1 * text.size(), 0.2); };
}

inline QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

inline float lnf(double v)
{
    return float(std::log(v));
}

// A company as a study shows it: ten growing years, quarters, prices, the
// header's identity and capitalization figures, sales past a thousand.
inline ZRDCompanyPtr fullStudyCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Example Works Incorporated");
    c->strSymbol = QStringLiteral("EXW");
    c->strExchange = QStringLiteral("NYSE");
    c->strIndustry = QStringLiteral("Industrial Machinery and Equipment");
    c->strDataSource = QStringLiteral("Annual reports");
    c->strUpdatedPerson = QStringLiteral("J. Reader");
    c->intLastFY = 2006;
    c->datLastFY = day(2006, 12, 31);
    c->datLatestQEnding = day(2007, 6, 30);
    c->datLatestQData = day(2007, 6, 30);
    c->datLastStudied = day(2007, 8, 14);
    for (int i = 0; i < 10; ++i) {
        c->vntYSales[i] = 1400 * std::pow(1.12, 9 - i);
        c->vntYEPS[i] = 0.8 * std::pow(1.15, 9 - i);
        c->vntYPTI[i] = 210 * std::pow(1.12, 9 - i);
        c->vntYHigh[i] = 30 * std::pow(1.1, 9 - i);
        c->vntYLow[i] = 18 * std::pow(1.1, 9 - i);
    }
    for (int q = 0; q < 12; ++q) {
        c->vntQSales[q] = 1100 - 10 * q;
        c->vntQEPS[q] = 0.75 - 0.01 * q;
    }
    c->sngCurPrice = 60;
    c->sngHighPrice52W = 70;
    c->sngLowPrice52W = 45;
    c->sngCSO = 120;
    c->sngTotalDebt = 850;
    c->sngInsideOwnership = 0.125f;
    c->vntJAnalysis->sngProjPriceLow = 40;
    c->vntJAnalysis->sngEstHighPrice = 130;
    return c;
}

#include <QApplication>

// The one application object the widget tests share.
inline QApplication *graphTestApp()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        return app;
    static int argc = 1;
    static char name[] = "ZRD_Graph_tests";
    static char *argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}
