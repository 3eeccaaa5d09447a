// Stands in for the update copy in the kill tests. It names each step on
// disk on its standard output before taking it ("step 3 stage Tessel");
// given a step number, it stops before that step, says "stopped" and waits
// to be killed.
//
//   ProgramUpdateKillHelper apply  PROGRAM DATA KEYHEX VERSION STOPAT
//       applies the patch that waits in DATA/updates for VERSION
//   ProgramUpdateKillHelper finish PROGRAM DATA KEYHEX VERSION STOPAT
//       completes or undoes what an interrupted patch left
//
// STOPAT 0 runs to the end. The last line is "result 1" or "result 0".

#include "ProgramUpdate.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 7)
        return 2;
    const QString mode = arguments.at(1);
    const QString version = arguments.at(5);
    const int stopAt = arguments.at(6).toInt();

    UpdateSettings settings;
    settings.programFolder = arguments.at(2);
    settings.dataFolder = arguments.at(3);
    settings.publicKey = QByteArray::fromHex(arguments.at(4).toLatin1());
    settings.iniFile = QDir(settings.dataFolder).filePath(QStringLiteral("Tessel.ini"));
    settings.runLockFile = QDir(settings.dataFolder).filePath(QStringLiteral("TMPUpd.lock"));
    int step = 0;
    settings.patchLimits.beforeStep = [&step, stopAt](const QString &name) {
        ++step;
        std::printf("step %d %s\n", step, name.toUtf8().constData());
        if (step == stopAt) {
            std::printf("stopped\n");
            std::fflush(stdout);
            for (;;)
                ::pause();
        }
        std::fflush(stdout);
        return true;
    };

    clsUpdate update(settings, nullptr);
    std::printf("ready\n");
    std::fflush(stdout);
    bool done = false;
    if (mode == QLatin1String("apply"))
        done = update.UpdateApplication(QStringLiteral("Tessel"), version, QStringLiteral("Tessel"));
    else if (mode == QLatin1String("finish"))
        done = update.FinishInterruptedUpdates();
    std::printf("result %d\n", done ? 1 : 0);
    std::fflush(stdout);
    return 0;
}
