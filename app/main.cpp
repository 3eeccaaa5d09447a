// Tessel: the stock-study workbench.

#include "mdlMarlow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The user's settings and data live under these names.
    QCoreApplication::setOrganizationName(QStringLiteral("ZRD"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessel"));

    mdlMarlow context;
    if (context.Main() != mdlMarlow::StartResult::Running)
        return context.exitCode();
    return app.exec();
}
