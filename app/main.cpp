// Tessel: the stock-study workbench.

#include "mdlMarlow.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    // Without TZ the C library re-reads the zone file for every local date
    // it converts, and a company holds dozens of dates: name the system zone
    // once so it is read once.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");

    QApplication app(argc, argv);
    // The user's settings and data live under these names.
    QCoreApplication::setOrganizationName(QStringLiteral("ZRD"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessel"));

    mdlMarlow context;
    if (context.Main() != mdlMarlow::StartResult::Running)
        return context.exitCode();
    return app.exec();
}
