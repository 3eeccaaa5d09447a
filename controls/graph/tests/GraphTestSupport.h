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
